/*
 * Converts colours between device, CIE, multicolour and normalised types by walking a chain of
 * small steps. Convert settles the types and handles normalised values directly, then repeats
 * DeviceStep until the wanted type is reached; CMY and RGB are the hubs, so Lab to CMYK runs over
 * RGB and CMY. KxColorSeparationBase overrides the CMY, CMYK and multicolour steps to use its own
 * separation factor, while the plain class reads the global one. KxColorConversion runs a shared
 * instance that has no types of its own.
 */
#include "KxColorTrafo.h"

#include "KxCIEBaseConversion.h"
#include "KxColorGlobals.h"
#include "KxColorValues.h"
#include "KxColors.h"
#include "KxDataBase.h"
#include "KxMathTools.h"
#include "KxObject.h"
#include "KxString.h"

#include <algorithm>
#include <cmath>

namespace {

// Fixed source lines of WrongDataType, as for the CIE transform.
constexpr int kLineUnknownType = 739;
constexpr int kLineNotArrived = 745;

// Ends a chain that cannot arrive: for a target no rule knows, the steps would alternate between
// RGB and XYZ without end.
constexpr int kMaxSteps = 100;

constexpr uint32_t kType1CLR = KxFourCC("1CLR");
constexpr uint32_t kType2CLR = KxFourCC("2CLR");
constexpr uint32_t kType3CLR = KxFourCC("3CLR");

[[noreturn]] void FailWrongType(int line)
{
    throw KxError(KxErr::WrongDataType, nullptr, __FILE__, line, 0);
}

double ClampPercent(double x)
{
    return std::clamp(x, 0.0, 100.0);
}

// An angle in degrees brought once towards 0..360.
double ReduceHueOnce(double hue)
{
    if (hue >= 360.0)
        return hue - 360.0;
    if (hue < 0.0)
        return hue + 360.0;
    return hue;
}

// The channels of an RGB vector scaled to 0..1, with their extremes.
struct UnitRGB {
    explicit UnitRGB(const KxVector& rgb)
    {
        const auto [R, G, B] = KxFirstThree(rgb);
        r = R / 255.0;
        g = G / 255.0;
        b = B / 255.0;
        max = std::max({r, g, b});
        min = std::min({r, g, b});
    }

    // The hue of HSV and HLS in degrees, for delta = max - min > 0.
    double Hue() const
    {
        const double delta = max - min;
        double h;
        if (r == max)
            h = (g - b) / delta;
        else if (g == max)
            h = 2.0 + (b - r) / delta;
        else
            h = 4.0 + (r - g) / delta;
        h *= 60.0;
        return h < 0.0 ? h + 360.0 : h;
    }

