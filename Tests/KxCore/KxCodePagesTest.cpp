// Tests of the code-page conversions of KxString. glibc's iconv serves as the
// reference for the MacRoman and ISO-8859-1 tables and for UTF-32 export.

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "KxArray.h"
#include "KxObject.h"
#include "KxString.h"
#include "KxTestSupport.h"

namespace {

using kxtest::BytesOf;
using kxtest::TextOf;

// Converts with glibc's iconv; false when the input holds a character that
// the target charset lacks.
bool Iconv(const char* to, const char* from, const std::string& in, std::string* out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
        return false;
    }
    std::string inCopy(in);
    // Four bytes per input byte cover the widest case, one ASCII byte becoming one UTF-32 unit;
    // the 16 spare bytes keep the buffer non-empty for empty input.
    std::vector<char> buffer(in.size() * 4 + 16);
    char* inPtr = inCopy.data();
    size_t inLeft = inCopy.size();
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    // The call advances the pointers and counts down what is left, so it works on a copy of the
    // input. It returns -1 on failure and otherwise the number of characters converted
    // irreversibly.
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1) || rc > 0)
        return false;  // rc > 0: inexact
    // What was written is the buffer size less the room left. Assigning by length keeps NUL bytes,
    // which the UTF-16 and UTF-32 comparisons need.
    out->assign(buffer.data(), buffer.size() - outLeft);
    return true;
}

