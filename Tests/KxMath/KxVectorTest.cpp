/*
 * Checks the observable behaviour of KxVector, a vector of doubles with a type tag, from its
 * storage up to its text form. Tests build inputs with Vec and compare through Values, so a
 * failure prints plain numbers. The storage tests establish that up to eight values stay inline
 * and longer vectors share a counted block until someone writes. Arithmetic, range, interpolation
 * and scaling tests then fix results and error codes, mostly from tables of cases run in a loop.
 * The last groups write and read text and streams, and a stream must be set back to its start
 * between the two.
 */
#include "KxVector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "KxColors.h"
#include "KxMath/KxMathTestSupport.h"
#include "KxString.h"
#include "KxTestSupport.h"

namespace {

// KxFourCC puts the first character in the highest byte: "XYZ " is 0x58595A20, which WriteThenRead
// expects in decimal as 1482250784.
constexpr uint32_t kXYZ = KxFourCC("XYZ ");
constexpr uint32_t kRGB = KxFourCC("RGB ");
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The dimension comes from the length of the list, so Vec({}) gives an empty vector. The local
// array dies on return, so the result has to hold its own values.
KxVector Vec(std::initializer_list<double> values, uint32_t type = 0)
{
    std::vector<double> v(values);
    return KxVector(static_cast<int>(v.size()), type, v.data());
}

// Copies the values out so that EXPECT_EQ compares them as doubles. This differs from KxVector's
// own ==: here -0.0 equals 0.0, a NaN equals nothing, and the type is not looked at, which is why
// tests check GetType separately.
std::vector<double> Values(const KxVector& v)
{
    std::vector<double> out(static_cast<size_t>(v.GetDim()));
    v.GetData(out.data());
    return out;
}

// ---------------------------------------------------------------------------
// Storage: inline values, shared blocks, copy on write

TEST(KxVectorStorage, EmptyVectorHasNothing)
{
    // A null data pointer is accepted by this constructor. On an empty vector the sums and lengths
    // are 0, but a minimum has no meaningful value and is an error.
    const KxVector v(0, 0, nullptr);
    EXPECT_EQ(0, v.GetDim());
    EXPECT_EQ(0u, v.GetType());
    EXPECT_TRUE(v.IsInline());
    EXPECT_EQ(0.0, v.Length());
    EXPECT_EQ(0.0, v.LengthSqr());
    EXPECT_EQ(0.0, v.Sum());
    ExpectKxError(KxErr::DimMismatch, [&] { v.Min(); });
    EXPECT_EQ("", std::string(v.GetString().c_str()));
}

TEST(KxVectorStorage, ColourVectorsNeverTouchTheHeap)
{
    // The results are carried out of the block in plain variables, so the counter sees the vector
    // operations and not what the EXPECT macros may allocate.
    double last = 0.0;
    bool inlineAtEnd = false;
    long allocations = -1;
    {
        AllocationCounter counter;
        KxVector a(3, kXYZ, 96.42, 100.0, 82.49);
        // Eight is the largest dimension kept inline; the next test shows that nine needs a block.
        KxVector b(8, kRGB, nullptr);
        b.Fill(2.0);
        KxVector c(a);
        c[0] = 1.0;
        c += a;
        // Chained operators also create temporaries, and those must stay inline too.
        KxVector d = a + c - a;
        d = MulElems(d, c) * 0.5;
        // Growing from 3 to 8 values still fits the inline storage, so no block may appear here.
        d.SetDim(8);
        d.Limit(0.0, 50.0);
        // Each element of b is 2, so PowSign(2.0) makes each one 4. That is the value later read
        // from c[7].
        d = b.PowSign(2.0);
        // The casts select the assignment of the KxVectorData interface instead of KxVector's own.
        // It also has to take c from 3 to 8 values without allocating.
        static_cast<KxVectorData&>(c) = static_cast<const KxVectorData&>(d);
        inlineAtEnd = c.IsInline();
        last = c[7];
        allocations = counter.Count();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_TRUE(inlineAtEnd);
    EXPECT_EQ(4.0, last);
}

TEST(KxVectorStorage, LongVectorsShareUntilWritten)
{
    // The cost of one block is measured rather than assumed, so the test holds even if a block
    // takes more than one allocation.
    long perBlock = 0;
    {
        AllocationCounter counter;
        KxVector probe(9, 0, nullptr);
        perBlock = counter.Count();
    }
    ASSERT_GT(perBlock, 0);

    // Nine values are one more than fits inline. Null data means zeros, not uninitialised memory.
    KxVector a(9, kXYZ, nullptr);
    EXPECT_FALSE(a.IsInline());
    EXPECT_EQ(std::vector<double>(9, 0.0), Values(a));

    long afterCopies = -1, afterFirstWrite = -1, afterSecondWrite = -1;
    {
        AllocationCounter counter;
        KxVector b(a);
        // Multiplying by 1 and raising to the power 1 change no value, so they keep sharing the
        // block. With a, b, c and d on it, the share count is 4.
        KxVector c = a * 1.0;
        c *= 1.0;
        KxVector d = c.PowSign(1.0);
        afterCopies = counter.Count();
        const bool sharedValues =
            a.GetValuePtr() == b.GetValuePtr() && a.GetValuePtr() == d.GetValuePtr();
        const int32_t sharers = a.GetShareCount();

        // The first write moves b to a block of its own: a's count drops from 4 to 3 and b's is 1.
        // The second write finds a count of 1 and must not allocate again.
        b[0] = 7.0;
        afterFirstWrite = counter.Count();
        b[1] = 8.0;
        afterSecondWrite = counter.Count();
        EXPECT_TRUE(sharedValues);
        EXPECT_EQ(4, sharers);
        EXPECT_EQ(3, a.GetShareCount());
        EXPECT_EQ(1, b.GetShareCount());
        // Access through a const reference picks the read-only overload. On the non-const a, the
        // same call syntax would unshare.
        const KxVector& readOnly = a;
        EXPECT_EQ(0.0, readOnly(0));
        EXPECT_EQ(7.0, b.Value(0));
        EXPECT_EQ(3, a.GetShareCount()) << "reading does not unshare";
        // The writable overload cannot know whether its reference will be written, so the mere
        // call detaches a. The old block stays with c and d.
        a(1);
        EXPECT_EQ(1, a.GetShareCount()) << "writable access unshares";
    }
    EXPECT_EQ(0, afterCopies) << "copies only add a reference";
    EXPECT_EQ(perBlock, afterFirstWrite) << "the first write allocates one block";
    EXPECT_EQ(perBlock, afterSecondWrite) << "an own block is written in place";
    EXPECT_EQ(1, a.GetShareCount());
}

TEST(KxVectorStorage, EveryWriterUnsharesFirst)
{
    // Ten values force a shared block. With eight or fewer the copy would hold its values inline,
    // and the test would prove nothing.
    const KxVector original = Vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // One entry for each way to change a vector, including shrinking ones such as SetData and
    // SetString. In v += v the operand is the vector being detached, so its values must survive
    // the switch of blocks. A new mutating method belongs in this list.
    const std::vector<std::function<void(KxVector&)>> writers = {
        [](KxVector& v) { v(0) = 0.0; },
        [](KxVector& v) { v[1] = 0.0; },
        [](KxVector& v) { v *= 2.0; },
        [](KxVector& v) { v += v; },
        [](KxVector& v) { v.Fill(0.0); },
        [](KxVector& v) { v.Limit(2.0, 3.0); },
        [](KxVector& v) { v.Limit(Vec({5}), Vec({}), 0, 0); },
        [](KxVector& v) {
            v.SetData(2, std::vector<double>{0, 0}.data());
        },
        [](KxVector& v) { v.SetValues(3, 0.0, 0.0, 0.0); },
        [](KxVector& v) { v.SetString(KxString("0 0")); },
        [](KxVector& v) {
            static_cast<KxVectorData&>(v) = static_cast<const KxVectorData&>(Vec({0}));
        },
    };
    for (size_t i = 0; i < writers.size(); ++i) {
        SCOPED_TRACE(i);
        KxVector copy(original);
        writers[i](copy);
        // The expected values are built afresh, because a writer that forgot to unshare would
        // alter original itself.
        EXPECT_EQ(Values(Vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), Values(original));
    }
}

// Every pass takes two references to one block, detaches one by writing, and drops the other by
// assignment, so eight threads keep changing the same share count.
TEST(KxVectorStorage, SharedBlocksAcrossThreads)
{
    const KxVector spectrum(36, KxFourCC("refl"), nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The loop variable t is captured by value because it changes while threads run. Capturing
        // spectrum by reference works because the threads are joined before it goes out of scope.
        threads.emplace_back([&spectrum, t] {
            for (int i = 0; i < 2000; ++i) {
                KxVector copy(spectrum);
                KxVector second = copy;
                second[i % 36] = t + 1.0;
                copy = second;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // A lost increment or decrement would leave a count other than 1, and a write into the shared
    // block would make the sum non-zero.
    EXPECT_EQ(1, spectrum.GetShareCount());
    EXPECT_EQ(0.0, spectrum.Sum());
}

TEST(KxVectorStorage, SetDimKeepsStorageWithinCapacity)
{
    KxVector v = Vec({1, 2, 3, 4, 5});
    // Shrinking only lowers the dimension. The values 4 and 5 stay behind it and reappear when the
    // vector grows back to 5.
    v.SetDim(3);
    v.SetDim(5);
    EXPECT_EQ(Values(Vec({1, 2, 3, 4, 5})), Values(v)) << "no clearing within capacity";
    // Twelve exceeds the inline capacity, so the five values move to a block and the seven new
    // places are zeroed.
    v.SetDim(12);
    EXPECT_EQ(Values(Vec({1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0})), Values(v));
    EXPECT_FALSE(v.IsInline());

    v.SetDim(3);
    EXPECT_FALSE(v.IsInline()) << "a shrunk vector keeps its block";
    v = Vec({4, 5});
    EXPECT_TRUE(v.IsInline()) << "assigning an inline vector returns to inline storage";
    EXPECT_EQ(Values(Vec({4, 5})), Values(v));

    // A new vector holds zeros beyond its dimension, whichever way it is made.
    KxVector fromValues = Vec({1, 2});
    KxVector fromArguments(2, 0, 1.0, 2.0);
    // Since growing within capacity clears nothing, the constructors themselves must zero the
    // unused inline places, or stale memory would show up here as values.
    for (KxVector* grown : {&fromValues, &fromArguments}) {
        grown->SetDim(KxVector::kInlineDim);
        EXPECT_EQ(Values(Vec({1, 2, 0, 0, 0, 0, 0, 0})), Values(*grown));
    }
}

TEST(KxVectorStorage, NegativeDimensionsAreArgumentErrors)
{
    ExpectKxError(KxErr::ArgErr, [] { KxVector v(-1, 0, nullptr); });
    // The constructor taking values is a separate path from the one taking a pointer and needs its
    // own check.
    ExpectKxError(KxErr::ArgErr, [] { KxVector v(-2, 0, 1.0, 2.0); });
    KxVector v = Vec({1, 2});
    ExpectKxError(KxErr::ArgErr, [&] { v.SetDim(-1); });
    ExpectKxError(KxErr::ArgErr, [&] { v.SetValues(-1); });
    EXPECT_EQ(Values(Vec({1, 2})), Values(v)) << "a failed call changes nothing";
}

TEST(KxVectorStorage, ConstructorsAndInterfaceAssignment)
{
    // Missing places are filled with zeros: dimension 6 with four values gives 1, 2, 3, 4, 0, 0.
    // In the next case dimension 2 keeps only the first two of four.
    const KxVector four(6, kRGB, 1.0, 2.0, 3.0, 4.0);
    EXPECT_EQ(Values(Vec({1, 2, 3, 4, 0, 0})), Values(four));
    EXPECT_EQ(Values(Vec({1, 2})), Values(KxVector(2, 0, 1.0, 2.0, 3.0, 4.0)));

    // The plug-in writes into the host's vector through the interface only.
    KxVector host = Vec({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    // Eleven values put host on a block that this copy shares. The assignment through the
    // interface must therefore detach host, or these nines would be overwritten.
    const KxVector shared(host);
    KxVectorData& target = host;
    target = static_cast<const KxVectorData&>(four);
    EXPECT_EQ(kRGB, host.GetType());
    EXPECT_EQ(Values(four), Values(host));
    EXPECT_EQ(11, shared.GetDim());
    EXPECT_EQ(9.0, shared(0));

    // Building from the interface copies the values instead of joining the block, although the
    // object behind the reference is a KxVector. A count of 1 shows it.
    const KxVector fromInterface(static_cast<const KxVectorData&>(shared));
    EXPECT_EQ(1, fromInterface.GetShareCount()) << "owns its values";
    EXPECT_EQ(Values(shared), Values(fromInterface));
}

TEST(KxVectorStorage, IndexChecks)
{
    KxVector v = Vec({1, 2});
    const KxVector& cv = v;
    // One below the start, the first index past the end, and one far out. The const and writable
    // overloads of both operators are checked separately.
    for (int i : {-1, 2, 100}) {
        SCOPED_TRACE(i);
        ExpectKxError(KxErr::IndexError, [&] { cv(i); });
        ExpectKxError(KxErr::IndexError, [&] { cv[i]; });
        ExpectKxError(KxErr::IndexError, [&] { v(i) = 0.0; });
        ExpectKxError(KxErr::IndexError, [&] { v[i] = 0.0; });
    }
}

// ---------------------------------------------------------------------------
// Arithmetic

TEST(KxVectorArithmetic, UnequalDimensionsAreDimMismatch)
{
    const KxVector a = Vec({1, 2, 3});
    const KxVector b = Vec({1, 2});
    // This copy is the target of the failing +=, and the last check shows that the dimensions are
    // compared before anything is written.
    KxVector c = a;
    const std::vector<std::function<void()>> ops = {
        [&] { a + b; },
        [&] { a - b; },
        [&] { c += b; },
        [&] { MulElems(a, b); },
        [&] { DivElems(a, b, false); },
        [&] { a.Distance(b); },
        [&] { a.DistanceSqr(b); },
    };
    for (size_t i = 0; i < ops.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectKxError(KxErr::DimMismatch, ops[i]);
    }
    EXPECT_EQ(Values(a), Values(c));
}

TEST(KxVectorArithmetic, ResultsCarryTheFirstType)
{
    const KxVector a = Vec({1, 2}, kXYZ);
    const KxVector b = Vec({3, 4}, kRGB);
    EXPECT_EQ(kXYZ, (a + b).GetType());
    EXPECT_EQ(kXYZ, (a - b).GetType());
    EXPECT_EQ(kXYZ, MulElems(a, b).GetType());
    EXPECT_EQ(kRGB, (2.0 * b).GetType());
    EXPECT_EQ(Values(Vec({-2, -2})), Values(a - b));
    EXPECT_EQ(Values(Vec({3, 8})), Values(MulElems(a, b)));
    EXPECT_EQ(Values(Vec({6, 8})), Values(2.0 * b));
    // (1 - 3)² + (2 - 4)² = 8; the different types do not stop the calculation. Two empty vectors
    // have distance 0 rather than an error.
    EXPECT_EQ(8.0, a.DistanceSqr(b));
    EXPECT_EQ(0.0, KxVector().Distance(KxVector()));
}

TEST(KxVectorArithmetic, DivElems)
{
    const KxVector a = Vec({1, 2});
    const KxVector b = Vec({0, 4});
    // With the check off, a zero divisor leaves the numerator as it is: 1 / 0 gives 1, while 2 / 4
    // gives 0.5. The check is on by default, and -0.0 counts as zero.
    EXPECT_EQ(Values(Vec({1, 0.5})), Values(DivElems(a, b, false)));
    ExpectKxError(KxErr::DivZero, [&] { DivElems(a, b, true); });
    ExpectKxError(KxErr::DivZero, [&] { DivElems(a, b); });
    ExpectKxError(KxErr::DivZero, [&] { DivElems(a, Vec({-0.0, 1})); });
    EXPECT_TRUE(std::isnan(DivElems(a, Vec({kNaN, 1}))(0))) << "a NaN divisor is not zero";
}

TEST(KxVectorArithmetic, PowSign)
{
    // The power is taken of the magnitude and the sign put back, so -3 becomes -9. With exponent 0
    // the result is the sign alone, and zero stays 0 where std::pow(0, 0) would give 1.
    const KxVector v = Vec({-3, 0, 2}, kXYZ);
    EXPECT_EQ(Values(Vec({-9, 0, 4})), Values(v.PowSign(2.0)));
    EXPECT_EQ(Values(Vec({-1, 0, 1})), Values(v.PowSign(0.0)));
    EXPECT_EQ(kXYZ, v.PowSign(2.0).GetType());
}

// Comparing bytes separates 0.0 from -0.0, which differ in the sign bit, and makes NaNs of equal
// bits equal. The dimension counts but the type does not. 2.0000000000000004 is the next double
// after 2, so there is no tolerance, and the nine-value case compares two separate blocks by
// content.
TEST(KxVectorArithmetic, EqualityIsBytewise)
{
    const KxVector nanA = Vec({kNaN});
    const KxVector nanB = Vec({kNaN});
    const struct {
        KxVector a, b;
        bool equal;
    } cases[] = {
        {Vec({0.0}), Vec({-0.0}), false},
        {nanA, nanB, true},
        {Vec({1, 2}, kXYZ), Vec({1, 2}, kRGB), true},
        {Vec({1, 2}), Vec({1, 2, 0}), false},
        {Vec({1, 2}), Vec({1, 2.0000000000000004}), false},
        {KxVector(), KxVector(0, kXYZ, nullptr), true},
        {Vec({1, 2, 3, 4, 5, 6, 7, 8, 9}), Vec({1, 2, 3, 4, 5, 6, 7, 8, 9}), true},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].equal, cases[i].a == cases[i].b);
        EXPECT_EQ(!cases[i].equal, cases[i].a != cases[i].b);
    }
}

// ---------------------------------------------------------------------------
// Ranged statistics and edits

TEST(KxVectorRanges, Statistics)
{
    // Ranges are inclusive, and -1 stands for the open end on either side. Only Sum clips a range
    // to the vector or returns 0 for an empty one: 2..100 adds 5 + 1 = 6. AbsMax returns the value
    // with its sign, and on a tie such as -5 and 5 the earlier one wins.
    const KxVector v = Vec({3, -5, 5, 1});
    const struct {
        const char* name;
        std::function<double(int, int)> op;
        int from, to;
        double expected;
    } cases[] = {
        {"Sum", [&](int f, int t) { return v.Sum(f, t); }, -1, -1, 4},
        {"Sum", [&](int f, int t) { return v.Sum(f, t); }, 1, 2, 0},
        {"Sum past the end", [&](int f, int t) { return v.Sum(f, t); }, 2, 100, 6},
        {"Sum from past the end", [&](int f, int t) { return v.Sum(f, t); }, 7, 100, 0},
        {"Sum reversed", [&](int f, int t) { return v.Sum(f, t); }, 3, 1, 0},
        {"Min", [&](int f, int t) { return v.Min(f, t); }, -1, -1, -5},
        {"Min", [&](int f, int t) { return v.Min(f, t); }, 2, -1, 1},
        {"Max", [&](int f, int t) { return v.Max(f, t); }, -1, -1, 5},
        {"AbsMax earlier wins", [&](int f, int t) { return v.AbsMax(f, t); }, -1, -1, -5},
        {"AbsMax", [&](int f, int t) { return v.AbsMax(f, t); }, 2, 3, 5},
        {"Average", [&](int f, int t) { return v.Average(f, t); }, -1, -1, 1},
        {"Average", [&](int f, int t) { return v.Average(f, t); }, 0, 1, -1},
        {"Length single", [&](int f, int t) { return v.Length(f, t); }, 1, 1, 5},
        {"Length", [&](int f, int t) { return v.Length(f, t); }, 0, 1, std::sqrt(34.0)},
        {"LengthSqr", [&](int f, int t) { return v.LengthSqr(f, t); }, -1, -1, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.from << ".." << c.to);
        EXPECT_DOUBLE_EQ(c.expected, c.op(c.from, c.to));
    }
}

TEST(KxVectorRanges, BadRangesAreIndexErrors)
{
    KxVector v = Vec({1, 2, 3});
    // With three elements these are a start at the dimension, an end at the dimension, a reversed
    // range, and one wholly outside. Sum is left out of the loop because it accepts such ranges.
    const std::vector<std::pair<int, int>> ranges = {{3, -1}, {0, 3}, {2, 1}, {5, 5}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(testing::Message() << r.first << ".." << r.second);
        ExpectKxError(KxErr::IndexError, [&] { v.Length(r.first, r.second); });
        ExpectKxError(KxErr::IndexError, [&] { v.LengthSqr(r.first, r.second); });
        ExpectKxError(KxErr::IndexError, [&] { v.Min(r.first, r.second); });
        ExpectKxError(KxErr::IndexError, [&] { v.Max(r.first, r.second); });
        ExpectKxError(KxErr::IndexError, [&] { v.AbsMax(r.first, r.second); });
        ExpectKxError(KxErr::IndexError, [&] { v.Average(r.first, r.second); });
        ExpectKxError(KxErr::IndexError, [&] { v.Fill(0.0, r.first, r.second); });
        ExpectKxError(KxErr::IndexError, [&] { v.Limit(0.0, 1.0, r.first, r.second); });
    }
    // Fill and Limit check their range before they touch a value.
    EXPECT_EQ(Values(Vec({1, 2, 3})), Values(v));
}

// Over the default whole range, statistics of nothing are DimMismatch while edits simply do
// nothing, even with bounds longer than the vector. An explicit 0..0 names an element that does
// not exist, so it is an IndexError instead.
TEST(KxVectorRanges, EmptyVectors)
{
    KxVector empty;
    for (const auto& op :
         std::vector<std::function<void()>>{[&] { empty.Max(); }, [&] { empty.AbsMax(); },
                                            [&] { empty.Average(); }, [&] { empty.Min(); }})
        ExpectKxError(KxErr::DimMismatch, op);
    empty.Fill(1.0);
    empty.Limit(0.0, 1.0);
    empty.Limit(Vec({0}), Vec({1}));
    EXPECT_EQ(0, empty.GetDim());
    ExpectKxError(KxErr::IndexError, [&] { empty.Fill(1.0, 0, 0); });
}

TEST(KxVectorRanges, FillAndLimit)
{
    KxVector v = Vec({-1, 50, 101});
    v.Limit(0.0, 100.0);
    EXPECT_EQ(Values(Vec({0, 50, 100})), Values(v));

    v.Fill(7.0, 1, -1);
    EXPECT_EQ(Values(Vec({0, 7, 7})), Values(v));

    // Bounds shorter than the vector leave the rest unbounded on that side.
    KxVector w = Vec({-5, -5, 500, 500});
    // The lower bounds cover indexes 0 to 2 and the upper bound only index 0. Both -5 values rise
    // to 0, while the 500 at index 2 has no upper bound and the one at index 3 has none at all.
    w.Limit(Vec({0, 0, 0}), Vec({10}));
    EXPECT_EQ(Values(Vec({0, 0, 500, 500})), Values(w));
}

// ---------------------------------------------------------------------------
// Interpolation

TEST(KxVectorInterpolation, ValueAndIndex)
{
    // InterpolateValue maps 0..1 onto the samples: 0.25 of two intervals is position 0.5, which
    // gives 5. InterpolateIndex is the inverse: 15 lies at position 1.5, and 1.5 / 2 = 0.75. Both
    // clamp outside their range, and the inverse works on falling samples too.
    const KxVector up = Vec({0, 10, 20});
    const KxVector down = Vec({20, 10, 0});
    // The value 10 sits at indexes 1 and 2. Going right ends at index 2, hence the expected 2 / 3.
    const KxVector flat = Vec({0, 10, 10, 20});  // an equal sample: the bisection goes right
    const struct {
        const KxVector& v;
        bool index;
        double x, expected;
    } cases[] = {
        {up, false, 0.5, 10}, {up, false, 0.25, 5},      {up, false, -1, 0},
        {up, false, 2, 20},   {up, true, 15, 0.75},      {up, true, -3, 0},
        {up, true, 30, 1},    {down, true, 15, 0.25},    {down, true, 25, 0},
        {down, true, -1, 1},  {flat, true, 10, 2.0 / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.index ? "index " : "value ") << c.x);
        EXPECT_DOUBLE_EQ(c.expected,
                         c.index ? c.v.InterpolateIndex(c.x) : c.v.InterpolateValue(c.x));
    }
    // Linear interpolation would give 0.4 here; with the samples so close together, the result is
    // fixed at 0.5.
    EXPECT_EQ(0.5, Vec({0, 1e-9}).InterpolateIndex(0.4e-9))
        << "samples this close give their middle";
    // A single sample is returned whatever x is, even by InterpolateIndex, and an empty vector
    // hands x back unchanged. A NaN position is refused.
    EXPECT_EQ(4.0, Vec({4}).InterpolateIndex(123.0));
    EXPECT_EQ(4.0, Vec({4}).InterpolateValue(0.7));
    EXPECT_EQ(0.3, KxVector().InterpolateValue(0.3));
    EXPECT_EQ(0.3, KxVector().InterpolateIndex(0.3));
    ExpectKxError(KxErr::IndexError, [&] { up.InterpolateValue(kNaN); });
}

// ---------------------------------------------------------------------------
// 8- and 16-bit scaling

TEST(KxVectorScaling, RoundTripsAndArgumentErrors)
{
    // Each element has its own range. 0.5 in 0..1 scales to 32767.5 and rounds up to 32768; -1 in
    // -1..1 is the lower end and gives 0. In 8 bits the first element is 127.5, rounded to 128.
    const KxVector lo = Vec({0, 0, -1});
    const KxVector hi = Vec({1, 255, 1});
    const KxVector v = Vec({0.5, 255, -1}, kRGB);
    unsigned short v16[3];
    unsigned char v8[3];
    v.Copy2V16(v16, lo, hi);
    EXPECT_EQ(32768, v16[0]);
    EXPECT_EQ(65535, v16[1]);
    EXPECT_EQ(0, v16[2]);
    v.Copy2V8(v8, lo, hi);
    EXPECT_EQ(128, v8[0]);

    KxVector back(0, kXYZ, nullptr);
    // A raw array carries no length, so the dimension 3 comes from the bounds. The value read back
    // is 32768 / 65535, not exactly 0.5, because of the rounding.
    back.SetV16(v16, lo, hi);
    EXPECT_EQ(kXYZ, back.GetType()) << "the type is not changed";
    EXPECT_EQ(3, back.GetDim());
    EXPECT_DOUBLE_EQ(32768.0 / 65535.0, back(0));
    back.SetV8(v8, lo, hi);
    EXPECT_DOUBLE_EQ(255.0, back(1));

    // Two bounds against three values. When copying out, both bounds must match the vector, so a
    // matching pair of short ones fails as well. When reading in, target is empty and the bounds
    // only have to agree with each other.
    const KxVector shortHi = Vec({1, 1});
    KxVector target;
    const std::vector<std::function<void()>> bad = {
        [&] { v.Copy2V16(nullptr, lo, hi); },     [&] { v.Copy2V8(nullptr, lo, hi); },
        [&] { v.Copy2V16(v16, lo, shortHi); },    [&] { v.Copy2V8(v8, shortHi, shortHi); },
        [&] { target.SetV16(nullptr, lo, hi); },  [&] { target.SetV8(nullptr, lo, hi); },
        [&] { target.SetV16(v16, lo, shortHi); }, [&] { target.SetV8(v8, shortHi, lo); },
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectKxError(KxErr::ArgErr, bad[i]);
    }
}

// ---------------------------------------------------------------------------
// Text forms

TEST(KxVectorText, GetString)
{
    // Null arguments select the defaults, six decimals and a single space, just as leaving them
    // out does.
    EXPECT_EQ("1.000000 2.000000", std::string(Vec({1, 2}).GetString(nullptr, nullptr).c_str()));
    EXPECT_EQ("1.000000 2.000000", std::string(Vec({1, 2}).GetString().c_str()));
    EXPECT_EQ("1.5;-2.0", std::string(Vec({1.5, -2}).GetString("%.1f", ";").c_str()));
    // The tab after the last value is trimmed, but the one before the separator stays.
    EXPECT_EQ("1\t, 2", std::string(Vec({1, 2}).GetString("%g\t", ", ").c_str()))
        << "only trailing blanks go";
}

TEST(KxVectorText, SetStringReadsFloats)
{
    KxVector v = Vec({9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, kXYZ);
    // Reading stops at the first word that is not a number, so the 3 behind the x is dropped and
    // the dimension shrinks from 10 to 2.
    v.SetString(KxString("1 2 x 3"));
    EXPECT_EQ(Values(Vec({1, 2})), Values(v));
    EXPECT_EQ(kXYZ, v.GetType());

    v.SetString(KxString("0.1"));
    // Text is read in single precision here, so 0.1 does not come back as the double 0.1. The
    // stream reader differs: it returns doubles up to the largest one.
    EXPECT_EQ(static_cast<double>(0.1f), v(0)) << "float precision";
    v.SetString(KxString(""));
    EXPECT_EQ(0, v.GetDim());
    v.SetString(KxString("  1e2\t-3.5\n"));
    EXPECT_EQ(Values(Vec({100, -3.5})), Values(v));

    // Twenty values are more than the ten this vector started with, so the reader has to make room
    // for them.
    std::string many;
    for (int i = 0; i < 20; ++i) many += std::to_string(i) + " ";
    v.SetString(KxString(many.c_str()));
    EXPECT_EQ(20, v.GetDim());
    EXPECT_EQ(19.0, v(19));
}

// The text forms use '.' whatever the thread's numeric locale says.
TEST(KxVectorText, IgnoresCommaDecimalLocale)
{
    const kxtest::CommaDecimalLocale comma;
    if (!comma.Installed())
        GTEST_SKIP() << "no comma-decimal locale installed";

    EXPECT_EQ("1.500000 2.250000", std::string(Vec({1.5, 2.25}).GetString().c_str()));
    KxVector v;
    v.SetString(KxString("1.5 2.25"));
    EXPECT_EQ(Values(Vec({1.5, 2.25})), Values(v));

    KxTextTestStream stream;
    Vec({0.5}).Write(stream);
    // The stream writer formats values separately from GetString, so its decimal point is checked
    // on its own, and reading it back checks the reader under the same locale.
    EXPECT_NE(std::string::npos, stream.Bytes().find("0.500000\t"));
    stream.SetPosition(0, kKxSeekFromStart);
    v.Read(stream);
    EXPECT_EQ(Values(Vec({0.5})), Values(v));
}

// ---------------------------------------------------------------------------
// Stream form

TEST(KxVectorStream, WriteThenRead)
{
    KxTextTestStream stream;
    const KxVector v(2, kXYZ, 1.0, 2.5);
    v.Write(stream);
    // The type is written as a decimal number, and every value is followed by a tab, including the
    // last one. The six writes counted below fit three header lines, two values and the closing
    // piece.
    EXPECT_EQ("DIM  2\nTYPE 1482250784\nBEGIN_DATA\n1.000000\t2.500000\t\nEND_DATA\n",
              stream.Bytes());
    EXPECT_EQ(6, stream.WriteCalls()) << "one write per piece";

    stream.SetPosition(0, kKxSeekFromStart);
    KxVector back;
    back.Read(stream);
    EXPECT_EQ(kXYZ, back.GetType());
    // This comparison ignores the type, which is why the type has its own check above it.
    EXPECT_EQ(v, back);

    KxTextTestStream spectrum;
    KxVector s(36, KxFourCC("refl"), nullptr);
    // Multiples of 1/8 need at most three decimals and are exact in binary, so "%.3f" loses
    // nothing and a bytewise comparison is possible.
    for (int i = 0; i < 36; ++i) s[i] = i / 8.0;
    s.Write(spectrum, "%.3f");
    spectrum.SetPosition(0, kKxSeekFromStart);
    back.Read(spectrum);
    EXPECT_EQ(s, back);
    EXPECT_EQ(KxFourCC("refl"), back.GetType());
}

// Every value written reads back: ordinary ones as printed with six
// decimals, values too long for "%f"'s token in an exponent form that keeps
// the double, the non-finite ones as the reader's words for them.
TEST(KxVectorStream, EveryWrittenValueReadsBack)
{
    // The reader takes tokens of at most 63 bytes. 1e55 in "%f" has 56 digits, a point and six
    // decimals, exactly 63; 1e56, or a minus sign before 1e55, makes 64 and needs the exponent
    // form. In "%.3f", 1e300 would take 305.
    const double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double value;
        const char* format;
        const char* token;  // as written; null: not looked at
        // Usually the same as value; 1e-7 is printed as 0.000000 and so returns as 0.
        double back;
    } cases[] = {
        {"zero", 0.0, nullptr, "0.000000", 0.0},
        {"negative half", -0.5, nullptr, "-0.500000", -0.5},
        {"below six decimals", 1e-7, nullptr, "0.000000", 0.0},
        {"longest that %f fits", 1e55, nullptr, nullptr, 1e55},
        {"too long for %f", 1e56, nullptr, nullptr, 1e56},
        {"negative too long", -1e55, nullptr, nullptr, -1e55},
        {"largest double", std::numeric_limits<double>::max(), nullptr, nullptr,
         std::numeric_limits<double>::max()},
        {"too long for the caller's format", 1e300, "%.3f", nullptr, 1e300},
        {"infinity", kInf, nullptr, "inf", kInf},
        {"negative infinity", -kInf, nullptr, "-inf", -kInf},
        {"not a number", kNaN, nullptr, nullptr, kNaN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxTextTestStream stream;
        // The second value shows that a long or unusual token is still separated from what follows
        // it.
        Vec({c.value, 1.0}).Write(stream, c.format);
        // Eleven is the length of "BEGIN_DATA" plus its line break, so data starts at the first
        // value.
        const std::string data = stream.Bytes().substr(stream.Bytes().find("BEGIN_DATA\n") + 11);
        if (c.token != nullptr) {
            EXPECT_EQ(data.substr(0, data.find('\t')), c.token);
        }
        stream.SetPosition(0, kKxSeekFromStart);
        KxVector back;
        ASSERT_NO_THROW(back.Read(stream)) << stream.Bytes();
        ASSERT_EQ(back.GetDim(), 2);
        // A NaN never equals itself, so it needs its own test.
        if (std::isnan(c.back))
            EXPECT_TRUE(std::isnan(back(0)));
        else
            EXPECT_EQ(back(0), c.back);
        EXPECT_EQ(back(1), 1.0) << "the next value stays apart";
    }
}

// A comment line: "#", a blank, then n bytes of the word repeated, which
// would read as data or keywords if any of it were not skipped.
std::string CommentLine(size_t n, const std::string& word = "7")
{
    // n counts the bytes between "# " and the line break, so the whole line has n + 3. The last
    // word may be cut short to hit the length exactly.
    std::string tail;
    while (tail.size() < n) tail += word + " ";
    tail.resize(n);
    return "# " + tail + "\n";
}

// Keywords may be in either case, the last DIM wins, and places without a value stay 0. Too many
// values, or a stream ending inside the data, is an IndexError; data without a DIM is an ArgErr; a
// header that breaks off is a FormatErr. A token of 64 bytes is BufferTooSmall.
TEST(KxVectorStream, ReadCases)
{
    // The rest of a comment line is skipped in steps of 1000 bytes.
    const std::string data = "DIM 2\nBEGIN_DATA\n1\n";
    const struct {
        std::string text;
        uint32_t error;  // 0: reads fine
        std::vector<double> values;
        uint32_t type;
    } cases[] = {
        {"dim 2 type 0 begin_data 1 2 end_data", KxErr::NoErr, {1, 2}, 0},
        {"TYPE 7\nDIM 9\nDIM 3\nBEGIN_DATA\n1\n2\nEND_DATA", KxErr::NoErr, {1, 2, 0}, 7},
        {"# a comment DIM 5\nDIM 2x BEGIN_DATA 1 x END_DATA", KxErr::NoErr, {1, 0}, 0},
        {"#comment\nDIM 1 #x\nBEGIN_DATA 4 END_DATA", KxErr::NoErr, {4}, 0},
        {"DIM 1 TYPE 4294967295 BEGIN_DATA 1 END_DATA", KxErr::NoErr, {1}, 0xFFFFFFFFu},
        {"dim 2 type 0 begin_data 1 2 3 end_data", KxErr::IndexError, {}, 0},
        {"BEGIN_DATA 1 END_DATA", KxErr::ArgErr, {}, 0},
        {"DIM -2 BEGIN_DATA", KxErr::ArgErr, {}, 0},
        {"DIM 2 BEGIN_DATA 1", KxErr::IndexError, {}, 0},  // the end of the stream inside the data
        // Dimensions the text cannot hold are refused before allocating.
        {"DIM 100000000 BEGIN_DATA END_DATA", KxErr::FormatErr, {}, 0},
        {"DIM 2147483647 BEGIN_DATA END_DATA", KxErr::FormatErr, {}, 0},
        {"", KxErr::FormatErr, {}, 0},
        {"DIM 2 TYPE 0", KxErr::FormatErr, {}, 0},
        {"DIM", KxErr::FormatErr, {}, 0},
        {"DIM 2 TYPE", KxErr::FormatErr, {}, 0},
        {"DIM 2 # comment without end", KxErr::FormatErr, {}, 0},
        {"DIM 1 BEGIN_DATA 0123456789012345678901234567890123456789012345678901234567890123",
         KxErr::BufferTooSmall,
         {},
         0},
        {data + CommentLine(999) + "2 END_DATA", KxErr::NoErr, {1, 2}, 0},
        {data + CommentLine(1000) + "2 END_DATA", KxErr::NoErr, {1, 2}, 0},
        {data + CommentLine(1001) + "2 END_DATA", KxErr::NoErr, {1, 2}, 0},
        {data + CommentLine(2000) + "2 END_DATA", KxErr::NoErr, {1, 2}, 0},
        {data + CommentLine(2500) + "2 END_DATA", KxErr::NoErr, {1, 2}, 0},
        {CommentLine(1500, "BEGIN_DATA") + "DIM 1 BEGIN_DATA 3 END_DATA", KxErr::NoErr, {3}, 0},
    };
    for (const auto& c : cases) {
        // Some texts hold thousands of bytes, so the trace shows only the beginning.
        SCOPED_TRACE(c.text.substr(0, 80));
        KxTextTestStream stream(c.text);
        KxVector v;
        if (c.error) {
            ExpectKxError(c.error, [&] { v.Read(stream); });
            continue;
        }
        // An unexpected error is reported with its code and the loop goes on, so one bad case does
        // not hide the rest.
        try {
            v.Read(stream);
        } catch (const KxError& e) {
            ADD_FAILURE() << "KxError " << e.GetCode();
            continue;
        }
        EXPECT_EQ(c.values, Values(v));
        EXPECT_EQ(c.type, v.GetType());
    }
}

// A dimension above the bound is read when the stream holds at least as
// many bytes as it announces values, which only a stream with a size shows.
TEST(KxVectorStream, LargeDimensionNeedsAStreamThatHoldsIt)
{
    const int dim = 70000;
    // Each value takes two bytes, so the text holds about 140000 bytes for 70000 announced values.
    // The same text is refused when the stream cannot be positioned, as its size is then unknown.
    std::string text = "DIM " + std::to_string(dim) + " BEGIN_DATA ";
    for (int i = 0; i < dim; ++i) text += "1 ";
    text += "END_DATA";
    const struct {
        bool positionable;
        uint32_t error;
    } cases[] = {{true, KxErr::NoErr}, {false, KxErr::FormatErr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positionable);
        KxTextTestStream stream(text, c.positionable);
        KxVector v;
        if (c.error) {
            ExpectKxError(c.error, [&] { v.Read(stream); });
            continue;
        }
        v.Read(stream);
        EXPECT_EQ(v.GetDim(), dim);
        EXPECT_EQ(v(dim - 1), 1.0);
    }
}

TEST(KxVectorStream, SixtyThreeByteTokenFits)
{
    // A 1 and 62 zeros make the longest token accepted. One byte more is the BufferTooSmall case
    // in ReadCases.
    KxTextTestStream stream("DIM 1 BEGIN_DATA 1" + std::string(62, '0') + " END_DATA");
    KxVector v;
    v.Read(stream);
    EXPECT_EQ(1, v.GetDim());
}

}  // namespace
