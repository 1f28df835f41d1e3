#include "KxLcs.h"

#include "KxCIECAM02.h"
#include "KxColorValues.h"
#include "KxColors.h"
#include "KxMathTools.h"

#include <cmath>

namespace {

// The four hue corrections in the order they are applied: reference
// vector (x, y) and strength in degrees. The wedges of 1 and 4, and of 2
// and 4, overlap.
struct HueCorrectionSetting {
    double x, y, angleDegrees;
};
constexpr HueCorrectionSetting kHueCorrections[] = {
    {-66.0, -20.0, -14.0},
    {100.0, -23.0, -16.0},
    {-23.0, 83.0, 8.0},
    {0.0, -100.0, 10.0},
};

// The decompression of Lcs2XYZ maps a radius s in (100, 200) to
// 10000 / (200 - s) and has no answer at 200 and beyond, which XYZ2Lcs never
// produces. Larger radii are taken as this one (an opponent radius of 10^6).
constexpr double kMaxCompressedRadius = 199.99;

// The CIE lightness function scaled to 0..1: its threshold (the same
// twelve-digit decimal of 216/24389 as the CIE formulas) and the slope
// 24389/2700 of its linear branch.
constexpr double kNormThreshold = 0.008856451679;
constexpr double kNormSlope = 24389.0 / 2700.0;
constexpr double kNormInverseSlope = 1.0 / kNormSlope;

// The first three values of v as an untyped vector for the 3x3 matrices.
KxVector AsThreeVector(const KxVector& v)
{
    return KxVector(3, 0, KxFirstThree(v).data());
}

}  // namespace

// ---------------------------------------------------------------------------
// KxColorTypeTrafo

int KxColorTypeTrafo::GetSrcDim() const
{
    return KxColorType::GetDim(GetSrcType());
}

int KxColorTypeTrafo::GetDstDim(int srcDim) const
{
    const uint32_t type = GetDstType(GetSrcType());
    return type != 0 ? KxColorType::GetDim(type) : KxTrafo::GetDstDim(srcDim);
}

// ---------------------------------------------------------------------------
// KxHueCorrectionTrafo

KxHueCorrectionTrafo::KxHueCorrectionTrafo() : mM(2, 2), mMInv(2, 2), mAngle(0.0), mFlags(0) {}

KxHueCorrectionTrafo::KxHueCorrectionTrafo(double x, double y, double angleDegrees, int32_t flags)
    : KxHueCorrectionTrafo()
{
    Init(x, y, angleDegrees, flags);
}

KxHueCorrectionTrafo::~KxHueCorrectionTrafo() = default;

void KxHueCorrectionTrafo::Init(double x, double y, double angleDegrees, int32_t flags)
{
    KxMatrix m(2, 2);
    m.SetValues(2, 2, x, -y, y, x);
    mMInv = m.Inv(KxMatrix::kInvThrow);
    mM = m;
    mAngle = angleDegrees * kKxDegToRad;
    mFlags = flags;
}

uint32_t KxHueCorrectionTrafo::GetSrcType() const
{
    return 0;
}

uint32_t KxHueCorrectionTrafo::GetDstType(uint32_t) const
{
    return mM.GetType();
}

KxVector KxHueCorrectionTrafo::Transform(const KxVector& v)
{
    // Converting to the destination type (none) leaves the copy as it is.
    KxVector r(v);
    double a = r(1), b = r(2);
    if (mFlags & kInverse)
        CorrectInv(a, b);
    else
        Correct(a, b);
    r(1) = a;
    r(2) = b;
    return r;
}

void KxHueCorrectionTrafo::ToWedge(double a, double b, double& d, double& f) const
{
    const double* m = mMInv.Ptr();
    d = m[0] * a + m[1] * b;
    f = m[2] * a + m[3] * b;
}

void KxHueCorrectionTrafo::FromWedge(double d, double f, double& a, double& b) const
{
    const double* m = mM.Ptr();
    a = m[0] * d + m[1] * f;
    b = m[2] * d + m[3] * f;
}

void KxHueCorrectionTrafo::Correct(double& a, double& b) const
{
    double d, f;
    ToWedge(a, b, d, f);
    if (!(d > std::fabs(f)))
        return;
    f = f + (1.0 - d) * mAngle * (d - std::fabs(f));
    FromWedge(d, f, a, b);
}

void KxHueCorrectionTrafo::CorrectInv(double& a, double& b) const
{
    double d, f;
    ToWedge(a, b, d, f);
    if (!(d > std::fabs(f)))
        return;
    f = f - d * mAngle * (1.0 - d);
    f = f >= 0.0 ? f / (1.0 - (1.0 - d) * mAngle) : f / (1.0 + (1.0 - d) * mAngle);
    FromWedge(d, f, a, b);
}

// ---------------------------------------------------------------------------
// KxLcsConversion

