/*
 * Checks the conversion between XYZ and Lcs in both directions, the hue corrections it applies,
 * and the way a colour-type transform derives its dimensions. The helpers at the top rebuild the
 * wedge geometry and the opponent coordinates on their own, so the tests can tell which colours a
 * correction touches and can measure chroma before it is compressed. Random colours come from
 * generators with fixed seeds.
 */
#include "KxLcs.h"

#include "KxCIECAM02.h"
#include "KxColorTestSupport.h"
#include "KxColors.h"
#include "KxMathTools.h"
#include "KxObject.h"
#include "KxTestSupport.h"
#include "KxVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

constexpr uint32_t kXYZ = KxFourCC("XYZ ");
constexpr uint32_t kLcs = KxFourCC("Lcs ");

using kxtest::XYZ;

KxVector Lcs(double L, double a, double b)
{
    return KxVector(3, kLcs, L, a, b);
}

// The reference vectors of the four corrections: (x, y).
const double kWedges[4][2] = {{-66, -20}, {100, -23}, {-23, 83}, {0, -100}};

// True when (a, b) lies strictly inside the 90 degree wedge around (x, y).
bool InWedge(const double v[2], double a, double b)
{
    // Splits (a, b) into d along v and f across it, both in units of the length of v. For v = (0,
    // -100) and the point (10, -60), n is 10000, d is 0.6 and f is 0.1, so the point is inside.
    // Scaling (a, b) scales d and f alike, so only the hue decides. The edges (d = |f|) and the
    // origin count as outside.
    const double n = v[0] * v[0] + v[1] * v[1];
    const double d = (a * v[0] + b * v[1]) / n;
    const double f = (b * v[0] - a * v[1]) / n;
    return d > std::fabs(f);
}

// The wedges overlap in places and leave gaps elsewhere, so a colour may lie in none, one or two
// of them.
bool InAnyWedge(double a, double b)
{
    for (const auto& v : kWedges)
        if (InWedge(v, a, b))
            return true;
    return false;
}

// Chroma of an Lcs colour: the distance from the grey axis, without L.
double Radius(const KxVector& lcs)
{
    return std::hypot(lcs(1), lcs(2));
}

class KxLcsConversionTest : public ::testing::Test {
protected:
    KxLcsConversion lcs{D50XYZ()};
};

TEST_F(KxLcsConversionTest, WorkedValues)
{
    struct Case {
        KxVector xyz, expected;
        double tolerance;
    } cases[] = {
        // The first row of the HPE product sums to 1.00001: the white keeps
        // a trace of colour.
        {D50XYZ(), Lcs(100.0, 0.0023, -0.00014), 5e-5},
        {XYZ(0, 0, 0), Lcs(0, 0, 0), 1e-12},
        {XYZ(20, 20, 20), Lcs(52.026, 2.917, -6.187), 5e-4},  // moved by correction 4
        {XYZ(41.24, 21.26, 1.93), Lcs(51.936, 80.778, 34.750), 5e-4},
        {XYZ(50, 40, 10), Lcs(68.639, 30.400, 37.646), 5e-4},  // in no wedge
    };
    for (const Case& c : cases) {
        const KxVector r = lcs.XYZ2Lcs(c.xyz);
        EXPECT_EQ(kLcs, r.GetType());
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(c.expected(i), r(i), c.tolerance)
                << c.xyz.GetString().c_str() << " channel " << i;
    }
    // Ties the remark on the last row to the wedge geometry: its hue of about 51 degrees falls in
    // the gap between the wedges around (100, -23) and (-23, 83).
    EXPECT_FALSE(InAnyWedge(30.400, 37.646));
}

