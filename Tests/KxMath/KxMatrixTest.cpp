/*
 * Checks KxMatrix from storage and shared copies through arithmetic, inversion, pseudo-inverse and
 * singular value decomposition to its text form. Small cases are compared with results worked out
 * by hand; random matrices from fixed seeds are checked by the equations their results must
 * satisfy. Mat, Random and Identity build the operands, and MaxDiff reduces two matrices to one
 * number that can be held against a tolerance. Matrix equality ignores the type code, so tests
 * that care about the type read it with GetType. The test of the SVD debug line replaces the debug
 * output for its duration and has to put it back before it ends.
 */
#include "KxMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "KxColors.h"
#include "KxDebug.h"
#include "KxMath/KxMathTestSupport.h"
#include "KxString.h"
#include "KxTestSupport.h"
#include "KxTrafo.h"

namespace {

// The first character lands in the highest byte: "XYZ " is 0x58595A20, in decimal 1482250784,
// which is the number WriteAndRead expects in the text header.
constexpr uint32_t kXYZ = KxFourCC("XYZ ");
constexpr uint32_t kRGB = KxFourCC("RGB ");
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fills the matrix row by row: with width 3, the value at index 4 goes to row 1, column 1. A list
// shorter than the matrix leaves the remaining elements zero. The width must not be 0 when there
// are values, since it is the divisor.
KxMatrix Mat(int height, int width, std::initializer_list<double> values, uint32_t type = 0)
{
    KxMatrix m(height, width, type);
    int i = 0;
    for (double x : values) {
        m(i / width, i % width) = x;
        ++i;
    }
    return m;
}

// Draws the elements row by row from the caller's generator, so a test's matrices depend on its
// seed and on the order of its calls. Adding a call in the middle changes every later matrix of
// that test.
KxMatrix Random(std::mt19937& rng, int height, int width)
{
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    KxMatrix m(height, width, 0);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) m(r, c) = value(rng);
    return m;
}

KxMatrix Identity(int n)
{
    KxMatrix m(n, n, 0);
    m.Unit();
    return m;
}

// Largest absolute difference of two matrices of one size.
double MaxDiff(const KxMatrix& a, const KxMatrix& b)
{
    // These are EXPECT checks because the ASSERT forms can only be used in functions that return
    // void. After a mismatch the loop still runs over the size of a.
    EXPECT_EQ(a.Height(), b.Height());
    EXPECT_EQ(a.Width(), b.Width());
    double diff = 0.0;
    for (int r = 0; r < a.Height(); ++r)
        for (int c = 0; c < a.Width(); ++c) diff = std::fmax(diff, std::fabs(a(r, c) - b(r, c)));
    return diff;
}

void ExpectZeroRow(const KxMatrix& m, int row)
{
    for (int c = 0; c < m.Width(); ++c)
        EXPECT_EQ(0.0, m(row, c)) << "row " << row << " column " << c;
}

// ---------------------------------------------------------------------------
// Storage

TEST(KxMatrixStorage, NewMatricesAreZeroAndCopiesShare)
{
    // The matrix is const so that reading an element selects the const operator, which leaves the
    // storage shared with the copy made below.
    const KxMatrix m(3, 4, kRGB);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(0.0, m(r, c));
    EXPECT_EQ(nullptr, KxMatrix().Ptr());
    EXPECT_EQ(nullptr, KxMatrix(0, 5, 0).Ptr());

    KxMatrix copy(m);
    EXPECT_EQ(m.Ptr(), copy.Ptr());
    EXPECT_EQ(2, m.GetShareCount());
    // The first write through the copy gives it storage of its own; the original keeps its zero,
    // and the copy keeps the type it was made with.
    copy(1, 1) = 5.0;
    EXPECT_NE(m.Ptr(), copy.Ptr());
    EXPECT_EQ(0.0, m(1, 1));
    EXPECT_EQ(kRGB, copy.GetType());
}

