// Number text of the vector and matrix text forms, in the "C" conventions
// whatever the desktop locale says: thin front ends of the core's string
// formatting and "C" locale guard.
#ifndef KXCLOCALE_H
#define KXCLOCALE_H

#include <string>

// One value in a caller's printf format ("%f ", "%.3f", ...), with '.' as the
// decimal point (KxString::ftoa).
std::string KxCFormatNumber(const char* format, double value);

// sscanf with '.' as the decimal point; returns what sscanf returns.
int KxCScan(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

#endif
