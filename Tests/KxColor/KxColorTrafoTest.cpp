/*
 * Exercises the colour transform classes through worked values, round trips and conversion walks
 * between CIE, device, multicolour and norm types. Typically a test computes a value with a single
 * step such as CMY2CMYK and then asks Convert for the same result, so the direct functions serve
 * as reference for the walk. The black separation depends on the global gSeparationDefaultFactor,
 * which the fixture sets before each test and restores afterwards. A KxColorSeparationBase keeps
 * the factor it was built with, so a test has to assign the global first and construct the object
 * second. Comparisons go through ExpectVectorNear, which checks the type as well as the values.
 */
#include "KxColorTrafo.h"

#include "KxCIEBaseConversion.h"
#include "KxColorGlobals.h"
#include "KxColorTestSupport.h"
#include "KxColors.h"
#include "KxDataBase.h"
#include "KxObject.h"
#include "KxSpectralConversion.h"
#include "KxString.h"
#include "KxTestSupport.h"
#include "KxVector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

namespace {

using kxtest::ExpectVectorNear;
using kxtest::Vec3;

// The trailing blank is part of a three-letter code: "XYZ" without it would be a different
// signature.
constexpr uint32_t kXYZ = KxFourCC("XYZ ");
constexpr uint32_t kLab = KxFourCC("Lab ");
constexpr uint32_t kRGB = KxFourCC("RGB ");
constexpr uint32_t kCMY = KxFourCC("CMY ");
constexpr uint32_t kCMYK = KxFourCC("CMYK");
constexpr uint32_t kGray = KxFourCC("GRAY");
constexpr uint32_t kHSV = KxFourCC("HSV ");
constexpr uint32_t kHLS = KxFourCC("HLS ");
constexpr uint32_t kDENS = KxFourCC("DENS");
constexpr uint32_t k1CLR = KxFourCC("1CLR");
constexpr uint32_t k2CLR = KxFourCC("2CLR");
constexpr uint32_t k5CLR = KxFourCC("5CLR");
constexpr uint32_t k6CLR = KxFourCC("6CLR");
constexpr uint32_t kNm03 = KxFourCC("nm03");
constexpr uint32_t kKelv = KxFourCC("kelv");
constexpr uint32_t kRefl = KxFourCC("refl");

// The double parameters turn integer literals such as 100 into doubles before the KxVector
// constructor sees them.
KxVector V4(uint32_t type, double a, double b, double c, double d)
{
    return KxVector(4, type, a, b, c, d);
}

// The separation factor is global: each test sets its own and the fixture
// puts the default back.
class KxColorTrafoTest : public ::testing::Test {
protected:
    // Runs after the members are built, so trafo already exists when the factor becomes 0.9.
    void SetUp() override { gSeparationDefaultFactor = 0.9; }
    void TearDown() override { gSeparationDefaultFactor = saved; }

