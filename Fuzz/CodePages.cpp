// Fuzz target for the code-page conversions of KxString: no input may crash
// them, and the conversions that promise to be lossless must be.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "KxArray.h"
#include "KxObject.h"
#include "KxString.h"
#include "FuzzSupport.h"

namespace {

using kxfuzz::Require;

bool SameBytes(const KxString& a, const KxString& b)
{
    return a.length() == b.length() &&
           std::memcmp(a.c_str(), b.c_str(), static_cast<size_t>(a.length())) == 0;
}

void CheckUTF8RoundTrips(const KxString& text)
{
    // Taken as ISO-8859-1, every text gives well-formed UTF-8 that converts back.
    const KxString utf8 = text.ISO8859_1ToUTF8();
    Require(utf8.CheckUTF8() == 0);
    Require(SameBytes(utf8.UTF8ToISO8859_1(), text));

    // UTF-8 -> ISO -> UTF-8 is stable: a second pass changes nothing.
    const KxString once = text.UTF8ToISO8859_1().ISO8859_1ToUTF8();
    Require(SameBytes(once.UTF8ToISO8859_1().ISO8859_1ToUTF8(), once));
}

void CheckCodePageRoundTrips(const KxString& text)
{
    Require(SameBytes(text.ISO8859_1ToMacRoman().MacRomanToISO8859_1(), text));
    Require(SameBytes(text.MacRomanToISO8859_1().ISO8859_1ToMacRoman(), text));
    Require(SameBytes(text.MacRomanToUTF8().UTF8ToMacRoman(), text));
}

void CheckExports(const KxString& text)
{
    KxString errors;
    const KxArray<uint32_t> utf32 = text.GetUTF32(eLittleEndian, true, &errors);
    const KxArray<uint16_t> utf16 = text.GetUTF16(eBigEndian, false, nullptr);
    if (text.isEmpty()) {
        Require(utf32.GetCount() == 0 && utf16.GetCount() == 0);
        return;
    }
    Require(utf32.GetCount() >= 2 && utf32[utf32.GetCount() - 1] == 0);
    Require(utf16.GetCount() == utf32.GetCount() - 1);
}

void CheckEncodings(const KxString& text)
{
    const KxString uri = text.URIEncode();
    const KxString sevenBit = text.UTF8_7bitEncode();
    Require(uri.length() <= 3 * text.length() && sevenBit.length() <= 3 * text.length());
    for (int i = 0; i < uri.length(); ++i)
        Require(static_cast<unsigned char>(uri.c_str()[i]) < 0x80);
    Require(SameBytes(text.QuoteString().UnQuoteString(), text));
    (void)text.UnQuoteString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    // The conversions read a text up to its first NUL; so does the comparison.
    const size_t textSize = strnlen(reinterpret_cast<const char*>(data), size);
    const KxString text(reinterpret_cast<const char*>(data), static_cast<long>(textSize));
    CheckUTF8RoundTrips(text);
    CheckCodePageRoundTrips(text);
    CheckExports(text);
    CheckEncodings(text);
    return 0;
}
