// The pictures of the instrument set-up pages. The corner state icons are
// shared by the option dialogs; the set-up wizard's own pictures join them
// here under their indexes.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

// A corner that has a position: a green check mark, 16 x 16 with alpha.
constexpr unsigned long kDeviceSelectionCornerSet = 10;
// A corner without a position: a red prohibition sign, 16 x 16 with alpha.
constexpr unsigned long kDeviceSelectionCornerNotSet = 11;
// The same two icons by the ids of the controls that show them.
constexpr unsigned long kDeviceSelectionCornerSetId = 20177;
constexpr unsigned long kDeviceSelectionCornerNotSetId = 20178;
constexpr int kDeviceSelectionIconSize = 16;

// A fresh image for the index; an index without one gives an invalid image.
wxImage DeviceSelectionImage(unsigned long index);
// The same as a bitmap; the empty bitmap for an index without one.
wxBitmap DeviceSelectionBitmapFunc(unsigned long index);

// Paints a check mark into the image, fitted into the square at (left, top)
// of the given side, with a stroke of `stroke` pixels; alpha, when the image
// has it, becomes opaque where the mark is.
void DeviceSelectionPaintCheck(wxImage& image, int left, int top, int side, double stroke,
                               const wxColour& colour);
