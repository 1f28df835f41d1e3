// Conversions between spectra, densities, XYZ and colour temperature, and the
// reconstruction of an emission from XYZ. The tables and illuminants live in
// KxSpectralTables.cpp.
#include "KxSpectralConversion.h"

#include <cmath>

#include "KxColorGlobals.h"
#include "KxColors.h"
#include "KxObject.h"
#include "KxThreads.h"

namespace {

constexpr int kSamples = 36;

// Densities are bounded to [-10, 10]: remissions are clamped to this range.
constexpr double kMinRemission = 1e-10;
constexpr double kMaxRemission = 1e10;
constexpr double kMaxDensity = 10;

KxVector WithType(KxVector v, uint32_t type)
{
    v.SetType(type);
    return v;
}

// S / E sample by sample on a full grid of the given type; 1 where the
// illuminant is 0. Samples past S's end stay 0.
KxVector EmissionQuotient(const KxVector& emission, const KxVector& illuminant, uint32_t type)
{
    const int n = emission.GetDim();
    if (n > kSamples || illuminant.GetDim() < n)
        KX_THROW(KxErr::IndexError);
    KxVector result(kSamples, type, nullptr);
    for (int i = 0; i < n; ++i) {
        const double e = illuminant.Value(i);
        result.Value(i) = e != 0 ? emission.Value(i) / e : 1.0;
    }
    return result;
}

KxMatrix DensityWeightsOfMode(int mode)
{
    switch (mode) {
    case kKxDensityStatusA:
        return DensityCMYK_StatusA();
    case kKxDensityStatusI:
        return DensityCMYK_StatusI();
    case kKxDensityStatusT:
        return DensityCMYK_StatusT();
    case kKxDensityStatusM:
        return DensityCMYK_StatusM();
    default:
        return DensityCMYK_StatusE();
    }
}

// Largest spectral density in fixed bands: cyan 560-650 nm, magenta
// 510-610 nm, yellow 420-480 nm, black 420-650 nm. Max checks the ranges:
// an empty remission is DimMismatch, one that ends before 650 nm IndexError.
KxVector SpectralMaxDensities(const KxVector& remission)
{
    const KxVector d = KxSpectralConversion::Remission2Density(remission);
    return KxVector(4, kKxTypeDensityCMYK, d.Max(18, 27), d.Max(13, 23), d.Max(4, 10),
                    d.Max(4, 27));
}

KxVector WeightedDensities(const KxVector& remission, int mode)
{
    KxVector w = DensityWeightsOfMode(mode) * remission;
    w.Limit(kMinRemission, kMaxRemission);
    KxVector result(4, kKxTypeDensityCMYK, nullptr);
    for (int i = 0; i < 4; ++i) result.Value(i) = -std::log10(w.Value(i));
    return result;
}

// Robertson's isotemperature lines: reciprocal temperature (per megakelvin)
// and, on the CIE 1960 UCS, the Planckian point (u, v) and the slope t.
struct IsotemperatureLine {
    double mired;
    double u, v, t;
};

const IsotemperatureLine kRobertson[] = {
    {0, 0.18006, 0.26352, -0.24341},   {10, 0.18066, 0.26589, -0.25479},
    {20, 0.18133, 0.26846, -0.26876},  {30, 0.18208, 0.27119, -0.28539},
    {40, 0.18293, 0.27407, -0.30470},  {50, 0.18388, 0.27709, -0.32675},
    {60, 0.18494, 0.28021, -0.35156},  {70, 0.18611, 0.28342, -0.37915},
    {80, 0.18740, 0.28668, -0.40955},  {90, 0.18880, 0.28997, -0.44278},
    {100, 0.19032, 0.29326, -0.47888}, {125, 0.19462, 0.30141, -0.58204},
    {150, 0.19962, 0.30921, -0.70471}, {175, 0.20525, 0.31647, -0.84901},
    {200, 0.21142, 0.32312, -1.0182},  {225, 0.21807, 0.32909, -1.2168},
    {250, 0.22511, 0.33439, -1.4512},  {275, 0.23247, 0.33904, -1.7298},
    {300, 0.24010, 0.34308, -2.0637},  {325, 0.24792, 0.34655, -2.4681},
    {350, 0.25591, 0.34951, -2.9641},  {375, 0.26400, 0.35200, -3.5814},
    {400, 0.27218, 0.35407, -4.3633},  {425, 0.28039, 0.35577, -5.3762},
    {450, 0.28863, 0.35714, -6.7262},  {475, 0.29685, 0.35823, -8.5955},
    {500, 0.30505, 0.35907, -11.324},  {525, 0.31320, 0.35968, -15.628},
    {550, 0.32129, 0.36011, -23.325},  {575, 0.32931, 0.36038, -40.770},
    {600, 0.33724, 0.36051, -116.45},
};
constexpr int kRobertsonLines = sizeof kRobertson / sizeof kRobertson[0];

// Reciprocal temperature in 1/K. The 0 line is the smallest normal double so
// that interpolating towards it still gives a finite temperature.
double ReciprocalTemperature(int line)
{
    return line == 0 ? 2.2250738585072014e-308 : kRobertson[line].mired * 1e-6;
}

}  // namespace

