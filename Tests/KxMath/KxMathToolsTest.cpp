#include "KxMathTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct ScaleCase {
    double x, lo, hi;
    unsigned expected;
};

TEST(KxMathToolsScaling, DoubleToUShortRoundsHalfUpAndClamps)
{
    const ScaleCase cases[] = {
        {0.5, 0, 1, 32768},  // 32767.5 rounds up
        {1.0, 0, 1, 65535}, {-0.1, 0, 1, 0},
        {1.2, 0, 1, 65535}, {0.0, -1, 1, 32768},  // the middle of a symmetric range
        {-1.0, -1, 1, 0},   {2.0, 2, 2, 0},       // x = lo = hi: NaN scale gives 0
        {3.0, 2, 2, 65535},                       // hi = lo, x above
        {1.0, 2, 2, 0},                           // hi = lo, x below
        {kNaN, 0, 1, 0},    {kInf, 0, 1, 65535},
        {-kInf, 0, 1, 0},   {0.5, 1, 0, 32768},  // reversed bounds scale downwards
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " lo=" << c.lo << " hi=" << c.hi);
        EXPECT_EQ(c.expected, double2ushort(c.x, c.lo, c.hi));
    }
}

TEST(KxMathToolsScaling, DoubleToUCharRoundsHalfUpAndClamps)
{
    const ScaleCase cases[] = {
        {0.998, 0, 1, 254},  // 254.49
        {0.999, 0, 1, 255},  // 254.745 reaches the 254.5 threshold
        {0.5, 0, 1, 128},   {-3.0, 0, 1, 0},   {7.0, 0, 1, 255},
        {5.0, 5, 5, 0},     {kNaN, 0, 100, 0}, {kNaN, kNaN, kNaN, 0},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " lo=" << c.lo << " hi=" << c.hi);
        EXPECT_EQ(c.expected, double2uchar(c.x, c.lo, c.hi));
    }
}

TEST(KxMathToolsScaling, IntegerToDoubleHitsBothBounds)
{
    EXPECT_DOUBLE_EQ(1.0, ushort2double(65535, -1, 1));
    EXPECT_DOUBLE_EQ(-1.0, ushort2double(0, -1, 1));
    EXPECT_DOUBLE_EQ(10.0, uchar2double(0, 10, 20));
    EXPECT_DOUBLE_EQ(20.0, uchar2double(255, 10, 20));
}

// Every integer of the range survives the way to a double and back, for
// bounds of the kinds the colour code uses.
TEST(KxMathToolsScaling, RoundTripIsExactForEveryValue)
{
    const double bounds[][2] = {{0, 1},      {-1, 1},       {0, 100}, {0, 255},
                                {-128, 128}, {1000, 30000}, {100, 0}};
    for (const auto& b : bounds) {
        SCOPED_TRACE(testing::Message() << "lo=" << b[0] << " hi=" << b[1]);
        int ushortFailures = 0;
        for (unsigned u = 0; u <= 65535; ++u) {
            const auto value = static_cast<unsigned short>(u);
            if (double2ushort(ushort2double(value, b[0], b[1]), b[0], b[1]) != value)
                ++ushortFailures;
        }
        EXPECT_EQ(0, ushortFailures);
        for (unsigned u = 0; u <= 255; ++u) {
            const auto value = static_cast<unsigned char>(u);
            EXPECT_EQ(value, double2uchar(uchar2double(value, b[0], b[1]), b[0], b[1])) << u;
        }
    }
}

TEST(KxMathToolsInterpolation, LineThroughTwoPoints)
{
    EXPECT_DOUBLE_EQ(2.0, InterpolateLinear(0, 0, 2, 4, 1));
    EXPECT_DOUBLE_EQ(8.0, InterpolateLinear(0, 0, 2, 4, 4));     // extrapolates
    EXPECT_DOUBLE_EQ(15.0, InterpolateLinear(1, 10, 1, 20, 5));  // same x: the mean
    EXPECT_DOUBLE_EQ(15.0, InterpolateLinear(1, 10, 1 + 1e-9, 20, 5));
}

struct QuadraticCase {
    double a, b, c;
    int roots;
    double r1, r2;
};

