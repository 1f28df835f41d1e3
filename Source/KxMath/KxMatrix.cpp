/*
 * Stores matrix values row by row in a reference-counted block that copies share until one of them
 * writes, and builds products, inverses, the singular value decomposition and a text form on top.
 * Writers call WriteAccess first and fetch Values() afterwards, because detaching can replace the
 * block. Inverses of up to 3x3 use closed formulas and larger ones elimination. PseudoInv goes
 * through Inv or through SVD, which transposes wide matrices before handing them to svdcmp. The
 * decomposition passes one SvdWork through bidiagonalisation, two accumulation steps and the QR
 * iteration, and these must run in that order.
 */
#include "KxMatrix.h"

#include "KxCLocaleScope.h"
#include "KxDebug.h"
#include "KxObject.h"
#include "KxString.h"
#include "KxTrafo.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// QR steps allowed per singular value before the decomposition gives up on
// it.
constexpr int kMaxSvdIterations = 30;

// The number of values of a height x width matrix; negative sizes and sizes
// beyond a 32-bit count are argument errors.
// A header may announce up to this many values (or rows, or columns) without
// the text holding as many characters after it.
constexpr uint32_t kSizeWithoutTextCheck = 65536;

uint32_t CheckedCount(int height, int width)
{
    if (height < 0 || width < 0)
        KX_THROW(KxErr::ArgErr);
    // The product is formed in 64 bits so that the limit test sees the true value: 65536 * 65536
    // is 4294967296, which does not fit in 32 bits.
    const int64_t count = static_cast<int64_t>(height) * width;
    if (count > INT32_MAX)
        KX_THROW(KxErr::ArgErr);
    return static_cast<uint32_t>(count);
}

KxRefDataPtr<double>* NewZeroBlock(uint32_t count)
{
    KxRefDataPtr<double>* block = new KxRefDataPtr<double>(count);
    std::memset(block->GetValues(), 0, count * sizeof(double));
    return block;
}

void ReportProgress(KxProgress* progress, double& done, double step)
{
    if (!progress)
        return;
    // The running total belongs to the caller, so several phases can add to the same progress
    // value.
    done += step;
    progress->SetProgress(done);
}

double SignOf(double a, double b)
{
    // A zero b counts as positive, so the result is zero only when a is zero. The Householder and
    // shift formulas depend on that.
    return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and assignment

KxMatrix::KxMatrix(int height, int width, uint32_t type)
    : mBlock(nullptr), mType(type), mHeight(0), mWidth(0)
{
    // A matrix with one side zero gets no block but keeps its sizes, so 0 x 5 and 0 x 0 remain
    // different matrices.
    const uint32_t count = CheckedCount(height, width);
    if (count > 0)
        mBlock = NewZeroBlock(count);
    mHeight = height;
    mWidth = width;
}

KxMatrix::KxMatrix(const KxMatrix& src)
    : KxMatrixData(), mBlock(src.mBlock), mType(src.mType), mHeight(src.mHeight), mWidth(src.mWidth)
{
    if (mBlock)
        mBlock->AddRef();
}

KxMatrix::KxMatrix(const KxMatrixData& src) : KxMatrix(src.Height(), src.Width(), src.GetType())
{
    // The delegated constructor has just made a block that nobody shares, so it can be written
    // without WriteAccess. The source is read through its virtual operator, since its storage
    // layout is not known here.
    double* values = Values();
    for (int r = 0; r < mHeight; ++r)
        for (int c = 0; c < mWidth; ++c) values[r * mWidth + c] = src(r, c);
}

KxMatrix::~KxMatrix()
{
    ReleaseBlock();
}

void KxMatrix::ReleaseBlock()
{
    if (mBlock) {
        // Each matrix holding the block calls this once, which balances either the creation of the
        // block or the AddRef of a copy.
        mBlock->Delete();
        mBlock = nullptr;
    }
}

KxMatrix& KxMatrix::operator=(const KxMatrix& src)
{
    if (&src == this)
        return *this;
    // The new reference is taken before the old one is dropped, so the count of a block that both
    // matrices already share never dips in between.
    if (src.mBlock)
        src.mBlock->AddRef();
    ReleaseBlock();
    mBlock = src.mBlock;
    mType = src.mType;
    mHeight = src.mHeight;
    mWidth = src.mWidth;
    return *this;
}

KxMatrixData& KxMatrix::operator=(const KxMatrixData& src)
{
    if (&src == this)
        return *this;
    const int height = src.Height();
    const int width = src.Width();
    // The sizes are checked before the type changes, so an argument error leaves this matrix as it
    // was.
    CheckedCount(height, width);
    mType = src.GetType();
    SetSize(height, width);
    // SetSize returns early when the size is unchanged, and the block may then still be shared.
    // Without this call the copy would also change the other holders.
    WriteAccess();
    double* values = Values();
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) values[r * width + c] = src(r, c);
    return *this;
}

