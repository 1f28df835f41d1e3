// The keyless scrambler of the string-table files and its seeded generator.
//
// A scrambled text is the plain text scrambled (method 1) from a seed s,
// followed by s as four big-endian bytes, where s is the text's hash masked
// to printable bytes: (CalcHashCode(plain) & 0x5F3F3F5F) | 0x20404020. The
// string scrambling keeps every byte in its class (below 0x20 unchanged,
// printable ASCII stays printable, 0x80 and up stays there), so a scrambled
// file keeps its line structure.
#ifndef KXENCRYPTION_H
#define KXENCRYPTION_H

#include <cstdint>

#include "KxString.h"

// The minimal-standard generator: seed = seed * 48271 mod (2^31 - 1).
class KxRandom {
public:
    explicit KxRandom(int32_t seed);  // taken unchanged
    // seed = |value| mod 2147483647
    void SetSeed(int32_t value);
    int32_t GetSeed() const;
    // Advances and returns the new seed.
    int32_t NextSeed();

private:
    int32_t mSeed;
};

class KxEncryption {
public:
    KxEncryption();  // method 1, seed 1
    virtual ~KxEncryption();

    // 1 or 2: which bits of the generator's output make the modifier. Any
    // other method is error 1 at the first byte scrambled.
    virtual void SetMethod(int32_t method);
    virtual int32_t GetMethod() const;
    virtual void SetSeed(int32_t seed);
    virtual int32_t GetSeed() const;

    // n bytes in place, over all 256 byte values; nothing for a null pointer
    // or n <= 0.
    virtual void Encrypt(void* data, int32_t n);
    // In place, each byte kept in its class.
    virtual void Encrypt(KxString& text);
    virtual void Decrypt(void* data, int32_t n);
    virtual void Decrypt(KxString& text);

    // When the text is a scrambled text, replaces it by the plain text and
    // returns true; otherwise leaves it as it is and returns false.
    static bool AutoDecrypt(KxString& text);
    // h = h * 37 + byte over the bytes (unsigned 32-bit), then & 0x7FFFFFFF.
    static int32_t CalcHashCode(const KxString& text);

private:
    unsigned char NextModifier();
    // Applies the byte transform to the string's bytes in place.
    template <class Transform>
    void ScrambleString(KxString& text, Transform transform);

    KxRandom mRandom;
    int32_t mMethod;
};

#endif