    double r, g, b, max, min;
};

KxVector RGBFromUnit(double r, double g, double b)
{
    return KxMakeVector3(kKxTypeRGB, 255.0 * r, 255.0 * g, 255.0 * b);
}

// ---------------------------------------------------------------------------
// Overprinting of inks, all amounts in percent

enum { kCyan = 1, kMagenta = 2, kYellow = 4, kBlack = 8, kCMY = kCyan | kMagenta | kYellow };

// Ink X after printing p over it.
void Overprint(double& x, double p)
{
    // Only the part still uncovered takes ink, so 50 over 50 gives 75 and amounts within 0 to 100
    // never pass 100.
    x = 100.0 - (100.0 - x) * (1.0 - p / 100.0);
}

// The inks that channel i of a multicolour vector prints in when it has
// no colourant; without a black ink, black is printed as CMY.
int FixedInks(int channel, bool withBlack)
{
    static const int kInks[] = {
        kCyan, kMagenta, kYellow, kBlack, kMagenta | kYellow, kCyan | kYellow, kCyan | kMagenta};
    const int inks = channel < 7 ? kInks[channel] : kBlack;
    return inks == kBlack && !withBlack ? kCMY : inks;
}

// The channels of v printed over each other into kInkCount inks (4: CMYK
// with a black ink, 3: CMY). A channel with a colourant prints ink j of it
// as inkOf(colourant, j); the others print their fixed inks in full.
template <int kInkCount, class ColourantOf, class InkOf>
KxVector OverprintChannels(const KxVector& v, uint32_t type, ColourantOf colourantOf, InkOf inkOf)
{
    double inks[kInkCount] = {};
    for (int i = 0; i < v.GetDim(); ++i) {
        const double amount = v(i);
        const KxVector* colourant = colourantOf(i);
        const int fixed = colourant ? 0 : FixedInks(i, kInkCount == 4);
        // Ink j is bit 1 << j of the fixed set and channel j of a colourant, so the enum order and
        // the CMYK channel order must agree. At amount 50 a colourant with 80 of ink j prints 40
        // of it.
        for (int j = 0; j < kInkCount; ++j) {
            if (colourant)
                Overprint(inks[j], amount * inkOf(*colourant, j) / 100.0);
            else if (fixed & (1 << j))
                Overprint(inks[j], amount);
        }
    }
    return KxVector(kInkCount, type, inks);
}

// ---------------------------------------------------------------------------
// Black generation with the separation factor k

double MaxBlack(const KxVector& cmy, double k)
{
    // The black that leaves the smallest chromatic ink at 0, unless the clamp cuts in: with k 0.9
    // and a smallest value of 45, K is 50. k must not be 0.
    return ClampPercent(cmy.Min() / k);
}

// f and e of the separation: CMY = CMYK' * f + e for black K and a, the
// smallest chromatic value of the CMYK.
double SeparationScale(double K, double k)
{
    return 1.0 - k * K / 100.0;
}

double SeparationOffset(double K, double a, double k)
{
    // At K 50 and k 0.9 with a 0, e is 45 and f is 0.55. With K 0 and a 50, e is -5: the share
    // common to all three inks counts only with factor k.
    return K * k - (a - a * K / 100.0) * (1.0 - k);
}

KxVector CMYWithBlack(const KxVector& cmy, double K, double k)
{
    // Clamped first because the divisions below rely on it: for K from 0 to 100 and k between 0
    // and 1, the divisor of d runs from k to 1 - k and f stays above 0.
    K = ClampPercent(K);
    const auto [c, m, y] = KxFirstThree(cmy);
    const double a = cmy.Min();
    // The smallest chromatic value that the CMYK will have.
    const double d = (a - K * k) / (k + K / 100.0 - 0.02 * k * K);
    const double e = SeparationOffset(K, d, k);
    const double f = SeparationScale(K, k);
    // CMY (45, 45, 100) with K 50 and k 0.9 has d 0, e 45 and f 0.55, giving (0, 0, 100, 50).
    // Values outside 0 to 100 are cut, and such a colour does not come back exactly through
    // CMYKToCMY.
    return KxVector(4, kKxTypeCMYK, ClampPercent((c - e) / f), ClampPercent((m - e) / f),
                    ClampPercent((y - e) / f), K);
}

KxVector CMYKToCMY(const KxVector& cmyk, double k)
{
    const double K = cmyk(3);
    const auto [c, m, y] = KxFirstThree(cmyk);
    // The same f and e as in CMYWithBlack, applied forward: (0, 0, 100, 50) gives 100 * 0.55 + 45
    // = 100 for yellow and 45 for the others. The result is not clamped.
    const double a = std::min({c, m, y});
    const double f = SeparationScale(K, k);
    const double e = SeparationOffset(K, a, k);
    return KxMakeVector3(kKxTypeCMY, c * f + e, m * f + e, y * f + e);
}

}  // namespace

// ---------------------------------------------------------------------------
// Fixed tables. Like the default conversion below, each is a function-local
// static: built once on first use (the language makes that thread-safe)
// and kept until exit.

KxMatrix RGBNorm2D50XYZ()
{
    static const KxMatrix matrix = [] {
        KxMatrix m(3, 3);
        // Taken three at a time the numbers add up to 96.42, 100 and 82.49, the D50 white, so R =
        // G = B = 1 lands on white. A changed entry must keep these sums.
        m.SetValues(3, 3, 42.65, 36.95, 16.82, 22.61, 68.66, 8.73, 1.16, 9.51, 71.82);
        return m;
    }();
    return matrix;
}

