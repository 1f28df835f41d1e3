#include "KxColorDifference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "KxCIEBaseConversion.h"
#include "KxColorTrafo.h"
#include "KxColorValues.h"
#include "KxColors.h"
#include "KxMathTools.h"
#include "KxObject.h"
#include "KxSpectralConversion.h"

namespace {

// 25^7, the chroma at which the CIEDE2000 chroma terms reach one half.
constexpr double kPow25To7 = 6103515625.0;

KxVector To(uint32_t type, const KxVector& v)
{
    return KxColorConversion(type, v);
}

// The plain difference of two samples converted to one colour type.
KxVector ConvertedDifference(uint32_t type, const KxVector& s1, const KxVector& s2)
{
    return To(type, s1) - To(type, s2);
}

double Sqr(double x)
{
    return x * x;
}

// sqrt(a^2 + b^2); colour values are far from overflow, so no hypot.
double Chroma(double a, double b)
{
    return std::sqrt(a * a + b * b);
}

double Pow7(double x)
{
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

double NegatedIf(bool negative, double x)
{
    return negative ? -x : x;
}

// The hue difference with the sign of h1 - h2: its size from the squared
// distance in the (a, b) plane less the squared chroma difference, negative
// when sample 2 lies counter-clockwise of sample 1.
double SignedDeltaH(double a1, double b1, double a2, double b2, double deltaC)
{
    const double size = std::sqrt(std::fabs(Sqr(a1 - a2) + Sqr(b1 - b2) - Sqr(deltaC)));
    return NegatedIf(a1 * b2 > b1 * a2, size);
}

struct LChParts {
    double dL, dC, dH;
    double C1, C2;
};

// (dL, dC, signed dH) of two Lab-like vectors (values 0 to 2).
LChParts LChDifference(const KxVector& lab1, const KxVector& lab2)
{
    const auto [L1, a1, b1] = KxFirstThree(lab1);
    const auto [L2, a2, b2] = KxFirstThree(lab2);
    const double C1 = Chroma(a1, b1);
    const double C2 = Chroma(a2, b2);
    return {L1 - L2, C1 - C2, SignedDeltaH(a1, b1, a2, b2, C1 - C2), C1, C2};
}

LChParts LabLChDifference(const KxVector& s1, const KxVector& s2)
{
    return LChDifference(To(kKxTypeLab, s1), To(kKxTypeLab, s2));
}

KxVector MakeVector(double v0, double v1, double v2)
{
    return KxMakeVector3(0, v0, v1, v2);
}

KxVector LChVector(const LChParts& p)
{
    return MakeVector(p.dL, p.dC, p.dH);
}

// CIE94 (kL = kC = kH = 1) with the weights taken from the geometric mean of
// the two chromas, so that the formula is symmetric in its samples.
KxVector CIE94OfLab(const KxVector& lab1, const KxVector& lab2)
{
    const LChParts p = LChDifference(lab1, lab2);
    const double meanC = std::sqrt(p.C1 * p.C2);
    const double SC = 1.0 + 0.045 * meanC;
    const double SH = 1.0 + 0.015 * meanC;
    return MakeVector(p.dL, p.dC / SC, p.dH / SH);
}

// X' = 1.06 X - 0.1 Z, the rest unchanged.
KxVector WithModifiedX(const KxVector& xyz)
{
    const auto [X, Y, Z] = KxFirstThree(xyz);
    return KxMakeVector3(kKxTypeXYZ, 1.06 * X - 0.1 * Z, Y, Z);
}

// CIE142 hue weighting T from the mean hue (radians), with the multiple
// angles built from one sine and cosine.
double CIEDE2000HueWeight(double meanHue)
{
    const double c1 = std::cos(meanHue), s1 = std::sin(meanHue);
    const double c2 = 2.0 * c1 * c1 - 1.0, s2 = 2.0 * s1 * c1;
    const double c3 = c2 * c1 - s2 * s1, s3 = s2 * c1 + c2 * s1;
    const double c4 = 2.0 * c2 * c2 - 1.0, s4 = 2.0 * s2 * c2;
    // cos(x - d) = cos x cos d + sin x sin d
    const double cos30 = std::cos(30 * kKxDegToRad), sin30 = std::sin(30 * kKxDegToRad);
    const double cos6 = std::cos(6 * kKxDegToRad), sin6 = std::sin(6 * kKxDegToRad);
    const double cos63 = std::cos(63 * kKxDegToRad), sin63 = std::sin(63 * kKxDegToRad);
    return 1.0 - 0.17 * (c1 * cos30 + s1 * sin30) + 0.24 * c2 + 0.32 * (c3 * cos6 - s3 * sin6) -
           0.20 * (c4 * cos63 + s4 * sin63);
}

// Hue angle of (a, b) in radians, 0 <= h < 2 pi.
double HueAngle(double a, double b)
{
    const double h = std::atan2(b, a);
    return h < 0.0 ? h + 2.0 * kKxPi : h;
}

KxVector CIEDE2000OfLab(const KxVector& lab1, const KxVector& lab2)
{
    const auto [L1, a1, b1] = KxFirstThree(lab1);
    const auto [L2, a2, b2] = KxFirstThree(lab2);

    const double meanC7 = Pow7(0.5 * (Chroma(a1, b1) + Chroma(a2, b2)));
    const double G = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + kPow25To7)));
    const double a1p = (1.0 + G) * a1;
    const double a2p = (1.0 + G) * a2;
    const double C1p = Chroma(a1p, b1);
    const double C2p = Chroma(a2p, b2);
    const double h1p = HueAngle(a1p, b1);
    const double h2p = HueAngle(a2p, b2);

    double meanH = 0.5 * (h1p + h2p);
    if (std::fabs(h1p - h2p) > kKxPi)
        meanH += h1p + h2p < 2.0 * kKxPi ? kKxPi : -kKxPi;
    double dh = h2p - h1p;
    if (dh > kKxPi)
        dh -= 2.0 * kKxPi;
    else if (dh < -kKxPi)
        dh += 2.0 * kKxPi;
    const double dHp = 2.0 * std::sqrt(C1p * C2p) * std::sin(0.5 * dh);

    const double dL50 = Sqr(0.5 * (L1 + L2) - 50.0);
    const double SL = 1.0 + 0.015 * dL50 / std::sqrt(20.0 + dL50);
    const double meanCp = 0.5 * (C1p + C2p);
    const double SC = 1.0 + 0.045 * meanCp;
    const double SH = 1.0 + 0.015 * meanCp * CIEDE2000HueWeight(meanH);
    const double dTheta = 30.0 * kKxDegToRad * std::exp(-Sqr((meanH / kKxDegToRad - 275.0) / 25.0));
    const double meanCp7 = Pow7(meanCp);
    const double RC = 2.0 * std::sqrt(meanCp7 / (meanCp7 + kPow25To7));

    double v0 = (L1 - L2) / SL;
    double v1 = (C1p - C2p) / SC;
    double v2 = -dHp / SH;
    // The rotation term folded into the vector: its length becomes
    // sqrt(S + RT * v1 * v2) with RT = -sin(2 dTheta) RC.
    const double S = v0 * v0 + v1 * v1 + v2 * v2;
    if (S > 0.0) {
        const double f = std::sqrt(std::fabs((S - RC * std::sin(2.0 * dTheta) * v1 * v2) / S));
        v0 *= f;
        v1 *= f;
        v2 *= f;
    }
    return MakeVector(v0, v1, v2);
}