KxMatrix& KxMatrix::operator=(const KxVectorData& src)
{
    const int dim = src.GetDim();
    CheckedCount(dim, 1);
    mType = src.GetType();
    // The vector becomes a single column, matching the layout of one colour per column.
    SetSize(dim, 1);
    WriteAccess();
    double* values = Values();
    for (int r = 0; r < dim; ++r) values[r] = src(r);
    return *this;
}

// ---------------------------------------------------------------------------
// Storage and access

void KxMatrix::WriteAccess()
{
    // MakeOwn may return a different block, so a pointer taken from Values() or Ptr() before this
    // call must not be used after it.
    if (mBlock)
        mBlock = mBlock->MakeOwn();
}

void KxMatrix::SetSize(int height, int width)
{
    // An unchanged size leaves the block alone, even a shared one, so callers that go on to write
    // still need WriteAccess.
    if (height == mHeight && width == mWidth)
        return;
    const uint32_t count = CheckedCount(height, width);
    KxRefDataPtr<double>* block = count > 0 ? NewZeroBlock(count) : nullptr;
    const double* old = Ptr();
    // The overlapping top left part survives and the rest is zero: going from 2x3 to 3x2 keeps
    // columns 0 and 1 of rows 0 and 1 and adds a zero row. If either the old or the new matrix has
    // no values, rows or cols is 0 and neither null block is touched.
    const int rows = height < mHeight ? height : mHeight;
    const int cols = width < mWidth ? width : mWidth;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) block->GetValues()[r * width + c] = old[r * mWidth + c];
    // The old block is released only after its values have been copied; if the allocation above
    // throws, the matrix is unchanged.
    ReleaseBlock();
    mBlock = block;
    mHeight = height;
    mWidth = width;
}

void KxMatrix::CheckElement(int row, int col) const
{
    if (row < 0 || row >= mHeight || col < 0 || col >= mWidth)
        KX_THROW(KxErr::IndexError);
}

double KxMatrix::operator()(int row, int col) const
{
    CheckElement(row, col);
    return Ptr()[row * mWidth + col];
}

double& KxMatrix::operator()(int row, int col)
{
    CheckElement(row, col);
    // The caller may write through the returned reference at any time, so sharing must end here,
    // even for a call that only reads. A copy made while the reference is held shares the block
    // again, so fetch a new reference after copying.
    WriteAccess();
    return Values()[row * mWidth + col];
}

KxVector KxMatrix::GetRowVector(int row) const
{
    if (row < 0 || row >= mHeight)
        KX_THROW(KxErr::IndexError);
    KxVector v(mWidth, mType, nullptr);
    for (int c = 0; c < mWidth; ++c) v.Value(c) = Ptr()[row * mWidth + c];
    return v;
}

KxVector KxMatrix::GetColVector(int col) const
{
    if (col < 0 || col >= mWidth)
        KX_THROW(KxErr::IndexError);
    KxVector v(mHeight, mType, nullptr);
    for (int r = 0; r < mHeight; ++r) v.Value(r) = Ptr()[r * mWidth + col];
    return v;
}

void KxMatrix::SetRowVector(int row, const KxVector& v)
{
    // A vector of the wrong length is reported as IndexError here, not as DimMismatch as in the
    // products.
    if (row < 0 || row >= mHeight || v.GetDim() != mWidth)
        KX_THROW(KxErr::IndexError);
    WriteAccess();
    for (int c = 0; c < mWidth; ++c) Values()[row * mWidth + c] = v.Value(c);
}

void KxMatrix::SetColVector(int col, const KxVector& v)
{
    if (col < 0 || col >= mWidth || v.GetDim() != mHeight)
        KX_THROW(KxErr::IndexError);
    WriteAccess();
    for (int r = 0; r < mHeight; ++r) Values()[r * mWidth + col] = v.Value(r);
}

void KxMatrix::SetValues(int height, int width, ...)
{
    SetSize(height, width);
    WriteAccess();
    va_list args;
    va_start(args, width);
    double* values = Values();
    // The caller must pass exactly height * width arguments, row by row, and each must be a
    // double: write 1.0 and not 1, since va_arg does not convert.
    for (int i = 0; i < height * width; ++i) values[i] = va_arg(args, double);
    va_end(args);
}

void KxMatrix::Fill(double x)
{
    WriteAccess();
    double* values = Values();
    for (int i = 0; i < mHeight * mWidth; ++i) values[i] = x;
}

