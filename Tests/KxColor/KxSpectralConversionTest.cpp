#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "KxColorGlobals.h"
#include "KxColorTestSupport.h"
#include "KxColors.h"
#include "KxObject.h"
#include "KxSpectralConversion.h"
#include "KxTestSupport.h"

namespace {

using SC = KxSpectralConversion;

constexpr int kSamples = 36;
constexpr uint32_t kEmis = KxFourCC("emis");

int SampleOf(int nm)
{
    return (nm - 380) / 10;
}

KxVector Constant(double value, int dim = kSamples, uint32_t type = KxFourCC("refl"))
{
    KxVector v(dim, type, nullptr);
    v.Fill(value);
    return v;
}

using kxtest::ErrorCodeOf;
using kxtest::ExpectValuesNear;
using kxtest::ValuesOf;
using kxtest::XYZ;

// S0 + M1 S1 + M2 S2 scaled to Y = 100: daylight with known factors.
KxVector Daylight(double m1, double m2, const KxMatrix& observer)
{
    return SC::ScaleEmission(DaylightS0() + DaylightS1() * m1 + DaylightS2() * m2, observer, 100);
}

// The observer with its rows weighted differently: emissions must still be
// scaled to Y = 100 under whatever observer is passed.
KxMatrix OtherObserver()
{
    KxMatrix observer = Observer2Deg();
    for (int i = 0; i < kSamples; ++i) {
        observer(0, i) *= 1.3;
        observer(1, i) *= 0.5 + i / 36.0;
        observer(2, i) *= 0.7;
    }
    return observer;
}

// Keeps the global density mode of the other tests.
class DensityModeTest : public ::testing::Test {
protected:
    void SetUp() override { mSaved = gDensityMode; }
    void TearDown() override { gDensityMode = mSaved; }
    static KxVector Densities(int mode, const KxVector& remission)
    {
        gDensityMode = mode;
        return SC::Remission2DensityCMYK(remission);
    }

private:
    int mSaved = 0;
};

}  // namespace

// ---------------------------------------------------------------------------
// Tables

// The daylight factors follow the CIE daylight-locus formula, rounded to
// three decimals, in every row but three: a mistyped row shows up here.
TEST(KxSpectralTables, DaylightFactorsFollowTheDaylightLocus)
{
    const KxVector t = DaylightT(), m1 = DaylightM1(), m2 = DaylightM2();
    ASSERT_EQ(t.GetDim(), 61);
    ASSERT_EQ(m1.GetDim(), 61);
    ASSERT_EQ(m2.GetDim(), 61);
    auto round3 = [](double x) { return std::floor(x * 1000 + 0.5) / 1000; };
    int differing = 0;
    for (int i = 0; i < 61; ++i) {
        const double k = t[i];
        if (i > 0) {
            EXPECT_LT(t[i - 1], k);
        }
        const double x =
            k <= 7000 ? -4.6070e9 / (k * k * k) + 2.9678e6 / (k * k) + 0.09911e3 / k + 0.244063
                      : -2.0064e9 / (k * k * k) + 1.9018e6 / (k * k) + 0.24748e3 / k + 0.237040;
        const double y = -3.0 * x * x + 2.870 * x - 0.275;
        const double m = 0.0241 + 0.2562 * x - 0.7341 * y;
        const double f1 = round3((-1.3515 - 1.7703 * x + 5.9114 * y) / m);
        const double f2 = round3((0.0300 - 31.4424 * x + 30.0717 * y) / m);
        const bool known1 = k == 6504;                // M1 -0.295
        const bool known2 = k == 4800 || k == 25000;  // M2 0.688 and 1.665
        EXPECT_EQ(std::fabs(m1[i] - f1) > 1e-9, known1) << k << " K: M1 " << m1[i] << " vs " << f1;
        EXPECT_EQ(std::fabs(m2[i] - f2) > 1e-9, known2) << k << " K: M2 " << m2[i] << " vs " << f2;
        differing += known1 + known2;
    }
    EXPECT_EQ(differing, 3);
    EXPECT_EQ(DaylightS0()[SampleOf(560)], 100.0);
    EXPECT_EQ(DaylightS1()[SampleOf(560)], 0.0);
    EXPECT_EQ(DaylightS2()[SampleOf(560)], 0.0);
    EXPECT_EQ(DaylightS0().GetType(), kEmis);
}

