// Owner-drawn buttons of the framework: a custom button with four visual
// states and an integer value, and picture buttons built on it, whose
// pressed, hover and disabled pictures may be derived from the normal one.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/image.h>
#include <wx/odcombo.h>

#include <cstdint>

// Pixel effects used to derive a picture button's pictures. Each returns a
// copy of the image with its colour bytes changed; alpha stays untouched.
wxImage KxSelectedImage(const wxImage& image);
wxImage KxHoverImage(const wxImage& image);
// Flags: 1 lightens before greying, 2 keeps half of the colour.
wxImage KxDisabledImage(const wxImage& image, int flags);

class KxwxCustomButton : public wxControl {
public:
    enum State : int32_t {
        kStateNormal = 0,
        kStatePressed = 1,
        kStateDisabled = 2,
        kStateHover = 3
    };
    enum Flags : int32_t {
        kCentreLabelX = 0x1,
        kCentreLabelY = 0x2,
        kForwardEnter = 0x400,
        kForwardLeave = 0x800,
        kForwardOtherMouse = 0x1000
    };

    KxwxCustomButton();
    KxwxCustomButton(wxWindow* parent, int id, const wxSize& size, const wxString& label,
                     int flags);
    ~KxwxCustomButton() override;

    void SetValue(int value);
    int GetValue() const { return mButtonValue; }
    // The visual state (State); read by tests and by code that mirrors it.
    int GetButtonState() const { return mButtonState; }

    bool Enable(bool enable = true) override;

    virtual void paintDC(wxDC& dc);
    virtual void paintLabel(wxDC& dc);

protected:
    void onPaintEvent(wxPaintEvent& event);
    void paintNow();

    void onMouseDown(wxMouseEvent& event);
    void onMouseReleased(wxMouseEvent& event);
    void onMouseLeftWindow(wxMouseEvent& event);
    void onMouseEnterWindow(wxMouseEvent& event);
    void onMouseMoved(wxMouseEvent& event);

    // Posts a copy of the event, in the parent's coordinates, to the parent
    // when the given forwarding flag is set.
    void forwardToParent(const wxMouseEvent& event, int32_t flag);
    // The resting state for the current value: pressed when selected.
    void settleState();
    void postClick();
    void setLabelFont(wxDC& dc) const;

    int32_t mButtonState = kStateNormal;
    int32_t mButtonValue = 0;
    int32_t mButtonFlags = 0;
    int32_t mLabelOffsetX = 0;
    int32_t mLabelOffsetY = 0;
    int32_t mLabelPointSize = -1;

private:
    wxDECLARE_DYNAMIC_CLASS(KxwxCustomButton);
    wxDECLARE_EVENT_TABLE();
};

class KxwxBitmapButtonBase : public KxwxCustomButton {
public:
    KxwxBitmapButtonBase(wxWindow* parent, int id, const wxSize& size, const wxBitmap& bitmap,
                         const wxBitmap& disabled, const wxString& label);
    ~KxwxBitmapButtonBase() override;

    void SetBitMap(const wxBitmap& bitmap);
    void SetDisabledBitMap(const wxBitmap& bitmap);

    void paintLabel(wxDC& dc) override;

protected:
    // Converts a picture to an image at the button's minimum size, with alpha.
    wxImage PrepareImage(const wxBitmap& bitmap) const;
    // The picture itself when valid, else the derived normal picture, else
    // the current one unchanged.
    wxBitmap preparedOrDerived(const wxBitmap& bitmap, const wxBitmap& current,
                               wxImage (*derive)(const wxImage&)) const;

    wxBitmap mBitmap;
    wxBitmap mDisabledBitmap;
    wxImageResizeQuality mResizeQuality = wxIMAGE_QUALITY_NORMAL;
};

class KxwxBitmapButton : public KxwxBitmapButtonBase {
public:
    KxwxBitmapButton(wxWindow* parent, int id, const wxSize& size, const wxBitmap& normal,
                     const wxBitmap& disabled, const wxBitmap& selected, const wxBitmap& hover);
    ~KxwxBitmapButton() override;

    void SetSelectedBitMap(const wxBitmap& bitmap);
    void SetHoverBitMap(const wxBitmap& bitmap);

    void paintDC(wxDC& dc) override;

protected:
    // The picture shown for the current state and value (may be invalid).
    const wxBitmap& currentPicture() const;

    wxBitmap mSelectedBitmap;
    wxBitmap mHoverBitmap;
};

// Owner-drawn combo box; registered so that the control wrapper can tell it
// from the other controls.
class KxwxComboBox : public wxOwnerDrawnComboBox {
public:
    using wxOwnerDrawnComboBox::wxOwnerDrawnComboBox;

private:
    wxDECLARE_CLASS(KxwxComboBox);
};
