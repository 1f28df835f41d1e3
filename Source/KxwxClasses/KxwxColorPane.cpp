/*
 * Decodes patch colours, arranges them in a grid and paints, scrolls and hit-tests that grid.
 * SetColors stores the bytes and count, SetFormat derives rows and columns from that count, and
 * UpdateScrollbars derives the virtual size and scroll units from both. Layout queries take a
 * fresh LayoutGrid snapshot instead of cached positions, so changed state takes effect at the next
 * call. mPatchCount bounds the stored colours, while the virtual GetCount bounds what is laid out
 * and painted. Painting works in unscrolled coordinates, and OnPaint shifts the device context to
 * match the scroll position.
 */
#include "KxwxColorPane.h"

#include <algorithm>
#include <utility>

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/pen.h>
#include <wx/utils.h>

#include "KxDebug.h"
#include "KxObject.h"
#include "KxSaturate.h"

namespace {

// Layout values can be wider than an int, so they are clamped and not cut off.
wxSize ToWxSize(const KxPatchExtent& extent)
{
    return wxSize(KxClampToInt32(extent.width), KxClampToInt32(extent.height));
}

}  // namespace

wxBEGIN_EVENT_TABLE(KxwxColorPatchesPane, wxScrolledWindow)
    EVT_PAINT(KxwxColorPatchesPane::OnPaint)
    EVT_SIZE(KxwxColorPatchesPane::OnSize)
wxEND_EVENT_TABLE()

KxwxColorPatchesPane::KxwxColorPatchesPane(wxWindow* parent, int id, const wxSize& size,
                                           long options)
    : wxScrolledWindow(parent, id, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL, "panel"),
      mOptions(options)
{
    // The system no longer erases the background with this style, so every paint has to fill it;
    // DoPaintBG does.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // No scrolling until UpdateScrollbars has a layout to base it on.
    EnableScrolling(false, false);
    SetScrollbars(0, 0, 0, 0, 0, 0);
}

KxwxColorPatchesPane::~KxwxColorPatchesPane() = default;

// ---------------------------------------------------------------- colours and format

int KxwxColorPatchesPane::GetCount() const
{
    return mPatchCount;
}

// Stays the full number of stored patches even where a subclass limits GetCount().
int KxwxColorPatchesPane::GetPatchCount() const
{
    return mPatchCount;
}

std::unique_ptr<uint8_t[]> KxwxColorPatchesPane::Str2RGBBytes(const KxString& text,
                                                              int& count) const
{
    // Gives the count a defined value in case the decoder throws before it writes one.
    count = 0;
    try {
        return KxDecodePatchColors(text.c_str(), static_cast<size_t>(text.length()), count);
    } catch (const KxError& error) {
        KxReportMalformedText("Patch colours", text, error.what(),
                              KxString::printf("%d patches shown white", count).c_str());
        // Null bytes with a count above 0 are a valid state: the grid keeps its size and
        // GetPatchColor answers white for each patch. Code that reads the bytes must therefore
        // test the pointer and not just the count.
        return nullptr;
    }
}

// Decodes into a local buffer and moves it into the held one only when the comparison asks for it,
// so bytes and count change together. For an unchanged text the new buffer is freed on return and
// the held pointer stays valid. SetColors uses it for the measured colours, the comparison chart
// for its own set.
KxPatchColorChange KxwxColorPatchesPane::TakeColors(const KxString& text,
                                                    std::unique_ptr<uint8_t[]>& heldBytes,
                                                    int32_t& heldCount, int32_t format,
                                                    int32_t heldFormat) const
{
    int count = 0;
    std::unique_ptr<uint8_t[]> bytes = Str2RGBBytes(text, count);
    const KxPatchColorChange change =
        KxComparePatchColors(bytes.get(), count, heldBytes.get(), heldCount, format, heldFormat);
    if (change.replace) {
        heldBytes = std::move(bytes);
        heldCount = count;
    }
    return change;
}