// Every weight row sums to 1 (the four-decimal visual row to 1.0001 and the
// Status M cyan row to 1.0002): guards the typed weights.
TEST(KxSpectralTables, DensityWeightRowsSumToOne)
{
    const struct {
        const char* status;
        KxMatrix (*weights)();
        double cyanSum;
    } cases[] = {
        {"A", DensityCMYK_StatusA, 1}, {"E", DensityCMYK_StatusE, 1},
        {"I", DensityCMYK_StatusI, 1}, {"M", DensityCMYK_StatusM, 1.0002},
        {"T", DensityCMYK_StatusT, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const KxMatrix w = c.weights();
        ASSERT_EQ(w.Height(), 4);
        ASSERT_EQ(w.Width(), kSamples);
        EXPECT_EQ(w.GetType(), KxFourCC("DENS"));
        EXPECT_NEAR(w.GetRowVector(0).Sum(), c.cyanSum, 1e-7);
        EXPECT_NEAR(w.GetRowVector(1).Sum(), 1, 1e-7);
        EXPECT_NEAR(w.GetRowVector(2).Sum(), 1, 1e-7);
        EXPECT_NEAR(w.GetRowVector(3).Sum(), 1.0001, 1e-9);
        EXPECT_GE(w.GetRowVector(0).Min(), 0.0);
    }
}

// Copies share the table's storage; changing a copy leaves the table alone.
TEST(KxSpectralTables, CopiesShareStorageCopyOnWrite)
{
    KxMatrix a = Observer2Deg();
    const KxMatrix b = Observer2Deg();
    EXPECT_EQ(a.Ptr(), b.Ptr());
    a(1, SampleOf(560)) = 0;
    EXPECT_NE(Observer2Deg()(1, SampleOf(560)), 0.0);
    EXPECT_EQ(Observer2Deg().Ptr(), b.Ptr());
    KxVector e = D50Emission();
    e.Fill(0);
    EXPECT_GT(D50Emission()[SampleOf(560)], 0.0);
}

// The observer is the stored table with each row scaled by its own factor
// (X about 0.99998, Y 1, Z about 0.99972); the Z weight at 660 nm stays
// negative.
TEST(KxSpectralTables, ObserverIsRescaledStoredTable)
{
    const KxMatrix o = Observer2Deg();
    ASSERT_EQ(o.Height(), 3);
    ASSERT_EQ(o.Width(), kSamples);
    EXPECT_NEAR(o(0, SampleOf(560)) / 4.0605861, 0.99998, 5e-6);
    EXPECT_NEAR(o(1, SampleOf(560)) / 6.7938627, 1.0, 1e-12);
    EXPECT_NEAR(o(2, SampleOf(380)) / 0.056005884, 0.99972, 5e-6);
    EXPECT_LT(o(2, SampleOf(660)), 0.0);
    EXPECT_EQ(o(2, SampleOf(670)), 0.0);
}

// ---------------------------------------------------------------------------
// Illuminants

// The fixed illuminants and their colour temperatures.
TEST(KxSpectralIlluminants, FixedIlluminantsGiveTheirWhitesAndTemperatures)
{
    const struct {
        const char* name;
        KxVector (*emission)();
        double x, y, z, tolerance, kelvin;
    } cases[] = {
        {"D50", D50Emission, 96.42, 100, 82.49, 1e-9, 5000.7},
        {"D65", D65Emission, 95.048, 100, 108.890, 1e-3, 6502.4},
        {"A", AEmission, 109.918, 100, 35.432, 1e-3, 2850.1},
    };
    const KxMatrix observer = Observer2Deg();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KxVector e = c.emission();
        EXPECT_EQ(e.GetDim(), kSamples);
        EXPECT_EQ(e.GetType(), kEmis);
        const KxVector xyz = SC::Emission2XYZ(e, observer);
        ExpectValuesNear(ValuesOf(XYZ(c.x, c.y, c.z)), xyz, c.tolerance);
        EXPECT_NEAR(SC::XYZ2Temperature(xyz, observer), c.kelvin, 0.05);
    }
    ExpectValuesNear(ValuesOf(D50XYZ()), SC::Emission2XYZ(D50Emission(), observer), 1e-9);
}

