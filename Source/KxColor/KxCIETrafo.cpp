/*
 * Walks a colour vector from its own type to a requested one, one formula at a time, until the
 * types match. Step picks the formula from the current type and hands XYZ, the spectral types and
 * Kelvin to helpers of their own; XYZ is the hub between the CIE types, and an emission spectrum
 * links XYZ to the spectral ones. The steps share the white, held both as a spectrum and as XYZ,
 * and the observer matrix. The setters must keep these two forms and the Lcs conversion, built on
 * demand from the white XYZ, in step.
 */
#include "KxCIETrafo.h"

#include "KxCIEBaseConversion.h"
#include "KxColors.h"
#include "KxObject.h"
#include "KxSpectralConversion.h"
#include "KxThreads.h"

namespace {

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

using CIE = KxCIEBaseConversion;
using Spectral = KxSpectralConversion;

// Being noreturn lets the switch cases below end in this call without a break or a return value.
[[noreturn]] void FailWrongType(int line)
{
    throw KxError(KxErr::WrongDataType, nullptr, __FILE__, line, 0);
}

// The types whose way leads through XYZ by the CIE formulas.
bool IsCIETarget(uint32_t type)
{
    switch (type) {
    case kKxTypeJCh:
    case kKxTypeJab:
    case kKxTypeLCh:
    case kKxTypeLChuv:
    case kKxTypeLab:
    case kKxTypeLabX:
    case kKxTypeLcs:
    case kKxTypeLcsH:
    case kKxTypeLuv:
    case kKxTypeXYZ:
    case kKxTypeXYZNorm:
    case kKxTypeYuv:
    case kKxTypeYxy:
        return true;
    default:
        return false;
    }
}

// Kelvin joins the CIE types here because a temperature is computed from XYZ, so a spectrum takes
// the same first step for both.
bool IsCIETargetOrKelvin(uint32_t type)
{
    return type == kKxTypeKelvin || IsCIETarget(type);
}

bool IsSpectralOrDensity(uint32_t type)
{
    return type == kKxTypeDensityCMYK || type == kKxTypeDensity || type == kKxTypeEmission ||
           type == kKxTypeRemission || type == kKxTypeTransmission;
}

}  // namespace

KxVector KxCIETrafo::Resized(const KxVector& v, int n, uint32_t type)
{
    KxVector r(n, type);
    // The second bound stops the read at v's end when the result is longer: (50, 10, -20) resized
    // to 4 becomes (50, 10, -20, 0), and resizing that to 3 drops the last value again.
    for (int i = 0; i < n && i < v.GetDim(); ++i) r.Value(i) = v(i);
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
    // Computed in the body and not in the initializer list: members are constructed in declaration
    // order, and mObserver is declared after mWhiteXYZ, so an initializer would read the observer
    // before it exists.
    mWhiteXYZ = Spectral::Emission2XYZ(mWhiteEmission, mObserver);
}

KxCIETrafo::~KxCIETrafo()
{
    // The pointer is still null when no Lcs conversion was ever needed, and deleting null does
    // nothing.
    delete mLcsConversion.load(std::memory_order_acquire);
}

void* KxCIETrafo::Cast(const char* name)
{
    // The result is an untyped pointer to the KxCIETrafo part, so a caller must cast it back to
    // exactly that type. Other names are passed up to the base class.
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
    if (emission.GetType() != kKxTypeEmission)
        FailWrongType(kLineWhiteBaseNoEmission);
    // Everything that can fail comes before the first change.
    const KxVector white = Y > 0.0 ? Spectral::ScaleEmission(emission, mObserver, Y) : emission;
    const KxVector whiteXYZ = Spectral::Emission2XYZ(white, mObserver);
    mWhiteEmission = white;
    // Passing false keeps the spectrum stored just above; true would replace it with one
    // reconstructed from its own XYZ.
    SetRefXYZ(whiteXYZ, false);
}

void KxCIETrafo::SetRefXYZ(const KxVector& xyz, bool alsoEmission)
{
    if (xyz.GetType() != kKxTypeXYZ)
        FailWrongType(kLineRefXYZNoXYZ);
    // Without alsoEmission the stored spectrum stays as it was: the steps between spectra, and
    // from remission to XYZ, go on using it, while Lab, Luv and the like follow the new XYZ.
    if (alsoEmission)
        mWhiteEmission = Spectral::XYZ2Emission(xyz, mObserver);
    mWhiteXYZ = xyz;
    // An existing conversion is set up again in place, so references from InitLcsConversion keep
    // pointing at a live object. If there is none yet, the first use builds it from the mWhiteXYZ
    // just stored.
    if (KxLcsConversion* lcs = mLcsConversion.load(std::memory_order_acquire))
        lcs->InitWhite(xyz);
}

