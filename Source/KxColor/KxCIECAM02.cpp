/*
 * Maps XYZ to CIECAM02 lightness, chroma and hue for one white, and back. The constructor stores
 * the viewing conditions and runs Init, which derives the per-white factors and, last, the
 * achromatic response of the white. XYZ2JCh then goes through CAT02, adaptation, the
 * Hunt-Pointer-Estevez matrix and compression to opponent values; JCh2XYZ takes these steps
 * backwards. Both only read the derived members, and a change to a forward step needs the matching
 * change in the inverse.
 */
#include "KxCIECAM02.h"

#include "KxColorValues.h"
#include "KxColors.h"
#include "KxMathTools.h"

#include <cmath>

namespace {

// Published fractions of the model.
constexpr double kOneOver3_6 = 1.0 / 3.6;
constexpr double kOneNinth = 1.0 / 9.0;
constexpr double kFiftyThousandOver13 = 50000.0 / 13.0;
constexpr double kInverseExponent = 1.0 / 0.42;
constexpr double kTenNinths = 1.0 / 0.9;
// p3 = 21/20 of the inverse model, and its fractions over 1403.
constexpr double p3 = 21.0 / 20.0;
constexpr double k460Over1403 = 460.0 / 1403.0;
constexpr double k220Over1403 = 220.0 / 1403.0;
constexpr double k27Over1403 = 27.0 / 1403.0;
constexpr double k6300Over1403 = 6300.0 / 1403.0;
// Chroma scale for J <= 0 in place of sqrt(J / 100).
constexpr double kNonPositiveJScale = 0.1;

// out = m * in for a 3x3 matrix, without building vectors: the model runs
// this several times per colour.
void Mul3(const KxMatrix& m, const double in[3], double out[3])
{
    // out must not be the same array as in: out[0] is written before the second row reads in[0].
    // The nine values are read row by row.
    const double* p = m.Ptr();
    for (int i = 0; i < 3; ++i)
        out[i] = p[3 * i] * in[0] + p[3 * i + 1] * in[1] + p[3 * i + 2] * in[2];
}

// The eccentricity factor et of hue h in degrees.
double Eccentricity(double h)
{
    return 0.25 * (std::cos(h * kKxPi / 180.0 + 2.0) + 3.8);
}

// The achromatic response of three compressed responses.
double Achromatic(const double ra[3], double Nbb)
{
    // Each compressed response carries an offset of 0.1, and 2 * 0.1 + 0.1 + 0.05 * 0.1 = 0.305,
    // so a black input gives A = 0.
    return (2.0 * ra[0] + ra[1] + 0.05 * ra[2] - 0.305) * Nbb;
}

}  // namespace

KxMatrix XYZ2CAT02()
{
    KxMatrix m(3, 3);
    m.SetValues(3, 3, 0.7328, 0.4296, -0.1624, -0.7036, 1.6975, 0.0061, 0.0030, 0.0136, 0.9834);
    return m;
}

KxMatrix CAT02ToHPE()
{
    KxMatrix m(3, 3);
    m.SetValues(3, 3, 0.7409792, 0.218025, 0.0410058, 0.2853532, 0.6242014, 0.0904454, -0.009628,
                -0.005698, 1.015326);
    return m;
}

namespace {

// The fixed matrices and their inverses, made once: a model is built for
// every single conversion, and its copies share their values.
struct FixedMatrices {
    KxMatrix cat02 = XYZ2CAT02();
    // Members are initialised in declaration order, so each inverse must stay below its matrix.
    KxMatrix cat02Inv = cat02.Inv(KxMatrix::kInvThrow);
    KxMatrix toHPE = CAT02ToHPE();
    KxMatrix fromHPE = toHPE.Inv(KxMatrix::kInvThrow);
};

const FixedMatrices& Fixed()
{
    static const FixedMatrices matrices;
    return matrices;
}

}  // namespace

