#include "KxwxCmpColorPatchesPane.h"

#include <algorithm>
#include <exception>

namespace {

// The colour of patch `index` in a byte array of 3 per patch.
wxColour ColourAt(const uint8_t* bytes, long index)
{
    const uint8_t* rgb = bytes + 3 * index;
    return wxColour(rgb[0], rgb[1], rgb[2], 255);
}

}  // namespace

KxwxCmpColorPatchesPane::KxwxCmpColorPatchesPane(wxWindow* parent, int id, const wxSize& size, long refID)
    : KxwxColorPatchesExPane(parent, id, size, refID, 0)
{
}

KxwxCmpColorPatchesPane::~KxwxCmpColorPatchesPane() = default;

int KxwxCmpColorPatchesPane::GetCount() const
{
    return std::min(mPatchCount, mCmpCount);
}

void KxwxCmpColorPatchesPane::SetSelectionPane(long id)
{
    mSelectionPane = id;
}

// ---------------------------------------------------------------- comparison colours

void KxwxCmpColorPatchesPane::SetCmpColors(const KxString& text)
{
    bool changed = false;
    try {
        int count = 0;
        std::unique_ptr<uint8_t[]> bytes = Str2RGBBytes(text, count);
        // The format is the chart's own: only the colours decide.
        const KxPatchColorChange change =
            KxComparePatchColors(bytes.get(), count, mCmpColorBytes.get(), mCmpCount, 0, 0);
        if (change.replace) {
            mCmpColorBytes = std::move(bytes);
            mCmpCount = count;
            changed = true;
        }
    } catch (const KxError&) {
        DeleteCmpColors();
        changed = true;
    } catch (const std::exception&) {
        DeleteCmpColors();
        changed = true;
    }
    if (!changed)
        return;
    UpdateScrollbars();
    Refresh(false);
}

void KxwxCmpColorPatchesPane::GetCmpPatchColor(long index, wxColour& colour) const
{
    if (mCmpColorBytes == nullptr || index < 0 || index >= GetCount())
        colour = wxColour(255, 255, 255, 255);
    else
        colour = ColourAt(mCmpColorBytes.get(), index);
}

void KxwxCmpColorPatchesPane::GetCmpFrameColor(long index, wxColour& colour) const
{
    wxColour fill;
    GetCmpPatchColor(index, fill);
    colour = FrameColorFor(index, fill);
}

void KxwxCmpColorPatchesPane::DeleteCmpColors()
{
    mCmpColorBytes.reset();
    mCmpCount = 0;
}

int KxwxCmpColorPatchesPane::GetCmpPatchCount() const
{
    return mCmpCount;
}

// ---------------------------------------------------------------- difference colours

void KxwxCmpColorPatchesPane::SetDiffColors(const KxString& text)
{
    try {
        int count = 0;
        std::unique_ptr<uint8_t[]> bytes = Str2RGBBytes(text, count);
        DeleteDiffColors();
        // Measured against the chart's patches, not the shown count.
        if (count == mPatchCount) {
            mDiffColorBytes = std::move(bytes);
            mDiffCount = count;
        }
    } catch (const KxError&) {
        DeleteDiffColors();
    } catch (const std::exception&) {
        DeleteDiffColors();
    }
    Refresh(false);
    Update();
}

void KxwxCmpColorPatchesPane::GetDiffPatchColor(long index, wxColour& colour) const
{
    if (mDiffColorBytes == nullptr || index < 0 || index >= GetCount() || index >= mDiffCount)
        colour = wxColour(0, 0, 0, 255);
    else
        colour = ColourAt(mDiffColorBytes.get(), index);
}

void KxwxCmpColorPatchesPane::GetDiffFrameColor(long index, wxColour& colour) const
{
    wxColour fill;
    GetDiffPatchColor(index, fill);
    colour = FrameColorFor(index, fill);
}

void KxwxCmpColorPatchesPane::DeleteDiffColors()
{
    mDiffColorBytes.reset();
    mDiffCount = 0;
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
    const std::array<wxPoint, 3> outer = KxPatchTriangle(rect.width, rect.height, lowerRight, false);
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(frame, 1, wxPENSTYLE_SOLID));
    dc.DrawPolygon(static_cast<int>(outer.size()), outer.data(), rect.x, rect.y, wxODDEVEN_RULE);
    if (mFrameStyle != FrameDouble)
        return;
    const std::array<wxPoint, 3> inner = KxPatchTriangle(rect.width, rect.height, lowerRight, true);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(GetFrameColorLightness(fill, frame), 1, wxPENSTYLE_SOLID));
    dc.DrawPolygon(static_cast<int>(inner.size()), inner.data(), rect.x, rect.y, wxODDEVEN_RULE);
}

void KxwxCmpColorPatchesPane::DrawTriangle(wxDC& dc, const wxRect& rect, const wxColour& fill,
                                           const wxColour& frame)
{
    DrawHalf(dc, rect, fill, frame, false);
}

void KxwxCmpColorPatchesPane::DrawCompareTriangle(wxDC& dc, const wxRect& rect, const wxColour& fill,
                                                  const wxColour& frame)
{
    DrawHalf(dc, rect, fill, frame, true);
}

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
    if (!HasDiffColors() && !mComparePatches) {
        KxwxColorPatchesExPane::SetSelection(index);
        return;
    }
    if (mCmpColorBytes == nullptr)
        return;
    MoveSelection(index, mPatchCount);
}