struct ChromaHueSplit {
    double C1, C2;
    double dC;   // not negative
    double dH2;  // squared hue part
};

// Chroma and hue parts of two points in a chroma plane. When both chromas
// are positive and differ, the squared distance is shared between chroma and
// hue in the ratio of the chroma step to the distance of the points scaled
// to the smaller chroma.
ChromaHueSplit SplitChromaHue(double x1, double y1, double x2, double y2)
{
    const double C1 = Chroma(x1, y1);
    const double C2 = Chroma(x2, y2);
    const double distance2 = Sqr(x1 - x2) + Sqr(y1 - y2);
    if (C1 > 0.0 && C2 > 0.0 && C1 != C2) {
        const double t = C1 > C2 ? C2 / C1 : 1.0;
        const double u = C1 < C2 ? C1 / C2 : 1.0;
        const double A = Sqr(C1 - C2);
        const double B = Sqr(x1 * t - x2 * u) + Sqr(y1 * t - y2 * u);
        const double D = A + B > 0.0 ? distance2 / (A + B) : 0.0;
        return {C1, C2, std::sqrt(A * D), B * D};
    }
    const double dC = std::fabs(C1 - C2);
    return {C1, C2, dC, std::fabs(distance2 - dC * dC)};
}

struct ScaledLcs {
    double L, a, b;
};