KxCIECAM02::KxCIECAM02(const KxVector& white, double LA, double Yb, double F, double c, double Nc)
    : mCAT02(Fixed().cat02),
      mCAT02Inv(Fixed().cat02Inv),
      mToHPE(Fixed().toHPE),
      mFromHPE(Fixed().fromHPE),
      mWhite(white),
      mLA(LA),
      mYb(Yb),
      mF(F),
      mC(c),
      mNc(Nc)
{
    Init();
}

void KxCIECAM02::Init()
{
    const std::array<double, 3> w = KxFirstThree(mWhite);
    const double Yw = w[1];
    // n has to come first because z, Nbb and W use it. With Yb = 20 and Yw = 100, n = 0.2 and z =
    // 1.927; Yw must not be 0.
    mN = mYb / Yw;
    mZ = 1.48 + std::sqrt(mN);

    const double k = 1.0 / (5.0 * mLA + 1.0);
    const double k4 = k * k * k * k;
    mFL = 0.2 * k4 * (5.0 * mLA) + 0.1 * (1.0 - k4) * (1.0 - k4) * std::pow(5.0 * mLA, 1.0 / 3.0);

    mNbb = mNcb = 0.725 * std::pow(1.0 / mN, 0.2);
    mD = mF * (1.0 - kOneOver3_6 * std::exp((-mLA - 42.0) / 92.0));
    mW = std::pow(1.64 - std::pow(0.29, mN), 0.73);

    double rgbw[3];
    Mul3(mCAT02, w.data(), rgbw);
    // With D = 1 the factor brings each channel of the white to Yw; with D = 0 it is 1 and nothing
    // is adapted.
    for (int i = 0; i < 3; ++i) mAdaptation[i] = Yw * mD / rgbw[i] + (1.0 - mD);

    // Must stay last: the white's response needs mAdaptation, mFL and mNbb.
    compute_aw();
}

void KxCIECAM02::compute_aw()
{
    double ra[3];
    CompressedResponses(KxFirstThree(mWhite).data(), ra);
    mAw = Achromatic(ra, mNbb);
}

void KxCIECAM02::CompressedResponses(const double xyz[3], double ra[3]) const
{
    double rgb[3], hpe[3];
    Mul3(mCAT02, xyz, rgb);
    Adapt(rgb);
    Mul3(mToHPE, rgb, hpe);
    for (int i = 0; i < 3; ++i) ra[i] = Compress(hpe[i]);
}

void KxCIECAM02::Adapt(double rgb[3]) const
{
    for (int i = 0; i < 3; ++i) rgb[i] *= mAdaptation[i];
}

double KxCIECAM02::Compress(double x) const
{
    // pow of a negative base with exponent 0.42 is not a number, hence the branch. Both parts
    // approach 0.1 at x = 0, and the curve stays below 400.1.
    if (x > 0.0) {
        const double q = std::pow(mFL * x / 100.0, 0.42);
        return 400.0 * q / (q + 27.13) + 0.1;
    }
    // A straight line through 0.1 at x = 0 in place of the mirrored power law.
    return 4.0 * mFL * x / 27.13 + 0.1;
}

double KxCIECAM02::inverse_nonlinear_adaptation(double x) const
{
    const double y = x - 0.1;
    // Compress exceeds 0.1 just for positive input, so this test picks the branch that was used
    // there. y = 400 q / (q + 27.13) is solved for q, which needs y below 400.
    if (x > 0.1) {
        const double ay = std::fabs(y);
        return (100.0 / mFL) * std::pow(27.13 * ay / (400.0 - ay), kInverseExponent);
    }
    return y * 27.13 / (4.0 * mFL);
}

double KxCIECAM02::ChromaBase(double t) const
{
    return t > 0.0 ? std::pow(t, 0.9) * mW : -t * mW;
}

