// KxArray.cpp - the non-template code of the containers: raising their
// errors, kept here so that KxArray.h needs none of the core headers.

#include "KxArray.h"

#include "KxObject.h"

void KxArrayThrowError(uint32_t code, const char* file, int line)
{
    throw KxError(code, nullptr, file, line, 0);
}
