/*
 * Cuts long texts for display, dumps memory as hexadecimal and characters, sorts sequences in
 * place and reverses byte order. The sort knows its data only through the three calls of
 * KxSortClass: KxQuickSort resolves the range, KxIsSorted tests it with Cmp, and KxDoQuickSort
 * reorders it with Cmp and Swap. KxSortStringsClass plugs a string array into that scheme and
 * changes the caller's array directly.
 */
#include "KxStringTools.h"

#include "KxArray.h"
#include "KxObject.h"

// ---------------------------------------------------------------------------
// Text display

KxString KxStringTools::ShortenStr(const KxString& text, int max, long flags)
{
    if (max <= 0)
        return KxString();
    const long len = text.length();
    if (len <= max)
        return text;

    KxString head;
    KxString tail;
    if (flags & kKeepEnd) {
        if (max > 3)
            tail = text.substr(len - (max - 3), -1);
    } else if (flags & kKeepBoth) {
        // The dots take three bytes and the halves share the rest: max 10 gives h = 3, so 9 bytes
        // in all. At max 1, h is -1 and both halves stay empty.
        const long h = (max - 3) / 2;
        if (h >= 0) {
            head = text.substr(0, h < len / 2 ? h : len / 2);
            const long tailStart = len - h > len / 2 ? len - h : len / 2;
            tail = text.substr(tailStart, -1);
        }
    } else if (max > 3) {
        head = text.substr(0, max - 3);
    }

    // Never cut a UTF-8 sequence in two.
    while (!head.isEmpty() && head.CheckUTF8() != 0) head = head.substr(0, head.length() - 1);
    while (!tail.isEmpty() && tail.CheckUTF8() != 0) tail = tail.substr(1, -1);

    KxString result = head + "..." + tail;
    // Only a max below 3 gets here, since the dots alone are then too long: max 2 returns "..".
    if (result.length() > max)
        result = result.substr(0, max);
    return result;
}

KxString KxStringTools::DumpMemory(const void* data, uint32_t n)
{
    if (!data || n == 0)
        return KxString();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const uint32_t perLine = n <= 1024 ? 16 : 32;
    // The widest offset is below n, so two digits suffice up to 256 bytes and four up to 65536.
    const char* label = n <= 256 ? "0x%02x:" : n <= 65536 ? "0x%04x:" : "0x%08x:";

    KxString dump;
    for (uint32_t offset = 0; offset < n; offset += perLine) {
        if (offset > 0)
            dump += '\n';
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        dump += KxString::printf(label, offset);
#pragma GCC diagnostic pop
        char hex[3] = {0, 0, 0};
        for (uint32_t i = 0; i < perLine; ++i) {
            if (i % 4 == 0)
                dump += ' ';
            if (offset + i < n) {
                static const char kDigits[] = "0123456789ABCDEF";
                hex[0] = kDigits[bytes[offset + i] >> 4];
                hex[1] = kDigits[bytes[offset + i] & 0x0F];
                dump += hex;
            } else {
                // Two blanks stand for each missing byte, keeping the last line's character column
                // aligned.
                dump += "  ";
            }
        }
        dump += ' ';
        for (uint32_t i = 0; i < perLine; ++i) {
            if (offset + i >= n) {
                dump += ' ';
                continue;
            }
            const unsigned char c = bytes[offset + i];
            dump += c >= 0x20 && c <= 0x7F ? static_cast<char>(c) : '.';
        }
    }
    return dump;
}

// ---------------------------------------------------------------------------
// Sorting

KxSortClass::~KxSortClass() = default;

KxSortStringsClass::KxSortStringsClass(KxArray<KxString>& array, bool ignoreCase)
    : mArray(array), mIgnoreCase(ignoreCase)
{
}

long KxSortStringsClass::Size() const
{
    return mArray.GetCount();
}

int KxSortStringsClass::Cmp(long i, long j) const
{
    // The const reference selects the const operator[], so comparing never unshares the array's
    // storage.
    const KxArray<KxString>& array = mArray;
    const KxString& a = array[static_cast<int>(i)];
    const KxString& b = array[static_cast<int>(j)];
    return mIgnoreCase ? a.cmpIgnoreCase(b) : a.cmp(b);
}

void KxSortStringsClass::Swap(long i, long j)
{
    // Shares buffers only: no bytes are copied.
    KxString first = mArray[static_cast<int>(i)];
    mArray[static_cast<int>(i)] = mArray[static_cast<int>(j)];
    mArray[static_cast<int>(j)] = first;
}

bool KxIsSorted(const KxSortClass& s, long from, long to)
{
    // An empty sequence gives to = -1, so no Cmp is called and the answer is true.
    if (to < from)
        to = s.Size() - 1;
    for (long i = from; i < to; ++i)
        if (s.Cmp(i, i + 1) > 0)
            return false;
    return true;
}

void KxQuickSort(KxSortClass& s, long from, long to)
{
    if (to < from)
        to = s.Size() - 1;
    if (!KxIsSorted(s, from, to))
        KxDoQuickSort(s, from, to);
}

// Hoare partitioning around a pivot whose position follows the pivot element
// when it is swapped; the right part is handled by the loop.
void KxDoQuickSort(KxSortClass& s, long first, long last)
{
    while (first < last) {
        long p = first + (last - first) / 2;
        long i = first;
        long j = last;
        do {
            while (i != p && s.Cmp(i, p) < 0) ++i;
            while (j != p && s.Cmp(p, j) < 0) --j;
            if (i <= j) {
                // The pivot is tracked by index, so p must follow it before the swap. For 3,1,2
                // the pivot 1 at index 1 meets i = 0 and j = 1: p becomes 0 and the order 1,3,2.
                if (i == p)
                    p = j;
                else if (j == p)
                    p = i;
                s.Swap(i, j);
                ++i;
                --j;
            }
        } while (i < j);
        if (first < j)
            KxDoQuickSort(s, first, j);
        if (i >= last)
            break;
        first = i;
    }
}

// ---------------------------------------------------------------------------
// Byte order

uint32_t SwapUint32(uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) |
           (value << 24);
}

int32_t SwapInt32(int32_t value)
{
    // Going through unsigned keeps the right shifts from copying the sign bit.
    return static_cast<int32_t>(SwapUint32(static_cast<uint32_t>(value)));
}

uint16_t SwapUint16(uint16_t value)
{
    // The operands are promoted to int, so the cast drops the excess: 0x1234 gives 0x123412, then
    // 0x3412.
    return static_cast<uint16_t>((value >> 8) | (value << 8));
}