void KxwxColorPatchesPane::SetColors(const KxString& text, int format)
{
    bool changed = false;
    bool reformatted = false;
    ApplyLibraryText(
        "Patch colours", text,
        [&] {
            // This order matters. TakeColors has to compare with the old mFormat before SetFormat
            // overwrites it, and SetFormat needs the new mPatchCount to work out the grid. The
            // flags are set in between because SetFormat throws for a format of 0, and the pane
            // must still be repainted after recovery has deleted the colours.
            const KxPatchColorChange change =
                TakeColors(text, mColorBytes, mPatchCount, format, mFormat);
            reformatted = change.reformatted;
            changed = change.replace;
            SetFormat(format);
        },
        [&] { DeleteColors(); });
    // A new format reflows the grid, so its scroll bars are recomputed as
    // well as those of new colours. An identical text and format leave the
    // pane alone.
    if (changed || reformatted) {
        UpdateScrollbars();
        Refresh();
    }
}

// Neither repaints nor updates the scroll bars; the caller does. Rows, columns and format keep
// their values, and the next paint shows the empty box.
void KxwxColorPatchesPane::DeleteColors()
{
    mColorBytes.reset();
    mPatchCount = 0;
}

int KxwxColorPatchesPane::SetFormat(int format)
{
    // Computed before any member is written, so a format that throws leaves the old grid whole.
    const KxPatchFormat grid = KxComputePatchFormat(format, mPatchCount);
    mRows = grid.rows;
    mColumns = grid.columns;
    // Written straight to mOptions and not through SetOptions, which would recompute the scroll
    // bars while mFormat is still the old one. SetColors does that once at the end.
    if (grid.rowsGiven)
        mOptions |= kPatchRowsGiven;
    else
        mOptions &= ~long{kPatchRowsGiven};
    mFormat = format;
    return grid.result;
}

void KxwxColorPatchesPane::GetPatchColor(long index, wxColour& colour) const
{
    if (!mColorBytes || index < 0 || index >= mPatchCount) {
        colour.Set(255, 255, 255, 255);
        return;
    }
    // Three bytes per patch: patch 4 starts at byte 12 and its blue value is byte 14. The bound
    // above is mPatchCount, so the measured colour stays readable for patches that a subclass does
    // not show.
    const uint8_t* rgb = mColorBytes.get() + 3 * index;
    colour.Set(rgb[0], rgb[1], rgb[2], 255);
}

int KxwxColorPatchesPane::GetStripWidth() const
{
    return mColumns;
}

int KxwxColorPatchesPane::GetStripHeight() const
{
    return mRows;
}

// ---------------------------------------------------------------- options and modes

void KxwxColorPatchesPane::SetOptions(long options)
{
    if (options == mOptions)
        return;
    // Only the layout is renewed here; a caller that needs new pixels refreshes the pane, as
    // SetDisplayMode does.
    mOptions = options;
    UpdateScrollbars();
}

long KxwxColorPatchesPane::GetOptions() const
{
    return mOptions;
}

int KxwxColorPatchesPane::GetPatchShape() const
{
    return mPatchShape;
}

void KxwxColorPatchesPane::SetPatchShape(int shape)
{
    mPatchShape = shape;
}

void KxwxColorPatchesPane::SetDisplayMode(int mode)
{
    // Each case sets the shape before the options, because SetOptions may run UpdateScrollbars,
    // which lays out with mPatchShape. Centred and scrolling clear each other's bit; fitted clears
    // scrolling and leaves the centred bit as it was.
    switch (mode) {
    case kPatchDisplayCentered:
        mPatchShape = kPatchShapeSquareMin;
        SetOptions((mOptions | kPatchCentered) & ~long{kPatchScrollMode});
        break;
    case kPatchDisplayScrolling:
        mPatchShape = kPatchShapeWidth;
        SetOptions((mOptions | kPatchScrollMode) & ~long{kPatchCentered});
        break;
    case kPatchDisplayFitted:
        mPatchShape = kPatchShapeSquareMin;
        SetOptions(mOptions & ~long{kPatchScrollMode});
        break;
    default:
        // Thrown before anything is assigned, so an unknown mode leaves shape, options and mode as
        // they were.
        throw KxError(KxErr::ArgErr, "Undefined display mode!", __FILE__, __LINE__);
    }
    mDisplayMode = mode;
    Refresh();
}

