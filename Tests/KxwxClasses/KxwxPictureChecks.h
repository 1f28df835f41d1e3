// The check of a committed picture against what the program draws now:
// the same size and every pixel the same colour, but for the shade by
// which the rasteriser may draw a glyph's antialiased edge differently.
// One changed letter or digit changes a few dozen pixels from ink to paper
// and fails it. Shared by the tests of the README's pictures.
#pragma once

#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/image.h>

namespace kxtest {

// How far a channel may differ at a glyph's edge.
constexpr int kGlyphEdgeShade = 64;

// The pixels of two pictures of one size whose colours differ by more than
// a glyph's edge does in any channel.
inline long DifferingPixels(const wxImage& a, const wxImage& b)
{
    long differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (std::abs(a.GetRed(x, y) - b.GetRed(x, y)) > kGlyphEdgeShade ||
                std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) > kGlyphEdgeShade ||
                std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) > kGlyphEdgeShade)
                ++differing;
    return differing;
}

// Whether `drawn` shows what `committed` shows.
inline testing::AssertionResult SamePicture(const wxImage& committed, const wxImage& drawn)
{
    if (!committed.IsOk() || !drawn.IsOk())
        return testing::AssertionFailure() << "a picture did not load";
    if (committed.GetSize() != drawn.GetSize())
        return testing::AssertionFailure()
               << "sizes differ: " << committed.GetWidth() << "x" << committed.GetHeight()
               << " committed, " << drawn.GetWidth() << "x" << drawn.GetHeight() << " drawn";
    const long differing = DifferingPixels(committed, drawn);
    if (differing != 0)
        return testing::AssertionFailure()
               << differing << " of " << long{committed.GetWidth()} * committed.GetHeight()
               << " pixels differ from the picture drawn now";
    return testing::AssertionSuccess();
}

}  // namespace kxtest
