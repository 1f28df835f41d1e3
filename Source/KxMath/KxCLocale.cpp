#include "KxCLocale.h"

#include <cstdarg>
#include <cstdio>

#include "KxCLocaleScope.h"
#include "KxString.h"

std::string KxCFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const KxString text = KxString::vsprintf(format, args);
    va_end(args);
    return std::string(text.c_str(), static_cast<size_t>(text.length()));
}

int KxCScan(const char* text, const char* format, ...)
{
    KxCLocaleScope cLocale;
    va_list args;
    va_start(args, format);
    const int n = vsscanf(text, format, args);
    va_end(args);
    return n;
}