TEST(KxSpectralIlluminants, DaylightRangeAndInterpolation)
{
    const KxMatrix o = Observer2Deg();
    ExpectValuesNear(ValuesOf(SC::BlackBodyEmission(3999.9, o)), SC::DaylightEmission(3999.9, o),
                     1e-12);
    ExpectValuesNear(ValuesOf(Daylight(-1.505, 2.827, o)), SC::DaylightEmission(4000, o), 1e-9);
    ExpectValuesNear(ValuesOf(Daylight(2.907, 1.665, o)), SC::DaylightEmission(25000, o), 1e-9);
    ExpectValuesNear(ValuesOf(SC::BlackBodyEmission(25000.1, o)), SC::DaylightEmission(25000.1, o),
                     1e-12);
    // Linear in T between neighbouring rows, exact at a row.
    ExpectValuesNear(ValuesOf(Daylight(-0.7855, -0.1965, o)), SC::DaylightEmission(5501.5, o),
                     1e-9);
    ExpectValuesNear(ValuesOf(Daylight(-0.295, -0.689, o)), SC::DaylightEmission(6504, o), 1e-9);
    ExpectValuesNear(ValuesOf(Daylight(-0.296, -0.688, o)), D65Emission(), 1e-9);
    EXPECT_EQ(SC::DaylightEmission(6000, o).GetType(), kEmis);
}

// Every emission of a positive temperature has Y = 100 under the observer
// passed in, and a perfect reflector under it gives Y = 100.
TEST(KxSpectralIlluminants, EmissionsAreScaledToY100UnderTheGivenObserver)
{
    for (const KxMatrix& observer : {Observer2Deg(), OtherObserver()}) {
        for (double kelvin : {1000.0, 2850.0, 4000.0, 6500.0, 7504.0, 25000.0, 40000.0}) {
            SCOPED_TRACE(kelvin);
            const KxVector e = SC::DaylightEmission(kelvin, observer);
            EXPECT_NEAR((observer * e)[1], 100, 1e-9);
            EXPECT_NEAR(SC::Remission2XYZ(Constant(1), e, observer)[1], 100, 1e-9);
        }
    }
}

TEST(KxSpectralIlluminants, BlackBodyTemperatureLimits)
{
    const KxMatrix o = Observer2Deg();
    for (double kelvin : {0.0, -1.0, -6500.0}) {
        const KxVector e = SC::BlackBodyEmission(kelvin, o);
        EXPECT_EQ(e.GetDim(), kSamples);
        EXPECT_EQ(e.GetType(), kEmis);
        EXPECT_EQ(e.AbsMax(), 0.0) << kelvin;
    }
    // Positive temperatures below the 'kelv' minimum (1000 K) used to fill
    // the spectrum with NaN: they are rejected now, also through daylight.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double kelvin : {1e-3, 37.0, 500.0, 999.9, nan}) {
        EXPECT_EQ(ErrorCodeOf([&] { SC::BlackBodyEmission(kelvin, o); }), KxErr::ArgErr) << kelvin;
        EXPECT_EQ(ErrorCodeOf([&] { SC::DaylightEmission(kelvin, o); }), KxErr::ArgErr) << kelvin;
    }
    const KxVector e = SC::BlackBodyEmission(1000, o);
    for (int i = 0; i < kSamples; ++i) EXPECT_TRUE(std::isfinite(e[i]));
    // A hotter body is bluer.
    EXPECT_GT(SC::BlackBodyEmission(3000, o)[SampleOf(700)],
              SC::BlackBodyEmission(30000, o)[SampleOf(700)]);
}

