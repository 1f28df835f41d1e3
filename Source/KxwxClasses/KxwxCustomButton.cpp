/*
 * Draws buttons itself and turns raw mouse events into button clicks. The mouse handlers move
 * mButtonState between normal, hover, pressed and disabled and repaint at once; a release posts
 * the click. mButtonValue is kept apart from that state: settleState returns to pressed while the
 * value is nonzero, otherwise to normal. The picture buttons reuse this handling and replace the
 * painting, choosing a bitmap by state and value. Pictures not supplied are computed from the
 * normal one by the pixel effects, so the normal picture has to be set first.
 */
#include "KxwxCustomButton.h"

#include <wx/brush.h>
#include <wx/dcclient.h>

#include "KxwxTools.h"

// ---------------------------------------------------------------- pixel effects

namespace {

// Applies a byte mapping to the red, green and blue bytes of a copy.
template <class Effect>
wxImage MapColourBytes(const wxImage& image, Effect effect)
{
    if (!image.IsOk())
        return wxImage();
    // Assigned wxImage objects share their pixels; Copy gives the effect bytes of its own, so the
    // caller's picture stays as it was. Alpha lies in a separate array, which the loop over three
    // bytes per pixel does not touch.
    wxImage result = image.Copy();
    unsigned char* data = result.GetData();
    const size_t pixels =
        static_cast<size_t>(result.GetWidth()) * static_cast<size_t>(result.GetHeight());
    for (size_t i = 0; i < pixels; ++i) effect(data + 3 * i);
    return result;
}

unsigned char ToByte(unsigned value)
{
    return static_cast<unsigned char>(value);
}

}  // namespace

wxImage KxSelectedImage(const wxImage& image)
{
    return MapColourBytes(image, [](unsigned char* rgb) {
        // Darkens to about three quarters in steps of 6: 200 becomes 25 * 6 = 150, 255 becomes
        // 186, and values below 8 become 0.
        for (int c = 0; c < 3; ++c) rgb[c] = ToByte((rgb[c] >> 3u) * 6u);
    });
}

wxImage KxHoverImage(const wxImage& image)
{
    return MapColourBytes(image, [](unsigned char* rgb) {
        for (int c = 0; c < 3; ++c) {
            const unsigned v = rgb[c];
            // Brightens the middle tones most and leaves 0 and 255 alone: 128 gains 127 * 128 /
            // 510 = 31 and becomes 159. The gain is at most half the distance to 255, so the byte
            // cannot overflow.
            rgb[c] = ToByte(v + (255u - v) * v / 510u);
        }
    });
}

wxImage KxDisabledImage(const wxImage& image, int flags)
{
    return MapColourBytes(image, [flags](unsigned char* rgb) {
        // Bit 1 first lifts the bytes into the range 128 to 255: 0 becomes 128, 100 becomes 177.
        if (flags & 1)
            for (int c = 0; c < 3; ++c) rgb[c] = ToByte((127u * rgb[c] + 32640u) / 255u);
        // Taken before the loop overwrites the bytes. For (200, 100, 0) it is 100: with bit 2 the
        // bytes move halfway there, giving (150, 100, 50); without it the pixel turns grey, (100,
        // 100, 100).
        const unsigned average = (unsigned{rgb[0]} + rgb[1] + rgb[2]) / 3u;
        for (int c = 0; c < 3; ++c)
            rgb[c] = ToByte((flags & 2) ? (rgb[c] + average) >> 1u : average);
    });
}

// ---------------------------------------------------------------- custom button

wxIMPLEMENT_DYNAMIC_CLASS(KxwxCustomButton, wxControl);