// Lcs with the chroma axes weighted for the system's own formulas.
ScaledLcs ToScaledLcs(const KxVector& sample)
{
    const auto [L, c, s] = KxFirstThree(To(kKxTypeLcs, sample));
    return {L, 1.3 * c, 0.95 * s};
}

// Chroma step ΔC damped towards factor * ΔC for large steps; knee sets how
// large a step keeps its size.
double WeightedChroma(double dC, double factor, double knee)
{
    return dC * (factor * dC + knee) / (dC + knee);
}

struct OOGv2Parameters {
    double P0, P1, P2, P3, P4;
};

constexpr OOGv2Parameters kOOGv2Sets[2] = {
    {-0.0003, 0.0, 0.65, 0.25, 2.0},
    {-0.0004, 0.25, 1.0, 0.5, 6.0},
};

bool IsSpectrum(uint32_t type)
{
    return type == kKxTypeRemission || type == kKxTypeTransmission || type == kKxTypeEmission ||
           type == kKxTypeDensity;
}

// The default transform with the white of a fixed illuminant.
struct IlluminantTrafo : KxDefaultColorTrafo {
    explicit IlluminantTrafo(const KxVector& emission) : KxDefaultColorTrafo(0, 0)
    {
        SetWhiteBase(emission, 0);
    }
};

// One transform per illuminant, built on first use (the language makes that
// thread-safe) and kept until exit like the default conversion.
template <KxVector (*Illuminant)()>
const KxDefaultColorTrafo& TrafoUnder()
{
    static const IlluminantTrafo trafo(Illuminant());
    return trafo;
}

// The CIE lightness function of each component of xyz relative to D50:
// the V values of ISO 20654.
KxVector VValues(const KxVector& sample)
{
    KxVector v = DivElems(To(kKxTypeXYZ, sample), D50XYZ());
    for (int i = 0; i < 3; ++i) v(i) = KxCIEBaseConversion::Y2L(100.0 * v(i));
    return v;
}

// The sign of the original kept on the larger of the two sizes; zero counts
// as positive.
double AtLeast(double value, double floor)
{
    const double size = std::max(std::fabs(value), std::fabs(floor));
    return value < 0.0 ? -size : size;
}

}  // namespace

KxColorDifference::KxColorDifference(eKxColorDifference id) : mId(id) {}

KxColorDifference::~KxColorDifference() = default;

KxVector KxColorDifference::Difference(const KxVector& s1, const KxVector& s2) const
{
    switch (mId) {
    case kKxDiffAuto:
        return DifferenceAuto(s1, s2);
    case kKxDiffVector:
        return s1 - s2;
    case kKxDiffLab:
        return DifferenceLab(s1, s2);
    case kKxDiffLCh:
        return DifferenceLCh(s1, s2);
    case kKxDiffLuv:
        return DifferenceLuv(s1, s2);
    case kKxDiffJCh:
        return DifferenceJCh(s1, s2);
    case kKxDiffJab:
        return DifferenceJab(s1, s2);
    case kKxDiffDeltaE94:
        return DifferenceDeltaE94(s1, s2);
    case kKxDiffDeltaE2000:
        return DifferenceDeltaE2000(s1, s2);
    case kKxDiffDeltaE99:
        return DifferenceDeltaE99(s1, s2);
    case kKxDiffDeltaE99d:
        return DifferenceDeltaE99d(s1, s2);
    case kKxDiffDeltaE94ModX:
        return DifferenceDeltaE94ModX(s1, s2);
    case kKxDiffXYZ:
        return DifferenceXYZ(s1, s2);
    case kKxDiffab:
        return Differenceab(s1, s2);
    case kKxDiffLC:
        return DifferenceLC(s1, s2);
    case kKxDiffLh:
        return DifferenceLh(s1, s2);
    case kKxDiffL:
        return DifferenceL(s1, s2);
    case kKxDiffC:
        return DifferenceC(s1, s2);
    case kKxDiffH:
        return DifferenceH(s1, s2);
    case kKxDiffLcsh:
        return DifferenceLcsh(s1, s2, mId);
    case kKxDiffOOGv1:
        return DifferenceOOGv1(s1, s2);
    case kKxDiffOOGv2:
    case kKxDiffOOGv2b:
    case kKxDiffOOGv2c:
        return DifferenceOOGv2(s1, s2, mId);
    case kKxDiffLcs:
        return DifferenceLcs(s1, s2);
    case kKxDiffRGB:
        return DifferenceRGB(s1, s2);
    case kKxDiffDensityCMYK:
        return DifferenceDensityCMYK(s1, s2);
    case kKxDiffCMC11:
        return DifferenceDeltaCMC(s1, s2, 1.0, 1.0);
    case kKxDiffCMC21:
        return DifferenceDeltaCMC(s1, s2, 2.0, 1.0);
    case kKxDiffDeltaSort:
        return DifferenceDeltaSort(s1, s2);
    case kKxDiffDeltaTest:
        return DifferenceDeltaTest(s1, s2);
    case kKxDiffMetamerism:
        return DifferenceMetamerism(s1, s2);
    case kKxDiffLabWeighted:
        return DifferenceLabWeighted(s1, s2);
    case kKxDiffISO20654:
        return DifferenceISO20654(s1, s2);
    case kKxDiffSpot:
        return DifferenceSpot(s1, s2);
    }
    // Any other stored id, negative ones included.
    KX_THROW(KxErr::ArgErr);
}

