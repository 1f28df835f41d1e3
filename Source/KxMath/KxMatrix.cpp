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

// Channel of the note written when the decomposition does not converge.
constexpr int kMaxSvdIterations = 30;

// The number of values of a height x width matrix; negative sizes and sizes
// beyond a 32-bit count are argument errors.
uint32_t CheckedCount(int height, int width)
{
    if (height < 0 || width < 0)
        KX_THROW(KxErr::ArgErr);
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
    done += step;
    progress->SetProgress(done);
}

double SignOf(double a, double b)
{
    return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and assignment

KxMatrix::KxMatrix(int height, int width, uint32_t type)
    : mBlock(nullptr), mType(type), mHeight(0), mWidth(0)
{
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
        mBlock->Delete();
        mBlock = nullptr;
    }
}

KxMatrix& KxMatrix::operator=(const KxMatrix& src)
{
    if (&src == this)
        return *this;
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
    CheckedCount(height, width);
    mType = src.GetType();
    SetSize(height, width);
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
    if (mBlock)
        mBlock = mBlock->MakeOwn();
}

void KxMatrix::SetSize(int height, int width)
{
    if (height == mHeight && width == mWidth)
        return;
    const uint32_t count = CheckedCount(height, width);
    KxRefDataPtr<double>* block = count > 0 ? NewZeroBlock(count) : nullptr;
    const double* old = Ptr();
    const int rows = height < mHeight ? height : mHeight;
    const int cols = width < mWidth ? width : mWidth;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) block->GetValues()[r * width + c] = old[r * mWidth + c];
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
    for (int r = 0; r < mHeight; ++r)
        for (int c = 0; c < mWidth; ++c) values[r * mWidth + c] = r == c ? 1.0 : 0.0;
}

// ---------------------------------------------------------------------------
// Operators

