// The patch chart pane: a scrolled window that shows the patch colours the
// library sends as a grid of coloured cells, optionally with row and column
// labels, or a crossed-out grey box while it holds no patches. It paints,
// lays out, scrolls and hit-tests; the interactive charts derive from it.
// The arithmetic lives in KxPatchLayout.h.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/scrolwin.h>

#include "KxLibraryRecord.h"
#include "KxObject.h"
#include "KxString.h"
#include "KxPatchLayout.h"
#include "KxwxPrinter.h"

class KxwxColorPatchesPane : public wxScrolledWindow, public Drawer {
public:
    // Frame styles of the interactive charts: 1 draws a second frame,
    // adjusted in lightness, inside the first.
    enum FrameStyles : int32_t {
        FrameSingle = 0,
        FrameDouble = 1,
    };

    // `options` is a combination of KxPatchOption bits.
    KxwxColorPatchesPane(wxWindow* parent, int id, const wxSize& size, long options);
    ~KxwxColorPatchesPane() override;

    // Patches laid out, painted and hit; the comparison chart limits it.
    virtual int GetCount() const;
    // Stores the options; a change recomputes the scroll bars.
    virtual void SetOptions(long options);
    virtual long GetOptions() const;
    // 0 centred, 1 scrolling, 2 fitted; anything else throws KxError 3.
    virtual void SetDisplayMode(int mode);
    virtual int GetDisplayMode() const;
    // Rows (positive) or minus the columns (negative); 0 throws KxError 44.
    // Returns the columns for a positive format, else the rows.
    virtual int SetFormat(int format);
    // Takes a patch-colour text and the chart format. Never throws: a text
    // that does not decode is shown as white patches or as no patches.
    virtual void SetColors(const KxString& text, int format);
    virtual void DeleteColors();
    // The patch's colour; white outside 0 .. count-1 or without colours.
    virtual void GetPatchColor(long index, wxColour& colour) const;
    virtual int GetPatchCount() const;
    virtual void GetPatchSize(long& width, long& height, const wxSize& size) const;
    virtual int GetPatchShape() const;
    // Does not repaint.
    virtual void SetPatchShape(int shape);
    virtual int GetStripWidth() const;   // columns
    virtual int GetStripHeight() const;  // rows
    // Virtual size, scrolling directions and scroll bars from the layout.
    virtual void UpdateScrollbars();

    // Drawer: the chart on any device context; nothing prints it.
    void Size(int* width, int* height) override;
    void Draw(wxDC& dc, int page) override;
    virtual void DoPaint(wxDC& dc);
    int PageCount() override;

    // The patch under the mouse pointer, or -1.
    virtual long GetColorID();
    // In scroll mode, scrolls a patch that is not wholly visible into view,
    // one patch row below the top; whether it scrolled.
    virtual bool ScrollToPatch(int index);

    // Layout in unscrolled chart coordinates (see KxPatchLayout.h).
    virtual void GetChartOffsets(long& x, long& y, wxSize& size) const;
    // Adds the centring offset to x and y.
    virtual void GetCenterOffset(long& x, long& y) const;
    // Stores the patch's top-left corner (when `corner` is given); whether
    // the patch is wholly visible.
    virtual bool GetPatchCoords(int index, wxPoint* corner);
    virtual wxRect GetPatchesRect(const wxSize& size) const;
    virtual void GetPatchTopLeft(long index, long& x, long& y) const;
    virtual void GetPatchTopLeft(long index, long width, long height, long& x, long& y,
                                 const wxSize& size) const;
    virtual long GetColorID(const wxPoint& point, const wxSize& size) const;
    // Decodes a patch-colour text: 3 bytes per patch, or null for an empty
    // or malformed text (with `count` as KxDecodePatchColors leaves it).
    virtual std::unique_ptr<uint8_t[]> Str2RGBBytes(const KxString& text, int& count) const;

    // Painting steps of DoPaint; the interactive charts replace DoPaintPatch.
    virtual void DoPaintPatch(wxDC& dc, int index, const wxRect& rect);
    virtual void DoPaintPatchDecoration(wxDC& dc, int index, const wxRect& rect);
    virtual void DoPaintDecorations(wxDC& dc);
    virtual void DoPaintEmpty(wxDC& dc);
    // An unset colour takes the parent's background colour (the pane's own
    // without a parent).
    virtual void DoPaintBG(wxDC& dc, wxColour colour);
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnSize(wxSizeEvent& event);

protected:
    // How every chart takes a text from the library: `apply` reads it; a
    // text that does not hold together is told on the debug channel and
    // `recover` leaves the pane usable. False then.
    template <class Apply, class Recover>
    static bool ApplyLibraryText(const char* what, const KxString& text, Apply&& apply,
                                 Recover&& recover);
    // Decodes a patch-colour text and puts its colours in place of the held
    // ones when they differ from them (or the format does); what changed.
    KxPatchColorChange TakeColors(const KxString& text, std::unique_ptr<uint8_t[]>& heldBytes,
                                  int32_t& heldCount, int32_t format, int32_t heldFormat) const;

    // The numbers the layout functions need, as they are now.
    KxPatchGrid LayoutGrid() const;
    static KxPatchExtent ToExtent(const wxSize& size) { return {size.x, size.y}; }
    // The virtual size as the toolkit reports it (never below the client size).
    wxSize CurrentVirtualSize() const;
    // Draws the patch rectangle, or a line for a width or height of 1, with
    // the current pen and brush.
    static void DrawPatchShape(wxDC& dc, const wxRect& rect);

    int32_t mPatchCount = 0;
    int32_t mFormat = 3;
    int32_t mRows = -1;     // strip height
    int32_t mColumns = -1;  // strip width
    // The patch last clicked or named by "ScrollToPatch" (the interactive
    // chart writes and reads it).
    int32_t mLastPatch = -1;
    int32_t mPatchShape = kPatchShapeSquareMin;
    long mOptions = 0;
    int32_t mDisplayMode = kPatchDisplayCentered;
    // 3 bytes per patch (red, green, blue), patch 0 first; null for none.
    std::unique_ptr<uint8_t[]> mColorBytes;
    wxColour mBackgroundColour;

private:
    wxDECLARE_EVENT_TABLE();
};

template <class Apply, class Recover>
bool KxwxColorPatchesPane::ApplyLibraryText(const char* what, const KxString& text, Apply&& apply,
                                            Recover&& recover)
{
    if (KxReadLibraryText(what, text, "", std::forward<Apply>(apply)))
        return true;
    recover();
    return false;
}