    // Initialised while the fixture object is constructed, hence before SetUp overwrites the
    // global. Reading it any later would save 0.9 instead of the value to restore.
    const double saved = gSeparationDefaultFactor;
    KxColorTrafo trafo{0, 0};
};

// With factor 0.9 the black is the smallest ink divided by the factor, 30 / 0.9 = 33.33. That
// black stands for 30 % of each ink, so cyan becomes (50 - 30) / (1 - 0.3) = 28.57 and yellow
// becomes 0.
TEST_F(KxColorTrafoTest, BlackGenerationWorkedValues)
{
    KxColorSeparationBase separation(0, kCMYK);
    const KxVector cmy = Vec3(kCMY, 50, 40, 30);
    const KxVector cmyk =
        V4(kCMYK, 20.0 / 0.7, 10.0 / 0.7, 0, 30.0 / 0.9);  // (28.57, 14.29, 0, 33.33)
    // Both objects are called through the base class pointer, so the plain transform and the
    // separation must agree as long as they work with the same factor.
    for (const KxColorTrafo* t : {static_cast<const KxColorTrafo*>(&trafo),
                                  static_cast<const KxColorTrafo*>(&separation)}) {
        ExpectVectorNear(cmyk, t->CMY2CMYK(cmy), 1e-12, "CMY2CMYK");
        ExpectVectorNear(cmy, t->CMYK2CMY(cmyk), 1e-12, "CMYK2CMY");
        ExpectVectorNear(cmyk, t->Convert(kCMYK, cmy), 1e-12, "Convert to CMYK");
    }
    // CalcBlack picks the largest usable black, which is why it must equal MaxK bit for bit. For
    // 95, 96, 97 the quotient 95 / 0.9 = 105.6 is above full ink and is cut to 100.
    EXPECT_NEAR(30.0 / 0.9, separation.MaxK(cmy), 1e-12);
    EXPECT_EQ(separation.MaxK(cmy), separation.CalcBlack(cmy));
    EXPECT_EQ(100.0, separation.MaxK(Vec3(kCMY, 95, 96, 97)));  // clamped
    // The factor is at least the largest value: no black is needed.
    EXPECT_EQ(0.0, separation.MinK(cmy));

    // Full CMY separates into full CMYK.
    double total = 0;
    // GetBlackPoint also writes the ink sum into total, so this call has to come before the check
    // of 400, which is four inks at 100.
    ExpectVectorNear(V4(kCMYK, 100, 100, 100, 100), separation.GetBlackPoint(total), 1e-9,
                     "black point");
    EXPECT_NEAR(400.0, total, 1e-9);
}

// MinK is the least black that keeps every ink at or below 100: with it the
// largest ink is exactly 100, with less black it would exceed 100.
TEST_F(KxColorTrafoTest, MinimumBlackFillsTheLargestInk)
{
    // Must precede the construction below, because the separation takes over the factor at that
    // point.
    gSeparationDefaultFactor = 0.5;
    KxColorSeparationBase separation(0, kCMYK);
    const KxVector cmy = Vec3(kCMY, 80, 60, 40);
    const double minK = separation.MinK(cmy);
    // The smaller root is the answer: (0.45 - sqrt(0.2025 - 0.1)) / 0.5 = 0.25969, or 25.969 %.
    // The other root, about 1.54, would be more than full black.
    EXPECT_NEAR(25.969, minK, 5e-4);  // worked by hand: 0.25x^2 - 0.45x + 0.1 = 0
    EXPECT_NEAR(100.0, separation.CalcCMY2CMYK(cmy, minK)(0), 1e-9);
    // One unit less black would push cyan over 100 and the clamp hides the excess, whereas one
    // unit more leaves cyan below 100. Together the two checks show that minK sits exactly on the
    // boundary.
    EXPECT_EQ(100.0, separation.CalcCMY2CMYK(cmy, minK - 1.0)(0));  // clamped
    EXPECT_LT(separation.CalcCMY2CMYK(cmy, minK + 1.0)(0), 100.0);
    // MaxK is 40 / 0.5 = 80 here. The next case has a smallest ink of 0 and so no room for black,
    // and MinK stays at 0 although 90 and 95 lie above the factor.
    EXPECT_LE(minK, separation.MaxK(cmy));
    // No cyan at all: no black is forced.
    EXPECT_EQ(0.0, separation.MinK(Vec3(kCMY, 0, 90, 95)));
}

// CalcCMYK2CMY inverts CalcCMY2CMYK for the same black wherever no clamp
// acts (a clamped ink lands exactly on 0 or 100).
TEST_F(KxColorTrafoTest, SeparationRoundTrips)
{
    // The fixed seed repeats the generator's sequence from run to run. How the distribution maps
    // it to doubles depends on the standard library, so no check may rely on particular draws.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> percent(0.0, 100.0);
    for (double k : {0.3, 0.6, 0.9}) {
        gSeparationDefaultFactor = k;
        KxColorSeparationBase separation(0, kCMYK);
        int checked = 0;
        for (int n = 0; n < 2000; ++n) {
            // The order in which the three arguments are evaluated is unspecified, so a draw may
            // land in any channel. That does no harm because all channels share one distribution.
            const KxVector cmy = Vec3(kCMY, percent(random), percent(random), percent(random));
            // Drawn independently of the inks, so the black may be too large or too small for
            // them. Such a pair is clamped and cannot be inverted, since the clamped amount is
            // lost.
            const double K = percent(random);
            const KxVector cmyk = separation.CalcCMY2CMYK(cmy, K);
            bool clamped = false;
            // Only the three inks are examined, because black is an input here and not a result of
            // the separation.
            for (int i = 0; i < 3; ++i) clamped = clamped || cmyk(i) <= 0.0 || cmyk(i) >= 100.0;
            if (clamped)
                continue;
            ++checked;
            ExpectVectorNear(cmy, separation.CalcCMYK2CMY(cmyk), 1e-9, "CMY, CMYK, CMY");
        }
        // Guards against a loop that skips nearly everything and then passes without having
        // compared anything.
        EXPECT_GT(checked, 200) << "k " << k;
        // The other way round needs no clamp test: CMYK inside the cube.
        for (int n = 0; n < 200; ++n) {
            const KxVector cmyk =
                V4(kCMYK, percent(random), percent(random), percent(random), percent(random));
            // The original black is handed back in, because three CMY values alone do not
            // determine four inks.
            ExpectVectorNear(cmyk, separation.CalcCMY2CMYK(separation.CalcCMYK2CMY(cmyk), cmyk(3)),
                             1e-9, "CMYK, CMY, CMYK");
        }
    }
}

// The global is changed between construction and use. The separation must still give 30 / 0.5 = 60
// % black, while the plain transform gives 30 / 0.9 = 33.33 %.
TEST_F(KxColorTrafoTest, TheSeparationKeepsItsFactor)
{
    gSeparationDefaultFactor = 0.5;
    KxColorSeparationBase separation(0, 0);
    gSeparationDefaultFactor = 0.9;
    const KxVector cmy = Vec3(kCMY, 50, 40, 30);
    // Through the conversion walk too: its device steps are virtual.
    EXPECT_NEAR(60.0, separation.Convert(kCMYK, cmy)(3), 1e-12);
    EXPECT_NEAR(30.0 / 0.9, trafo.Convert(kCMYK, cmy)(3), 1e-12);
    // A multicolour request from CMY goes through the separation's CMYK.
    const KxVector cmyk = separation.CMY2CMYK(cmy);
    // The four CMYK inks fill channels 0 to 3 in order, with black in channel 3, and the fifth
    // channel receives no ink.
    ExpectVectorNear(KxVector(5, k5CLR, cmyk(0), cmyk(1), cmyk(2), 60.0),
                     separation.Convert(k5CLR, cmy), 1e-12, "CMY to 5CLR");
    // Four or more channels towards another multicolour come back as CMY.
    const KxVector six(6, k6CLR, 10.0, 20.0, 30.0, 40.0);
    // The result has type CMY and not the requested 5CLR, so a caller of this single step has to
    // look at the returned type. A tolerance of 0 demands equal values.
    ExpectVectorNear(separation.CalcCMYK2CMY(V4(kCMYK, 10, 20, 30, 40)),
                     separation.MultiColor2MultiColor(six, k5CLR), 0, "6CLR towards 5CLR");
}

TEST_F(KxColorTrafoTest, RGBAndTheWhite)
{
    // Two different whites are needed: with one alone, a matrix fixed to that white would pass as
    // well.
    const KxVector d65 = KxSpectralConversion::Emission2XYZ(D65Emission(), Observer2Deg());
    const KxVector d50 = KxSpectralConversion::Emission2XYZ(D50Emission(), Observer2Deg());
    for (const KxVector& white : {d50, d65}) {
        KxColorTrafo t(0, 0);
        t.SetRefXYZ(white, false);
        // RGB 255, 255, 255 has to land on whichever reference white was set, and that white has
        // to lead back to full RGB.
        ExpectVectorNear(white, t.RGB2XYZ(Vec3(kRGB, 255, 255, 255)), 1e-9, "RGB white");
        ExpectVectorNear(Vec3(kRGB, 255, 255, 255), t.XYZ2RGB(white), 1e-9, "XYZ white");
        ExpectVectorNear(Vec3(kXYZ, 0, 0, 0), t.RGB2XYZ(Vec3(kRGB, 0, 0, 0)), 0, "black");
        const KxVector rgb = Vec3(kRGB, 200, 90, 30);
        ExpectVectorNear(rgb, t.XYZ2RGB(t.RGB2XYZ(rgb)), 1e-9, "RGB round trip");
    }
    // Out of gamut is not clamped.
    const KxVector rgb = trafo.XYZ2RGB(Vec3(kXYZ, 5, 40, 90));
    // Negative or oversized channels are kept so that a later step can still recover the colour.
    // The check accepts an excess in either direction.
    EXPECT_TRUE(rgb.Min() < 0 || rgb.Max() > 255) << rgb.GetString().c_str();
    // Negative channels stay linear.
    EXPECT_LT(trafo.RGB2XYZ(Vec3(kRGB, -51, 0, 0))(0), 0.0);
}

// Hue is in degrees and the other two channels are percentages; HLS holds lightness before
// saturation. For 255, 0, 51 the raw hue is -60 * 51 / 255 = -12, which wraps to 348. In the other
// direction, hues of 360 and -120 must be accepted and behave like 0 and 240.
TEST_F(KxColorTrafoTest, HSVAndHLS)
{
    struct Case {
        const char* what;
        KxVector actual, expected;
    } cases[] = {
        {"red to HSV", KxColorTrafo::RGB2HSV(Vec3(kRGB, 255, 0, 0)), Vec3(kHSV, 0, 100, 100)},
        {"black to HSV", KxColorTrafo::RGB2HSV(Vec3(kRGB, 0, 0, 0)), Vec3(kHSV, 0, 0, 0)},
        {"blue to HSV", KxColorTrafo::RGB2HSV(Vec3(kRGB, 0, 0, 255)), Vec3(kHSV, 240, 100, 100)},
        {"magenta-red to HSV", KxColorTrafo::RGB2HSV(Vec3(kRGB, 255, 0, 51)),
         Vec3(kHSV, 348, 100, 100)},
        {"HSV 360 to RGB", KxColorTrafo::HSV2RGB(Vec3(kHSV, 360, 100, 100)), Vec3(kRGB, 255, 0, 0)},
        {"HSV -120 to RGB", KxColorTrafo::HSV2RGB(Vec3(kHSV, -120, 100, 100)),
         Vec3(kRGB, 0, 0, 255)},
        {"grey to HLS", KxColorTrafo::RGB2HLS(Vec3(kRGB, 128, 128, 128)),
         Vec3(kHLS, 0, 100 * 128 / 255.0, 0)},
        {"green to HLS", KxColorTrafo::RGB2HLS(Vec3(kRGB, 0, 255, 0)), Vec3(kHLS, 120, 50, 100)},
        {"HLS yellow", KxColorTrafo::HLS2RGB(Vec3(kHLS, 60, 50, 100)), Vec3(kRGB, 255, 255, 0)},
        {"HLS grey", KxColorTrafo::HLS2RGB(Vec3(kHLS, 200, 40, 0)), Vec3(kRGB, 102, 102, 102)},
    };
    // The table was filled when it was initialised, so the conversions have already run and this
    // loop merely compares.
    for (const Case& c : cases) ExpectVectorNear(c.expected, c.actual, 1e-9, c.what);

    std::mt19937 random(3);
    std::uniform_real_distribution<double> channel(0.0, 255.0);
    // Random channels practically never give a grey, whose hue is undefined. Greys are therefore
    // covered by the table above.
    for (int n = 0; n < 500; ++n) {
        const KxVector rgb = Vec3(kRGB, channel(random), channel(random), channel(random));
        ExpectVectorNear(rgb, KxColorTrafo::HSV2RGB(KxColorTrafo::RGB2HSV(rgb)), 1e-9,
                         "HSV round trip");
        ExpectVectorNear(rgb, KxColorTrafo::HLS2RGB(KxColorTrafo::RGB2HLS(rgb)), 1e-9,
                         "HLS round trip");
        // Through the walk: HSV to HLS goes by RGB.
        ExpectVectorNear(KxColorTrafo::RGB2HLS(rgb),
                         trafo.Convert(kHLS, KxColorTrafo::RGB2HSV(rgb)), 1e-9, "HSV to HLS");
    }
}

// Without colourants set, each channel prints a fixed ink: channel 0 cyan, channel 3 black,
// channel 4 magenta with yellow, channel 5 cyan with yellow. Inks that meet multiply their
// uncovered parts, so two cyans of 50 % give 1 - 0.5 * 0.5 = 75 %.
TEST_F(KxColorTrafoTest, MultiColour)
{
    const KxVector five(5, k5CLR, nullptr);
    KxVector magentaYellow(five);
    magentaYellow(4) = 100;
    ExpectVectorNear(V4(kCMYK, 0, 100, 100, 0), trafo.MultiColor2CMYK(magentaYellow), 0,
                     "fixed inks");
    ExpectVectorNear(Vec3(kCMY, 0, 100, 100), trafo.MultiColor2CMY(magentaYellow), 0,
                     "fixed inks, CMY");

    // Two half cyans overprint to 75 %; channel 3 is black, or all of CMY.
    const KxVector six(6, k6CLR, 50.0, 0.0, 0.0, 40.0);
    KxVector twoCyans(six);
    twoCyans(5) = 50;
    ExpectVectorNear(V4(kCMYK, 75, 0, 50, 40), trafo.MultiColor2CMYK(twoCyans), 1e-12, "overprint");
    // Black is printed into each ink at full strength, without the separation factor: cyan is 1 -
    // 0.25 * 0.6 = 85 %, magenta 40 %, and yellow 1 - 0.5 * 0.6 = 70 %.
    ExpectVectorNear(Vec3(kCMY, 85, 40, 70), trafo.MultiColor2CMY(twoCyans), 1e-12,
                     "overprint, CMY");
    ExpectVectorNear(V4(kCMYK, 0, 0, 0, 0), trafo.MultiColor2CMYK(KxVector(0, k1CLR)), 0,
                     "no channels");

    KxColorTrafo inks(0, 0);
    // Of these three calls just the first has an effect. Channel 4 changes from its fixed ink to
    // 0, 50, 100, 0, and channel 3 goes on printing as black.
    inks.SetMCColor(4, V4(kCMYK, 0, 50, 100, 0));
    inks.SetMCColor(7, V4(kCMYK, 100, 0, 0, 0));             // no such colourant
    inks.SetMCColor(3, KxVector(4, 0, 1.0, 2.0, 3.0, 4.0));  // untyped: ignored
    ExpectVectorNear(V4(kCMYK, 0, 50, 100, 0), inks.MultiColor2CMYK(magentaYellow), 1e-12,
                     "colourant 4");
    ExpectVectorNear(V4(kCMYK, 0, 0, 0, 40),
                     inks.MultiColor2CMYK(KxVector(6, k6CLR, 0.0, 0.0, 0.0, 40.0)), 1e-12,
                     "channel 3 without colourant");
    // A colourant with black prints its black into the CMY inks.
    inks.SetMCColor(0, V4(kCMYK, 40, 0, 0, 50));
    // Full coverage of the colourant 40, 0, 0, 50 gives cyan 1 - 0.6 * 0.5 = 70 %, while magenta
    // and yellow receive the 50 % of the black alone.
    ExpectVectorNear(Vec3(kCMY, 70, 50, 50), inks.MultiColor2CMY(KxVector(1, k1CLR, 100.0)), 1e-12,
                     "colourant black");
    // A colourant given in another type is converted to CMYK first.
    inks.SetMCColor(1, Vec3(kCMY, 50, 40, 30));
    ExpectVectorNear(trafo.CMY2CMYK(Vec3(kCMY, 50, 40, 30)),
                     inks.MultiColor2CMYK(KxVector(2, k2CLR, 0.0, 100.0)), 1e-12, "CMY colourant");

    // 1CLR without colourant 0 is grey.
    ExpectVectorNear(Vec3(kCMY, 40, 40, 40), trafo.Convert(kCMY, KxVector(1, k1CLR, 40.0)), 0,
                     "1CLR as GRAY");
    // Grey counts ink and not light, so full cyan gives 37.5 and paper white gives 0. The 1CLR
    // result below carries the same number.
    EXPECT_EQ(37.5, trafo.CMY2Gray(Vec3(kCMY, 100, 0, 0))(0));
    ExpectVectorNear(KxVector(1, k1CLR, 37.5), trafo.Convert(k1CLR, Vec3(kCMY, 100, 0, 0)), 0,
                     "CMY to 1CLR");
    // The first two inks are copied and yellow is dropped, so this direction loses information.
    ExpectVectorNear(KxVector(2, k2CLR, 10.0, 20.0), trafo.Convert(k2CLR, Vec3(kCMY, 10, 20, 30)),
                     0, "CMY to 2CLR");
    ExpectVectorNear(KxVector(6, k6CLR, 1.0, 2.0, 3.0, 4.0),
                     trafo.Convert(k6CLR, V4(kCMYK, 1, 2, 3, 4)), 0, "CMYK to 6CLR");
    // Convert on the plain transform keeps the first four values exactly, whereas
    // MultiColor2MultiColor on the separation, tested further up, hands back CMY.
    ExpectVectorNear(KxVector(5, k5CLR, 1.0, 2.0, 3.0, 4.0),
                     trafo.Convert(k5CLR, KxVector(6, k6CLR, 1.0, 2.0, 3.0, 4.0)), 0,
                     "6CLR to 5CLR");
}

// Each expected value is built by calling the steps by hand in the order Convert has to take. In
// the density case a density of 1 gives 50 % ink, a negative one gives 0, and the black density of
// 9 does not touch CMY.
TEST_F(KxColorTrafoTest, WorkedDevicePaths)
{
    const KxVector lab = Vec3(kLab, 60, 20, -30);
    // The hand-made path needs the white that the transform uses by default; with another white
    // the Lab steps would not match.
    const KxVector white = KxSpectralConversion::Emission2XYZ(D50Emission(), Observer2Deg());
    const KxVector xyz = KxCIEBaseConversion::Lab2XYZ(lab, white);
    const KxVector cmyk = trafo.CMY2CMYK(trafo.RGB2CMY(trafo.XYZ2RGB(xyz)));
    ExpectVectorNear(cmyk, trafo.Convert(kCMYK, lab), 1e-9, "Lab, XYZ, RGB, CMY, CMYK");
    ExpectVectorNear(lab, trafo.Convert(kLab, cmyk), 1e-9, "CMYK, CMY, RGB, XYZ, Lab");

    const KxVector six(6, k6CLR, 10.0, 20.0, 30.0, 40.0);
    ExpectVectorNear(trafo.CMY2RGB(trafo.MultiColor2CMY(six)), trafo.Convert(kRGB, six), 0,
                     "6CLR, CMY, RGB");
    // Densities of 2 and more are full ink.
    ExpectVectorNear(Vec3(kCMY, 50, 100, 0), trafo.Convert(kCMY, V4(kDENS, 1.0, 2.5, -0.1, 9.0)),
                     1e-12, "DENS to CMY");
    // A spectrum reaches device types through XYZ.
    KxVector perfect(36, kRefl);
    // A remission of 1 in all 36 bands reflects everything, so it must arrive as the reference
    // white: full RGB and no grey ink.
    perfect.Fill(1.0);
    ExpectVectorNear(Vec3(kRGB, 255, 255, 255), trafo.Convert(kRGB, perfect), 1e-9,
                     "white remission to RGB");
    ExpectVectorNear(KxVector(1, kGray, 0.0), trafo.Convert(kGray, perfect), 1e-9,
                     "white remission to GRAY");
}

// A request for type 0 falls back in stages: to the destination type, then to the source type, and
// finally to a plain copy. The steps below remove one stage after another.
TEST_F(KxColorTrafoTest, TypeZeroAndUntypedVectors)
{
    KxColorTrafo t(kRGB, kCMY);
    // 0 asks for the destination type; an untyped vector is of the source type.
    ExpectVectorNear(Vec3(kCMY, 0, 100, 60), t.Convert(0, KxVector(3, 0, 255.0, 0.0, 102.0)), 1e-12,
                     "untyped RGB");
    ExpectVectorNear(Vec3(kCMY, 0, 100, 60), t.Transform(Vec3(kRGB, 255, 0, 102)), 1e-12,
                     "Transform");
    // With the destination cleared, the untyped vector is taken as RGB and returned as RGB with
    // its values unchanged.
    t.SetDstType(0);
    ExpectVectorNear(Vec3(kRGB, 1, 2, 3), t.Convert(0, KxVector(3, 0, 1.0, 2.0, 3.0)), 0,
                     "to the source type");
    const KxVector lab = Vec3(kLab, 1, 2, 3);
    EXPECT_EQ(lab, trafo.Convert(0, lab));  // nothing requested: a copy
}

// A norm space maps each channel's range onto 0 to 1. For Lab, -64 in the range -128 to 128
// becomes (-64 + 128) / 256 = 0.25, and Norm2Any reverses this.
TEST_F(KxColorTrafoTest, NormSpaces)
{
    ExpectVectorNear(Vec3(kNm03, 0.5, 0.5, 0.25), KxColorTrafo::Any2Norm(Vec3(kLab, 50, 0, -64)),
                     1e-12, "Lab to nm03");
    ExpectVectorNear(Vec3(kNm03, 1, 2, 3),
                     KxColorTrafo::Any2Norm(KxVector(3, KxFourCC("ABCD"), 1.0, 2.0, 3.0)), 0,
                     "no colour space: copied");
    ExpectVectorNear(Vec3(kLab, 50, 0, -64),
                     KxColorTrafo::Norm2Any(Vec3(kNm03, 0.5, 0.5, 0.25), kLab), 1e-12,
                     "nm03 to Lab");
    // Two norm values for a four-channel type fill the first two channels, and the remaining ones
    // become 0.
    ExpectVectorNear(V4(kCMYK, 50, 25, 0, 0),
                     KxColorTrafo::Norm2Any(KxVector(2, 0, 0.5, 0.25), kCMYK), 0, "padded");
    // The bare class has no channel count of its own, so the values pass through unscaled, even 7
    // and 9, and only the type changes.
    ExpectVectorNear(Vec3(KxColorType::kNormSpaceClass, 0.5, 7, 9),
                     KxColorTrafo::Norm2Any(Vec3(kNm03, 0.5, 7, 9), KxColorType::kNormSpaceClass),
                     0, "bare norm class");

    // In the walk: to a norm space from any type, from one to any type.
    ExpectVectorNear(Vec3(kNm03, 1, 0.2, 0), trafo.Convert(kNm03, Vec3(kRGB, 255, 51, 0)), 1e-12,
                     "RGB to nm03");
    ExpectVectorNear(Vec3(kRGB, 255, 51, 0), trafo.Convert(kRGB, Vec3(kNm03, 1, 0.2, 0)), 1e-12,
                     "nm03 to RGB");
}

// Callers can see the code, line and file of a KxError, so the numbers in this table are part of
// the tested behaviour and must match what the transform reports.
TEST_F(KxColorTrafoTest, ErrorsCarryTheirFixedLines)
{
    struct Case {
        const char* what;
        int line;
        // Wrapping the call delays it until the loop runs it inside the try block; a direct call
        // in the table would throw during initialisation.
        std::function<void()> fn;
    } cases[] = {
        {"untyped without source type", 739,
         [&] { trafo.Convert(kRGB, KxVector(3, 0, 1.0, 2.0, 3.0)); }},
        {"a class code", 739, [&] { trafo.Convert(kRGB, V4(KxFourCC("OTHR"), 1, 2, 3, 4)); }},
        {"towards no colour type", 745,
         [&] { trafo.Convert(KxFourCC("ABCD"), Vec3(kLab, 50, 0, 0)); }},
    };
    for (const Case& c : cases) {
        try {
            c.fn();
            // Reached only if nothing was thrown. It records a failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const KxError& e) {
            EXPECT_EQ(KxErr::WrongDataType, e.GetCode()) << c.what;
            EXPECT_EQ(c.line, e.GetLine()) << c.what;
            EXPECT_STREQ("ColorTrafo.cpp", e.GetFile()) << c.what;
        }
    }
    // The CIE part fails with the CIE transform's line.
    EXPECT_EQ(KxErr::ArgErr,
              kxtest::ErrorCodeOf([&] { trafo.Convert(kRGB, KxVector(1, kKelv, 800.0)); }));
}

// Types are stored by name, and loading builds a code from the first four characters. A name that
// does not spell its own code therefore comes back changed: DENS is stored as "CMYK-Density" and
// is read as CMYK.
TEST_F(KxColorTrafoTest, SaveAndLoad)
{
    struct Case {
        uint32_t src, dst;
        const char *srcName, *dstName;
        uint32_t loadedSrc, loadedDst;
    } cases[] = {
        {kRGB, kLab, "RGB", "Lab", kRGB, kLab},
        {k1CLR, kCMYK, "1CLR", "CMYK", k1CLR, kCMYK},
        {0, kDENS, "NoSpace", "CMYK-Density", KxFourCC("NoSp"), kCMYK},
        {KxFourCC("Yuv "), kNm03, "Yu'v'", "nm03", KxFourCC("Yu'v"), kNm03},
    };
    for (const Case& c : cases) {
        KxColorSeparationBase saved(c.src, c.dst);
        KxDataBase db;
        saved.Save(db);
        EXPECT_STREQ("KxCIETrafo", db.GetString("Type", "").c_str());
        EXPECT_STREQ(c.srcName, db.GetString("SrcType", "").c_str());
        EXPECT_STREQ(c.dstName, db.GetString("DstType", "").c_str());

        // Starts with types that no case expects, so a Load that left them untouched would be
        // noticed.
        KxDefaultColorTrafo loaded(kXYZ, kXYZ);
        loaded.Load(db);
        EXPECT_EQ(c.loadedSrc, loaded.GetSrcType()) << c.srcName;
        EXPECT_EQ(c.loadedDst, loaded.GetDstType(0)) << c.dstName;
    }
    // Missing entries read as no type.
    KxDataBase empty;
    // Starts with real types to show that loading from an empty database resets them instead of
    // keeping them.
    KxColorTrafo loaded(kRGB, kLab);
    loaded.Load(empty);
    EXPECT_EQ(0u, loaded.GetSrcType());
    EXPECT_EQ(0u, loaded.GetDstType(0));
}

// The three classes report the same type name, and Cast refuses "KxColorTrafo", so the name cannot
// tell them apart.
TEST_F(KxColorTrafoTest, NamesAndProperty)
{
    KxDefaultColorTrafo d(0, 0);
    KxColorSeparationBase s(0, 0);
    for (KxCIETrafo* t : {static_cast<KxCIETrafo*>(&trafo), static_cast<KxCIETrafo*>(&d),
                          static_cast<KxCIETrafo*>(&s)}) {
        EXPECT_STREQ("KxCIETrafo", t->GetTypeName());
        EXPECT_EQ(t, t->Cast("KxCIETrafo"));
        EXPECT_EQ(nullptr, t->Cast("KxColorTrafo"));
    }

    // For the plain class property 1 is 1 when either side is a norm space. For the default class
    // it is 1 when both types are equal and not 0, and a norm space alone does not count.
    struct Case {
        bool isDefault;
        uint32_t src, dst;
        int property;
    } cases[] = {
        {false, kNm03, kLab, 1}, {false, kRGB, kNm03, 1}, {false, kRGB, kLab, 0},
        {false, kRGB, kRGB, 0},  {true, kRGB, kRGB, 1},   {true, 0, 0, 0},
        {true, kRGB, kLab, 0},   {true, kNm03, kLab, 0},
    };
    for (const Case& c : cases) {
        KxColorTrafo plain(c.src, c.dst);
        KxDefaultColorTrafo byDefault(c.src, c.dst);
        // Both operands are lvalues, so the reference binds to the object itself and calls on the
        // default class are not made on a sliced copy.
        KxColorTrafo& t = c.isDefault ? byDefault : plain;
        EXPECT_EQ(-1, t.GetProperty(0));
        EXPECT_EQ(c.property, t.GetProperty(1)) << c.isDefault << " " << c.src << " " << c.dst;
        // Once set, property 1 stays as it is.
        t.SetProperty(1, 7);
        EXPECT_EQ(7, t.GetProperty(1));
    }
}

// DefaultColorConversion returns one shared object, as the equal addresses show, and it has
// neither source nor destination type. A request for the type a vector already has returns an
// equal vector.
TEST(KxColorConversion, DefaultConversion)
{
    const KxDefaultColorTrafo& d = DefaultColorConversion();
    EXPECT_EQ(&d, &DefaultColorConversion());
    EXPECT_EQ(0u, d.GetSrcType());
    EXPECT_EQ(0u, d.GetDstType(0));

    const KxVector lab = Vec3(kLab, 50, 10, 20);
    EXPECT_EQ(lab, KxColorConversion(kLab, lab));
    // D50 emission white, 2-degree observer: 5000 K daylight is the white.
    const KxVector white = KxColorConversion(kXYZ, KxVector(1, kKelv, 5000.0));
    // The white is computed from a spectrum, whereas D50XYZ holds rounded constants, so the two
    // are compared within 1e-6.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(D50XYZ()(i), white(i), 1e-6);
    ExpectVectorNear(Vec3(kLab, 100, 0, 0), KxColorConversion(kLab, white), 1e-12, "white as Lab");
    ExpectVectorNear(Vec3(kRGB, 255, 255, 255), KxColorConversion(kRGB, white), 1e-9,
                     "white as RGB");

    // DIN99d accepts any type the default conversion knows.
    const KxVector rgb = Vec3(kRGB, 30, 140, 200);
    // Colour and white are passed once as XYZ and once as RGB and Lab. Equal results show that
    // XYZ2Lab99d converts both arguments itself.
    ExpectVectorNear(KxCIEBaseConversion::XYZ2Lab99d(KxColorConversion(kXYZ, rgb), white),
                     KxCIEBaseConversion::XYZ2Lab99d(rgb, KxColorConversion(kLab, white)), 1e-9,
                     "DIN99d of RGB");
}

}  // namespace