// ---------------------------------------------------------------------------
// Products and quotients

KxVector KxSpectralConversion::Remission2Emission(const KxVector& remission,
                                                  const KxVector& emission)
{
    return WithType(MulElems(remission, emission), kKxTypeEmission);
}

KxVector KxSpectralConversion::Transmission2Emission(const KxVector& transmission,
                                                     const KxVector& emission)
{
    return Remission2Emission(transmission, emission);
}

KxVector KxSpectralConversion::Emission2Remission(const KxVector& emission,
                                                  const KxVector& illuminant)
{
    return EmissionQuotient(emission, illuminant, kKxTypeRemission);
}

KxVector KxSpectralConversion::Emission2Transmission(const KxVector& emission,
                                                     const KxVector& illuminant)
{
    return EmissionQuotient(emission, illuminant, kKxTypeTransmission);
}

KxVector KxSpectralConversion::Emission2XYZ(const KxVector& emission, const KxMatrix& observer)
{
    return WithType(observer * emission, kKxTypeXYZ);
}

KxVector KxSpectralConversion::Remission2XYZ(const KxVector& remission, const KxVector& emission,
                                             const KxMatrix& observer)
{
    // Emission2XYZ(MulElems(remission, emission), observer) without the
    // intermediate spectrum: this runs for every measured patch. The order
    // of the operations is the same, so are the results.
    const int n = remission.GetDim();
    if (emission.GetDim() != n || observer.Width() != n)
        KX_THROW(KxErr::DimMismatch);
    KxVector xyz(observer.Height(), kKxTypeXYZ, nullptr);
    const double* weights = observer.Ptr();
    for (int row = 0; row < observer.Height(); ++row) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += weights[row * n + i] * (remission.Value(i) * emission.Value(i));
        xyz.Value(row) = sum;
    }
    return xyz;
}

// ---------------------------------------------------------------------------
// Densities

KxVector KxSpectralConversion::Remission2Density(const KxVector& remission)
{
    KxVector density(remission.GetDim(), kKxTypeDensity, nullptr);
    for (int i = 0; i < remission.GetDim(); ++i) {
        const double r = remission.Value(i);
        density.Value(i) = r < kMinRemission ? kMaxDensity : -std::log10(r);
    }
    return density;
}

KxVector KxSpectralConversion::Density2Remission(const KxVector& density)
{
    KxVector remission(density.GetDim(), kKxTypeRemission, nullptr);
    for (int i = 0; i < density.GetDim(); ++i) {
        const double d = density.Value(i);
        remission.Value(i) = d >= kMaxDensity ? 0.0 : std::pow(10.0, -d);
    }
    return remission;
}

KxVector KxSpectralConversion::Remission2DensityCMYK(const KxVector& remission)
{
    const int mode = gDensityMode;
    if (mode == kKxDensitySpectralMax)
        return SpectralMaxDensities(remission);
    return WeightedDensities(remission, mode);
}

// ---------------------------------------------------------------------------
// Colour temperature

