/*
 * Converts between drawer pixels, printer pixels and paper units without keeping any state. The
 * scaled size takes each axis through its own printer resolution, and the result can then be
 * passed as the picture to the centring offset. Intermediate values are wider than int, and
 * results are brought back into its range at the end.
 */
#include "KxwxPrintFit.h"

#include <cstdint>

#include "KxSaturate.h"

namespace {

int ScaleSide(int side, int printerPPI, int resolution)
{
    return KxTruncateToInt32(static_cast<float>(side) * KxPrintScale(printerPPI, resolution));
}

// (page - picture) / 2 in integer division, then + 0.5 truncated again;
// the second step moves a negative shift (a picture wider than the page)
// one pixel towards zero.
int CentringShift(int page, int picture)
{
    // Page 100 and picture 105 give -2, then -1.5, which truncates to -1; a positive half is
    // unchanged.
    const int64_t half = (static_cast<int64_t>(page) - picture) / 2;
    return KxClampToInt32(static_cast<int64_t>(static_cast<double>(half) + 0.5));
}

int TenthsToNearestMM(int tenths)
{
    const int64_t t = tenths;
    // Negating first makes the rounding symmetric: 357 gives 36 and -357 gives -36.
    return KxClampToInt32(t >= 0 ? (t + 5) / 10 : -((-t + 5) / 10));
}

int MMToTenths(int mm)
{
    return KxClampToInt32(static_cast<int64_t>(mm) * 10);
}

}  // namespace

int KxPrintResolution(int resolution)
{
    return resolution > 0 ? resolution : kKxPrintDefaultResolution;
}

float KxPrintScale(int printerPPI, int resolution)
{
    return static_cast<float>(printerPPI) / static_cast<float>(KxPrintResolution(resolution));
}

wxSize KxPrintScaledSize(const wxSize& drawerSize, const wxSize& printerPPI, int resolution)
{
    return wxSize(ScaleSide(drawerSize.x, printerPPI.x, resolution),
                  ScaleSide(drawerSize.y, printerPPI.y, resolution));
}

wxPoint KxPrintCentringOffset(const wxSize& page, const wxSize& picture, int centringFlags)
{
    const int dx = CentringShift(page.x, picture.x);
    const int dy = CentringShift(page.y, picture.y);
    if (centringFlags & 4)
        return wxPoint(dx, dy);
    // Flags 1 and 2 do not add up: 3 centres only horizontally, and both ways needs flag 4.
    if (centringFlags & 2)
        return wxPoint(dx, 0);
    if (centringFlags & 1)
        return wxPoint(0, dy);
    return wxPoint(0, 0);
}

wxSize KxPaperSizeToMM(const wxSize& tenths)
{
    return wxSize(TenthsToNearestMM(tenths.x), TenthsToNearestMM(tenths.y));
}

wxSize KxPaperSizeFromMM(const wxSize& mm)
{
    return wxSize(MMToTenths(mm.x), MMToTenths(mm.y));
}