int KxwxColorPatchesPane::GetDisplayMode() const
{
    return mDisplayMode;
}

// ---------------------------------------------------------------- layout

KxPatchGrid KxwxColorPatchesPane::LayoutGrid() const
{
    KxPatchGrid grid;
    grid.rows = mRows;
    grid.columns = mColumns;
    grid.options = mOptions;
    grid.shape = mPatchShape;
    // The virtual count, so that a subclass showing fewer patches gets a grid for those alone.
    grid.count = GetCount();
    // The whole window, including any scroll bars, and not the client area.
    grid.window = ToExtent(GetSize());
    return grid;
}

wxSize KxwxColorPatchesPane::CurrentVirtualSize() const
{
    return GetVirtualSize();
}

void KxwxColorPatchesPane::GetChartOffsets(long& x, long& y, wxSize& size) const
{
    // The size is both input and result: the layout function adjusts the extent, and the caller
    // gets it back through the same argument.
    KxPatchExtent extent = ToExtent(size);
    const KxPatchPoint offset = KxPatchChartOffsets(LayoutGrid(), extent);
    x = offset.x;
    y = offset.y;
    size = ToWxSize(extent);
}

wxRect KxwxColorPatchesPane::GetPatchesRect(const wxSize& size) const
{
    const KxPatchRect rect = KxPatchesRect(LayoutGrid(), ToExtent(size));
    return wxRect(KxClampToInt32(rect.x), KxClampToInt32(rect.y), KxClampToInt32(rect.width),
                  KxClampToInt32(rect.height));
}

void KxwxColorPatchesPane::GetPatchSize(long& width, long& height, const wxSize& size) const
{
    const KxPatchExtent patch = KxPatchSize(LayoutGrid(), ToExtent(size));
    width = patch.width;
    height = patch.height;
}

void KxwxColorPatchesPane::GetCenterOffset(long& x, long& y) const
{
    const KxPatchPoint offset = KxPatchCenterOffset(LayoutGrid());
    x += offset.x;
    y += offset.y;
}

void KxwxColorPatchesPane::GetPatchTopLeft(long index, long width, long height, long& x, long& y,
                                           const wxSize& size) const
{
    const KxPatchPoint corner =
        KxPatchTopLeft(LayoutGrid(), index, {width, height}, ToExtent(size));
    x = corner.x;
    y = corner.y;
}

void KxwxColorPatchesPane::GetPatchTopLeft(long index, long& x, long& y) const
{
    // Patch size and corner come from the same virtual size that DoPaint uses, so the answer
    // matches the painted cell.
    const wxSize size = CurrentVirtualSize();
    long width = 0;
    long height = 0;
    GetPatchSize(width, height, size);
    GetPatchTopLeft(index, width, height, x, y, size);
}

long KxwxColorPatchesPane::GetColorID(const wxPoint& point, const wxSize& size) const
{
    return KxPatchHitTest(LayoutGrid(), {point.x, point.y}, ToExtent(size));
}

long KxwxColorPatchesPane::GetColorID()
{
    const wxPoint point = wxGetMousePosition() - GetScreenPosition();
    return GetColorID(point, CurrentVirtualSize());
}

// ---------------------------------------------------------------- scrolling

