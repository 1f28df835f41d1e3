#include "KxwxItem.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/srchctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/window.h>

#include <algorithm>
#include <string>

#include "KxLanguage.h"
#include "KxStringTools.h"
#include "KxwxCustomButton.h"
#include "KxwxTools.h"
#include "KxwxToolsBitmaps.h"
#include "KxwxTypingLimit.h"

namespace {

// Room left beside a fitted text.
constexpr int kFitMargin = 8;
constexpr long kFitFlagsMask = 7;
// Fitting that keeps the text's start (neither end flag of ShortenStr).
constexpr long kFitKeepStart = 4;

// The colour-space icons of the tool bitmaps.
constexpr unsigned long kIconGray = 2;
constexpr unsigned long kIconRGB = 3;
constexpr unsigned long kIconCMYK = 4;
constexpr unsigned long kIconFirstSpot = 5;  // "1CLR"; "8CLR" is 12
constexpr unsigned long kIconLab = 13;
constexpr unsigned long kNoIcon = ~0ul;

wxString ToWx(const KxString& text)
{
    return KxStringTowxString(text);
}

KxString ToKx(const wxString& text)
{
    return wxStringToKxString(text);
}

KxString Decimal(int value)
{
    return KxString(std::to_string(value).c_str());
}

int ReadInt(const wxString& text)
{
    return static_cast<int>(ToKx(text).atol());
}

// The text to show for (text, key): the key's translation with the text as
// default, or the text itself without a key.
KxString Translated(const KxString& text, const KxString& key)
{
    return key.isEmpty() ? text : KxLanguage::Instance()->GetString(key, text);
}

// Asks once more for a key whose translation came out empty, with what the
// control shows now as default: a key nobody translated is recorded in the
// missing-strings table with the control's own text.
void RecordKey(const KxString& key, const KxString& current)
{
    KxLanguage::Instance()->GetString(key, current);
}

bool ContainsText(const KxString& text, const char* part)
{
    return text.find(part, 0, false) >= 0;
}

unsigned long ColorTypeIcon(const KxString& type)
{
    if (type == "GRAY")
        return kIconGray;
    if (ContainsText(type, "RGB"))
        return kIconRGB;
    if (type == "CMYK")
        return kIconCMYK;
    for (unsigned long n = 1; n <= 8; ++n) {
        if (type == KxString::printf("%luCLR", n))
            return kIconFirstSpot + n - 1;
    }
    if (ContainsText(type, "Lab"))
        return kIconLab;
    return kNoIcon;
}

bool InRange(long index, long count)
{
    return index >= 0 && index < count;
}

// Sets the kind pointer when the control is of that kind.
template <class Kind>
bool IsKind(wxControl* control, Kind*& kind)
{
    kind = dynamic_cast<Kind*>(control);
    return kind != nullptr;
}

}  // namespace

// ---------------------------------------------------------------- construction

KxwxItem::KxwxItem(wxWindow* parent, long id)
{
    if (parent != nullptr)
        mWindow = parent->FindWindow(id);
    InitControls();
}

KxwxItem::KxwxItem(wxWindow* window) : mWindow(window)
{
    InitControls();
}

KxwxItem::KxwxItem(wxSizer* sizer) : mSizer(sizer)
{
    if (auto* boxSizer = dynamic_cast<wxStaticBoxSizer*>(sizer))
        mControl = boxSizer->GetStaticBox();
}

// The first kind that the control is wins. On this toolkit a combo box is
// also a choice, so it is asked for before the choice to stay a combo box.
void KxwxItem::InitControls()
{
    mControl = dynamic_cast<wxControl*>(mWindow);
    wxControl* c = mControl;
    if (c == nullptr)
        return;
    IsKind(c, mTextCtrl) || IsKind(c, mStaticText) || IsKind(c, mButton) ||
        IsKind(c, mToggleButton) || IsKind(c, mCheckBox) || IsKind(c, mRadioButton) ||
        IsKind(c, mRadioBox) || IsKind(c, mComboBox) || IsKind(c, mChoice) || IsKind(c, mSlider) ||
        IsKind(c, mGauge) || IsKind(c, mSpinCtrl) || IsKind(c, mListBox) || IsKind(c, mListCtrl) ||
        IsKind(c, mCustomButton) || IsKind(c, mBook) || IsKind(c, mSearchCtrl) ||
        IsKind(c, mHyperlink) || IsKind(c, mStaticBitmap) || IsKind(c, mOwnerDrawnComboBox);
}