TEST(KxSpectralIlluminants, ScaleEmissionFailures)
{
    const KxMatrix o = Observer2Deg();
    // No luminance: a math error, not NaN.
    EXPECT_EQ(ErrorCodeOf([&] { SC::ScaleEmission(Constant(0, kSamples, kEmis), o, 100); }),
              KxErr::MathErr);
    KxVector blueOnly = Constant(0, kSamples, kEmis);
    blueOnly[0] = 1;
    KxMatrix noY = o;
    noY.SetRowVector(1, Constant(0, kSamples, 0));
    EXPECT_EQ(ErrorCodeOf([&] { SC::ScaleEmission(blueOnly, noY, 100); }), KxErr::MathErr);
    EXPECT_EQ(ErrorCodeOf([&] { SC::ScaleEmission(Constant(1, 35, kEmis), o, 100); }),
              KxErr::DimMismatch);
    KxMatrix oneRow(1, kSamples, 0);
    oneRow.Fill(1);
    EXPECT_EQ(ErrorCodeOf([&] { SC::ScaleEmission(Constant(1, kSamples, kEmis), oneRow, 100); }),
              KxErr::IndexError);
    const KxVector scaled = SC::ScaleEmission(Constant(2, kSamples, kEmis), o, 50);
    EXPECT_NEAR((o * scaled)[1], 50, 1e-12);
    EXPECT_EQ(scaled.GetType(), kEmis);
}

// ---------------------------------------------------------------------------
// Products, quotients and XYZ

TEST(KxSpectralConversion, ProductsAndQuotientsCarryTheirTypes)
{
    KxVector remission = Constant(0.5);
    remission[3] = 0.25;
    const KxVector e = D50Emission();
    const KxVector emitted = SC::Remission2Emission(remission, e);
    EXPECT_EQ(emitted.GetType(), kEmis);
    EXPECT_DOUBLE_EQ(emitted[3], 0.25 * e[3]);
    EXPECT_EQ(SC::Transmission2Emission(remission, e).GetType(), kEmis);

    KxVector illuminant = e;
    illuminant[5] = 0;
    const KxVector back = SC::Emission2Remission(emitted, illuminant);
    EXPECT_EQ(back.GetType(), KxFourCC("refl"));
    EXPECT_DOUBLE_EQ(back[3], 0.25);
    EXPECT_EQ(back[5], 1.0);  // illuminant 0: taken as 1
    EXPECT_EQ(SC::Emission2Transmission(emitted, e).GetType(), KxFourCC("tran"));

    // A short emission fills the front of a full grid.
    const KxVector shortBack =
        SC::Emission2Remission(Constant(2, 10, kEmis), Constant(4, 12, kEmis));
    EXPECT_EQ(shortBack.GetDim(), kSamples);
    EXPECT_EQ(shortBack[9], 0.5);
    EXPECT_EQ(shortBack[10], 0.0);

    const KxVector xyz = SC::Remission2XYZ(Constant(1), e, Observer2Deg());
    EXPECT_EQ(xyz.GetType(), KxFourCC("XYZ "));
    ExpectValuesNear(ValuesOf(D50XYZ()), xyz, 1e-9);
    // The same result as going through the emission, to the last bit.
    EXPECT_EQ(SC::Remission2XYZ(remission, e, OtherObserver()),
              SC::Emission2XYZ(SC::Remission2Emission(remission, e), OtherObserver()));
}

