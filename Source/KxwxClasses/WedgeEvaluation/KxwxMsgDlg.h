// The program's own modal message box: a title, a message, the green
// information picture and two buttons whose labels come in one text,
// separated by '|'. The left button answers wxID_YES, the right one wxID_NO.
#pragma once

#include <wx/dialog.h>

#include "KxString.h"

// The two labels of a button text: before and after the first '|'; without
// one, the whole text on both.
struct KxwxMsgDlgLabels {
    KxString left;
    KxString right;
};
KxwxMsgDlgLabels KxwxSplitButtonLabels(const KxString& buttons);

class KxwxMsgDlg : public wxDialog {
public:
    // The texts are shown as given (callers translate them).
    KxwxMsgDlg(wxWindow* parent, const KxString& text, const KxString& caption,
               const KxString& buttons);
    ~KxwxMsgDlg() override;

    // Centred; wxID_YES for the left button, wxID_NO for the right one.
    int ShowModal() override;

    void OnButtonPress(wxCommandEvent& event);

    static constexpr int kLeftButtonId = 10000;
    static constexpr int kRightButtonId = 10001;
    static constexpr int kMessageId = 10002;
    static constexpr int kPictureId = 10003;

private:
    wxDECLARE_EVENT_TABLE();
};
