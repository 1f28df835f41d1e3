/*
 * Holds two further colour sets beside the measured colours of the base chart and picks per patch
 * which of them to paint. Comparison colours also decide how many patches exist, because the
 * base's layout and painting loop ask the overridden GetCount. Difference colours are checked
 * against the measured patch count when they arrive, so the measured colours have to be set first.
 * While difference bytes are held, DoPaintPatch uses them alone and the two triangles are not
 * drawn.
 */
#include "KxwxCmpColorPatchesPane.h"

#include <algorithm>

KxwxCmpColorPatchesPane::KxwxCmpColorPatchesPane(wxWindow* parent, int id, const wxSize& size,
                                                 long refID)
    : KxwxColorPatchesExPane(parent, id, size, refID, 0)
{
}

KxwxCmpColorPatchesPane::~KxwxCmpColorPatchesPane() = default;

int KxwxCmpColorPatchesPane::GetCount() const
{
    // With 24 measured and 10 comparison colours, 10 patches are laid out and painted.
    return std::min(mPatchCount, mCmpColors.count);
}

void KxwxCmpColorPatchesPane::PatchColours::Clear()
{
    bytes.reset();
    count = 0;
}

wxColour KxwxCmpColorPatchesPane::PatchColours::At(long index, long limit,
                                                   const wxColour& fallback) const
{
    // The limit alone would not protect the read: it comes from GetCount(), which knows nothing of
    // the difference count. The test against the set's own count keeps the offset inside the
    // buffer.
    if (bytes == nullptr || index < 0 || index >= limit || index >= count)
        return fallback;
    const uint8_t* rgb = bytes.get() + 3 * index;
    return wxColour(rgb[0], rgb[1], rgb[2], 255);
}

// ---------------------------------------------------------------- comparison colours

void KxwxCmpColorPatchesPane::SetCmpColors(const KxString& text)
{
    bool changed = false;
    ApplyLibraryText(
        "Comparison colours", text,
        [&] {
            // The format is the chart's own: only the colours decide.
            changed = TakeColors(text, mCmpColors.bytes, mCmpColors.count, 0, 0).replace;
        },
        [&] {
            // Recovery drops the held colours, so it counts as a change and the pane is laid out
            // again.
            DeleteCmpColors();
            changed = true;
        });
    if (!changed)
        return;
    // New comparison colours can change GetCount() and with it the size of the grid. Refresh can
    // skip erasing because DoPaint clears the background itself.
    UpdateScrollbars();
    Refresh(false);
}

void KxwxCmpColorPatchesPane::GetCmpPatchColor(long index, wxColour& colour) const
{
    colour = mCmpColors.At(index, GetCount(), wxColour(255, 255, 255, 255));
}

void KxwxCmpColorPatchesPane::GetCmpFrameColor(long index, wxColour& colour) const
{
    // The colour argument first carries the fill, from which the frame colour is then derived.
    GetCmpPatchColor(index, colour);
    colour = FrameColorFor(index, colour);
}

// Leaves layout and repainting to the caller, although GetCount() drops to 0.
void KxwxCmpColorPatchesPane::DeleteCmpColors()
{
    mCmpColors.Clear();
}

int KxwxCmpColorPatchesPane::GetCmpPatchCount() const
{
    return mCmpColors.count;
}

// ---------------------------------------------------------------- difference colours

void KxwxCmpColorPatchesPane::SetDiffColors(const KxString& text)
{
    ApplyLibraryText(
        "Difference colours", text,
        [&] {
            int count = 0;
            std::unique_ptr<uint8_t[]> bytes = Str2RGBBytes(text, count);
            // The old colours go before the count is tested, so a text that does not fit leaves
            // none. With 24 patches on the chart, a text of 23 brings the split patches back.
            DeleteDiffColors();
            // Measured against the chart's patches, not the shown count.
            if (count == mPatchCount) {
                mDiffColors.bytes = std::move(bytes);
                mDiffColors.count = count;
            }
        },
        [&] { DeleteDiffColors(); });
    // The scroll bars are left alone, since difference colours do not enter GetCount(). Update
    // paints the invalidated pane now instead of at the next idle moment.
    Refresh(false);
    Update();
}