KxMatrix D50XYZ2RGBNorm()
{
    static const KxMatrix inverse = RGBNorm2D50XYZ().Inv(KxMatrix::kInvThrow);
    return inverse;
}

// ---------------------------------------------------------------------------
// KxColorTrafo

KxColorTrafo::KxColorTrafo(uint32_t srcType, uint32_t dstType) : KxCIETrafo(srcType, dstType) {}

KxColorTrafo::~KxColorTrafo() = default;

void KxColorTrafo::Load(KxDataBase& db)
{
    KxTrafo::Load(db);
    SetSrcType(db.GetString("SrcType", "").ToSig());
    SetDstType(db.GetString("DstType", "").ToSig());
}

void KxColorTrafo::Save(KxDataBase& db)
{
    KxTrafo::Save(db);
    db.SetString("SrcType", KxColorType::GetName(GetSrcType()));
    db.SetString("DstType", KxColorType::GetName(GetDstType(0)));
}

int KxColorTrafo::GetProperty(int index)
{
    // -1 marks a value not decided yet. It is worked out at the first request and stored, and a
    // value set before that is kept.
    if (index == 1 && KxTrafo::GetProperty(1) == -1) {
        const bool norm = KxColorType::IsNormColorSpace(GetSrcType()) ||
                          KxColorType::IsNormColorSpace(GetDstType(0));
        SetProperty(1, norm ? 1 : 0);
    }
    return KxTrafo::GetProperty(index);
}

KxVector KxColorTrafo::Convert(uint32_t type, const KxVector& v) const
{
    // Type 0 asks for the destination type, or the source type when there is none. If that is 0
    // too, v comes back unchanged.
    if (type == 0)
        type = mDstType != 0 ? mDstType : mSrcType;
    if (type == 0 || type == v.GetType())
        return v;
    KxVector w(v);
    if (KxColorType::GetColorSpaceClass(w.GetType()) == 0)
        w.SetType(mSrcType);
    if (KxColorType::IsNormColorSpace(w.GetType()))
        return Norm2Any(w, type);
    if (KxColorType::IsNormColorSpace(type))
        return Any2Norm(w);
    for (int i = 0; i < kMaxSteps && w.GetType() != type; ++i) w = DeviceStep(type, w);
    if (w.GetType() != type)
        FailWrongType(kLineNotArrived);
    return w;
}

// The device steps are virtual calls, so that a subclass's black generation
// takes part.
KxVector KxColorTrafo::DeviceStep(uint32_t type, const KxVector& w) const
{
    const uint32_t from = w.GetType();
    if (KxColorType::IsCIESpace(from)) {
        if (type == kKxTypeDensityCMYK || KxColorType::IsCIESpace(type))
            return KxCIETrafo::Convert(type, w);
        return XYZ2RGB(KxCIETrafo::Convert(kKxTypeXYZ, w));
    }
    if (from == kType1CLR)
        return mColourants[0].GetType() != 0 ? MultiColor2CMY(w) : Retyped(w, kKxTypeGray);
    if (KxColorType::IsMultiColorSpace(from)) {
        if (KxColorType::IsMultiColorSpace(type))
            return MultiColor2MultiColor(w, type);
        // A direct step to CMYK keeps the black ink; over CMY it would be merged and separated
        // anew.
        return type == kKxTypeCMYK ? MultiColor2CMYK(w) : MultiColor2CMY(w);
    }
    switch (from) {
    case kKxTypeCMY:
        return StepFromCMY(type, w);
    case kKxTypeCMYK:
        return KxColorType::IsMultiColorSpace(type) ? CMYK2MultiColor(w, type) : CMYK2CMY(w);
    case kKxTypeDensityCMYK: {
        // Density 2 is full ink.
        const auto [c, m, y] = KxFirstThree(w);
        return KxMakeVector3(kKxTypeCMY, ClampPercent(50.0 * c), ClampPercent(50.0 * m),
                             ClampPercent(50.0 * y));
    }
    case kKxTypeGray:
        return Gray2CMY(w);
    case kKxTypeHLS:
        return HLS2RGB(w);
    case kKxTypeHSV:
        return HSV2RGB(w);
    case kKxTypeRGB:
        if (type == kKxTypeHLS)
            return RGB2HLS(w);
        if (type == kKxTypeHSV)
            return RGB2HSV(w);
        return KxColorType::IsDeviceSpace(type) ? RGB2CMY(w) : RGB2XYZ(w);
    default:
        FailWrongType(kLineUnknownType);
    }
}

