/*
 * Checks the CIECAM02 colour appearance model, first as a class of its own and then through the
 * entry points in KxCIEBaseConversion. A model is built from a white and five viewing parameters,
 * derives its factors from them, and then converts XYZ to JCh and back. The forward direction is
 * held against a published example. The inverse uses coefficients rounded to five digits, so round
 * trips are close but not exact, and their tolerances are set for that. Where both sides run the
 * same arithmetic, as with the entry points, the results must be equal.
 */
#include "KxCIECAM02.h"

#include "KxCIEBaseConversion.h"
#include "KxColorTestSupport.h"
#include "KxColors.h"
#include "KxMatrix.h"
#include "KxVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr uint32_t kXYZ = KxFourCC("XYZ ");
constexpr uint32_t kJCh = KxFourCC("JCh ");

using kxtest::ExpectValuesNear;
using kxtest::ExpectVectorNear;
using kxtest::Vec3;
using kxtest::XYZ;

// The model with the default viewing conditions (LA 4, Yb 20, F 1, c 0.69,
// Nc 1) and the D50 white.
KxCIECAM02 DefaultD50Model()
{
    return KxCIECAM02(D50XYZ(), 4.0, 20.0, 1.0, 0.69, 1.0);
}

TEST(KxCIECAM02, MatchesThePublishedWorkedExample)
{
    // The worked example of the CIECAM02 technical report.
    const KxCIECAM02 model(XYZ(98.88, 90.0, 32.03), 200.0, 18.0, 1.0, 0.69, 1.0);
    // The expected values have four decimals, so the tolerance is half a unit of the last one.
    ExpectVectorNear(Vec3(kJCh, 48.0314, 38.7789, 191.0452),
                     model.XYZ2JCh(XYZ(19.31, 23.93, 10.14)), 5e-5);
}

TEST(KxCIECAM02, DerivesTheViewingFactorsOfTheDefaults)
{
    const KxCIECAM02 model = DefaultD50Model();
    // n is the background over the white's luminance, 20 / 100. The factor 5 in the line for Nbb
    // is 1 / n.
    EXPECT_DOUBLE_EQ(0.2, model.GetN());
    EXPECT_DOUBLE_EQ(1.48 + std::sqrt(0.2), model.GetZ());
    EXPECT_NEAR(0.725 * std::pow(5.0, 0.2), model.GetNbb(), 1e-15);
    // With LA = 4 the degree of adaptation is 1 - exp(-46 / 92) / 3.6, about 0.8315.
    EXPECT_NEAR(0.83, model.GetD(), 0.005);
}

TEST(KxCIECAM02, WhiteIsNotFullyDiscountedAtLowAdaptation)
{
    // J is 100 because A equals Aw.
    const KxVector jch = DefaultD50Model().XYZ2JCh(D50XYZ());
    EXPECT_EQ(kJCh, jch.GetType());
    // Since D is about 0.83 and not 1, the D50 white keeps a slight tint: its chroma is 2.32
    // instead of 0.
    ExpectValuesNear({100.0, 2.32, 112.5}, jch, {1e-12, 0.005, 0.05});
}

TEST(KxCIECAM02, InverseMissesByTheFiveDigitCoefficients)
{
    const KxCIECAM02 model = DefaultD50Model();
    // The expected values include the error of the rounded coefficients: Y returns as 100.0009,
    // not 100. More exact coefficients in the inverse would make this test fail.
    ExpectVectorNear(XYZ(96.4208, 100.0009, 82.4907), model.JCh2XYZ(model.XYZ2JCh(D50XYZ())), 5e-5);
}

TEST(KxCIECAM02, RoundTripsRandomColoursToAboutTenPpm)
{
    const KxCIECAM02 model = DefaultD50Model();
    // The fixed seed repeats the same colours on every run.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 500; ++i) {
        // Inside the box of the white, with some darkness.
        const double scale = 0.02 + unit(rng);
        // Each channel draws its own factor, so strongly coloured samples with one channel near
        // zero occur as well as near-greys.
        const KxVector x =
            XYZ(96.42 * scale * unit(rng), 100.0 * scale * unit(rng), 82.49 * scale * unit(rng));
        const KxVector back = model.JCh2XYZ(model.XYZ2JCh(x));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(x(c), back(c), 2e-5 * 100.0) << "colour " << i << " channel " << c;
    }
}

TEST(KxCIECAM02, BlackHasNoLightnessAndNoChroma)
{
    const KxVector jch = DefaultD50Model().XYZ2JCh(XYZ(0, 0, 0));
    EXPECT_NEAR(0.0, jch(0), 1e-12);
    EXPECT_NEAR(0.0, jch(1), 1e-9);
}

TEST(KxCIECAM02, NegativeResponsesUseTheLinearBranchesBothWays)
{
    // Responses below zero give A < 0: J follows the linear rule, and the
    // chroma scale 0.1 keeps chroma finite where sqrt(J / 100) has no value.
    const KxCIECAM02 model = DefaultD50Model();
    const KxVector x = XYZ(-2.0, -1.5, -3.0);
    const KxVector jch = model.XYZ2JCh(x);
    // A negative J proves that the input really reached the linear branch; otherwise the round
    // trip below would say nothing about it.
    EXPECT_LT(jch(0), 0.0);
    EXPECT_TRUE(std::isfinite(jch(1)));
    EXPECT_GE(jch(1), 0.0);
    const KxVector back = model.JCh2XYZ(jch);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(x(c), back(c), 1e-3) << c;
}

