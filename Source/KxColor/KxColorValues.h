// Reading and making three-value colour vectors cheaply. The colour formulas
// run per pixel and per measurement: the length is checked once instead of
// by a checked (virtual) call per value, and results are built in one step.
#ifndef KXCOLORVALUES_H
#define KXCOLORVALUES_H

#include <array>
#include <cstdint>

#include "KxVector.h"

// Values 0 to 2 of v; a shorter vector raises its own index error.
inline std::array<double, 3> KxFirstThree(const KxVector& v)
{
    // The qualified call reads the length without a virtual dispatch.
    if (v.KxVector::GetDim() < 3)
        (void)v(2);
    return {v.Value(0), v.Value(1), v.Value(2)};
}

// A vector of three values and a colour type, built in one step.
inline KxVector KxMakeVector3(uint32_t type, double v0, double v1, double v2)
{
    const double values[3] = {v0, v1, v2};
    return KxVector(3, type, values);
}

#endif