KxVector KxColorTrafo::StepFromCMY(uint32_t type, const KxVector& w) const
{
    switch (type) {
    case kType1CLR:
        return Retyped(CMY2Gray(w), kType1CLR);
    case kType2CLR:
        return Resized(w, 2, kType2CLR);
    case kType3CLR:
        return Retyped(w, kType3CLR);
    case kKxTypeCMYK:
        return CMY2CMYK(w);
    case kKxTypeGray:
        return CMY2Gray(w);
    default:
        return KxColorType::IsMultiColorSpace(type) ? MultiColor2MultiColor(w, type) : CMY2RGB(w);
    }
}

KxVector KxColorTrafo::RGB2XYZ(const KxVector& rgb) const
{
    auto [r, g, b] = KxFirstThree(rgb);
    // Squared channels; values at or below 0 stay linear.
    for (double* x : {&r, &g, &b}) {
        *x /= 255.0;
        // Square law: 127.5 becomes 0.5 and then 0.25. Squaring would lose the sign of a negative
        // value, and XYZ2RGB likewise takes the root of positive values only.
        if (*x > 0.0)
            *x *= *x;
    }
    KxVector xyz = RGBNorm2D50XYZ() * KxMakeVector3(0, r, g, b);
    xyz.SetType(kKxTypeXYZ);
    return KxCIEBaseConversion::XYZ2XYZ(xyz, D50XYZ(), mWhiteXYZ);
}

KxVector KxColorTrafo::XYZ2RGB(const KxVector& xyz) const
{
    // Undoes RGB2XYZ in reverse order: white adaptation, matrix, root, scale. Nothing is clamped,
    // so colours outside the RGB gamut give values below 0 or above 255.
    const KxVector d50 = KxCIEBaseConversion::XYZ2XYZ(xyz, mWhiteXYZ, D50XYZ());
    KxVector rgb = D50XYZ2RGBNorm() * d50;
    for (int i = 0; i < 3; ++i) {
        double& x = rgb.Value(i);
        if (x > 0.0)
            x = std::sqrt(x);
        x *= 255.0;
    }
    rgb.SetType(kKxTypeRGB);
    return rgb;
}

KxVector KxColorTrafo::RGB2CMY(const KxVector& rgb) const
{
    const auto [r, g, b] = KxFirstThree(rgb);
    return KxMakeVector3(kKxTypeCMY, 100.0 - 100.0 * r / 255.0, 100.0 - 100.0 * g / 255.0,
                         100.0 - 100.0 * b / 255.0);
}

KxVector KxColorTrafo::CMY2RGB(const KxVector& cmy) const
{
    const auto [c, m, y] = KxFirstThree(cmy);
    return KxMakeVector3(kKxTypeRGB, 255.0 - 255.0 * c / 100.0, 255.0 - 255.0 * m / 100.0,
                         255.0 - 255.0 * y / 100.0);
}

KxVector KxColorTrafo::CMY2Gray(const KxVector& cmy) const
{
    const auto [c, m, y] = KxFirstThree(cmy);
    // The weights 3, 4 and 1 add up to 8, so equal amounts keep their value and a gray survives
    // Gray2CMY and back.
    return KxVector(1, kKxTypeGray, (3.0 * c + 4.0 * m + y) / 8.0);
}

KxVector KxColorTrafo::Gray2CMY(const KxVector& gray) const
{
    const double g = gray(0);
    return KxMakeVector3(kKxTypeCMY, g, g, g);
}

