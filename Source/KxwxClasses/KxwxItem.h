// The control wrapper: window code names a control by its identifier under a
// parent and talks to it through one vocabulary (text, value, items, states),
// whatever kind of control it is. A short-lived value on the stack; it owns
// nothing. A missing control is never an error: every operation then does
// nothing or answers a fixed "nothing" value. A wrapper can also stand for a
// sizer, so that a whole group of controls is enabled, shown or coloured.
#pragma once

#include <wx/clntdata.h>

#include "KxString.h"

class wxWindow;
class wxControl;
class wxSizer;
class wxColour;
class wxValidator;
class wxControlWithItems;
class wxItemContainer;
class wxItemContainerImmutable;
class wxBookCtrlBase;
class wxTextCtrl;
class wxStaticText;
class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxRadioBox;
class wxChoice;
class wxComboBox;
class wxSlider;
class wxGauge;
class wxSpinCtrl;
class wxListBox;
class wxListCtrl;
class wxSearchCtrl;
class wxGenericHyperlinkCtrl;
class wxStaticBitmap;
class wxToggleButton;
class KxwxComboBox;
class KxwxCustomButton;

// The client object of one list item: an int the window attaches to it.
class KxwxClientData : public wxClientData {
public:
    explicit KxwxClientData(int value) : mValue(value) {}
    int GetValue() const { return mValue; }

private:
    int mValue;
};

class KxwxItem {
public:
    // The window with that identifier: the parent itself or one of its
    // descendants. The empty wrapper for a null parent or an unknown id.
    KxwxItem(wxWindow* parent, long id);
    explicit KxwxItem(wxWindow* window);
    // Sizer mode; a static box sizer's box stands as the control.
    explicit KxwxItem(wxSizer* sizer);

    // Texts. With a key, the text shown is the key's translation with the
    // text as its default; an empty translation leaves the control as it
    // was (and records the key with the control's own text).
    KxString GetText() const;
    void SetText(const KxString& text, const KxString& key);
    // A text control's value changes without a change event.
    void ChangeText(const KxString& text, const KxString& key);
    // fitFlags & 7: shorten the text to the control's width (the flags of
    // KxStringTools::ShortenStr).
    void DoSetText(const KxString& text, long fitFlags);
    // The text shortened to at most `width` pixels, its start kept and "..."
    // for the rest: a text from the library stays inside its cell, however
    // long it came.
    void SetTextWithin(const KxString& text, int width);
    void SetToolTip(const KxString& text, const KxString& key);

    // The value: checked state, selected index, position or number.
    int GetValue() const;
    int SetValue(int value);
    bool GetBool() const { return GetValue() != 0; }
    void SetBool(bool value) { SetValue(value ? 1 : 0); }
    int GetMaxValue() const;
    void SetMinValue(int value);
    void SetMaxValue(int value);

    // Items. On list-like controls SetIndexedText's index is a list-edit
    // code (eKxListEdit); index -1 of GetIndexedText is the selected item.
    // An index outside a radio box's buttons, a book's pages or a list's
    // items (-1 clears a list's selection) is ignored wherever it would
    // select or rename one. A choice answers the whole name of an entry it
    // shows shortened (KxwxShortenEntries).
    int GetCount() const;
    bool IsEmpty() const;
    KxString GetIndexedText(int index) const;
    void SetIndexedText(int index, const KxString& text, const KxString& key);
    int GetIndex(const KxString& text) const;
    void SetIndex(long index);
    int Find(const KxString& text, bool caseSensitive) const;
    bool SelectText(const KxString& text, bool caseSensitive);
    void Clear();

    // States; in sizer mode for every window of the sizer.
    void Enable(bool enable);
    bool IsEnabled() const;
    void Show(bool show);
    void SetFocus();
    void SetBackgroundColor(const wxColour& colour);
    // 0: the sizer holding the control; 1: the one holding the top sizer of
    // that sizer's window.
    void Layout(int level);
    void SetValidator(const wxValidator& validator);

    // An int attached to each item of a control with items.
    void SetIndexedData(int index, int value);
    int GetIndexedData(int index) const;
    int GetData() const { return GetIndexedData(GetValue()); }
    wxControlWithItems* GetControlWithItems() const;

    // "&" doubled, so that a label shows it instead of taking a mnemonic.
    static KxString ConvertAmpersand(const KxString& text);

private:
    void InitControls();
    KxString FitText(const KxString& text, long fitFlags, int available) const;
    void ShowText(const KxString& fitted);
    void ShowColorTypeIcon(const KxString& colorType);
    // The radio box or the item list of a list-like kind; null otherwise.
    wxItemContainerImmutable* ItemsOrButtons() const;
    // The item list of a choice, list box or (owner-drawn) combo box.
    wxItemContainer* ItemList() const;
    int SelectedItem() const;
    bool SelectItem(int index);
    bool HasItemTexts() const { return ItemsOrButtons() != nullptr; }

    wxWindow* mWindow = nullptr;
    wxControl* mControl = nullptr;
    wxSizer* mSizer = nullptr;
    // The kind: at most one of these is set.
    wxBookCtrlBase* mBook = nullptr;
    wxTextCtrl* mTextCtrl = nullptr;
    wxStaticText* mStaticText = nullptr;
    wxButton* mButton = nullptr;
    wxCheckBox* mCheckBox = nullptr;
    wxRadioButton* mRadioButton = nullptr;
    wxRadioBox* mRadioBox = nullptr;
    wxChoice* mChoice = nullptr;
    wxComboBox* mComboBox = nullptr;
    KxwxComboBox* mOwnerDrawnComboBox = nullptr;
    wxSlider* mSlider = nullptr;
    wxGauge* mGauge = nullptr;
    wxSpinCtrl* mSpinCtrl = nullptr;
    wxListBox* mListBox = nullptr;
    wxListCtrl* mListCtrl = nullptr;
    KxwxCustomButton* mCustomButton = nullptr;
    wxSearchCtrl* mSearchCtrl = nullptr;
    // The native link and the drawn one that keeps the colours it is given.
    wxGenericHyperlinkCtrl* mHyperlink = nullptr;
    wxStaticBitmap* mStaticBitmap = nullptr;
    wxToggleButton* mToggleButton = nullptr;
};
