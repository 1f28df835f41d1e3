// Text conversions of KxString: UTF-8, ISO-8859-1 and MacRoman, the UTF-8
// check, UTF-16/UTF-32 export, percent-encoding and backslash quoting.
//
// Every conversion reads the source up to its first NUL, reserves its whole
// result in one buffer and never throws for bad input: malformed UTF-8 is
// decoded leniently and unmapped code points become '?'.

#include <cstdint>
#include <cstring>
#include <new>

#include "KxArray.h"
#include "KxObject.h"
#include "KxString.h"
#include "KxStringTools.h"

namespace {

// The bytes of a text up to its first NUL (or its length, whichever comes
// first).
struct ByteView {
    const unsigned char* bytes;
    int32_t size;
};

ByteView ViewOf(const KxString& text)
{
    const char* bytes = text.c_str();
    const int32_t length = text.length();
    const size_t size = length > 0 ? strnlen(bytes, static_cast<size_t>(length)) : 0;
    return {reinterpret_cast<const unsigned char*>(bytes), static_cast<int32_t>(size)};
}

// Entry i is the MacRoman byte for the ISO-8859-1 byte 0x80 + i. The ISO
// control codes and the ISO characters that MacRoman lacks are paired with
// the MacRoman characters that ISO lacks, so that the table is a permutation
// and every byte survives a round trip. ISO 0xD5 goes to MacRoman 0xD5 (the
// right single quote) and ISO 0x90 to MacRoman 0xCD (O tilde): stored texts
// were written with this pairing, so it stays.
const unsigned char ISO8859ToMacRomanTable[128] = {
    0xC4, 0xC5, 0xA5, 0xC9, 0xD1, 0xF7, 0xDC, 0xB7,
    0xE0, 0xE2, 0xE4, 0xE3, 0xC6, 0xB0, 0xAA, 0xFF,  // 80
    0xCD, 0xCE, 0xC3, 0xCF, 0xD3, 0xD4, 0xD2, 0xDF,
    0xDA, 0xD9, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xB8,  // 90
    0xCA, 0xC1, 0xA2, 0xA3, 0xDB, 0xB4, 0xB6, 0xA4,
    0xAC, 0xA9, 0xBB, 0xC7, 0xC2, 0xAD, 0xA8, 0xF8,  // A0
    0xA1, 0xB1, 0xB2, 0xB3, 0xAB, 0xB5, 0xA6, 0xE1,
    0xFC, 0xB9, 0xBC, 0xC8, 0xBA, 0xBD, 0xA0, 0xC0,  // B0
    0xCB, 0xE7, 0xE5, 0xCC, 0x80, 0x81, 0xAE, 0x82,
    0xE9, 0x83, 0xE6, 0xE8, 0xED, 0xEA, 0xEB, 0xEC,  // C0
    0xD0, 0x84, 0xF1, 0xEE, 0xEF, 0xD5, 0x85, 0xD7,
    0xAF, 0xF4, 0xF2, 0xF3, 0x86, 0xDD, 0xDE, 0xA7,  // D0
    0x88, 0x87, 0x89, 0x8B, 0x8A, 0x8C, 0xBE, 0x8D,
    0x8F, 0x8E, 0x90, 0x91, 0x93, 0x92, 0x94, 0x95,  // E0
    0xF0, 0x96, 0x98, 0x97, 0x99, 0x9B, 0x9A, 0xD6,
    0xBF, 0x9D, 0x9C, 0x9E, 0x9F, 0xFD, 0xFE, 0xD8,  // F0
};

// Entry i is the ISO-8859-1 byte for the MacRoman byte 0x80 + i; the inverse
// permutation of the table above.
const unsigned char MacRomanToISO8859Table[128] = {
    0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1,
    0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8,  // 80
    0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3,
    0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xFC,  // 90
    0xBE, 0xB0, 0xA2, 0xA3, 0xA7, 0x82, 0xB6, 0xDF,
    0xAE, 0xA9, 0x8E, 0xB4, 0xA8, 0xAD, 0xC6, 0xD8,  // A0
    0x8D, 0xB1, 0xB2, 0xB3, 0xA5, 0xB5, 0xA6, 0x87,
    0x9F, 0xB9, 0xBC, 0xAA, 0xBA, 0xBD, 0xE6, 0xF8,  // B0
    0xBF, 0xA1, 0xAC, 0x92, 0x80, 0x81, 0x8C, 0xAB,
    0xBB, 0x83, 0xA0, 0xC0, 0xC3, 0x90, 0x91, 0x93,  // C0
    0xD0, 0x84, 0x96, 0x94, 0x95, 0xD5, 0xF7, 0xD7,
    0xFF, 0x99, 0x98, 0xA4, 0x86, 0xDD, 0xDE, 0x97,  // D0
    0x88, 0xB7, 0x89, 0x8B, 0x8A, 0xC2, 0xCA, 0xC1,
    0xCB, 0xC8, 0xCD, 0xCE, 0xCF, 0xCC, 0xD3, 0xD4,  // E0
    0xF0, 0xD2, 0xDA, 0xDB, 0xD9, 0x9B, 0x9A, 0x85,
    0xAF, 0x9D, 0x9C, 0x9E, 0xB8, 0xFD, 0xFE, 0x8F,  // F0
};

// Length of the sequence that a lead byte opens, indexed by the byte >> 2;
// 0 for a continuation byte. Lead bytes 0xF8-0xFF open 5- and 6-byte forms.
int UTF8SequenceLength(unsigned char lead)
{
    static const unsigned char UTF8EncodingLength[64] = {
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x00-0x3F
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x40-0x7F
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0x80-0xBF
        2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 6,  // 0xC0-0xFF
    };
    return UTF8EncodingLength[lead >> 2];
}

// The value bits of a lead byte that opens a sequence of the given length.
unsigned char UTF8LeadValue(unsigned char lead, int length)
{
    static const unsigned char UTF8StartByteMask[7] = {0x3F, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
    return static_cast<unsigned char>(lead & UTF8StartByteMask[length]);
}

// A result buffer of `factor` bytes per source byte plus `extra`; a size
// that a string cannot hold is reported like any other allocation failure.
int32_t ResultSize(int32_t sourceSize, int32_t factor, int32_t extra)
{
    const int64_t size = static_cast<int64_t>(sourceSize) * factor + extra;
    if (size >= INT32_MAX)
        throw std::bad_alloc();
    return static_cast<int32_t>(size);
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

enum class UTF8Fault {
    BadStart,         // continuation byte in lead position
    UnexpectedStart,  // a continuation byte was due
};

// Decodes the character at `pos` and advances `pos` past it. Lenient: no
// check for overlong forms, surrogates or values above U+10FFFF; a sequence
// cut short keeps the value gathered so far, and the byte that cut it starts
// the next character. Faults go to onFault(fault, byte offset).
template <class FaultSink>
uint32_t DecodeUTF8Char(const ByteView& text, int32_t& pos, FaultSink&& onFault)
{
    const unsigned char lead = text.bytes[pos];
    const int length = UTF8SequenceLength(lead);
    uint32_t value = UTF8LeadValue(lead, length);
    ++pos;
    if (length == 0) {
        // A stray continuation byte: take it and up to four more as one value.
        onFault(UTF8Fault::BadStart, pos - 1);
        for (int i = 0; i < 4 && pos < text.size && IsContinuation(text.bytes[pos]); ++i)
            value = value << 6 | (text.bytes[pos++] & 0x3Fu);
        return value;
    }
    for (int i = 1; i < length; ++i) {
        if (pos >= text.size || !IsContinuation(text.bytes[pos])) {
            onFault(UTF8Fault::UnexpectedStart, pos);
            break;
        }
        value = value << 6 | (text.bytes[pos++] & 0x3Fu);
    }
    return value;
}

// The ISO-8859-1 byte for a code point: itself up to U+00FF, 'd' for the
// Greek capital delta (used for colour differences), else '?'.
unsigned char CodePointToISO(uint32_t codePoint)
{
    if (codePoint <= 0xFF)
        return static_cast<unsigned char>(codePoint);
    if (codePoint == 0x394)
        return 'd';
    return '?';
}

const char kUpperHex[] = "0123456789ABCDEF";
const char kLowerHex[] = "0123456789abcdef";

char* PutEscape(char* out, unsigned char byte, const char* hexDigits)
{
    *out++ = '%';
    *out++ = hexDigits[byte >> 4];
    *out++ = hexDigits[byte & 0x0F];
    return out;
}

bool NeedsUpperEscape(unsigned char byte)
{
    return byte >= 0x80 || byte == '%' || byte == '&';
}

// ASCII characters that a URL or mail link must not carry as they are:
// separators of the URL's parts, and characters that cut a link or a quoted
// attribute where it is embedded ('#' ends the address part of a mail link).
bool NeedsLowerEscape(unsigned char byte)
{
    return byte != 0 && std::strchr("$+,/:;=?@#\"<>\\^`{|}", byte) != nullptr;
}

}  // namespace

KxString KxString::MapHighBytes(const unsigned char* highTable) const
{
    const ByteView text = ViewOf(*this);
    KxString result;
    if (text.size == 0)
        return result;
    result.Allocate(reinterpret_cast<const char*>(text.bytes), text.size);
    for (int32_t i = 0; i < text.size; ++i) {
        const unsigned char byte = text.bytes[i];
        if (byte >= 0x80)
            result.mData[i] = static_cast<char>(highTable[byte - 0x80]);
    }
    return result;
}

KxString KxString::ISO8859_1ToMacRoman() const
{
    return MapHighBytes(ISO8859ToMacRomanTable);
}

KxString KxString::MacRomanToISO8859_1() const
{
    return MapHighBytes(MacRomanToISO8859Table);
}

KxString KxString::ISO8859_1ToUTF8() const
{
    const ByteView text = ViewOf(*this);
    KxString result;
    if (text.size == 0)
        return result;
    result.Allocate(nullptr, ResultSize(text.size, 2, 0));
    char* out = result.mData;
    for (int32_t i = 0; i < text.size; ++i) {
        const unsigned char byte = text.bytes[i];
        if (byte < 0x80) {
            *out++ = static_cast<char>(byte);
        } else {
            *out++ = static_cast<char>(0xC0 + (byte >> 6));
            *out++ = static_cast<char>(0x80 + (byte & 0x3F));
        }
    }
    *out = '\0';
    result.mLength = static_cast<int32_t>(out - result.mData);
    return result;
}

KxString KxString::UTF8ToISO8859_1() const
{
    const ByteView text = ViewOf(*this);
    KxString result;
    if (text.size == 0)
        return result;
    result.Allocate(nullptr, text.size);
    char* out = result.mData;
    int32_t pos = 0;
    while (pos < text.size) {
        const uint32_t codePoint = DecodeUTF8Char(text, pos, [](UTF8Fault, int32_t) {});
        // An overlong form of NUL ends the text, as any NUL does.
        if (codePoint == 0)
            break;
        *out++ = static_cast<char>(CodePointToISO(codePoint));
    }
    *out = '\0';
    result.mLength = static_cast<int32_t>(out - result.mData);
    return result;
}

KxString KxString::MacRomanToUTF8() const
{
    return MacRomanToISO8859_1().ISO8859_1ToUTF8();
}

KxString KxString::UTF8ToMacRoman() const
{
    return UTF8ToISO8859_1().ISO8859_1ToMacRoman();
}

int KxString::CheckUTF8() const
{
    const ByteView text = ViewOf(*this);
    int faults = 0;
    int32_t pos = 0;
    while (pos < text.size) {
        const int length = UTF8SequenceLength(text.bytes[pos++]);
        if (length == 0) {
            ++faults;
            continue;
        }
        // A non-continuation byte where one is due is a fault and is taken as
        // the continuation byte; the end of the text is a fault and ends it.
        for (int i = 1; i < length; ++i) {
            if (pos >= text.size)
                return faults + 1;
            if (!IsContinuation(text.bytes[pos]))
                ++faults;
            ++pos;
        }
    }
    return faults;
}

KxArray<uint32_t> KxString::GetUTF32(eEndian order, bool bom, KxString* errors) const
{
    const ByteView text = ViewOf(*this);
    KxString faultText;
    KxArray<uint32_t> result;
    if (text.size > 0) {
        // Room for the mark, one element per byte and the terminator at most:
        // one allocation, trimmed to the elements written at the end.
        const int32_t room = ResultSize(text.size, 1, 3);
        result.ReSize(room, room);
        int32_t count = 0;
        if (bom)
            result[count++] = 0xFEFF;
        auto report = [&faultText](UTF8Fault fault, int32_t offset) {
            faultText += KxString::printf(fault == UTF8Fault::BadStart
                                              ? "Bad UTF8 start character at %ld\n"
                                              : "Unexpected UTF8 start character at %ld\n",
                                          static_cast<long>(offset));
        };
        int32_t pos = 0;
        while (pos < text.size) result[count++] = DecodeUTF8Char(text, pos, report);
        if (result[count - 1] != 0)
            result[count++] = 0;
        result.ReSize(count, -1);
        if (order != KxGetEndian()) {
            for (int32_t i = 0; i < count; ++i) result[i] = SwapUint32(result[i]);
        }
    }
    if (errors)
        *errors = faultText;
    return result;
}

KxArray<uint16_t> KxString::GetUTF16(eEndian order, bool bom, KxString* errors) const
{
    const KxArray<uint32_t> codePoints = GetUTF32(static_cast<eEndian>(KxGetEndian()), bom, errors);
    const int32_t count = codePoints.GetCount();
    KxArray<uint16_t> result(count);
    const bool swap = order != KxGetEndian();
    for (int32_t i = 0; i < count; ++i) {
        // No surrogate pairs: code points above U+FFFF keep their low 16 bits.
        const auto unit = static_cast<uint16_t>(codePoints[i] & 0xFFFFu);
        result[i] = swap ? SwapUint16(unit) : unit;
    }
    return result;
}

KxString KxString::UTF8_7bitEncode() const
{
    const ByteView text = ViewOf(*this);
    KxString result;
    if (text.size == 0)
        return result;
    result.Allocate(nullptr, ResultSize(text.size, 3, 0));
    char* out = result.mData;
    for (int32_t i = 0; i < text.size; ++i) {
        const unsigned char byte = text.bytes[i];
        if (NeedsUpperEscape(byte))
            out = PutEscape(out, byte, kUpperHex);
        else
            *out++ = static_cast<char>(byte);
    }
    *out = '\0';
    result.mLength = static_cast<int32_t>(out - result.mData);
    return result;
}

// One pass doing what the 7-bit encoding followed by the replacements does:
// non-ASCII, '%' and '&' with upper-case digits; white space, line ends and
// reserved characters with lower-case digits; a tab reads as a space and
// every line end (CR LF, CR, LF) as one "%0a".
KxString KxString::URIEncode() const
{
    const ByteView text = ViewOf(*this);
    KxString result;
    if (text.size == 0)
        return result;
    result.Allocate(nullptr, ResultSize(text.size, 3, 0));
    char* out = result.mData;
    for (int32_t i = 0; i < text.size; ++i) {
        const unsigned char byte = text.bytes[i];
        if (NeedsUpperEscape(byte)) {
            out = PutEscape(out, byte, kUpperHex);
        } else if (byte == ' ' || byte == '\t') {
            out = PutEscape(out, ' ', kLowerHex);
        } else if (byte == '\r' || byte == '\n') {
            if (byte == '\r' && i + 1 < text.size && text.bytes[i + 1] == '\n')
                ++i;
            out = PutEscape(out, '\n', kLowerHex);
        } else if (NeedsLowerEscape(byte)) {
            out = PutEscape(out, byte, kLowerHex);
        } else {
            *out++ = static_cast<char>(byte);
        }
    }
    *out = '\0';
    result.mLength = static_cast<int32_t>(out - result.mData);
    return result;
}

KxString KxString::QuoteString() const
{
    const ByteView text = ViewOf(*this);
    KxString result;
    result.Allocate(nullptr, ResultSize(text.size, 2, 2));
    char* out = result.mData;
    *out++ = '"';
    for (int32_t i = 0; i < text.size; ++i) {
        const char byte = static_cast<char>(text.bytes[i]);
        if (byte == '"' || byte == '\\')
            *out++ = '\\';
        *out++ = byte;
    }
    *out++ = '"';
    *out = '\0';
    result.mLength = static_cast<int32_t>(out - result.mData);
    return result;
}

KxString KxString::UnQuoteString() const
{
    const ByteView text = ViewOf(*this);
    if (text.size < 2 || text.bytes[0] != '"' || text.bytes[text.size - 1] != '"')
        return *this;
    KxString result;
    if (text.size == 2)
        return result;
    const int32_t innerEnd = text.size - 1;
    result.Allocate(nullptr, innerEnd - 1);
    char* out = result.mData;
    for (int32_t i = 1; i < innerEnd; ++i) {
        const unsigned char byte = text.bytes[i];
        // Only \" and \\ are escapes; any other backslash pair stays as it is,
        // and so does a backslash as the last inner byte.
        if (byte == '\\' && i + 1 < innerEnd) {
            const unsigned char next = text.bytes[i + 1];
            if (next == '"' || next == '\\') {
                *out++ = static_cast<char>(next);
                ++i;
                continue;
            }
        }
        *out++ = static_cast<char>(byte);
    }
    *out = '\0';
    result.mLength = static_cast<int32_t>(out - result.mData);
    return result;
}