// Both work as a separation with the factor in force now would; the
// arithmetic is shared with KxColorSeparationBase instead of making one.
KxVector KxColorTrafo::CMY2CMYK(const KxVector& cmy) const
{
    // Read at each call, so a change of the global factor acts at once here, whereas
    // KxColorSeparationBase takes it over at construction.
    const double k = gSeparationDefaultFactor;
    return CMYWithBlack(cmy, MaxBlack(cmy, k), k);
}

KxVector KxColorTrafo::CMYK2CMY(const KxVector& cmyk) const
{
    return CMYKToCMY(cmyk, gSeparationDefaultFactor);
}

KxVector KxColorTrafo::CMYK2MultiColor(const KxVector& cmyk, uint32_t type) const
{
    return Resized(cmyk, KxColorType::GetDim(type), type);
}

const KxVector* KxColorTrafo::Colourant(int i) const
{
    return i >= 0 && i < kColorantCount && mColourants[i].GetDim() > 3 ? &mColourants[i] : nullptr;
}

KxVector KxColorTrafo::MultiColor2CMYK(const KxVector& v) const
{
    return OverprintChannels<4>(
        v, kKxTypeCMYK, [this](int i) { return Colourant(i); },
        [](const KxVector& colourant, int j) { return colourant(j); });
}

KxVector KxColorTrafo::MultiColor2CMY(const KxVector& v) const
{
    // The colourant's black printed into each chromatic ink.
    return OverprintChannels<3>(
        v, kKxTypeCMY, [this](int i) { return Colourant(i); },
        [](const KxVector& colourant, int j) {
            return 100.0 - (100.0 - colourant(j)) * (100.0 - colourant(3)) / 100.0;
        });
}

KxVector KxColorTrafo::MultiColor2MultiColor(const KxVector& v, uint32_t type) const
{
    return Resized(v, KxColorType::GetDim(type), type);
}

void KxColorTrafo::SetMCColor(int i, const KxVector& colour)
{
    if (i < 0 || i >= kColorantCount || colour.GetType() == 0)
        return;
    // Stored as CMYK, so that Colourant finds the black it requires in channel 3; the shared
    // conversion does this with the global factor, not with a subclass's black generation.
    mColourants[i] = KxColorConversion(kKxTypeCMYK, colour);
}

KxVector KxColorTrafo::RGB2HSV(const KxVector& rgb)
{
    const UnitRGB c(rgb);
    double H = 0.0, S = 0.0;
    if (c.max != 0.0) {
        S = (c.max - c.min) / c.max;
        if (S != 0.0)
            H = c.Hue();
    }
    return KxMakeVector3(kKxTypeHSV, H, 100.0 * S, 100.0 * c.max);
}

KxVector KxColorTrafo::HSV2RGB(const KxVector& hsv)
{
    const auto [H, S, V] = KxFirstThree(hsv);
    const double s = S / 100.0, v = V / 100.0;
    if (s == 0.0)
        return RGBFromUnit(v, v, v);
    const double h = ReduceHueOnce(H) / 60.0;
    const double whole = std::trunc(h);
    const double f = h - whole;
    // Sectors beyond 0..5 (hues not reducible in one turn) take the last.
    const int sector = whole >= 0.0 && whole <= 5.0 ? static_cast<int>(whole) : 5;
    // p is the lowest channel, q falls and t rises through the sector. Hue 90 at full S and V has
    // h 1.5, sector 1 and f 0.5, so q is 0.5 and the result (127.5, 255, 0).
    const double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
    switch (sector) {
    case 0:
        return RGBFromUnit(v, t, p);
    case 1:
        return RGBFromUnit(q, v, p);
    case 2:
        return RGBFromUnit(p, v, t);
    case 3:
        return RGBFromUnit(p, q, v);
    case 4:
        return RGBFromUnit(t, p, v);
    default:
        return RGBFromUnit(v, p, q);
    }
}

