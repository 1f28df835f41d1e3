/*
 * Implements a byte string whose copies share one reference-counted buffer until one of them is
 * written to. Text block and counter come from two program-wide block caches; Allocate fetches
 * them and ReleaseBuffer returns them when the last reference goes. Code that changes a possibly
 * shared buffer in place first calls WriteAccess, which makes the buffer private, and then writes
 * or calls AppendBytes. The length is cached, with -1 meaning that it must be measured again,
 * because callers may write through pointers and references they were given. Searching, editing,
 * number conversion and tokenising build on these parts and mostly return new strings.
 */
#include "KxString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KxArray.h"
#include "KxCLocaleScope.h"
#include "KxMemoryCache.h"
#include "KxObject.h"
#include "KxSaturate.h"

namespace {

// Stands in for the text of strings that have no buffer, so c_str() never returns null.
const char kEmpty[] = "";
const int32_t kFormatBufferSize = 4094;  // so at most 4093 bytes of output

// Lengths are kept in 32 bits; a longer size is cut to INT32_MAX instead of wrapping to a negative
// number.
int32_t ToLength(size_t n)
{
    return KxClampToInt32(static_cast<long long>(n));
}

// NUL counts as white space here, which is why ReadString tests for it separately inside its
// white-space branch.
bool IsWhiteSpace(char c)
{
    return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// Folds ASCII letters only. Bytes from 0x80 up stay negative, so 0xE4 becomes -28 and sorts before
// every ASCII character, whereas strcmp, used by cmp(), sorts it after them.
int FoldSigned(char c)
{
    int value = static_cast<signed char>(c);
    if (value >= 'A' && value <= 'Z')
        value += 'a' - 'A';
    return value;
}

// Lets go of one reference to a buffer; the last one returns both blocks.
void ReleaseBuffer(char* data, std::atomic<int32_t>* counter, int32_t capacity)
{
    // A string without a buffer has no counter either, so there is nothing to let go of.
    if (!counter)
        return;
    // fetch_sub returns the value before the subtraction, so exactly one caller sees the count
    // reach zero, even when several threads let go at once.
    if (counter->fetch_sub(1) - 1 == 0) {
        KxString::gRefCountCache().Delete(counter, 1);
        // The capacity must be the size New reported, because the cache later offers the block to
        // others by that size.
        KxString::gCharCache().Delete(data, static_cast<uint32_t>(capacity));
    }
}

// Returns -1 for anything but a hexadecimal digit; Str2Bin relies on the negative value to reject
// bad text.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Block caches

namespace {

const int32_t kCacheSlots = kKxAddressSanitizer ? 0 : KxString::kBlockCacheSlots;

}  // namespace

KxMemoryCache<char>& KxString::gCharCache()
{
    // Never destroyed, so strings with static lifetime can still return their blocks while the
    // program shuts down.
    static KxMemoryCache<char>* cache = new KxMemoryCache<char>(kCacheSlots);
    return *cache;
}

KxMemoryCache<std::atomic<int32_t>>& KxString::gRefCountCache()
{
    static KxMemoryCache<std::atomic<int32_t>>* cache =
        new KxMemoryCache<std::atomic<int32_t>>(kCacheSlots);
    return *cache;
}

// ---------------------------------------------------------------------------
// Storage

void KxString::Allocate(const char* bytes, int32_t n)
{
    if (n < 0)
        n = 0;
    // One more than the text, for the terminating NUL.
    const uint32_t wanted = static_cast<uint32_t>(n) + 1;
    // Accept a cached block of up to 1.5 times the need (plus 10).
    uint32_t range = static_cast<uint32_t>((3ull * static_cast<uint32_t>(n) + 3) / 2 + 10);
    // For n = 100 this asks for 101 bytes and accepts a cached block of up to (300 + 3) / 2 + 10 =
    // 161. Afterwards range holds the real size, which becomes the capacity.
    char* block = gCharCache().New(wanted, &range);
    std::atomic<int32_t>* counter = gRefCountCache().New(1);
    // A recycled counter was put away at zero, so the first reference has to be set explicitly.
    counter->store(1);
    if (bytes && n > 0)
        std::memcpy(block, bytes, static_cast<size_t>(n));
    // Without source bytes the string is empty but has room for n bytes.
    const int32_t length = bytes ? n : 0;
    block[length] = '\0';
    block[range - 1] = '\0';  // kept there for the life of the buffer

    // The old buffer goes last because bytes may point into it.
    ReleaseBuffer(mData, mRefCount, mCapacity);
    mData = block;
    mRefCount = counter;
    mLength = length;
    mCapacity = static_cast<int32_t>(range);
}

void KxString::Release()
{
    // Afterwards the string is in the same state as a default-constructed one, without a buffer,
    // and can be used again.
    ReleaseBuffer(mData, mRefCount, mCapacity);
    mData = nullptr;
    mRefCount = nullptr;
    mLength = 0;
    mCapacity = 0;
}

int32_t KxString::Measure() const
{
    // The block always ends in a NUL at capacity - 1, so the scan stays inside.
    return ToLength(strnlen(mData, static_cast<size_t>(mCapacity - 1)));
}

// On return the string has a buffer that no other string shares. Callers that hand out a writable
// pointer or reference pass true for forgetLength.
void KxString::WriteAccess(bool forgetLength)
{
    if (!mData) {
        Allocate(nullptr, 0);
        if (!mData)
            KX_THROW(KxErr::GeneralErr);
    }
    // The temporary reference makes 2 the count of an unshared buffer. With two owners the count
    // goes from 2 to 3, so a copy is made, and the two releases below leave 1 for the other owner.
    if (mRefCount->fetch_add(1) + 1 > 2) {
        // Shared: take a private copy, then give up the temporary reference and
        // our own one on the old buffer.
        char* oldData = mData;
        std::atomic<int32_t>* oldCounter = mRefCount;
        const int32_t oldCapacity = mCapacity;
        // Must be read while mData still points to the old buffer.
        const int32_t len = length();
        // Clearing the fields keeps Allocate from releasing the old buffer itself; both references
        // are given up below, once its bytes have been copied.
        mData = nullptr;
        mRefCount = nullptr;
        mCapacity = 0;
        Allocate(oldData, len);
        ReleaseBuffer(oldData, oldCounter, oldCapacity);
        ReleaseBuffer(oldData, oldCounter, oldCapacity);
    } else {
        mRefCount->fetch_sub(1);
    }
    // The caller may move the terminator, so the next length() has to measure.
    if (forgetLength)
        mLength = -1;
}

void KxString::AppendBytes(const char* bytes, int32_t n)
{
    if (n <= 0)
        return;
    if (!mData) {
        Allocate(bytes, n);
        return;
    }
    // Appending in place would change the text of every string sharing the buffer, so callers go
    // through WriteAccess first.
    if (mRefCount->load() != 1)
        KX_THROW(KxErr::UnexpectedErr);
    const int32_t len = length();
    const int64_t total64 = static_cast<int64_t>(len) + n;
    // Computed in 64 bits, so that a sum too large for the 32-bit length is caught here instead of
    // overflowing.
    if (total64 >= INT32_MAX)
        KX_THROW(KxErr::BufferTooSmall);
    const int32_t total = static_cast<int32_t>(total64);
    if (total >= mCapacity) {
        // Growth is by half where that suffices, to keep repeated appends cheap. With capacity 16
        // and total 20, b is 42, below 48, so d is 24 and a cached block of up to 42 bytes will
        // do. With total 100, b is 202, so d is the exact need of 101 and the limit is 202. Either
        // way d is at least total + 1.
        const int64_t b = 2 * static_cast<int64_t>(total) + 2;
        int64_t d = b < 3 * static_cast<int64_t>(mCapacity)
                        ? 3 * static_cast<int64_t>(mCapacity) / 2
                        : total + 1;
        if (d < 10)
            d = 10;
        const int64_t upper = b > d + 10 ? b : d + 10;
        if (upper >= INT32_MAX)
            KX_THROW(KxErr::BufferTooSmall);
        uint32_t range = static_cast<uint32_t>(upper);
        char* block = gCharCache().New(static_cast<uint32_t>(d), &range);
        std::memcpy(block, mData, static_cast<size_t>(len) + 1);
        // The bytes may lie in the old block: copy them before it goes.
        std::memcpy(block + len, bytes, static_cast<size_t>(n));
        block[range - 1] = '\0';
        // Only the text block is exchanged; the counter, at 1, stays with the string. The old
        // capacity is needed here, so it is overwritten afterwards.
        gCharCache().Delete(mData, static_cast<uint32_t>(mCapacity));
        mData = block;
        mCapacity = static_cast<int32_t>(range);
    } else {
        std::memmove(mData + len, bytes, static_cast<size_t>(n));
    }
    if (total >= mCapacity)
        KX_THROW(KxErr::BufferTooSmall);
    // Written after the copy; total is at most mCapacity - 1, so the NUL at the end of the block
    // survives.
    mData[total] = '\0';
    mLength = total;
}

void KxString::CheckIndex(long i) const
{
    // The limit is the capacity, not the length: with capacity 11 the indexes 0 to 9 pass, and 10
    // is kept for the closing NUL.
    if (!mData || i < 0 || i > static_cast<long>(mCapacity) - 2)
        KX_THROW(KxErr::IndexError);
}

// ---------------------------------------------------------------------------
// Construction, assignment, access

KxString::KxString() = default;

KxString::KxString(const char* text)
{
    // Null leaves the string without a buffer, while "" allocates one. Both count as empty and
    // compare equal, but Get() returns null only for the former.
    if (text)
        Allocate(text, ToLength(std::strlen(text)));
}

KxString::KxString(const char* bytes, long n)
{
    // The bytes need no terminator and may contain NULs, which count towards the length until it
    // is measured anew; measuring stops at the first NUL.
    if (bytes && n > 0)
        Allocate(bytes, KxClampToInt32(n));
}

KxString::KxString(const KxString& other)
    : mData(other.mData),
      mRefCount(other.mRefCount),
      mLength(other.mLength),
      mCapacity(other.mCapacity)
{
    // Copying costs one increment; the text itself is duplicated when one of the owners calls
    // WriteAccess.
    if (mRefCount)
        mRefCount->fetch_add(1);
}

KxString::~KxString()
{
    Release();
}

KxString& KxString::operator=(const KxString& other)
{
    if (this == &other)
        return *this;
    if (other.mRefCount)
        other.mRefCount->fetch_add(1);
    ReleaseBuffer(mData, mRefCount, mCapacity);
    mData = other.mData;
    mRefCount = other.mRefCount;
    mLength = other.mLength;
    mCapacity = other.mCapacity;
    return *this;
}

KxString& KxString::operator=(const char* text)
{
    if (!text)
        Release();
    else
        Set(text, ToLength(std::strlen(text)));
    return *this;
}

KxString& KxString::operator=(char c)
{
    // A NUL character gives an empty string, not one of length 1.
    Set(&c, c ? 1 : 0);
    return *this;
}

KxString& KxString::operator=(const unsigned char* pascalText)
{
    // The first byte holds the length, so the text starts at the second byte and has at most 255
    // bytes.
    if (!pascalText)
        Release();
    else
        Set(pascalText + 1, pascalText[0]);
    return *this;
}

int KxString::length() const
{
    if (!mData)
        return 0;
    // Measured on demand and then cached, even in a const call.
    if (mLength < 0)
        mLength = Measure();
    return mLength;
}

bool KxString::isEmpty() const
{
    return length() == 0;
}

const char* KxString::c_str() const
{
    return mData ? mData : kEmpty;
}

// Gives direct write access to the buffer. Once length() has been called again, its result is
// cached anew and later writes through the same pointer go unnoticed; call Get() again before such
// writes.
char* KxString::Get(long* len)
{
    if (!mData) {
        if (len)
            *len = 0;
        return nullptr;
    }
    // Read before WriteAccess: a call to length() afterwards would fill the cache that has just
    // been invalidated.
    const int32_t n = length();
    WriteAccess(true);
    if (len)
        *len = n;
    return mData;
}

void KxString::Set(const void* bytes, long n)
{
    const int32_t count = n > 0 ? KxClampToInt32(n) : 0;
    const char* source = static_cast<const char*>(bytes);
    // A buffer of our own is reused if the text and its NUL fit. The move tolerates a source
    // inside this same buffer.
    if (mData && mRefCount->load() == 1 && count < mCapacity) {
        if (source && count > 0)
            std::memmove(mData, source, static_cast<size_t>(count));
        const int32_t newLength = source ? count : 0;
        mData[newLength] = '\0';
        mLength = newLength;
        return;
    }
    Allocate(source, count);
}

unsigned char* KxString::p_str(unsigned char* out, long max) const
{
    if (!out)
        return nullptr;
    // max counts text bytes without the length byte, so out needs max + 1 bytes. "Hello" with max
    // 3 gives the bytes 3, 'H', 'e', 'l', and no terminator is written.
    long n = length();
    if (n > max)
        n = max;
    if (n > 255)
        n = 255;
    if (n < 0)
        n = 0;
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, c_str(), static_cast<size_t>(n));
    return out;
}

char& KxString::operator[](int i)
{
    return operator[](static_cast<long>(i));
}

char& KxString::operator[](long i)
{
    // Tested first, because WriteAccess would give the string a buffer and small indexes would
    // then pass CheckIndex.
    if (!mData)
        KX_THROW(KxErr::IndexError);
    // The returned reference can be written through, so even a mere read by this operator unshares
    // the buffer and drops the cached length.
    WriteAccess(true);
    CheckIndex(i);
    return mData[i];
}

char KxString::operator[](int i) const
{
    return operator[](static_cast<long>(i));
}

char KxString::operator[](long i) const
{
    CheckIndex(i);
    return mData[i];
}

// ---------------------------------------------------------------------------
// Appending and joining

KxString& KxString::operator+=(const KxString& other)
{
    const int32_t n = other.length();
    if (n == 0)
        return *this;
    WriteAccess(false);
    AppendBytes(other.c_str(), n);  // read after WriteAccess: other may be *this
    return *this;
}

KxString& KxString::operator+=(const char* text)
{
    if (!text || !*text)
        return *this;
    const int32_t n = ToLength(std::strlen(text));
    WriteAccess(false);
    AppendBytes(text, n);
    return *this;
}

KxString& KxString::operator+=(char c)
{
    if (c == '\0')
        return *this;
    WriteAccess(false);
    AppendBytes(&c, 1);
    return *this;
}

KxString operator+(const KxString& a, const KxString& b)
{
    // Shares the buffer of a until the append makes it private; if b is empty, the result goes on
    // sharing it.
    KxString result(a);
    result += b;
    return result;
}

KxString operator+(char a, const KxString& b)
{
    KxString result;
    result += a;
    result += b;
    return result;
}

KxString operator+(const KxString& a, char b)
{
    KxString result(a);
    result += b;
    return result;
}

// ---------------------------------------------------------------------------
// Comparison

bool operator==(const KxString& a, const KxString& b)
{
    // Equal pointers mean a shared buffer or two strings without one, so the bytes need no
    // comparison. Otherwise the comparison ends at the first NUL.
    return a.c_str() == b.c_str() || std::strcmp(a.c_str(), b.c_str()) == 0;
}

bool operator!=(const KxString& a, const KxString& b)
{
    return !(a == b);
}

bool operator==(const KxString& a, const char* b)
{
    return std::strcmp(a.c_str(), b ? b : "") == 0;
}

bool operator==(const char* a, const KxString& b)
{
    return b == a;
}

bool operator!=(const KxString& a, const char* b)
{
    return !(a == b);
}

bool operator<(const KxString& a, const KxString& b)
{
    return std::strcmp(a.c_str(), b.c_str()) < 0;
}

int KxString::cmp(const KxString& other) const
{
    return std::strcmp(c_str(), other.c_str());
}

int KxString::cmp(const char* other) const
{
    // Null is an error here, while operator== treats it as an empty string.
    if (!other)
        KX_THROW(KxErr::ArgErr);
    return std::strcmp(c_str(), other);
}

int KxString::cmpIgnoreCase(const KxString& other) const
{
    return Kxstricmp(c_str(), other.c_str());
}

int KxString::cmpIgnoreCase(const char* other) const
{
    if (!other)
        KX_THROW(KxErr::ArgErr);
    return Kxstricmp(c_str(), other);
}

int Kxstricmp(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const int ca = FoldSigned(*a);
        const int cb = FoldSigned(*b);
        // When both characters are equal and zero, both texts have ended. "AB" against "abc" gives
        // 0 - 'c' = -99.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

int Kxstrincmp(const char* a, const char* b, int n)
{
    for (int i = 0; i < n; ++i) {
        const int ca = FoldSigned(a[i]);
        const int cb = FoldSigned(b[i]);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Search

long KxString::find(const KxString& needle, long start, bool ignoreCase) const
{
    const long len = length();
    const long n = needle.length();
    if (start < 0)
        start = 0;
    const char* text = c_str();
    const char* pattern = needle.c_str();
    // The positions are signed, so a needle longer than the text makes the limit negative and the
    // loop does not run. An empty needle matches at start, provided that start is not beyond the
    // length.
    for (long p = start; p <= len - n; ++p) {
        const bool match = ignoreCase ? Kxstrincmp(text + p, pattern, static_cast<int>(n)) == 0
                                      : std::memcmp(text + p, pattern, static_cast<size_t>(n)) == 0;
        if (match)
            return p;
    }
    return -1;
}

long KxString::findreverse(const KxString& needle, bool ignoreCase) const
{
    const long n = needle.length();
    const char* text = c_str();
    const char* pattern = needle.c_str();
    // An empty needle is found at the very end, at length().
    for (long p = length() - n; p >= 0; --p) {
        const bool match = ignoreCase ? Kxstrincmp(text + p, pattern, static_cast<int>(n)) == 0
                                      : std::memcmp(text + p, pattern, static_cast<size_t>(n)) == 0;
        if (match)
            return p;
    }
    return -1;
}

long KxString::find(char c, long start) const
{
    const long len = length();
    const char* text = c_str();
    for (long p = start < 0 ? 0 : start; p < len; ++p)
        if (text[p] == c)
            return p;
    return -1;
}

long KxString::findreverse(char c) const
{
    const char* text = c_str();
    for (long p = length() - 1; p >= 0; --p)
        if (text[p] == c)
            return p;
    return -1;
}

// Returns the position of the first character that occurs in set, or -1, so a result of 0 is a
// hit.
long KxString::containsChar(const KxString& set) const
{
    const long len = length();
    const char* text = c_str();
    const size_t setLength = static_cast<size_t>(set.length());
    for (long p = 0; p < len; ++p)
        if (std::memchr(set.c_str(), text[p], setLength))
            return p;
    return -1;
}

// ---------------------------------------------------------------------------
// Sub strings and edits

KxString KxString::substr(long pos, long n) const
{
    const long len = length();
    if (pos < 0)
        pos = 0;
    if (pos >= len || n == 0)
        return KxString();
    // -1 means up to the end, and a count that is too large is cut: "abcdef" with pos 4 and n 10
    // gives "ef". Other negative counts give an empty string.
    if (n == -1 || (n > 0 && n > len - pos))
        return KxString(c_str() + pos, len - pos);
    if (n < 1)
        return KxString();
    return KxString(c_str() + pos, n);
}

KxString KxString::replace(const KxString& oldText, const KxString& newText, bool ignoreCase) const
{
    const long oldLength = oldText.length();
    // An empty search text would match at the same place forever.
    if (oldLength == 0)
        return *this;
    KxString result;
    long from = 0;
    for (long at = find(oldText, 0, ignoreCase); at >= 0; at = find(oldText, from, ignoreCase)) {
        result.AppendPiece(c_str() + from, at - from);
        result += newText;
        // The search goes on behind the replaced text, so newText is never searched itself:
        // replacing "aa" by "b" in "aaa" gives "ba".
        from = at + oldLength;
    }
    result.AppendPiece(c_str() + from, length() - from);
    return result;
}

KxString KxString::replace(char oldChar, char newChar) const
{
    // Built from the bytes, not by copying the string, so the buffer is private and can be written
    // without WriteAccess.
    KxString result(c_str(), length());
    const int32_t len = result.length();
    for (int32_t i = 0; i < len; ++i)
        if (result.mData[i] == oldChar)
            result.mData[i] = newChar;
    result.mLength = -1;  // newChar may be a NUL
    return result;
}

KxString KxString::strip(const KxString& set, bool leading, bool trailing) const
{
    const char* text = c_str();
    const size_t setLength = static_cast<size_t>(set.length());
    long begin = 0;
    long end = length();
    if (leading)
        while (begin < end && std::memchr(set.c_str(), text[begin], setLength)) ++begin;
    if (trailing)
        while (end > begin && std::memchr(set.c_str(), text[end - 1], setLength)) --end;
    return KxString(text + begin, end - begin);
}

KxString KxString::stripTrailingZeros() const
{
    // Text without a point is returned as it is, so "100" keeps its zeros. "1.500" becomes "1.5",
    // "2.000" becomes "2" and ".00" becomes "0".
    const long point = find('.', 0);
    if (point < 0)
        return *this;
    const char* text = c_str();
    long end = length();
    while (end > point + 1 && text[end - 1] == '0') --end;
    if (end == point + 1)
        end = point;
    if (end == 0)
        return KxString("0");
    return KxString(text, end);
}

KxString KxString::adjustLineFeed(const KxString& lf) const
{
    KxString result;
    const char* text = c_str();
    const long len = length();
    long from = 0;
    for (long p = 0; p < len; ++p) {
        if (text[p] != '\r' && text[p] != '\n')
            continue;
        result.AppendPiece(text + from, p - from);
        result += lf;
        // A CR LF pair is one line end; skipping the LF keeps lf from being inserted twice.
        if (text[p] == '\r' && p + 1 < len && text[p + 1] == '\n')
            ++p;
        from = p + 1;
    }
    result.AppendPiece(text + from, len - from);
    return result;
}

KxString KxString::getLineFeed() const
{
    // The first line end found decides for the whole text; with none the answer is CR.
    const char* text = c_str();
    const long len = length();
    for (long p = 0; p < len; ++p) {
        if (text[p] == '\n')
            return KxString("\n");
        if (text[p] == '\r')
            return KxString(p + 1 < len && text[p + 1] == '\n' ? "\r\n" : "\r");
    }
    return KxString("\r");
}

void KxString::AppendPiece(const char* bytes, long n)
{
    // Empty pieces are normal, for example between two adjacent matches in replace().
    if (n <= 0)
        return;
    WriteAccess(false);
    AppendBytes(bytes, KxClampToInt32(n));
}

// ---------------------------------------------------------------------------
// Numbers and formatting

KxString KxString::printf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    KxString result = vsprintf(fmt, args);
    va_end(args);
    return result;
}

KxString KxString::vsprintf(const char* fmt, va_list args)
{
    char buffer[kFormatBufferSize];
    int written;
    {
        KxCLocaleScope cLocale;
        written = std::vsnprintf(buffer, sizeof(buffer), fmt, args);
    }
    if (written <= 0)
        return KxString();
    // vsnprintf returns the length the full text would have had. If that is 5000, the buffer holds
    // 4093 bytes and a NUL, so the length is cut to match.
    return KxString(buffer, written < kFormatBufferSize ? written : kFormatBufferSize - 1);
}

long KxString::atol() const
{
    // strtol saturates; the 32-bit range is what stored values were made with.
    return KxClampToInt32(strtoll_l(c_str(), nullptr, 10, KxCLocale()));
}

double KxString::atof() const
{
    // Takes a decimal comma too: "3,14" is read as 3.14. The comma is changed in a private copy,
    // which leaves this string untouched.
    const long comma = find(',', 0);
    if (comma < 0)
        return strtod_l(c_str(), nullptr, KxCLocale());
    KxString text(c_str(), length());
    text.mData[comma] = '.';
    return strtod_l(text.c_str(), nullptr, KxCLocale());
}

bool KxString::atob() const
{
    // True for a non-zero number or, in any letter case, exactly "true" or "yes".
    return atol() != 0 || cmpIgnoreCase("true") == 0 || cmpIgnoreCase("yes") == 0;
}

KxString KxString::ltoa(long value)
{
    *this = printf("%ld", value);
    // The number replaces this string's own text; the returned string is a copy sharing the same
    // buffer.
    return *this;
}

KxString KxString::ftoa(double value, const char* fmt)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    *this = printf(fmt ? fmt : "%f", value);
#pragma GCC diagnostic pop
    return *this;
}

KxString KxString::cluint64toa(unsigned long long value)
{
    *this = printf("%llu", value);
    return *this;
}

// ---------------------------------------------------------------------------
// Words, fields and lines

KxString KxString::ReadString(long& pos, bool quotes, const KxString& delims) const
{
    // pos is the caller's cursor: each call reads one token from there and moves it on, so
    // successive calls walk through the text.
    if (pos < 0)
        KX_THROW(KxErr::IndexError);
    const char* set = delims.isEmpty() ? " \t\n\r" : delims.c_str();
    const size_t setLength = delims.isEmpty() ? 4 : static_cast<size_t>(delims.length());
    auto isDelimiter = [&](char c) {
        // NUL is never a delimiter, even if the set contains one; it ends the search for a token
        // instead.
        return c != '\0' && std::memchr(set, c, setLength) != nullptr;
    };

    const char* text = c_str();
    const long len = length();
    // Skip leading delimiters.
    for (;;) {
        if (pos >= len)
            return KxString();
        const char c = text[pos++];
        if (IsWhiteSpace(c)) {
            // White-space delimiters are skipped in a run, but any other delimiter found first
            // yields an empty token. With "," as the set, "a,,b" reads as "a", "" and "b". White
            // space outside the set starts a token.
            if (isDelimiter(c))
                continue;
            if (c == '\0')
                return KxString();
            break;
        }
        if (isDelimiter(c))
            return KxString();
        break;
    }

    // The loop has already moved past the first character of the token.
    const long start = pos - 1;
    if (quotes && text[start] == '"') {
        // The token keeps its quotes, and delimiters between them are ordinary text.
        pos = KxQuotedTokenEnd(text, len, pos);
        return KxString(text + start, pos - start);
    }
    while (pos < len) {
        const char c = text[pos++];
        // The delimiter is consumed but not part of the token.
        if (isDelimiter(c))
            return KxString(text + start, pos - 1 - start);
    }
    return KxString(text + start, pos - start);
}

// Expects pos just after the opening quote and returns the position after the closing one, or
// where the text ends if there is none. A backslash shields the next character: for "a\"b" with
// its outer quotes, starting at 1, the result is 6.
long KxQuotedTokenEnd(const char* text, long size, long pos)
{
    bool escaped = false;
    while (pos < size && text[pos] != '\0') {
        const char c = text[pos++];
        if (escaped)
            escaped = false;
        else if (c == '\\')
            escaped = true;
        else if (c == '"')
            break;
    }
    return pos;
}

KxString KxString::ReadWord(int n, bool quotes, const KxString& delims) const
{
    if (n < 0)
        return KxString();
    long pos = 0;
    KxString word;
    for (int i = 0; i <= n; ++i) {
        word = ReadString(pos, quotes, delims);
        // n counts from 0, and an empty token ends the search, so words behind an empty field are
        // not reached.
        if (word.isEmpty())
            return KxString();
    }
    return word;
}

int KxString::CountWords(bool quotes, const KxString& delims) const
{
    long pos = 0;
    int count = 0;
    while (!ReadString(pos, quotes, delims).isEmpty()) ++count;
    // Stops at the first empty token: "a,,b" with "," counts as 1.
    return count;
}

void KxString::ReadStrings(KxArray<KxString>& out, const KxString& delims) const
{
    out.Clear();
    long pos = 0;
    for (;;) {
        KxString token = ReadString(pos, true, delims);
        if (token.isEmpty())
            break;
        const int32_t n = token.length();
        // A token with an opening but no closing quote is stored as it stands.
        if (token.c_str()[0] == '"' && token.c_str()[n - 1] == '"')
            token = token.UnQuoteString();
        out.AddBack(token);
    }
}

void KxString::Split(KxArray<KxString>& out, char sep) const
{
    out.Clear();
    const char* text = c_str();
    const long len = length();
    long from = 0;
    for (long p = 0; p < len; ++p) {
        if (text[p] == sep) {
            out.AddBack(KxString(text + from, p - from));
            from = p + 1;
        }
    }
    // Unlike ReadStrings, empty fields are kept, except one after a final separator: "a,,b," gives
    // "a", "" and "b".
    if (from < len)
        out.AddBack(KxString(text + from, len - from));
}

// ---------------------------------------------------------------------------
// Hexadecimal text and signatures

long KxString::BinSize() const
{
    if (!mData)
        return 0;
    const int32_t len = length();
    // Two digits make one byte, so an odd length cannot be valid.
    if (len % 2 != 0)
        KX_THROW(KxErr::FormatErr);
    return len / 2;
}

void KxString::Str2Bin(void* out, long outSize, long* size) const
{
    const long n = BinSize();
    // Stored before the size check, so a caller whose buffer is too small still learns the size
    // needed. With a null out the digits are checked and nothing is written.
    if (size)
        *size = n;
    if (out && n > outSize)
        KX_THROW(KxErr::BufferTooSmall);
    const char* text = c_str();
    unsigned char* bytes = static_cast<unsigned char*>(out);
    for (long i = 0; i < n; ++i) {
        const int high = HexDigitValue(text[2 * i]);
        const int low = HexDigitValue(text[2 * i + 1]);
        // Bytes converted before the bad digit are already in out when this throws.
        if (high < 0 || low < 0)
            KX_THROW(KxErr::FormatErr);
        if (bytes)
            bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
}

uint32_t KxString::ToSig() const
{
    const int32_t len = length();
    if (len == 0)
        return 0;
    uint32_t sig = 0;
    for (int32_t i = 0; i < 4; ++i) {
        // Short text is padded with blanks and the first character lands in the highest byte:
        // "RGB" gives 0x52474220. Characters after the fourth are ignored, and empty text gives 0
        // rather than four blanks.
        const unsigned char c = i < len ? static_cast<unsigned char>(mData[i]) : ' ';
        sig = sig << 8 | c;
    }
    return sig;
}