void KxwxColorPatchesPane::UpdateScrollbars()
{
    // The layout is worked out once with the shape as it stands. A switch to centred is then
    // stored in mPatchShape and so holds for later layouts too, until the shape is set again.
    const KxPatchScrollLayout layout =
        KxPatchScrollbars(LayoutGrid(), ToExtent(CurrentVirtualSize()), GetClientSize().y);
    if (layout.switchToCentered)
        mPatchShape = kPatchShapeCentered;
    // Read before the virtual size shrinks: that clamps the position.
    int viewX = 0;
    int viewY = 0;
    GetViewStart(&viewX, &viewY);
    EnableScrolling(false, layout.scrollY);
    const wxSize reduced = ToWxSize(layout.virtualSize);
    SetVirtualSize(std::max(reduced.x, 0), std::max(reduced.y, 0));
    // Horizontal units are 0, so only vertical scrolling is set up. The old position is handed
    // back in scroll units: with 20 pixels per unit and viewY 3, the view stays 60 pixels down if
    // the new range allows it. The last argument suppresses the repaint, which is left to the
    // caller.
    SetScrollbars(0, layout.pixelsPerUnitY, 0, layout.unitsY, 0, viewY, true);
}

bool KxwxColorPatchesPane::GetPatchCoords(int index, wxPoint* corner)
{
    long width = 0;
    long height = 0;
    GetPatchSize(width, height, CurrentVirtualSize());
    const wxSize full = GetSize();
    long x = 0;
    long y = 0;
    GetPatchTopLeft(index, width, height, x, y, full);
    // Stored in unscrolled coordinates and before the visibility test, because ScrollToPatch needs
    // the corner exactly when the answer is false.
    if (corner != nullptr)
        *corner = wxPoint(KxClampToInt32(x), KxClampToInt32(y));
    long offsetX = 0;
    long offsetY = 0;
    wxSize visible = full;
    GetChartOffsets(offsetX, offsetY, visible);
    // Brings the corner into window coordinates for the comparison with the visible area: a corner
    // at y 300 in a view scrolled down by 120 pixels lies at 180.
    const wxPoint shown = CalcScrolledPosition(wxPoint(KxClampToInt32(x), KxClampToInt32(y)));
    return KxPatchRectContains({offsetX, offsetY, visible.x, visible.y},
                               {shown.x, shown.y, width, height});
}

// False means that nothing moved: scroll mode is off, the index is negative, or the patch is
// already wholly visible.
bool KxwxColorPatchesPane::ScrollToPatch(int index)
{
    if (!(mOptions & kPatchScrollMode) || index < 0)
        return false;
    long width = 0;
    long height = 0;
    GetPatchSize(width, height, GetSize());
    wxPoint corner;
    if (GetPatchCoords(index, &corner))
        return false;
    // unitX is 0 here once UpdateScrollbars has run, since it sets no horizontal unit.
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const KxPatchPoint target =
        KxPatchScrollTarget({corner.x, corner.y}, {width, height}, unitX, unitY);
    // Scroll expects scroll units and not pixels, which is why the units went into the target
    // computation.
    Scroll(KxClampToInt32(target.x), KxClampToInt32(target.y));
    return true;
}

// The grid depends on the window and client sizes, so each resize needs a new layout.
void KxwxColorPatchesPane::OnSize(wxSizeEvent&)
{
    UpdateScrollbars();
}

// ---------------------------------------------------------------- Drawer

void KxwxColorPatchesPane::Size(int* width, int* height)
{
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
}

// The page number is ignored because there is a single page. No scroll shift is applied, so the
// chart is drawn from its own origin.
void KxwxColorPatchesPane::Draw(wxDC& dc, int)
{
    DoPaint(dc);
}

int KxwxColorPatchesPane::PageCount()
{
    return 1;
}

// ---------------------------------------------------------------- painting

void KxwxColorPatchesPane::OnPaint(wxPaintEvent&)
{
    // A paint handler must create a wxPaintDC even if it draws nothing, or some platforms keep
    // sending the event.
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    DoPaint(dc);
}