KxVector KxColorTrafo::RGB2HLS(const KxVector& rgb)
{
    const UnitRGB c(rgb);
    const double L = (c.max + c.min) / 2.0;
    double H = 0.0, S = 0.0;
    if (c.max != c.min) {
        const double delta = c.max - c.min;
        // The divisor is the largest spread possible at this lightness. (255, 127.5, 127.5) has L
        // 0.75 and a spread of 0.5, divided by 2 - 1.5, so S is 1.
        S = L <= 0.5 ? delta / (c.max + c.min) : delta / (2.0 - c.max - c.min);
        H = c.Hue();
    }
    return KxMakeVector3(kKxTypeHLS, H, 100.0 * L, 100.0 * S);
}

KxVector KxColorTrafo::HLS2RGB(const KxVector& hls)
{
    const auto [H, L, S] = KxFirstThree(hls);
    const double l = L / 100.0, s = S / 100.0;
    if (s == 0.0)
        return RGBFromUnit(l, l, l);
    // m2 is the highest and m1 the lowest channel, with l midway. L 75 and S 100 give m2 1 and m1
    // 0.5; at hue 0 red takes m2, and green and blue m1.
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    return RGBFromUnit(HLSValue2RGB(m1, m2, H + 120.0), HLSValue2RGB(m1, m2, H),
                       HLSValue2RGB(m1, m2, H - 120.0));
}

double KxColorTrafo::HLSValue2RGB(double m1, double m2, double hue)
{
    hue = ReduceHueOnce(hue);
    if (hue < 60.0)
        return m1 + (m2 - m1) * hue / 60.0;
    if (hue < 180.0)
        return m2;
    if (hue < 240.0)
        return m1 + (m2 - m1) * (240.0 - hue) / 60.0;
    return m1;
}

KxVector KxColorTrafo::Any2Norm(const KxVector& v)
{
    const uint32_t type = v.GetType();
    const int n = v.GetDim();
    const bool scale = KxColorType::IsColorSpace(type) && !KxColorType::IsNormColorSpace(type);
    KxVector r(n, KxColorType::Dim2NormSpace(n));
    for (int i = 0; i < n; ++i) {
        if (scale) {
            const double lo = KxColorType::GetMinValue(type, i);
            const double hi = KxColorType::GetMaxValue(type, i);
            // A range of 0 to 255 turns 51 into 0.2. Values outside the range are not clamped and
            // end below 0 or above 1.
            r.Value(i) = (v(i) - lo) / (hi - lo);
        } else {
            r.Value(i) = v(i);
        }
    }
    return r;
}

KxVector KxColorTrafo::Norm2Any(const KxVector& v, uint32_t type)
{
    if (!KxColorType::IsColorSpace(type) || type == KxColorType::kNormSpaceClass)
        return Retyped(v, type);
    const int n = KxColorType::GetDim(type);
    KxVector r(n, type);
    for (int i = 0; i < n && i < v.GetDim(); ++i) {
        const double lo = KxColorType::GetMinValue(type, i);
        const double hi = KxColorType::GetMaxValue(type, i);
        r.Value(i) = (hi - lo) * v(i) + lo;
    }
    return r;
}

// ---------------------------------------------------------------------------
// KxDefaultColorTrafo

KxDefaultColorTrafo::KxDefaultColorTrafo(uint32_t srcType, uint32_t dstType)
    : KxColorTrafo(srcType, dstType)
{
}

KxDefaultColorTrafo::~KxDefaultColorTrafo() = default;

int KxDefaultColorTrafo::GetProperty(int index)
{
    // Decided here before the base class looks, which then finds a value other than -1 and keeps
    // it: 1 for equal, known types instead of the test for normalised ones.
    if (index == 1 && KxTrafo::GetProperty(1) == -1) {
        const uint32_t src = GetSrcType();
        SetProperty(1, src != 0 && src == GetDstType(0) ? 1 : 0);
    }
    return KxColorTrafo::GetProperty(index);
}

// ---------------------------------------------------------------------------
// KxColorSeparationBase