TEST_F(KxLcsConversionTest, NormIsTheScaledLightnessFunction)
{
    EXPECT_DOUBLE_EQ(1.0, lcs.Norm(1.0));
    // 0.005 lies on the straight piece near black, where Norm is a plain multiple of x; here it
    // gives about 0.0452.
    EXPECT_DOUBLE_EQ(9.032962962962962 * 0.005, lcs.Norm(0.005));
    // The values fall on both sides of the joint at 0.008856451679 and on it. 1.7 shows that the
    // inverse also holds above white.
    for (double x : {0.0, 0.001, 0.008856451679, 0.01, 0.18, 0.5, 1.0, 1.7})
        EXPECT_NEAR(x, lcs.NormInv(lcs.Norm(x)), 1e-9) << x;
}

// Opponent coordinates (a, b) before the chroma compression, from the
// published pieces: full adaptation, HPE, Norm and the opponent rows.
void OpponentOf(const KxLcsConversion& lcs, const KxVector& xyz, const KxVector& white, double& a,
                double& b)
{
    const KxVector wc = XYZ2CAT02() * white;
    KxVector r = XYZ2CAT02() * xyz;
    // Dividing by the white's own response turns the white into three equal values, each the
    // white's Y.
    for (int i = 0; i < 3; ++i) r(i) = r(i) / wc(i) * white(1);
    const KxVector d = CAT02ToHPE() * r;
    double n[3];
    for (int i = 0; i < 3; ++i) n[i] = lcs.Norm(0.01 * d(i));
    // The factors in each row add up to 0, so three equal responses give a = b = 0.
    a = 630 * (n[0] - 12.0 / 11.0 * n[1] + n[2] / 11.0);
    b = 630 * (n[0] + n[1] - 2.0 * n[2]) / 9.0;
}

TEST_F(KxLcsConversionTest, ChromaAboveTheKneeIsCompressedBelow200)
{
    // A hue between the wedges of corrections 3 and 1 with a < 0: no
    // correction and no damping apply, so only the compression acts.
    const double hue = 151.2 * kKxDegToRad;
    // Unit length is enough here, because the wedge test depends on the hue alone. The gap is
    // narrow, from about 150.5 to 151.9 degrees, so the angle has little room to move.
    ASSERT_FALSE(InAnyWedge(std::cos(hue), std::sin(hue)));
    // The compressed radius for a radius r is 200 - 10000 / r, so 300 becomes about 166.67. At r =
    // 100 the formula returns 100 itself, and it approaches 200 without reaching it.
    const double compressed = 200.0 - 10000.0 / 300.0;
    const KxVector xyz =
        lcs.Lcs2XYZ(Lcs(50, compressed * std::cos(hue), compressed * std::sin(hue)));
    double a, b;
    OpponentOf(lcs, xyz, D50XYZ(), a, b);
    // The inverse is measured with the independent helper first; a round trip alone would also
    // pass if both directions shared the same wrong curve.
    EXPECT_NEAR(300.0, std::hypot(a, b), 1e-6);
    EXPECT_NEAR(compressed, Radius(lcs.XYZ2Lcs(xyz)), 1e-9);
}

TEST_F(KxLcsConversionTest, RadiiAtAndBeyond200AreClamped)
{
    // The decompression has no answer at 200 and beyond: such radii are
    // taken as the largest one allowed, and the results stay finite.
    const double hue = 151.2 * kKxDegToRad;
    const KxVector at200 = lcs.Lcs2XYZ(Lcs(50, 200 * std::cos(hue), 200 * std::sin(hue)));
    for (double radius : {200.0, 250.0, 1e6}) {
        const KxVector xyz = lcs.Lcs2XYZ(Lcs(50, radius * std::cos(hue), radius * std::sin(hue)));
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(xyz(i))) << radius;
            EXPECT_NEAR(at200(i), xyz(i), 1e-6 * std::fabs(at200(i))) << radius;
        }
    }
    // Just below the clamp the decompression still grows with the radius.
    const KxVector below = lcs.Lcs2XYZ(Lcs(50, 199.0 * std::cos(hue), 199.0 * std::sin(hue)));
    double a1, b1, a2, b2;
    OpponentOf(lcs, below, D50XYZ(), a1, b1);
    OpponentOf(lcs, at200, D50XYZ(), a2, b2);
    // Solving 199 = 200 - 10000 / r gives r = 10000.
    EXPECT_NEAR(10000.0, std::hypot(a1, b1), 1e-3);
    // A larger radius than at 199 proves that the clamp sits above 199 and not earlier.
    EXPECT_GT(std::hypot(a2, b2), 10000.0);
}