// Returns the 128 bytes from 0x80 to 0xFF in ascending order, which the permutation check relies
// on. The counter is an int because an unsigned char would wrap at 0xFF and the loop would not
// end.
std::string AllHighBytes()
{
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// Byte value b stands at index b - 1, so the first 0x7F characters are the ASCII part. NUL is left
// out because it would end a text.
std::string AllNonNulBytes()
{
    std::string bytes;
    for (int b = 0x01; b <= 0xFF; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// Copies the array into a vector that gtest can compare and print as a whole. The terminating 0
// that the exports count as an element is copied too.
template <class T>
std::vector<T> Elements(const KxArray<T>& array)
{
    std::vector<T> elements;
    for (int i = 0; i < array.GetCount(); ++i) elements.push_back(array[i]);
    return elements;
}

// The one pairing of the MacRoman tables that departs from the character
// correspondence (and so from iconv): stored texts rely on it.
struct DeliberatePair {
    unsigned char iso;
    unsigned char mac;
};
const DeliberatePair kDeliberatePairs[] = {
    {0xD5, 0xD5},  // ISO O tilde <-> MacRoman right single quote
    {0x90, 0xCD},  // ISO control code <-> MacRoman O tilde
};

// Returns a pointer into the constant table, or null when the byte is expected to follow iconv.
// ISO 0xD5 and 0x90 are found here; DeliberateForMac() finds 0xD5 and 0xCD.
const DeliberatePair* DeliberateForISO(unsigned char iso)
{
    for (const auto& pair : kDeliberatePairs)
        if (pair.iso == iso)
            return &pair;
    return nullptr;
}

const DeliberatePair* DeliberateForMac(unsigned char mac)
{
    for (const auto& pair : kDeliberatePairs)
        if (pair.mac == mac)
            return &pair;
    return nullptr;
}

// The length 1 is passed because no NUL follows the single byte in memory. The converted temporary
// lives until the end of the full expression, so its first byte is read before its buffer goes
// away.
unsigned char ToMac(unsigned char iso)
{
    return static_cast<unsigned char>(
        KxString(reinterpret_cast<const char*>(&iso), 1).ISO8859_1ToMacRoman().c_str()[0]);
}

unsigned char ToISO(unsigned char mac)
{
    return static_cast<unsigned char>(
        KxString(reinterpret_cast<const char*>(&mac), 1).MacRomanToISO8859_1().c_str()[0]);
}

// Reports whether iconv turns one byte into exactly one byte of the target charset. On false,
// *mapped is left as it was, so callers use it only after true.
bool IconvMaps(const char* to, const char* from, unsigned char byte, unsigned char* mapped)
{
    std::string out;
    if (!Iconv(to, from, std::string(1, static_cast<char>(byte)), &out) || out.size() != 1)
        return false;
    *mapped = static_cast<unsigned char>(out[0]);
    return true;
}

// Characters that both charsets have map as iconv maps them; a character
// that the target lacks is paired with a character that the source lacks.
TEST(KxCodePagesTable, ISOToMacRomanAgreesWithIconv)
{
    for (int b = 0x80; b <= 0xFF; ++b) {
        const auto iso = static_cast<unsigned char>(b);
        const unsigned char mac = ToMac(iso);
        SCOPED_TRACE(testing::Message() << "ISO byte 0x" << std::hex << b);
        // The deliberate pairs are checked before iconv is asked, since it would disagree: it maps
        // ISO 0xD5 to MacRoman 0xCD, while the table gives 0xD5.
        if (const DeliberatePair* pair = DeliberateForISO(iso)) {
            EXPECT_EQ(mac, pair->mac);
            continue;
        }
        unsigned char expected = 0;
        if (IconvMaps("MACINTOSH", "ISO-8859-1", iso, &expected)) {
            EXPECT_EQ(mac, expected);
        } else {
            unsigned char back = 0;
            // The partner of an unmappable byte must itself have no counterpart. Otherwise two ISO
            // bytes would share one MacRoman byte, and the way back could restore just one of
            // them.
            EXPECT_FALSE(IconvMaps("ISO-8859-1", "MACINTOSH", mac, &back))
                << "paired with MacRoman 0x" << std::hex << int{mac} << ", which ISO-8859-1 has";
        }
    }
}

TEST(KxCodePagesTable, MacRomanToISOAgreesWithIconv)
{
    for (int b = 0x80; b <= 0xFF; ++b) {
        const auto mac = static_cast<unsigned char>(b);
        const unsigned char iso = ToISO(mac);
        SCOPED_TRACE(testing::Message() << "MacRoman byte 0x" << std::hex << b);
        // Same order of checks as in the other direction: MacRoman 0xCD must give ISO 0x90 here,
        // where iconv would give 0xD5.
        if (const DeliberatePair* pair = DeliberateForMac(mac)) {
            EXPECT_EQ(iso, pair->iso);
            continue;
        }
        unsigned char expected = 0;
        if (IconvMaps("ISO-8859-1", "MACINTOSH", mac, &expected)) {
            EXPECT_EQ(iso, expected);
        } else {
            unsigned char back = 0;
            EXPECT_FALSE(IconvMaps("MACINTOSH", "ISO-8859-1", iso, &back))
                << "paired with ISO 0x" << std::hex << int{iso} << ", which MacRoman has";
        }
    }
}

TEST(KxCodePagesTable, RoundTripsRestoreEveryByte)
{
    const std::string all = AllNonNulBytes();
    EXPECT_EQ(BytesOf(TextOf(all).ISO8859_1ToMacRoman().MacRomanToISO8859_1()), all);
    EXPECT_EQ(BytesOf(TextOf(all).MacRomanToISO8859_1().ISO8859_1ToMacRoman()), all);
    // A permutation of the high bytes that leaves ASCII alone.
    EXPECT_EQ(BytesOf(TextOf(all).ISO8859_1ToMacRoman()).substr(0, 0x7F), all.substr(0, 0x7F));
    std::string high = BytesOf(TextOf(AllHighBytes()).ISO8859_1ToMacRoman());
    // Comparing as unsigned char sorts by byte value whether or not plain char is signed. A
    // permutation then sorts to exactly AllHighBytes(), while a duplicate or a low byte would show
    // as a difference.
    std::sort(high.begin(), high.end(), [](char a, char b) {
        return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    });
    EXPECT_EQ(high, AllHighBytes());
}

TEST(KxCodePagesTable, ConversionsLeaveTheSourceUnchanged)
{
    const KxString source = TextOf("caf\xE9");
    const KxString copy = source;
    (void)source.ISO8859_1ToMacRoman();
    (void)source.ISO8859_1ToUTF8();
    (void)source.URIEncode();
    EXPECT_EQ(BytesOf(source), "caf\xE9");
    // Both arguments are char pointers, so this compares addresses, not text: the copy and its
    // source must still share one buffer after the conversions.
    EXPECT_EQ(copy.c_str(), source.c_str());
}

TEST(KxCodePagesUTF8, ISOToUTF8AgreesWithIconvAndComesBack)
{
    const std::string all = AllNonNulBytes();
    std::string expected;
    // An assertion that stops the test, because a failed reference conversion leaves expected
    // empty and the comparison below would mean nothing.
    ASSERT_TRUE(Iconv("UTF-8", "ISO-8859-1", all, &expected));
    const KxString utf8 = TextOf(all).ISO8859_1ToUTF8();
    EXPECT_EQ(BytesOf(utf8), expected);
    EXPECT_EQ(utf8.CheckUTF8(), 0);
    EXPECT_EQ(BytesOf(utf8.UTF8ToISO8859_1()), all);
}

TEST(KxCodePagesUTF8, MacRomanGoesThroughISO)
{
    // MacRoman 0x8E becomes ISO 0xE9 first, and that becomes the two UTF-8 bytes C3 A9; the next
    // two lines check the way back and the first step alone.
    EXPECT_EQ(BytesOf(TextOf("\x8E").MacRomanToUTF8()), "\xC3\xA9");
    EXPECT_EQ(BytesOf(TextOf("\xC3\xA9").UTF8ToMacRoman()), "\x8E");
    EXPECT_EQ(BytesOf(TextOf("\xE9").ISO8859_1ToMacRoman()), "\x8E");
    // The pairing of the tables shows through: MacRoman's right quote is
    // carried as ISO O tilde, so it comes out as U+00D5.
    EXPECT_EQ(BytesOf(TextOf("\xD5").MacRomanToUTF8()), "\xC3\x95");
    const std::string high = AllHighBytes();
    EXPECT_EQ(BytesOf(TextOf(high).MacRomanToUTF8().UTF8ToMacRoman()), high);
}

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::string iso;
};

TEST(KxCodePagesUTF8, UTF8ToISODecodesLeniently)
{
    // Apart from the delta, the results follow from the payload bits. A lone E9 keeps its low four
    // bits, 0x09, and a lone A9 its low six, 0x29 or ')'. Two A9 bytes fold to 0x29 * 64 + 0x29 =
    // 0xA69, which is beyond 0xFF and so gives '?'. Literals are split before an E because a hex
    // escape takes in all hex digits that follow it.
    const DecodeCase cases[] = {
        {"ascii", "plain text", "plain text"},
        {"two-byte", "caf\xC3\xA9", "caf\xE9"},
        {"delta becomes d",
         "\xCE\x94"
         "E",
         "dE"},
        {"euro is unmapped", "\xE2\x82\xAC", "?"},
        {"four-byte form", "\xF0\x9D\x84\x9E!", "?!"},
        {"cut short by ascii", "\xE9x", "\x09x"},
        {"cut short at the end", "a\xC3", "a\x03"},
        {"stray continuation", "\xA9", ")"},
        {"stray continuations fold", "\xA9\xA9", "?"},
        {"overlong form kept", "\xC1\x81", "A"},
        {"five-byte form", "\xF8\x88\x80\x80\x80", "?"},
        {"six-byte lead alone", "\xFD", "\x01"},
        {"overlong NUL ends the text",
         "ab\xC0\x80"
         "cd",
         "ab"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BytesOf(TextOf(c.utf8).UTF8ToISO8859_1()), c.iso);
    }
}

TEST(KxCodePagesUTF8, ResultsAreSizedForTheWorstCase)
{
    // Every byte doubles, triples or gains an escape: no write may pass the
    // reserved buffer (checked under AddressSanitizer).
    const std::string high(1000, '\xFF');
    // Byte 0xFF becomes C3 BF, so 1000 bytes give 2000; as %FF in the next two checks it gives
    // 3000.
    EXPECT_EQ(TextOf(high).ISO8859_1ToUTF8().length(), 2000);
    EXPECT_EQ(TextOf(high).UTF8_7bitEncode().length(), 3000);
    EXPECT_EQ(TextOf(high).URIEncode().length(), 3000);
    // Each of the 1000 quotes gains a backslash, and the two enclosing quotes bring the length to
    // 2002.
    EXPECT_EQ(TextOf(std::string(1000, '"')).QuoteString().length(), 2002);
    EXPECT_EQ(TextOf(high).UTF8ToISO8859_1().length(), 1000);
}

TEST(KxCodePagesUTF8, CheckUTF8CountsFaults)
{
    // A lead byte claims as many following bytes as its form needs, and a claimed byte that is no
    // continuation is one fault. In C3 'a' A9 the 'a' is used up that way and A9 then stands
    // alone, which makes 2. Only the form is judged, so doubly encoded text has no faults.
    const struct {
        const char* name;
        std::string text;
        int faults;
    } cases[] = {
        {"empty", "", 0},
        {"ascii", "plain text", 0},
        {"double-encoded e acute", "\xC3\x83\xC2\xA9", 0},
        {"four-byte form", "\xF0\x9D\x84\x9E", 0},
        {"lone continuation", "\xA9", 1},
        {"lead followed by ascii",
         "\xC3"
         "a",
         1},
        {"lead at the end", "ab\xC3", 1},
        {"three-byte lead, two ascii",
         "\xE2"
         "ab",
         2},
        {"ascii taken as continuation",
         "\xC3"
         "a\xA9",
         2},
        {"cut short at the end", "\xE2\x82", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOf(c.text).CheckUTF8(), c.faults);
    }
    // A default-constructed string has no buffer, unlike the empty text in the table, and must
    // count no faults either.
    EXPECT_EQ(KxString().CheckUTF8(), 0);
}

TEST(KxCodePagesUTF8, WithoutBufferEverythingIsEmpty)
{
    const KxString none;
    EXPECT_TRUE(none.ISO8859_1ToMacRoman().isEmpty());
    EXPECT_TRUE(none.MacRomanToISO8859_1().isEmpty());
    EXPECT_TRUE(none.ISO8859_1ToUTF8().isEmpty());
    EXPECT_TRUE(none.UTF8ToISO8859_1().isEmpty());
    EXPECT_TRUE(none.MacRomanToUTF8().isEmpty());
    EXPECT_TRUE(none.UTF8ToMacRoman().isEmpty());
    EXPECT_TRUE(none.UTF8_7bitEncode().isEmpty());
    EXPECT_TRUE(none.URIEncode().isEmpty());
    EXPECT_TRUE(none.UnQuoteString().isEmpty());
    // Quoting adds its two quotes even without a buffer, so this is the one result here that is
    // not empty.
    EXPECT_EQ(BytesOf(none.QuoteString()), "\"\"");
}

const eEndian kHost = static_cast<eEndian>(KxGetEndian());
// The byte order opposite to the host's. Expected elements are written as host integers, so they
// equal the code points for kHost and have their bytes reversed for kSwapped.
const eEndian kSwapped =
    static_cast<eEndian>(KxGetEndian() == eLittleEndian ? eBigEndian : eLittleEndian);

TEST(KxCodePagesExport, UTF32OfWellFormedText)
{
    // The old text shows that a call clears the error string even when it has nothing to report.
    KxString errors = "stale";
    EXPECT_EQ(Elements(TextOf("A").GetUTF32(kHost, true, &errors)),
              (std::vector<uint32_t>{0xFEFF, 0x41, 0}));
    EXPECT_EQ(BytesOf(errors), "");
    // The byte order mark 0x0000FEFF reads as 0xFFFE0000 once its four bytes are reversed, and
    // 0x41 as 0x41000000; the terminator is 0 in either order.
    EXPECT_EQ(Elements(TextOf("A").GetUTF32(kSwapped, true, &errors)),
              (std::vector<uint32_t>{0xFFFE0000, 0x41000000, 0}));
    EXPECT_EQ(Elements(TextOf("\xF0\x9D\x84\x9E").GetUTF32(kHost, false, nullptr)),
              (std::vector<uint32_t>{0x1D11E, 0}));
    errors = "stale";
    // Empty text gives no elements at all: neither the requested byte order mark nor a terminator.
    EXPECT_EQ(TextOf("").GetUTF32(kHost, true, &errors).GetCount(), 0);
    EXPECT_EQ(BytesOf(errors), "");
}

// The elements' bytes in each order are what iconv writes for UTF-32BE/LE.
TEST(KxCodePagesExport, UTF32BytesAgreeWithIconv)
{
    const std::string text =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xCE\x94"
        "E \xE2\x82\xAC \xF0\x9D\x84\x9E";
    const struct {
        eEndian order;
        const char* charset;
    } orders[] = {{eBigEndian, "UTF-32BE"}, {eLittleEndian, "UTF-32LE"}};
    for (const auto& o : orders) {
        SCOPED_TRACE(o.charset);
        std::string expected;
        // The appended NUL makes iconv write a terminator as well, to match the last element of
        // the export. It is built by count because a literal "\0" would convert to an empty
        // string.
        ASSERT_TRUE(Iconv(o.charset, "UTF-8", text + std::string(1, '\0'), &expected));
        const std::vector<uint32_t> elements =
            Elements(TextOf(text).GetUTF32(o.order, false, nullptr));
        // Stops the test when the sizes differ, since memcmp would otherwise read past the shorter
        // buffer. Comparing raw memory makes the result independent of the host's byte order.
        ASSERT_EQ(elements.size() * 4, expected.size());
        EXPECT_EQ(std::memcmp(elements.data(), expected.data(), expected.size()), 0);
    }
}

TEST(KxCodePagesExport, UTF32ReportsFaultsByOffset)
{
    KxString errors;
    EXPECT_EQ(Elements(TextOf("\xA9").GetUTF32(kHost, false, &errors)),
              (std::vector<uint32_t>{0x29, 0}));
    EXPECT_EQ(BytesOf(errors), "Bad UTF8 start character at 0\n");

    // Offsets name the byte found where a continuation was due. C3 at 1 meets 'b' at 2 and yields
    // 0x03, leaving 'b' to be decoded by itself. E2 82 meets the end at 5 and yields 2 * 64 + 2 =
    // 0x82.
    EXPECT_EQ(Elements(TextOf("a\xC3"
                              "b\xE2\x82")
                           .GetUTF32(kHost, false, &errors)),
              (std::vector<uint32_t>{0x61, 0x03, 0x62, 0x82, 0}));
    EXPECT_EQ(BytesOf(errors),
              "Unexpected UTF8 start character at 2\n"
              "Unexpected UTF8 start character at 5\n");

    // A stray continuation byte takes at most four more with it.
    EXPECT_EQ(Elements(TextOf("\x80\x81\x82\x83\x84\x85").GetUTF32(kHost, false, &errors)),
              (std::vector<uint32_t>{0x420C4, 0x05, 0}));
    // The first five bytes carry 0, 1, 2, 3 and 4 in six bits each, which folds to 0x420C4. The
    // byte at 5 then starts afresh and is reported on its own.
    EXPECT_EQ(BytesOf(errors),
              "Bad UTF8 start character at 0\n"
              "Bad UTF8 start character at 5\n");

    // A decoded 0 as the last element is the terminator already.
    EXPECT_EQ(Elements(TextOf("\xC0\x80").GetUTF32(kHost, false, &errors)),
              (std::vector<uint32_t>{0}));
    EXPECT_EQ(BytesOf(errors), "");
}

TEST(KxCodePagesExport, UTF16KeepsTheLow16Bits)
{
    KxString errors = "stale";
    // 0x1D11E becomes the single element 0xD11E instead of a surrogate pair, and no error is
    // reported for it.
    EXPECT_EQ(Elements(TextOf("\xF0\x9D\x84\x9E").GetUTF16(kHost, false, &errors)),
              (std::vector<uint16_t>{0xD11E, 0}));
    EXPECT_EQ(BytesOf(errors), "");
    EXPECT_EQ(Elements(TextOf("A\xC3\xA9").GetUTF16(kHost, true, nullptr)),
              (std::vector<uint16_t>{0xFEFF, 0x41, 0xE9, 0}));
    EXPECT_EQ(Elements(TextOf("A\xC3\xA9").GetUTF16(kSwapped, true, nullptr)),
              (std::vector<uint16_t>{0xFFFE, 0x4100, 0xE900, 0}));
    EXPECT_EQ(Elements(TextOf("\xA9").GetUTF16(kHost, false, &errors)),
              (std::vector<uint16_t>{0x29, 0}));
    EXPECT_EQ(BytesOf(errors), "Bad UTF8 start character at 0\n");
}

// Within the BMP the UTF-16 export is what iconv writes.
TEST(KxCodePagesExport, UTF16BytesAgreeWithIconvInTheBMP)
{
    // The text of the UTF-32 test without its four-byte character, for which iconv would write two
    // surrogates where the export gives one element.
    const std::string text =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xCE\x94"
        "E \xE2\x82\xAC";
    const struct {
        eEndian order;
        const char* charset;
    } orders[] = {{eBigEndian, "UTF-16BE"}, {eLittleEndian, "UTF-16LE"}};
    for (const auto& o : orders) {
        SCOPED_TRACE(o.charset);
        std::string expected;
        ASSERT_TRUE(Iconv(o.charset, "UTF-8", text + std::string(1, '\0'), &expected));
        const std::vector<uint16_t> elements =
            Elements(TextOf(text).GetUTF16(o.order, false, nullptr));
        ASSERT_EQ(elements.size() * 2, expected.size());
        EXPECT_EQ(std::memcmp(elements.data(), expected.data(), expected.size()), 0);
    }
}

// Here text is what goes into the tested call and encoded is what must come out. The unquoting
// test therefore puts the quoted form into text, while the round-trip table uses its rows in both
// directions.
struct EncodeCase {
    const char* name;
    std::string text;
    std::string encoded;
};

TEST(KxCodePagesEncode, SevenBitEncoding)
{
    const EncodeCase cases[] = {
        {"ascii stays", "a b#c/d?e", "a b#c/d?e"},
        {"percent and ampersand", "50% & more", "50%25 %26 more"},
        {"upper-case digits", "\xC3\xA9\xFF", "%C3%A9%FF"},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BytesOf(TextOf(c.text).UTF8_7bitEncode()), c.encoded);
    }
}

TEST(KxCodePagesEncode, URIEncoding)
{
    // Escapes of ASCII characters have lower-case digits and those of bytes from 0x80 up have
    // upper-case ones, as %2f and %C3 show. CR LF counts as one line end and gives a single %0a,
    // but LF CR counts as two.
    const EncodeCase cases[] = {
        {"mixed", "a b&c/\xC3\xA9", "a%20b%26c%2f%C3%A9"},
        {"percent", "50%", "50%25"},
        {"tab reads as space", "a\tb", "a%20b"},
        {"line ends", "a\r\nb\rc\nd\n\re", "a%0ab%0ac%0ad%0a%0ae"},
        {"separators", "$&+,/:;=?@", "%24%26%2b%2c%2f%3a%3b%3d%3f%40"},
        {"characters that cut links", "#\"<>\\^`{|}", "%23%22%3c%3e%5c%5e%60%7b%7c%7d"},
        {"mail link", "mailto:a@b.c?subject=Job #12", "mailto%3aa%40b.c%3fsubject%3dJob%20%2312"},
        {"unreserved stay", "AZaz09-_.~!*'()[]", "AZaz09-_.~!*'()[]"},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BytesOf(TextOf(c.text).URIEncode()), c.encoded);
    }
}