KxVector KxCIECAM02::XYZ2JCh(const KxVector& xyz) const
{
    double ra[3];
    CompressedResponses(KxFirstThree(xyz).data(), ra);

    // Equal responses cancel in both a and b (1 - 12/11 + 1/11 = 0), so such a grey gets chroma 0,
    // apart from rounding.
    const double a = ra[0] - 12.0 * ra[1] / 11.0 + ra[2] / 11.0;
    const double b = (ra[0] + ra[1] - 2.0 * ra[2]) * kOneNinth;
    double h = std::atan2(b, a) * kKxRadToDeg;
    if (h < 0.0)
        h += 360.0;

    const double A = Achromatic(ra, mNbb);
    // The white itself has A = mAw and so J = 100. The linear branch keeps a negative A out of
    // pow.
    const double J = A <= 0.0 ? 100.0 * A / mAw : 100.0 * std::pow(A / mAw, mC * mZ);

    const double et = Eccentricity(h);
    const double t = et * (mNc * kFiftyThousandOver13 * mNcb) * std::sqrt(a * a + b * b) /
                     (ra[0] + ra[1] + 1.05 * ra[2]);
    const double ch0 = ChromaBase(t);
    const double chroma = J > 0.0 ? std::sqrt(J / 100.0) * ch0 : kNonPositiveJScale * ch0;
    return KxMakeVector3(kKxTypeJCh, J, chroma, h);
}

KxVector KxCIECAM02::Aab_to_rgb(double A, double a, double b) const
{
    const double p = (A / mNbb + 0.305) * 0.32787;
    return KxMakeVector3(0, p + 0.32145 * a + 0.20527 * b, p - 0.63507 * a - 0.18603 * b,
                         p - 0.15681 * a - 4.49038 * b);
}

KxVector KxCIECAM02::JCh2XYZ(const KxVector& jch) const
{
    const auto [J, chroma, h] = KxFirstThree(jch);

    const double A = J <= 0.0 ? mAw * (J / 100.0) : mAw * std::pow(J / 100.0, 1.0 / (mC * mZ));
    double q = chroma / mW;
    q = J <= 0.0 ? q / kNonPositiveJScale : q / std::sqrt(J / 100.0);
    const double t = q > 0.0 ? std::pow(q, kTenNinths) : q;

    const double et = Eccentricity(h);
    // t = 0 makes p1 infinite and so a = b = 0.
    const double p1 = et * mNc * kFiftyThousandOver13 * mNcb / t;
    const double p2 = A / mNbb + 0.305;
    const double theta = h * kKxPi / 180.0;
    const double sinT = std::sin(theta);
    const double cosT = std::cos(theta);
    const double numerator = p2 * (2.0 + p3) * k460Over1403;
    double a, b;
    // The larger of sine and cosine becomes the divisor, so its size is at least about 0.707: hue
    // 90 solves for b first, hue 0 for a.
    if (std::fabs(sinT) >= std::fabs(cosT)) {
        const double p4 = p1 / sinT;
        b = numerator /
            (p4 + (2.0 + p3) * k220Over1403 * cosT / sinT - k27Over1403 + p3 * k6300Over1403);
        a = b * cosT / sinT;
    } else {
        const double p5 = p1 / cosT;
        a = numerator /
            (p5 + (2.0 + p3) * k220Over1403 - (k27Over1403 - p3 * k6300Over1403) * sinT / cosT);
        b = a * sinT / cosT;
    }

    const KxVector ra = Aab_to_rgb(A, a, b);
    double hpe[3], rgb[3], xyz[3];
    for (int i = 0; i < 3; ++i) hpe[i] = inverse_nonlinear_adaptation(ra.Value(i));
    Mul3(mFromHPE, hpe, rgb);
    // Undoes Adapt and must sit between the two matrices, because the factors belong to CAT02
    // channels, not to Hunt-Pointer-Estevez ones.
    for (int i = 0; i < 3; ++i) rgb[i] /= mAdaptation[i];
    Mul3(mCAT02Inv, rgb, xyz);
    return KxVector(3, kKxTypeXYZ, xyz);
}
