/*
 * Checks the tables behind the four-character colour type codes: class, dimension, name and
 * channel range for each listed code. The tests feed codes to the static functions of KxColorType
 * and compare with literal expectations, so they share no state and can run in any order. Besides
 * named codes there are counted families, where the code itself holds the number of channels, and
 * bare class codes without a dimension. Codes that belong to none of these must still give defined
 * answers.
 */
#include "KxColors.h"

#include "KxObject.h"
#include "KxString.h"
#include "KxTestSupport.h"
#include "KxVector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t kCIE = KxFourCC("CIE ");
constexpr uint32_t kDCS = KxFourCC("DCS ");
constexpr uint32_t kOTHR = KxFourCC("OTHR");
// The letters "nm" followed by two zero bytes, so it is the counted norm prefix without any
// digits.
constexpr uint32_t kNorm = 0x6E6D0000u;

// Codes from two bytes of prefix and two raw bytes.
uint32_t Counted(const char* prefix, uint8_t high, uint8_t low)
{
    // The bytes go through unsigned char first, because a negative char would be sign-extended and
    // overwrite the upper bits. Counted("mc", 0, 0) gives 0x6D630000.
    return static_cast<uint32_t>(static_cast<unsigned char>(prefix[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(prefix[1])) << 16 |
           static_cast<uint32_t>(high) << 8 | low;
}

// Copies the text into a std::string while the temporary returned by GetName is still alive, so
// comparisons work on characters and not on pointers.
std::string Name(uint32_t code)
{
    return KxColorType::GetName(code).c_str();
}

// The first character goes into the highest byte, so "RGB " is 0x52474220. The static_asserts also
// require KxFourCC to be usable at compile time.
TEST(KxColorType, CodesAreIccSignatures)
{
    static_assert(KxFourCC("RGB ") == 0x52474220u, "RGB signature");
    static_assert(KxFourCC("Lab ") == 0x4C616220u, "Lab signature");
    EXPECT_EQ(0x434D594Bu, KxFourCC("CMYK"));
    EXPECT_EQ(0x58595A20u, KxFourCC("XYZ "));
    EXPECT_EQ(0x47524159u, KxFourCC("GRAY"));
    EXPECT_EQ(0x32434C52u, KxFourCC("2CLR"));
    EXPECT_EQ(0x80FF0020u, KxFourCC("\x80\xFF\0 "));  // high bytes stay unsigned
}

// One row of expectations. The four flags are listed separately because they are not exclusive: a
// multicolour code is a device code too, and DENS sets none of them.
struct TypeCase {
    uint32_t code;
    const char* name;
    uint32_t spaceClass;
    int dim;
    bool cie, device, multi, norm;
};

// The named codes, the counted families and the class codes.
TEST(KxColorType, ClassDimensionAndNameOfEachCode)
{
    // The last two characters of the mc and nm codes are digits in base 36, with A as 10: "AA" is
    // 10 * 36 + 10 = 370 and "ZZ" is 35 * 36 + 35 = 1295. The nCLR codes hold a single digit from
    // 1 to F. A norm code whose number is too large keeps its class but has dimension 0.
    const TypeCase cases[] = {
        {KxFourCC("XYZ "), "XYZ", kCIE, 3, true, false, false, false},
        {KxFourCC("XYZN"), "XYZ-Norm", kCIE, 3, true, false, false, false},
        {KxFourCC("Yxy "), "Yxy", kCIE, 3, true, false, false, false},
        {KxFourCC("Yuv "), "Yu'v'", kCIE, 3, true, false, false, false},
        {KxFourCC("Lab "), "Lab", kCIE, 3, true, false, false, false},
        {KxFourCC("LabX"), "LabX", kCIE, 4, true, false, false, false},
        {KxFourCC("Luv "), "Luv", kCIE, 3, true, false, false, false},
        {KxFourCC("LCh "), "LCh", kCIE, 3, true, false, false, false},
        {KxFourCC("LChu"), "LCh-uv", kCIE, 3, true, false, false, false},
        {KxFourCC("Jab "), "Jab", kCIE, 3, true, false, false, false},
        {KxFourCC("JCh "), "JCh", kCIE, 3, true, false, false, false},
        {KxFourCC("Lcs "), "Lcs", kCIE, 3, true, false, false, false},
        {KxFourCC("Lcsh"), "Lcsh", kCIE, 3, true, false, false, false},
        {KxFourCC("refl"), "Remission", kCIE, 36, true, false, false, false},
        {KxFourCC("tran"), "Transmission", kCIE, 36, true, false, false, false},
        {KxFourCC("emis"), "Emission", kCIE, 36, true, false, false, false},
        {KxFourCC("dens"), "Density", kCIE, 36, true, false, false, false},
        {KxFourCC("kelv"), "Kelvin", kCIE, 1, true, false, false, false},
        {KxFourCC("RGB "), "RGB", kDCS, 3, false, true, false, false},
        {KxFourCC("CMY "), "CMY", kDCS, 3, false, true, false, false},
        {KxFourCC("CMYK"), "CMYK", kDCS, 4, false, true, false, false},
        {KxFourCC("GRAY"), "GRAY", kDCS, 1, false, true, false, false},
        {KxFourCC("HSV "), "HSV", kDCS, 3, false, true, false, false},
        {KxFourCC("HLS "), "HLS", kDCS, 3, false, true, false, false},
        {KxFourCC("1CLR"), "1CLR", kDCS, 1, false, true, true, false},
        {KxFourCC("9CLR"), "9CLR", kDCS, 9, false, true, true, false},
        {KxFourCC("ACLR"), "ACLR", kDCS, 10, false, true, true, false},
        {KxFourCC("FCLR"), "FCLR", kDCS, 15, false, true, true, false},
        {KxFourCC("DENS"), "CMYK-Density", kOTHR, 4, false, false, false, false},
        {KxFourCC("mcZZ"), "mcZZ", kDCS, 1295, false, true, true, false},
        {KxFourCC("mc0A"), "mc0A", kDCS, 10, false, true, true, false},
        {KxFourCC("mc10"), "mc10", kDCS, 36, false, true, true, false},
        {Counted("mc", 0, 0), "mc", kDCS, 0, false, true, true, false},
        {KxFourCC("nmAA"), "nmAA", kNorm, 370, false, false, false, true},
        {KxFourCC("nm03"), "nm03", kNorm, 3, false, false, false, true},
        {KxFourCC("nm0a"), "nm0a", kNorm, 42, false, false, false,
         true},  // lower case decodes as 42
        {KxFourCC("nmz0"), "nmz0", kNorm, 0, false, false, false, true},  // 67 * 36 is out of range
        {kCIE, "CIESpace", kCIE, 0, true, false, false, false},
        {kDCS, "DevSpace", kDCS, 0, false, true, false, false},
        {kOTHR, "OtherSpace", kOTHR, 0, false, false, false, false},
        {kNorm, "NormSpace", kNorm, 0, false, false, false, true},
    };
    for (const TypeCase& c : cases) {
        // Adds the code in hexadecimal to failures in this pass of the loop, since the
        // expectations themselves do not say which row they belong to.
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << c.code);
        EXPECT_TRUE(KxColorType::IsColorSpace(c.code));
        EXPECT_EQ(c.spaceClass, KxColorType::GetColorSpaceClass(c.code));
        EXPECT_EQ(c.dim, KxColorType::GetDim(c.code));
        EXPECT_EQ(c.name, Name(c.code));
        EXPECT_EQ(c.cie, KxColorType::IsCIESpace(c.code));
        EXPECT_EQ(c.device, KxColorType::IsDeviceSpace(c.code));
        EXPECT_EQ(c.multi, KxColorType::IsMultiColorSpace(c.code));
        EXPECT_EQ(c.norm, KxColorType::IsNormColorSpace(c.code));
    }
}

// Near misses matter most here: zero channels, a digit after F, lower-case letters, and a zero
// byte in place of the blank. Even for these codes a range of 0 to 100 is returned, so the range
// functions cannot be used to recognise a valid type.
TEST(KxColorType, UnknownCodesAreNoColourSpace)
{
    const uint32_t unknown[] = {0,
                                KxFourCC("ABCD"),
                                KxFourCC("0CLR"),
                                KxFourCC("GCLR"),
                                KxFourCC("rgb "),
                                KxFourCC("CIE\0"),
                                KxFourCC("mC00")};
    for (uint32_t code : unknown) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << code);
        EXPECT_FALSE(KxColorType::IsColorSpace(code));
        EXPECT_EQ(0u, KxColorType::GetColorSpaceClass(code));
        EXPECT_EQ(0, KxColorType::GetDim(code));
        EXPECT_FALSE(KxColorType::IsCIESpace(code));
        EXPECT_FALSE(KxColorType::IsDeviceSpace(code));
        EXPECT_FALSE(KxColorType::IsMultiColorSpace(code));
        EXPECT_EQ(0.0, KxColorType::GetMinValue(code, 0));
        EXPECT_EQ(100.0, KxColorType::GetMaxValue(code, 0));
    }
}

