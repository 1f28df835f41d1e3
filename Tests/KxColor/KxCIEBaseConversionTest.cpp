/*
 * Checks the conversions between XYZ and the CIE colour spaces, the polar forms, density and the
 * DIN99 formulas, with no device or profile involved. Fixed anchors (white, black, degenerate
 * chromaticities) pin down absolute values, while the random colours from RandomColours go forward
 * and back and must return to where they started. A round trip alone would accept two formulas
 * that are wrong in the same way, so the anchors and the DIN99 inverses written out here serve as
 * the independent side. Results are compared together with tolerances that suit each formula, and
 * several tests also look at the type the result carries.
 */
#include "KxCIEBaseConversion.h"

#include "KxColorTestSupport.h"
#include "KxColors.h"
#include "KxObject.h"
#include "KxTestSupport.h"
#include "KxVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using CIE = KxCIEBaseConversion;

constexpr uint32_t kXYZ = KxFourCC("XYZ ");
constexpr uint32_t kLab = KxFourCC("Lab ");
constexpr uint32_t kLCh = KxFourCC("LCh ");
constexpr uint32_t kLuv = KxFourCC("Luv ");
constexpr uint32_t kYxy = KxFourCC("Yxy ");
constexpr uint32_t kYuv = KxFourCC("Yuv ");
constexpr uint32_t kDens = KxFourCC("DENS");

// The chromaticity expected for black, where X + Y + Z is 0 and the quotient has no value of its
// own. It is compared with tolerance 0, so the digits here must give exactly the double the
// conversion returns.
constexpr double kThird = 0.3333333333333333;

using kxtest::ExpectVectorNear;
using kxtest::Vec3;

// A white that differs from D50 so that no formula gets away with the
// default white.
KxVector OtherWhite()
{
    // Y is 100 as for D50, so a lightness of 100 still means the white itself.
    return Vec3(kXYZ, 95.047, 100.0, 108.883);
}

// Random colours inside the box of the white, from deep shadows (the linear
// branch of the lightness function) to the white. No component falls below
// a fifth of the brightest, so that y stays above the clamp of Yxy2XYZ.
std::vector<KxVector> RandomColours(const KxVector& white, int count)
{
    // The fixed seed gives the same colours on every run, so a failure can be repeated.
    std::mt19937 rng(424242);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<KxVector> colours;
    for (int i = 0; i < count; ++i) {
        // With the factor 0.008 the relative luminance stays below 0.008, under the limit of about
        // 0.008856 where the cube root takes over from the straight line. Without these colours
        // the round trips would hardly touch the linear branch.
        const double level = (i % 5 == 0 ? 0.008 : 1.0) * unit(rng);  // every fifth one very dark
        double c[3];
        // Each component gets its own factor between 0.2 and 1, which varies the hue while the
        // shared level sets the brightness.
        for (int k = 0; k < 3; ++k) c[k] = white(k) * level * (0.2 + 0.8 * unit(rng));
        colours.push_back(Vec3(kXYZ, c[0], c[1], c[2]));
    }
    return colours;
}

TEST(KxCIEBaseConversion, LightnessOfLuminance)
{
    EXPECT_DOUBLE_EQ(100.0, CIE::Y2L(100.0));
    EXPECT_NEAR(0.0, CIE::Y2L(0.0), 1e-12);
    // Linear branch: 116 * (7.787... * 0.005 + 16/116) - 16.
    EXPECT_DOUBLE_EQ(116.0 * (7.787037037037037 * 0.005 + 0.13793103448275862) - 16.0,
                     CIE::Y2L(0.5));
    // 18 is divided by 100 before the cube root, which gives a lightness of about 49.5.
    EXPECT_NEAR(116.0 * std::cbrt(0.18) - 16.0, CIE::Y2L(18.0), 1e-12);
}

TEST(KxCIEBaseConversion, WhiteAndBlackAnchorTheFormulas)
{
    const KxVector w = OtherWhite();
    // The white is passed both as the colour and as the reference, so all three ratios are 1 and a
    // and b must vanish.
    ExpectVectorNear(Vec3(kLab, 100, 0, 0), CIE::XYZ2Lab(w, w), 1e-12, "Lab of white");
    ExpectVectorNear(Vec3(kXYZ, 0, 0, 0), CIE::Lab2XYZ(Vec3(kLab, 0, 0, 0), w), 1e-12,
                     "XYZ of Lab black");
    ExpectVectorNear(Vec3(kLuv, 100, 0, 0), CIE::XYZ2Luv(w, w), 1e-12, "Luv of white");
    ExpectVectorNear(Vec3(kYxy, 0, kThird, kThird), CIE::XYZ2Yxy(Vec3(kXYZ, 0, 0, 0)), 0,
                     "Yxy of black");
    ExpectVectorNear(Vec3(kYuv, 0, kThird, kThird), CIE::XYZ2Yuv(Vec3(kXYZ, 0, 0, 0)), 0,
                     "Yu'v' of black");

    // The logarithm of zero has no finite value, yet black must come out as density 4 in all four
    // channels, which corresponds to a reflectance of 0.0001.
    const KxVector densWhite = CIE::XYZ2DensityCMYK(w, w);
    const KxVector densBlack = CIE::XYZ2DensityCMYK(Vec3(kXYZ, 0, 0, 0), w);
    EXPECT_EQ(kDens, densWhite.GetType());
    // The loop below reads four components, so a wrong dimension has to stop the test here.
    ASSERT_EQ(4, densWhite.GetDim());
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(0.0, densWhite(i), 1e-15);
        EXPECT_NEAR(4.0, densBlack(i), 1e-12);
    }
}