TEST(KxMatrixStorage, NegativeSizesAreArgumentErrors)
{
    ExpectKxError(KxErr::ArgErr, [] { KxMatrix m(-1, 2, 0); });
    ExpectKxError(KxErr::ArgErr, [] { KxMatrix m(2, -1, 0); });
    KxMatrix m = Mat(1, 2, {1, 2});
    ExpectKxError(KxErr::ArgErr, [&] { m.SetSize(-1, 2); });
    // The text reads as height -1, width 2, type 0 and the values 1 and 2. A negative size in
    // well-formed text is an argument error, not a format error, and like the failed SetSize it
    // leaves the old size and values in place.
    ExpectKxError(KxErr::ArgErr, [&] { m.SetString(KxString("-1 2 0 1 2")); });
    EXPECT_EQ(1, m.Height());
    EXPECT_EQ(2.0, m(0, 1));
}

TEST(KxMatrixStorage, SetSizeKeepsTheOverlap)
{
    KxMatrix m = Mat(2, 3, {1, 2, 3, 4, 5, 6});
    const KxMatrix shared(m);
    // Narrowing drops 3 and 6, the last column. Growing again to 3x3 doesn't bring them back: the
    // new column and row are zero. The matrix that shared the storage at the start still holds all
    // six values.
    m.SetSize(2, 2);
    EXPECT_EQ(Mat(2, 2, {1, 2, 4, 5}), m);
    m.SetSize(3, 3);
    EXPECT_EQ(Mat(3, 3, {1, 2, 0, 4, 5, 0, 0, 0, 0}), m);
    EXPECT_EQ(Mat(2, 3, {1, 2, 3, 4, 5, 6}), shared);

    // The pointer is taken before the alias exists, so a detached copy inside SetSize would show
    // as a different address.
    const double* before = m.Ptr();
    KxMatrix alias(m);
    m.SetSize(3, 3);
    EXPECT_EQ(before, m.Ptr()) << "the same size does not unshare";
}

TEST(KxMatrixStorage, RowsColumnsAndIndexErrors)
{
    KxMatrix m = Mat(2, 3, {1, 2, 3, 4, 5, 6}, kXYZ);
    const KxVector row = m.GetRowVector(1);
    const KxVector col = m.GetColVector(2);
    EXPECT_EQ(KxVector(3, kXYZ, 4.0, 5.0, 6.0), row);
    EXPECT_EQ(kXYZ, col.GetType());
    // Vector equality ignores the type too: this vector has type 0 and the column has the matrix's
    // XYZ type, which is why the type gets a check of its own.
    EXPECT_EQ(KxVector(2, 0, 3.0, 6.0), col);

    // The order matters for the shared corner: the column write puts 7 into element (0, 0) and the
    // row write then replaces it with 9. The types of the two vectors don't affect the matrix.
    m.SetColVector(0, KxVector(2, kRGB, 7.0, 8.0));
    m.SetRowVector(0, KxVector(3, 0, 9.0, 9.0, 9.0));
    EXPECT_EQ(Mat(2, 3, {9, 9, 9, 8, 5, 6}), m);

    // Reads through this const reference use the const element operator, while the write to m(0,
    // -1) below uses the other one, so the index check of both is covered.
    const KxMatrix& cm = m;
    const std::vector<std::function<void()>> bad = {
        [&] { cm(2, 0); },
        [&] { cm(0, 3); },
        [&] { cm(-1, 0); },
        [&] { m(0, -1) = 1.0; },
        [&] { m.GetRowVector(2); },
        [&] { m.GetColVector(-1); },
        [&] { m.SetRowVector(0, KxVector(2, 0, nullptr)); },  // wrong dimension: IndexError too
        [&] { m.SetColVector(0, KxVector(3, 0, nullptr)); },
        [&] { m.SetRowVector(5, KxVector(3, 0, nullptr)); },
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectKxError(KxErr::IndexError, bad[i]);
    }
}

