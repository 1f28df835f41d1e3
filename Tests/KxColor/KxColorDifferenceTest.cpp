#include "KxColorDifference.h"

#include "KxColorTestSupport.h"
#include "KxColors.h"
#include "KxMatrix.h"
#include "KxObject.h"
#include "KxVector.h"
#include "KxTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr uint32_t kLab = KxFourCC("Lab ");
constexpr uint32_t kXYZ = KxFourCC("XYZ ");
constexpr uint32_t kRGB = KxFourCC("RGB ");
constexpr uint32_t kCMYK = KxFourCC("CMYK");
constexpr uint32_t kDENS = KxFourCC("DENS");
constexpr uint32_t kRemission = KxFourCC("refl");
constexpr int kSpectrumDim = 36;

using kxtest::ExpectValuesNear;
using kxtest::Lab;
using kxtest::XYZ;

// A remission spectrum from a function of the sample index.
KxVector Remission(const std::function<double(int)>& value)
{
    KxVector r(kSpectrumDim, kRemission);
    for (int i = 0; i < kSpectrumDim; ++i) r(i) = value(i);
    return r;
}

KxVector Flat(double r)
{
    return Remission([r](int) { return r; });
}

double DeltaOf(eKxColorDifference id, const KxVector& s1, const KxVector& s2)
{
    return KxColorDifference(id).Delta(s1, s2);
}

using kxtest::ErrorCodeOf;

// Sharma, Wu and Dalal (2005), Table 1: the CIEDE2000 test pairs.
struct SharmaPair {
    double lab1[3];
    double lab2[3];
    double deltaE00;
};

const SharmaPair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(KxColorDifferenceTest, CIEDE2000MatchesThePublishedTestPairs)
{
    const KxColorDifference de2000(kKxDiffDeltaE2000);
    int row = 0;
    for (const SharmaPair& p : kSharmaPairs) {
        ++row;
        const KxVector lab1 = Lab(p.lab1[0], p.lab1[1], p.lab1[2]);
        const KxVector lab2 = Lab(p.lab2[0], p.lab2[1], p.lab2[2]);
        EXPECT_NEAR(de2000.Delta(lab1, lab2), p.deltaE00, 0.5e-4) << "pair " << row;
        EXPECT_NEAR(de2000.Delta(lab2, lab1), p.deltaE00, 0.5e-4) << "pair " << row << " swapped";
    }
}

// Sample 1 is lighter, more chromatic and of a smaller hue angle than
// sample 2: every (lightness, chroma, hue) formula gives (+, +, -), and the
// swapped pair (-, -, +).
TEST(KxColorDifferenceTest, SignsAreSampleOneMinusSampleTwo)
{
    const KxVector first = Lab(60, 30, 5);   // h about 9 degrees, C about 30
    const KxVector second = Lab(50, 5, 20);  // h about 76 degrees, C about 21
    const eKxColorDifference polarIds[] = {
        kKxDiffLCh,       kKxDiffJCh,          kKxDiffDeltaE94, kKxDiffDeltaE2000, kKxDiffDeltaE99,
        kKxDiffDeltaE99d, kKxDiffDeltaE94ModX, kKxDiffLcsh,     kKxDiffOOGv1,      kKxDiffOOGv2,
        kKxDiffOOGv2c,    kKxDiffCMC11,        kKxDiffCMC21,    kKxDiffSpot,
    };
    for (eKxColorDifference id : polarIds) {
        const KxColorDifference formula(id);
        const KxVector forward = formula.Difference(first, second);
        const KxVector backward = formula.Difference(second, first);
        ASSERT_EQ(forward.GetDim(), 3) << "id " << id;
        EXPECT_GT(forward(0), 0) << "id " << id;
        EXPECT_GT(forward(1), 0) << "id " << id;
        EXPECT_LT(forward(2), 0) << "id " << id;
        EXPECT_LT(backward(0), 0) << "id " << id;
        EXPECT_LT(backward(1), 0) << "id " << id;
        EXPECT_GT(backward(2), 0) << "id " << id;
    }
}

