// The arithmetic of fitting a drawer's picture onto a printed page and of
// the label papers' units, apart from any device context.
#pragma once

#include <wx/gdicmn.h>

// Pixels per inch of a drawer that does not say otherwise.
constexpr int kKxPrintDefaultResolution = 96;

// How a printout fits the picture onto the printed page.
enum eKxPrintFit {
    kKxPrintFitPaper = 0,           // scaled to the whole paper
    kKxPrintFitPageMargins = 1,     // scaled inside the page-setup margins (the default)
    kKxPrintFitPage = 2,            // scaled to the printable page
    kKxPrintFitScreenOnPage = 3,    // screen size on the page
    kKxPrintFitScreenOnPaper = 4,   // screen size on the paper
    kKxPrintFitScreenOnDevice = 5,  // screen size on the device
    kKxPrintFitResolution = 6,      // the drawer's pixels per inch against the printer's
};

// How a printout fits the picture onto the page: the printer keeps these
// and hands them to each printout it makes. The fit mode is an eKxPrintFit;
// any other value draws the page unfitted.
class KxPrintFitSettings {
public:
    void SetFitMode(int mode) { mFitMode = mode; }
    int GetFitMode() const { return mFitMode; }
    void SetResolution(int resolution) { mResolution = resolution; }
    int GetResolution() const { return mResolution; }
    // Flags of KxPrintCentringOffset.
    void SetCentring(int flags) { mCentring = flags; }
    int GetCentring() const { return mCentring; }
    void SetFitSettings(const KxPrintFitSettings& settings) { *this = settings; }

protected:
    int mFitMode = kKxPrintFitPageMargins;
    int mResolution = kKxPrintDefaultResolution;
    int mCentring = 0;
};

// The drawer's pixels per inch to compute with: 0 or less (a spin control
// can give 0) would divide by zero and means the default.
int KxPrintResolution(int resolution);

// Printer pixels per drawer pixel along one axis, in single precision.
float KxPrintScale(int printerPPI, int resolution);

// The drawer's picture size in printer pixels: each side times the scale of
// its axis, truncated towards zero and kept inside the int range.
wxSize KxPrintScaledSize(const wxSize& drawerSize, const wxSize& printerPPI, int resolution);

// The offset of the logical origin that centres a picture of `picture`
// printer pixels on a page of `page` pixels: flag 4 centres both ways,
// else flag 2 only horizontally, else flag 1 only vertically; without them
// nothing moves.
wxPoint KxPrintCentringOffset(const wxSize& page, const wxSize& picture, int centringFlags);

// The label papers' sizes are measured in tenths of a millimetre; the
// page-setup data takes whole millimetres. A size goes to the nearest
// millimetre, halves away from zero (357 x 885 gives 36 x 89): the size the
// printing system is asked for is never off by more than half a
// millimetre. Back from the page-setup data, millimetres are multiplied by
// ten. (The margins are whole millimetres already and pass unchanged.)
wxSize KxPaperSizeToMM(const wxSize& tenths);
wxSize KxPaperSizeFromMM(const wxSize& mm);
