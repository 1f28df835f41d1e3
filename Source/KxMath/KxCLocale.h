// Number text of the vector and matrix text forms, in the "C" conventions
// whatever the desktop locale says: thin front ends of the core's string
// formatting and "C" locale guard.
#ifndef KXCLOCALE_H
#define KXCLOCALE_H

#include <string>

// printf into a std::string with '.' as the decimal point (KxString::printf
// rules: at most 4093 characters).
std::string KxCFormat(const char* format, ...);

// sscanf with '.' as the decimal point; returns what sscanf returns.
int KxCScan(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

#endif
