/*
 * Answers questions about a colour type code from the code alone: its class, dimension, display
 * name and channel ranges. A code is looked up in a constant table of named types or recognised by
 * pattern, as a digit before CLR or as a two-letter prefix with a base-36 channel count. The
 * public functions share these helpers, so a new named type becomes known to them through one
 * table row. Nothing here changes at run time, and calls may come in any order.
 */
#include "KxColors.h"

#include "KxObject.h"
#include "KxString.h"
#include "KxVector.h"

namespace {

constexpr uint32_t kClassCIE = KxFourCC("CIE ");
constexpr uint32_t kClassDevice = KxFourCC("DCS ");
constexpr uint32_t kClassOther = KxFourCC("OTHR");
constexpr uint32_t kClassNorm = KxColorType::kNormSpaceClass;

constexpr uint32_t kPrefixMultiColor = 0x6D63;  // "mc"
constexpr uint32_t kPrefixNorm = 0x6E6D;        // "nm"
constexpr int kMaxCountedDim = 36 * 36 - 1;     // two base-36 digits

// A channel range: the values for channels 0, 1 and 2, and for every other
// channel index (negative ones included).
struct ChannelValues {
    double c0, c1, c2, rest;

    // The channel is not compared with the type's dimension, so channel 7 of a three-value type
    // still gets rest.
    double For(int channel) const
    {
        switch (channel) {
        case 0:
            return c0;
        case 1:
            return c1;
        case 2:
            return c2;
        default:
            return rest;
        }
    }
};

// One row describes one exact code; min and max are nominal limits that GetMinValue and
// GetMaxValue report.
struct NamedType {
    uint32_t code;
    uint32_t spaceClass;
    int dim;
    ChannelValues min;
    ChannelValues max;
};

constexpr ChannelValues kZero = {0, 0, 0, 0};
constexpr ChannelValues kHundred = {100, 100, 100, 100};
constexpr ChannelValues kLightness = {100, 255, 360, 360};  // polar: L, C, h
constexpr ChannelValues kOpponentMin = {0, -128, -128, -128};
constexpr ChannelValues kOpponentMax = {100, 128, 128, 128};

// Codes match byte for byte, so padding blanks and letter case matter: 'dens' is a CIE type with
// 36 values, 'DENS' belongs to the other class and has 4. In LabX the rest entry serves the fourth
// channel, giving it 0..100 beside the -128..128 of channels 1 and 2.
constexpr NamedType kNamedTypes[] = {
    {KxFourCC("XYZ "), kClassCIE, 3, kZero, {200, 200, 200, 200}},
    {KxFourCC("XYZN"), kClassCIE, 3, kZero, {1, 1, 1, 1}},
    {KxFourCC("Yxy "), kClassCIE, 3, kZero, {200, 1, 1, 1}},
    {KxFourCC("Yuv "), kClassCIE, 3, kZero, {200, 1, 1, 1}},
    {KxFourCC("Lab "), kClassCIE, 3, kOpponentMin, kOpponentMax},
    {KxFourCC("LabX"), kClassCIE, 4, {0, -128, -128, 0}, {100, 128, 128, 100}},
    {KxFourCC("Luv "), kClassCIE, 3, kOpponentMin, kOpponentMax},
    {KxFourCC("LCh "), kClassCIE, 3, kZero, kLightness},
    {KxFourCC("LChu"), kClassCIE, 3, kZero, kLightness},
    {KxFourCC("Jab "), kClassCIE, 3, kOpponentMin, kOpponentMax},
    {KxFourCC("JCh "), kClassCIE, 3, kZero, kLightness},
    {KxFourCC("Lcs "), kClassCIE, 3, {0, -150, -150, -150}, {100, 150, 150, 150}},
    {KxFourCC("Lcsh"), kClassCIE, 3, kZero, kLightness},
    {KxFourCC("refl"), kClassCIE, 36, kZero, {2, 2, 2, 2}},
    {KxFourCC("tran"), kClassCIE, 36, kZero, {2, 2, 2, 2}},
    {KxFourCC("emis"), kClassCIE, 36, kZero, {2000, 2000, 2000, 2000}},
    {KxFourCC("dens"), kClassCIE, 36, kZero, {10, 10, 10, 10}},
    {KxFourCC("kelv"), kClassCIE, 1, {1000, 1000, 1000, 1000}, {30000, 30000, 30000, 30000}},
    {KxFourCC("RGB "), kClassDevice, 3, kZero, {255, 255, 255, 255}},
    {KxFourCC("CMY "), kClassDevice, 3, kZero, kHundred},
    {KxFourCC("CMYK"), kClassDevice, 4, kZero, kHundred},
    {KxFourCC("GRAY"), kClassDevice, 1, kZero, kHundred},
    {KxFourCC("HSV "), kClassDevice, 3, kZero, {360, 100, 100, 100}},
    {KxFourCC("HLS "), kClassDevice, 3, kZero, {360, 100, 100, 100}},
    {KxFourCC("DENS"), kClassOther, 4, kZero, {10, 10, 10, 10}},
};

// The codes whose name is not simply their printable characters.
struct SpecialName {
    uint32_t code;
    const char* name;
};

// GetName searches this table before it spells out a code, so an entry here wins over the code's
// own letters.
constexpr SpecialName kSpecialNames[] = {
    {0, "NoSpace"},
    {kClassCIE, "CIESpace"},
    {kClassDevice, "DevSpace"},
    {kClassOther, "OtherSpace"},
    {kClassNorm, "NormSpace"},
    {KxFourCC("DENS"), "CMYK-Density"},
    {KxFourCC("LChu"), "LCh-uv"},
    {KxFourCC("XYZN"), "XYZ-Norm"},
    {KxFourCC("Yuv "), "Yu'v'"},
    {KxFourCC("dens"), "Density"},
    {KxFourCC("emis"), "Emission"},
    {KxFourCC("kelv"), "Kelvin"},
    {KxFourCC("refl"), "Remission"},
    {KxFourCC("tran"), "Transmission"},
};

// The result points into the constant table and stays valid; null means the code has to be tried
// against the patterns.
const NamedType* FindNamedType(uint32_t code)
{
    for (const NamedType& type : kNamedTypes)
        if (type.code == code)
            return &type;
    return nullptr;
}

// The two low bytes are not examined, so a code can belong to the family and still have dimension
// 0.
bool IsMultiColorFamily(uint32_t code)
{
    return (code >> 16) == kPrefixMultiColor;
}

bool IsNormFamily(uint32_t code)
{
    return (code >> 16) == kPrefixNorm;
}

// '1CLR' ... '9CLR' and 'ACLR' ... 'FCLR': the first character, read as a
// hexadecimal digit, gives the number of inks.
int InkCountOfNCLR(uint32_t code)
{
    // Masking off the top byte lets one comparison cover the whole series. '4CLR' gives 4 and
    // 'FCLR' 15, while '0CLR' and a lower-case first letter give 0, which callers read as no
    // match.
    if ((code & 0x00FFFFFFu) != (KxFourCC("0CLR") & 0x00FFFFFFu))
        return 0;
    const uint32_t first = code >> 24;
    if (first >= '1' && first <= '9')
        return static_cast<int>(first - '0');
    if (first >= 'A' && first <= 'F')
        return static_cast<int>(first - 'A' + 10);
    return 0;
}

bool IsClassCode(uint32_t code)
{
    return code == kClassCIE || code == kClassDevice || code == kClassOther || code == kClassNorm;
}

// Digits are not validated beyond the range test of the result.
int Base36Value(uint32_t byte)
{
    const int b = static_cast<int>(byte);
    // '0' (48) gives 0, 'A' (65) gives 10 and 'Z' (90) gives 35; a zero byte gives -48.
    return b <= 64 ? b - 48 : b - 55;
}

int CountedDim(uint32_t code)
{
    // The digits '1' and '2' give 36 * 1 + 2 = 38, and 'ZZ' gives 1295. Two zero bytes give 36 *
    // -48 - 48 = -1776, which the range test turns into 0.
    const int dim = 36 * Base36Value((code >> 8) & 0xFF) + Base36Value(code & 0xFF);
    return dim < 0 || dim > kMaxCountedDim ? 0 : dim;
}

// Inverse of Base36Value for 0..35; the caller must keep d in that range.
char Base36Digit(int d)
{
    return static_cast<char>(d < 10 ? '0' + d : 'A' + (d - 10));
}

}  // namespace