struct WorkedCase {
    eKxColorDifference id;
    KxVector sample1;
    KxVector sample2;
    std::vector<double> difference;
};

TEST(KxColorDifferenceTest, WorkedValues)
{
    const double r200 = std::sqrt(200.0);
    const WorkedCase cases[] = {
        // Sample 1 has the smaller hue angle: negative hue difference.
        {kKxDiffLCh, Lab(50, 10, 0), Lab(50, 0, 10), {0, 0, -r200}},
        {kKxDiffLCh, Lab(50, 0, 10), Lab(50, 10, 0), {0, 0, r200}},
        {kKxDiffH, Lab(50, 10, 0), Lab(50, 0, 10), {-r200}},
        {kKxDiffLab, Lab(60, 10, 0), Lab(50, 0, 10), {10, 10, -10}},
        {kKxDiffab, Lab(60, 10, 0), Lab(50, 0, 10), {10, -10}},
        {kKxDiffLC, Lab(60, 30, 40), Lab(50, 0, 10), {10, 40}},
        {kKxDiffLh, Lab(60, 10, 0), Lab(50, 0, 10), {10, -r200}},
        {kKxDiffL, Lab(40, 10, 0), Lab(50, 0, 10), {-10}},
        {kKxDiffC, Lab(40, 3, 4), Lab(50, 0, 10), {-5}},
        // CIE94 weights from the geometric mean chroma sqrt(10 * 40) = 20.
        {kKxDiffDeltaE94, Lab(50, 40, 0), Lab(50, 10, 0), {0, 30 / 1.9, 0}},
        {kKxDiffDeltaE94, Lab(50, 10, 0), Lab(50, 0, 10), {0, 0, -r200 / 1.15}},
        // Reflectance differences (0.02, -0.05, 0, 0.01) against 0.1.
        {kKxDiffDensityCMYK,
         KxVector(4, kDENS, -std::log10(0.12), -std::log10(0.05), 1, -std::log10(0.11)),
         KxVector(4, kDENS, 1, 1, 1, 1),
         {0.02, -0.05, 0, 0.01}},
        {kKxDiffDeltaSort, XYZ(13, 6, 10), XYZ(10, 10, 10), {3 + 4 + 5}},
        {kKxDiffDeltaTest, XYZ(13, 6, 10), XYZ(10, 10, 10), {5, -1}},
        {kKxDiffLabWeighted, Lab(51, 2, -0.5), Lab(50, 0, 0), {1, 3, -0.375}},
        {kKxDiffLabWeighted, Lab(50, 1, -1), Lab(50, 0, 0), {0, 1, -1}},
        {kKxDiffISO20654, D50XYZ(), XYZ(0, 0, 0), {100, 100, 100}},
        // CIEDE2000 weights a chroma step of 20 at C 90 by about 1/5; the
        // spot formula keeps at least 0.4 of it.
        {kKxDiffSpot, Lab(50, 100, 0), Lab(50, 80, 0), {0, 8, 0}},
        {kKxDiffSpot, Lab(50, 80, 0), Lab(50, 100, 0), {0, -8, 0}},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        ExpectValuesNear(c.difference, KxColorDifference(c.id).Difference(c.sample1, c.sample2),
                         1e-9);
    }
}