TEST(KxSpectralConversion, SampleCountErrors)
{
    const KxVector e = D50Emission();
    const KxMatrix o = Observer2Deg();
    const struct {
        const char* what;
        std::function<void()> call;
        uint32_t code;
    } cases[] = {
        {"product of 35 by 36", [&] { SC::Remission2Emission(Constant(1, 35), e); },
         KxErr::DimMismatch},
        {"XYZ of 35 samples", [&] { SC::Emission2XYZ(Constant(1, 35), o); }, KxErr::DimMismatch},
        {"remission of 35 samples", [&] { SC::Remission2XYZ(Constant(1, 35), Constant(1, 35), o); },
         KxErr::DimMismatch},
        {"remission of 35 by 36", [&] { SC::Remission2XYZ(Constant(1, 35), e, o); },
         KxErr::DimMismatch},
        {"quotient of 37 samples",
         [&] { SC::Emission2Remission(Constant(1, 37), Constant(1, 37)); }, KxErr::IndexError},
        {"illuminant shorter", [&] { SC::Emission2Transmission(Constant(1, 20), Constant(1, 19)); },
         KxErr::IndexError},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorCodeOf(c.call), c.code) << c.what;
}

// ---------------------------------------------------------------------------
// Densities

TEST(KxSpectralConversion, SpectralDensities)
{
    const KxVector remission(4, KxFourCC("refl"), 1e-11, 1, 0.1, 2);
    const KxVector d = SC::Remission2Density(remission);
    EXPECT_EQ(d.GetType(), KxFourCC("dens"));
    ExpectValuesNear(ValuesOf(KxVector(4, 0, 10, 0, 1, -std::log10(2.0))), d, 1e-15);

    const KxVector r = SC::Density2Remission(KxVector(4, KxFourCC("dens"), 10, 9.999, 0, -1));
    EXPECT_EQ(r.GetType(), KxFourCC("refl"));
    EXPECT_EQ(r[0], 0.0);
    EXPECT_NEAR(r[1], 1.0023e-10, 1e-14);
    EXPECT_EQ(r[2], 1.0);
    EXPECT_NEAR(r[3], 10, 1e-12);
}

TEST_F(DensityModeTest, WhiteAndBlackInEveryMode)
{
    // A perfect white: the visual weights sum to 1.0001, the Status M cyan
    // weights to 1.0002.
    const struct {
        int mode;
        double cyan, black;
    } white[] = {
        {kKxDensityStatusA, 0, -0.0000434},          {kKxDensityStatusE, 0, -0.0000434},
        {kKxDensityStatusI, 0, -0.0000434},          {kKxDensityStatusT, 0, -0.0000434},
        {kKxDensityStatusM, -0.0000869, -0.0000434}, {kKxDensitySpectralMax, 0, 0},
    };
    for (const auto& c : white) {
        SCOPED_TRACE(c.mode);
        const KxVector d = Densities(c.mode, Constant(1));
        EXPECT_EQ(d.GetType(), KxFourCC("DENS"));
        ExpectValuesNear(ValuesOf(KxVector(4, 0, c.cyan, 0, 0, c.black)), d, 1e-7);
        // All zero or negative remissions: the densities stop at 10.
        ExpectValuesNear(ValuesOf(KxVector(4, 0, 10, 10, 10, 10)), Densities(c.mode, Constant(0)),
                         0);
        ExpectValuesNear(ValuesOf(KxVector(4, 0, 10, 10, 10, 10)),
                         Densities(c.mode, Constant(-0.5)), 0);
    }
}

TEST_F(DensityModeTest, ModesPickTheirWeights)
{
    KxVector r = Constant(1);
    r[SampleOf(600)] = 0.1;
    ExpectValuesNear(ValuesOf(KxVector(4, 0, 1, 1, 0, 1)), Densities(kKxDensitySpectralMax, r),
                     1e-12);

    // Status I reads exactly 620, 530 and 430 nm.
    KxVector narrow = Constant(0.9);
    narrow[SampleOf(620)] = 0.5;
    narrow[SampleOf(530)] = 0.25;
    narrow[SampleOf(430)] = 0.125;
    const KxVector i = Densities(kKxDensityStatusI, narrow);
    EXPECT_NEAR(i[0], -std::log10(0.5), 1e-12);
    EXPECT_NEAR(i[1], -std::log10(0.25), 1e-12);
    EXPECT_NEAR(i[2], -std::log10(0.125), 1e-12);

    // Unknown modes are Status E; the status modes differ from each other.
    const KxVector statusE = Densities(kKxDensityStatusE, narrow);
    for (int mode : {7, -1, 6}) ExpectValuesNear(ValuesOf(statusE), Densities(mode, narrow), 0);
    for (int mode : {kKxDensityStatusA, kKxDensityStatusT, kKxDensityStatusM})
        EXPECT_NE(Densities(mode, narrow), statusE) << mode;
}

