/*
 * Converts colour vectors between XYZ and chromaticities, CIELAB, CIELUV, polar forms, DIN99
 * values, densities and CIECAM02. A conversion takes the leading components out of its arguments,
 * applies a closed formula and returns a fresh vector. Forward and inverse formulas lean on paired
 * helpers, such as LightnessF with LightnessG and ToPolar with FromPolar, so the two halves of a
 * pair must change together. Nothing is kept between calls, so they may come in any order; whites
 * act as divisors and need nonzero components.
 */
#include "KxCIEBaseConversion.h"

#include "KxCIECAM02.h"
#include "KxColorTrafo.h"
#include "KxColorValues.h"
#include "KxColors.h"
#include "KxMathTools.h"
#include "KxObject.h"

#include <cmath>

namespace {

constexpr double kOneThird = 1.0 / 3.0;

// The CIE lightness function. Its threshold stays the twelve-digit decimal of
// 216/24389 the conversions have always used, so that no colour changes
// branch.
constexpr double kEpsilon = 0.008856451679;
// The straight part of the lightness function meets the cube root at kEpsilon: 7.787 * 0.008856 +
// 0.1379 = 0.2069, which is 6/29. That value is kInverseThreshold, so the inverse changes branch
// where the forward function does.
constexpr double kSlope = 841.0 / 108.0;
constexpr double kOffset = 16.0 / 116.0;
constexpr double kInverseThreshold = 6.0 / 29.0;
constexpr double kInverseSlope = 108.0 / 841.0;

// Below this the chromaticity sums and CIELUV denominators count as zero.
constexpr double kTinySum = 0.001;

constexpr double kCos16 = 0.9612616959383189;
constexpr double kSin16 = 0.27563735581699916;
constexpr double kCos50 = 0.6427876096865394;
constexpr double kSin50 = 0.766044443118978;
constexpr double kFiftyDegrees = 50.0 * kKxDegToRad;
constexpr double kDin99dLightness = 325.21943394896743;  // 100 / ln 1.36

// Default CIECAM02 viewing conditions: LA, Yb, F, c, Nc.
constexpr double kViewingDefaults[5] = {4.0, 20.0, 1.0, 0.69, 1.0};

// Zero and negative ratios take the straight line, so pow only sees positive input. At t = 0 the
// result is 16/116, which the 116 f - 16 of the callers turns into L = 0.
double LightnessF(double t)
{
    return t > kEpsilon ? std::pow(t, kOneThird) : kSlope * t + kOffset;
}

double LightnessG(double s)
{
    return s > kInverseThreshold ? s * s * s : (s - kOffset) * kInverseSlope;
}

// x + 15 Y + 3 Z, the denominator of u' and v'.
double UvDenominator(double X, double Y, double Z)
{
    return X + 15.0 * Y + 3.0 * Z;
}

// X and Z from Y, u' and the sum S = X + 15 Y + 3 Z.
KxVector XYZFromUvSum(double S, double u, double Y)
{
    const double X = S * u / 4.0;
    return KxMakeVector3(kKxTypeXYZ, X, Y, (S - X - 15.0 * Y) / 3.0);
}

// (c0, chroma, hue) of an opponent vector.
KxVector ToPolar(const KxVector& v, uint32_t type)
{
    const auto [c0, c1, c2] = KxFirstThree(v);
    // atan2 yields -180 to 180 degrees, so negative angles move up one turn: (c1, c2) = (0, -10)
    // gives -90 and then 270.
    double h = std::atan2(c2, c1) * kKxRadToDeg;
    if (h < 0.0)
        h += 360.0;
    return KxMakeVector3(type, c0, std::sqrt(c1 * c1 + c2 * c2), h);
}

// The opponent vector of (c0, chroma, hue); the hue is not reduced first.
KxVector FromPolar(const KxVector& v, uint32_t type)
{
    const auto [c0, chroma, h] = KxFirstThree(v);
    const double theta = h * kKxDegToRad;
    return KxMakeVector3(type, c0, chroma * std::cos(theta), chroma * std::sin(theta));
}

// The colour as XYZ, by the default conversion (a copy when already XYZ).
KxVector AsXYZ(const KxVector& v)
{
    return KxColorConversion(kKxTypeXYZ, v);
}

// The DIN99d pre-step: X' = 1.12 X - 0.12 Z.
KxVector Din99dSkew(const KxVector& xyz)
{
    const auto [X, Y, Z] = KxFirstThree(xyz);
    return KxMakeVector3(kKxTypeXYZ, 1.12 * X - 0.12 * Z, Y, Z);
}

KxCIECAM02 MakeModel(const KxVector& white, const KxVector& params)
{
    double p[5];
    // Parameters count by position: (64, 25) sets LA and Yb and leaves F, c and Nc at 1, 0.69 and
    // 1. Components after the fifth are ignored.
    for (int i = 0; i < 5; ++i) p[i] = i < params.GetDim() ? params(i) : kViewingDefaults[i];
    return KxCIECAM02(white, p[0], p[1], p[2], p[3], p[4]);
}

}  // namespace