// Independent worked values, computed once in plain floating point by
// Tools/colour_difference_references.py from the formulas as published
// (CIELAB with the D50 white (96.42, 100, 82.49); CIECAM02 with LA 4, Yb 20,
// F 1, c 0.69, Nc 1; DIN 6176; DIN99d; CIE94 with the geometric-mean chroma
// weights) and from the steps of the Lcs space and its formulas.
TEST(KxColorDifferenceTest, WeightedFormulasMatchIndependentWorkedValues)
{
    // Lab samples for the published formulas: sample 1 lighter, more
    // chromatic and of a smaller hue angle.
    const KxVector lab1 = Lab(60, 30, 5), lab2 = Lab(50, 5, 20);
    // XYZ samples for the Lcs formulas. Pair A: Lcs (51.936, 80.778, 34.750)
    // against (68.639, 30.400, 37.646), sample 1 darker and more chromatic.
    // Pair B: Lcs (52.026, 2.917, -6.187) against (56.767, 23.117, 16.855),
    // sample 1 darker and less chromatic, geometric-mean chroma between 10
    // and 30.
    const KxVector a1 = XYZ(41.24, 21.26, 1.93), a2 = XYZ(50, 40, 10);
    const KxVector b1 = XYZ(20, 20, 20), b2 = XYZ(30, 25, 12);
    const WorkedCase cases[] = {
        // CIECAM02 J, C and h of both (via XYZ of the Lab values), the
        // signed hue difference from their (a, b) = C (cos h, sin h).
        {kKxDiffJCh, lab1, lab2, {11.5571181577, 13.3699289529, -25.4376000772}},
        // LCh differences of the DIN99 coordinates of the Lab values.
        {kKxDiffDeltaE99, lab1, lab2, {8.92483613214, 6.95014492322, -14.0940845027}},
        // LCh differences of the DIN99d coordinates of their XYZ.
        {kKxDiffDeltaE99d, lab1, lab2, {9.77360665133, 6.88264424179, -22.9425295538}},
        // CIE94 of the Lab values of X' = 1.06 X - 0.1 Z against the white
        // so modified; L depends on Y alone.
        {kKxDiffDeltaE94ModX, lab1, lab2, {10, 5.28985038882, -18.5350900039}},
        // Lcs differences with the chroma and hue split in proportion.
        {kKxDiffLcsh, a1, a2, {-16.7028617985, 43.501297976, -25.5734478105}},
        {kKxDiffLcsh, b1, b2, {-4.74065430478, -27.5774706645, -13.3586375623}},
        // Version 1: for pair A the reference lightness lies below both, so
        // the lightness term is the plain difference.
        {kKxDiffOOGv1, a1, a2, {-16.7028617985, 17.9070112356, -32.7554056268}},
        {kKxDiffOOGv1, b1, b2, {-3.27588821713, -21.9052163197, -20.8967869505}},
        // Version 2 with parameter set 0 (ids 21 and 22) and set 1 (id 23).
        {kKxDiffOOGv2, a1, a2, {-16.7028617985, 13.0897331608, -24.419351566}},
        {kKxDiffOOGv2, b1, b2, {-4.74065430478, -15.4617323136, -11.2948684112}},
        {kKxDiffOOGv2b, a1, a2, {-16.7028617985, 13.0897331608, -24.419351566}},
        {kKxDiffOOGv2b, b1, b2, {-4.74065430478, -15.4617323136, -11.2948684112}},
        {kKxDiffOOGv2c, a1, a2, {-16.7028617985, 25.5685886396, -24.419351566}},
        {kKxDiffOOGv2c, b1, b2, {-4.74065430478, -24.2589607556, -11.2948684112}},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        ExpectValuesNear(c.difference, KxColorDifference(c.id).Difference(c.sample1, c.sample2),
                         1e-8);
    }
}

TEST(KxColorDifferenceTest, DeltaIsTheLengthExceptForDensities)
{
    EXPECT_DOUBLE_EQ(DeltaOf(kKxDiffLab, Lab(50, 10, 0), Lab(50, 0, 10)), std::sqrt(200.0));
    EXPECT_DOUBLE_EQ(DeltaOf(kKxDiffLCh, Lab(50, 10, 0), Lab(50, 0, 10)), std::sqrt(200.0));
    const KxColorDifference density(kKxDiffDensityCMYK);
    EXPECT_DOUBLE_EQ(density.DifferenceToDelta(KxVector(4, 0, 0.02, -0.05, 0, 0.01)), 0.05);
    EXPECT_DOUBLE_EQ(
        KxColorDifference(kKxDiffLab).DifferenceToDelta(KxVector(4, 0, 0.02, -0.05, 0, 0.01)),
        std::sqrt(0.0004 + 0.0025 + 0.0001));
}

