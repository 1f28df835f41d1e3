// The patch-colour text as the application library writes it, and colours
// as text, for the tests of the patch charts.
#ifndef KXWXPATCHTESTSUPPORT_H
#define KXWXPATCHTESTSUPPORT_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/image.h>

#include "KxString.h"

namespace kxtest {

// A float as the library writes it: four bytes, least significant first,
// two hexadecimal digits each.
inline std::string FloatDigits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string digits;
    for (int byte = 0; byte < 4; ++byte) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X",
                      static_cast<unsigned>((bits >> (8 * byte)) & 0xFF));
        digits += pair;
    }
    return digits;
}

// One patch: red, green, blue and three further numbers of 0.
inline std::string PatchDigits(float red, float green, float blue)
{
    return FloatDigits(red) + FloatDigits(green) + FloatDigits(blue) + std::string(24, '0');
}

struct PatchRGB {
    float red, green, blue;
};

// The text of these patches, patch 0 first.
inline KxString PatchText(const std::vector<PatchRGB>& patches)
{
    std::string text;
    for (const PatchRGB& patch : patches) text += PatchDigits(patch.red, patch.green, patch.blue);
    return KxString(text.c_str());
}

// "red,green,blue" of a colour.
inline std::string ColourText(const wxColour& c)
{
    return std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," +
           std::to_string(c.Blue());
}

// "red,green,blue" of one pixel of an image.
inline std::string PixelText(const wxImage& image, int x, int y)
{
    return ColourText(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
}

}  // namespace kxtest

#endif