// An unknown code is named by its printable characters, with blanks and other bytes left out:
// 0x20617E7F gives "a~". If nothing remains the name is "None", while code 0 has the name
// "NoSpace".
TEST(KxColorType, NamesFromPrintableBytes)
{
    EXPECT_EQ("NoSpace", Name(0));
    EXPECT_EQ("ABCD", Name(KxFourCC("ABCD")));
    EXPECT_EQ("None", Name(KxFourCC("    ")));
    EXPECT_EQ("None", Name(0x7F80FF20u));
    EXPECT_EQ("a~", Name(0x20617E7Fu));
    // Read back by the first four characters: own-letter names give the
    // same code, the special names do not.
    EXPECT_EQ(KxFourCC("RGB "), KxColorType::GetName(KxFourCC("RGB ")).ToSig());
    // This matters wherever types are stored by name: DENS reads back as CMYK, and code 0 becomes
    // the signature "NoSp" instead of 0.
    EXPECT_EQ(KxFourCC("mc0A"), KxColorType::GetName(KxFourCC("mc0A")).ToSig());
    EXPECT_EQ(KxFourCC("CMYK"), KxColorType::GetName(KxFourCC("DENS")).ToSig());
    EXPECT_EQ(KxFourCC("NoSp"), KxColorType::GetName(0).ToSig());
}

