#include "KxCIETrafo.h"

#include "KxCIEBaseConversion.h"
#include "KxColors.h"
#include "KxObject.h"
#include "KxSpectralConversion.h"

namespace {

constexpr uint32_t kErrArgErr = 3;
constexpr uint32_t kErrWrongDataType = 10;

// The source lines that WrongDataType reports are fixed numbers, one per
// place of failure, so that a report names the failure and not a build.
constexpr int kLineWhiteBaseNoEmission = 2453;
constexpr int kLineRefXYZNoXYZ = 2468;
constexpr int kLineFromKelvin = 2557;
constexpr int kLineFromRemission = 2581;
constexpr int kLineFromEmission = 2605;
constexpr int kLineFromTransmission = 2629;
constexpr int kLineFromXYZ = 2660;
constexpr int kLineUnknownType = 2724;
constexpr int kLineNotArrived = 2729;

// A conversion that cycles stops after this many steps.
constexpr int kMaxSteps = 100;

constexpr uint32_t kTypeJCh = KxFourCC("JCh ");
constexpr uint32_t kTypeJab = KxFourCC("Jab ");
constexpr uint32_t kTypeLCh = KxFourCC("LCh ");
constexpr uint32_t kTypeLChuv = KxFourCC("LChu");
constexpr uint32_t kTypeLab = KxFourCC("Lab ");
constexpr uint32_t kTypeLabX = KxFourCC("LabX");
constexpr uint32_t kTypeLcs = KxFourCC("Lcs ");
constexpr uint32_t kTypeLcsH = KxFourCC("Lcsh");
constexpr uint32_t kTypeLuv = KxFourCC("Luv ");
constexpr uint32_t kTypeXYZ = KxFourCC("XYZ ");
constexpr uint32_t kTypeXYZNorm = KxFourCC("XYZN");
constexpr uint32_t kTypeYuv = KxFourCC("Yuv ");
constexpr uint32_t kTypeYxy = KxFourCC("Yxy ");
constexpr uint32_t kTypeDensityCMYK = KxFourCC("DENS");
constexpr uint32_t kTypeDensity = KxFourCC("dens");
constexpr uint32_t kTypeEmission = KxFourCC("emis");
constexpr uint32_t kTypeRemission = KxFourCC("refl");
constexpr uint32_t kTypeTransmission = KxFourCC("tran");
constexpr uint32_t kTypeKelvin = KxFourCC("kelv");

using CIE = KxCIEBaseConversion;
using Spectral = KxSpectralConversion;

[[noreturn]] void FailWrongType(int line)
{
    throw KxError(kErrWrongDataType, nullptr, __FILE__, line, 0);
}

// The types whose way leads through XYZ by the CIE formulas.
bool IsCIETarget(uint32_t type)
{
    switch (type) {
    case kTypeJCh:
    case kTypeJab:
    case kTypeLCh:
    case kTypeLChuv:
    case kTypeLab:
    case kTypeLabX:
    case kTypeLcs:
    case kTypeLcsH:
    case kTypeLuv:
    case kTypeXYZ:
    case kTypeXYZNorm:
    case kTypeYuv:
    case kTypeYxy:
        return true;
    default:
        return false;
    }
}

bool IsCIETargetOrKelvin(uint32_t type)
{
    return type == kTypeKelvin || IsCIETarget(type);
}

bool IsSpectralOrDensity(uint32_t type)
{
    return type == kTypeDensityCMYK || type == kTypeDensity || type == kTypeEmission ||
           type == kTypeRemission || type == kTypeTransmission;
}

} // namespace

KxVector KxCIETrafo::Resized(const KxVector& v, int n, uint32_t type)
{
    KxVector r(n, type);
    for (int i = 0; i < n && i < v.GetDim(); ++i)
        r.Value(i) = v(i);
    return r;
}

KxVector KxCIETrafo::Retyped(const KxVector& v, uint32_t type)
{
    KxVector r(v);
    r.SetType(type);
    return r;
}

KxCIETrafo::KxCIETrafo(uint32_t srcType, uint32_t dstType)
    : mWhiteEmission(D50Emission()),
      mObserver(Observer2Deg()),
      mSrcType(srcType),
      mDstType(dstType),
      mLcsConversion(nullptr)
{
    mWhiteXYZ = Spectral::Emission2XYZ(mWhiteEmission, mObserver);
}

KxCIETrafo::~KxCIETrafo()
{
    delete mLcsConversion.load(std::memory_order_acquire);
}