TEST(KxCIECAM02, ZeroChromaIgnoresTheHue)
{
    const KxCIECAM02 model = DefaultD50Model();
    // Without chroma the hue angle must have no influence, so hue 0 can serve as the reference for
    // the others.
    const KxVector reference = model.JCh2XYZ(KxVector(3, kJCh, 60.0, 0.0, 0.0));
    EXPECT_TRUE(std::isfinite(reference(0)));
    for (double h : {45.0, 90.0, 180.0, 271.0, 359.0}) {
        const KxVector other = model.JCh2XYZ(KxVector(3, kJCh, 60.0, 0.0, h));
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(reference(c), other(c), 1e-12) << "hue " << h;
    }
}

TEST(KxCIECAM02, AabToRgbUsesTheFiveDigitCoefficients)
{
    const KxCIECAM02 model = DefaultD50Model();
    const double A = 30.0, a = 2.0, b = -1.0;
    // 0.32787, 0.32145 and 0.20527 are 460, 451 and 288 over 1403, rounded. Writing the fractions
    // here instead would break the exact comparisons below.
    const double p = (A / model.GetNbb() + 0.305) * 0.32787;
    const KxVector rgb = model.Aab_to_rgb(A, a, b);
    EXPECT_EQ(0u, rgb.GetType());
    EXPECT_DOUBLE_EQ(p + 0.32145 * a + 0.20527 * b, rgb(0));
    EXPECT_DOUBLE_EQ(p - 0.63507 * a - 0.18603 * b, rgb(1));
    EXPECT_DOUBLE_EQ(p - 0.15681 * a - 4.49038 * b, rgb(2));
}

TEST(KxCIECAM02, InverseAdaptationIsLinearAtAndBelowTheOffset)
{
    const KxCIECAM02 model = DefaultD50Model();
    // The forward step adds 0.1 to each response, so 0.1 stands for no signal and must give
    // exactly 0.
    EXPECT_DOUBLE_EQ(0.0, model.inverse_nonlinear_adaptation(0.1));
    EXPECT_DOUBLE_EQ(-0.1 * 27.13 / (4.0 * model.GetFL()), model.inverse_nonlinear_adaptation(0.0));
    EXPECT_GT(model.inverse_nonlinear_adaptation(0.2), 0.0);
}

TEST(KxCIECAM02, FixedMatrices)
{
    const KxMatrix cat02 = XYZ2CAT02();
    // The entries beside the diagonal also settle the orientation, because a transposed matrix has
    // other values there.
    EXPECT_DOUBLE_EQ(0.7328, cat02(0, 0));
    EXPECT_DOUBLE_EQ(0.4296, cat02(0, 1));
    EXPECT_DOUBLE_EQ(-0.1624, cat02(0, 2));
    const KxMatrix hpe = CAT02ToHPE();
    EXPECT_DOUBLE_EQ(0.7409792, hpe(0, 0));
    EXPECT_DOUBLE_EQ(1.015326, hpe(2, 2));
}

// ---------------------------------------------------------------------------
// The entry points of the CIE formulas

TEST(KxCIEBaseConversionCIECAM02, MissingViewingParametersTakeTheDefaults)
{
    const KxVector white = D50XYZ();
    const KxVector x = XYZ(30.0, 25.0, 12.0);
    // Each case pairs a parameter vector with a model whose missing values are written out. The
    // order is LA, Yb, F, c, Nc: a single 64 replaces LA only, and three values leave c and Nc at
    // 0.69 and 1.
    struct Case {
        KxVector params;
        KxCIECAM02 model;
    } cases[] = {
        {KxVector(), KxCIECAM02(white, 4.0, 20.0, 1.0, 0.69, 1.0)},
        {KxVector(1, 0, 64.0), KxCIECAM02(white, 64.0, 20.0, 1.0, 0.69, 1.0)},
        {KxVector(3, 0, 64.0, 18.0, 0.9), KxCIECAM02(white, 64.0, 18.0, 0.9, 0.69, 1.0)},
    };
    for (const Case& c : cases) {
        const KxVector jch = KxCIEBaseConversion::XYZToCIECAM02(x, white, c.params);
        EXPECT_EQ(kJCh, jch.GetType());
        // Compared without a tolerance, since both sides should run the same model with the same
        // parameters.
        EXPECT_EQ(c.model.XYZ2JCh(x), jch) << c.params.GetDim();
        const KxVector back = KxCIEBaseConversion::CIECAM02ToXYZ(jch, white, c.params);
        EXPECT_EQ(kXYZ, back.GetType());
        EXPECT_EQ(c.model.JCh2XYZ(jch), back);
    }
    // Values beyond the fifth are ignored.
    double six[6] = {4.0, 20.0, 1.0, 0.69, 1.0, 1e9};
    // The sixth value is huge, so any use of it would show against the default model of the first
    // case.
    EXPECT_EQ(cases[0].model.XYZ2JCh(x),
              KxCIEBaseConversion::XYZToCIECAM02(x, white, KxVector(6, 0, six)));
}

}  // namespace