// A colour compared with itself: a zero vector of the formula's dimension
// for every formula.
TEST(KxColorDifferenceTest, SameColourGivesZeroForEveryFormula)
{
    const int dims[] = {3, kSpectrumDim,
                        3, 3,
                        3, 3,
                        3, 3,
                        3, 3,
                        3, 3,
                        3, 2,
                        2, 2,
                        1, 1,
                        1, 3,
                        3, 3,
                        3, 3,
                        3, 3,
                        4, 3,
                        3, 1,
                        2, 3,
                        3, 3,
                        3};
    static_assert(sizeof(dims) / sizeof(dims[0]) == kKxDiffSpot + 1, "one row per formula");
    const KxVector sample =
        Remission([](int i) { return 0.2 + 0.6 * std::sin(0.1 * i) * std::sin(0.1 * i); });
    for (int id = 0; id <= kKxDiffSpot; ++id) {
        const KxColorDifference formula(static_cast<eKxColorDifference>(id));
        const KxVector d = formula.Difference(sample, sample);
        EXPECT_EQ(d.GetDim(), dims[id]) << "id " << id;
        EXPECT_EQ(formula.DifferenceToDelta(d), 0.0) << "id " << id;
    }
}

TEST(KxColorDifferenceTest, ResultTypes)
{
    const KxVector lab1 = Lab(60, 10, 0), lab2 = Lab(50, 0, 10);
    // Subtractions keep the type of the converted first sample...
    EXPECT_EQ(KxColorDifference(kKxDiffLab).Difference(XYZ(40, 50, 30), lab2).GetType(), kLab);
    EXPECT_EQ(KxColorDifference(kKxDiffXYZ).Difference(lab1, lab2).GetType(), kXYZ);
    // ...built results have none.
    EXPECT_EQ(KxColorDifference(kKxDiffLCh).Difference(lab1, lab2).GetType(), 0u);
    EXPECT_EQ(KxColorDifference(kKxDiffDeltaE2000).Difference(lab1, lab2).GetType(), 0u);
}

TEST(KxColorDifferenceTest, AutoComparesInLabOrInTheLongerType)
{
    const KxColorDifference automatic(kKxDiffAuto);
    EXPECT_EQ(automatic.Difference(XYZ(40, 50, 30), Lab(50, 0, 10)),
              KxColorDifference(kKxDiffLab).Difference(XYZ(40, 50, 30), Lab(50, 0, 10)));
    const KxVector rgb(3, kRGB, 255, 0, 0);
    const KxVector cmyk(4, kCMYK, 0, 100, 100, 0);
    EXPECT_EQ(automatic.Difference(rgb, cmyk).GetType(), kCMYK);
    EXPECT_EQ(automatic.Difference(cmyk, rgb).GetType(), kCMYK);
    ExpectValuesNear({55, -10, 0}, automatic.Difference(rgb, KxVector(3, kRGB, 200, 10, 0)), 0);
}

TEST(KxColorDifferenceTest, CMCWeighsBySampleOne)
{
    const KxVector light = Lab(60, 20, 30), dark = Lab(50, 20, 30);
    const KxVector cmc11 = KxColorDifference(kKxDiffCMC11).Difference(light, dark);
    const KxVector cmc21 = KxColorDifference(kKxDiffCMC21).Difference(light, dark);
    EXPECT_DOUBLE_EQ(cmc21(0), 0.5 * cmc11(0));
    EXPECT_NE(DeltaOf(kKxDiffCMC11, light, dark), DeltaOf(kKxDiffCMC11, dark, light));
}

TEST(KxColorDifferenceTest, OwnFormulaVariants)
{
    const KxVector grey = Lab(50, 2, 1), vivid = Lab(45, 60, 40);
    EXPECT_EQ(KxColorDifference(kKxDiffOOGv2b).Difference(grey, vivid),
              KxColorDifference(kKxDiffOOGv2).Difference(grey, vivid));
    EXPECT_NE(DeltaOf(kKxDiffOOGv2c, grey, vivid), DeltaOf(kKxDiffOOGv2, grey, vivid));
}