KxVector KxCIETrafo::Convert(uint32_t type, const KxVector& v) const
{
    // An equal type returns before any step, so even a type that Step has no row for passes
    // through unchanged.
    if (v.GetType() == type)
        return v;
    KxVector w(v);
    // Each pass looks only at the current type and the goal. JCh to LCh, for example, takes three
    // steps: JCh to XYZ, XYZ to Lab, Lab to LCh.
    for (int i = 0; i < kMaxSteps && w.GetType() != type; ++i) w = Step(type, w);
    if (w.GetType() != type)
        FailWrongType(kLineNotArrived);
    return w;
}

KxMatrix KxCIETrafo::ConvertMatrix(uint32_t type, const KxMatrix& m) const
{
    const int width = m.Width();
    if (width == 0)
        return KxMatrix(0, 0, type);
    // The first converted column fixes the height and type of the result, so a Convert override
    // must return the same dimension for each column of a matrix.
    const KxVector first = Convert(type, m.GetColVector(0));
    KxMatrix result(first.GetDim(), width, first.GetType());
    result.SetColVector(0, first);
    for (int i = 1; i < width; ++i) result.SetColVector(i, Convert(type, m.GetColVector(i)));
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
    // Read without the lock first. Only the first caller builds, under one
    // lock for the Lcs conversions of all transforms (building one is rare
    // and short), and publishes with release order, so that a thread that
    // finds the pointer set also sees the finished conversion.
    if (const KxLcsConversion* lcs = mLcsConversion.load(std::memory_order_acquire))
        return *lcs;
    static KxLockWord gLockVariable{0};
    KxSpinLock lock(&gLockVariable);
    // Looked up again because another thread may have built the conversion while this one waited
    // for the lock. Relaxed order is enough, since the pointer is only stored under this same
    // lock.
    KxLcsConversion* lcs = mLcsConversion.load(std::memory_order_relaxed);
    if (!lcs) {
        lcs = new KxLcsConversion(mWhiteXYZ);
        mLcsConversion.store(lcs, std::memory_order_release);
    }
    return *lcs;
}

// ---------------------------------------------------------------------------
// The steps. Where a row names a requested type before the row for any
// other, that test comes first.

KxVector KxCIETrafo::Step(uint32_t type, const KxVector& w) const
{
    switch (w.GetType()) {
    case kKxTypeJCh:
        // The Jab test is what ends the walk: XYZ answers a request for Jab with JCh, so going
        // back to XYZ from here would cycle until the step limit. The tests for LCh, LabX, LcsH
        // and LChuv below serve the same purpose.
        return type == kKxTypeJab ? CIE::JCh2Jab(w)
                                  : CIE::CIECAM02ToXYZ(w, mWhiteXYZ, mViewingParameters);
    case kKxTypeJab:
        return CIE::Jab2JCh(w);
    case kKxTypeLCh:
        return CIE::LCh2Lab(w);
    case kKxTypeLChuv:
        return CIE::LChuv2Luv(w);
    case kKxTypeLab:
        if (type == kKxTypeLabX)
            return Resized(w, 4, kKxTypeLabX);
        if (type == kKxTypeLCh)
            return CIE::Lab2LCh(w);
        return CIE::Lab2XYZ(w, mWhiteXYZ);
    case kKxTypeLabX:
        return Resized(w, 3, kKxTypeLab);
    case kKxTypeLcs:
        return type == kKxTypeLcsH ? CIE::Lcs2LcsH(w) : Lcs2XYZ(w);
    case kKxTypeLcsH:
        return CIE::LcsH2Lcs(w);
    case kKxTypeLuv:
        return type == kKxTypeLChuv ? CIE::Luv2LChuv(w) : CIE::Luv2XYZ(w, mWhiteXYZ);
    case kKxTypeXYZ:
        return StepFromXYZ(type, w);
    case kKxTypeXYZNorm:
        return CIE::XYZNorm2XYZ(w, mWhiteXYZ);
    case kKxTypeYuv:
        return CIE::Yuv2XYZ(w);
    case kKxTypeYxy:
        return CIE::Yxy2XYZ(w);
    case kKxTypeDensity:
        // Density has this one way out; whatever the goal, the walk continues from remission.
        return Spectral::Density2Remission(w);
    case kKxTypeEmission:
    case kKxTypeRemission:
    case kKxTypeTransmission:
        return StepFromSpectrum(type, w);
    case kKxTypeKelvin:
        return StepFromKelvin(type, w);
    default:
        // kKxTypeDensityCMYK as a source ends here too: it can be reached from XYZ or remission,
        // but no step leads away from it.
        FailWrongType(kLineUnknownType);
    }
}