// Note: 0 is the answer for every failure (non-positive values, points
// outside the 31 lines, below about 1667 K); callers test for 0.
double KxSpectralConversion::XYZ2Temperature(const KxVector& xyz, const KxMatrix& /*observer*/)
{
    if (xyz.GetDim() < 3 || xyz.Min() < 1e-20)
        return 0;
    const double x = xyz[0], y = xyz[1], z = xyz[2];
    const double denominator = x + 15 * y + 3 * z;
    const double u = 4 * x / denominator;
    const double v = 6 * y / denominator;

    double previous = 0;
    for (int i = 0; i < kRobertsonLines; ++i) {
        const IsotemperatureLine& line = kRobertson[i];
        const double r = (v - line.v) - line.t * (u - line.u);
        if (i > 0 && ((r < 0 && previous >= 0) || (r >= 0 && previous < 0))) {
            const IsotemperatureLine& before = kRobertson[i - 1];
            const double dBefore = previous / std::sqrt(1 + before.t * before.t);
            const double dHere = r / std::sqrt(1 + line.t * line.t);
            const double f = dBefore / (dBefore - dHere);
            const double rtBefore = ReciprocalTemperature(i - 1);
            return 1 / (rtBefore + f * (ReciprocalTemperature(i) - rtBefore));
        }
        previous = r;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Emission reconstruction

KxXYZ2EmissionBase::KxXYZ2EmissionBase()
{
    mMaxEmission = D50Emission();
    mObserver = Observer2Deg();
}

KxXYZ2EmissionBase::~KxXYZ2EmissionBase() = default;

void KxXYZ2EmissionBase::SetMaxEmission(const KxVector& maxEmission)
{
    mMaxEmission = maxEmission;
}

void KxXYZ2EmissionBase::SetObserver(const KxMatrix& observer)
{
    if (!(observer == mObserver))
        mObserver = observer;
}

KxXYZ2Emission::KxXYZ2Emission()
{
    Setup();
}

void KxXYZ2Emission::SetObserver(const KxMatrix& observer)
{
    if (observer == mObserver)
        return;
    mObserver = observer;
    Setup();
}

// mCorrection = A G P with G the basis weighted by the maximum emission,
// A its pseudo-inverse and P the observer's: P e is the least-norm spectrum
// for an XYZ error e, A G projects it onto the span of the weighted basis.
void KxXYZ2Emission::Setup()
{
    KxMatrix basis = OberserverForCorrection();
    for (int row = 0; row < basis.Height(); ++row)
        basis.SetRowVector(row, MulElems(mMaxEmission, basis.GetRowVector(row)));
    const KxMatrix basisInverse = basis.PseudoInv(KxMatrix::kPseudoNormal, 1e-6, nullptr);
    const KxMatrix observerInverse = mObserver.PseudoInv(KxMatrix::kPseudoNormal, 1e-6, nullptr);
    mCorrection = basisInverse * (basis * observerInverse);
}

KxVector KxXYZ2Emission::XYZ2Emission(const KxVector& xyz, const KxVector& start) const
{
    const int n = mMaxEmission.GetDim();
    KxVector s = start.GetDim() == n ? start : mMaxEmission;
    const KxVector lo(n, 0, nullptr);
    KxVector hi(n, 0, nullptr);
    for (int i = 0; i < n; ++i) hi.Value(i) = std::fmax(mMaxEmission.Value(i), s.Value(i));

    // Bring the start to the colour's overall level; a start without any
    // response under the observer cannot be scaled.
    const double factor = xyz.Sum() / (mObserver * s).Sum();
    if (!std::isfinite(factor))
        KX_THROW(KxErr::MathErr);
    s *= factor;

    double best = 1000000;
    int stall = 0;
    for (int passes = 0; passes < 200; ++passes) {
        KxVector trial = s;
        trial.Limit(lo, hi);
        const KxVector error = xyz - mObserver * trial;
        const double e2 = error.LengthSqr();
        if (e2 <= 0)
            break;
        s += mCorrection * error;
        if (e2 < 0.000001)
            break;
        if (e2 < best) {
            best = e2;
            stall = 0;
        } else if (stall >= 2) {
            break;
        } else {
            ++stall;
        }
    }
    s.Limit(lo, hi);
    s.SetType(kKxTypeEmission);
    return s;
}

// Note: the shared reconstruction never goes above D50Emission at any
// wavelength, so colours brighter than D50 somewhere in the spectrum (D65's
// blue end, for one) are missed; the closest clamped spectrum is returned.
KxVector KxSpectralConversion::XYZ2Emission(const KxVector& xyz, const KxMatrix& observer)
{
    static KxLockWord gLockVariable{0};
    KxSpinLock lock(&gLockVariable);
    static KxXYZ2Emission xyz2emission;
    xyz2emission.SetMaxEmission(D50Emission());
    xyz2emission.SetObserver(observer);
    return xyz2emission.XYZ2Emission(xyz, KxVector());
}