double KxColorDifference::Delta(const KxVector& s1, const KxVector& s2) const
{
    return DifferenceToDelta(Difference(s1, s2));
}

double KxColorDifference::DifferenceToDelta(const KxVector& difference) const
{
    if (mId == kKxDiffDensityCMYK)
        return std::fabs(difference.AbsMax());
    return difference.Length();
}

KxMatrix KxColorDifference::DifferenceMatrix(const KxMatrix& m1, const KxMatrix& m2) const
{
    // Column 0 is always computed: it gives the height, and an empty m1
    // fails on its column access.
    KxMatrix result;
    result = Difference(m1.GetColVector(0), m2.GetColVector(0));
    result.SetSize(result.Height(), m1.Width());
    for (int i = 1; i < m1.Width(); ++i)
        result.SetColVector(i, Difference(m1.GetColVector(i), m2.GetColVector(i)));
    return result;
}

KxVector KxColorDifference::DeltaMatrix(const KxMatrix& m1, const KxMatrix& m2) const
{
    KxVector deltas(m1.Width(), 0);
    for (int i = 0; i < m1.Width(); ++i) deltas(i) = Delta(m1.GetColVector(i), m2.GetColVector(i));
    return deltas;
}

// ---------------------------------------------------------------------------
// Plain differences

KxVector KxColorDifference::DifferenceAuto(const KxVector& s1, const KxVector& s2)
{
    if (KxColorType::IsCIESpace(s1.GetType()))
        return DifferenceLab(s1, s2);
    // The sample with fewer components is converted to the other's type.
    if (s1.GetDim() < s2.GetDim())
        return To(s2.GetType(), s1) - s2;
    return s1 - To(s1.GetType(), s2);
}

KxVector KxColorDifference::DifferenceLab(const KxVector& s1, const KxVector& s2)
{
    return ConvertedDifference(kKxTypeLab, s1, s2);
}

KxVector KxColorDifference::DifferenceLuv(const KxVector& s1, const KxVector& s2)
{
    return ConvertedDifference(kKxTypeLuv, s1, s2);
}

KxVector KxColorDifference::DifferenceJab(const KxVector& s1, const KxVector& s2)
{
    return ConvertedDifference(kKxTypeJab, s1, s2);
}

KxVector KxColorDifference::DifferenceXYZ(const KxVector& s1, const KxVector& s2)
{
    return ConvertedDifference(kKxTypeXYZ, s1, s2);
}

KxVector KxColorDifference::DifferenceLcs(const KxVector& s1, const KxVector& s2)
{
    return ConvertedDifference(kKxTypeLcs, s1, s2);
}

KxVector KxColorDifference::DifferenceRGB(const KxVector& s1, const KxVector& s2)
{
    return ConvertedDifference(kKxTypeRGB, s1, s2);
}