// One table serves the picture buttons too. The handlers of the first five
// entries do not skip, so an event they take never reaches the last one.
wxBEGIN_EVENT_TABLE(KxwxCustomButton, wxWindow)
    EVT_PAINT(KxwxCustomButton::onPaintEvent)
    EVT_LEFT_DOWN(KxwxCustomButton::onMouseDown)
    EVT_LEFT_UP(KxwxCustomButton::onMouseReleased)
    EVT_LEAVE_WINDOW(KxwxCustomButton::onMouseLeftWindow)
    EVT_ENTER_WINDOW(KxwxCustomButton::onMouseEnterWindow)
    EVT_MOUSE_EVENTS(KxwxCustomButton::onMouseMoved)
wxEND_EVENT_TABLE()

KxwxCustomButton::KxwxCustomButton() = default;

KxwxCustomButton::KxwxCustomButton(wxWindow* parent, int id, const wxSize& size,
                                   const wxString& label, int flags)
    : wxControl(parent, id, wxDefaultPosition, size, wxBORDER_NONE, wxDefaultValidator, "control"),
      mButtonFlags(flags)
{
    SetLabel(label);
    // PrepareImage scales pictures to this minimum size, so it has to stand before a derived class
    // sets its first picture.
    SetMinSize(size);
}

KxwxCustomButton::~KxwxCustomButton() = default;

void KxwxCustomButton::SetValue(int value)
{
    mButtonValue = value;
    settleState();
    Refresh(false);
    Update();
}

bool KxwxCustomButton::Enable(bool enable)
{
    // Enabling a button that is not disabled keeps its hover or pressed state; onMouseEnterWindow
    // relies on that. A disabled button returns to normal even with a nonzero value, and
    // currentPicture then finds the selected picture through the value.
    if (mButtonState == kStateDisabled) {
        if (enable)
            mButtonState = kStateNormal;
    } else if (!enable) {
        mButtonState = kStateDisabled;
    }
    const bool changed = wxControl::Enable(enable);
    Refresh(false);
    return changed;
}

void KxwxCustomButton::settleState()
{
    mButtonState = mButtonValue != 0 ? kStatePressed : kStateNormal;
}

void KxwxCustomButton::onPaintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PrepareDC(dc);
    paintDC(dc);
}

// Draws the new state at once. The toolkit paints only in paint events, so
// this invalidates the control and has the paint event handled now.
void KxwxCustomButton::paintNow()
{
    Refresh(true);
    Update();
}

void KxwxCustomButton::paintDC(wxDC& dc)
{
    dc.SetBrush(mButtonState == kStatePressed ? *wxRED_BRUSH : *wxGREY_BRUSH);
    if (!GetLabel().empty())
        paintLabel(dc);
}

void KxwxCustomButton::setLabelFont(wxDC& dc) const
{
    wxFont font = dc.GetFont();
    if (!font.IsOk())
        font = GetFont();
    if (mLabelPointSize > 0 && font.IsOk())
        KxwxSetPointsAsPixels(font, mLabelPointSize);
    if (font.IsOk())
        dc.SetFont(font);
}

void KxwxCustomButton::paintLabel(wxDC& dc)
{
    const wxString label = GetLabel();
    if (label.empty())
        return;
    setLabelFont(dc);
    const wxSize size = dc.GetSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.DrawText(label, mLabelOffsetX, mLabelOffsetY);
}

void KxwxCustomButton::onMouseDown(wxMouseEvent&)
{
    if (mButtonState == kStateDisabled)
        return;
    mButtonState = kStatePressed;
    paintNow();
}

void KxwxCustomButton::onMouseReleased(wxMouseEvent&)
{
    // Hover counts as well: a press dragged out and back in arrives here as hover and still
    // clicks. Once the pointer has left a button whose value is 0, the state is normal and a
    // release posts nothing.
    if (mButtonState != kStatePressed && mButtonState != kStateHover)
        return;
    settleState();
    paintNow();
    postClick();
}

void KxwxCustomButton::onMouseLeftWindow(wxMouseEvent& event)
{
    if (mButtonState == kStatePressed || mButtonState == kStateHover) {
        settleState();
        paintNow();
    }
    forwardToParent(event, kForwardLeave);
}