void KxwxColorPatchesPane::DoPaint(wxDC& dc)
{
    // Clears before the empty test, so patches from an earlier paint do not show behind the
    // crossed box. The unset colour asks for the parent's background.
    DoPaintBG(dc, wxColour());
    if (GetCount() < 1) {
        DoPaintEmpty(dc);
        return;
    }
    const wxSize size = CurrentVirtualSize();
    long width = 0;
    long height = 0;
    GetPatchSize(width, height, size);
    // The count is read again before every patch: a subclass may change it.
    for (int index = 0; index < GetCount(); ++index) {
        long x = 0;
        long y = 0;
        GetPatchTopLeft(index, width, height, x, y, size);
        const wxRect rect(KxClampToInt32(x), KxClampToInt32(y), KxClampToInt32(width),
                          KxClampToInt32(height));
        // The outline follows its patch, since the fill would otherwise cover it; the labels come
        // after all patches.
        DoPaintPatch(dc, index, rect);
        DoPaintPatchDecoration(dc, index, rect);
    }
    DoPaintDecorations(dc);
}

void KxwxColorPatchesPane::DoPaintBG(wxDC& dc, wxColour colour)
{
    if (!colour.IsOk()) {
        const wxWindow* parent = GetParent();
        colour = parent != nullptr ? parent->GetBackgroundColour() : GetBackgroundColour();
    }
    mBackgroundColour = colour;
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
}

void KxwxColorPatchesPane::DrawPatchShape(wxDC& dc, const wxRect& rect)
{
    if (rect.width == 1 || rect.height == 1)
        dc.DrawLine(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    else
        dc.DrawRectangle(rect);
}

void KxwxColorPatchesPane::DoPaintPatch(wxDC& dc, int index, const wxRect& rect)
{
    wxColour colour;
    GetPatchColor(index, colour);
    dc.SetBrush(wxBrush(colour));
    // The device context keeps its last pen, which may be the black outline of the patch before. A
    // pen in the fill colour makes the cell one even area up to its edge.
    dc.SetPen(wxPen(colour, 1));
    DrawPatchShape(dc, rect);
}

void KxwxColorPatchesPane::DoPaintPatchDecoration(wxDC& dc, int, const wxRect& rect)
{
    if (!(mOptions & kPatchOutline))
        return;
    // Keeps the patch colour visible inside the outline.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(0, 0, 0), 1));
    DrawPatchShape(dc, rect);
}

void KxwxColorPatchesPane::DoPaintDecorations(wxDC& dc)
{
    const wxSize size = CurrentVirtualSize();
    long width = 0;
    long height = 0;
    GetPatchSize(width, height, size);
    long x0 = 0;
    long y0 = 0;
    // The labels are placed from the corner of patch 0, so they follow the grid when it is centred
    // or offset.
    GetPatchTopLeft(0, width, height, x0, y0, size);
    const std::vector<KxPatchLabel> labels =
        KxPatchLabels(LayoutGrid(), {width, height}, {x0, y0}, ToExtent(size));
    for (const KxPatchLabel& label : labels)
        // Letters of very high rows leave ASCII: read them as Latin-1.
        dc.DrawText(wxString(label.text.c_str(), wxConvISO8859_1), KxClampToInt32(label.at.x),
                    KxClampToInt32(label.at.y));
}

void KxwxColorPatchesPane::DoPaintEmpty(wxDC& dc)
{
    const wxSize size = CurrentVirtualSize();
    // Last pixel column and row inside the area: a size of 200 by 100 puts the far lines at x 199
    // and y 99.
    const int right = size.x - 1;
    const int bottom = size.y - 1;
    dc.SetPen(wxPen(wxColour(128, 128, 128), 1));
    dc.DrawLine(0, 0, right, 0);
    dc.DrawLine(0, 0, 0, bottom);
    dc.DrawLine(right, bottom, right, 0);
    dc.DrawLine(right, bottom, 0, bottom);
    dc.DrawLine(0, 0, right, bottom);
    dc.DrawLine(0, bottom, right, 0);
}