void KxMatrix::Unit()
{
    WriteAccess();
    double* values = Values();
    // The matrix need not be square: a 2x3 matrix gets ones at (0, 0) and (1, 1) and zeros
    // elsewhere.
    for (int r = 0; r < mHeight; ++r)
        for (int c = 0; c < mWidth; ++c) values[r * mWidth + c] = r == c ? 1.0 : 0.0;
}

// ---------------------------------------------------------------------------
// Operators

KxMatrix operator~(const KxMatrix& a)
{
    // The transpose carries type 0, whatever the type of a.
    KxMatrix t(a.Width(), a.Height(), 0);
    if (!a.Ptr())
        return t;
    const double* src = a.Ptr();
    double* dst = const_cast<double*>(t.Ptr());  // t is new and owned alone
    // In a 2x3 matrix the value at row 0, column 2 moves from index 2 to index 2 * 2 + 0 = 4 of
    // the 3x2 result.
    for (int r = 0; r < a.Height(); ++r)
        for (int c = 0; c < a.Width(); ++c) dst[c * a.Height() + r] = src[r * a.Width() + c];
    return t;
}

KxMatrix operator*(const KxMatrix& a, const KxMatrix& b)
{
    if (a.Width() != b.Height())
        KX_THROW(KxErr::DimMismatch);
    const int n = a.Height(), m = b.Width(), inner = a.Width();
    KxMatrix p(n, m, 0);
    // Without result values there is nothing to sum. If only the inner size is 0, as in 2x0 times
    // 0x3, the result has a block and every sum stays 0.
    if (!p.Ptr())
        return p;
    const double* pa = a.Ptr();
    const double* pb = b.Ptr();
    double* pp = const_cast<double*>(p.Ptr());  // p is new and owned alone
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            double sum = 0.0;
            for (int k = 0; k < inner; ++k) sum += pa[i * inner + k] * pb[k * m + j];
            pp[i * m + j] = sum;
        }
    }
    return p;
}

KxVector operator*(const KxMatrix& m, const KxVector& v)
{
    if (m.Width() != v.GetDim())
        KX_THROW(KxErr::DimMismatch);
    // Unlike the matrix product, which has type 0, the vector takes over the type of the matrix.
    KxVector r(m.Height(), m.GetType(), nullptr);
    const double* pm = m.Ptr();
    for (int i = 0; i < m.Height(); ++i) {
        double sum = 0.0;
        for (int j = 0; j < m.Width(); ++j) sum += pm[i * m.Width() + j] * v.Value(j);
        r.Value(i) = sum;
    }
    return r;
}

KxMatrix operator!(const KxMatrix& a)
{
    return a.Inv(KxMatrix::kInvThrow);
}