// ---------------------------------------------------------------------------
// Lightness, chroma and hue

KxVector KxColorDifference::DifferenceLCh(const KxVector& s1, const KxVector& s2)
{
    return LChVector(LabLChDifference(s1, s2));
}

KxVector KxColorDifference::Differenceab(const KxVector& s1, const KxVector& s2)
{
    const KxVector lab = DifferenceLab(s1, s2);
    return KxVector(2, 0, lab(1), lab(2));
}

KxVector KxColorDifference::DifferenceLC(const KxVector& s1, const KxVector& s2)
{
    const LChParts p = LabLChDifference(s1, s2);
    return KxVector(2, 0, p.dL, p.dC);
}

KxVector KxColorDifference::DifferenceLh(const KxVector& s1, const KxVector& s2)
{
    const LChParts p = LabLChDifference(s1, s2);
    return KxVector(2, 0, p.dL, p.dH);
}

KxVector KxColorDifference::DifferenceL(const KxVector& s1, const KxVector& s2)
{
    return KxVector(1, 0, LabLChDifference(s1, s2).dL);
}

KxVector KxColorDifference::DifferenceC(const KxVector& s1, const KxVector& s2)
{
    return KxVector(1, 0, LabLChDifference(s1, s2).dC);
}

KxVector KxColorDifference::DifferenceH(const KxVector& s1, const KxVector& s2)
{
    return KxVector(1, 0, LabLChDifference(s1, s2).dH);
}

KxVector KxColorDifference::DifferenceJCh(const KxVector& s1, const KxVector& s2)
{
    const KxVector jch1 = To(kKxTypeJCh, s1);
    const KxVector jch2 = To(kKxTypeJCh, s2);
    const KxVector jab1 = To(kKxTypeJab, jch1);
    const KxVector jab2 = To(kKxTypeJab, jch2);
    const double dC = jch1(1) - jch2(1);
    return MakeVector(jch1(0) - jch2(0), dC, SignedDeltaH(jab1(1), jab1(2), jab2(1), jab2(2), dC));
}

// ---------------------------------------------------------------------------
// Published weighted formulas

KxVector KxColorDifference::DifferenceDeltaE94(const KxVector& s1, const KxVector& s2)
{
    return CIE94OfLab(To(kKxTypeLab, s1), To(kKxTypeLab, s2));
}

KxVector KxColorDifference::DifferenceDeltaE94ModX(const KxVector& s1, const KxVector& s2)
{
    const KxVector white = WithModifiedX(D50XYZ());
    const KxVector lab1 = KxCIEBaseConversion::XYZ2Lab(WithModifiedX(To(kKxTypeXYZ, s1)), white);
    const KxVector lab2 = KxCIEBaseConversion::XYZ2Lab(WithModifiedX(To(kKxTypeXYZ, s2)), white);
    return CIE94OfLab(lab1, lab2);
}

KxVector KxColorDifference::DifferenceDeltaE2000(const KxVector& s1, const KxVector& s2)
{
    return CIEDE2000OfLab(To(kKxTypeLab, s1), To(kKxTypeLab, s2));
}

KxVector KxColorDifference::DifferenceDeltaE99(const KxVector& s1, const KxVector& s2)
{
    const KxVector lab1 = KxCIEBaseConversion::Lab2Lab99(To(kKxTypeLab, s1));
    const KxVector lab2 = KxCIEBaseConversion::Lab2Lab99(To(kKxTypeLab, s2));
    return LChVector(LChDifference(lab1, lab2));
}

KxVector KxColorDifference::DifferenceDeltaE99d(const KxVector& s1, const KxVector& s2)
{
    const KxVector white = D50XYZ();
    const KxVector lab1 = KxCIEBaseConversion::XYZ2Lab99d(To(kKxTypeXYZ, s1), white);
    const KxVector lab2 = KxCIEBaseConversion::XYZ2Lab99d(To(kKxTypeXYZ, s2), white);
    return LChVector(LChDifference(lab1, lab2));
}

