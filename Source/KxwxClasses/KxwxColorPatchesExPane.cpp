/*
 * Ties the patch chart to the library in both directions. Library messages enter through DoMessage
 * and change the selection, the marks, the scroll position or the spectral flag; pointer events
 * become a patch index in PatchAtWindowPoint and leave through SendPatchEvent. Painting draws the
 * plain patch and then a frame whose colour depends on mSelection and mMarks, so a change to
 * either has to be followed by a repaint. A right click leaves its position in mMenuX and mMenuY,
 * where OnMenuEvent finds it while the menu is open.
 */
#include "KxwxColorPatchesExPane.h"

#include <wx/menu.h>

#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxModalLoops.h"
#include "KxwxTools.h"

namespace {

// Data of message 3 (item update) that reports whether spectral data exist.
constexpr int32_t kSpectralDataItem = 4690;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(KxwxColorPatchesExPane, KxwxColorPatchesPane)
    EVT_LEFT_DCLICK(KxwxColorPatchesExPane::OnMouseDoubleClick)
    EVT_LEFT_DOWN(KxwxColorPatchesExPane::OnMouseLeftClick)
    EVT_MENU_RANGE(kPatchMenuIdEdit, kPatchMenuIdSpectrum, KxwxColorPatchesExPane::OnMenuEvent)
    EVT_MOUSEWHEEL(KxwxColorPatchesExPane::OnMouseWheel)
    EVT_MOTION(KxwxColorPatchesExPane::OnMouseMove)
    EVT_RIGHT_DOWN(KxwxColorPatchesExPane::OnMouseRightClick)
wxEND_EVENT_TABLE()
// clang-format on

KxwxColorPatchesExPane::KxwxColorPatchesExPane(wxWindow* parent, int id, const wxSize& size,
                                               long refID, long options)
    : KxwxColorPatchesPane(parent, id, size, options),
      KxCommObject(static_cast<int32_t>(refID), true)
{
}

KxwxColorPatchesExPane::~KxwxColorPatchesExPane() = default;

// ---------------------------------------------------------------- messages

void KxwxColorPatchesExPane::DoMessage(const KxMessage& message)
{
    switch (message.GetCmd()) {
    case CmdItemUpdate:
        // Item updates with other data leave the flag alone. It is read when the context menu is
        // built, so a change shows at the next right click.
        if (message.GetData() == kSpectralDataItem)
            mSpectralEntry = message.GetStr().atob();
        break;
    case CmdUICommand: {
        const KxString text = message.GetStr();
        long pos = 0;
        if (text.ReadString(pos, false, KxString()) != "ScrollToPatch")
            break;
        mLastPatch = static_cast<int32_t>(text.ReadString(pos, false, KxString()).atol());
        ScrollToPatch(mLastPatch);
        break;
    }
    case CmdPatchEvent:
        // SetSelection sends nothing, so a selection coming from the library is not echoed back to
        // it.
        SetSelection(message.GetData());
        break;
    case CmdMarkPatches:
        SetSelectedIds(message.GetStr());
        break;
    default:
        break;
    }
}

// For CmdPatchEvent, data2 tells what happened at the patch: 0 or 1 for movement without or with a
// button held, 1 for a left click, 2 for a double click, and KxPatchMenuData2's value for a menu
// choice.
KxCallResult KxwxColorPatchesExPane::SendPatchEvent(int32_t cmd, long index, int32_t data2)
{
    return Call(KxMessage(cmd, GetRefID(), static_cast<int32_t>(index), KxString(), data2));
}

// ---------------------------------------------------------------- selection and marks

void KxwxColorPatchesExPane::SetSelection(long index)
{
    MoveSelection(index, GetCount());
}

void KxwxColorPatchesExPane::MoveSelection(long index, long limit)
{
    if (index == mSelection)
        return;
    const long previous = mSelection;
    // Stored before the repaint is asked for: Update paints at once, and FrameColorFor must
    // already see the new selection to give both patches their right frames.
    mSelection = static_cast<int32_t>(index);
    // Only the two patches whose frame changed; a client device context is
    // not reliable on every platform, so they go through the paint event.
    RefreshPatch(previous, limit);
    RefreshPatch(index, limit);
    Update();
}

void KxwxColorPatchesExPane::RefreshPatch(long index, long limit)
{
    // Covers -1 for no patch: going from no selection to patch 5 repaints patch 5 alone.
    if (index < 0 || index >= limit)
        return;
    long width = 0;
    long height = 0;
    GetPatchSize(width, height, CurrentVirtualSize());
    long x = 0;
    long y = 0;
    GetPatchTopLeft(index, x, y);
    // The chart's positions ignore scrolling, while RefreshRect wants window positions: a patch at
    // y 100 in a chart scrolled down by 40 pixels is invalidated at y 60.
    const wxPoint corner = CalcScrolledPosition(wxPoint(static_cast<int>(x), static_cast<int>(y)));
    RefreshRect(wxRect(corner, wxSize(static_cast<int>(width), static_cast<int>(height))), false);
}

void KxwxColorPatchesExPane::SetSelectedIds(const KxString& text)
{
    // The marks keep what was applied; the chart is repainted regardless.
    ApplyLibraryText(
        "Selected patches", text, [&] { mMarks.Apply(text); }, [] {});
    UpdateScrollbars();
    Refresh(false);
    Update();
}

void KxwxColorPatchesExPane::EnableMouse(bool enable)
{
    mMouseEnabled = enable;
}

void KxwxColorPatchesExPane::SetMenuOptions(int options)
{
    mMenuOptions = options;
}

int KxwxColorPatchesExPane::GetMenuOptions() const
{
    return mMenuOptions;
}

void KxwxColorPatchesExPane::SetFrameStyle(FrameStyles style)
{
    mFrameStyle = style;
}

// ---------------------------------------------------------------- colours and painting

wxColour KxwxColorPatchesExPane::FrameColorFor(long index, const wxColour& fill) const
{
    wxColour mark;
    const bool marked = mMarks.Find(static_cast<int32_t>(index), mark);
    // The first test keeps index -1 from counting as selected while nothing is.
    const bool selected = mSelection >= 0 && index == mSelection;
    return KxPatchFrameColour(fill, selected, marked ? &mark : nullptr);
}

void KxwxColorPatchesExPane::GetFrameColor(long index, wxColour& colour) const
{
    wxColour patch;
    GetPatchColor(index, patch);
    colour = FrameColorFor(index, patch);
}

void KxwxColorPatchesExPane::GetPatchColors(long index, wxColour& fill, wxColour& frame) const
{
    GetPatchColor(index, fill);
    GetFrameColor(index, frame);
}

wxColour KxwxColorPatchesExPane::GetFrameColorLightness(const wxColour& patch,
                                                        const wxColour& frame) const
{
    return KxFrameColourLightness(patch, frame);
}

void KxwxColorPatchesExPane::DoPaintPatch(wxDC& dc, int index, const wxRect& rect)
{
    // The fill comes first because the frame lies on the patch's own edge; the transparent brush
    // below keeps DrawRectangle from covering the colour.
    KxwxColorPatchesPane::DoPaintPatch(dc, index, rect);
    wxColour patch;
    wxColour frame;
    GetPatchColors(index, patch, frame);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(frame, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
    if (mFrameStyle == FrameDouble) {
        dc.SetPen(wxPen(GetFrameColorLightness(patch, frame), 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(rect);
    }
}

// ---------------------------------------------------------------- mouse and menu

long KxwxColorPatchesExPane::PatchAtWindowPoint(const wxPoint& point) const
{
    return GetColorID(CalcUnscrolledPosition(point), CurrentVirtualSize());
}

void KxwxColorPatchesExPane::OnMouseMove(wxMouseEvent& event)
{
    if (!mMouseEnabled || event.AltDown()) {
        event.Skip();
        return;
    }
    const long index = PatchAtWindowPoint(event.GetPosition());
    // Movement inside one patch ends here, so the library hears of changes of patch and not of
    // every pointer step. As the selection moves before the message goes out, a CmdPatchEvent
    // coming back with the same index changes nothing.
    if (index == mSelection)
        return;
    SetSelection(index);
    SendPatchEvent(CmdPatchEvent, index, event.ButtonIsDown(wxMOUSE_BTN_ANY) ? 1 : 0).Done();
}

void KxwxColorPatchesExPane::OnMouseWheel(wxMouseEvent& event)
{
    if (!mMouseEnabled || event.AltDown()) {
        event.Skip();
        return;
    }
    // The wheel moves the vertical axis only. UpdateMove returns the new position in scroll units,
    // which is what Scroll expects.
    Scroll(UpdateMove(0, KxWheelStep(event.GetWheelRotation(), event.GetLinesPerAction())));
}

void KxwxColorPatchesExPane::OnMouseLeftClick(wxMouseEvent& event)
{
    if (!mMouseEnabled) {
        event.Skip();
        return;
    }
    const long index = PatchAtWindowPoint(event.GetPosition());
    mLastPatch = static_cast<int32_t>(index);
    // The order matters: the general event goes first, and the click follows only if GoesOn holds
    // for it. If it fails for either, the handler returns without touching the pane again.
    if (!SendPatchEvent(CmdPatchEvent, index, 1).GoesOn() ||
        !SendPatchEvent(CmdPatchClicked, index, 0).GoesOn())
        return;
    SetFocus();
}

void KxwxColorPatchesExPane::OnMouseDoubleClick(wxMouseEvent& event)
{
    if (!mMouseEnabled) {
        event.Skip();
        return;
    }
    if (!SendPatchEvent(CmdPatchEvent, PatchAtWindowPoint(event.GetPosition()), 2).GoesOn())
        return;
    SetFocus();
}

void KxwxColorPatchesExPane::OnMouseRightClick(wxMouseEvent& event)
{
    if (!mMouseEnabled || (mMenuOptions & kPatchMenuEnabled) == 0) {
        event.Skip();
        return;
    }
    // A menu command carries no pointer position, so the place of the right click is kept for
    // OnMenuEvent. It has to be set before the menu opens, because the choice is handled while
    // RunPopupMenu is still running.
    mMenuX = event.GetX();
    mMenuY = event.GetY();
    wxMenu menu;
    for (const KxPatchMenuEntry& entry : KxPatchMenuEntries(mMenuOptions, mSpectralEntry)) {
        if (entry.id == 0) {
            menu.AppendSeparator();
            continue;
        }
        const KxString label = KxLanguage::Instance()->Translate(entry.label);
        menu.Append(entry.id, KxStringTowxString(label));
    }
    // Closed by the library's close or quit like a modal window.
    KxwxModalLoops::RunPopupMenu(*this, menu, event.GetPosition());
    // The choice, if any, was handled while the menu was open; a menu closed
    // without one leaves nothing pending.
    mMenuX = -1;
    mMenuY = -1;
}

void KxwxColorPatchesExPane::OnMenuEvent(wxCommandEvent& event)
{
    const int32_t data2 = KxPatchMenuData2(event.GetId());
    // A negative coordinate means that no right click is pending, so there is no patch the choice
    // could refer to.
    if (data2 < 0 || mMenuX < 0 || mMenuY < 0)
        return;
    const bool goesOn =
        SendPatchEvent(CmdPatchEvent, PatchAtWindowPoint(wxPoint(mMenuX, mMenuY)), data2).GoesOn();
    mMenuX = -1;
    mMenuY = -1;
    if (goesOn)
        SetFocus();
}

wxPoint KxwxColorPatchesExPane::UpdateMove(int dx, int dy) const
{
    int x = 0;
    int y = 0;
    // The view start counts scroll units while the virtual and client sizes are in pixels, so
    // KxScrollMove also gets the pixels per unit of its axis.
    GetViewStart(&x, &y);
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxSize virtualSize = GetVirtualSize();
    const wxSize client = GetClientSize();
    return wxPoint(KxScrollMove(x, dx, virtualSize.x, client.x, unitX),
                   KxScrollMove(y, dy, virtualSize.y, client.y, unitY));
}
