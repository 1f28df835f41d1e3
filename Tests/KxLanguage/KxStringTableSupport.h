// Helpers shared by the string-table tests and the string-table fuzz target.
#ifndef KXSTRINGTABLESUPPORT_H
#define KXSTRINGTABLESUPPORT_H

#include <cstdint>
#include <string>

#include "KxEncryption.h"
#include "KxString.h"
#include "KxTestSupport.h"

namespace kxtest {

// A table text in the scrambled form in which the product ships it: the
// text scrambled from its masked hash, then that seed in four big-endian
// bytes.
inline std::string ScrambledTable(const std::string& plain)
{
    KxString body = TextOf(plain);
    const uint32_t seed =
        (static_cast<uint32_t>(KxEncryption::CalcHashCode(body)) & 0x5F3F3F5Fu) | 0x20404020u;
    KxEncryption scrambler;
    scrambler.SetMethod(1);
    scrambler.SetSeed(static_cast<int32_t>(seed));
    scrambler.Encrypt(body);
    std::string scrambled = BytesOf(body);
    for (int shift = 24; shift >= 0; shift -= 8)
        scrambled += static_cast<char>((seed >> shift) & 0xFF);
    return scrambled;
}

}  // namespace kxtest

#endif
