/*
 * Gives the PSO dialogs translated texts, labels shortened to their room, date conversion between
 * record and picker, and a choice list that exists without a control. PSOChoiceData keeps item
 * texts, numbers and client data in three vectors that must stay equally long, with one selection
 * index beside them. Library edits enter through Edit and change these vectors; ShowIn copies the
 * state to a wxChoice, and TakeFrom brings back only the selected index. The list on screen may
 * hold shortened texts, so the whole text is always taken from the vectors.
 */
#include "KxwxPSOShared.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "KxLanguage.h"
#include "KxSystem.h"
#include "KxwxItem.h"
#include "KxwxTools.h"

// The key doubles as the default, so a key written as plain words can be shown as it is.
KxString PSOText(const char* key)
{
    return KxLanguage::Instance()->GetString(key, key);
}

wxString PSOTitle(const char* key)
{
    return KxStringTowxString(PSOText(key));
}

void PSOShowNoDataSource(wxWindow* parent)
{
    // The title is not translated: it is the same in every language.
    KxwxMessageDialog(parent, PSOText("PsoNoDataSrc"), "Message box", wxOK | wxCANCEL,
                      wxDefaultPosition);
}

void PSOShowLibraryText(wxWindow* dialog, int id, const KxString& text)
{
    // Whole, however long: the field's limit is for what a person types.
    KxwxItem(dialog, id).ChangeText(text, KxString());
}

// The count must not be negative: the cast would turn -1 into an enormous length.
wxString PSOLongestTyped(int characters)
{
    // Names are mostly lower-case letters and blanks: 'n' is as wide as
    // their average, where 'M' or 'W' would make every list far too wide.
    return wxString('n', static_cast<size_t>(characters));
}

wxString PSOFitted(const wxWindow* window, const wxString& text, int room)
{
    // A room of 0 or less means no limit. Past this line the text is wider than a positive room,
    // so the division below cannot be by zero.
    if (room <= 0 || window->GetTextExtent(text).x <= room)
        return text;
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    // From the share of the text that fits, one character less at a time.
    size_t length = text.length() * static_cast<size_t>(room) /
                    static_cast<size_t>(window->GetTextExtent(text).x);
    while (length > 0 && window->GetTextExtent(text.Left(length) + ellipsis).x > room) --length;
    // With 40 characters of 10 pixels, an ellipsis of 10 and a room of 100, the search starts at
    // 40 * 100 / 400 = 10, finds 110 too wide and ends at 9 characters. At length 0 the ellipsis
    // stands alone, even if it is wider than the room.
    return text.Left(length) + ellipsis;
}

void PSOShowFittedLabel(wxWindow* dialog, int id, const KxString& text)
{
    wxWindow* label = dialog->FindWindow(id);
    if (label == nullptr)
        return;
    // The label's minimum width is its room. A label without one reports -1, which PSOFitted takes
    // as no limit.
    KxwxItem(dialog, id)
        .SetText(
            wxStringToKxString(PSOFitted(label, KxStringTowxString(text), label->GetMinSize().x)),
            KxString());
}

wxDateTime PSOPickerMoment(const KxDate& date)
{
    const wxString text = wxString::FromUTF8(date.GetISOString("-", ":").c_str());
    wxDateTime moment;
    wxString::const_iterator end;
    // Local time: the picker shows the wall-clock day and time the record
    // names, also on the days the clocks change.
    if (!moment.ParseFormat(text, "%Y-%m-%dT%H:%M:%S", &end) || !moment.IsValid())
        return wxDateTime::Now();
    return moment;
}

// Takes only the day from the picker's value; the time comes from the hour and minute fields, with
// 0 seconds. wxDateTime counts months from 0, so March arrives as 2 and is stored as 3.
KxString PSORecordDate(const wxDateTime& day, int hour, int minute)
{
    const wxDateTime::Tm tm = day.GetTm(wxDateTime::Local);
    const KxDate date(tm.year, static_cast<int32_t>(tm.mon) + 1, tm.mday, hour, minute, 0);
    return date.GetISOString("-", ":");
}

PSOChoiceData::PSOChoiceData(const wxArrayString& items) : mItems(items.begin(), items.end())
{
    mNumbers.assign(mItems.size(), 0);
    mClientData.assign(mItems.size(), nullptr);
}

void PSOChoiceData::Edit(int code, const KxString& text)
{
    // The object passes itself as the item container, so the edit changes the vectors and no
    // control.
    KxwxSelectItemContainer(this, nullptr, code, text);
}

void PSOChoiceData::Select(int index)
{
    // -1 clears the selection; any other index outside the list is ignored and the old selection
    // stays. With 3 items, 2 is taken and 3 is not.
    if (index == -1 || (index >= 0 && index < Count()))
        mSelection = index;
}

