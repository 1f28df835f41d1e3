// Display helpers for texts and memory, an in-place quick sort over an
// abstract sequence, and byte swapping.
#pragma once

#include <cstdint>

#include "KxString.h"

class KxStringTools {
public:
    enum {
        kKeepEnd = 1,   // "...tail"
        kKeepBoth = 2,  // "head...tail"
    };
    // `text` cut to at most `max` bytes with "..." for the part left out; never
    // splits a UTF-8 sequence. Keeps the start unless `flags` says otherwise.
    static KxString ShortenStr(const KxString& text, int max, long flags);
    // Hexadecimal dump of n bytes, 16 (or 32 for more than 1024) a line.
    static KxString DumpMemory(const void* data, uint32_t n);
};

// An abstract view of a sequence that KxQuickSort sorts in place.
class KxSortClass {
public:
    virtual ~KxSortClass();
    virtual long Size() const = 0;
    virtual int Cmp(long i, long j) const = 0;  // <0, 0, >0 as i sorts before, with, after j
    virtual void Swap(long i, long j) = 0;
};

// View of a string array (not owned), plain or case-insensitive order.
class KxSortStringsClass : public KxSortClass {
public:
    KxSortStringsClass(KxArray<KxString>& array, bool ignoreCase);
    long Size() const override;
    int Cmp(long i, long j) const override;
    void Swap(long i, long j) override;

private:
    KxArray<KxString>& mArray;
    bool mIgnoreCase;
};

// A `to` below `from` means the last element.
bool KxIsSorted(const KxSortClass& s, long from, long to);
void KxQuickSort(KxSortClass& s, long from, long to);
void KxDoQuickSort(KxSortClass& s, long from, long to);

int32_t SwapInt32(int32_t value);
uint32_t SwapUint32(uint32_t value);
uint16_t SwapUint16(uint16_t value);