TEST_F(KxLcsConversionTest, RoundTripsAreExactOutsideTheWedgesAndCloseInside)
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const KxVector w = D50XYZ();
    int outside = 0;
    double worst = 0.0;
    for (int i = 0; i < 3000; ++i) {
        const double level = unit(rng);
        // Each channel stays between 5 and 100 percent of the white's, times a common level that
        // also brings in dark colours.
        const KxVector x =
            XYZ(w(0) * level * (0.05 + 0.95 * unit(rng)), w(1) * level * (0.05 + 0.95 * unit(rng)),
                w(2) * level * (0.05 + 0.95 * unit(rng)));
        const KxVector l = lcs.XYZ2Lcs(x);
        const KxVector back = lcs.Lcs2XYZ(l);
        EXPECT_EQ(kXYZ, back.GetType());
        double error = 0.0;
        for (int c = 0; c < 3; ++c) error = std::fmax(error, std::fabs(x(c) - back(c)));
        // The wedges are laid out in a and b, so the converted colour is tested, not the XYZ
        // input.
        if (!InAnyWedge(l(1), l(2))) {
            ++outside;
            EXPECT_LT(error, 1e-9) << x.GetString().c_str();
        }
        worst = std::fmax(worst, error);
    }
    // Without this the strict check above could pass by hardly ever being reached.
    EXPECT_GT(outside, 50);
    // Corrections undone in forward order miss where wedges overlap.
    EXPECT_LT(worst, 0.7);
}

TEST_F(KxLcsConversionTest, InitWhiteRetargets)
{
    const KxVector other = XYZ(95.047, 100.0, 108.883);
    const KxVector before = lcs.XYZ2Lcs(XYZ(30, 20, 10));
    // Setting the same white again must change nothing, and returning to it after another white
    // must give the first result again, so no state of the previous white may remain.
    lcs.InitWhite(D50XYZ());
    EXPECT_EQ(before, lcs.XYZ2Lcs(XYZ(30, 20, 10)));
    lcs.InitWhite(other);
    EXPECT_NEAR(100.0, lcs.XYZ2Lcs(other)(0), 1e-12);
    EXPECT_NE(before, lcs.XYZ2Lcs(XYZ(30, 20, 10)));
    lcs.InitWhite(D50XYZ());
    EXPECT_EQ(before, lcs.XYZ2Lcs(XYZ(30, 20, 10)));
}

// ---------------------------------------------------------------------------
// Hue correction

TEST(KxHueCorrectionTrafo, LeavesTheEdgesAndTheReferencePoint)
{
    // For v = (100, -23) the perpendicular is (23, 100); v plus or minus it gives the two edge
    // points below, with d = 1 and f = 1 or -1.
    const KxHueCorrectionTrafo t(100, -23, -16, 0);
    // v itself, the origin, points on the edges (d = |f|) and outside.
    const double points[][2] = {
        {100, -23}, {0, 0}, {100 + 23, -23 + 100}, {100 - 23, -23 - 100}, {-50, 10}};
    for (const auto& p : points) {
        double a = p[0], b = p[1];
        t.Correct(a, b);
        EXPECT_NEAR(p[0], a, 1e-12);
        EXPECT_NEAR(p[1], b, 1e-12);
    }
    // Inside, the point turns and its position along v stays.
    double a = 50, b = 5;
    t.Correct(a, b);
    EXPECT_GT(std::fabs(b - 5) + std::fabs(a - 50), 0.1);
    // The dot product with v is 4885 before and after, so the correction changes f and leaves d
    // alone.
    EXPECT_NEAR((50 * 100 + 5 * -23), a * 100 + b * -23, 1e-9);
}