// The spectral maximum reads up to 650 nm (sample 27): shorter remissions
// are rejected, 19 to 27 samples included.
TEST_F(DensityModeTest, SpectralMaxRejectsShortRemissions)
{
    const struct {
        int samples;
        uint32_t code;
    } cases[] = {{0, KxErr::DimMismatch}, {1, KxErr::IndexError},  {18, KxErr::IndexError},
                 {19, KxErr::IndexError}, {23, KxErr::IndexError}, {27, KxErr::IndexError},
                 {28, KxErr::NoErr},      {36, KxErr::NoErr}};
    for (const auto& c : cases)
        EXPECT_EQ(ErrorCodeOf([&] { Densities(kKxDensitySpectralMax, Constant(0.5, c.samples)); }),
                  c.code)
            << c.samples << " samples";
    EXPECT_EQ(ErrorCodeOf([&] { Densities(kKxDensityStatusE, Constant(0.5, 35)); }),
              KxErr::DimMismatch);
}

// ---------------------------------------------------------------------------
// Colour temperature

// On the Planckian locus Robertson's lines give the temperature back to
// within a few tenths of a percent (the system's observer is not the
// textbook one); a mistyped line breaks that.
TEST(KxSpectralConversion, TemperatureOfBlackBodies)
{
    const KxMatrix o = Observer2Deg();
    for (double kelvin = 1700; kelvin <= 25000; kelvin *= 1.05) {
        const double found =
            SC::XYZ2Temperature(SC::Emission2XYZ(SC::BlackBodyEmission(kelvin, o), o), o);
        EXPECT_NEAR(found / kelvin, 1, 0.003) << kelvin;
    }
}

TEST(KxSpectralConversion, TemperatureFailuresAreZero)
{
    const KxMatrix o = Observer2Deg();
    const KxVector cases[] = {
        SC::Emission2XYZ(SC::BlackBodyEmission(1500, o), o),  // below the table
        XYZ(0, 0, 0),
        XYZ(50, -1, 20),
        XYZ(1e-21, 1, 1),
        XYZ(100, 100, 1000),  // a deep blue beyond the first line
        KxVector(2, 0, 1, 1),
    };
    for (const KxVector& xyz : cases)
        EXPECT_EQ(SC::XYZ2Temperature(xyz, o), 0.0) << xyz[0] << " " << xyz[1];
}

// ---------------------------------------------------------------------------
// Emission reconstruction

TEST(KxSpectralReconstruction, SharedReconstructionFitsReachableColours)
{
    const KxMatrix o = Observer2Deg();
    const KxVector d50 = D50Emission();
    ExpectValuesNear(ValuesOf(d50), SC::XYZ2Emission(D50XYZ(), o), 1e-9);

    const KxVector black = SC::XYZ2Emission(XYZ(0, 0, 0), o);
    EXPECT_EQ(black.GetType(), kEmis);
    ExpectValuesNear(ValuesOf(Constant(0, kSamples, kEmis)), black, 0);

    for (const KxVector& xyz : {XYZ(50, 40, 30), XYZ(20, 30, 60), XYZ(90, 95, 70)}) {
        const KxVector e = SC::XYZ2Emission(xyz, o);
        EXPECT_EQ(e.GetType(), kEmis);
        ExpectValuesNear(ValuesOf(xyz), SC::Emission2XYZ(e, o), 1e-3);
        for (int i = 0; i < kSamples; ++i) {
            EXPECT_GE(e[i], 0.0);
            EXPECT_LE(e[i], d50[i]);
        }
    }
}

