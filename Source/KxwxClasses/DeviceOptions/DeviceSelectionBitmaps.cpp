/*
 * Draws two 16 x 16 state icons by measuring how far each pixel lies from a line or from the
 * centre, and passes every other index on to KxBarbieriWizardImage. Both icons start fully
 * transparent, and Paint makes opaque just the pixels it colours. DeviceSelectionBitmapFunc wraps
 * the same images as bitmaps.
 */
#include "DeviceSelectionBitmaps.h"

#include "BarbieriWizardBitmaps.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance of the point from the segment (x0, y0)-(x1, y1).
double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    // The position of the nearest point along the segment, as a fraction; a segment of no length
    // counts as its start point. Clamping gives strokes round ends: for (0, 0)-(10, 0) and the
    // point (13, 4), t falls from 1.3 to 1 and the distance is 5.
    double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = px - (x0 + t * dx);
    const double ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

void Paint(wxImage& image, int x, int y, const wxColour& colour)
{
    // DeviceSelectionPaintCheck does not clip its square, so pixels outside the image must be
    // dropped here.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return;
    image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
    if (image.HasAlpha())
        image.SetAlpha(x, y, wxALPHA_OPAQUE);
}

wxImage TransparentIcon()
{
    wxImage icon(kDeviceSelectionIconSize, kDeviceSelectionIconSize);
    icon.InitAlpha();
    for (int y = 0; y < kDeviceSelectionIconSize; ++y)
        for (int x = 0; x < kDeviceSelectionIconSize; ++x) icon.SetAlpha(x, y, wxALPHA_TRANSPARENT);
    return icon;
}

// A red ring with a bar from top left to bottom right.
wxImage ProhibitionSign()
{
    wxImage icon = TransparentIcon();
    const wxColour red(204, 0, 0);
    // Pixels are measured at whole coordinates 0 to 15, so the middle is 7.5. The outer radius is
    // 7.5 and the inner one 5.3.
    const double centre = (kDeviceSelectionIconSize - 1) / 2.0;
    const double outer = kDeviceSelectionIconSize / 2.0 - 0.5;
    const double inner = outer - 2.2;
    // Puts the ends of the bar on the inner radius, at about 3.75 and 11.25 on both axes, so that
    // it meets the ring.
    const double reach = inner / std::sqrt(2.0);
    for (int y = 0; y < kDeviceSelectionIconSize; ++y) {
        for (int x = 0; x < kDeviceSelectionIconSize; ++x) {
            const double r = std::hypot(x - centre, y - centre);
            const bool ring = r <= outer && r >= inner;
            const bool bar = SegmentDistance(x, y, centre - reach, centre - reach, centre + reach,
                                             centre + reach) <= 1.1;
            if (ring || bar)
                Paint(icon, x, y, red);
        }
    }
    return icon;
}

wxImage CheckIcon()
{
    wxImage icon = TransparentIcon();
    DeviceSelectionPaintCheck(icon, 0, 0, kDeviceSelectionIconSize, 2.4, wxColour(0, 153, 0));
    return icon;
}

}  // namespace

void DeviceSelectionPaintCheck(wxImage& image, int left, int top, int side, double stroke,
                               const wxColour& colour)
{
    // The short stroke from the left down to the bottom point, then the long
    // one up to the top right.
    const double x0 = left + side * 0.12, y0 = top + side * 0.52;
    // The corner points scale with the side, but the stroke width does not. Both strokes share
    // this point, so they join without a gap. For side 16 it is (6.4, 13.12).
    const double x1 = left + side * 0.40, y1 = top + side * 0.82;
    const double x2 = left + side * 0.90, y2 = top + side * 0.15;
    const double half = stroke / 2;
    // Only pixels of the square are visited, so a wide stroke is cut at its border.
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) {
            if (SegmentDistance(x, y, x0, y0, x1, y1) <= half ||
                SegmentDistance(x, y, x1, y1, x2, y2) <= half)
                Paint(image, x, y, colour);
        }
    }
}

wxImage DeviceSelectionImage(unsigned long index)
{
    switch (index) {
    case kDeviceSelectionCornerSet:
    case kDeviceSelectionCornerSetId:
        return CheckIcon();
    case kDeviceSelectionCornerNotSet:
    case kDeviceSelectionCornerNotSetId:
        return ProhibitionSign();
    default:
        return KxBarbieriWizardImage(index);
    }
}

wxBitmap DeviceSelectionBitmapFunc(unsigned long index)
{
    const wxImage image = DeviceSelectionImage(index);
    // A bitmap cannot be made from an invalid image, so this is tested first.
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}
