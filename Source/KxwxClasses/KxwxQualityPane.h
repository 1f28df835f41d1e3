// Quality panes: a quality value from 0 to 100 shown as a green bar over a
// background bitmap, one pane per result row. The pane takes its bitmap's
// size when the bitmap is set; painting never resizes it.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

class wxDC;

// The bar of a value on a pane of this size: x 1, y 4, height h - 8, width
// w - 2 at 100 or more, else value * (w - 2) / 100 truncated. Empty for a
// value of 0 or less.
wxRect KxwxQualityBarRect(int value, const wxSize& paneSize);

class KxwxDATQualityPane : public wxWindow {
public:
    KxwxDATQualityPane(wxWindow* parent, int id, const wxBitmap& bitmap);

    // A valid bitmap is kept and the pane takes its size; an invalid one
    // changes nothing. Either way the pane repaints at once.
    void SetBitmap(const wxBitmap& bitmap);
    void SetValue(int value);
    int GetValue() const { return mValue; }
    const wxBitmap& GetBitmap() const { return mBitmap; }

    // What a paint shows on a surface of the given size: the background
    // cleared, the bitmap, then the bar.
    void Render(wxDC& dc, const wxSize& size) const;

protected:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void RepaintNow();

private:
    int mValue = 0;
    wxBitmap mBitmap;
};

// The pane with an initial size of its own (also its minimum size in a
// sizer); a valid bitmap's size still wins, as it does for its base.
class KxwxPATQualityPane : public KxwxDATQualityPane {
public:
    KxwxPATQualityPane(wxWindow* parent, int id, const wxBitmap& bitmap, const wxSize& size);
};