KxColorSeparationBase::KxColorSeparationBase(uint32_t srcType, uint32_t dstType)
    : KxColorTrafo(srcType, dstType), mFactor(gSeparationDefaultFactor)
{
}

KxColorSeparationBase::~KxColorSeparationBase() = default;

KxVector KxColorSeparationBase::CMY2CMYK(const KxVector& cmy) const
{
    return CalcCMY2CMYK(cmy, CalcBlack(cmy));
}

KxVector KxColorSeparationBase::CMYK2CMY(const KxVector& cmyk) const
{
    return CalcCMYK2CMY(cmyk);
}

KxVector KxColorSeparationBase::MultiColor2MultiColor(const KxVector& v, uint32_t type) const
{
    // StepFromCMY comes here for four or more channels; black is made first, so the target gets a
    // separated colour rather than bare CMY.
    if (v.GetType() == kKxTypeCMY)
        return KxColorTrafo::MultiColor2MultiColor(CMY2CMYK(v), type);
    if (v.GetDim() < 4)
        return KxColorTrafo::MultiColor2MultiColor(v, type);
    // Returns CMY, not the type asked for: the loop in Convert goes on from there, so the first
    // four channels are merged and black is made anew for the target.
    return CalcCMYK2CMY(Resized(v, 4, kKxTypeCMYK));
}

double KxColorSeparationBase::CalcBlack(const KxVector& cmy) const
{
    return MaxK(cmy);
}

double KxColorSeparationBase::MinK(const KxVector& cmy) const
{
    const double k = mFactor;
    const double c = cmy.Min() / 100.0;
    const double e = cmy.Max() / 100.0;
    // With no common part there is nothing to replace by black. With the largest value at most k,
    // even the strongest ink fits within 100 without black.
    if (c <= 0.0 || k >= e)
        return 0.0;
    double r1 = 0.0, r2 = 0.0;
    // Solves for the K, as a fraction, at which the strongest ink reaches exactly 100 in
    // CalcCMY2CMYK. Smallest 45 and largest 95 with k 0.9 give 0, since without black that ink is
    // already 95 + 5 = 100.
    const int roots = KxSolveQuadraticEquation(
        k - k * k, -2.0 * k * e + k - c + e - 1.0 + c * k + k * k, e * k + c - k - c * k, &r1, &r2);
    double root = 0.0;
    if (roots >= 2)
        root = 100.0 * std::min(r1, r2);
    else if (roots == 1)
        root = 100.0 * r1;
    // The bound is the K of MaxK, so the minimum cannot exceed the maximum; a negative root
    // becomes 0.
    return ClampPercent(std::min(root, 100.0 * c / k));
}

double KxColorSeparationBase::MaxK(const KxVector& cmy) const
{
    return MaxBlack(cmy, mFactor);
}

KxVector KxColorSeparationBase::CalcCMY2CMYK(const KxVector& cmy, double K) const
{
    return CMYWithBlack(cmy, K, mFactor);
}

KxVector KxColorSeparationBase::CalcCMYK2CMY(const KxVector& cmyk) const
{
    return CMYKToCMY(cmyk, mFactor);
}

KxVector KxColorSeparationBase::GetBlackPoint(double& total) const
{
    // Full CMY runs through the object's own separation. With the black of MaxK and a factor
    // between 0 and 1, f is 1 - k and e is 100 * k, so all four inks come to 100 and total to 400.
    const KxVector cmyk = CMY2CMYK(KxMakeVector3(kKxTypeCMY, 100.0, 100.0, 100.0));
    total = cmyk.Sum();
    return cmyk;
}

// ---------------------------------------------------------------------------
// The default conversion

const KxDefaultColorTrafo& DefaultColorConversion()
{
    // Both types are 0, so a conversion to type 0 hands back its input and an untyped input gains
    // no type.
    static KxDefaultColorTrafo trafo(0, 0);
    return trafo;
}

KxVector KxColorConversion(uint32_t type, const KxVector& v)
{
    if (v.GetType() == type)
        return v;
    return DefaultColorConversion().Convert(type, v);
}
