// The interactive patch chart: the patch chart joined to the message bus. It
// highlights the patch under the pointer, frames the patches the library
// marks, reports pointer movement, clicks and context-menu choices on
// patches to the library and scrolls to a patch on command. The rules that
// need no display live in KxwxPatchMarks.h.
#pragma once

#include <cstdint>

#include <wx/event.h>

#include "KxCommObject.h"
#include "KxwxColorPane.h"
#include "KxwxPatchMarks.h"

class KxwxColorPatchesExPane : public KxwxColorPatchesPane, public KxCommObject {
public:
    // `refID` addresses the pane on the bus; `options` are the chart's
    // KxPatchOption bits.
    KxwxColorPatchesExPane(wxWindow* parent, int id, const wxSize& size, long refID, long options);
    ~KxwxColorPatchesExPane() override;

    // Spectral data (3/4690), "ScrollToPatch" (1112), selection (3013) and
    // marks (3014) from the library.
    void DoMessage(const KxMessage& message) override;
    // Highlights a patch (-1: none), repainting only the two patches whose
    // state changed.
    virtual void SetSelection(long index);
    // Applies a marks text (see KxPatchMarks::Apply) and repaints the chart.
    virtual void SetSelectedIds(const KxString& text);
    // A disabled mouse passes every mouse event on.
    virtual void EnableMouse(bool enable);
    // KxPatchMenuOption bits; 0x01 enables the context menu at all.
    virtual void SetMenuOptions(int options);
    virtual int GetMenuOptions() const;
    virtual void SetFrameStyle(FrameStyles style);

    virtual void OnMouseMove(wxMouseEvent& event);
    virtual void OnMouseWheel(wxMouseEvent& event);
    virtual void OnMouseLeftClick(wxMouseEvent& event);
    virtual void OnMouseRightClick(wxMouseEvent& event);
    virtual void OnMouseDoubleClick(wxMouseEvent& event);
    virtual void OnMenuEvent(wxCommandEvent& event);

    // The frame of a patch: selection, else mark, else the patch colour.
    virtual void GetFrameColor(long index, wxColour& colour) const;
    virtual void GetPatchColors(long index, wxColour& fill, wxColour& frame) const;
    // The second frame of frame style 1.
    virtual wxColour GetFrameColorLightness(const wxColour& patch, const wxColour& frame) const;

    // The plain patch with its frame.
    void DoPaintPatch(wxDC& dc, int index, const wxRect& rect) override;

    // The scroll position, in scroll units, after a move by (dx, dy) units,
    // kept within the scrollable range.
    wxPoint UpdateMove(int dx, int dy) const;

protected:
    // The frame rule applied to any fill colour of the patch (the comparison
    // chart frames its other colours with it).
    wxColour FrameColorFor(long index, const wxColour& fill) const;
    // Moves the selection and repaints the old and the new patch where they
    // lie within 0 .. limit-1.
    void MoveSelection(long index, long limit);
    // Asks for a repaint of one patch's rectangle, when 0 <= index < limit.
    void RefreshPatch(long index, long limit);
    // The patch under a point in window (scrolled) coordinates, or -1.
    long PatchAtWindowPoint(const wxPoint& point) const;
    // Message 3013 (or another command) about a patch to the library.
    KxCallResult SendPatchEvent(int32_t cmd, long index, int32_t data2);

    int32_t mSelection = -1;
    KxPatchMarks mMarks;
    FrameStyles mFrameStyle = FrameSingle;
    bool mMouseEnabled = true;
    bool mSpectralEntry = false;
    int32_t mMenuOptions = 0;
    // Window position of the open context menu; -1 while none is pending.
    int32_t mMenuX = -1;
    int32_t mMenuY = -1;

private:
    wxDECLARE_EVENT_TABLE();
};