bool operator==(const KxMatrix& a, const KxMatrix& b)
{
    if (a.Height() != b.Height() || a.Width() != b.Width())
        return false;
    const int count = a.Height() * a.Width();
    // The types are not compared. A NaN makes the matrices unequal, even when a matrix is compared
    // with itself, while 0.0 equals -0.0.
    for (int i = 0; i < count; ++i)
        if (!(a.Ptr()[i] == b.Ptr()[i]))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Inverse

int KxMatrix::Pivot(int col) const
{
    // A column without a diagonal element is returned unchanged, so that nothing is read outside
    // the matrix.
    if (col < 0 || col >= mHeight || col >= mWidth)
        return col;
    const double* a = Ptr();
    int best = col;
    double bestMagnitude = std::fabs(a[col * mWidth + col]);
    // Only the rows from the diagonal down are candidates, because those above have already served
    // as pivot rows. On a tie the upper row wins, which saves a swap.
    for (int r = col + 1; r < mHeight; ++r) {
        const double magnitude = std::fabs(a[r * mWidth + col]);
        if (magnitude > bestMagnitude) {
            best = r;
            bestMagnitude = magnitude;
        }
    }
    return best;
}

namespace {

// Closed-form inverse of a 1x1, 2x2 or 3x3 matrix; false when the
// determinant is exactly zero.
bool InvertSmall(const double* a, int n, double* r)
{
    if (n == 1) {
        if (a[0] == 0.0)
            return false;
        r[0] = 1.0 / a[0];
        return true;
    }
    if (n == 2) {
        // For the rows (1, 2) and (3, 4) the determinant is 4 - 6 = -2 and the inverse has the
        // rows (-2, 1) and (1.5, -0.5).
        const double det = a[0] * a[3] - a[1] * a[2];
        if (det == 0.0)
            return false;
        r[0] = a[3] / det;
        r[1] = -a[1] / det;
        r[2] = -a[2] / det;
        r[3] = a[0] / det;
        return true;
    }
    // Cofactors of the first row, then the determinant along it.
    const double c00 = a[4] * a[8] - a[5] * a[7];
    // The order of the two products already contains the minus sign of this cofactor, so the
    // determinant is a plain sum.
    const double c01 = a[5] * a[6] - a[3] * a[8];
    const double c02 = a[3] * a[7] - a[4] * a[6];
    const double det = a[0] * c00 + a[1] * c01 + a[2] * c02;
    if (det == 0.0)
        return false;
    // The inverse is the transposed cofactor matrix over the determinant, so the cofactors of the
    // first row go down the first column, to r[0], r[3] and r[6].
    r[0] = c00 / det;
    r[1] = (a[2] * a[7] - a[1] * a[8]) / det;
    r[2] = (a[1] * a[5] - a[2] * a[4]) / det;
    r[3] = c01 / det;
    r[4] = (a[0] * a[8] - a[2] * a[6]) / det;
    r[5] = (a[2] * a[3] - a[0] * a[5]) / det;
    r[6] = c02 / det;
    r[7] = (a[1] * a[6] - a[0] * a[7]) / det;
    r[8] = (a[0] * a[4] - a[1] * a[3]) / det;
    return true;
}

void SwapRows(double* m, int n, int r1, int r2)
{
    for (int c = 0; c < n; ++c) std::swap(m[r1 * n + c], m[r2 * n + c]);
}

}  // namespace

KxMatrix KxMatrix::Inv(int mode) const
{
    if (mHeight != mWidth)
        KX_THROW(KxErr::DimMismatch);
    const int n = mHeight;
    // An empty matrix is its own inverse in each mode. From here on n is at least 1, so a result
    // of width 0 can stand for "singular".
    if (n < 1)
        return *this;

    KxMatrix result(n, n, 0);
    double* r = result.Values();
    bool eliminate = n > 3;
    // A failed closed form writes nothing to r. In kInvZeroRows mode the elimination then takes
    // over, as it can continue past a missing pivot.
    if (n <= 3 && !InvertSmall(Ptr(), n, r)) {
        if (mode == kInvZeroRows)
            eliminate = true;
        else
            result = KxMatrix();
    }

    if (eliminate) {
        KxMatrix a(*this);
        // The copy shares its values with this matrix until now; detaching it lets the elimination
        // overwrite them while the source stays intact.
        a.WriteAccess();
        double* pa = a.Values();
        // Gauss-Jordan elimination: each step that turns a into the unit matrix is applied to r as
        // well, which turns the unit matrix in r into the inverse.
        result.Unit();
        for (int c = 0; c < n; ++c) {
            const int p = a.Pivot(c);
            // Pivot has picked the largest magnitude left in the column, so a zero here means
            // there is no usable pivot at all. With kInvZeroRows, the rows (2, 0) and (0, 0) give
            // (0.5, 0) and (0, 0).
            if (pa[p * n + c] == 0.0) {
                if (mode == kInvZeroRows) {
                    for (int j = 0; j < n; ++j) r[c * n + j] = 0.0;
                    continue;
                }
                result = KxMatrix();
                break;
            }
            if (p != c) {
                SwapRows(pa, n, p, c);
                SwapRows(r, n, p, c);
            }
            // The pivot is saved first, because the loop overwrites it with 1 when j reaches c.
            // The factor f below is saved for the same reason.
            const double d = pa[c * n + c];
            for (int j = 0; j < n; ++j) {
                pa[c * n + j] /= d;
                r[c * n + j] /= d;
            }
            for (int i = 0; i < n; ++i) {
                if (i == c)
                    continue;
                const double f = pa[i * n + c];
                for (int j = 0; j < n; ++j) {
                    pa[i * n + j] -= f * pa[c * n + j];
                    r[i * n + j] -= f * r[c * n + j];
                }
            }
        }
    }

    // Both the closed form and the elimination signal a singular matrix by an empty result, so one
    // test covers the two.
    if (mode == kInvThrow && result.Width() != n)
        KX_THROW(KxErr::SingularMatrixErr);
    return result;
}

// ---------------------------------------------------------------------------
// Pseudo-inverse and singular value decomposition

KxMatrix KxMatrix::PseudoInv(int mode, double tolerance, KxProgress* progress) const
{
    if (mHeight == 0 || mWidth == 0)
        return *this;
    if (mode != kPseudoNormal && mode != kPseudoSVD)
        KX_THROW(KxErr::ArgErr);
    if (mode == kPseudoSVD) {
        KxMatrix u, w, v;
        SVD(u, w, v, progress);
        // The singular values come in no sorted order, so the largest has to be searched for.
        double wmax = 0.0;
        for (int j = 0; j < w.Width(); ++j)
            if (w(j, j) > wmax)
                wmax = w(j, j);
        // The cut-off is relative to the largest value: for 10, 2 and 1e-9 with tolerance 1e-6 it
        // is 1e-5, and the inverted values are 0.1, 0.5 and 0. For a zero matrix the threshold is
        // 0 and the strict comparison keeps every value at 0, so nothing is divided by zero.
        const double threshold = wmax * tolerance;
        for (int j = 0; j < w.Width(); ++j) w(j, j) = w(j, j) > threshold ? 1.0 / w(j, j) : 0.0;
        return (v * w) * ~u;
    }
    // The normal equations use neither tolerance nor progress.
    if (mHeight == mWidth)
        return Inv(kInvZeroRows);
    const KxMatrix t = ~*this;
    // The product is formed so that the smaller square matrix is inverted: 2x2 for a 2x5 matrix as
    // well as for a 5x2 one.
    if (mHeight < mWidth)
        return t * (*this * t).Inv(kInvZeroRows);
    return (t * *this).Inv(kInvZeroRows) * t;
}

void KxMatrix::SVD(KxMatrix& u, KxMatrix& w, KxMatrix& v, KxProgress* progress) const
{
    if (mHeight == 0 || mWidth == 0) {
        u = KxMatrix();
        w = KxMatrix();
        v = KxMatrix();
        return;
    }
    // svdcmp needs at least as many rows as columns. If A = U W V^T, its transpose is V W U^T, so
    // a wide matrix is decomposed transposed with u and v changing places.
    if (mHeight < mWidth) {
        (~*this).svdcmp(v, w, u, progress);
        return;
    }
    KxMatrix copy(*this);
    copy.svdcmp(u, w, v, progress);
}

double KxMatrix::radius(double a, double b)
{
    const double absA = std::fabs(a);
    const double absB = std::fabs(b);
    // The larger magnitude is factored out, so only a ratio of at most 1 is squared: for 3 and 4,
    // q is 0.75 and the result 4 * 1.25 = 5.
    if (absA > absB) {
        const double q = absB / absA;
        return absA * std::sqrt(1.0 + q * q);
    }
    if (absB > 0.0) {
        const double q = absA / absB;
        return absB * std::sqrt(1.0 + q * q);
    }
    return 0.0;
}

// Golub-Reinsch: Householder reduction to bidiagonal form, accumulation of
// the transformations, then implicit-shift QR steps on the bidiagonal form.
void KxMatrix::svdcmp(KxMatrix& u, KxMatrix& w, KxMatrix& v, KxProgress* progress) const
{
    KxMatrixInternal::svdcmp(*this, u, w, v, progress, kMaxSvdIterations);
}

namespace {

// The working state of one decomposition of an m x n matrix (m >= n): the
// values that become U, the values of V, the diagonal w and superdiagonal e
// of the bidiagonal form and the norm that decides when a value is
// negligible.
class SvdWork {
public:
    // Both arrays stay with the caller, must outlive this object and have n columns: a holds m
    // rows, v holds n. A step is 1 / (2n) because the bidiagonalisation and the QR phase each
    // report n steps, which add up to 1.
    SvdWork(double* a, double* v, int m, int n, KxProgress* progress)
        : m(m),
          n(n),
          w(static_cast<size_t>(n), 0.0),
          e(static_cast<size_t>(n), 0.0),
          mA(a),
          mV(v),
          mProgress(progress),
          mStep(n > 0 ? 1.0 / (2.0 * n) : 0.0)
    {
    }

    double& A(int r, int c) { return mA[r * n + c]; }
    double& V(int r, int c) { return mV[r * n + c]; }
    // A value counts as zero when adding it to anorm changes nothing in double precision: for
    // anorm 1, 1e-17 is negligible and 1e-10 is not. anorm must be final before this is used.
    bool Negligible(double x) const { return std::fabs(x) + anorm == anorm; }
    // Givens rotation of columns p and q by the cosine c and sine sn.
    void RotateColumnsOfA(int p, int q, double c, double sn) { Rotate(mA, m, p, q, c, sn); }
    void RotateColumnsOfV(int p, int q, double c, double sn) { Rotate(mV, n, p, q, c, sn); }
    void StepDone() { ReportProgress(mProgress, mDone, mStep); }

    const int m;
    const int n;
    std::vector<double> w;
    std::vector<double> e;
    double anorm = 0.0;

private:
    void Rotate(double* values, int rows, int p, int q, double c, double sn) const
    {
        for (int r = 0; r < rows; ++r) {
            double& x = values[r * n + p];
            double& y = values[r * n + q];
            // Both new values need the old x, so it is kept before x is overwritten.
            const double xOld = x;
            x = xOld * c + y * sn;
            y = y * c - xOld * sn;
        }
    }

    double* mA;
    double* mV;
    KxProgress* mProgress;
    const double mStep;
    double mDone = 0.0;
};

// Householder reflections from the left (columns) and the right (rows)
// bring A to upper bidiagonal form: w on the diagonal, e above it (e[0] is
// zero). The reflection vectors stay in A.
void HouseholderBidiagonalise(SvdWork& s)
{
    const int m = s.m, n = s.n;
    double g = 0.0, scale = 0.0;
    for (int i = 0; i < n; ++i) {
        const int l = i + 1;
        // scale and g still come from the row reflection of the previous pass, so this stores the
        // superdiagonal element left of w[i]. In the first pass both are 0, which makes e[0] zero.
        s.e[i] = scale * g;
        g = scale = 0.0;
        double sum = 0.0;
        for (int k = i; k < m; ++k) scale += std::fabs(s.A(k, i));
        if (scale != 0.0) {
            for (int k = i; k < m; ++k) {
                s.A(k, i) /= scale;
                sum += s.A(k, i) * s.A(k, i);
            }
            double f = s.A(i, i);
            // Taking the sign opposite to f makes f - g add two magnitudes, so no digits cancel.
            // For a column (3, 4), scale is 7, f is 3/7 and g is -5/7, and w[i] becomes 7 * -5/7 =
            // -5, the column's length with a sign.
            g = -SignOf(std::sqrt(sum), f);
            const double h = f * g - sum;
            s.A(i, i) = f - g;
            for (int j = l; j < n; ++j) {
                sum = 0.0;
                for (int k = i; k < m; ++k) sum += s.A(k, i) * s.A(k, j);
                f = sum / h;
                for (int k = i; k < m; ++k) s.A(k, j) += f * s.A(k, i);
            }
            for (int k = i; k < m; ++k) s.A(k, i) *= scale;
        }
        s.w[i] = scale * g;
        g = sum = scale = 0.0;
        if (i != n - 1) {
            for (int k = l; k < n; ++k) scale += std::fabs(s.A(i, k));
            if (scale != 0.0) {
                for (int k = l; k < n; ++k) {
                    s.A(i, k) /= scale;
                    sum += s.A(i, k) * s.A(i, k);
                }
                const double f = s.A(i, l);
                g = -SignOf(std::sqrt(sum), f);
                const double h = f * g - sum;
                s.A(i, l) = f - g;
                // e[l..n-1] is only scratch space here, holding the row vector divided by h. Each
                // later pass puts the final e[i] in its place.
                for (int k = l; k < n; ++k) s.e[k] = s.A(i, k) / h;
                for (int j = l; j < m; ++j) {
                    sum = 0.0;
                    for (int k = l; k < n; ++k) sum += s.A(j, k) * s.A(i, k);
                    for (int k = l; k < n; ++k) s.A(j, k) += sum * s.e[k];
                }
                for (int k = l; k < n; ++k) s.A(i, k) *= scale;
            }
        }
        // The largest |w| + |e| becomes the yardstick of Negligible for the whole QR phase.
        const double norm = std::fabs(s.w[i]) + std::fabs(s.e[i]);
        if (norm > s.anorm)
            s.anorm = norm;
        s.StepDone();
    }
}

// V as the product of the right-hand reflections stored in the rows of A.
void AccumulateRightTransformations(SvdWork& s)
{
    const int n = s.n;
    double g = 0.0;
    int l = n;
    for (int i = n - 1; i >= 0; --i) {
        if (i < n - 1) {
            // g is e[l], handed down from the previous pass. If it is zero, row i had no
            // reflection, and V just gets a unit row and column.
            if (g != 0.0) {
                for (int j = l; j < n; ++j)
                    s.V(j, i) = (s.A(i, j) / s.A(i, l)) / g;  // double division avoids underflow
                for (int j = l; j < n; ++j) {
                    double sum = 0.0;
                    for (int k = l; k < n; ++k) sum += s.A(i, k) * s.V(k, j);
                    for (int k = l; k < n; ++k) s.V(k, j) += sum * s.V(k, i);
                }
            }
            for (int j = l; j < n; ++j) s.V(i, j) = s.V(j, i) = 0.0;
        }
        s.V(i, i) = 1.0;
        g = s.e[i];
        l = i;
    }
}

// U, in place of A, as the product of the left-hand reflections stored in
// the columns of A.
void AccumulateLeftTransformations(SvdWork& s)
{
    const int m = s.m, n = s.n;
    // Going from the last reflection to the first means that each one only has to be applied to
    // the columns right of i, which are already formed.
    for (int i = n - 1; i >= 0; --i) {
        const int l = i + 1;
        double g = s.w[i];
        for (int j = l; j < n; ++j) s.A(i, j) = 0.0;
        if (g != 0.0) {
            g = 1.0 / g;
            for (int j = l; j < n; ++j) {
                double sum = 0.0;
                for (int k = l; k < m; ++k) sum += s.A(k, i) * s.A(k, j);
                const double f = (sum / s.A(i, i)) * g;
                for (int k = i; k < m; ++k) s.A(k, j) += f * s.A(k, i);
            }
            for (int j = i; j < m; ++j) s.A(j, i) *= g;
        } else {
            for (int j = i; j < m; ++j) s.A(j, i) = 0.0;
        }
        s.A(i, i) += 1.0;
    }
}

// The start l of the unreduced block that ends at k: e[l] is negligible (the
// block splits off), or w[l - 1] is, which leaves e[l] to be cancelled.
// cancel tells which of the two.
int FindSplit(const SvdWork& s, int k, bool& cancel)
{
    cancel = true;
    int l = k;
    for (; l >= 0; --l) {
        // e[0] is zero after the bidiagonalisation and each QR step clears the e[l] of its block,
        // so the scan ends at l = 0 at the latest. Testing e[l] first keeps w[-1] from being read.
        if (s.Negligible(s.e[l])) {
            cancel = false;
            break;
        }
        if (l - 1 < 0)
            KX_THROW(KxErr::IndexError);
        if (s.Negligible(s.w[l - 1]))
            break;
    }
    return l;
}

// Givens rotations from the left that zero e[l..k] when w[l - 1] is
// negligible.
void CancelSuperdiagonal(SvdWork& s, int l, int k)
{
    const int nm = l - 1;
    double c = 0.0, sn = 1.0;
    for (int i = l; i <= k; ++i) {
        const double f = sn * s.e[i];
        // Past this test f is not zero, so the radius h is positive and 1 / h is defined.
        if (s.Negligible(f))
            continue;
        const double g = s.w[i];
        double h = KxMatrix::radius(f, g);
        s.w[i] = h;
        h = 1.0 / h;
        c = g * h;
        sn = -f * h;
        s.RotateColumnsOfA(nm, i, c, sn);
    }
}

// One QR step on the block l..k of the bidiagonal form, shifted by the
// eigenvalue of the bottom 2x2 minor nearer to its last value, chasing the
// bulge with Givens rotations applied to V and U.
void ImplicitShiftQRStep(SvdWork& s, int l, int k)
{
    // This needs l < k. FindSplit has then passed over e[l+1..k] and w[l..k-1] as not negligible,
    // so h, y and x, which are divided by below, are not zero.
    double x = s.w[l];
    const int nm = k - 1;
    double y = s.w[nm];
    double z = s.w[k];
    double g = s.e[nm];
    double h = s.e[k];
    double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
    g = KxMatrix::radius(f, 1.0);
    // g is at least 1 and takes the sign of f, so the sum f + SignOf(g, f) cannot cancel to zero.
    f = ((x - z) * (x + z) + h * ((y / (f + SignOf(g, f))) - h)) / x;
    double c = 1.0, sn = 1.0;
    for (int j = l; j <= nm; ++j) {
        const int i = j + 1;
        g = s.e[i];
        y = s.w[i];
        h = sn * g;
        g = c * g;
        z = KxMatrix::radius(f, h);
        s.e[j] = z;
        c = f / z;
        sn = h / z;
        f = x * c + g * sn;
        g = g * c - x * sn;
        h = y * sn;
        y *= c;
        s.RotateColumnsOfV(j, i, c, sn);
        z = KxMatrix::radius(f, h);
        s.w[j] = z;
        // With z = 0 any rotation will do, so the previous c and sn are kept and the division by
        // zero is avoided.
        if (z != 0.0) {
            z = 1.0 / z;
            c = f * z;
            sn = h * z;
        }
        f = c * g + sn * y;
        x = c * y - sn * g;
        s.RotateColumnsOfA(j, i, c, sn);
    }
    // The first pass of the loop wrote e[l], but the block has no coupling to the values above it,
    // so it is set back to zero.
    s.e[l] = 0.0;
    s.e[k] = f;
    s.w[k] = x;
}

// Diagonalises the bidiagonal form from the bottom up, making each singular
// value non-negative (negating its column of V). A value that does not
// converge within maxIterations steps is kept as it is and noted.
void DiagonaliseBidiagonal(SvdWork& s, int maxIterations)
{
    for (int k = s.n - 1; k >= 0; --k) {
        bool converged = false;
        for (int its = 1; its <= maxIterations; ++its) {
            bool cancel = true;
            const int l = FindSplit(s, k, cancel);
            if (cancel)
                CancelSuperdiagonal(s, l, k);
            // The block has shrunk to a single value, so w[k] is final. Negating both w[k] and
            // column k of V leaves the product U W V^T unchanged.
            if (l == k) {
                const double z = s.w[k];
                if (z < 0.0) {
                    s.w[k] = -z;
                    for (int j = 0; j < s.n; ++j) s.V(j, k) = -s.V(j, k);
                }
                converged = true;
                break;
            }
            if (k == 0)
                KX_THROW(KxErr::IndexError);
            ImplicitShiftQRStep(s, l, k);
        }
        if (!converged)
            KxDebugPrintfImpl(
                kKxDebugGeneral,
                "svdcmp: no convergence in %d iterations for singular value %d of a %d x %d matrix",
                maxIterations, k, s.m, s.n);
        s.StepDone();
    }
}

}  // namespace

void KxMatrixInternal::svdcmp(const KxMatrix& source, KxMatrix& uOut, KxMatrix& wOut,
                              KxMatrix& vOut, KxProgress* progress, int maxIterations)
{
    const int m = source.Height();
    const int n = source.Width();
    if (m < n)
        KX_THROW(KxErr::ArgErr);

    KxMatrix u(source);
    u.WriteAccess();
    KxMatrix v(n, n, 0);
    SvdWork work(const_cast<double*>(u.Ptr()),  // own after WriteAccess
                 const_cast<double*>(v.Ptr()),  // new, owned alone
                 m, n, progress);

    // The order matters: the right-hand step reads the row vectors that the left-hand step clears
    // from A, and the QR phase rotates U and V, which must both be complete by then.
    HouseholderBidiagonalise(work);
    AccumulateRightTransformations(work);
    AccumulateLeftTransformations(work);
    DiagonaliseBidiagonal(work, maxIterations);

    KxMatrix wm(n, n, 0);
    for (int j = 0; j < n; ++j) wm(j, j) = work.w[j];
    // The outputs are assigned only after the last use of source, so one of them may be the source
    // matrix itself.
    uOut = u;
    wOut = wm;
    vOut = v;
}

// ---------------------------------------------------------------------------
// Text form

KxString KxMatrix::GetString(const char* format, int flags) const
{
    std::string text;
    const bool lineBreaks = (flags & kLineBreaks) != 0;
    if (!(flags & kNoHeader)) {
        text += KxString::printf("%d %d %ld ", mHeight, mWidth, static_cast<long>(mType)).c_str();
        if (lineBreaks)
            text += '\n';
    }
    // The values are joined without a separator of their own, so a custom format has to include
    // one, as the default does with its trailing space, if SetString is to read the text back.
    for (int r = 0; r < mHeight; ++r) {
        for (int c = 0; c < mWidth; ++c)
            text += KxString().ftoa(Ptr()[r * mWidth + c], format ? format : "%f ").c_str();
        if (lineBreaks)
            text += '\n';
    }
    return KxString(text.c_str(), static_cast<long>(text.size()));
}

void KxMatrix::SetString(const KxString& text, int flags)
{
    const char* s = text.c_str();
    const long length = static_cast<long>(text.length());
    long pos = 0;
    // sscanf takes its decimal separator from the locale, so this object has to live until the
    // last value is read.
    const KxCLocaleScope cLocale;
    // Without a header the matrix keeps its size and type, so the caller must set the size
    // beforehand; it decides how many values are read.
    if (!(flags & kNoHeader)) {
        int height = 0, width = 0, consumed = 0;
        long type = 0;
        // %n does not count as a conversion, so 3 means that height, width and type were all read.
        if (std::sscanf(s, "%d%d%ld%n", &height, &width, &type, &consumed) < 3)
            KX_THROW(KxErr::FormatErr);
        pos = consumed;
        // A header that announces more values than the text has characters
        // cannot be satisfied: refuse it before allocating for it. The same
        // holds for each side alone, since a matrix of no values still writes
        // a line per row: "H 0 T" with a huge H must not make the writer
        // produce gigabytes.
        const uint32_t count = CheckedCount(height, width);
        const long rest = length - pos;
        for (const uint32_t size :
             {count, static_cast<uint32_t>(height), static_cast<uint32_t>(width)}) {
            // "100000 1000 0" announces 100000000 values and is refused at once if the rest of the
            // text is shorter. "300 200 0" with its 60000 values passes and fails below at the
            // first missing value.
            if (size > kSizeWithoutTextCheck && size > static_cast<uint32_t>(rest))
                KX_THROW(KxErr::FormatErr);
        }
        SetSize(height, width);
        SetType(static_cast<uint32_t>(type));
    }
    WriteAccess();
    double* values = Values();
    const int count = mHeight * mWidth;
    for (int i = 0; i < count; ++i) {
        // Values are read in float precision, so 0.1 is stored as about 0.1000000015.
        float value = 0.0f;
        int consumed = 0;
        // If a value is missing or unreadable, the matrix keeps its new size and the values stored
        // so far.
        if (pos >= length || std::sscanf(s + pos, "%f%n", &value, &consumed) != 1)
            KX_THROW(KxErr::FormatErr);
        values[i] = static_cast<double>(value);
        pos += consumed;
    }
}
