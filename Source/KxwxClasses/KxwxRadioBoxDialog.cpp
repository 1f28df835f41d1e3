/*
 * Builds a dialog of radio buttons from one flat list of strings and reports which choice was
 * picked. The first entry is the title, the second the prompt, and the rest are choices mixed with
 * marker strings that add a separator line or a bitmap. The constructor settles the preselected
 * index first, because building the controls reads it to check a button and record the starting
 * result. After that each radio event overwrites the stored index and text, which the two getters
 * return.
 */
#include "KxwxRadioBoxDialog.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "KxLanguage.h"
#include "KxShownName.h"
#include "KxwxTools.h"

const char* const kKxRadioBoxSeparator = "AddSeparator";
const char* const kKxRadioBoxBitmap = "AddBitmap";

namespace {

constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
constexpr int kTitleEntry = 0;
constexpr int kPromptEntry = 1;
constexpr int kFirstChoiceEntry = 2;
// The widest a prompt stands before it wraps: a long one from the library
// wraps to lines instead of widening the dialog beyond the screen.
constexpr int kPromptWidth = 400;

bool IsChoice(const KxString& entry)
{
    return entry != kKxRadioBoxSeparator && entry != kKxRadioBoxBitmap;
}

// Each button's current label is the key for its translation. Spacers in the sizer have no window,
// so the cast gives null and they are passed over.
void TranslateButtons(wxSizer* buttons)
{
    for (wxSizerItem* item : buttons->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(item->GetWindow())) {
            const KxString label = wxStringToKxString(button->GetLabel());
            button->SetLabel(KxStringTowxString(KxLanguage::Instance()->Translate(label)));
        }
    }
}

}  // namespace

wxBEGIN_EVENT_TABLE(KxwxRadioBoxDialog, wxDialog)
    EVT_RADIOBUTTON(wxID_ANY, KxwxRadioBoxDialog::OnDialogEvent)
wxEND_EVENT_TABLE()

KxwxRadioBoxDialog::KxwxRadioBoxDialog(wxWindow* parent, const KxArray<KxString>& entries,
                                       const KxString& title, int initialIndex, const wxSize& size,
                                       const wxPoint& position)
    : wxDialog(parent, wxID_ANY, KxStringTowxString(title), position, size, kDialogStyle, "dialog")
{
    const int choices = CountChoices(entries);
    // An index outside the choices falls back to the first one. With three choices, 2 is kept,
    // while 3 and -1 both become 0.
    mInitialIndex = initialIndex >= 0 && initialIndex < choices ? initialIndex : 0;
    DoCreateRadioBoxSizer(this, entries);
    KxwxKeepTheInside(*this);
}

int KxwxRadioBoxDialog::CountChoices(const KxArray<KxString>& entries)
{
    int choices = 0;
    // Starts past the title and prompt and skips markers, so the count agrees with the numbering
    // given to the radio buttons.
    for (int32_t i = kFirstChoiceEntry; i < entries.GetCount(); ++i) {
        if (IsChoice(entries[i]))
            ++choices;
    }
    return choices;
}

wxSizer* KxwxRadioBoxDialog::DoCreateRadioBoxSizer(wxWindow* parent,
                                                   const KxArray<KxString>& entries)
{
    if (entries.GetCount() == 0)
        return nullptr;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, wxString());
    wxStaticBox* frame = box->GetStaticBox();
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    auto* prompt = new wxStaticText(frame, wxID_ANY, wxString());
    wxStaticBitmap* image = nullptr;

    // Alignments that an expanding item ignores are left out: the toolkit
    // asserts on them.
    int choice = 0;
    // Markers take no choice number: in title, prompt, "A", "AddSeparator", "B", the choice "B" is
    // entry 4 but choice 1, with the id mBaseId + 1.
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        const KxString& entry = entries[i];
        if (i == kTitleEntry) {
            SetTitle(KxStringTowxString(entry));
        } else if (i == kPromptEntry) {
            prompt->SetLabel(KxStringTowxString(entry));
            // Wraps the label as it stands, so it must come after SetLabel.
            prompt->Wrap(FromDIP(kPromptWidth));
        } else if (entry == kKxRadioBoxSeparator) {
            column->Add(new wxStaticLine(frame, wxID_ANY, wxDefaultPosition, wxSize(20, -1)), 1,
                        wxEXPAND | wxALL, 5);
        } else if (entry == kKxRadioBoxBitmap) {
            image = new wxStaticBitmap(frame, wxID_ANY, wxNullBitmap);
        } else {
            // A long choice is shown shortened; the answer is its whole text.
            auto* radio =
                new wxRadioButton(frame, mBaseId + choice, KxStringTowxString(KxShownName(entry)));
            mChoices.AddBack(entry);
            column->Add(radio, 0, wxEXPAND | wxALL, 5);
            if (choice == mInitialIndex) {
                // Checking a button from code sends no radio event, so the result is recorded here
                // by hand; otherwise accepting the dialog untouched would not report the
                // preselected choice.
                radio->SetValue(true);
                mResultIndex = choice;
                mResultText = entry;
            }
            ++choice;
        }
    }

    if (image != nullptr)
        row->Add(image, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(column, 1, wxEXPAND | wxALL, 5);
    box->Add(prompt, 0, wxEXPAND | wxALL, 5);
    box->Add(row, 1, wxEXPAND);
    top->Add(box, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    SetSizer(top);
    top->SetSizeHints(this);
    TranslateButtons(buttons);
    return top;
}

void KxwxRadioBoxDialog::OnDialogEvent(wxCommandEvent& event)
{
    const int chosen = event.GetId() - mBaseId;
    // The event table takes radio events of any id, so ids outside the choices are ignored.
    if (chosen < 0 || chosen >= mChoices.GetCount())
        return;
    // Stored at the click, before OK or Cancel: the caller has to look at how the dialog ended
    // before using the result.
    mResultIndex = chosen;
    mResultText = mChoices[chosen];
}

int KxwxRadioBoxDialog::GetResultValue()
{
    return mResultIndex;
}

KxString KxwxRadioBoxDialog::GetResultText()
{
    return mResultText;
}