KxVector KxCIETrafo::StepFromXYZ(uint32_t type, const KxVector& w) const
{
    switch (type) {
    case kKxTypeDensityCMYK:
        return CIE::XYZ2DensityCMYK(w, mWhiteXYZ);
    case kKxTypeJCh:
    case kKxTypeJab:
        // Both goals get the same step; for Jab, the JCh row of Step then finishes the walk. The
        // white and viewing parameters must match those of the way back, or a round trip would
        // shift the colour.
        return CIE::XYZToCIECAM02(w, mWhiteXYZ, mViewingParameters);
    case kKxTypeLCh:
    case kKxTypeLab:
    case kKxTypeLabX:
        return CIE::XYZ2Lab(w, mWhiteXYZ);
    case kKxTypeLChuv:
    case kKxTypeLuv:
        return CIE::XYZ2Luv(w, mWhiteXYZ);
    case kKxTypeLcs:
    case kKxTypeLcsH:
        return XYZ2Lcs(w);
    case kKxTypeXYZNorm:
        return CIE::XYZ2XYZNorm(w, mWhiteXYZ);
    case kKxTypeYuv:
        return CIE::XYZ2Yuv(w);
    case kKxTypeYxy:
        return CIE::XYZ2Yxy(w);
    case kKxTypeDensity:
    case kKxTypeEmission:
    case kKxTypeRemission:
    case kKxTypeTransmission:
        // All spectral goals start with a reconstructed emission, and StepFromSpectrum takes over
        // from there. Density, for example, goes XYZ, emission, remission, density.
        return Spectral::XYZ2Emission(w, mObserver);
    case kKxTypeKelvin:
        // 0 when no temperature is found: the result is then 0 K, not an error.
        return KxVector(1, kKxTypeKelvin, Spectral::XYZ2Temperature(w, mObserver));
    default:
        FailWrongType(kLineFromXYZ);
    }
}

KxVector KxCIETrafo::StepFromSpectrum(uint32_t type, const KxVector& w) const
{
    switch (w.GetType()) {
    case kKxTypeEmission:
        if (type == kKxTypeTransmission)
            return Spectral::Emission2Transmission(w, mWhiteEmission);
        if (type == kKxTypeDensityCMYK || type == kKxTypeDensity || type == kKxTypeRemission)
            return Spectral::Emission2Remission(w, mWhiteEmission);
        // An emission carries its own light, so only the observer is needed; remission and
        // transmission must first be lit by mWhiteEmission.
        if (IsCIETargetOrKelvin(type))
            return Spectral::Emission2XYZ(w, mObserver);
        FailWrongType(kLineFromEmission);
    case kKxTypeRemission:
        if (type == kKxTypeDensityCMYK)
            return Spectral::Remission2DensityCMYK(w);
        if (IsCIETargetOrKelvin(type))
            return Spectral::Remission2XYZ(w, mWhiteEmission, mObserver);
        if (type == kKxTypeDensity)
            return Spectral::Remission2Density(w);
        if (type == kKxTypeEmission)
            return Spectral::Remission2Emission(w, mWhiteEmission);
        // Only the type changes, not the values: remission and transmission are both treated as
        // factors of the white's light, which is also why transmission shares Remission2XYZ below.
        if (type == kKxTypeTransmission)
            return Retyped(w, kKxTypeTransmission);
        FailWrongType(kLineFromRemission);
    // Step sends only the three spectral types here, so the default can stand for transmission.
    default:  // transmission
        if (type == kKxTypeDensityCMYK || type == kKxTypeDensity || type == kKxTypeRemission)
            return Retyped(w, kKxTypeRemission);
        if (IsCIETargetOrKelvin(type))
            return Spectral::Remission2XYZ(w, mWhiteEmission, mObserver);
        if (type == kKxTypeEmission)
            return Spectral::Transmission2Emission(w, mWhiteEmission);
        FailWrongType(kLineFromTransmission);
    }
}

KxVector KxCIETrafo::StepFromKelvin(uint32_t type, const KxVector& w) const
{
    // Tested before the temperature, so an unreachable goal is reported as a wrong type even when
    // the value is out of range as well.
    if (!IsCIETarget(type) && !IsSpectralOrDensity(type))
        FailWrongType(kLineFromKelvin);
    // Below the 'kelv' range the illuminant is meaningless (a black body of
    // 0 K has no light at all): refuse it rather than convert darkness.
    const double kelvin = w(0);
    // Written as a negated comparison so that NaN, for which every ordered comparison is false, is
    // refused too.
    if (!(kelvin >= KxColorType::GetMinValue(kKxTypeKelvin, 0)))
        KX_THROW(KxErr::ArgErr);
    // The goal plays no part in the result: the walk goes on from this spectrum, for Lab by way of
    // XYZ.
    return Spectral::DaylightEmission(kelvin, mObserver);
}