TEST(KxCIEBaseConversion, DegenerateChromaticities)
{
    // y below 0.001 divides by 0.001.
    ExpectVectorNear(Vec3(kXYZ, 10 * 0.3 / 0.001, 10, (1 - 0.3 - 0.001) * 10 / 0.001),
                     CIE::Yxy2XYZ(Vec3(kYxy, 10, 0.3, 0)), 1e-9, "Yxy with y = 0");
    // v' = 0 leaves the sum at 0 and gives a negative Z of -5 Y (kept).
    ExpectVectorNear(Vec3(kXYZ, 0, 10, -50), CIE::Yuv2XYZ(Vec3(kYuv, 10, 0.2, 0)), 1e-12,
                     "Yu'v' with v' = 0");
    // Luv below L = 0.01: X = 0 and Z = -5 Y.
    const KxVector nearBlack = CIE::Luv2XYZ(Vec3(kLuv, 0.005, 10, 10), OtherWhite());
    // X must be exactly 0 although u and v are 10: this close to black the chroma is not used.
    EXPECT_EQ(0.0, nearBlack(0));
    EXPECT_GT(nearBlack(1), 0.0);
    EXPECT_DOUBLE_EQ(-5.0 * nearBlack(1), nearBlack(2));
    // Luv of black has no chroma.
    ExpectVectorNear(Vec3(kLuv, 0, 0, 0), CIE::XYZ2Luv(Vec3(kXYZ, 0, 0, 0), OtherWhite()), 1e-12,
                     "Luv of black");
}

TEST(KxCIEBaseConversion, XYZ2YxySumsEveryComponent)
{
    // The sum is 10 + 20 + 30 + 40 = 100, hence x = 0.1 and y = 0.2. Summing only the first three
    // would give 10 / 60, about 0.167.
    const KxVector four(4, kXYZ, 10.0, 20.0, 30.0, 40.0);
    ExpectVectorNear(Vec3(kYxy, 20, 0.1, 0.2), CIE::XYZ2Yxy(four), 1e-15, "four components");
}

TEST(KxCIEBaseConversion, PolarForms)
{
    // Four pairs of functions share the same polar arithmetic and differ only in the types they
    // put on their results, so one set of checks serves them all.
    struct Case {
        std::function<KxVector(const KxVector&)> toPolar, fromPolar;
        uint32_t cartesian, polar;
    } cases[] = {
        {CIE::Lab2LCh, CIE::LCh2Lab, kLab, kLCh},
        {CIE::Jab2JCh, CIE::JCh2Jab, KxFourCC("Jab "), KxFourCC("JCh ")},
        {CIE::Lcs2LcsH, CIE::LcsH2Lcs, KxFourCC("Lcs "), KxFourCC("Lcsh")},
        {CIE::Luv2LChuv, CIE::LChuv2Luv, kLuv, KxFourCC("LChu")},
    };
    for (const Case& c : cases) {
        const std::string name = KxColorType::GetName(c.polar).c_str();
        // The chroma is 10, and the angle of (0, -10) is -90 degrees, which must be reported as
        // 270.
        const KxVector down = c.toPolar(Vec3(c.cartesian, 50, 0, -10));
        EXPECT_EQ(c.polar, down.GetType()) << name;
        ExpectVectorNear(Vec3(c.polar, 50, 10, 270), down, 1e-12, name + " of (50, 0, -10)");
        // A grey has no direction, and its hue is expected to be exactly 0.
        ExpectVectorNear(Vec3(c.polar, 50, 0, 0), c.toPolar(Vec3(c.cartesian, 50, 0, 0)), 0,
                         name + " of grey");
        // 450 is one full turn plus 90 degrees, so the vector points along the positive third
        // component: (0, 10).
        const KxVector up = c.fromPolar(Vec3(c.polar, 50, 10, 450));
        EXPECT_EQ(c.cartesian, up.GetType()) << name;
        ExpectVectorNear(c.fromPolar(Vec3(c.polar, 50, 10, 90)), up, 1e-12, name + " hue 450");
        ExpectVectorNear(Vec3(c.cartesian, 50, 0, 10), up, 1e-12, name + " hue 90");
        // Hues stay in 0 <= h < 360 and the forms invert each other.
        for (double h = 0.5; h < 720; h += 37.25) {
            // Starting from polar values lets the hue run past 360. An input of 373, for example,
            // has to come back as 13.
            const KxVector p = c.toPolar(c.fromPolar(Vec3(c.polar, 40, 25, h)));
            EXPECT_GE(p(2), 0.0);
            EXPECT_LT(p(2), 360.0);
            ExpectVectorNear(Vec3(c.polar, 40, 25, std::fmod(h, 360.0)), p, 1e-9,
                             name + " round trip");
        }
    }
}

