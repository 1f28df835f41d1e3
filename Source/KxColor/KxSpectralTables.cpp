// The fixed spectral data of the colour code (observer, daylight components
// and factors, status-density weights, correction basis) and the illuminants
// made from it.
//
// Each table is a function-local static built on first use; the language
// makes that first build thread-safe, and the tables never change afterwards.
// Callers get copies that share the table's storage (copy-on-write with an
// atomic reference count), so handing them out needs no lock.
#include "KxSpectralConversion.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "KxColors.h"
#include "KxObject.h"

namespace {

constexpr int kSamples = 36;  // 380 to 730 nm in 10 nm steps
constexpr int kFirstNm = 380;
constexpr int kStepNm = 10;
constexpr int kSample560nm = 18;
// Second radiation constant c2 in nanometre-kelvin.
constexpr double kSecondRadiationConstant = 14387929.43;

int SampleIndex(int nm)
{
    return (nm - kFirstNm) / kStepNm;
}

KxVector TableVector(std::initializer_list<double> values, uint32_t type)
{
    return KxVector(static_cast<int>(values.size()), type, values.begin());
}

// ---------------------------------------------------------------------------
// Observer

// The system's own 10 nm weights for the 2-degree observer (X, Y, Z), used
// as listed. The Z weight at 660 nm is slightly negative on purpose.
const double kObserverTable[kSamples][3] = {
    {0.011907955, 0.00034713164, 0.056005884},  // 380
    {0.028266733, 0.00080485293, 0.13351057},   // 390
    {0.0902728, 0.0024944741, 0.42761076},      // 400
    {0.29564355, 0.0078997864, 1.4074363},      // 410
    {0.94954488, 0.028247999, 4.5634895},       // 420
    {1.9180404, 0.079138092, 9.3657249},        // 430
    {2.3743703, 0.15623306, 11.910202},         // 440
    {2.3068918, 0.25991061, 12.163708},         // 450
    {1.9812694, 0.40848292, 11.373811},         // 460
    {1.3423479, 0.62274533, 8.8301447},         // 470
    {0.65508894, 0.94471497, 5.5642185},        // 480
    {0.21817931, 1.4214972, 3.1858004},         // 490
    {0.030381864, 2.2176765, 1.8592975},        // 500
    {0.066245159, 3.445204, 1.0734967},         // 510
    {0.43443879, 4.8323065, 0.54123687},        // 520
    {1.1257946, 5.8855395, 0.28382805},         // 530
    {1.9835663, 6.5155775, 0.13897662},         // 540
    {2.9621187, 6.7979521, 0.059708619},        // 550
    {4.0605861, 6.7938627, 0.026351186},        // 560
    {5.2062586, 6.5015978, 0.014385969},        // 570
    {6.2569894, 5.9400708, 0.010929539},        // 580
    {7.0113288, 5.1719245, 0.0078814025},       // 590
    {7.2559322, 4.3101553, 0.0054279777},       // 600
    {6.848803, 3.4374846, 0.0025638171},        // 610
    {5.8234343, 2.5973458, 0.0011536381},       // 620
    {4.4028602, 1.8154866, 0.00037408249},      // 630
    {3.0562596, 1.1938339, 0.00012030721},      // 640
    {1.9404038, 0.73195472, 1.5154084e-05},     // 650
    {1.1253845, 0.41617365, -2.5790078e-06},    // 660
    {0.60024029, 0.21966957, 0},                // 670
    {0.31534859, 0.1145969, 0},                 // 680
    {0.15597443, 0.056397794, 0},               // 690
    {0.076786029, 0.027724442, 0},              // 700
    {0.039390944, 0.01422392, 0},               // 710
    {0.019774975, 0.0071411056, 0},             // 720
    {0.018610596, 0.0067206269, 0},             // 730
};

KxMatrix RawObserver()
{
    KxMatrix raw(3, kSamples, kKxTypeXYZ);
    for (int i = 0; i < kSamples; ++i)
        for (int row = 0; row < 3; ++row) raw(row, i) = kObserverTable[i][row];
    return raw;
}

// Scales each row of the raw observer by its own factor so that 5000 K
// daylight (not 5003 K) gives the D50 white exactly. The factors are about
// 0.99998, 1 and 0.99972; the result carries no colour type.
KxMatrix ScaleObserver(const KxMatrix& raw)
{
    const KxVector daylight = KxSpectralConversion::DaylightEmission(5000, raw);
    const KxVector xyz = raw * daylight;
    const KxVector white = D50XYZ();
    KxMatrix scale(3, 3, 0);
    for (int i = 0; i < 3; ++i) scale(i, i) = white[i] / xyz[i];
    return scale * raw;
}

// ---------------------------------------------------------------------------
// Status-density weights: each row holds linear weights from its first
// non-zero wavelength on; every other sample is 0.

// ISO visual weighting, 420 to 730 nm; the same row in every status.
const double kVisualWeights[] = {0.0001, 0.0003, 0.0006, 0.0012, 0.0021, 0.0036, 0.0062, 0.0104,
                                 0.0179, 0.0308, 0.0477, 0.0632, 0.076,  0.0857, 0.0922, 0.0946,
                                 0.0923, 0.0854, 0.0755, 0.0636, 0.0507, 0.0371, 0.0256, 0.0164,
                                 0.0097, 0.0053, 0.0029, 0.0015, 0.0008, 0.0004, 0.0002, 0.0001};
constexpr int kVisualFirstNm = 420;

void SetWeights(KxMatrix& m, int row, int firstNm, const double* weights, size_t count)
{
    const int first = SampleIndex(firstNm);
    for (size_t i = 0; i < count; ++i) m(row, first + static_cast<int>(i)) = weights[i];
}

struct WeightRow {
    int firstNm;
    std::initializer_list<double> weights;
};

// Rows 0 to 2 (cyan, magenta, yellow) as given, row 3 the visual weights.
KxMatrix DensityWeights(const WeightRow& cyan, const WeightRow& magenta, const WeightRow& yellow)
{
    KxMatrix m(4, kSamples, kKxTypeDensityCMYK);
    int row = 0;
    for (const WeightRow* r : {&cyan, &magenta, &yellow})
        SetWeights(m, row++, r->firstNm, r->weights.begin(), r->weights.size());
    SetWeights(m, 3, kVisualFirstNm, kVisualWeights,
               sizeof kVisualWeights / sizeof kVisualWeights[0]);
    return m;
}

}  // namespace