bool KxColorType::IsColorSpace(uint32_t code)
{
    // True does not promise a usable dimension, since class codes pass here while GetDim returns 0
    // for them. Code 0 fails all the tests.
    return FindNamedType(code) != nullptr || InkCountOfNCLR(code) > 0 || IsMultiColorFamily(code) ||
           IsNormFamily(code) || IsClassCode(code);
}

uint32_t KxColorType::GetColorSpaceClass(uint32_t code)
{
    // A class code is its own class, so IsCIESpace and IsDeviceSpace also accept 'CIE ' and 'DCS
    // '.
    if (IsClassCode(code))
        return code;
    if (const NamedType* type = FindNamedType(code))
        return type->spaceClass;
    if (InkCountOfNCLR(code) > 0 || IsMultiColorFamily(code))
        return kClassDevice;
    if (IsNormFamily(code))
        return kClassNorm;
    return 0;
}

int KxColorType::GetDim(uint32_t code)
{
    if (const NamedType* type = FindNamedType(code))
        return type->dim;
    // An ink count of 0 means the pattern did not match, and the search goes on.
    if (const int inks = InkCountOfNCLR(code))
        return inks;
    if (IsMultiColorFamily(code) || IsNormFamily(code))
        return CountedDim(code);  // the nm class code decodes out of range: 0
    return 0;
}

