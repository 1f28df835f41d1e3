// KxCIEBaseConversion: the CIE colorimetric formulas on colour vectors,
// without state: lightness, normalisation and adaptation by whites, Yxy and
// Yu'v', CIELAB and CIELUV, the polar forms, DIN99 and DIN99d, a density
// estimate and the entry points into CIECAM02.
//
// XYZ is on the scale where the white's Y is about 100. The functions read
// components 0 to 2 of their arguments (a shorter vector is an index error),
// never check colour types, and return a new vector that carries the colour
// type of its result. Hues are degrees, 0 <= h < 360.
#ifndef KXCIEBASECONVERSION_H
#define KXCIEBASECONVERSION_H

#include "KxVector.h"

class KxCIEBaseConversion {
public:
    KxCIEBaseConversion() = delete;

    // L* of Y relative to 100 (there is no white).
    static double Y2L(double Y);

    static KxVector XYZ2XYZNorm(const KxVector& xyz, const KxVector& white);
    static KxVector XYZNorm2XYZ(const KxVector& xyzNorm, const KxVector& white);
    // Scales each component by the ratio of the whites (von Kries on XYZ).
    static KxVector XYZ2XYZ(const KxVector& xyz, const KxVector& fromWhite,
                            const KxVector& toWhite);

    static KxVector XYZ2Yxy(const KxVector& xyz);
    static KxVector Yxy2XYZ(const KxVector& yxy);
    static KxVector XYZ2Yuv(const KxVector& xyz);
    static KxVector Yuv2XYZ(const KxVector& yuv);

    static KxVector XYZ2Lab(const KxVector& xyz, const KxVector& white);
    static KxVector Lab2XYZ(const KxVector& lab, const KxVector& white);
    static KxVector XYZ2Luv(const KxVector& xyz, const KxVector& white);
    static KxVector Luv2XYZ(const KxVector& luv, const KxVector& white);

    // (C, M, Y, K) densities between 0 and 4, type 'DENS'.
    static KxVector XYZ2DensityCMYK(const KxVector& xyz, const KxVector& white);

    static KxVector Lab2LCh(const KxVector& lab);
    static KxVector LCh2Lab(const KxVector& lch);
    static KxVector Jab2JCh(const KxVector& jab);
    static KxVector JCh2Jab(const KxVector& jch);
    static KxVector Lcs2LcsH(const KxVector& lcs);
    static KxVector LcsH2Lcs(const KxVector& lcsh);
    static KxVector Luv2LChuv(const KxVector& luv);
    static KxVector LChuv2Luv(const KxVector& lchuv);

    // DIN99 values in a copy of the argument (its type and further
    // components kept).
    static KxVector Lab2Lab99(const KxVector& lab);
    // DIN99d of a colour against a white, both in any colour type the
    // default conversion turns into XYZ; the result carries 'Lab '.
    static KxVector XYZ2Lab99d(const KxVector& colour, const KxVector& white);

    // params: LA, Yb, F, c, Nc by position; missing trailing values take
    // the defaults 4, 20, 1, 0.69, 1. Each call builds the model afresh.
    static KxVector XYZToCIECAM02(const KxVector& xyz, const KxVector& white,
                                  const KxVector& params);
    static KxVector CIECAM02ToXYZ(const KxVector& jch, const KxVector& white,
                                  const KxVector& params);
};

#endif