// ---------------------------------------------------------------------------
// Daylight: temperatures with their factors M1 and M2, and the CIE daylight
// components S0, S1, S2 on the grid.

// Besides 5500, 6500 and 7500 K the list holds 5503, 6504 and 7504 K.
KxVector DaylightT()
{
    static const KxVector table = TableVector(
        {4000,  4100,  4200,  4300,  4400,  4500,  4600,  4700,  4800, 4900, 5000, 5100, 5200,
         5300,  5400,  5500,  5503,  5600,  5700,  5800,  5900,  6000, 6100, 6200, 6300, 6400,
         6500,  6504,  6600,  6700,  6800,  6900,  7000,  7100,  7200, 7300, 7400, 7500, 7504,
         7600,  7700,  7800,  7900,  8000,  8100,  8200,  8300,  8400, 8500, 9000, 9500, 10000,
         10500, 11000, 12000, 13000, 14000, 15000, 17000, 20000, 25000},
        0);
    return table;
}

// The factors follow the daylight-locus formula to three decimals except
// M2 at 4800 K, M1 at 6504 K and M2 at 25000 K, which are used as they are.
KxVector DaylightM1()
{
    static const KxVector table = TableVector(
        {-1.505, -1.464, -1.422, -1.378, -1.333, -1.286, -1.238, -1.19,  -1.14,  -1.09,  -1.04,
         -0.989, -0.939, -0.888, -0.837, -0.786, -0.785, -0.736, -0.685, -0.635, -0.586, -0.536,
         -0.487, -0.439, -0.391, -0.343, -0.296, -0.295, -0.25,  -0.204, -0.159, -0.114, -0.07,
         -0.026, 0.017,  0.06,   0.102,  0.144,  0.145,  0.184,  0.225,  0.264,  0.303,  0.342,
         0.38,   0.417,  0.454,  0.49,   0.526,  0.697,  0.856,  1.003,  1.139,  1.266,  1.495,
         1.693,  1.868,  2.021,  2.278,  2.571,  2.907},
        0);
    return table;
}

KxVector DaylightM2()
{
    static const KxVector table = TableVector(
        {2.827,  2.46,   2.127,  1.825,  1.55,   1.302,  1.076,  0.871,  0.688,  0.518,  0.367,
         0.23,   0.106,  -0.005, -0.105, -0.195, -0.198, -0.276, -0.348, -0.412, -0.469, -0.519,
         -0.563, -0.602, -0.635, -0.664, -0.688, -0.689, -0.709, -0.726, -0.739, -0.749, -0.757,
         -0.762, -0.765, -0.765, -0.763, -0.76,  -0.76,  -0.755, -0.748, -0.74,  -0.73,  -0.72,
         -0.708, -0.695, -0.682, -0.667, -0.652, -0.566, -0.471, -0.369, -0.265, -0.16,  0.045,
         0.239,  0.419,  0.586,  0.878,  1.231,  1.665},
        0);
    return table;
}