KxVector KxColorDifference::DifferenceDeltaCMC(const KxVector& s1, const KxVector& s2, double l,
                                               double c)
{
    const KxVector lab1 = To(kKxTypeLab, s1);
    const LChParts p = LChDifference(lab1, To(kKxTypeLab, s2));
    // The weights come from sample 1, the reference.
    const auto [L1, a1, b1] = KxFirstThree(lab1);
    const double h1 = HueAngle(a1, b1) / kKxDegToRad;
    const double C1 = p.C1;
    const double C1to4 = Sqr(Sqr(C1));
    const double F = std::sqrt(C1to4 / (C1to4 + 1900.0));
    const double T = h1 >= 164.0 && h1 <= 345.0
                         ? 0.56 + std::fabs(0.2 * std::cos((h1 + 168.0) * kKxDegToRad))
                         : 0.36 + std::fabs(0.4 * std::cos((h1 + 35.0) * kKxDegToRad));
    const double SL = L1 < 16.0 ? 0.511 : 0.040975 * L1 / (1.0 + 0.01765 * L1);
    const double SC = 0.0638 * C1 / (1.0 + 0.0131 * C1) + 0.638;
    const double SH = SC * (F * T + 1.0 - F);
    return MakeVector(p.dL / (l * SL), p.dC / (c * SC), p.dH / SH);
}

KxVector KxColorDifference::DifferenceISO20654(const KxVector& s1, const KxVector& s2)
{
    return VValues(s1) - VValues(s2);
}

// ---------------------------------------------------------------------------
// The system's own formulas

KxVector KxColorDifference::DifferenceLcsh(const KxVector& s1, const KxVector& s2,
                                           eKxColorDifference /*id*/)
{
    const auto [L1, c1, t1] = KxFirstThree(To(kKxTypeLcs, s1));
    const auto [L2, c2, t2] = KxFirstThree(To(kKxTypeLcs, s2));
    const ChromaHueSplit split = SplitChromaHue(c1, t1, c2, t2);
    return MakeVector(L1 - L2, NegatedIf(split.C2 > split.C1, split.dC),
                      NegatedIf(c1 * t2 > t1 * c2, std::sqrt(split.dH2)));
}

KxVector KxColorDifference::DifferenceOOGv1(const KxVector& s1, const KxVector& s2)
{
    const ScaledLcs p1 = ToScaledLcs(s1);
    const ScaledLcs p2 = ToScaledLcs(s2);
    const double C1 = Chroma(p1.a, p1.b);
    const double C2 = Chroma(p2.a, p2.b);
    const double dC = std::fabs(C1 - C2);
    const double dH = SignedDeltaH(p1.a, p1.b, p2.a, p2.b, dC);
    const double dL = std::fabs(p1.L - p2.L);

    // The lightness step is judged against a reference lightness v pulled
    // from the more chromatic sample towards 50.
    double v = 0.5 * (p1.L + p2.L);
    double h = dL;
    if (C2 < C1) {
        v = p1.L - (p1.L - 50.0) * (1.0 - C2 / C1) * std::min(0.5, 0.01 * C1);
        h = 0.6 * dL + 0.4 * (std::fabs(v - p2.L) - std::fabs(v - p1.L));
    } else if (C2 > C1) {
        v = p2.L - (p2.L - 50.0) * (1.0 - C1 / C2) * std::min(0.5, 0.01 * C2);
        h = 0.6 * dL + 0.4 * (std::fabs(v - p1.L) - std::fabs(v - p2.L));
    }

    const double Cg = std::sqrt(std::fabs(C1 * C2));
    const double w = 1.0 / (1.0 + 0.01 * Cg);
    const double m = std::max(0.2, 0.01 * v);
    double K = w;
    if (Cg > 30.0) {
        K = w * m;
    } else if (Cg > 10.0) {
        const double x = (Cg - 10.0) / 20.0;
        const double s = 3.0 * x * x - 2.0 * x * x * x;  // smooth step from 1 to m
        K = w * (1.0 - s + m * s);
    }

    return MakeVector(NegatedIf(p2.L > p1.L, h), NegatedIf(C2 > C1, WeightedChroma(dC, K, 2.0)),
                      dH);
}

