#include "KxwxQualityPane.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "KxwxTools.h"

namespace {

const wxColour kBarColour(110, 170, 36);

}  // namespace

wxRect KxwxQualityBarRect(int value, const wxSize& paneSize)
{
    if (value <= 0)
        return wxRect();
    const int span = paneSize.GetWidth() - 2;
    const int width =
        value >= 100 ? span : static_cast<int>(static_cast<long long>(value) * span / 100);
    return wxRect(1, 4, width, paneSize.GetHeight() - 8);
}

KxwxDATQualityPane::KxwxDATQualityPane(wxWindow* parent, int id, const wxBitmap& bitmap)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, 0)
{
    // Every pixel comes from the paint handler, through its own buffer.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &KxwxDATQualityPane::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &KxwxDATQualityPane::OnEraseBackground, this);
    SetBitmap(bitmap);
    Refresh(true);
}

void KxwxDATQualityPane::SetBitmap(const wxBitmap& bitmap)
{
    if (bitmap.IsOk()) {
        // Sized here, never while painting: a resize in the paint handler
        // makes the toolkit lay out and paint again.
        SetSize(bitmap.GetWidth(), bitmap.GetHeight());
        mBitmap = bitmap;
        Layout();
    }
    RepaintNow();
}

void KxwxDATQualityPane::SetValue(int value)
{
    mValue = value;
    RepaintNow();
}

void KxwxDATQualityPane::RepaintNow()
{
    Refresh(false);
    Update();
    KxwxUpdateUI();
}

void KxwxDATQualityPane::Render(wxDC& dc, const wxSize& size) const
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (mBitmap.IsOk())
        dc.DrawBitmap(mBitmap, 0, 0, true);
    const wxRect bar = KxwxQualityBarRect(mValue, size);
    if (bar.IsEmpty())
        return;
    // A crisp outline: the toolkit's DC would blend the corners.
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(kBarColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(bar);
}

void KxwxDATQualityPane::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Render(dc, GetSize());
}

void KxwxDATQualityPane::OnEraseBackground(wxEraseEvent&) {}

KxwxPATQualityPane::KxwxPATQualityPane(wxWindow* parent, int id, const wxBitmap& bitmap,
                                       const wxSize& size)
    : KxwxDATQualityPane(parent, id, bitmap)
{
    SetInitialSize(size);
    // The bitmap's size wins, as it did when the bitmap was set.
    if (GetBitmap().IsOk())
        SetSize(GetBitmap().GetWidth(), GetBitmap().GetHeight());
    Refresh(true);
}