// The channel is signed because the table also asks for negative channels.
struct RangeCase {
    uint32_t code;
    int channel;
    double min, max;
};

TEST(KxColorType, ChannelRanges)
{
    // A negative channel is not counted from the end: Lab at -3 has the range of the a and b
    // channels and not that of channel 0. For LabX the range of -128 to 128 covers channel 1,
    // while channels 3 and -1 use 0 to 100. Norm codes go by their prefix, so even "nm!?" has the
    // range 0 to 1.
    const RangeCase cases[] = {
        {KxFourCC("XYZ "), 2, 0, 200},
        {KxFourCC("XYZN"), 0, 0, 1},
        {KxFourCC("Yxy "), 0, 0, 200},
        {KxFourCC("Yxy "), 1, 0, 1},
        {KxFourCC("Yuv "), -1, 0, 1},
        {KxFourCC("Lab "), 0, 0, 100},
        {KxFourCC("Lab "), 2, -128, 128},
        {KxFourCC("Lab "), -3, -128, 128},
        {KxFourCC("LabX"), 1, -128, 128},
        {KxFourCC("LabX"), 3, 0, 100},
        {KxFourCC("LabX"), -1, 0, 100},
        {KxFourCC("Luv "), 1, -128, 128},
        {KxFourCC("LCh "), 0, 0, 100},
        {KxFourCC("LCh "), 1, 0, 255},
        {KxFourCC("LCh "), 2, 0, 360},
        {KxFourCC("LChu"), 1, 0, 255},
        {KxFourCC("Jab "), 1, -128, 128},
        {KxFourCC("JCh "), 2, 0, 360},
        {KxFourCC("Lcs "), 0, 0, 100},
        {KxFourCC("Lcs "), 1, -150, 150},
        {KxFourCC("Lcsh"), 1, 0, 255},
        {KxFourCC("refl"), 35, 0, 2},
        {KxFourCC("tran"), 0, 0, 2},
        {KxFourCC("emis"), 18, 0, 2000},
        {KxFourCC("dens"), 3, 0, 10},
        {KxFourCC("kelv"), 0, 1000, 30000},
        {KxFourCC("RGB "), 1, 0, 255},
        {KxFourCC("CMYK"), 3, 0, 100},
        {KxFourCC("HSV "), 0, 0, 360},
        {KxFourCC("HLS "), 2, 0, 100},
        {KxFourCC("5CLR"), 4, 0, 100},
        {KxFourCC("DENS"), 0, 0, 10},
        {KxFourCC("mcZZ"), 7, 0, 100},
        {KxFourCC("nm03"), 0, 0, 1},
        {KxFourCC("nm!?"), 9, 0, 1},
        {kNorm, 0, 0, 1},
        {kCIE, 0, 0, 100},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.code) << " channel " << c.channel);
        // Compared exactly, because the limits are table constants and not computed values.
        EXPECT_EQ(c.min, KxColorType::GetMinValue(c.code, c.channel));
        EXPECT_EQ(c.max, KxColorType::GetMaxValue(c.code, c.channel));
    }
}

