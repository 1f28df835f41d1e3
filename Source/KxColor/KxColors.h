// Colour type codes: what the values of a vector or matrix are (CIE
// coordinates, spectra, device colours, densities, normalised values), their
// grouping into colour-space classes, dimensions, names and channel ranges.
#ifndef KXCOLORS_H
#define KXCOLORS_H

#include <cstdint>

class KxString;
class KxVector;

// A colour type code from its four characters, the first in the most
// significant byte: KxFourCC("RGB ") is 0x52474220.
constexpr uint32_t KxFourCC(const char (&s)[5])
{
    return static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[3]));
}

// The named colour types, for the code that converts and compares colours.
constexpr uint32_t kKxTypeXYZ = KxFourCC("XYZ ");
constexpr uint32_t kKxTypeXYZNorm = KxFourCC("XYZN");
constexpr uint32_t kKxTypeYxy = KxFourCC("Yxy ");
constexpr uint32_t kKxTypeYuv = KxFourCC("Yuv ");
constexpr uint32_t kKxTypeLab = KxFourCC("Lab ");
constexpr uint32_t kKxTypeLabX = KxFourCC("LabX");
constexpr uint32_t kKxTypeLuv = KxFourCC("Luv ");
constexpr uint32_t kKxTypeLCh = KxFourCC("LCh ");
constexpr uint32_t kKxTypeLChuv = KxFourCC("LChu");
constexpr uint32_t kKxTypeJab = KxFourCC("Jab ");
constexpr uint32_t kKxTypeJCh = KxFourCC("JCh ");
constexpr uint32_t kKxTypeLcs = KxFourCC("Lcs ");
constexpr uint32_t kKxTypeLcsH = KxFourCC("Lcsh");
constexpr uint32_t kKxTypeRemission = KxFourCC("refl");
constexpr uint32_t kKxTypeTransmission = KxFourCC("tran");
constexpr uint32_t kKxTypeEmission = KxFourCC("emis");
constexpr uint32_t kKxTypeDensity = KxFourCC("dens");
constexpr uint32_t kKxTypeKelvin = KxFourCC("kelv");
constexpr uint32_t kKxTypeRGB = KxFourCC("RGB ");
constexpr uint32_t kKxTypeCMY = KxFourCC("CMY ");
constexpr uint32_t kKxTypeCMYK = KxFourCC("CMYK");
constexpr uint32_t kKxTypeGray = KxFourCC("GRAY");
constexpr uint32_t kKxTypeHSV = KxFourCC("HSV ");
constexpr uint32_t kKxTypeHLS = KxFourCC("HLS ");
constexpr uint32_t kKxTypeDensityCMYK = KxFourCC("DENS");

// Static functions over colour type codes; no state. Code 0 means no type.
class KxColorType {
public:
    // The class of the norm spaces: the letters nm followed by two zero bytes.
    static constexpr uint32_t kNormSpaceClass = 0x6E6D0000u;

    static bool IsColorSpace(uint32_t code);
    // 'CIE ', 'DCS ', 'OTHR', kNormSpaceClass, or 0 for an unknown code.
    static uint32_t GetColorSpaceClass(uint32_t code);
    // Number of values of the type; 0 for class codes and unknown codes.
    static int GetDim(uint32_t code);
    static bool IsCIESpace(uint32_t code);
    static bool IsDeviceSpace(uint32_t code);
    static bool IsMultiColorSpace(uint32_t code);
    static bool IsNormColorSpace(uint32_t code);
    // The norm-space code with n channels ('nm' + two base-36 digits);
    // n outside 0..1295 throws DimMismatch.
    static uint32_t Dim2NormSpace(int n);
    static KxString GetName(uint32_t code);
    // Nominal range of one channel.
    static double GetMinValue(uint32_t code, int channel);
    static double GetMaxValue(uint32_t code, int channel);
};

// The D50 white (96.42, 100, 82.49) as an 'XYZ ' vector.
KxVector D50XYZ();

#endif