double KxCIEBaseConversion::Y2L(double Y)
{
    return 116.0 * LightnessF(0.01 * Y) - 16.0;
}

KxVector KxCIEBaseConversion::XYZ2XYZNorm(const KxVector& xyz, const KxVector& w)
{
    const auto [X, Y, Z] = KxFirstThree(xyz);
    const auto [Xw, Yw, Zw] = KxFirstThree(w);
    return KxMakeVector3(kKxTypeXYZNorm, X / Xw, Y / Yw, Z / Zw);
}

KxVector KxCIEBaseConversion::XYZNorm2XYZ(const KxVector& xyzn, const KxVector& w)
{
    const auto [Xn, Yn, Zn] = KxFirstThree(xyzn);
    const auto [Xw, Yw, Zw] = KxFirstThree(w);
    return KxMakeVector3(kKxTypeXYZ, Xn * Xw, Yn * Yw, Zn * Zw);
}

KxVector KxCIEBaseConversion::XYZ2XYZ(const KxVector& xyz, const KxVector& w1, const KxVector& w2)
{
    const auto [X, Y, Z] = KxFirstThree(xyz);
    const auto [X1, Y1, Z1] = KxFirstThree(w1);
    const auto [X2, Y2, Z2] = KxFirstThree(w2);
    return KxMakeVector3(kKxTypeXYZ, X * X2 / X1, Y * Y2 / Y1, Z * Z2 / Z1);
}

KxVector KxCIEBaseConversion::XYZ2Yxy(const KxVector& xyz)
{
    const std::array<double, 3> c = KxFirstThree(xyz);
    const double X = c[0], Y = c[1];
    // The sum runs over every component of the argument, not only three.
    const double S = xyz.Sum();
    // A sum near zero would blow up the ratios, so x and y fall back to 1/3 each. Yxy2XYZ turns
    // that into X = Y = Z, which keeps Y.
    if (S >= kTinySum)
        return KxMakeVector3(kKxTypeYxy, Y, X / S, Y / S);
    return KxMakeVector3(kKxTypeYxy, Y, kOneThird, kOneThird);
}

KxVector KxCIEBaseConversion::Yxy2XYZ(const KxVector& yxy)
{
    const auto [Y, x, yRaw] = KxFirstThree(yxy);
    // y is a divisor, so values at or below 0.001, negative ones included, are raised to 0.001.
    const double y = yRaw > kTinySum ? yRaw : kTinySum;
    return KxMakeVector3(kKxTypeXYZ, Y * x / y, Y, (1.0 - x - y) * Y / y);
}

KxVector KxCIEBaseConversion::XYZ2Yuv(const KxVector& xyz)
{
    const auto [X, Y, Z] = KxFirstThree(xyz);
    const double D = UvDenominator(X, Y, Z);
    // Black falls back to (1/3, 1/3) like Yxy, not to the equal-energy u'v'.
    if (D == 0.0)
        return KxMakeVector3(kKxTypeYuv, Y, kOneThird, kOneThird);
    return KxMakeVector3(kKxTypeYuv, Y, 4.0 * X / D, 9.0 * Y / D);
}