KxLcsConversion::KxLcsConversion(const KxVector& white)
    : mCAT02(XYZ2CAT02()),
      mToHPE(CAT02ToHPE()),
      mOpponent(3, 3),
      mAScale(630.0),
      mBScale(630.0),
      mChromaKnee(100.0),
      mKneeSquared(10000.0),
      mDamping(0.008)
{
    mOpponent.SetValues(3, 3, 0.7, 1.0, 0.05, 1.0, -12.0 / 11.0, 1.0 / 11.0, 1.0 / 9.0, 1.0 / 9.0,
                        -2.0 / 9.0);
    for (const HueCorrectionSetting& s : kHueCorrections)
        mHueCorrections.AddBack(KxHueCorrectionTrafo(s.x, s.y, s.angleDegrees, 0));
    mCAT02Inv = mCAT02.Inv(KxMatrix::kInvThrow);
    mFromHPE = mToHPE.Inv(KxMatrix::kInvThrow);
    mOpponentInv = mOpponent.Inv(KxMatrix::kInvThrow);
    InitWhite(white);
}

KxLcsConversion::~KxLcsConversion() = default;

void KxLcsConversion::InitWhite(const KxVector& w)
{
    if (mWhite.GetDim() > 0 && w == mWhite)
        return;
    mWhite = w;
    mWhiteCone = mCAT02 * AsThreeVector(w);
    // The white adapts to (Yw, Yw, Yw): its own responses after adaptation.
    mWhiteOpponent = mOpponent * CompressedResponses(w);
}

double KxLcsConversion::Norm(double x) const
{
    return x > kNormThreshold ? 1.16 * std::pow(x, 1.0 / 3.0) - 0.16 : kNormSlope * x;
}

double KxLcsConversion::NormInv(double x) const
{
    if (x > 0.08) {
        const double t = (x + 0.16) / 1.16;
        return t * t * t;
    }
    return kNormInverseSlope * x;
}

KxVector KxLcsConversion::CompressedResponses(const KxVector& xyz) const
{
    KxVector r = mCAT02 * AsThreeVector(xyz);
    const double Yw = mWhite(1);
    for (int i = 0; i < 3; ++i) r.Value(i) = r.Value(i) / mWhiteCone.Value(i) * Yw;
    KxVector d = mToHPE * r;
    for (int i = 0; i < 3; ++i) d.Value(i) = Norm(0.01 * d.Value(i));
    return d;
}

KxVector KxLcsConversion::XYZ2Lcs(const KxVector& xyz) const
{
    const KxVector o = mOpponent * CompressedResponses(xyz);
    const double L = 100.0 * o.Value(0) / mWhiteOpponent.Value(0);
    double a = mAScale * o.Value(1);
    double b = mBScale * o.Value(2);

    // Chroma above the knee: the new radius 200 - 10000 / s stays below 200.
    const double s2 = a * a + b * b;
    if (s2 > mKneeSquared) {
        const double s = std::sqrt(s2);
        const double k = std::fabs(2.0 * mChromaKnee / s) - mKneeSquared / s2;
        a *= k;
        b *= k;
    }
    if (a > 0.0) {
        const double q = mDamping * a;
        b = b / (1.0 + q * q);
    }
    for (int i = 0; i < mHueCorrections.GetCount(); ++i) mHueCorrections[i].Correct(a, b);
    return KxMakeVector3(kKxTypeLcs, L, a, b);
}

KxVector KxLcsConversion::Lcs2XYZ(const KxVector& lcs) const
{
    const std::array<double, 3> v = KxFirstThree(lcs);
    const double L = v[0];
    double a = v[1], b = v[2];
    // Forward order, not reversed: overlapping wedges do not round-trip.
    for (int i = 0; i < mHueCorrections.GetCount(); ++i) mHueCorrections[i].CorrectInv(a, b);
    if (a > 0.0) {
        const double q = mDamping * a;
        b = b * (1.0 + q * q);
    }
    double s2 = a * a + b * b;
    if (s2 > mKneeSquared) {
        double s = std::sqrt(s2);
        if (s > kMaxCompressedRadius) {
            a *= kMaxCompressedRadius / s;
            b *= kMaxCompressedRadius / s;
            s = kMaxCompressedRadius;
            s2 = s * s;
        }
        const double k = mKneeSquared / (std::fabs(2.0 * mChromaKnee * s) - s2);
        a *= k;
        b *= k;
    }

    const KxVector o(3, 0, L * mWhiteOpponent.Value(0) * 0.01, a / mAScale, b / mBScale);
    KxVector d = mOpponentInv * o;
    for (int i = 0; i < 3; ++i) d.Value(i) = 100.0 * NormInv(d.Value(i));
    KxVector r = mFromHPE * d;
    const double invYw = 1.0 / mWhite(1);
    for (int i = 0; i < 3; ++i) r.Value(i) = r.Value(i) * invYw * mWhiteCone.Value(i);
    KxVector xyz = mCAT02Inv * r;
    xyz.SetType(kKxTypeXYZ);
    return xyz;
}