void KxwxCustomButton::onMouseEnterWindow(wxMouseEvent& event)
{
    // The window's own flag, not the parent's: a disabled parent must not
    // leave the button disabled once it is enabled again.
    Enable(IsThisEnabled());
    if (mButtonState != kStateDisabled) {
        // Hover also replaces a resting pressed state; the value is untouched, so
        // onMouseLeftWindow can settle the button back to pressed.
        mButtonState = kStateHover;
        paintNow();
    }
    forwardToParent(event, kForwardEnter);
}

void KxwxCustomButton::onMouseMoved(wxMouseEvent& event)
{
    // Takes the mouse events without an entry of their own, such as motion, the wheel and double
    // clicks.
    forwardToParent(event, kForwardOtherMouse);
    event.Skip();
}

void KxwxCustomButton::forwardToParent(const wxMouseEvent& event, int32_t flag)
{
    wxWindow* parent = GetParent();
    if (!(mButtonFlags & flag) || !parent)
        return;
    // wxQueueEvent takes ownership and delivers later, when the original event is gone, hence the
    // clone.
    auto* copy = static_cast<wxMouseEvent*>(event.Clone());
    // Converts by way of the screen: with the button at (30, 10) in its parent, the point (5, 5)
    // becomes (35, 15).
    copy->SetPosition(parent->ScreenToClient(ClientToScreen(event.GetPosition())));
    wxQueueEvent(parent->GetEventHandler(), copy);
}

void KxwxCustomButton::postClick()
{
    // Queued, so a handler that destroys the button runs after the mouse handler has returned and
    // not inside it.
    wxQueueEvent(GetEventHandler(), new wxCommandEvent(wxEVT_BUTTON, GetId()));
}

// ---------------------------------------------------------------- picture buttons

namespace {

wxSize SizeOrPicture(const wxSize& size, const wxBitmap& bitmap)
{
    if (size.x == wxDefaultCoord && size.y == wxDefaultCoord && bitmap.IsOk())
        return bitmap.GetSize();
    return size;
}

wxImage PlainDisabledImage(const wxImage& image)
{
    return KxDisabledImage(image, 0);
}

}  // namespace

KxwxBitmapButtonBase::KxwxBitmapButtonBase(wxWindow* parent, int id, const wxSize& size,
                                           const wxBitmap& bitmap, const wxBitmap& disabled,
                                           const wxString& label)
    : KxwxCustomButton(parent, id, SizeOrPicture(size, bitmap), label, kCentreLabelY)
{
    // The normal picture goes first, because an invalid disabled bitmap is replaced by one derived
    // from it.
    SetBitMap(bitmap);
    SetDisabledBitMap(disabled);
}

KxwxBitmapButtonBase::~KxwxBitmapButtonBase() = default;

wxImage KxwxBitmapButtonBase::PrepareImage(const wxBitmap& bitmap) const
{
    wxImage image = bitmap.ConvertToImage();
    const wxSize minSize = GetMinSize();
    // A width without a height scales the width alone: a 48 by 32 picture with the minimum size
    // (24, -1) becomes 24 by 32.
    if (minSize.x > 0 && image.IsOk())
        image.Rescale(minSize.x, minSize.y > 0 ? minSize.y : image.GetHeight(), mResizeQuality);
    if (image.IsOk() && !image.HasAlpha())
        image.InitAlpha();  // a mask becomes transparency
    return image;
}

wxBitmap KxwxBitmapButtonBase::preparedOrDerived(const wxBitmap& bitmap, const wxBitmap& current,
                                                 wxImage (*derive)(const wxImage&)) const
{
    if (bitmap.IsOk())
        return wxBitmap(PrepareImage(bitmap));
    // mBitmap was prepared when it was set; preparing it again changes its size only if the
    // minimum size has changed since. With neither picture valid, the current one stays.
    if (mBitmap.IsOk())
        return wxBitmap(derive(PrepareImage(mBitmap)));
    return current;
}

