// The single-choice list that the application library asks for (message
// 1015): a title, a prompt and radio buttons in a column, optionally with
// separator lines and a place for an image, closed by OK or Cancel.
#pragma once

#include <wx/dialog.h>

#include "KxArray.h"
#include "KxFrameworkIds.h"
#include "KxString.h"

class wxSizer;

// Entry words that are no choices.
extern const char* const kKxRadioBoxSeparator;  // "AddSeparator"
extern const char* const kKxRadioBoxBitmap;     // "AddBitmap"

class KxwxRadioBoxDialog : public wxDialog {
public:
    // Entries: the title, the prompt, then the choices (with separator and
    // image words between them). Choice n is radio button kRadioBoxFirstChoiceId + n. The
    // initial index selects a choice; one outside the choices selects the
    // first.
    KxwxRadioBoxDialog(wxWindow* parent, const KxArray<KxString>& entries, const KxString& title,
                       int initialIndex, const wxSize& size, const wxPoint& position);

    virtual wxSizer* DoCreateRadioBoxSizer(wxWindow* parent, const KxArray<KxString>& entries);
    virtual void OnDialogEvent(wxCommandEvent& event);
    // The chosen index among the choices, -1 while none is chosen.
    virtual int GetResultValue();
    // The chosen choice's whole text (its label may show it shortened),
    // empty while none is chosen.
    virtual KxString GetResultText();

    static int CountChoices(const KxArray<KxString>& entries);

private:
    int mBaseId = kRadioBoxFirstChoiceId;
    int mResultIndex = -1;
    int mInitialIndex = 0;
    KxString mResultText;
    KxArray<KxString> mChoices;  // whole, as the library sent them

    wxDECLARE_EVENT_TABLE();
};