KxMatrix operator~(const KxMatrix& a)
{
    KxMatrix t(a.Width(), a.Height(), 0);
    if (!a.Ptr())
        return t;
    const double* src = a.Ptr();
    double* dst = const_cast<double*>(t.Ptr());  // t is new and owned alone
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
    for (int i = 0; i < count; ++i)
        if (!(a.Ptr()[i] == b.Ptr()[i]))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Inverse

int KxMatrix::Pivot(int col) const
{
    if (col < 0 || col >= mHeight || col >= mWidth)
        return col;
    const double* a = Ptr();
    int best = col;
    double bestMagnitude = std::fabs(a[col * mWidth + col]);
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
    const double c01 = a[5] * a[6] - a[3] * a[8];
    const double c02 = a[3] * a[7] - a[4] * a[6];
    const double det = a[0] * c00 + a[1] * c01 + a[2] * c02;
    if (det == 0.0)
        return false;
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
    if (n < 1)
        return *this;

    KxMatrix result(n, n, 0);
    double* r = result.Values();
    bool eliminate = n > 3;
    if (n <= 3 && !InvertSmall(Ptr(), n, r)) {
        if (mode == kInvZeroRows)
            eliminate = true;
        else
            result = KxMatrix();
    }

    if (eliminate) {
        KxMatrix a(*this);
        a.WriteAccess();
        double* pa = a.Values();
        result.Unit();
        for (int c = 0; c < n; ++c) {
            const int p = a.Pivot(c);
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
        double wmax = 0.0;
        for (int j = 0; j < w.Width(); ++j)
            if (w(j, j) > wmax)
                wmax = w(j, j);
        const double threshold = wmax * tolerance;
        for (int j = 0; j < w.Width(); ++j) w(j, j) = w(j, j) > threshold ? 1.0 / w(j, j) : 0.0;
        return (v * w) * ~u;
    }
    if (mHeight == mWidth)
        return Inv(kInvZeroRows);
    const KxMatrix t = ~*this;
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
    double* a = const_cast<double*>(u.Ptr());   // own after WriteAccess
    double* pv = const_cast<double*>(v.Ptr());  // new, owned alone
    auto A = [a, n](int r, int c) -> double& { return a[r * n + c]; };
    auto V = [pv, n](int r, int c) -> double& { return pv[r * n + c]; };
    std::vector<double> diagonal(static_cast<size_t>(n), 0.0);
    std::vector<double> superdiagonal(static_cast<size_t>(n), 0.0);
    double* w = diagonal.data();
    double* e = superdiagonal.data();
    const double progressStep = n > 0 ? 1.0 / (2.0 * n) : 0.0;
    double done = 0.0;

    double g = 0.0, scale = 0.0, anorm = 0.0;
    int l = 0;
    for (int i = 0; i < n; ++i) {
        l = i + 1;
        e[i] = scale * g;
        g = scale = 0.0;
        double s = 0.0;
        for (int k = i; k < m; ++k) scale += std::fabs(A(k, i));
        if (scale != 0.0) {
            for (int k = i; k < m; ++k) {
                A(k, i) /= scale;
                s += A(k, i) * A(k, i);
            }
            double f = A(i, i);
            g = -SignOf(std::sqrt(s), f);
            const double h = f * g - s;
            A(i, i) = f - g;
            for (int j = l; j < n; ++j) {
                s = 0.0;
                for (int k = i; k < m; ++k) s += A(k, i) * A(k, j);
                f = s / h;
                for (int k = i; k < m; ++k) A(k, j) += f * A(k, i);
            }
            for (int k = i; k < m; ++k) A(k, i) *= scale;
        }
        w[i] = scale * g;
        g = s = scale = 0.0;
        if (i != n - 1) {
            for (int k = l; k < n; ++k) scale += std::fabs(A(i, k));
            if (scale != 0.0) {
                for (int k = l; k < n; ++k) {
                    A(i, k) /= scale;
                    s += A(i, k) * A(i, k);
                }
                const double f = A(i, l);
                g = -SignOf(std::sqrt(s), f);
                const double h = f * g - s;
                A(i, l) = f - g;
                for (int k = l; k < n; ++k) e[k] = A(i, k) / h;
                for (int j = l; j < m; ++j) {
                    s = 0.0;
                    for (int k = l; k < n; ++k) s += A(j, k) * A(i, k);
                    for (int k = l; k < n; ++k) A(j, k) += s * e[k];
                }
                for (int k = l; k < n; ++k) A(i, k) *= scale;
            }
        }
        const double norm = std::fabs(w[i]) + std::fabs(e[i]);
        if (norm > anorm)
            anorm = norm;
        ReportProgress(progress, done, progressStep);
    }

    // Right-hand transformations.
    for (int i = n - 1; i >= 0; --i) {
        if (i < n - 1) {
            if (g != 0.0) {
                for (int j = l; j < n; ++j)
                    V(j, i) = (A(i, j) / A(i, l)) / g;  // double division avoids underflow
                for (int j = l; j < n; ++j) {
                    double s = 0.0;
                    for (int k = l; k < n; ++k) s += A(i, k) * V(k, j);
                    for (int k = l; k < n; ++k) V(k, j) += s * V(k, i);
                }
            }
            for (int j = l; j < n; ++j) V(i, j) = V(j, i) = 0.0;
        }
        V(i, i) = 1.0;
        g = e[i];
        l = i;
    }

    // Left-hand transformations.
    for (int i = n - 1; i >= 0; --i) {
        l = i + 1;
        g = w[i];
        for (int j = l; j < n; ++j) A(i, j) = 0.0;
        if (g != 0.0) {
            g = 1.0 / g;
            for (int j = l; j < n; ++j) {
                double s = 0.0;
                for (int k = l; k < m; ++k) s += A(k, i) * A(k, j);
                const double f = (s / A(i, i)) * g;
                for (int k = i; k < m; ++k) A(k, j) += f * A(k, i);
            }
            for (int j = i; j < m; ++j) A(j, i) *= g;
        } else {
            for (int j = i; j < m; ++j) A(j, i) = 0.0;
        }
        A(i, i) += 1.0;
    }

    // Diagonalisation of the bidiagonal form.
    for (int k = n - 1; k >= 0; --k) {
        bool converged = false;
        for (int its = 1; its <= maxIterations; ++its) {
            bool cancel = true;
            int nm = 0;
            for (l = k; l >= 0; --l) {
                if (std::fabs(e[l]) + anorm == anorm) {
                    cancel = false;
                    break;
                }
                nm = l - 1;
                if (nm < 0)
                    KX_THROW(KxErr::IndexError);
                if (std::fabs(w[nm]) + anorm == anorm)
                    break;
            }
            if (cancel) {
                double c = 0.0, s = 1.0;
                for (int i = l; i <= k; ++i) {
                    const double f = s * e[i];
                    if (std::fabs(f) + anorm != anorm) {
                        g = w[i];
                        double h = KxMatrix::radius(f, g);
                        w[i] = h;
                        h = 1.0 / h;
                        c = g * h;
                        s = -f * h;
                        for (int j = 0; j < m; ++j) {
                            const double y = A(j, nm);
                            const double z = A(j, i);
                            A(j, nm) = y * c + z * s;
                            A(j, i) = z * c - y * s;
                        }
                    }
                }
            }
            double z = w[k];
            if (l == k) {
                if (z < 0.0) {
                    w[k] = -z;
                    for (int j = 0; j < n; ++j) V(j, k) = -V(j, k);
                }
                converged = true;
                break;
            }
            if (k == 0)
                KX_THROW(KxErr::IndexError);
            // Shift from the bottom 2x2 minor.
            double x = w[l];
            nm = k - 1;
            double y = w[nm];
            g = e[nm];
            double h = e[k];
            double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
            g = KxMatrix::radius(f, 1.0);
            f = ((x - z) * (x + z) + h * ((y / (f + SignOf(g, f))) - h)) / x;
            // Next QR transformation.
            double c = 1.0, s = 1.0;
            for (int j = l; j <= nm; ++j) {
                const int i = j + 1;
                g = e[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = KxMatrix::radius(f, h);
                e[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                for (int jj = 0; jj < n; ++jj) {
                    x = V(jj, j);
                    z = V(jj, i);
                    V(jj, j) = x * c + z * s;
                    V(jj, i) = z * c - x * s;
                }
                z = KxMatrix::radius(f, h);
                w[j] = z;
                if (z != 0.0) {
                    z = 1.0 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                for (int jj = 0; jj < m; ++jj) {
                    y = A(jj, j);
                    z = A(jj, i);
                    A(jj, j) = y * c + z * s;
                    A(jj, i) = z * c - y * s;
                }
            }
            e[l] = 0.0;
            e[k] = f;
            w[k] = x;
        }
        if (!converged)
            KxDebugPrintfImpl(
                kKxDebugGeneral,
                "svdcmp: no convergence in %d iterations for singular value %d of a %d x %d matrix",
                maxIterations, k, m, n);
        ReportProgress(progress, done, progressStep);
    }

    KxMatrix wm(n, n, 0);
    for (int j = 0; j < n; ++j) wm(j, j) = w[j];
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
    const KxCLocaleScope cLocale;
    if (!(flags & kNoHeader)) {
        int height = 0, width = 0, consumed = 0;
        long type = 0;
        if (std::sscanf(s, "%d%d%ld%n", &height, &width, &type, &consumed) < 3)
            KX_THROW(KxErr::FormatErr);
        pos = consumed;
        // A header that announces more values than the text has characters
        // cannot be satisfied: refuse it before allocating for it.
        const uint32_t count = CheckedCount(height, width);
        if (count > 65536 && count > static_cast<uint32_t>(length - pos))
            KX_THROW(KxErr::FormatErr);
        SetSize(height, width);
        SetType(static_cast<uint32_t>(type));
    }
    WriteAccess();
    double* values = Values();
    const int count = mHeight * mWidth;
    for (int i = 0; i < count; ++i) {
        float value = 0.0f;
        int consumed = 0;
        if (pos >= length || std::sscanf(s + pos, "%f%n", &value, &consumed) != 1)
            KX_THROW(KxErr::FormatErr);
        values[i] = static_cast<double>(value);
        pos += consumed;
    }
}