void* KxCIETrafo::Cast(const char* name)
{
    if (StringsEqual(name, "KxCIETrafo"))
        return this;
    return KxTrafo::Cast(name);
}

const char* KxCIETrafo::GetTypeName() const
{
    return "KxCIETrafo";
}

uint32_t KxCIETrafo::GetSrcType() const
{
    return mSrcType;
}

uint32_t KxCIETrafo::GetDstType(uint32_t srcType) const
{
    return mDstType != 0 ? mDstType : srcType;
}

KxVector KxCIETrafo::Transform(const KxVector& v)
{
    return Convert(mDstType, v);
}

void KxCIETrafo::SetSrcType(uint32_t type)
{
    mSrcType = type;
}

void KxCIETrafo::SetDstType(uint32_t type)
{
    mDstType = type;
}

void KxCIETrafo::SetWhiteBase(const KxVector& emission, double Y)
{
    if (emission.GetType() != kTypeEmission)
        FailWrongType(kLineWhiteBaseNoEmission);
    // Everything that can fail comes before the first change.
    const KxVector white = Y > 0.0 ? Spectral::ScaleEmission(emission, mObserver, Y) : emission;
    const KxVector whiteXYZ = Spectral::Emission2XYZ(white, mObserver);
    mWhiteEmission = white;
    SetRefXYZ(whiteXYZ, false);
}

void KxCIETrafo::SetRefXYZ(const KxVector& xyz, bool alsoEmission)
{
    if (xyz.GetType() != kTypeXYZ)
        FailWrongType(kLineRefXYZNoXYZ);
    if (alsoEmission)
        mWhiteEmission = Spectral::XYZ2Emission(xyz, mObserver);
    mWhiteXYZ = xyz;
    if (KxLcsConversion* lcs = mLcsConversion.load(std::memory_order_acquire))
        lcs->InitWhite(xyz);
}

KxVector KxCIETrafo::Convert(uint32_t type, const KxVector& v) const
{
    if (v.GetType() == type)
        return v;
    KxVector w(v);
    for (int i = 0; i < kMaxSteps && w.GetType() != type; ++i)
        w = Step(type, w);
    if (w.GetType() != type)
        FailWrongType(kLineNotArrived);
    return w;
}

KxMatrix KxCIETrafo::ConvertMatrix(uint32_t type, const KxMatrix& m) const
{
    const int width = m.Width();
    if (width == 0)
        return KxMatrix(0, 0, type);
    const KxVector first = Convert(type, m.GetColVector(0));
    KxMatrix result(first.GetDim(), width, first.GetType());
    result.SetColVector(0, first);
    for (int i = 1; i < width; ++i)
        result.SetColVector(i, Convert(type, m.GetColVector(i)));
    return result;
}

KxVector KxCIETrafo::XYZ2Lcs(const KxVector& xyz) const
{
    return InitLcsConversion().XYZ2Lcs(xyz);
}

KxVector KxCIETrafo::Lcs2XYZ(const KxVector& lcs) const
{
    return InitLcsConversion().Lcs2XYZ(lcs);
}

const KxLcsConversion& KxCIETrafo::InitLcsConversion() const
{
    // One lock for the Lcs conversions of all transforms: building one is
    // rare and short.
    static KxLockWord gLockVariable{0};
    return *KxBuildOnce(mLcsConversion, gLockVariable, [this] { return new KxLcsConversion(mWhiteXYZ); });
}

// ---------------------------------------------------------------------------
// The steps. Where a row names a requested type before the row for any
// other, that test comes first.

KxVector KxCIETrafo::Step(uint32_t type, const KxVector& w) const
{
    switch (w.GetType()) {
    case kTypeJCh:
        return type == kTypeJab ? CIE::JCh2Jab(w) : CIE::CIECAM02ToXYZ(w, mWhiteXYZ, mViewingParameters);
    case kTypeJab:
        return CIE::Jab2JCh(w);
    case kTypeLCh:
        return CIE::LCh2Lab(w);
    case kTypeLChuv:
        return CIE::LChuv2Luv(w);
    case kTypeLab:
        if (type == kTypeLabX)
            return Resized(w, 4, kTypeLabX);
        if (type == kTypeLCh)
            return CIE::Lab2LCh(w);
        return CIE::Lab2XYZ(w, mWhiteXYZ);
    case kTypeLabX:
        return Resized(w, 3, kTypeLab);
    case kTypeLcs:
        return type == kTypeLcsH ? CIE::Lcs2LcsH(w) : Lcs2XYZ(w);
    case kTypeLcsH:
        return CIE::LcsH2Lcs(w);
    case kTypeLuv:
        return type == kTypeLChuv ? CIE::Luv2LChuv(w) : CIE::Luv2XYZ(w, mWhiteXYZ);
    case kTypeXYZ:
        return StepFromXYZ(type, w);
    case kTypeXYZNorm:
        return CIE::XYZNorm2XYZ(w, mWhiteXYZ);
    case kTypeYuv:
        return CIE::Yuv2XYZ(w);
    case kTypeYxy:
        return CIE::Yxy2XYZ(w);
    case kTypeDensity:
        return Spectral::Density2Remission(w);
    case kTypeEmission:
    case kTypeRemission:
    case kTypeTransmission:
        return StepFromSpectrum(type, w);
    case kTypeKelvin:
        return StepFromKelvin(type, w);
    default:
        FailWrongType(kLineUnknownType);
    }
}