TEST(KxMatrixStorage, FillUnitSetValuesAndAssignments)
{
    KxMatrix m(2, 3, 0);
    // On a matrix that isn't square, Unit puts ones on the main diagonal only as far as the
    // shorter side goes.
    m.Unit();
    EXPECT_EQ(Mat(2, 3, {1, 0, 0, 0, 1, 0}), m);
    m.Fill(2.5);
    EXPECT_EQ(Mat(2, 3, {2.5, 2.5, 2.5, 2.5, 2.5, 2.5}), m);
    // SetValues also sets the size, here from 2x3 to 2x2.
    m.SetValues(2, 2, 1.0, 2.0, 3.0, 4.0);
    EXPECT_EQ(Mat(2, 2, {1, 2, 3, 4}), m);

    KxMatrix fromVector;
    // The cast to the base class selects the assignment from vector data, which makes a matrix of
    // one column and takes over the vector's type.
    fromVector = static_cast<const KxVectorData&>(KxVector(3, kXYZ, 1.0, 2.0, 3.0));
    EXPECT_EQ(Mat(3, 1, {1, 2, 3}), fromVector);
    EXPECT_EQ(kXYZ, fromVector.GetType());

    // Assigns through base class references while the target shares its storage with keep. The
    // target takes the new size, values and type, and keep must still see its single 5.
    KxMatrix target = Mat(1, 1, {5});
    const KxMatrix keep(target);
    static_cast<KxMatrixData&>(target) =
        static_cast<const KxMatrixData&>(Mat(2, 2, {1, 2, 3, 4}, kRGB));
    EXPECT_EQ(Mat(2, 2, {1, 2, 3, 4}), target);
    EXPECT_EQ(kRGB, target.GetType());
    EXPECT_EQ(Mat(1, 1, {5}), keep);
}

// ---------------------------------------------------------------------------
// Operators

TEST(KxMatrixOperators, ProductsAndTranspose)
{
    // The first element of the product is 1*7 + 2*9 + 3*11 = 58 and the last is 4*8 + 5*10 + 6*12
    // = 154. Product and transpose have type 0 although a has one.
    const KxMatrix a = Mat(2, 3, {1, 2, 3, 4, 5, 6}, kXYZ);
    const KxMatrix b = Mat(3, 2, {7, 8, 9, 10, 11, 12});
    const KxMatrix p = a * b;
    EXPECT_EQ(Mat(2, 2, {58, 64, 139, 154}), p);
    EXPECT_EQ(0u, p.GetType());
    EXPECT_EQ(Mat(3, 2, {1, 4, 2, 5, 3, 6}), ~a);
    EXPECT_EQ(0u, (~a).GetType());

    // Row by row this gives 1 - 3 = -2 and 4 - 6 = -2. Unlike a matrix product, the resulting
    // vector takes its type from the matrix, not from the vector operand.
    const KxVector v = a * KxVector(3, kRGB, 1.0, 0.0, -1.0);
    EXPECT_EQ(KxVector(2, 0, -2.0, -2.0), v);
    EXPECT_EQ(kXYZ, v.GetType()) << "the matrix's type";

    ExpectKxError(KxErr::DimMismatch, [&] { a* a; });
    ExpectKxError(KxErr::DimMismatch, [&] { a* KxVector(2, 0, nullptr); });
    // A matrix that isn't square is an error even in mode 1, the mode that answers a singular
    // matrix with an empty result instead of an error.
    ExpectKxError(KxErr::DimMismatch, [&] { a.Inv(1); });
}

TEST(KxMatrixOperators, EqualityComparesValuesAsNumbers)
{
    EXPECT_TRUE(Mat(2, 2, {1, 2, 3, 4}, kXYZ) == Mat(2, 2, {1, 2, 3, 4}, kRGB));
    EXPECT_TRUE(Mat(1, 1, {0.0}) == Mat(1, 1, {-0.0}));
    EXPECT_FALSE(Mat(1, 1, {kNaN}) == Mat(1, 1, {kNaN}));
    EXPECT_FALSE(Mat(1, 2, {1, 2}) == Mat(2, 1, {1, 2}));
    // Two matrices without elements are equal if their sizes agree, whatever their types.
    EXPECT_TRUE(KxMatrix(0, 3, 0) == KxMatrix(0, 3, kXYZ));
}