// The dimension is written as two base-36 digits, n / 36 and n % 36, so 35 becomes "0Z" and 36
// carries over to "10".
TEST(KxColorType, NormSpaceFromDimension)
{
    EXPECT_EQ(KxFourCC("nm00"), KxColorType::Dim2NormSpace(0));
    EXPECT_EQ(KxFourCC("nm03"), KxColorType::Dim2NormSpace(3));
    EXPECT_EQ(KxFourCC("nm0Z"), KxColorType::Dim2NormSpace(35));
    EXPECT_EQ(KxFourCC("nm10"), KxColorType::Dim2NormSpace(36));
    EXPECT_EQ(KxFourCC("nmZZ"), KxColorType::Dim2NormSpace(1295));
    // Runs through every dimension that two digits can hold and requires GetDim to return it. The
    // assertion stops at the first mismatch, so a broken digit does not flood the log.
    for (int n = 0; n <= 1295; ++n)
        ASSERT_EQ(n, KxColorType::GetDim(KxColorType::Dim2NormSpace(n))) << n;

    // 1296 is 36 * 36 and would need a third digit. Such values and negative ones must raise
    // DimMismatch, not produce a code for another dimension.
    for (int bad : {-1, 1296, 1 << 30})
        EXPECT_EQ(KxErr::DimMismatch, kxtest::ErrorCodeOf([&] { KxColorType::Dim2NormSpace(bad); }))
            << bad;
}

TEST(KxColorType, D50White)
{
    const KxVector white = D50XYZ();
    EXPECT_EQ(KxFourCC("XYZ "), white.GetType());
    // Fatal on purpose: the element checks below would otherwise index a vector that is too short.
    ASSERT_EQ(3, white.GetDim());
    // The constants are expected exactly as written, scaled so that Y is 100.
    EXPECT_EQ(96.42, white[0]);
    EXPECT_EQ(100.0, white[1]);
    EXPECT_EQ(82.49, white[2]);
}

}  // namespace