KxVector KxCIETrafo::StepFromXYZ(uint32_t type, const KxVector& w) const
{
    switch (type) {
    case kTypeDensityCMYK:
        return CIE::XYZ2DensityCMYK(w, mWhiteXYZ);
    case kTypeJCh:
    case kTypeJab:
        return CIE::XYZToCIECAM02(w, mWhiteXYZ, mViewingParameters);
    case kTypeLCh:
    case kTypeLab:
    case kTypeLabX:
        return CIE::XYZ2Lab(w, mWhiteXYZ);
    case kTypeLChuv:
    case kTypeLuv:
        return CIE::XYZ2Luv(w, mWhiteXYZ);
    case kTypeLcs:
    case kTypeLcsH:
        return XYZ2Lcs(w);
    case kTypeXYZNorm:
        return CIE::XYZ2XYZNorm(w, mWhiteXYZ);
    case kTypeYuv:
        return CIE::XYZ2Yuv(w);
    case kTypeYxy:
        return CIE::XYZ2Yxy(w);
    case kTypeDensity:
    case kTypeEmission:
    case kTypeRemission:
    case kTypeTransmission:
        return Spectral::XYZ2Emission(w, mObserver);
    case kTypeKelvin:
        // 0 when no temperature is found: the result is then 0 K, not an error.
        return KxVector(1, kTypeKelvin, Spectral::XYZ2Temperature(w, mObserver));
    default:
        FailWrongType(kLineFromXYZ);
    }
}

KxVector KxCIETrafo::StepFromSpectrum(uint32_t type, const KxVector& w) const
{
    switch (w.GetType()) {
    case kTypeEmission:
        if (type == kTypeTransmission)
            return Spectral::Emission2Transmission(w, mWhiteEmission);
        if (type == kTypeDensityCMYK || type == kTypeDensity || type == kTypeRemission)
            return Spectral::Emission2Remission(w, mWhiteEmission);
        if (IsCIETargetOrKelvin(type))
            return Spectral::Emission2XYZ(w, mObserver);
        FailWrongType(kLineFromEmission);
    case kTypeRemission:
        if (type == kTypeDensityCMYK)
            return Spectral::Remission2DensityCMYK(w);
        if (IsCIETargetOrKelvin(type))
            return Spectral::Remission2XYZ(w, mWhiteEmission, mObserver);
        if (type == kTypeDensity)
            return Spectral::Remission2Density(w);
        if (type == kTypeEmission)
            return Spectral::Remission2Emission(w, mWhiteEmission);
        if (type == kTypeTransmission)
            return Retyped(w, kTypeTransmission);
        FailWrongType(kLineFromRemission);
    default:   // transmission
        if (type == kTypeDensityCMYK || type == kTypeDensity || type == kTypeRemission)
            return Retyped(w, kTypeRemission);
        if (IsCIETargetOrKelvin(type))
            return Spectral::Remission2XYZ(w, mWhiteEmission, mObserver);
        if (type == kTypeEmission)
            return Spectral::Transmission2Emission(w, mWhiteEmission);
        FailWrongType(kLineFromTransmission);
    }
}

KxVector KxCIETrafo::StepFromKelvin(uint32_t type, const KxVector& w) const
{
    if (!IsCIETarget(type) && !IsSpectralOrDensity(type))
        FailWrongType(kLineFromKelvin);
    // Below the 'kelv' range the illuminant is meaningless (a black body of
    // 0 K has no light at all): refuse it rather than convert darkness.
    const double kelvin = w(0);
    if (!(kelvin >= KxColorType::GetMinValue(kTypeKelvin, 0)))
        throw KxError(kErrArgErr, nullptr, __FILE__, __LINE__, 0);
    return Spectral::DaylightEmission(kelvin, mObserver);
}
