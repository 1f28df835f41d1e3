// Number text that never follows the desktop locale: printf- and
// scanf-style conversions run under the "C" locale on the calling thread.
#ifndef KXCLOCALE_H
#define KXCLOCALE_H

#include <cstdarg>
#include <string>

// printf into a std::string with '.' as the decimal point.
std::string KxCFormat(const char* format, ...);
std::string KxCFormatV(const char* format, va_list args);

// sscanf with '.' as the decimal point; returns what sscanf returns.
int KxCScan(const char* text, const char* format, ...);

#endif