// ---------------------------------------------------------------------------
// Inverse

TEST(KxMatrixInverse, TimesItselfIsIdentity)
{
    // The fixed seed makes a failure repeatable. The inverse is multiplied from both sides, and
    // the ! operator has to agree with Inv(0).
    std::mt19937 rng(20240611);
    for (int n : {1, 2, 3, 4, 7, 36}) {
        for (int trial = 0; trial < 5; ++trial) {
            SCOPED_TRACE(testing::Message() << n << "x" << n << " trial " << trial);
            const KxMatrix a = Random(rng, n, n);
            const KxMatrix inv = a.Inv(0);
            EXPECT_EQ(0u, inv.GetType());
            EXPECT_LT(MaxDiff(a * inv, Identity(n)), 1e-9);
            EXPECT_LT(MaxDiff(inv * a, Identity(n)), 1e-9);
            EXPECT_LT(MaxDiff(!a, inv), 1e-12);
        }
    }
}

TEST(KxMatrixInverse, SingularModes)
{
    EXPECT_EQ(Mat(2, 2, {0.5, 0, 0, 0.25}), Mat(2, 2, {2, 0, 0, 4}, kXYZ).Inv(0));

    // The second row is twice the first, so the determinant is 1*4 - 2*2 = 0. Mode 0 throws, mode
    // 1 returns an empty matrix, and mode 2 keeps the full size with a zero row where no pivot was
    // found.
    const KxMatrix singular = Mat(2, 2, {1, 2, 2, 4});
    ExpectKxError(KxErr::SingularMatrixErr, [&] { singular.Inv(0); });
    ExpectKxError(KxErr::SingularMatrixErr, [&] { !singular; });
    EXPECT_EQ(0, singular.Inv(1).Width());
    EXPECT_EQ(0, singular.Inv(7).Width()) << "other modes behave as mode 1";
    const KxMatrix zeroRows = singular.Inv(2);
    ASSERT_EQ(2, zeroRows.Width());
    ExpectZeroRow(zeroRows, 1);

    // 4x4 with a zero last column: elimination for every mode.
    KxMatrix zeroColumn = Mat(4, 4, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 10, 0, 1, 1, 1, 0});
    EXPECT_EQ(0, zeroColumn.Inv(1).Height());
    ExpectKxError(KxErr::SingularMatrixErr, [&] { zeroColumn.Inv(0); });
    const KxMatrix partial = zeroColumn.Inv(2);
    ASSERT_EQ(4, partial.Height());
    ExpectZeroRow(partial, 3);

    const KxMatrix empty(0, 0, kXYZ);
    // Ordinary inverses have type 0, so the XYZ type here shows that an empty matrix takes a path
    // of its own.
    EXPECT_EQ(kXYZ, empty.Inv(0).GetType()) << "an empty matrix returns itself";
    EXPECT_EQ(0, empty.Inv(0).Height());
    EXPECT_EQ(Mat(1, 1, {0.25}), Mat(1, 1, {4}).Inv(0));
    ExpectKxError(KxErr::SingularMatrixErr, [] { Mat(3, 3, {1, 2, 3, 2, 4, 6, 0, 0, 1}).Inv(0); });
}

TEST(KxMatrixInverse, PivotPicksTheFirstLargestMagnitude)
{
    // Column 0 holds 1, -3, 3, 2. The magnitude 3 occurs in rows 1 and 2, and the first of them is
    // returned. An index beyond the last column comes back unchanged.
    const KxMatrix m = Mat(4, 2, {1, 0, -3, 0, 3, 0, 2, 0});
    EXPECT_EQ(1, m.Pivot(0));
    EXPECT_EQ(1, m.Pivot(1)) << "all zero: the column itself";
    EXPECT_EQ(5, m.Pivot(5));
    EXPECT_EQ(0, KxMatrix().Pivot(0));
}