bool KxColorType::IsCIESpace(uint32_t code)
{
    // Spectra, 'dens' and 'kelv' count as CIE here because their table rows say so.
    return GetColorSpaceClass(code) == kClassCIE;
}

bool KxColorType::IsDeviceSpace(uint32_t code)
{
    return GetColorSpaceClass(code) == kClassDevice;
}

bool KxColorType::IsMultiColorSpace(uint32_t code)
{
    return InkCountOfNCLR(code) > 0 || IsMultiColorFamily(code);
}

bool KxColorType::IsNormColorSpace(uint32_t code)
{
    // Includes kNormSpaceClass itself, whose dimension is 0.
    return IsNormFamily(code);
}

uint32_t KxColorType::Dim2NormSpace(int n)
{
    // The limit keeps both n / 36 and n % 36 within 0..35, as Base36Digit requires.
    if (n < 0 || n > kMaxCountedDim)
        KX_THROW(KxErr::DimMismatch);
    // For n = 38 the digits are '1' and '2', and GetDim turns the code back into 38. n = 0 gives
    // the characters '00', which is a different code from kNormSpaceClass with its zero bytes.
    return kPrefixNorm << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(Base36Digit(n / 36))) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(Base36Digit(n % 36)));
}

KxString KxColorType::GetName(uint32_t code)
{
    for (const SpecialName& special : kSpecialNames)
        if (special.code == code)
            return KxString(special.name);
    // Zero-filled, with one byte more than the four possible characters, so the name is terminated
    // at whatever length it reaches.
    char name[5] = {};
    int length = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const uint32_t byte = (code >> shift) & 0xFF;
        // Starting at 0x21 leaves out the blank, so 'RGB ' becomes "RGB".
        if (byte >= 0x21 && byte <= 0x7E)
            name[length++] = static_cast<char>(byte);
    }
    return KxString(length > 0 ? name : "None");
}

double KxColorType::GetMinValue(uint32_t code, int channel)
{
    if (const NamedType* type = FindNamedType(code))
        return type->min.For(channel);
    return 0.0;
}

double KxColorType::GetMaxValue(uint32_t code, int channel)
{
    if (const NamedType* type = FindNamedType(code))
        return type->max.For(channel);
    // Ink and multicolour channels are percentages; an unknown code also gets 100, whatever the
    // channel.
    return IsNormFamily(code) ? 1.0 : 100.0;
}

KxVector D50XYZ()
{
    return KxVector(3, KxFourCC("XYZ "), 96.42, 100.0, 82.49);
}