KxVector KxColorDifference::DifferenceOOGv2(const KxVector& s1, const KxVector& s2,
                                            eKxColorDifference id)
{
    const OOGv2Parameters& P = kOOGv2Sets[id == kKxDiffOOGv2c ? 1 : 0];
    const ScaledLcs p1 = ToScaledLcs(s1);
    const ScaledLcs p2 = ToScaledLcs(s2);
    const ChromaHueSplit split = SplitChromaHue(p1.a, p1.b, p2.a, p2.b);
    const double C1 = split.C1, C2 = split.C2;

    const double Lm = ((C1 * C1 + 1.0) * p1.L + (C2 * C2 + 1.0) * p2.L) / (C1 * C1 + C2 * C2 + 2.0);
    const double Cmin = std::min(C1, C2);
    // P2 for neutral colours, approaching P3 for saturated ones.
    const double Q = P.P3 + (P.P2 - P.P3) * std::exp(-0.0005 * Cmin * Cmin);
    const double E =
        P.P1 + (1.0 - P.P1) * std::exp(P.P0 * std::min(0.01 * (Cmin + Lm), 1.0) * Sqr(100.0 - Lm));

    return MakeVector(NegatedIf(p2.L > p1.L, std::fabs(p1.L - p2.L)),
                      NegatedIf(C2 > C1, WeightedChroma(split.dC, E * Q, P.P4)),
                      NegatedIf(p1.a * p2.b > p1.b * p2.a, std::sqrt(split.dH2)));
}

KxVector KxColorDifference::DifferenceDensityCMYK(const KxVector& s1, const KxVector& s2)
{
    const KxVector d1 = To(kKxTypeDensityCMYK, s1);
    const KxVector d2 = To(kKxTypeDensityCMYK, s2);
    // Reflectance factors: the differences stay readable for dense inks.
    KxVector result(4, 0);
    for (int i = 0; i < 4; ++i) result(i) = std::pow(0.1, d1(i)) - std::pow(0.1, d2(i));
    return result;
}

KxVector KxColorDifference::DifferenceDeltaSort(const KxVector& s1, const KxVector& s2)
{
    const KxVector d = DifferenceXYZ(s1, s2);
    return KxVector(1, 0, d.Max() - d.Min() + d.Length());
}

KxVector KxColorDifference::DifferenceDeltaTest(const KxVector& s1, const KxVector& s2)
{
    const KxVector xyz1 = To(kKxTypeXYZ, s1);
    const KxVector xyz2 = To(kKxTypeXYZ, s2);
    const auto [X1, Y1, Z1] = KxFirstThree(xyz1);
    const auto [X2, Y2, Z2] = KxFirstThree(xyz2);
    return KxVector(2, 0, xyz1.Distance(xyz2), (X1 + Y1 + Z1) - (X2 + Y2 + Z2));
}

KxVector KxColorDifference::DifferenceMetamerism(const KxVector& s1, const KxVector& s2)
{
    // Only spectra look different under another light: for other colour
    // types the comparison would always report a match.
    if (!IsSpectrum(s1.GetType()) || !IsSpectrum(s2.GetType()))
        KX_THROW(KxErr::WrongDataType);
    const KxDefaultColorTrafo& daylight = TrafoUnder<D65Emission>();
    const KxDefaultColorTrafo& incandescent = TrafoUnder<AEmission>();
    const KxVector underDaylight =
        daylight.Convert(kKxTypeLab, s1) - daylight.Convert(kKxTypeLab, s2);
    const KxVector underA =
        incandescent.Convert(kKxTypeLab, s1) - incandescent.Convert(kKxTypeLab, s2);
    return underDaylight - underA;
}

KxVector KxColorDifference::DifferenceLabWeighted(const KxVector& s1, const KxVector& s2)
{
    // Differences below 1 are damped, above 1 amplified.
    KxVector d = DifferenceLab(s1, s2);
    for (int i = 1; i <= 2; ++i) d(i) = 0.5 * d(i) * (1.0 + std::fabs(d(i)));
    return d;
}

KxVector KxColorDifference::DifferenceSpot(const KxVector& s1, const KxVector& s2)
{
    const KxVector lab1 = To(kKxTypeLab, s1);
    const KxVector lab2 = To(kKxTypeLab, s2);
    const LChParts lch = LChDifference(lab1, lab2);
    KxVector d = CIEDE2000OfLab(lab1, lab2);
    d(0) = AtLeast(d(0), 0.4 * lch.dL);
    d(1) = AtLeast(d(1), 0.4 * lch.dC);
    return d;
}