KxString PSOChoiceData::ItemText(int index) const
{
    return index >= 0 && index < Count() ? wxStringToKxString(mItems[static_cast<size_t>(index)])
                                         : KxString();
}

bool PSOChoiceData::SelectText(const KxString& text, bool exact)
{
    // `exact` is the case flag of FindString: when false, upper and lower case count as equal.
    const int found = FindString(KxStringTowxString(text), exact);
    if (found == wxNOT_FOUND)
        return false;
    mSelection = found;
    return true;
}

void PSOChoiceData::SetItemNumber(int index, long number)
{
    if (index >= 0 && index < Count())
        mNumbers[static_cast<size_t>(index)] = number;
}

long PSOChoiceData::ItemNumber(int index) const
{
    // An index outside the list gives 0, the same as an item whose number was not set.
    return index >= 0 && index < Count() ? mNumbers[static_cast<size_t>(index)] : 0;
}

void PSOChoiceData::ShowIn(wxWindow* dialog, int id) const
{
    auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(id));
    if (choice == nullptr)
        return;
    const int least = choice->GetMinSize().x;
    // The control's width for a text of width 0 is what its border and arrow need. With a minimum
    // of 200 and 30 for these, 170 remain for the text; without a minimum the items are shown
    // whole.
    const int room = least > 0 ? least - choice->GetSizeFromTextSize(0).x : 0;
    wxArrayString shown;
    for (const wxString& item : mItems) shown.Add(PSOFitted(choice, item, room));
    bool same = shown.size() == choice->GetCount();
    for (unsigned i = 0; same && i < shown.size(); ++i) same = choice->GetString(i) == shown[i];
    // Set empties the control and drops its selection, so it is called only for a changed list,
    // and the selection is compared afterwards.
    if (!same)
        choice->Set(shown);
    if (choice->GetSelection() != mSelection)
        choice->SetSelection(mSelection);
    KxwxTellWholeSelection(choice, KxStringTowxString(SelectedText()));
}

// Reads by index, which fits only while the control still lists the same items in the same order;
// call this before the items are edited.
void PSOChoiceData::TakeFrom(wxWindow* dialog, int id)
{
    if (auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(id))) {
        Select(choice->GetSelection());
        KxwxTellWholeSelection(choice, KxStringTowxString(SelectedText()));
    }
}

unsigned int PSOChoiceData::GetCount() const
{
    return static_cast<unsigned int>(mItems.size());
}

wxString PSOChoiceData::GetString(unsigned int n) const
{
    return n < mItems.size() ? mItems[n] : wxString();
}

void PSOChoiceData::SetString(unsigned int n, const wxString& s)
{
    if (n < mItems.size())
        mItems[n] = s;
}

void PSOChoiceData::SetSelection(int n)
{
    Select(n);
}

int PSOChoiceData::GetSelection() const
{
    return mSelection;
}

int PSOChoiceData::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos,
                                 void** clientData, wxClientDataType)
{
    // A position past the end appends.
    const size_t at = std::min<size_t>(pos, mItems.size());
    for (size_t i = 0; i < items.GetCount(); ++i) {
        mItems.insert(mItems.begin() + static_cast<std::ptrdiff_t>(at + i), items[i]);
        mNumbers.insert(mNumbers.begin() + static_cast<std::ptrdiff_t>(at + i), 0);
        mClientData.insert(mClientData.begin() + static_cast<std::ptrdiff_t>(at + i),
                           clientData != nullptr ? clientData[i] : nullptr);
    }
    // As a choice on screen: the selected item moves with the items put
    // before it.
    if (mSelection >= static_cast<int>(at))
        mSelection += static_cast<int>(items.GetCount());
    return static_cast<int>(at + items.GetCount()) - 1;
}

void PSOChoiceData::DoSetItemClientData(unsigned int n, void* clientData)
{
    if (n < mClientData.size())
        mClientData[n] = clientData;
}

void* PSOChoiceData::DoGetItemClientData(unsigned int n) const
{
    return n < mClientData.size() ? mClientData[n] : nullptr;
}

void PSOChoiceData::DoClear()
{
    mItems.clear();
    mNumbers.clear();
    mClientData.clear();
    mSelection = -1;
}

void PSOChoiceData::DoDeleteOneItem(unsigned int pos)
{
    if (pos >= mItems.size())
        return;
    const auto at = static_cast<std::ptrdiff_t>(pos);
    // All three vectors lose the same position, or numbers and client data would slide to other
    // items. Deleting item 1 moves a selection of 3 to 2; deleting the selected item leaves none.
    mItems.erase(mItems.begin() + at);
    mNumbers.erase(mNumbers.begin() + at);
    mClientData.erase(mClientData.begin() + at);
    if (mSelection == static_cast<int>(pos))
        mSelection = -1;
    else if (mSelection > static_cast<int>(pos))
        --mSelection;
}