// ---------------------------------------------------------------------------
// Pseudo-inverse and decomposition

// The four Penrose conditions: A X A = A, X A X = X, (A X)' = A X, (X A)' = X A.
void ExpectPenrose(const KxMatrix& a, const KxMatrix& x, double tolerance)
{
    // The sizes are asserted first because the products below need them. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(a.Width(), x.Height());
    ASSERT_EQ(a.Height(), x.Width());
    const KxMatrix ax = a * x;
    const KxMatrix xa = x * a;
    EXPECT_LT(MaxDiff(ax * a, a), tolerance);
    EXPECT_LT(MaxDiff(xa * x, x), tolerance);
    EXPECT_LT(MaxDiff(~ax, ax), tolerance);
    EXPECT_LT(MaxDiff(~xa, xa), tolerance);
}

TEST(KxMatrixPseudoInverse, PenroseConditionsOnRandomMatrices)
{
    std::mt19937 rng(7);
    // Square, tall and wide shapes, down to a single row or column. Both modes must meet the
    // conditions for each of them.
    const std::vector<std::pair<int, int>> shapes = {{3, 3}, {5, 3},   {3, 5},  {1, 4},
                                                     {4, 1}, {36, 36}, {40, 12}};
    for (const auto& shape : shapes) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(testing::Message()
                         << shape.first << "x" << shape.second << " mode " << mode);
            const KxMatrix a = Random(rng, shape.first, shape.second);
            const KxMatrix x = a.PseudoInv(mode, 1e-12, nullptr);
            EXPECT_EQ(0u, x.GetType());
            ExpectPenrose(a, x, 1e-8);
        }
    }
}

TEST(KxMatrixPseudoInverse, RankDeficientAndModes)
{
    const KxMatrix full = Mat(3, 2, {1, 2, 3, 4, 5, 7});
    EXPECT_LT(MaxDiff(full.PseudoInv(1, 1e-6, nullptr), full.PseudoInv(0, 1e-6, nullptr)), 1e-10);

    // The second column is twice the first, so the matrix has rank 1 and only one singular value,
    // the square root of 70 or about 8.37. The pseudo-inverse must have the single singular value
    // 1/8.37, about 0.12. Had the rounding residue of the other one been inverted as well, it
    // would show up as a second, very large value.
    const KxMatrix rank1 = Mat(3, 2, {1, 2, 2, 4, 3, 6});
    const KxMatrix x = rank1.PseudoInv(1, 1e-6, nullptr);
    ExpectPenrose(rank1, x, 1e-10);
    KxMatrix u, w, v;
    x.SVD(u, w, v, nullptr);
    int nonZero = 0;
    for (int j = 0; j < w.Width(); ++j) nonZero += w(j, j) > 1e-9 ? 1 : 0;
    EXPECT_EQ(1, nonZero) << "the small singular value is dropped";

    ExpectKxError(KxErr::ArgErr, [&] { full.PseudoInv(2, 1e-6, nullptr); });
    // The result keeps the shape 0x3, where a true pseudo-inverse would be 3x0.
    EXPECT_EQ(0, KxMatrix(0, 3, 0).PseudoInv(1, 0.0, nullptr).Height());
    EXPECT_EQ(3, KxMatrix(0, 3, 0).PseudoInv(1, 0.0, nullptr).Width()) << "a copy of itself";
}

// Keeps the reported fractions in order, so that tests can check how many steps were reported and
// where they began and ended.
class RecordingProgress : public KxProgress {
public:
    void SetProgress(double fraction) override { fractions.push_back(fraction); }
    std::vector<double> fractions;
};