void KxwxBitmapButtonBase::SetBitMap(const wxBitmap& bitmap)
{
    // An invalid bitmap keeps the old picture. Derived pictures are not renewed here; passing an
    // invalid bitmap to their setters afterwards derives them from the new one.
    if (bitmap.IsOk())
        mBitmap = wxBitmap(PrepareImage(bitmap));
}

void KxwxBitmapButtonBase::SetDisabledBitMap(const wxBitmap& bitmap)
{
    mDisabledBitmap = preparedOrDerived(bitmap, mDisabledBitmap, PlainDisabledImage);
}

void KxwxBitmapButtonBase::paintLabel(wxDC& dc)
{
    const wxString label = GetLabel();
    setLabelFont(dc);
    wxCoord textWidth = 0;
    wxCoord textHeight = 0;
    dc.GetTextExtent(label, &textWidth, &textHeight);
    const wxSize size = dc.GetSize();
    // Halves rounded up on both sides, as the layouts were made with.
    const int dx = (mButtonFlags & kCentreLabelX) ? (size.x + 1) / 2 - (textWidth + 1) / 2 : 0;
    // A height of 25 and a text height of 12 give 13 - 6 = 7, to which the label offset is added.
    const int dy = (mButtonFlags & kCentreLabelY) ? (size.y + 1) / 2 - (textHeight + 1) / 2 : 0;
    dc.DrawText(label, mLabelOffsetX + dx, mLabelOffsetY + dy);
}

KxwxBitmapButton::KxwxBitmapButton(wxWindow* parent, int id, const wxSize& size,
                                   const wxBitmap& normal, const wxBitmap& disabled,
                                   const wxBitmap& selected, const wxBitmap& hover)
    : KxwxBitmapButtonBase(parent, id, size, normal, disabled, wxString())
{
    SetSelectedBitMap(selected);
    SetHoverBitMap(hover);
}

KxwxBitmapButton::~KxwxBitmapButton() = default;

void KxwxBitmapButton::SetSelectedBitMap(const wxBitmap& bitmap)
{
    mSelectedBitmap = preparedOrDerived(bitmap, mSelectedBitmap, KxSelectedImage);
}

void KxwxBitmapButton::SetHoverBitMap(const wxBitmap& bitmap)
{
    mHoverBitmap = preparedOrDerived(bitmap, mHoverBitmap, KxHoverImage);
}

const wxBitmap& KxwxBitmapButton::currentPicture() const
{
    // The value outlasts the state, so a selected button shows its selected picture at rest and
    // under the pointer; only the disabled state ignores it. Where the picture for a state is not
    // valid, the normal one is used.
    const bool selected = mButtonValue != 0;
    switch (mButtonState) {
    case kStateHover:
        if (selected && mSelectedBitmap.IsOk())
            return mSelectedBitmap;
        return mHoverBitmap.IsOk() ? mHoverBitmap : mBitmap;
    case kStateDisabled:
        return mDisabledBitmap.IsOk() ? mDisabledBitmap : mBitmap;
    case kStatePressed:
        return mSelectedBitmap.IsOk() ? mSelectedBitmap : mBitmap;
    default:
        if (selected && mSelectedBitmap.IsOk())
            return mSelectedBitmap;
        return mBitmap;
    }
}

// The parent is left alone: refreshing it from here would have it paint its
// children, this one included, again and again. The toolkit already paints
// the parent's background before a child, so the transparent parts of the
// picture show it.
void KxwxBitmapButton::paintDC(wxDC& dc)
{
    const wxBitmap& picture = currentPicture();
    // The last argument turns masks off: PrepareImage has already made a mask into alpha.
    if (picture.IsOk())
        dc.DrawBitmap(picture, 0, 0, false);
    if (!GetLabel().empty())
        KxwxBitmapButtonBase::paintLabel(dc);
}

// ---------------------------------------------------------------- combo box

wxIMPLEMENT_CLASS(KxwxComboBox, wxOwnerDrawnComboBox);