// ---------------------------------------------------------------- item lists

wxItemContainerImmutable* KxwxItem::ItemsOrButtons() const
{
    if (mRadioBox != nullptr)
        return mRadioBox;
    return ItemList();
}

wxItemContainer* KxwxItem::ItemList() const
{
    if (mChoice != nullptr)
        return mChoice;
    if (mListBox != nullptr)
        return mListBox;
    if (mComboBox != nullptr)
        return mComboBox;
    if (mOwnerDrawnComboBox != nullptr)
        return mOwnerDrawnComboBox;
    return nullptr;
}

// -1 with no selection; the first selected item of a multiple-selection
// list box (which refuses to answer one selection).
int KxwxItem::SelectedItem() const
{
    if (mListBox != nullptr && mListBox->HasMultipleSelection()) {
        wxArrayInt selections;
        return mListBox->GetSelections(selections) > 0 ? selections[0] : -1;
    }
    wxItemContainerImmutable* items = ItemsOrButtons();
    return items != nullptr ? items->GetSelection() : -1;
}

// Selects item n of a list-like control or button n of a radio box; -1
// clears a list's selection. Any other index is ignored (the toolkit would
// assert on it).
bool KxwxItem::SelectItem(int index)
{
    wxItemContainerImmutable* items = ItemsOrButtons();
    if (items == nullptr)
        return false;
    const int count = static_cast<int>(items->GetCount());
    const bool mayClear = mRadioBox == nullptr;
    if (!InRange(index, count) && !(mayClear && index == -1))
        return false;
    items->SetSelection(index);
    return true;
}

// ---------------------------------------------------------------- texts

KxString KxwxItem::ConvertAmpersand(const KxString& text)
{
    return text.replace("&", "&&", false);
}

KxString KxwxItem::GetText() const
{
    if (mTextCtrl != nullptr)
        return ToKx(mTextCtrl->GetValue());
    if (mSearchCtrl != nullptr)
        return ToKx(mSearchCtrl->GetValue());
    if (mStaticText != nullptr)
        return ToKx(mStaticText->GetLabelText());
    if (mChoice != nullptr || mListBox != nullptr) {
        const int selected = SelectedItem();
        if (selected >= 0)
            return KxwxWholeEntry(ItemList(), static_cast<unsigned>(selected));
    }
    if (mComboBox != nullptr)
        return ToKx(mComboBox->GetValue());
    if (mOwnerDrawnComboBox != nullptr)
        return ToKx(mOwnerDrawnComboBox->GetValue());
    if (mSpinCtrl != nullptr)
        return Decimal(mSpinCtrl->GetValue());
    if (mControl != nullptr)
        return ToKx(mControl->GetLabel());
    return KxString();
}

void KxwxItem::SetText(const KxString& text, const KxString& key)
{
    const KxString shown = Translated(text, key);
    if (shown.isEmpty() && !key.isEmpty()) {
        RecordKey(key, GetText());
        return;
    }
    DoSetText(shown, 0);
}

void KxwxItem::ChangeText(const KxString& text, const KxString& key)
{
    if (mTextCtrl == nullptr && mSearchCtrl == nullptr) {
        SetText(text, key);
        return;
    }
    const KxString shown = Translated(text, key);
    if (shown.isEmpty() && !key.isEmpty()) {
        RecordKey(key, GetText());
        return;
    }
    if (mTextCtrl != nullptr)
        KxwxWriteText(mTextCtrl, ToWx(shown), false);
    else
        mSearchCtrl->ChangeValue(ToWx(shown));
}

