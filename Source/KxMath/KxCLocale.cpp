/*
 * Formats a double through KxString and scans numbers under a scoped locale guard.
 */
#include "KxCLocale.h"

#include <cstdarg>
#include <cstdio>

#include "KxCLocaleScope.h"
#include "KxString.h"

std::string KxCFormatNumber(const char* format, double value)
{
    KxString text;
    text.ftoa(value, format);
    return std::string(text.c_str(), static_cast<size_t>(text.length()));
}

int KxCScan(const char* text, const char* format, ...)
{
    // Needed before vsscanf, which follows the current locale: with a decimal comma, "1.5" would
    // stop after 1.
    KxCLocaleScope cLocale;
    va_list args;
    va_start(args, format);
    const int n = vsscanf(text, format, args);
    va_end(args);
    return n;
}
