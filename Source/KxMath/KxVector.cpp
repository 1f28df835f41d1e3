/*
 * Implements a vector of doubles with a type tag, from storage through arithmetic, statistics and
 * interpolation to its text forms. Up to kInlineDim values live in the object itself, more in a
 * counted block that copies share; mData points at whichever is in use. Before the values of an
 * existing vector change, WriteAccess has to run, and after any SetDim, since SetDim can leave a
 * shared block in place. Write produces a keyword text that Read takes apart again word by word.
 */
#include "KxVector.h"

#include "KxCLocaleScope.h"
#include "KxMathTools.h"
#include "KxObject.h"
#include "KxStdStream.h"
#include "KxString.h"
#include "KxXStream.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// Stream form: tokens of at most 63 bytes; the rest of a comment line is
// skipped in steps of this many bytes.
constexpr uint32_t kTokenSize = 64;
constexpr uint32_t kCommentSkip = 1000;

void CheckNotNegative(int dim)
{
    if (dim < 0)
        KX_THROW(KxErr::ArgErr);
}

void CheckSameDim(const KxVector& a, const KxVector& b)
{
    if (a.GetDim() != b.GetDim())
        KX_THROW(KxErr::DimMismatch);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and assignment

// All eight inline values start at 0.0, not only the first dim: SetDim
// brings the others into view without clearing them. Zeroing all eight is
// as cheap as zeroing fewer.
KxVector::KxVector(int dim, uint32_t type, const double* values)
    : mBlock(nullptr), mData(mInline), mType(type), mDim(0), mInline()
{
    // Has to come before the allocation: the cast to uint32_t would turn a negative dim into a
    // huge count.
    CheckNotNegative(dim);
    if (dim > kInlineDim) {
        mBlock = new KxRefDataPtr<double>(static_cast<uint32_t>(dim));
        mData = mBlock->GetValues();
    }
    mDim = dim;
    for (int i = 0; i < dim; ++i) mData[i] = values ? values[i] : 0.0;
}

KxVector::KxVector(int dim, uint32_t type, double a, double b, double c, double d)
    : KxVector(dim, type, nullptr)
{
    const double first[4] = {a, b, c, d};
    // Arguments beyond dim are ignored and components beyond the fourth stay 0.0: dim 3 drops d,
    // dim 6 leaves components 4 and 5 at zero.
    for (int i = 0; i < dim && i < 4; ++i) mData[i] = first[i];
}

KxVector::KxVector(const KxVectorData& src) : KxVector(src.GetDim(), src.GetType(), nullptr)
{
    for (int i = 0; i < mDim; ++i) mData[i] = src(i);
}

KxVector::KxVector(const KxVector& src)
    : KxVectorData(), mBlock(src.mBlock), mData(mInline), mType(src.mType), mDim(src.mDim)
{
    // A block is shared by counting one more reference, and the values are copied only when one of
    // the owners writes. Inline values cannot be shared, so mData must point at this object's own
    // array, not at that of src.
    if (mBlock) {
        mBlock->AddRef();
        mData = mBlock->GetValues();
    } else {
        // The whole array is copied, not just mDim values, because a later SetDim can bring the
        // rest into view.
        std::memcpy(mInline, src.mInline, sizeof mInline);
    }
}

KxVector::~KxVector()
{
    ReleaseBlock();
}

void KxVector::ReleaseBlock()
{
    if (mBlock) {
        mBlock->Delete();
        mBlock = nullptr;
    }
    // Keeps mData from pointing into a block that may be gone. mDim is left alone, so the caller
    // has to set it or refill the storage.
    mData = mInline;
}

KxVector& KxVector::operator=(const KxVector& src)
{
    if (&src == this)
        return *this;
    // More than kInlineDim values without a block cannot be copied from the inline array. The test
    // comes before this vector is touched, so it keeps its contents when this throws.
    if (!src.mBlock && src.mDim > kInlineDim)
        KX_THROW(KxErr::BufferTooSmall);
    if (src.mBlock)
        src.mBlock->AddRef();
    ReleaseBlock();
    if (src.mBlock) {
        mBlock = src.mBlock;
        mData = mBlock->GetValues();
    } else {
        std::memcpy(mInline, src.mInline, sizeof mInline);
    }
    mType = src.mType;
    mDim = src.mDim;
    return *this;
}

KxVectorData& KxVector::operator=(const KxVectorData& src)
{
    const int dim = src.GetDim();
    CheckNotNegative(dim);
    mType = src.GetType();
    SetDim(dim);
    // SetDim may have kept a block that other vectors share; without this call they would see the
    // new values too.
    WriteAccess();
    for (int i = 0; i < dim; ++i) mData[i] = src(i);
    return *this;
}

// ---------------------------------------------------------------------------
// Storage

void KxVector::WriteAccess()
{
    if (!mBlock)
        return;
    // MakeOwn may hand back a different block, so both mBlock and mData have to be taken anew.
    // Pointers into the old storage must not be used for writing after this.
    mBlock = mBlock->MakeOwn();
    mData = mBlock->GetValues();
}

void KxVector::SetDim(int dim)
{
    CheckNotNegative(dim);
    // While the dimension fits the present storage only mDim changes. Values hidden by shrinking
    // are kept, so going from 5 to 2 and back to 5 shows the old components 2 to 4 again, and a
    // vector that has a block keeps it even for a small dimension.
    if (mBlock ? static_cast<uint32_t>(dim) <= mBlock->GetCount() : dim <= kInlineDim) {
        mDim = dim;
        return;
    }
    // Holds the old values, by reference or by inline copy, while this vector gives up its
    // storage; they are copied back from here and freed on return if nobody else uses them.
    KxVector old(*this);
    ReleaseBlock();
    if (dim > kInlineDim) {
        mBlock = new KxRefDataPtr<double>(static_cast<uint32_t>(dim));
        mData = mBlock->GetValues();
    }
    const int kept = old.mDim < dim ? old.mDim : dim;
    std::memcpy(mData, old.mData, static_cast<size_t>(kept) * sizeof(double));
    // Components that are new in fresh storage start at zero.
    for (int i = kept; i < dim; ++i) mData[i] = 0.0;
    mDim = dim;
}

// ---------------------------------------------------------------------------
// Element access

void KxVector::CheckIndex(int i) const
{
    if (i < 0 || i >= mDim)
        KX_THROW(KxErr::IndexError);
}

double KxVector::operator()(int i) const
{
    CheckIndex(i);
    return mData[i];
}

double& KxVector::operator()(int i)
{
    // Checked before WriteAccess, so a bad index does not cost a copy of the block.
    CheckIndex(i);
    WriteAccess();
    // The reference should be used at once: if the vector is copied later, both share the block,
    // and a write through the old reference would change both.
    return mData[i];
}

void KxVector::SetValues(int n, ...)
{
    SetDim(n);
    WriteAccess();
    va_list args;
    va_start(args, n);
    // The caller must pass exactly n arguments of type double: 1.0, not 1, since an int read as a
    // double is undefined behaviour.
    for (int i = 0; i < n; ++i) mData[i] = va_arg(args, double);
    va_end(args);
}

void KxVector::SetData(int n, const double* values)
{
    SetDim(n);
    WriteAccess();
    // With n = 0 values may be null. Otherwise it must not point into this vector's own storage,
    // which SetDim or WriteAccess may just have replaced.
    if (n > 0)
        std::memcpy(mData, values, static_cast<size_t>(n) * sizeof(double));
}

void KxVector::GetData(double* out) const
{
    if (mDim > 0)
        std::memcpy(out, mData, static_cast<size_t>(mDim) * sizeof(double));
}

// ---------------------------------------------------------------------------
// Arithmetic

KxVector& KxVector::operator+=(const KxVector& b)
{
    CheckSameDim(*this, b);
    WriteAccess();
    for (int i = 0; i < mDim; ++i) mData[i] += b.mData[i];
    return *this;
}

KxVector& KxVector::operator*=(double x)
{
    // Returning before WriteAccess keeps a shared block shared.
    if (x == 1.0)
        return *this;
    WriteAccess();
    for (int i = 0; i < mDim; ++i) mData[i] *= x;
    return *this;
}

KxVector operator+(const KxVector& a, const KxVector& b)
{
    CheckSameDim(a, b);
    // The result takes its type from a; the type of b is not compared. The other operators on two
    // vectors do the same.
    KxVector r(a.GetDim(), a.GetType(), nullptr);
    for (int i = 0; i < a.GetDim(); ++i) r.Value(i) = a.Value(i) + b.Value(i);
    return r;
}

KxVector operator-(const KxVector& a, const KxVector& b)
{
    CheckSameDim(a, b);
    KxVector r(a.GetDim(), a.GetType(), nullptr);
    for (int i = 0; i < a.GetDim(); ++i) r.Value(i) = a.Value(i) - b.Value(i);
    return r;
}

KxVector operator*(const KxVector& v, double x)
{
    if (x == 1.0)
        return v;
    KxVector r(v.GetDim(), v.GetType(), nullptr);
    for (int i = 0; i < v.GetDim(); ++i) r.Value(i) = v.Value(i) * x;
    return r;
}

KxVector operator*(double x, const KxVector& v)
{
    return v * x;
}

KxVector MulElems(const KxVector& a, const KxVector& b)
{
    CheckSameDim(a, b);
    KxVector r(a.GetDim(), a.GetType(), nullptr);
    for (int i = 0; i < a.GetDim(); ++i) r.Value(i) = a.Value(i) * b.Value(i);
    return r;
}

KxVector DivElems(const KxVector& a, const KxVector& b, bool failOnZero)
{
    CheckSameDim(a, b);
    KxVector r(a.GetDim(), a.GetType(), nullptr);
    for (int i = 0; i < a.GetDim(); ++i) {
        const double divisor = b.Value(i);
        // A zero divisor either throws or passes the dividend through: (6, 5) / (2, 0) gives (3,
        // 5) when failOnZero is false.
        if (divisor == 0.0) {
            if (failOnZero)
                KX_THROW(KxErr::DivZero);
            r.Value(i) = a.Value(i);
        } else {
            r.Value(i) = a.Value(i) / divisor;
        }
    }
    return r;
}

bool operator==(const KxVector& a, const KxVector& b)
{
    // Compares bit patterns, not numbers: 0.0 and -0.0 differ, while a NaN equals a NaN with the
    // same bits. The type does not take part.
    return a.mDim == b.mDim &&
           (a.mDim == 0 ||
            std::memcmp(a.mData, b.mData, static_cast<size_t>(a.mDim) * sizeof(double)) == 0);
}

bool operator!=(const KxVector& a, const KxVector& b)
{
    return !(a == b);
}

KxVector KxVector::PowSign(double p) const
{
    if (p == 1.0)
        return *this;
    KxVector r(mDim, mType, nullptr);
    for (int i = 0; i < mDim; ++i) {
        const double x = mData[i];
        // Zero stays zero for exponents of zero and below as well, where pow would give 1 or
        // infinity.
        if (x == 0.0) {
            r.mData[i] = 0.0;
            continue;
        }
        const double sign = x > 0.0 ? 1.0 : -1.0;
        // The power is taken of the magnitude and the sign put back: -3 with p = 2 gives -9. With
        // p = 0 only the sign is left, 1 or -1.
        r.mData[i] = p == 0.0 ? sign : sign * std::pow(std::fabs(x), p);
    }
    return r;
}

double KxVector::DistanceSqr(const KxVector& b) const
{
    CheckSameDim(*this, b);
    double sum = 0.0;
    for (int i = 0; i < mDim; ++i) {
        const double d = mData[i] - b.mData[i];
        sum += d * d;
    }
    return sum;
}

double KxVector::Distance(const KxVector& b) const
{
    return std::sqrt(DistanceSqr(b));
}

// ---------------------------------------------------------------------------
// Ranged statistics and edits

void KxVector::MapRange(int& from, int& to) const
{
    // A negative bound means that end of the vector. For dimension 5, (-1, -1) becomes 0 to 4 and
    // (2, -1) becomes 2 to 4, while (3, 2) and (0, 5) throw. An empty vector throws too, so
    // callers that accept one must return before this.
    if (from < 0)
        from = 0;
    if (to < 0)
        to = mDim - 1;
    if (from > mDim - 1 || to > mDim - 1 || to < from)
        KX_THROW(KxErr::IndexError);
}

double KxVector::LengthSqr(int from, int to) const
{
    if (mDim == 0)
        return 0.0;
    MapRange(from, to);
    double sum = 0.0;
    for (int i = from; i <= to; ++i) sum += mData[i] * mData[i];
    return sum;
}

double KxVector::Length(int from, int to) const
{
    if (mDim == 0)
        return 0.0;
    MapRange(from, to);
    // A single value needs no square and root, so 1e200, whose square overflows to infinity, keeps
    // its length.
    if (from == to)
        return std::fabs(mData[from]);
    return std::sqrt(LengthSqr(from, to));
}

double KxVector::Sum(int from, int to) const
{
    // More lenient than MapRange: nothing throws, and a range that is empty after the adjustment,
    // as in an empty vector, sums to 0.0.
    if (from < 0)
        from = 0;
    // A range that runs past the end stops at the last value.
    if (to < 0 || to > mDim - 1)
        to = mDim - 1;
    double sum = 0.0;
    for (int i = from; i <= to; ++i) sum += mData[i];
    return sum;
}

void KxVector::MapStatisticRange(int& from, int& to) const
{
    // Tested ahead of MapRange so that an empty vector reports DimMismatch rather than IndexError.
    if (mDim == 0)
        KX_THROW(KxErr::DimMismatch);
    MapRange(from, to);
}

namespace {

// The first value of the range that no later one beats: a value replaces the
// one found so far only when it is strictly better.
template <class Better>
double FirstBest(const double* values, int from, int to, Better better)
{
    // A NaN in first place stays, since no comparison with it is true; a NaN further on is passed
    // over for the same reason.
    double best = values[from];
    for (int i = from + 1; i <= to; ++i)
        if (better(values[i], best))
            best = values[i];
    return best;
}

}  // namespace

double KxVector::Min(int from, int to) const
{
    MapStatisticRange(from, to);
    return FirstBest(mData, from, to, [](double x, double best) { return x < best; });
}

double KxVector::Max(int from, int to) const
{
    MapStatisticRange(from, to);
    return FirstBest(mData, from, to, [](double x, double best) { return x > best; });
}

double KxVector::AbsMax(int from, int to) const
{
    MapStatisticRange(from, to);
    // Magnitudes are compared but the value itself is returned with its sign: (-5, 3) gives -5,
    // and (-3, 3) gives -3 because the first of equals stays.
    return FirstBest(mData, from, to,
                     [](double x, double best) { return std::fabs(x) > std::fabs(best); });
}

double KxVector::Average(int from, int to) const
{
    MapStatisticRange(from, to);
    // The bounds are already mapped, so the count is at least 1 and Sum has nothing left to
    // adjust.
    return Sum(from, to) / (to - from + 1);
}

void KxVector::Fill(double x, int from, int to)
{
    // An empty vector has nothing to fill when the whole range is meant; a definite bound still
    // reaches MapRange and throws.
    if (mDim == 0 && from < 0 && to < 0)
        return;
    MapRange(from, to);
    WriteAccess();
    for (int i = from; i <= to; ++i) mData[i] = x;
}

void KxVector::Limit(double lo, double hi, int from, int to)
{
    if (mDim == 0 && from == -1 && to == -1)
        return;
    MapRange(from, to);
    WriteAccess();
    for (int i = from; i <= to; ++i) {
        // The lower bound goes first and excludes the other test, so with lo above hi a value
        // below lo ends at lo: 3 with lo 5 and hi 2 gives 5.
        if (lo > mData[i])
            mData[i] = lo;
        else if (hi < mData[i])
            mData[i] = hi;
    }
}

void KxVector::Limit(const KxVector& lo, const KxVector& hi, int from, int to)
{
    if (mDim == 0 && from == -1 && to == -1)
        return;
    MapRange(from, to);
    // Read the bounds before unsharing: lo or hi may be this vector.
    KxVector loCopy(lo), hiCopy(hi);
    WriteAccess();
    for (int i = from; i <= to; ++i) {
        double x = mData[i];
        // A bound vector may be shorter than this one; components past its end have no bound on
        // that side. Both tests run in turn, so if the bounds cross, hi wins: 3 with lo 5 and hi 2
        // gives 2.
        if (i < loCopy.mDim && loCopy.mData[i] > x)
            x = loCopy.mData[i];
        if (i < hiCopy.mDim && hiCopy.mData[i] < x)
            x = hiCopy.mData[i];
        mData[i] = x;
    }
}

// ---------------------------------------------------------------------------
// Interpolation

double KxVector::InterpolateValue(double x) const
{
    const int n = mDim;
    // An empty vector acts as the identity curve.
    if (n <= 0)
        return x;
    if (n == 1 || x <= 0.0)
        return mData[0];
    if (x >= 1.0)
        return mData[n - 1];
    // The values are samples at even distances over 0 to 1. For (10, 20, 40) and x = 0.75, b is
    // 1.5, so i = 1, f = 0.5 and the result is 0.5 * 40 + 0.5 * 20 = 30.
    const double b = (n - 1) * x;
    // A NaN passes both range tests above and must be stopped before the cast to int; the upper
    // test keeps i + 1 inside the vector.
    if (std::isnan(b) || b < 0.0 || b >= n - 1)
        KX_THROW(KxErr::IndexError);
    const int i = static_cast<int>(b);
    const double f = b - i;
    return f * mData[i + 1] + (1.0 - f) * mData[i];
}

double KxVector::InterpolateIndex(double x) const
{
    const int n = mDim;
    if (n <= 0)
        return x;
    if (n == 1)
        return mData[0];
    int lo = 0;
    int hi = n - 1;
    // The inverse of InterpolateValue, for values that run in one direction; the two ends tell
    // which. For (10, 20, 40) and x = 30 the search ends between 20 at 0.5 and 40 at 1.0, which
    // gives 0.75.
    if (mData[0] < mData[n - 1]) {
        if (x <= mData[0])
            return 0.0;
        if (x >= mData[n - 1])
            return 1.0;
        // Keeps mData[lo] <= x < mData[hi], so the two ends handed to InterpolateLinear differ.
        while (lo + 1 < hi) {
            const int mid = (lo + hi) / 2;
            if (x < mData[mid])
                hi = mid;
            else
                lo = mid;
        }
    } else {
        // Falling values, and vectors whose ends are equal. With equal ends one of these two tests
        // catches any x that is a number, so the search is not entered.
        if (x >= mData[0])
            return 0.0;
        if (x <= mData[n - 1])
            return 1.0;
        // The mirrored rule: mData[hi] <= x < mData[lo]. For (40, 20, 10) and x = 30 the search
        // ends between 0 and 0.5 and gives 0.25.
        while (lo + 1 < hi) {
            const int mid = (lo + hi) / 2;
            if (x >= mData[mid])
                hi = mid;
            else
                lo = mid;
        }
    }
    return InterpolateLinear(mData[lo], static_cast<double>(lo) / (n - 1), mData[hi],
                             static_cast<double>(hi) / (n - 1), x);
}

// ---------------------------------------------------------------------------
// Scaling to and from 8- and 16-bit integers

namespace {

// out[i] = toInteger(v[i], lo[i], hi[i]) for every component.
template <class Integer>
void ScaleToIntegers(const KxVector& v, Integer* out, const KxVector& lo, const KxVector& hi,
                     Integer (*toInteger)(double, double, double))
{
    // The size of out is not known here; the caller provides room for one integer per component.
    if (!out || v.GetDim() != lo.GetDim() || v.GetDim() != hi.GetDim())
        KX_THROW(KxErr::ArgErr);
    for (int i = 0; i < v.GetDim(); ++i) out[i] = toInteger(v.Value(i), lo(i), hi(i));
}

// v takes lo's dimension and v[i] = toDouble(in[i], lo[i], hi[i]).
template <class Integer>
void ScaleFromIntegers(KxVector& v, const Integer* in, const KxVector& lo, const KxVector& hi,
                       double (*toDouble)(Integer, double, double))
{
    if (!in || lo.GetDim() != hi.GetDim())
        KX_THROW(KxErr::ArgErr);
    // The bounds may be v itself: read them from copies.
    const KxVector loCopy(lo), hiCopy(hi);
    // The number of integers read from in follows from lo alone, so in must hold that many. The
    // type of v stays as it was.
    v.SetDim(loCopy.GetDim());
    v.WriteAccess();
    for (int i = 0; i < v.GetDim(); ++i) v.Value(i) = toDouble(in[i], loCopy(i), hiCopy(i));
}

}  // namespace

void KxVector::Copy2V16(unsigned short* out, const KxVector& lo, const KxVector& hi) const
{
    ScaleToIntegers(*this, out, lo, hi, double2ushort);
}

void KxVector::Copy2V8(unsigned char* out, const KxVector& lo, const KxVector& hi) const
{
    ScaleToIntegers(*this, out, lo, hi, double2uchar);
}

void KxVector::SetV16(const unsigned short* in, const KxVector& lo, const KxVector& hi)
{
    ScaleFromIntegers(*this, in, lo, hi, ushort2double);
}

void KxVector::SetV8(const unsigned char* in, const KxVector& lo, const KxVector& hi)
{
    ScaleFromIntegers(*this, in, lo, hi, uchar2double);
}

// ---------------------------------------------------------------------------
// One-line text form

KxString KxVector::GetString(const char* format, const char* separator) const
{
    std::string text;
    for (int i = 0; i < mDim; ++i) {
        if (i > 0 && separator)
            text += separator;
        // The default format ends in a space, which separates the values when no separator is
        // given; the loop below takes the last one off. (1, 2) becomes "1.000000 2.000000".
        text += KxString().ftoa(mData[i], format ? format : "%f ").c_str();
    }
    while (!text.empty()) {
        const char last = text.back();
        if (last != '\0' && last != '\t' && last != '\n' && last != '\r' && last != ' ')
            break;
        text.pop_back();
    }
    return KxString(text.c_str(), static_cast<long>(text.size()));
}

void KxVector::SetString(const KxString& text)
{
    SetDim(0);
    // Enough for the whole loop below: the storage is now this vector's own, and when SetDim
    // outgrows it the new block is unshared as well.
    WriteAccess();
    const char* s = text.c_str();
    const long length = static_cast<long>(text.length());
    long pos = 0;
    // Makes the point the decimal sign for sscanf, whatever the program's locale is.
    const KxCLocaleScope cLocale;
    while (pos < length) {
        float value = 0.0f;
        int consumed = 0;
        // %n stores how far the number reached and does not count in sscanf's result. Reading ends
        // quietly at the first text that is no number: "1 2 x 3" gives (1, 2). Values pass through
        // float, so they carry only its precision.
        if (std::sscanf(s + pos, "%f%n", &value, &consumed) != 1)
            break;
        SetDim(mDim + 1);
        mData[mDim - 1] = static_cast<double>(value);
        pos += consumed;
    }
}

// ---------------------------------------------------------------------------
// Stream form

namespace {

// One value of the data section. "%f" writes every digit before the point,
// so from about 1e56 on a value makes a token longer than the reader takes
// (a caller's format can do the same): such a value is written in exponent
// form with all the digits a double needs to read back unchanged. Every
// other value is written exactly as the format says, as stored files have
// it.
std::string ValueToken(double value, const char* format)
{
    std::string token = KxString().ftoa(value, format ? format : "%f").c_str();
    // The reader's buffer holds 63 characters and the terminator, so 64 is already too long. The
    // exponent form needs at most 24.
    if (token.size() >= kTokenSize)
        token = KxString().ftoa(value, "%.17g").c_str();
    return token;
}

}  // namespace

void KxVector::Write(KxStream& stream, const char* format) const
{
    auto put = [&stream](const std::string& piece) {
        stream.Write(piece.data(), static_cast<uint32_t>(piece.size()), nullptr);
    };
    put(KxString::printf("DIM %2d\n", mDim).c_str());
    put(KxString::printf("TYPE %ld\n", static_cast<long>(mType)).c_str());
    put("BEGIN_DATA\n");
    // The tab after each value is what separates the words for Read; ValueToken itself adds no
    // space.
    for (int i = 0; i < mDim; ++i) put(ValueToken(mData[i], format) + '\t');
    put("\nEND_DATA\n");
}

namespace {

// As atoi, without the undefined result of an out-of-range number.
int TokenToInt32(const std::string& token)
{
    // strtol stops at its own limits, and where long has 64 bits the tests below narrow the rest:
    // "99999999999" gives 2147483647. Text that is no number gives 0, which Read refuses as a
    // dimension.
    const long value = std::strtol(token.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int>(value);
}

// The number that sscanf's "%lf" reads from the token in the "C"
// conventions; 0 when it reads none.
double TokenToDouble(const std::string& token)
{
    const KxCLocaleScope cLocale;
    double value = 0.0;
    return std::sscanf(token.c_str(), "%lf", &value) == 1 ? value : 0.0;
}

bool KeywordIs(const std::string& token, const char* keyword)
{
    return Kxstricmp(token.c_str(), keyword) == 0;
}

// A dimension up to this is taken as the text gives it. A larger one must
// be backed by the stream's own size (a value takes at least one byte), as
// the matrix header is bounded by its text: a few bytes must not make the
// reader allocate gigabytes.
constexpr int kDimWithoutSizeCheck = 65536;

// The stream's position, or -1 when it has none.
int64_t PositionOf(KxStream& stream)
{
    try {
        return stream.GetPosition();
    } catch (const KxError&) {
        // Having no position is not an error in itself: Read can still take vectors up to
        // kDimWithoutSizeCheck from such a stream.
        return -1;
    }
}

// The bytes from start to the end of the stream, or -1 when the stream
// cannot tell; the stream's position is restored.
int64_t BytesFrom(KxStream& stream, int64_t start)
{
    if (start < 0 || !stream.IsPositionable())
        return -1;
    try {
        const int64_t current = stream.GetPosition();
        stream.SetPosition(0, kKxSeekFromEnd);
        const int64_t end = stream.GetPosition();
        stream.SetPosition(current, kKxSeekFromStart);
        // Counted from where the vector's text began, header included, so this is an upper limit
        // for the bytes of the values.
        return end - start;
    } catch (const KxError&) {
        return -1;
    }
}

}  // namespace

void KxVector::Read(KxStream& stream)
{
    enum class State { Keyword, Dim, Type, Data };
    // Has to be taken before any word is read, as the size check counts from here.
    const int64_t start = PositionOf(stream);
    KxXStream text(&stream, false);
    State state = State::Keyword;
    // Header values wait here until BEGIN_DATA, so DIM and TYPE may come in either order, a
    // repeated one replaces the earlier, and an error in the header leaves the vector unchanged.
    int pendingDim = 0;
    long pendingType = 0;
    int index = 0;
    for (;;) {
        char buffer[kTokenSize];
        char terminator = 0;
        text.ReadWord(buffer, kTokenSize, &terminator, false);
        const std::string token(buffer);
        // Tested ahead of the state, so a comment may stand anywhere between words, even between
        // DIM and its number.
        if (!token.empty() && token[0] == '#') {
            // Skipping stops after kCommentSkip bytes of a longer line: go on
            // until its end, so that no part of the comment reads as data.
            if (terminator != '\n' && terminator != '\r')
                while (!text.ReadLine(nullptr, kCommentSkip)) {
                }
            continue;
        }
        switch (state) {
        case State::Keyword:
            // The stream ended before the data section.
            if (token.empty())
                KX_THROW(KxErr::FormatErr);
            // A word that matches none of the keywords is skipped without an error.
            if (KeywordIs(token, "DIM")) {
                state = State::Dim;
            } else if (KeywordIs(token, "TYPE")) {
                state = State::Type;
            } else if (KeywordIs(token, "BEGIN_DATA")) {
                // Also catches a missing DIM, since pendingDim starts at 0.
                if (pendingDim <= 0)
                    KX_THROW(KxErr::ArgErr);
                // A stream that cannot tell its size yields -1 and so fails here too. DIM
                // 2000000000 in a text of 100 bytes is refused before anything is allocated.
                if (pendingDim > kDimWithoutSizeCheck && pendingDim > BytesFrom(stream, start))
                    throw KxError(KxErr::FormatErr, "Vector dimension larger than its text",
                                  __FILE__, __LINE__, 0);
                // Turns a failed allocation into the library's own error, so callers have one kind
                // of exception to handle.
                try {
                    SetDim(pendingDim);
                } catch (const std::bad_alloc&) {
                    KX_THROW(KxErr::MemFullErr);
                }
                // Write prints the type as a signed long, which may come out negative where long
                // has 32 bits; this cast brings back the same bits.
                SetType(static_cast<uint32_t>(pendingType));
                // The data state writes through mData directly, so the storage must be unshared
                // once here, after SetDim.
                WriteAccess();
                index = 0;
                state = State::Data;
            }
            break;
        case State::Dim:
            if (token.empty())
                KX_THROW(KxErr::FormatErr);
            pendingDim = TokenToInt32(token);
            state = State::Keyword;
            break;
        case State::Type:
            if (token.empty())
                KX_THROW(KxErr::FormatErr);
            pendingType = static_cast<long>(std::strtol(token.c_str(), nullptr, 10));
            state = State::Keyword;
            break;
        case State::Data:
            if (KeywordIs(token, "END_DATA"))
                return;
            // Also ends the loop when END_DATA is missing: an empty word counts as the value 0.0
            // and uses up an index like any other.
            if (index >= mDim)
                KX_THROW(KxErr::IndexError);
            mData[index++] = TokenToDouble(token);
            break;
        }
    }
}