// The longest shortened form that fits the available width, found by
// bisection over the lengths from 2 to the text's length.
KxString KxwxItem::FitText(const KxString& text, long fitFlags, int available) const
{
    if (mWindow == nullptr || (fitFlags & kFitFlagsMask) == 0)
        return text;
    const auto fits = [&](const KxString& candidate) {
        return mWindow->GetTextExtent(ToWx(candidate)).x <= available;
    };
    if (fits(text))
        return text;
    int low = 2;
    int high = text.length();
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (fits(KxStringTools::ShortenStr(text, middle, fitFlags)))
            low = middle;
        else
            high = middle;
    }
    return KxStringTools::ShortenStr(text, low, fitFlags);
}

void KxwxItem::ShowColorTypeIcon(const KxString& colorType)
{
    const unsigned long icon = ColorTypeIcon(colorType);
    mStaticBitmap->SetBitmap(icon == kNoIcon ? wxNullBitmap : ToolsBitmapsFunc(icon));
}

namespace {

// A label set again unchanged would still make the toolkit measure the
// control anew (and a static text resize itself): the translations and the
// library's updates mostly repeat what a control already shows.
void ChangeLabel(wxWindow* control, const wxString& label)
{
    if (control->GetLabel() != label)
        control->SetLabel(label);
}

}  // namespace

void KxwxItem::DoSetText(const KxString& text, long fitFlags)
{
    if (mControl == nullptr)
        return;
    const int available = mWindow != nullptr ? mWindow->GetClientSize().x - kFitMargin : 0;
    ShowText(FitText(text, fitFlags, available));
}

void KxwxItem::SetTextWithin(const KxString& text, int width)
{
    if (mControl == nullptr)
        return;
    // Without a width (a control the layout leaves at its best size) there
    // is no cell to keep to.
    ShowText(width > 0 ? FitText(text, kFitKeepStart, width - kFitMargin) : text);
}

void KxwxItem::ShowText(const KxString& fitted)
{
    const wxString shown = ToWx(fitted);
    const wxString before = mControl->GetLabel();
    if (mTextCtrl != nullptr) {
        KxwxWriteText(mTextCtrl, shown, true);
    } else if (mSearchCtrl != nullptr) {
        mSearchCtrl->SetValue(shown);
    } else if (mStaticText != nullptr) {
        ChangeLabel(mStaticText, fitted.isEmpty() ? wxString(" ") : ToWx(ConvertAmpersand(fitted)));
    } else if (mButton != nullptr || mToggleButton != nullptr) {
        ChangeLabel(mControl, ToWx(ConvertAmpersand(fitted)));
    } else if (ItemList() != nullptr) {
        const int selected = SelectedItem();
        if (selected >= 0)
            ItemList()->SetString(static_cast<unsigned>(selected), shown);
    } else if (mSpinCtrl != nullptr) {
        mSpinCtrl->SetValue(shown);
    } else if (mHyperlink != nullptr) {
        mHyperlink->SetLabel(shown);
        mHyperlink->Refresh();
    } else if (mStaticBitmap != nullptr) {
        ShowColorTypeIcon(fitted);
        return;
    } else {
        ChangeLabel(mControl, shown);
    }
    // A button, check box or radio button grows to hold a longer text, and
    // so does a label of a design width, their window laid out again. A
    // label of no width of its own may hold any text from the library and
    // is left to its window's layout (a field scrolls). A text set again
    // unchanged is not measured again.
    if (mControl->GetLabel() == before)
        return;
    const bool designed = mControl->GetMinSize().x >= 0;
    if ((mStaticText != nullptr && designed) || mButton != nullptr || mToggleButton != nullptr ||
        mCheckBox != nullptr || mRadioButton != nullptr)
        KxwxGrowToContent(mControl);
}

void KxwxItem::SetToolTip(const KxString& text, const KxString& key)
{
    const KxString shown = Translated(text, key);
    if (mControl == nullptr)
        return;
    if (shown.isEmpty() && !key.isEmpty()) {
        const wxString tip = mControl->GetToolTipText();
        if (!tip.empty())
            RecordKey(key, ToKx(tip));
        return;
    }
    KxwxSetOwnToolTip(mControl, ToWx(shown));
}

// ---------------------------------------------------------------- value