TEST(KxHueCorrectionTrafo, InverseUndoesOneCorrectionInsideItsWedge)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const auto& v : kWedges) {
        for (double angle : {-16.0, 10.0}) {
            const KxHueCorrectionTrafo t(v[0], v[1], angle, 0);
            for (int i = 0; i < 200; ++i) {
                // d in (0, 2), |f| < d.
                const double d = 1.0 + 0.999 * unit(rng);
                const double f = d * 0.999 * unit(rng);
                // Reverses the split made in InWedge: d = 0.6 and f = 0.1 with v = (0, -100) give
                // back (10, -60).
                const double a0 = d * v[0] - f * v[1], b0 = d * v[1] + f * v[0];
                double a = a0, b = b0;
                t.Correct(a, b);
                t.CorrectInv(a, b);
                EXPECT_NEAR(a0, a, 1e-9);
                EXPECT_NEAR(b0, b, 1e-9);
            }
        }
    }
}

TEST(KxHueCorrectionTrafo, TransformCorrectsComponentsOneAndTwo)
{
    KxHueCorrectionTrafo forward(0, -100, 10, 0);
    KxHueCorrectionTrafo inverse(0, -100, 10, KxHueCorrectionTrafo::kInverse);
    // A fourth component shows that everything besides components 1 and 2 passes through
    // unchanged.
    const KxVector v(4, kLcs, 40.0, 10.0, -60.0, 3.0);
    const KxVector moved = forward.Transform(v);
    EXPECT_EQ(kLcs, moved.GetType());
    ASSERT_EQ(4, moved.GetDim());
    EXPECT_EQ(40.0, moved(0));
    EXPECT_EQ(3.0, moved(3));
    double a = 10, b = -60;
    forward.Correct(a, b);
    EXPECT_EQ(a, moved(1));
    EXPECT_EQ(b, moved(2));
    // Transform follows the flag given to the constructor, whereas Correct and CorrectInv each
    // have a fixed direction.
    const KxVector back = inverse.Transform(moved);
    EXPECT_NEAR(10.0, back(1), 1e-9);
    EXPECT_NEAR(-60.0, back(2), 1e-9);
}

TEST(KxHueCorrectionTrafo, TypesAndDimensions)
{
    KxHueCorrectionTrafo t(1, 1, 5, 0);
    EXPECT_EQ(0u, t.GetSrcType());
    EXPECT_EQ(0u, t.GetDstType(kLcs));
    EXPECT_EQ(0, t.GetSrcDim());
    // The transform is not bound to a colour type, so its output has as many components as its
    // input.
    EXPECT_EQ(7, t.GetDstDim(7));
    EXPECT_STREQ("KxTrafo", t.GetTypeName());
    EXPECT_EQ(KxErr::SingularMatrixErr, kxtest::ErrorCodeOf([] {
                  // A reference vector of length 0 has no direction to build the wedge on, so the
                  // constructor itself must fail.
                  KxHueCorrectionTrafo singular(0, 0, 5, 0);
              }));  // SingularMatrixErr
}

// A colour-type transform takes its dimensions from its types.
class LabToCMYK : public KxColorTypeTrafo {
public:
    uint32_t GetSrcType() const override { return KxFourCC("Lab "); }
    uint32_t GetDstType(uint32_t) const override { return dst; }
    // Public and changeable, so that the test can switch the destination type on the same object.
    uint32_t dst = KxFourCC("CMYK");
};

TEST(KxColorTypeTrafo, DimensionsFollowTheColourTypes)
{
    LabToCMYK t;
    EXPECT_EQ(3, t.GetSrcDim());
    // CMYK fixes the dimension at 4, and the 9 passed in is ignored. Once the type is 0, the
    // passed dimension is returned instead.
    EXPECT_EQ(4, t.GetDstDim(9));
    t.dst = 0;
    EXPECT_EQ(9, t.GetDstDim(9));
}

}  // namespace