TEST(KxColorDifferenceTest, MetamerismComparesTheLightsForSpectra)
{
    // Flat greys keep their lightness difference under every light.
    const KxVector metamerism =
        KxColorDifference(kKxDiffMetamerism).Difference(Flat(0.6), Flat(0.2));
    ExpectValuesNear({0, 0, 0}, metamerism, 1e-9);
    EXPECT_GT(DeltaOf(kKxDiffLab, Flat(0.6), Flat(0.2)), 20);
    // A reddish ramp changes against grey between daylight and lamp light.
    const KxVector ramp = Remission([](int i) { return 0.1 + 0.02 * i; });
    EXPECT_GT(DeltaOf(kKxDiffMetamerism, ramp, Flat(0.4)), 1);
}

TEST(KxColorDifferenceTest, Errors)
{
    const KxVector lab = Lab(50, 0, 0);
    const KxVector spectrum = Flat(0.5);
    struct ErrorCase {
        const char* what;
        std::function<void()> call;
        uint32_t code;
    };
    const ErrorCase cases[] = {
        {"id 35", [&] { KxColorDifference(static_cast<eKxColorDifference>(35)).Delta(lab, lab); },
         KxErr::ArgErr},
        {"id -1",
         [&] { KxColorDifference(static_cast<eKxColorDifference>(-1)).Difference(lab, lab); },
         KxErr::ArgErr},
        {"unequal dimensions",
         [&] { KxColorDifference(kKxDiffVector).Difference(lab, KxVector(4, 0)); },
         KxErr::DimMismatch},
        {"metamerism of Lab", [&] { KxColorDifference(kKxDiffMetamerism).Difference(lab, lab); },
         KxErr::WrongDataType},
        {"metamerism, sample 2 Lab",
         [&] { KxColorDifference(kKxDiffMetamerism).Difference(spectrum, lab); },
         KxErr::WrongDataType},
        {"metamerism, sample 1 XYZ",
         [&] { KxColorDifference(kKxDiffMetamerism).Difference(XYZ(40, 50, 30), spectrum); },
         KxErr::WrongDataType},
    };
    for (const ErrorCase& c : cases) EXPECT_EQ(ErrorCodeOf(c.call), c.code) << c.what;
}

class KxColorDifferenceMatrixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 5; ++i) {
            m1.SetColVector(i, Lab(50 + i, 10 * i, -5 * i));
            m2.SetColVector(i, Lab(40, 3 * i, 20));
        }
    }

    KxMatrix m1{3, 5, kLab};
    KxMatrix m2{3, 5, kLab};
    KxColorDifference de2000{kKxDiffDeltaE2000};
};

TEST_F(KxColorDifferenceMatrixTest, ColumnsAreComparedOneByOne)
{
    const KxVector deltas = de2000.DeltaMatrix(m1, m2);
    const KxMatrix differences = de2000.DifferenceMatrix(m1, m2);
    ASSERT_EQ(deltas.GetDim(), 5);
    ASSERT_EQ(differences.Width(), 5);
    ASSERT_EQ(differences.Height(), 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(deltas(i), de2000.Delta(m1.GetColVector(i), m2.GetColVector(i)));
        EXPECT_EQ(differences.GetColVector(i).Length(), deltas(i));
    }
}

TEST_F(KxColorDifferenceMatrixTest, MissingColumns)
{
    const KxMatrix empty(3, 0, kLab);
    EXPECT_EQ(de2000.DeltaMatrix(empty, m2).GetDim(), 0);
    EXPECT_EQ(ErrorCodeOf([&] { de2000.DifferenceMatrix(empty, m2); }), KxErr::IndexError);
    const KxMatrix narrow(3, 4, kLab);
    EXPECT_EQ(ErrorCodeOf([&] { de2000.DifferenceMatrix(m1, narrow); }), KxErr::IndexError);
    EXPECT_EQ(ErrorCodeOf([&] { de2000.DeltaMatrix(m1, narrow); }), KxErr::IndexError);
}

}  // namespace
