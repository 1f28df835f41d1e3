// Fuzz target for the string-table scrambler's recognition: AutoDecrypt may
// only take a text for a scrambled one when it is one (scrambling what it
// gave back yields the input again), leaves every other text unchanged, and
// always recognises a text that was scrambled.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KxDebug.h"
#include "KxEncryption.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameBytes(const KxString& a, const KxString& b)
{
    return a.length() == b.length() &&
           std::memcmp(a.c_str(), b.c_str(), static_cast<size_t>(a.length())) == 0;
}

// The plain text in the scrambled file format: body, then the seed in four
// big-endian bytes.
KxString Scramble(const KxString& plain)
{
    const uint32_t seed =
        (static_cast<uint32_t>(KxEncryption::CalcHashCode(plain)) & 0x5F3F3F5Fu) | 0x20404020u;
    KxString body = plain;
    KxEncryption scrambler;
    scrambler.SetMethod(1);
    scrambler.SetSeed(static_cast<int32_t>(seed));
    scrambler.Encrypt(body);
    std::string file(body.c_str(), static_cast<size_t>(body.length()));
    for (int shift = 24; shift >= 0; shift -= 8)
        file += static_cast<char>((seed >> shift) & 0xFF);
    return KxString(file.data(), static_cast<long>(file.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KxSetDebugActiveImpl(3, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    const KxString input(reinterpret_cast<const char*>(data), static_cast<long>(size));

    KxString text = input;
    if (KxEncryption::AutoDecrypt(text))
        Require(SameBytes(Scramble(text), input));
    else
        Require(SameBytes(text, input));

    KxString scrambled = Scramble(input);
    Require(KxEncryption::AutoDecrypt(scrambled));
    Require(SameBytes(scrambled, input));
    return 0;
}