void KxwxCmpColorPatchesPane::GetDiffPatchColor(long index, wxColour& colour) const
{
    colour = mDiffColors.At(index, GetCount(), wxColour(0, 0, 0, 255));
}

void KxwxCmpColorPatchesPane::GetDiffFrameColor(long index, wxColour& colour) const
{
    GetDiffPatchColor(index, colour);
    colour = FrameColorFor(index, colour);
}

void KxwxCmpColorPatchesPane::DeleteDiffColors()
{
    mDiffColors.Clear();
}

void KxwxCmpColorPatchesPane::SetComparePatches(bool compare)
{
    mComparePatches = compare;
}

bool KxwxCmpColorPatchesPane::GetComparePatches() const
{
    return mComparePatches;
}

// ---------------------------------------------------------------- painting

void KxwxCmpColorPatchesPane::DrawHalf(wxDC& dc, const wxRect& rect, const wxColour& fill,
                                       const wxColour& frame, bool lowerRight)
{
    // The triangle's points are relative to the patch corner; DrawPolygon adds rect.x and rect.y
    // as its offset.
    const std::array<wxPoint, 3> outer =
        KxPatchTriangle(rect.width, rect.height, lowerRight, false);
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(frame, 1, wxPENSTYLE_SOLID));
    dc.DrawPolygon(static_cast<int>(outer.size()), outer.data(), rect.x, rect.y, wxODDEVEN_RULE);
    if (mFrameStyle != FrameDouble)
        return;
    const std::array<wxPoint, 3> inner = KxPatchTriangle(rect.width, rect.height, lowerRight, true);
    // Without a transparent brush the inner triangle would paint over the fill just drawn.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(GetFrameColorLightness(fill, frame), 1, wxPENSTYLE_SOLID));
    dc.DrawPolygon(static_cast<int>(inner.size()), inner.data(), rect.x, rect.y, wxODDEVEN_RULE);
}

void KxwxCmpColorPatchesPane::DrawTriangle(wxDC& dc, const wxRect& rect, const wxColour& fill,
                                           const wxColour& frame)
{
    DrawHalf(dc, rect, fill, frame, false);
}

void KxwxCmpColorPatchesPane::DrawCompareTriangle(wxDC& dc, const wxRect& rect,
                                                  const wxColour& fill, const wxColour& frame)
{
    DrawHalf(dc, rect, fill, frame, true);
}

// Difference colours win over the comparison setting. Otherwise both halves are drawn, and fill
// and frame are reused for the lower one, so they must be overwritten only after the upper one is
// painted.
void KxwxCmpColorPatchesPane::DoPaintPatch(wxDC& dc, int index, const wxRect& rect)
{
    if (HasDiffColors()) {
        wxColour fill;
        wxColour frame;
        GetDiffPatchColor(index, fill);
        GetDiffFrameColor(index, frame);
        dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
        dc.SetPen(wxPen(frame, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(rect);
        return;
    }
    wxColour fill;
    wxColour frame;
    GetPatchColors(index, fill, frame);
    DrawTriangle(dc, rect, fill, frame);
    if (mComparePatches) {
        GetCmpPatchColor(index, fill);
        GetCmpFrameColor(index, frame);
    }
    // Without comparison the lower half repeats the measured colour.
    DrawCompareTriangle(dc, rect, fill, frame);
}

void KxwxCmpColorPatchesPane::SetSelection(long index)
{
    // The plain chart behaviour applies only when neither difference colours nor comparison is on.
    // In the other modes a selection is ignored until comparison bytes are held, whatever their
    // count says.
    if (!HasDiffColors() && !mComparePatches) {
        KxwxColorPatchesExPane::SetSelection(index);
        return;
    }
    if (mCmpColors.bytes == nullptr)
        return;
    MoveSelection(index, mPatchCount);
}