// Each formula undone by its inverse, over random colours against two whites.
TEST(KxCIEBaseConversion, InversesRecoverRandomColours)
{
    // The lambdas give formulas that need no white the same two-argument shape as the others, so
    // that one loop can run every pair.
    struct Pair {
        const char* name;
        std::function<KxVector(const KxVector&, const KxVector&)> forward, inverse;
        double tolerance;
    } pairs[] = {
        {"XYZN", CIE::XYZ2XYZNorm, CIE::XYZNorm2XYZ, 1e-12},
        {"Yxy", [](const KxVector& x, const KxVector&) { return CIE::XYZ2Yxy(x); },
         [](const KxVector& v, const KxVector&) { return CIE::Yxy2XYZ(v); }, 1e-9},
        {"Yuv", [](const KxVector& x, const KxVector&) { return CIE::XYZ2Yuv(x); },
         [](const KxVector& v, const KxVector&) { return CIE::Yuv2XYZ(v); }, 1e-9},
        {"Lab", CIE::XYZ2Lab, CIE::Lab2XYZ, 1e-9},
        {"Luv", CIE::XYZ2Luv, CIE::Luv2XYZ, 1e-9},
        {"LCh",
         [](const KxVector& x, const KxVector& w) { return CIE::Lab2LCh(CIE::XYZ2Lab(x, w)); },
         [](const KxVector& v, const KxVector& w) { return CIE::Lab2XYZ(CIE::LCh2Lab(v), w); },
         1e-9},
        {"adaptation",
         [](const KxVector& x, const KxVector& w) { return CIE::XYZ2XYZ(x, w, D50XYZ()); },
         [](const KxVector& v, const KxVector& w) { return CIE::XYZ2XYZ(v, D50XYZ(), w); }, 1e-12},
    };
    for (const KxVector& white : {D50XYZ(), OtherWhite()}) {
        for (const Pair& p : pairs) {
            for (const KxVector& x : RandomColours(white, 200)) {
                const KxVector back = p.inverse(p.forward(x, white), white);
                EXPECT_EQ(kXYZ, back.GetType()) << p.name;
                // The tolerance is relative to a white of Y = 100: 1e-9 in the table allows an
                // error of 1e-7 in X, Y and Z.
                ExpectVectorNear(x, back, p.tolerance * 100.0, p.name);
            }
        }
    }
}

TEST(KxCIEBaseConversion, AdaptationMapsWhiteToWhite)
{
    // The arguments are the colour, the white it was seen under and the white wanted.
    ExpectVectorNear(OtherWhite(), CIE::XYZ2XYZ(D50XYZ(), D50XYZ(), OtherWhite()), 1e-12,
                     "D50 to other");
}

TEST(KxCIEBaseConversion, ShortVectorsAreIndexErrors)
{
    // Two components where three are needed. The calls below pass this vector as the colour and,
    // in one case, as the white, since both are indexed.
    const KxVector two(2, kXYZ, 1.0, 2.0);
    const KxVector w = D50XYZ();
    const std::function<void()> calls[] = {
        [&] { CIE::XYZ2Lab(two, w); },
        [&] { CIE::Lab2XYZ(two, w); },
        [&] { CIE::XYZ2Yuv(two); },
        [&] { CIE::Lab2LCh(two); },
        [&] { CIE::Lab2Lab99(two); },
        [&] { CIE::XYZ2Lab(w, two); },
        [&] { CIE::XYZ2DensityCMYK(two, w); },
    };
    for (const auto& call : calls) EXPECT_EQ(KxErr::IndexError, kxtest::ErrorCodeOf(call));
}

// ---------------------------------------------------------------------------
// DIN99 and DIN99d, checked against their published inverse formulas

constexpr double kDegToRad = 0.017453292519943295;