std::string PercentDecode(const std::string& text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%0a" has size 3, so i = 0 just passes. A '%' too
        // near the end is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step then passes the '%'.
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// Every byte comes out either unchanged or as an escape that decodes back
// (a tab as a space, a CR as a LF); no white space, line end, separator,
// link-cutting or non-ASCII byte comes out unchanged. Other control codes
// pass unchanged.
TEST(KxCodePagesEncode, URIEncodingDecodesBackForEveryByte)
{
    const std::string mustEscape = " \t\r\n%$&+,/:;=?@#\"<>\\^`{|}";
    for (int b = 1; b <= 0xFF; ++b) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        const auto byte = static_cast<char>(b);
        const std::string encoded = BytesOf(TextOf(std::string(1, byte)).URIEncode());
        const char expected = b == '\t' ? ' ' : b == '\r' ? '\n' : byte;
        EXPECT_EQ(PercentDecode(encoded), std::string(1, expected));
        // The size check separates the two outcomes that decoding alone cannot tell apart: one
        // byte left as it was, or the three characters of an escape.
        const bool escaped = b >= 0x80 || mustEscape.find(byte) != std::string::npos;
        EXPECT_EQ(encoded.size(), escaped ? 3u : 1u) << encoded;
    }
}

TEST(KxCodePagesQuote, QuoteAndUnquote)
{
    const EncodeCase cases[] = {
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"empty", "", "\"\""},
        {"plain", "x y", "\"x y\""},
        {"trailing backslash", "a\\", "\"a\\\\\""},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BytesOf(TextOf(c.text).QuoteString()), c.encoded);
        // The same rows read backwards, so unquoting must undo quoting. The trailing backslash is
        // doubled, which keeps it from escaping the closing quote.
        EXPECT_EQ(BytesOf(TextOf(c.encoded).UnQuoteString()), c.text);
    }
}

TEST(KxCodePagesQuote, UnquoteKeepsWhatIsNoEscape)
{
    const EncodeCase cases[] = {
        {"other escape stays", "\"a\\nb\"", "a\\nb"},
        {"backslash as last inner byte", "\"ab\\\"", "ab\\"},
        {"too short", "\"", "\""},
        {"no opening quote", "ab\"", "ab\""},
        {"no closing quote", "\"ab", "\"ab"},
        {"not quoted", "ab", "ab"},
        {"two quotes", "\"\"", ""},
        {"escaped backslash then quote", "\"\\\\\\\"\"", "\\\""},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BytesOf(TextOf(c.text).UnQuoteString()), c.encoded);
    }
}

TEST(KxCodePagesQuote, RoundTripOverEveryByte)
{
    // The added tail puts backslashes and quotes next to each other, so an unquoting that handled
    // an escape twice or out of step would not restore it.
    const std::string all = AllNonNulBytes() + "\\\"\\\\\"";
    EXPECT_EQ(BytesOf(TextOf(all).QuoteString().UnQuoteString()), all);
}

}  // namespace