TEST(KxMatrixSvd, ShapesReconstructionAndProgress)
{
    std::mt19937 rng(99);
    for (const auto& shape : std::vector<std::pair<int, int>>{{2, 3}, {3, 2}, {4, 4}, {1, 1}}) {
        SCOPED_TRACE(testing::Message() << shape.first << "x" << shape.second);
        const KxMatrix a = Random(rng, shape.first, shape.second);
        KxMatrix u, w, v;
        a.SVD(u, w, v, nullptr);
        // The decomposition is the thin one: with k the shorter side, u is height x k, w is k x k
        // and v is width x k. For a 2x3 matrix that makes u 2x2, w 2x2 and v 3x2.
        const int k = std::min(shape.first, shape.second);
        EXPECT_EQ(shape.first, u.Height());
        EXPECT_EQ(k, u.Width());
        EXPECT_EQ(k, w.Height());
        EXPECT_EQ(k, w.Width());
        EXPECT_EQ(shape.second, v.Height());
        EXPECT_EQ(k, v.Width());
        EXPECT_LT(MaxDiff(u * w * ~v, a), 1e-12);
        for (int j = 0; j < k; ++j) EXPECT_GE(w(j, j), 0.0);
    }

    RecordingProgress progress;
    KxMatrix u, w, v;
    // Four columns give 2*4 = 8 steps, so the first report is 1/8 and the last is 8/8.
    Random(rng, 5, 4).svdcmp(u, w, v, &progress);
    ASSERT_EQ(8u, progress.fractions.size()) << "2n steps";
    EXPECT_DOUBLE_EQ(0.125, progress.fractions[0]);
    EXPECT_DOUBLE_EQ(1.0, progress.fractions.back());

    // svdcmp refuses a matrix wider than it is high, while SVD accepted the 2x3 shape above.
    ExpectKxError(KxErr::ArgErr, [&] { Random(rng, 2, 3).svdcmp(u, w, v, nullptr); });
    KxMatrix().SVD(u, w, v, nullptr);
    EXPECT_EQ(0, u.Height());
    EXPECT_EQ(0, w.Height());
}

TEST(KxMatrixSvd, NoConvergenceKeepsTheResultAndWritesADebugLine)
{
    KxCaptureStream* capture = new KxCaptureStream;
    capture->NewRef();  // one for the test, one handed to the output
    KxSetDebugOutputImpl(capture);
    // The previous state is saved so that it can be restored below, and later tests find the debug
    // setting as it was.
    const bool wasActive = KxGetDebugActiveImpl(0);
    KxSetDebugActiveImpl(0, true);

    // One QR step per singular value is not enough for a random matrix.
    std::mt19937 rng(5);
    const KxMatrix a = Random(rng, 4, 3);
    KxMatrix u, w, v;
    // The last argument limits the iterations. Even when the limit is reached, the call returns
    // normally and the outputs have their full size.
    EXPECT_NO_THROW(KxMatrixInternal::svdcmp(a, u, w, v, nullptr, 1));
    EXPECT_EQ(3, w.Width());
    // The text is copied out and cleared before the second run, so that each run's output can be
    // judged separately.
    const std::string lines = capture->text;
    capture->text.clear();
    a.svdcmp(u, w, v, nullptr);
    EXPECT_EQ("", capture->text) << "30 iterations converge";
    EXPECT_LT(MaxDiff(u * w * ~v, a), 1e-12);

    KxSetDebugActiveImpl(0, wasActive);
    KxSetDebugOutputImpl(nullptr);
    EXPECT_NE(std::string::npos, lines.find("no convergence")) << lines;
    // Gives up the test's own reference. It comes last, after the output has been reset to null
    // and no longer uses the stream.
    capture->Delete();
}

TEST(KxMatrixSvd, Radius)
{
    EXPECT_EQ(5.0, KxMatrix::radius(3, -4));
    EXPECT_EQ(5.0, KxMatrix::radius(-4, 3));
    EXPECT_EQ(0.0, KxMatrix::radius(0, 0));
    // Squaring 1e300 would give 1e600, far beyond the range of a double, and squaring 1e-300 would
    // give zero. The expected results show that the length is found without those squares.
    EXPECT_DOUBLE_EQ(std::sqrt(2.0) * 1e300, KxMatrix::radius(1e300, 1e300)) << "no overflow";
    EXPECT_DOUBLE_EQ(std::sqrt(2.0) * 1e-300, KxMatrix::radius(1e-300, -1e-300)) << "no underflow";
}

