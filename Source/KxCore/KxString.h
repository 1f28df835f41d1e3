// The system's byte string: copy-on-write buffers shared through an atomic
// counter, recycled through two block caches, plus the text tools.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>

template <class T>
class KxArray;
template <class T>
class KxMemoryCache;
enum eEndian : int;  // KxObject.h

class KxString {
public:
    KxString();
    KxString(const char* text);           // null gives no buffer
    KxString(const char* bytes, long n);  // n <= 0 gives no buffer
    KxString(const KxString& other);      // shares the buffer
    ~KxString();

    KxString& operator=(const KxString& other);
    KxString& operator=(const char* text);
    KxString& operator=(char c);
    KxString& operator=(const unsigned char* pascalText);  // length-prefixed

    int length() const;
    bool isEmpty() const;
    const char* c_str() const;  // never null

    // Writable bytes (private buffer, length measured again later); null
    // without a buffer.
    char* Get(long* len);
    void Set(const void* bytes, long n);
    unsigned char* p_str(unsigned char* out, long max) const;

    // Bytes 0 to capacity - 2; anything else throws error 7.
    char& operator[](int i);
    char& operator[](long i);
    char operator[](int i) const;
    char operator[](long i) const;

    KxString& operator+=(const KxString& other);
    KxString& operator+=(const char* text);
    KxString& operator+=(char c);  // NUL appends nothing

    int cmp(const KxString& other) const;
    int cmp(const char* other) const;
    int cmpIgnoreCase(const KxString& other) const;
    int cmpIgnoreCase(const char* other) const;

    long find(const KxString& needle, long start, bool ignoreCase) const;
    long findreverse(const KxString& needle, bool ignoreCase) const;
    long find(char c, long start) const;
    long findreverse(char c) const;
    long containsChar(const KxString& set) const;

    KxString substr(long pos, long n) const;
    KxString replace(const KxString& oldText, const KxString& newText, bool ignoreCase) const;
    KxString replace(char oldChar, char newChar) const;
    KxString strip(const KxString& set, bool leading, bool trailing) const;
    KxString stripTrailingZeros() const;
    KxString adjustLineFeed(const KxString& lf) const;
    KxString getLineFeed() const;

    // Formatting and number text always use the "C" conventions ('.' decimal
    // point), whatever locale the process runs in. Output is cut at 4093 bytes.
    static KxString printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static KxString vsprintf(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));
    long atol() const;    // clamped to the 32-bit range
    double atof() const;  // the first ',' reads as '.'
    bool atob() const;
    KxString ltoa(long value);
    KxString ftoa(double value, const char* fmt);
    KxString cluint64toa(unsigned long long value);

    KxString ReadString(long& pos, bool quotes, const KxString& delims) const;
    KxString ReadWord(int n, bool quotes, const KxString& delims) const;
    int CountWords(bool quotes, const KxString& delims) const;
    void ReadStrings(KxArray<KxString>& out, const KxString& delims) const;
    void Split(KxArray<KxString>& out, char sep) const;

    long BinSize() const;
    // Writes BinSize() bytes into `out` of `outSize` bytes; error 6 when they do
    // not fit, 19 on a character that is not a hexadecimal digit.
    void Str2Bin(void* out, long outSize, long* size) const;
    uint32_t ToSig() const;

    // Code-page conversions (KxCodePages.cpp)
    KxString ISO8859_1ToMacRoman() const;
    KxString MacRomanToISO8859_1() const;
    KxString ISO8859_1ToUTF8() const;
    KxString UTF8ToISO8859_1() const;
    KxString MacRomanToUTF8() const;
    KxString UTF8ToMacRoman() const;
    int CheckUTF8() const;
    KxArray<uint32_t> GetUTF32(eEndian order, bool bom, KxString* errors) const;
    KxArray<uint16_t> GetUTF16(eEndian order, bool bom, KxString* errors) const;
    KxString UTF8_7bitEncode() const;
    KxString URIEncode() const;
    KxString QuoteString() const;
    KxString UnQuoteString() const;
    // End of code-page conversions

    // The two block caches behind every string (buffers in bytes, counters of
    // size 1). Built on first use and never destroyed, so they exist before
    // the first static string is made and outlive the last one. Each has
    // kBlockCacheSlots slots, none in a build under AddressSanitizer.
    static const int32_t kBlockCacheSlots = 10;
    static KxMemoryCache<char>& gCharCache();
    static KxMemoryCache<std::atomic<int32_t>>& gRefCountCache();

private:
    // Storage primitives, also used by the conversions.
    void Allocate(const char* bytes, int32_t n);  // new buffer for n bytes (+NUL), old one let go
    void WriteAccess(bool forgetLength);          // makes the buffer private
    void AppendBytes(const char* bytes, int32_t n);
    void Release();                               // lets go of the buffer
    void AppendPiece(const char* bytes, long n);  // write access + append
    int32_t Measure() const;                      // bounded scan for the NUL
    void CheckIndex(long i) const;
    // A copy of the text with every byte from 0x80 up replaced through
    // highTable (entry i for the byte 0x80 + i): the code-page tables.
    KxString MapHighBytes(const unsigned char* highTable) const;

    char* mData = nullptr;
    std::atomic<int32_t>* mRefCount = nullptr;
    mutable int32_t mLength = 0;  // -1: measure again
    int32_t mCapacity = 0;        // bytes including the NUL kept at capacity - 1
};

bool operator==(const KxString& a, const KxString& b);
bool operator!=(const KxString& a, const KxString& b);
bool operator==(const KxString& a, const char* b);
bool operator==(const char* a, const KxString& b);
bool operator!=(const KxString& a, const char* b);
bool operator<(const KxString& a, const KxString& b);
KxString operator+(const KxString& a, const KxString& b);
KxString operator+(char a, const KxString& b);
KxString operator+(const KxString& a, char b);

// Compare after folding 'A'..'Z' to lower case, bytes as signed values.
int Kxstricmp(const char* a, const char* b);
int Kxstrincmp(const char* a, const char* b, int n);

// The tokenizer's quote mode, for readers that scan a text of `size` bytes
// themselves: from `pos`, just after an opening '"', to just after the
// closing '"' that no backslash escapes, or to the first NUL or the end when
// the quote is not closed.
long KxQuotedTokenEnd(const char* text, long size, long pos);
