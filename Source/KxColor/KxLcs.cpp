#include "KxLcs.h"

#include "KxCIECAM02.h"
#include "KxColors.h"

#include <cmath>

namespace {

constexpr uint32_t kTypeXYZ = KxFourCC("XYZ ");
constexpr uint32_t kTypeLcs = KxFourCC("Lcs ");

constexpr double kDegToRad = 0.017453292519943295;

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

} // namespace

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

KxHueCorrectionTrafo::KxHueCorrectionTrafo() : M(2, 2), MInv(2, 2), angle(0.0), flags(0) {}

KxHueCorrectionTrafo::KxHueCorrectionTrafo(double x, double y, double angleDegrees, int32_t flags_)
    : KxHueCorrectionTrafo()
{
    Init(x, y, angleDegrees, flags_);
}

KxHueCorrectionTrafo::~KxHueCorrectionTrafo() = default;

void KxHueCorrectionTrafo::Init(double x, double y, double angleDegrees, int32_t flags_)
{
    KxMatrix m(2, 2);
    m.SetValues(2, 2, x, -y, y, x);
    MInv = m.Inv(KxMatrix::kInvThrow);
    M = m;
    angle = angleDegrees * kDegToRad;
    flags = flags_;
}

uint32_t KxHueCorrectionTrafo::GetSrcType() const
{
    return 0;
}

uint32_t KxHueCorrectionTrafo::GetDstType(uint32_t) const
{
    return M.GetType();
}

KxVector KxHueCorrectionTrafo::Transform(const KxVector& v)
{
    // Converting to the destination type (none) leaves the copy as it is.
    KxVector r(v);
    double a = r(1), b = r(2);
    if (flags & kInverse)
        CorrectInv(a, b);
    else
        Correct(a, b);
    r(1) = a;
    r(2) = b;
    return r;
}

void KxHueCorrectionTrafo::ToWedge(double a, double b, double& d, double& f) const
{
    const double* m = MInv.Ptr();
    d = m[0] * a + m[1] * b;
    f = m[2] * a + m[3] * b;
}

void KxHueCorrectionTrafo::FromWedge(double d, double f, double& a, double& b) const
{
    const double* m = M.Ptr();
    a = m[0] * d + m[1] * f;
    b = m[2] * d + m[3] * f;
}

void KxHueCorrectionTrafo::Correct(double& a, double& b) const
{
    double d, f;
    ToWedge(a, b, d, f);
    if (!(d > std::fabs(f)))
        return;
    f = f + (1.0 - d) * angle * (d - std::fabs(f));
    FromWedge(d, f, a, b);
}

void KxHueCorrectionTrafo::CorrectInv(double& a, double& b) const
{
    double d, f;
    ToWedge(a, b, d, f);
    if (!(d > std::fabs(f)))
        return;
    f = f - d * angle * (1.0 - d);
    f = f >= 0.0 ? f / (1.0 - (1.0 - d) * angle) : f / (1.0 + (1.0 - d) * angle);
    FromWedge(d, f, a, b);
}

// ---------------------------------------------------------------------------
// KxLcsConversion

KxLcsConversion::KxLcsConversion(const KxVector& white_)
    : CAT02(XYZ2CAT02()),
      toHPE(CAT02ToHPE()),
      opponent(3, 3),
      aScale(630.0),
      bScale(630.0),
      chromaKnee(100.0),
      kneeSquared(10000.0),
      damping(0.008)
{
    opponent.SetValues(3, 3,
                       0.7, 1.0, 0.05,
                       1.0, -1.0909090909090908, 0.09090909090909091,
                       0.1111111111111111, 0.1111111111111111, -0.2222222222222222);
    for (const HueCorrectionSetting& s : kHueCorrections)
        hueCorrections.AddBack(KxHueCorrectionTrafo(s.x, s.y, s.angleDegrees, 0));
    CAT02Inv = CAT02.Inv(KxMatrix::kInvThrow);
    fromHPE = toHPE.Inv(KxMatrix::kInvThrow);
    opponentInv = opponent.Inv(KxMatrix::kInvThrow);
    InitWhite(white_);
}