TEST(KxMathToolsQuadratic, RootsInStableForm)
{
    const QuadraticCase cases[] = {
        {1, -3, 2, 2, 2, 1},  {1, 2, 1, 1, -1, -1},
        {1, 0, 1, 0, 0, 1},                        // complex: real part 0, imaginary part 1
        {1, -2, 5, 0, 1, -2},                      // negative b: the imaginary part flips sign
        {0, 2, -4, 1, 2, 2},  {0, 0, 0, 1, 0, 0},  // 0 = 0 reports the root 0
        {3, 0, 0, 1, 0, 0},                        // a*x^2 = 0: the double root 0, not 0/0
        {-2, 0, 0, 1, 0, 0},  {2, 0, -8, 2, -2, 2},
    };
    for (const QuadraticCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " b=" << c.b << " c=" << c.c);
        double r1 = kNaN, r2 = kNaN;
        EXPECT_EQ(c.roots, KxSolveQuadraticEquation(c.a, c.b, c.c, &r1, &r2));
        EXPECT_DOUBLE_EQ(c.r1, r1);
        EXPECT_DOUBLE_EQ(c.r2, r2);
    }
}

TEST(KxMathToolsQuadratic, SmallRootKeepsPrecision)
{
    // The textbook formula loses the small root of x^2 + 1e8 x + 1 to
    // cancellation; the stable form keeps it.
    double r1 = 0, r2 = 0;
    ASSERT_EQ(2, KxSolveQuadraticEquation(1, 1e8, 1, &r1, &r2));
    EXPECT_DOUBLE_EQ(-1e8, r1);
    EXPECT_DOUBLE_EQ(-1e-8, r2);
}

TEST(KxMathToolsQuadratic, OutputsUntouchedWithoutRootsAndNullOutputsAllowed)
{
    double r1 = 7, r2 = 8;
    EXPECT_EQ(0, KxSolveQuadraticEquation(0, 0, 5, &r1, &r2));
    EXPECT_EQ(7, r1);
    EXPECT_EQ(8, r2);

    EXPECT_EQ(2, KxSolveQuadraticEquation(1, -3, 2, nullptr, &r2));
    EXPECT_DOUBLE_EQ(1.0, r2);
    EXPECT_EQ(1, KxSolveQuadraticEquation(0, 2, -4, &r1, nullptr));
    EXPECT_DOUBLE_EQ(2.0, r1);
    EXPECT_EQ(0, KxSolveQuadraticEquation(1, 0, 1, nullptr, nullptr));
}

TEST(KxStatistic, NewStatisticIsInitialised)
{
    KxStatistic s;
    EXPECT_EQ(0, s.GetCount());
    EXPECT_EQ(-1, s.GetMaxId());
    EXPECT_EQ(-1, s.minId);
    EXPECT_EQ(0.0, s.sum);
    EXPECT_EQ(0.0, s.max);
    EXPECT_EQ(0u, s.firstTick);
}

TEST(KxStatistic, FirstValueSetsExtremesButNoIds)
{
    KxStatistic s;
    EXPECT_EQ(1, s.AddValue(3));
    EXPECT_EQ(3.0, s.max);
    EXPECT_EQ(3.0, s.min);
    EXPECT_EQ(-1, s.GetMaxId());
    EXPECT_EQ(-1, s.minId);
    EXPECT_LE(s.firstTick, s.lastTick);
}

TEST(KxStatistic, IdsFollowStrictNewExtremes)
{
    KxStatistic s;
    s.AddValue(5);
    s.AddValue(9);
    EXPECT_EQ(s.GetCount() - 1, s.GetMaxId());  // 9 set a new maximum
    s.AddValue(9);                              // a tie does not move the id
    EXPECT_EQ(3, s.GetCount());
    EXPECT_EQ(1, s.GetMaxId());
    EXPECT_EQ(9.0, s.max);
    EXPECT_EQ(5.0, s.min);
    EXPECT_EQ(-1, s.minId);
    s.AddValue(-2);
    EXPECT_EQ(3, s.minId);
    EXPECT_DOUBLE_EQ(21.0, s.sum);
    EXPECT_DOUBLE_EQ(25 + 81 + 81 + 4, s.sumSq);
}

TEST(KxStatistic, InitStartsAgain)
{
    KxStatistic s;
    s.AddValue(1);
    s.AddValue(4);
    KxStatistic& same = s.Init();
    EXPECT_EQ(&s, &same);
    EXPECT_EQ(0, s.GetCount());
    EXPECT_EQ(-1, s.GetMaxId());
    s.AddValue(-7);
    EXPECT_EQ(-7.0, s.max);  // the first value after Init sets both extremes
    EXPECT_EQ(-7.0, s.min);
}

}  // namespace