KxVector KxCIEBaseConversion::Yuv2XYZ(const KxVector& yuv)
{
    const auto [Y, u, v] = KxFirstThree(yuv);
    // With v' = 0 the sum is taken as 0, which leaves Z = -5 Y (negative for
    // any Y > 0). Kept as it is: stored results depend on it.
    const double S = v != 0.0 ? 9.0 * Y / v : 0.0;
    // For Y = 50, u' = 0.2 and v' = 0.45 the sum S is 1000, so X = 50 and Z = (1000 - 50 - 750) /
    // 3 = 66.7.
    return XYZFromUvSum(S, u, Y);
}

KxVector KxCIEBaseConversion::XYZ2Lab(const KxVector& xyz, const KxVector& w)
{
    const auto [X, Y, Z] = KxFirstThree(xyz);
    const auto [Xw, Yw, Zw] = KxFirstThree(w);
    const double fx = LightnessF(X / Xw);
    const double fy = LightnessF(Y / Yw);
    const double fz = LightnessF(Z / Zw);
    return KxMakeVector3(kKxTypeLab, 116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz));
}

KxVector KxCIEBaseConversion::Lab2XYZ(const KxVector& lab, const KxVector& w)
{
    const auto [L, a, b] = KxFirstThree(lab);
    const auto [Xw, Yw, Zw] = KxFirstThree(w);
    // fy comes first because a and b are stored as differences from it. L = 50 with a = b = 0
    // gives 66/116 = 0.569 for all three, and its cube puts each component at 18.4 percent of the
    // white.
    const double fy = (L + 16.0) / 116.0;
    const double fx = fy + a / 500.0;
    const double fz = fy - b / 200.0;
    return KxMakeVector3(kKxTypeXYZ, Xw * LightnessG(fx), Yw * LightnessG(fy), Zw * LightnessG(fz));
}

KxVector KxCIEBaseConversion::XYZ2Luv(const KxVector& xyz, const KxVector& w)
{
    const auto [X, Y, Z] = KxFirstThree(xyz);
    const auto [Xw, Yw, Zw] = KxFirstThree(w);
    const double L = 116.0 * LightnessF(Y / Yw) - 16.0;
    const double D = UvDenominator(X, Y, Z);
    const double Dw = UvDenominator(Xw, Yw, Zw);
    if (D > kTinySum)
        return KxMakeVector3(kKxTypeLuv, L, 13.0 * L * (4.0 * X / D - 4.0 * Xw / Dw),
                             13.0 * L * (9.0 * Y / D - 9.0 * Yw / Dw));
    return KxMakeVector3(kKxTypeLuv, L, 0.0, 0.0);
}

KxVector KxCIEBaseConversion::Luv2XYZ(const KxVector& luv, const KxVector& w)
{
    const auto [L, u, v] = KxFirstThree(luv);
    const auto [Xw, Yw, Zw] = KxFirstThree(w);
    const double Y = Yw * LightnessG((L + 16.0) / 116.0);
    // Near black X and the sum are 0, so Z = -5 Y (Y is tiny or 0 there).
    if (L < 0.01)
        return XYZFromUvSum(0.0, 0.0, Y);
    // L is at least 0.01 here, so 13 L can be a divisor. Adding the white's own u' and v' undoes
    // the subtraction in XYZ2Luv, and S follows from v' = 9 Y / S.
    const double Dw = UvDenominator(Xw, Yw, Zw);
    const double S = 9.0 * Y / (v / (13.0 * L) + 9.0 * Yw / Dw);
    return XYZFromUvSum(S, u / (13.0 * L) + 4.0 * Xw / Dw, Y);
}

KxVector KxCIEBaseConversion::XYZ2DensityCMYK(const KxVector& xyz, const KxVector& w)
{
    KxVector r = XYZ2XYZNorm(xyz, w);
    // The limits keep log10 away from zero and negatives: 0.0001 gives density 4, and anything
    // brighter than the white is held at 1, density 0.
    r.Limit(0.0001, 1.0);
    // K is the density of the mean, not the mean of the densities: (1, 0.1, 0.1) has mean 0.4 and
    // K = 0.398.
    const double mean = (r.Value(0) + r.Value(1) + r.Value(2)) / 3.0;
    return KxVector(4, kKxTypeDensityCMYK, -std::log10(r.Value(0)), -std::log10(r.Value(1)),
                    -std::log10(r.Value(2)), -std::log10(mean));
}