KxLcsConversion::~KxLcsConversion() = default;

void KxLcsConversion::InitWhite(const KxVector& w)
{
    if (white.GetDim() > 0 && w == white)
        return;
    white = w;
    whiteCone = CAT02 * KxVector(3, 0, w(0), w(1), w(2));
    // The white adapts to (Yw, Yw, Yw): its own responses after adaptation.
    whiteOpponent = opponent * CompressedResponses(w);
}

double KxLcsConversion::Norm(double x) const
{
    return x > 0.008856451679 ? 1.16 * std::pow(x, 0.3333333333333333) - 0.16 : 9.032962962962962 * x;
}

double KxLcsConversion::NormInv(double x) const
{
    if (x > 0.08) {
        const double t = (x + 0.16) / 1.16;
        return t * t * t;
    }
    return 0.1107056459879454 * x;
}

KxVector KxLcsConversion::CompressedResponses(const KxVector& xyz) const
{
    KxVector r = CAT02 * KxVector(3, 0, xyz(0), xyz(1), xyz(2));
    const double Yw = white(1);
    for (int i = 0; i < 3; ++i)
        r.Value(i) = r.Value(i) / whiteCone.Value(i) * Yw;
    KxVector d = toHPE * r;
    for (int i = 0; i < 3; ++i)
        d.Value(i) = Norm(0.01 * d.Value(i));
    return d;
}

KxVector KxLcsConversion::XYZ2Lcs(const KxVector& xyz) const
{
    const KxVector o = opponent * CompressedResponses(xyz);
    const double L = 100.0 * o.Value(0) / whiteOpponent.Value(0);
    double a = aScale * o.Value(1);
    double b = bScale * o.Value(2);

    // Chroma above the knee: the new radius 200 - 10000 / s stays below 200.
    const double s2 = a * a + b * b;
    if (s2 > kneeSquared) {
        const double s = std::sqrt(s2);
        const double k = std::fabs(2.0 * chromaKnee / s) - kneeSquared / s2;
        a *= k;
        b *= k;
    }
    if (a > 0.0) {
        const double q = damping * a;
        b = b / (1.0 + q * q);
    }
    for (int i = 0; i < hueCorrections.GetCount(); ++i)
        hueCorrections[i].Correct(a, b);
    return KxVector(3, kTypeLcs, L, a, b);
}

KxVector KxLcsConversion::Lcs2XYZ(const KxVector& lcs) const
{
    const double L = lcs(0);
    double a = lcs(1), b = lcs(2);
    // Forward order, not reversed: overlapping wedges do not round-trip.
    for (int i = 0; i < hueCorrections.GetCount(); ++i)
        hueCorrections[i].CorrectInv(a, b);
    if (a > 0.0) {
        const double q = damping * a;
        b = b * (1.0 + q * q);
    }
    double s2 = a * a + b * b;
    if (s2 > kneeSquared) {
        double s = std::sqrt(s2);
        if (s > kMaxCompressedRadius) {
            a *= kMaxCompressedRadius / s;
            b *= kMaxCompressedRadius / s;
            s = kMaxCompressedRadius;
            s2 = s * s;
        }
        const double k = kneeSquared / (std::fabs(2.0 * chromaKnee * s) - s2);
        a *= k;
        b *= k;
    }

    const KxVector o(3, 0, L * whiteOpponent.Value(0) * 0.01, a / aScale, b / bScale);
    KxVector d = opponentInv * o;
    for (int i = 0; i < 3; ++i)
        d.Value(i) = 100.0 * NormInv(d.Value(i));
    KxVector r = fromHPE * d;
    const double invYw = 1.0 / white(1);
    for (int i = 0; i < 3; ++i)
        r.Value(i) = r.Value(i) * invYw * whiteCone.Value(i);
    KxVector xyz = CAT02Inv * r;
    xyz.SetType(kTypeXYZ);
    return xyz;
}
