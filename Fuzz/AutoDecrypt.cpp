// Fuzz target for the string-table scrambler's recognition: AutoDecrypt may
// only take a text for a scrambled one when it is one (scrambling what it
// gave back yields the input again), leaves every other text unchanged, and
// always recognises a text that was scrambled.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "KxEncryption.h"
#include "KxLanguage/KxStringTableSupport.h"

namespace {

using kxfuzz::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);

    KxString text = kxtest::TextOf(input);
    if (KxEncryption::AutoDecrypt(text))
        Require(kxtest::ScrambledTable(kxtest::BytesOf(text)) == input);
    else
        Require(kxtest::BytesOf(text) == input);

    KxString scrambled = kxtest::TextOf(kxtest::ScrambledTable(input));
    Require(KxEncryption::AutoDecrypt(scrambled));
    Require(kxtest::BytesOf(scrambled) == input);
    return 0;
}