// ---------------------------------------------------------------------------
// Text form

TEST(KxMatrixText, WriteAndRead)
{
    // The header is height, width and type in decimal. Flag 2 ends the header and each row with a
    // line break, flag 1 leaves the header out, and 0 writes everything on one line. A null format
    // gives six decimals; otherwise the caller's format is used for each value.
    KxMatrix id(2, 2, kXYZ);
    id.Unit();
    EXPECT_EQ("2 2 1482250784 \n1.000000 0.000000 \n0.000000 1.000000 \n",
              std::string(id.GetString(nullptr, 2).c_str()));
    EXPECT_EQ("1.000000 0.000000 0.000000 1.000000 ",
              std::string(id.GetString(nullptr, 1).c_str()));
    EXPECT_EQ("2 2 1482250784 1 0 0 1 ", std::string(id.GetString("%g ", 0).c_str()));

    const KxMatrix m = Mat(2, 3, {0.1, -2, 3.5, 1e3, 0, 7}, kRGB);
    KxMatrix back;
    back.SetString(m.GetString(nullptr, 0), 0);
    EXPECT_EQ(2, back.Height());
    EXPECT_EQ(3, back.Width());
    EXPECT_EQ(kRGB, back.GetType());
    // Values are read as float and then widened, so 0.1 comes back as about 0.1000000015. Whole
    // numbers such as 1000 are unaffected.
    EXPECT_EQ(static_cast<double>(0.1f), back(0, 0)) << "float precision";
    EXPECT_EQ(1000.0, back(1, 0));

    KxMatrix keep = Mat(1, 2, {0, 0}, kXYZ);
    // Without a header the matrix's present size decides how many values are read, here two. The
    // text after them is ignored and the type stays.
    keep.SetString(KxString("5 6 trailing"), KxMatrix::kNoHeader);
    EXPECT_EQ(Mat(1, 2, {5, 6}), keep);
    EXPECT_EQ(kXYZ, keep.GetType());
}

TEST(KxMatrixText, FormatErrors)
{
    // In order: no header, no type, a height that isn't a number, no value, a second value that
    // isn't a number, one value where the 1x2 matrix needs two, and one value for a hundred
    // million elements.
    const struct {
        const char* text;
        int flags;
    } cases[] = {{"", 0},
                 {"2 2", 0},
                 {"x 2 0", 0},
                 {"1 1 0", 0},
                 {"1 2 0 1 x", 0},
                 {"3", KxMatrix::kNoHeader},
                 {"10000 10000 0 1", 0},
                 // No values, but the writer would give a line per row.
                 {"2000000000 0 0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KxMatrix m(1, 2, 0);
        ExpectKxError(KxErr::FormatErr, [&] { m.SetString(KxString(c.text), c.flags); });
    }

    KxMatrix m;
    // The size is set before the values are read, so the fourth element is zero when the text runs
    // out. This differs from a negative size, which leaves the matrix untouched.
    ExpectKxError(KxErr::FormatErr, [&] { m.SetString(KxString("2 2 0 1 2 3"), 0); });
    EXPECT_EQ(Mat(2, 2, {1, 2, 3, 0}), m) << "the values read before the error stay";
}

TEST(KxMatrixText, IgnoresCommaDecimalLocale)
{
    std::string text;
    KxMatrix back;
    // Both values are exact in float, so the matrix read back can be compared for equality.
    const KxMatrix m = Mat(1, 2, {1.5, -0.25});
    {
        // The locale lasts only for this block, which holds both the writing and the reading; the
        // checks run after it is restored.
        const kxtest::CommaDecimalLocale comma;
        if (!comma.Installed())
            GTEST_SKIP() << "no comma-decimal locale installed";
        text = m.GetString(nullptr, 0).c_str();
        back.SetString(KxString(text.c_str()), 0);
    }
    EXPECT_EQ("1 2 0 1.500000 -0.250000 ", text);
    EXPECT_EQ(m, back);
}

}  // namespace