// This and the seven functions after it differ only in direction and in the type they put on the
// result, so a change in ToPolar or FromPolar reaches the Lab, Jab, Lcs and Luv forms alike.
KxVector KxCIEBaseConversion::Lab2LCh(const KxVector& lab)
{
    return ToPolar(lab, kKxTypeLCh);
}
KxVector KxCIEBaseConversion::LCh2Lab(const KxVector& lch)
{
    return FromPolar(lch, kKxTypeLab);
}
KxVector KxCIEBaseConversion::Jab2JCh(const KxVector& jab)
{
    return ToPolar(jab, kKxTypeJCh);
}
KxVector KxCIEBaseConversion::JCh2Jab(const KxVector& jch)
{
    return FromPolar(jch, kKxTypeJab);
}
KxVector KxCIEBaseConversion::Lcs2LcsH(const KxVector& lcs)
{
    return ToPolar(lcs, kKxTypeLcsH);
}
KxVector KxCIEBaseConversion::LcsH2Lcs(const KxVector& lcsh)
{
    return FromPolar(lcsh, kKxTypeLcs);
}
KxVector KxCIEBaseConversion::Luv2LChuv(const KxVector& luv)
{
    return ToPolar(luv, kKxTypeLChuv);
}
KxVector KxCIEBaseConversion::LChuv2Luv(const KxVector& lchuv)
{
    return FromPolar(lchuv, kKxTypeLuv);
}

KxVector KxCIEBaseConversion::Lab2Lab99(const KxVector& lab)
{
    KxVector r(lab);
    const auto [L, a, b] = KxFirstThree(lab);
    const double e = a * kCos16 + b * kSin16;
    const double f = 0.7 * (b * kCos16 - a * kSin16);
    const double G = std::sqrt(e * e + f * f);
    // Scaling e and f by the same k turns the chroma into ln(1 + 0.045 G) / 0.045 and leaves their
    // angle alone: G = 100 becomes 37.9. At G = 0 the quotient would be 0 / 0, so its limit 1 is
    // used.
    const double k = 0.045 * G > 0.0 ? std::log(1.0 + 0.045 * G) / (0.045 * G) : 1.0;
    r(1) = e * k;
    r(2) = f * k;
    if (L > 0.0)
        r(0) = 105.51 * std::log(1.0 + 0.0158 * L);
    return r;
}

KxVector KxCIEBaseConversion::XYZ2Lab99d(const KxVector& colour, const KxVector& white)
{
    // The skew goes on the white as well as the colour, so a colour equal to the white still ends
    // with a = b = 0.
    const KxVector lab = XYZ2Lab(Din99dSkew(AsXYZ(colour)), Din99dSkew(AsXYZ(white)));
    const double L = lab.Value(0), a = lab.Value(1), b = lab.Value(2);
    const double e = a * kCos50 + b * kSin50;
    const double f = 1.14 * (b * kCos50 - a * kSin50);
    const double G = std::sqrt(e * e + f * f);
    const double C = 22.5 * std::log(1.0 + 0.06 * G);
    // The 50 degrees taken out by the rotation are added back: a = 10, b = 0 gives an atan2 of
    // -53.6 degrees and h = -3.6, close to the CIELAB hue. No wrap is needed, since h only feeds
    // cosine and sine.
    const double h = std::atan2(f, e) + kFiftyDegrees;
    const double L99d = L > 0.0 ? kDin99dLightness * std::log(1.0 + 0.0036 * L) : L;
    return KxMakeVector3(kKxTypeLab, L99d, C * std::cos(h), C * std::sin(h));
}

KxVector KxCIEBaseConversion::XYZToCIECAM02(const KxVector& xyz, const KxVector& white,
                                            const KxVector& params)
{
    KxVector r = MakeModel(white, params).XYZ2JCh(xyz);
    r.SetType(kKxTypeJCh);
    return r;
}

KxVector KxCIEBaseConversion::CIECAM02ToXYZ(const KxVector& jch, const KxVector& white,
                                            const KxVector& params)
{
    // White and params must equal those of the forward call, because the model derived from them
    // fixes the factors being undone.
    KxVector r = MakeModel(white, params).JCh2XYZ(jch);
    r.SetType(kKxTypeXYZ);
    return r;
}