KxVector DaylightS0()
{
    static const KxVector table = TableVector(
        {63.4,  65.8,  94.8,  104.8, 105.9, 96.8,  113.9, 125.6, 125.5, 121.3, 121.3, 113.5,
         113.1, 110.8, 106.5, 108.8, 105.3, 104.4, 100.0, 96.0,  95.1,  89.1,  90.5,  90.3,
         88.4,  84.0,  85.1,  81.9,  82.6,  84.9,  81.3,  71.9,  74.3,  76.4,  63.3,  71.7},
        kKxTypeEmission);
    return table;
}

KxVector DaylightS1()
{
    static const KxVector table = TableVector(
        {38.5, 35.0, 43.4,  46.3,  43.9,  37.1,  36.7,  35.9,  32.6,  27.9,  24.3,  20.1,
         16.2, 13.2, 8.6,   6.1,   4.2,   1.9,   0.0,   -1.6,  -3.5,  -3.5,  -5.8,  -7.2,
         -8.6, -9.5, -10.9, -10.7, -12.0, -14.0, -13.6, -12.0, -13.3, -12.9, -10.6, -11.6},
        kKxTypeEmission);
    return table;
}

KxVector DaylightS2()
{
    static const KxVector table =
        TableVector({3.0,  1.2,  -1.1, -0.5, -0.7, -1.2, -2.6, -2.9, -2.8, -2.6, -2.6, -1.8,
                     -1.5, -1.3, -1.2, -1.0, -0.5, -0.3, 0.0,  0.2,  0.5,  2.1,  3.2,  4.1,
                     4.7,  5.1,  6.7,  7.3,  8.6,  9.8,  10.2, 8.3,  9.6,  8.5,  7.0,  7.6},
                    kKxTypeEmission);
    return table;
}

KxMatrix Observer2Deg()
{
    static const KxMatrix observer = ScaleObserver(RawObserver());
    return observer;
}

KxVector AEmission()
{
    // Below 4000 K: the 2850 K black body.
    static const KxVector emission = KxSpectralConversion::DaylightEmission(2850, Observer2Deg());
    return emission;
}

KxVector D50Emission()
{
    static const KxVector emission = KxSpectralConversion::DaylightEmission(5000, Observer2Deg());
    return emission;
}

KxVector D65Emission()
{
    // The 6500 K row of the daylight table, not the 6504 K one.
    static const KxVector emission = KxSpectralConversion::DaylightEmission(6500, Observer2Deg());
    return emission;
}

KxMatrix DensityCMYK_StatusA()
{
    static const KxMatrix weights = DensityWeights(
        {600,
         {0.00126881, 0.14917082, 0.34292142, 0.25479061, 0.13785441, 0.06618383, 0.02722796,
          0.012208, 0.00500665, 0.00204724, 0.00082987, 0.00031892, 0.00012345, 0.00004801}},
        {500,
         {0.00014374, 0.02120959, 0.19324999, 0.31942146, 0.25713428, 0.14086487, 0.05302396,
          0.01296851, 0.00186223, 0.00012138}},
        {420,
         {0.01310135, 0.21584478, 0.3275338, 0.26759512, 0.1365816, 0.03602872, 0.00319345,
          0.00012119}});
    return weights;
}

KxMatrix DensityCMYK_StatusE()
{
    static const KxMatrix weights = DensityWeights(
        {590, {0.03437445, 0.09716977, 0.2053487, 0.27037203, 0.22717124, 0.11896219, 0.04660162}},
        {500, {0.03059733, 0.09004386, 0.19764395, 0.26964768, 0.23431031, 0.12664206, 0.05111481}},
        {400, {0.02382418, 0.0763583, 0.18139414, 0.26636866, 0.24790533, 0.14291267, 0.06123672}});
    return weights;
}

KxMatrix DensityCMYK_StatusI()
{
    // Narrow band: one wavelength per colour.
    static const KxMatrix weights = DensityWeights({620, {1}}, {530, {1}}, {430, {1}});
    return weights;
}

KxMatrix DensityCMYK_StatusM()
{
    static const KxMatrix weights = DensityWeights(
        {620,
         {0.0005, 0.1085, 0.3599, 0.2853, 0.1362, 0.0643, 0.027, 0.0112, 0.0045, 0.0018, 0.0007,
          0.0003}},
        {480,
         {0.0004, 0.0032, 0.0143, 0.0419, 0.0946, 0.1667, 0.2239, 0.2213, 0.1473, 0.0643, 0.0184,
          0.0033, 0.0004}},
        {410,
         {0.0003, 0.0319, 0.106, 0.1838, 0.2473, 0.223, 0.1369, 0.0545, 0.0137, 0.0024, 0.0002}});
    return weights;
}