int KxwxItem::GetValue() const
{
    if (mCheckBox != nullptr)
        return mCheckBox->GetValue() ? 1 : 0;
    if (mRadioButton != nullptr)
        return mRadioButton->GetValue() ? 1 : 0;
    if (mToggleButton != nullptr)
        return mToggleButton->GetValue() ? 1 : 0;
    if (ItemsOrButtons() != nullptr)
        return SelectedItem();
    if (mListCtrl != nullptr)
        return static_cast<int>(mListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    if (mSlider != nullptr)
        return mSlider->GetValue();
    if (mGauge != nullptr)
        return mGauge->GetValue();
    if (mSpinCtrl != nullptr)
        return mSpinCtrl->GetValue();
    if (mTextCtrl != nullptr)
        return ReadInt(mTextCtrl->GetValue());
    if (mStaticText != nullptr)
        return ReadInt(mStaticText->GetLabel());
    if (mCustomButton != nullptr)
        return mCustomButton->GetValue();
    if (mBook != nullptr)
        return mBook->GetSelection();
    return -1;
}

// Answers 0, or the previous page of a book control.
int KxwxItem::SetValue(int value)
{
    if (mSpinCtrl != nullptr) {
        mSpinCtrl->SetValue(value);
        return 0;
    }
    if (value == GetValue())
        return 0;
    if (mCheckBox != nullptr) {
        mCheckBox->SetValue(value > 0);
    } else if (mRadioButton != nullptr) {
        mRadioButton->SetValue(value > 0);
    } else if (mToggleButton != nullptr) {
        mToggleButton->SetValue(value != 0);
    } else if (mRadioBox != nullptr) {
        SelectItem(value);
    } else if (ItemList() != nullptr) {
        SelectItem(value < -1 ? -1 : value);
    } else if (mListCtrl != nullptr) {
        KxwxListCtrlSetSelection(mListCtrl, value);
    } else if (mSlider != nullptr) {
        mSlider->SetValue(value);
    } else if (mGauge != nullptr) {
        // The toolkit asserts on a value outside the range: a full or an
        // empty bar instead.
        const int range = mGauge->GetRange();
        mGauge->SetValue(value < 0 ? 0 : (value > range ? range : value));
    } else if (mTextCtrl != nullptr) {
        KxwxWriteText(mTextCtrl, ToWx(Decimal(value)), true);
    } else if (mSearchCtrl != nullptr) {
        mSearchCtrl->SetValue(ToWx(Decimal(value)));
    } else if (mStaticText != nullptr) {
        ChangeLabel(mStaticText, ToWx(Decimal(value)));
    } else if (mCustomButton != nullptr) {
        mCustomButton->SetValue(value);
    } else if (mBook != nullptr) {
        if (InRange(value, static_cast<long>(mBook->GetPageCount())))
            return mBook->SetSelection(static_cast<size_t>(value));
    } else if (mHyperlink != nullptr) {
        mHyperlink->SetURL(ToWx(Decimal(value)));
    }
    return 0;
}

int KxwxItem::GetMaxValue() const
{
    if (ItemsOrButtons() != nullptr)
        return static_cast<int>(ItemsOrButtons()->GetCount()) - 1;
    if (mBook != nullptr)
        return static_cast<int>(mBook->GetPageCount()) - 1;
    if (mListCtrl != nullptr)
        return mListCtrl->GetItemCount() - 1;
    if (mSlider != nullptr)
        return mSlider->GetMax();
    if (mGauge != nullptr)
        return mGauge->GetRange();
    if (mSpinCtrl != nullptr)
        return mSpinCtrl->GetMax();
    return 1;
}

void KxwxItem::SetMinValue(int value)
{
    if (mSlider != nullptr)
        mSlider->SetRange(value, mSlider->GetMax());
    else if (mSpinCtrl != nullptr)
        mSpinCtrl->SetRange(value, mSpinCtrl->GetMax());
}

void KxwxItem::SetMaxValue(int value)
{
    if (mSlider != nullptr)
        mSlider->SetRange(mSlider->GetMin(), value);
    else if (mGauge != nullptr)
        mGauge->SetRange(value);
    else if (mSpinCtrl != nullptr)
        mSpinCtrl->SetRange(mSpinCtrl->GetMin(), value);
    else if (mTextCtrl != nullptr)
        KxwxLimitTyping(mTextCtrl, value);
}

// ---------------------------------------------------------------- items

int KxwxItem::GetCount() const
{
    if (ItemsOrButtons() != nullptr)
        return static_cast<int>(ItemsOrButtons()->GetCount());
    if (mListCtrl != nullptr)
        return mListCtrl->GetItemCount();
    if (mBook != nullptr)
        return static_cast<int>(mBook->GetPageCount());
    if (mTextCtrl != nullptr)
        return static_cast<int>(mTextCtrl->GetValue().length());
    if (mStaticText != nullptr)
        return static_cast<int>(mStaticText->GetLabel().length());
    return -1;
}

bool KxwxItem::IsEmpty() const
{
    if (mTextCtrl != nullptr)
        return mTextCtrl->GetLastPosition() == 0;
    return GetCount() <= 0;
}

KxString KxwxItem::GetIndexedText(int index) const
{
    if (index == -1) {
        index = GetValue();
        if (index < 0)
            return KxString();
    }
    wxItemContainerImmutable* items = ItemsOrButtons();
    if (items == nullptr)
        return GetText();
    if (!InRange(index, static_cast<long>(items->GetCount())))
        return KxString();
    return KxwxWholeEntry(items, static_cast<unsigned>(index));
}

void KxwxItem::SetIndexedText(int index, const KxString& text, const KxString& key)
{
    KxString shown = text;
    if (index >= 0 && !key.isEmpty()) {
        shown = Translated(text, key);
        if (shown.isEmpty()) {
            const KxString current = GetIndexedText(index);
            RecordKey(key, current);
            if (!current.isEmpty())
                return;
            shown = key;
        }
    }
    if (mRadioBox != nullptr) {
        if (InRange(index, static_cast<long>(mRadioBox->GetCount())))
            mRadioBox->SetString(static_cast<unsigned>(index), ToWx(shown));
    } else if (mChoice != nullptr) {
        KxwxSelectChoice(mChoice, index, shown);
    } else if (ItemList() != nullptr) {
        KxwxSelectItemContainer(ItemList(), mControl, index, shown);
    } else if (mListCtrl != nullptr) {
        KxwxSelectListCtrl(mListCtrl, index, shown);
    } else if (mBook != nullptr) {
        if (InRange(index, static_cast<long>(mBook->GetPageCount())))
            mBook->SetPageText(static_cast<size_t>(index), ToWx(shown));
    } else {
        SetText(shown, KxString());
    }
}

// Kinds without items answer their text for every index, so only index 0
// can match them; their "maximum" may be any number and is not walked.
int KxwxItem::GetIndex(const KxString& text) const
{
    const int last = GetMaxValue();
    if (last < 0)
        return -1;
    if (!HasItemTexts())
        return GetText() == text ? 0 : -1;
    for (int i = 0; i <= last; ++i) {
        if (GetIndexedText(i) == text)
            return i;
    }
    return -1;
}

void KxwxItem::SetIndex(long index)
{
    if (mTextCtrl != nullptr) {
        if (index >= 0 && index <= mTextCtrl->GetLastPosition())
            mTextCtrl->SetInsertionPoint(index);
    } else if (mChoice != nullptr) {
        if (index >= -1 && index < static_cast<long>(mChoice->GetCount()))
            mChoice->SetSelection(static_cast<int>(index));
    }
}

int KxwxItem::Find(const KxString& text, bool caseSensitive) const
{
    if (mChoice == nullptr && mListBox == nullptr && mComboBox == nullptr && mRadioBox == nullptr)
        return -1;
    const wxItemContainerImmutable* items = ItemsOrButtons();
    const wxString wanted = ToWx(text);
    // The toolkit counts a choice's entries one by one at each asking.
    const unsigned count = items->GetCount();
    for (unsigned i = 0; i < count; ++i) {
        if (ToWx(KxwxWholeEntry(items, i)).IsSameAs(wanted, caseSensitive))
            return static_cast<int>(i);
    }
    return wxNOT_FOUND;
}

bool KxwxItem::SelectText(const KxString& text, bool caseSensitive)
{
    const int index = Find(text, caseSensitive);
    return index >= 0 && SelectItem(index);
}

void KxwxItem::Clear()
{
    if (mTextCtrl != nullptr) {
        KxwxWriteText(mTextCtrl, wxString(), true);
    } else if (mChoice != nullptr || mListBox != nullptr) {
        ItemList()->Clear();
    } else if (mComboBox != nullptr) {
        mComboBox->Clear();  // the items and the edit text
    } else if (mOwnerDrawnComboBox != nullptr) {
        static_cast<wxItemContainer*>(mOwnerDrawnComboBox)->Clear();
    } else if (mListCtrl != nullptr) {
        mListCtrl->ClearAll();
    } else if (mControl != nullptr) {
        mControl->SetLabel(wxString());
    }
}

// ---------------------------------------------------------------- states

// A static box sizer's box carries the group's state, so that the group can
// be asked whether it is enabled.
void KxwxItem::Enable(bool enable)
{
    if (mSizer != nullptr) {
        KxwxEnableSizer(mSizer, enable);
        if (mControl != nullptr)
            mControl->Enable(enable);
    } else if (mWindow != nullptr) {
        mWindow->Enable(enable);
    }
}

bool KxwxItem::IsEnabled() const
{
    if (mSizer != nullptr)
        return mControl != nullptr && mControl->IsEnabled();
    return mWindow != nullptr && mWindow->IsEnabled();
}

void KxwxItem::Show(bool show)
{
    if (mSizer != nullptr)
        mSizer->ShowItems(show);
    else if (mWindow != nullptr)
        mWindow->Show(show);
}

void KxwxItem::SetFocus()
{
    if (mWindow != nullptr)
        mWindow->SetFocus();
}

void KxwxItem::SetBackgroundColor(const wxColour& colour)
{
    if (mSizer != nullptr)
        KxwxSetSizerBackgroundColor(mSizer, colour);
    else if (mWindow != nullptr)
        mWindow->SetBackgroundColour(colour);
}

void KxwxItem::Layout(int level)
{
    wxSizer* sizer = mSizer;
    if (sizer == nullptr && mControl != nullptr)
        sizer = mControl->GetContainingSizer();
    if (sizer == nullptr || (level != 0 && level != 1))
        return;
    if (level == 0) {
        sizer->Layout();
        return;
    }
    wxWindow* window = sizer->GetContainingWindow();
    wxSizer* top = window != nullptr ? window->GetSizer() : nullptr;
    if (top == nullptr)
        return;
    const KxwxItem topItem(top);
    wxSizer* outer = topItem.mControl != nullptr ? topItem.mControl->GetContainingSizer() : top;
    if (outer != nullptr)
        outer->Layout();
}

void KxwxItem::SetValidator(const wxValidator& validator)
{
    // The spin control of this toolkit is one native window with no text
    // field of its own, so the window's validator serves both.
    if (mWindow != nullptr)
        mWindow->SetValidator(validator);
}

// ---------------------------------------------------------------- client data

wxControlWithItems* KxwxItem::GetControlWithItems() const
{
    // Choices, list boxes and combo boxes among others.
    return dynamic_cast<wxControlWithItems*>(mWindow);
}

void KxwxItem::SetIndexedData(int index, int value)
{
    wxControlWithItems* control = GetControlWithItems();
    if (control == nullptr || !InRange(index, GetCount()))
        return;
    // A list that keeps untyped data cannot take objects; the toolkit
    // asserts on the mix.
    if (control->HasClientUntypedData())
        return;
    control->SetClientObject(static_cast<unsigned>(index), new KxwxClientData(value));
}

int KxwxItem::GetIndexedData(int index) const
{
    wxControlWithItems* control = GetControlWithItems();
    if (control == nullptr || !InRange(index, GetCount()) || !control->HasClientObjectData())
        return 0;
    const auto* data =
        dynamic_cast<const KxwxClientData*>(control->GetClientObject(static_cast<unsigned>(index)));
    return data != nullptr ? data->GetValue() : 0;
}
