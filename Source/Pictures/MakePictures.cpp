// Draws the program's picture files into a resources folder: the splash,
// the logo banner and the instrument of the main window, the small logo of
// the certification label (TIFF, opaque, drawn without mask) and the green
// information sign of the message box. Every picture is our own, drawn by
// the shaders the built-in pictures use, so the build makes the same files
// on every machine.
//
// Usage: MakePictures <folder>

#include "KxwxPictureShader.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>

using namespace KxwxPicture;

namespace {

constexpr Rgb kGreen{30, 150, 60};
constexpr Rgb kOrange{240, 140, 20};
constexpr Rgb kRed{204, 34, 34};

// The patches of a control strip: solids, overprints and greys.
constexpr Rgb kStrip[] = {
    {0, 160, 225}, {225, 0, 125}, {255, 230, 0},   {35, 35, 35},    {230, 35, 40},
    {0, 150, 70},  {40, 50, 145}, {200, 200, 200}, {150, 150, 150}, {95, 95, 95},
};
constexpr int kStripCount = sizeof kStrip / sizeof kStrip[0];

Hit Fill(Rgb c)
{
    return Paint(c.r, c.g, c.b);
}

// Patch i of a strip of n patches between left and right, top and bottom,
// with a gap of one pixel between them.
bool InStrip(double x, double y, double left, double top, double right, double bottom, int& i)
{
    if (!InBox(x, y, left, top, right, bottom))
        return false;
    const double width = (right - left) / kStripCount;
    i = static_cast<int>((x - left) / width);
    return x - left - i * width >= 1.0;
}

// A letter Z of three strokes in a box.
bool InZ(double x, double y, double left, double top, double size, double stroke)
{
    const double right = left + size;
    const double bottom = top + size;
    if (InBox(x, y, left, top, right, top + stroke) ||
        InBox(x, y, left, bottom - stroke, right, bottom))
        return true;
    if (!InBox(x, y, left, top, right, bottom))
        return false;
    // The diagonal from top right to bottom left.
    const double t = (y - top) / size;
    const double centre = right - t * size;
    return Abs(x - centre) <= stroke * 0.75;
}

Hit Splash(double x, double y)
{
    int i = 0;
    if (InZ(x, y, 200, 50, 80, 14))
        return Paint(245, 245, 245);
    if (InStrip(x, y, 60, 190, 420, 222, i))
        return Fill(kStrip[i]);
    if (InBox(x, y, 60, 236, 420, 238))
        return Paint(150, 170, 200);
    const double t = y / 300.0;
    return Paint(28 + 30 * t, 38 + 40 * t, 58 + 55 * t);
}

Hit Banner(double x, double y)
{
    int i = 0;
    if (InDisc(x, y, 20, 20, 17)) {
        if (InZ(x, y, 10, 10, 20, 4))
            return Paint(255, 255, 255);
        return Paint(40, 60, 100);
    }
    if (InStrip(x, y, 48, 12, 298, 28, i))
        return Fill(kStrip[i]);
    return Nothing();
}

// A hand-held instrument seen from the front: a grey body, a display, a
// status light and the measuring aperture at its foot.
Hit Device(double x, double y)
{
    if (InDisc(x, y, 60, 100, 9) && !InDisc(x, y, 60, 100, 5))
        return Paint(40, 40, 40);
    if (InDisc(x, y, 60, 100, 5))
        return Paint(20, 20, 20);
    if (InDisc(x, y, 78, 30, 3.5))
        return Fill(kGreen);
    if (InBox(x, y, 42, 40, 78, 66))
        return Paint(70, 110, 130);
    if (InBox(x, y, 38, 36, 82, 70))
        return Paint(50, 50, 50);
    const bool body = InBox(x, y, 30, 16, 90, 110) || InDisc(x, y, 40, 26, 10) ||
                      InDisc(x, y, 80, 26, 10) || InBox(x, y, 20, 90, 100, 112);
    if (body)
        return Paint(185, 188, 192);
    return Nothing();
}

// Three rings of the verdict colours and a bar, on white: the label draws
// it without mask.
Hit LabelLogo(double x, double y)
{
    const Rgb colours[] = {kGreen, kOrange, kRed};
    for (int i = 0; i < 3; ++i) {
        const double cx = 18 + 20 * i;
        if (InDisc(x, y, cx, 18, 14) && !InDisc(x, y, cx, 18, 9))
            return Fill(colours[i]);
    }
    if (InBox(x, y, 78, 14, 118, 22))
        return Paint(60, 60, 60);
    return Paint(255, 255, 255);
}

template <std::size_t W, std::size_t H>
bool Save(const RawPicture<W, H>& picture, bool withAlpha, bool masked, const wxString& file,
          wxBitmapType type)
{
    wxImage image(picture.kWidth, picture.kHeight);
    std::copy(picture.rgb.begin(), picture.rgb.end(), image.GetData());
    if (withAlpha) {
        image.SetAlpha();
        std::copy(picture.alpha.begin(), picture.alpha.end(), image.GetAlpha());
    }
    if (masked)
        image.SetMaskColour(240, 240, 240);
    if (!image.SaveFile(file, type)) {
        std::fprintf(stderr, "MakePictures: cannot write %s\n", file.utf8_str().data());
        return false;
    }
    return true;
}

template <std::size_t W, std::size_t H, class Shader>
std::unique_ptr<RawPicture<W, H>> Draw(Shader shader, bool masked)
{
    return std::make_unique<RawPicture<W, H>>(Render<W, H>(shader, masked));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakePictures <folder>\n");
        return 2;
    }
    wxInitializer toolkit;
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxTIFFHandler);
    const wxString folder = wxString::FromUTF8(argv[1]) + "/";

    bool ok = true;
    ok &= Save(*Draw<480, 300>(Splash, false), false, false, folder + "Splash.png",
               wxBITMAP_TYPE_PNG);
    ok &= Save(*Draw<300, 40>(Banner, false), true, false, folder + "LogoBanner.png",
               wxBITMAP_TYPE_PNG);
    ok &=
        Save(*Draw<120, 120>(Device, false), true, false, folder + "Device.png", wxBITMAP_TYPE_PNG);
    ok &= Save(*Draw<120, 36>(LabelLogo, false), false, false, folder + "orvo-logo-small.tif",
               wxBITMAP_TYPE_TIFF);
    const auto info = std::make_unique<RawPicture<64, 64>>(InfoDiamond<64>(30.4, kGreen));
    ok &= Save(*info, false, true, folder + "InfoGreen64x64.png", wxBITMAP_TYPE_PNG);
    return ok ? 0 : 1;
}