KxMatrix DensityCMYK_StatusT()
{
    static const KxMatrix weights =
        DensityWeights({570,
                        {0.00019168, 0.00143761, 0.09584052, 0.3194684, 0.27154814, 0.17570762,
                         0.0798671, 0.03194684, 0.01597342, 0.00479203, 0.00159734, 0.00095841,
                         0.0004792, 0.00015973, 0.00003195}},
                       {480,
                        {0.00190006, 0.00950029, 0.05700171, 0.12920388, 0.17480524, 0.1900057,
                         0.16720502, 0.12540376, 0.07980239, 0.04180125, 0.01710051, 0.00475014,
                         0.00133004, 0.00017101, 0.000019}},
                       {380,
                        {0.00042192, 0.00210959, 0.00843834, 0.02390864, 0.05625563, 0.08438344,
                         0.11532403, 0.13220072, 0.14063906, 0.13641989, 0.1195432, 0.09141539,
                         0.05625563, 0.02531503, 0.00703195, 0.00028128, 0.00005626}});
    return weights;
}

KxMatrix OberserverForCorrection()
{
    // The falling edge of the short-wave row is the rising edge of the
    // middle row in reverse order.
    static const KxMatrix basis = [] {
        KxMatrix m(3, kSamples, kKxTypeXYZ);
        const double rising[] = {0.00788, 0.05517, 0.14125, 0.2586, 0.39701,
                                 0.5444,  0.68791, 0.81504, 0.9147, 0.9782};
        const double longRise[] = {0.08096, 0.32732, 0.64226, 0.90071};
        const double middleFall[] = {0.94442, 0.79003, 0.57116, 0.33647, 0.13813, 0.02025};
        const int count = static_cast<int>(sizeof rising / sizeof rising[0]);
        // Row 0, long-wave: rises from 560 nm, 1 from 600 nm on.
        for (int i = 0; i < 4; ++i) m(0, SampleIndex(560) + i) = longRise[i];
        for (int i = SampleIndex(600); i < kSamples; ++i) m(0, i) = 1;
        // Row 1, middle: rises from 450 nm, 1 at 550 nm, falls to 610 nm.
        for (int i = 0; i < count; ++i) m(1, SampleIndex(450) + i) = rising[i];
        m(1, SampleIndex(550)) = 1;
        for (int i = 0; i < 6; ++i) m(1, SampleIndex(560) + i) = middleFall[i];
        // Row 2, short-wave: 1 up to 450 nm, then falls to 550 nm.
        for (int i = 0; i <= SampleIndex(450); ++i) m(2, i) = 1;
        for (int i = 0; i < count; ++i) m(2, SampleIndex(550) - i) = rising[i];
        return m;
    }();
    return basis;
}

// ---------------------------------------------------------------------------
// Illuminants

KxVector KxSpectralConversion::ScaleEmission(const KxVector& emission, const KxMatrix& observer,
                                             double y)
{
    const KxVector xyz = observer * emission;
    const double factor = y / xyz[1];
    // An emission without luminance (all zero, say) cannot be scaled.
    if (!std::isfinite(factor))
        KX_THROW(KxErr::MathErr);
    return emission * factor;
}

KxVector KxSpectralConversion::BlackBodyEmission(double kelvin, const KxMatrix& observer)
{
    KxVector emission(kSamples, kKxTypeEmission, nullptr);
    if (kelvin <= 0)
        return emission;
    // Far below the 'kelv' range the exponential overflows and the spectrum
    // would be all NaN.
    if (!(kelvin >= KxColorType::GetMinValue(kKxTypeKelvin, 0)) || !std::isfinite(kelvin))
        KX_THROW(KxErr::ArgErr);
    const double c = kSecondRadiationConstant / kelvin;
    for (int i = 0; i < kSamples; ++i) {
        const double nm = i * kStepNm + kFirstNm;
        emission.Value(i) = 1.0 / (std::pow(nm, 5) * (std::exp(c / nm) - 1.0));
    }
    emission *= 100.0 / emission.Value(kSample560nm);
    return ScaleEmission(emission, observer, 100);
}

KxVector KxSpectralConversion::DaylightEmission(double kelvin, const KxMatrix& observer)
{
    const KxVector temperatures = DaylightT();
    // Written so that NaN goes to the black body, which rejects it.
    if (!(kelvin >= temperatures[0] && kelvin <= temperatures[temperatures.GetDim() - 1]))
        return BlackBodyEmission(kelvin, observer);
    const double position = temperatures.InterpolateIndex(kelvin);
    const double m1 = DaylightM1().InterpolateValue(position);
    const double m2 = DaylightM2().InterpolateValue(position);
    const KxVector emission = DaylightS0() + DaylightS1() * m1 + DaylightS2() * m2;
    return ScaleEmission(emission, observer, 100);
}