// Bounded by D50: D65 needs more blue than D50 has, so Z stays well short.
TEST(KxSpectralReconstruction, ColoursBeyondD50AreMissed)
{
    const KxMatrix o = Observer2Deg();
    const KxVector d65 = SC::Emission2XYZ(D65Emission(), o);
    const KxVector e = SC::XYZ2Emission(d65, o);
    const KxVector d50 = D50Emission();
    for (int i = 0; i < kSamples; ++i) EXPECT_LE(e[i], d50[i]);
    EXPECT_LT(SC::Emission2XYZ(e, o)[2], 90.0);
}

TEST(KxSpectralReconstruction, StartVectorAndBounds)
{
    KxXYZ2Emission reconstruction;
    const KxVector xyz = XYZ(60, 50, 40);
    const KxVector plain = reconstruction.XYZ2Emission(xyz, KxVector());
    ExpectValuesNear(ValuesOf(plain), reconstruction.XYZ2Emission(xyz, Constant(1, 10)), 0);

    // A start above the maximum emission raises the upper bound there.
    KxVector start = D50Emission();
    start[SampleOf(450)] *= 3;
    const KxVector e = reconstruction.XYZ2Emission(XYZ(90, 90, 120), start);
    for (int i = 0; i < kSamples; ++i) {
        EXPECT_GE(e[i], 0.0);
        EXPECT_LE(e[i], start[i] + 1e-12);
    }
    EXPECT_GT(e[SampleOf(450)], D50Emission()[SampleOf(450)]);

    EXPECT_EQ(ErrorCodeOf([&] { reconstruction.XYZ2Emission(KxVector(2, 0, 1, 1), KxVector()); }),
              KxErr::DimMismatch);
    // Nothing to scale: an all-zero maximum emission.
    reconstruction.SetMaxEmission(Constant(0, kSamples, kEmis));
    EXPECT_EQ(ErrorCodeOf([&] { reconstruction.XYZ2Emission(xyz, KxVector()); }), KxErr::MathErr);
}

TEST(KxSpectralReconstruction, CorrectionIsRebuiltOnlyForAnotherObserver)
{
    KxXYZ2Emission reconstruction;
    const double* built = reconstruction.GetCorrection().Ptr();
    KxMatrix same = Observer2Deg();
    same.WriteAccess();  // equal values, storage of its own
    reconstruction.SetObserver(same);
    EXPECT_EQ(reconstruction.GetCorrection().Ptr(), built);

    const KxMatrix other = OtherObserver();
    reconstruction.SetObserver(other);
    EXPECT_FALSE(reconstruction.GetCorrection() == KxXYZ2Emission().GetCorrection());
    const KxVector xyz = XYZ(40, 45, 50);
    ExpectValuesNear(ValuesOf(xyz),
                     SC::Emission2XYZ(reconstruction.XYZ2Emission(xyz, KxVector()), other), 1e-3);
    ExpectValuesNear(ValuesOf(xyz), SC::Emission2XYZ(SC::XYZ2Emission(xyz, other), other), 1e-3);
}

// Calls from several threads with different observers run one after the
// other and give the same results as single calls.
TEST(KxSpectralReconstruction, SharedReconstructionFromSeveralThreads)
{
    const KxMatrix observers[2] = {Observer2Deg(), OtherObserver()};
    const KxVector xyz = XYZ(30, 35, 40);
    const KxVector expected[2] = {SC::XYZ2Emission(xyz, observers[0]),
                                  SC::XYZ2Emission(xyz, observers[1])};
    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                const int which = (t + i) % 2;
                if (!(SC::XYZ2Emission(xyz, observers[which]) == expected[which]))
                    ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int count : mismatches) EXPECT_EQ(count, 0);
}
