// Compares two PNG pictures pixel by pixel, as the window tests compare the
// README's label: prints how many pixels differ and exits 0 only when both
// have one size and no pixel differs by more than a glyph's edge may.
//
//   zenta_picture_diff EXPECTED ACTUAL
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

#include "KxwxClasses/KxwxPictureChecks.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s EXPECTED ACTUAL\n", argv[0]);
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "the toolkit did not start\n");
        return 2;
    }
    wxImage::AddHandler(new wxPNGHandler);
    wxLogNull quiet;
    const wxImage expected(wxString::FromUTF8(argv[1]), wxBITMAP_TYPE_PNG);
    const wxImage actual(wxString::FromUTF8(argv[2]), wxBITMAP_TYPE_PNG);
    for (const auto& [image, path] : {std::pair{&expected, argv[1]}, std::pair{&actual, argv[2]}})
        if (!image->IsOk()) {
            std::fprintf(stderr, "not a PNG picture: %s\n", path);
            return 2;
        }
    if (expected.GetSize() != actual.GetSize()) {
        std::printf("sizes differ: %dx%d and %dx%d\n", expected.GetWidth(), expected.GetHeight(),
                    actual.GetWidth(), actual.GetHeight());
        return 1;
    }
    const long differing = kxtest::DifferingPixels(expected, actual);
    const long pixels = static_cast<long>(expected.GetWidth()) * expected.GetHeight();
    std::printf("%ld of %ld pixels differ\n", differing, pixels);
    return differing == 0 ? 0 : 1;
}