KxVector Din99ToLab(const KxVector& v)
{
    // Runs the DIN99 steps backwards: the compressed chroma is expanded by the exponential, the
    // second axis is divided by its factor 0.7, and the axes are turned back by 16 degrees. A
    // lightness of 0 or less is passed through, matching the forward formula.
    const double C = std::hypot(v(1), v(2));
    const double h = std::atan2(v(2), v(1));
    const double G = (std::exp(0.045 * C) - 1.0) / 0.045;
    const double e = G * std::cos(h), f = G * std::sin(h) / 0.7;
    const double c16 = std::cos(16 * kDegToRad), s16 = std::sin(16 * kDegToRad);
    const double L = v(0) > 0 ? (std::exp(v(0) / 105.51) - 1.0) / 0.0158 : v(0);
    return Vec3(kLab, L, e * c16 - f * s16, e * s16 + f * c16);
}

KxVector Din99dToXYZ(const KxVector& v, const KxVector& white)
{
    // DIN99d turns the hue by 50 degrees after the compression, so that angle comes off first. The
    // second rotation below then undoes the one made before the compression.
    const double C = std::hypot(v(1), v(2));
    const double h = std::atan2(v(2), v(1)) - 50 * kDegToRad;
    const double G = (std::exp(C / 22.5) - 1.0) / 0.06;
    const double e = G * std::cos(h), f = G * std::sin(h) / 1.14;
    const double c50 = std::cos(50 * kDegToRad), s50 = std::sin(50 * kDegToRad);
    // For a lightness of 100 the exponent is ln 1.36, and (1.36 - 1) / 0.0036 gives 100 again.
    const double L = v(0) > 0 ? (std::exp(v(0) * std::log(1.36) / 100.0) - 1.0) / 0.0036 : v(0);
    // The forward formula replaces X by 1.12 X - 0.12 Z before it computes Lab. The white needs
    // the same treatment, or neutral colours would pick up a tint.
    const KxVector skewedWhite = Vec3(kXYZ, 1.12 * white(0) - 0.12 * white(2), white(1), white(2));
    const KxVector skewed =
        CIE::Lab2XYZ(Vec3(kLab, L, e * c50 - f * s50, e * s50 + f * c50), skewedWhite);
    // Solves X' = 1.12 X - 0.12 Z for X. Y and Z were never altered.
    return Vec3(kXYZ, (skewed(0) + 0.12 * skewed(2)) / 1.12, skewed(1), skewed(2));
}

TEST(KxCIEBaseConversion, Din99AnchorsAndCopy)
{
    // White reaches 105.51 * ln(1 + 0.0158 * 100) = 105.51 * ln 2.58, which is about 100.001 and
    // not exactly 100.
    ExpectVectorNear(Vec3(kLab, 0, 0, 0), CIE::Lab2Lab99(Vec3(kLab, 0, 0, 0)), 0, "black");
    ExpectVectorNear(Vec3(kLab, 105.51 * std::log(2.58), 0, 0),
                     CIE::Lab2Lab99(Vec3(kLab, 100, 0, 0)), 1e-12, "white");
    // The result is a copy of the argument: type and further values stay.
    const KxVector labx(4, KxFourCC("LabX"), 50.0, 20.0, -30.0, 7.0);
    const KxVector r = CIE::Lab2Lab99(labx);
    EXPECT_EQ(KxFourCC("LabX"), r.GetType());
    ASSERT_EQ(4, r.GetDim());
    EXPECT_EQ(7.0, r(3));
    // Shows that a was really converted; a bare copy of the argument would pass the checks above.
    EXPECT_NE(20.0, r(1));
    // Negative lightness stays as it is.
    EXPECT_EQ(-3.0, CIE::Lab2Lab99(Vec3(kLab, -3, 1, 1))(0));
}

TEST(KxCIEBaseConversion, Din99RoundTrips)
{
    for (const KxVector& x : RandomColours(D50XYZ(), 300)) {
        // The DIN99 function starts from Lab, so the random XYZ colours are converted first.
        const KxVector lab = CIE::XYZ2Lab(x, D50XYZ());
        ExpectVectorNear(lab, Din99ToLab(CIE::Lab2Lab99(lab)), 1e-9, "DIN99");
    }
}

TEST(KxCIEBaseConversion, Din99dAnchorsAndRoundTrips)
{
    for (const KxVector& white : {D50XYZ(), OtherWhite()}) {
        // The white takes part in this formula from the start, so the test runs against two
        // whites.
        const KxVector w99 = CIE::XYZ2Lab99d(white, white);
        EXPECT_EQ(kLab, w99.GetType());
        ExpectVectorNear(Vec3(kLab, 100, 0, 0), w99, 1e-12, "DIN99d of the white");
        for (const KxVector& x : RandomColours(white, 300))
            ExpectVectorNear(x, Din99dToXYZ(CIE::XYZ2Lab99d(x, white), white), 1e-9, "DIN99d");
    }
}

}  // namespace
