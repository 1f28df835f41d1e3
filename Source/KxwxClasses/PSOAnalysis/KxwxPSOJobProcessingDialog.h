// Job processing (modeless), made once by the main window with the PSO
// dialogs' shared reference id; shown while a job is open.
#pragma once

#include <wx/event.h>

#include "KxString.h"
#include "Kxwx.h"

class KxwxPSOJobProcessingDialog : public KxwxModalDialog {
public:
    KxwxPSOJobProcessingDialog(wxWindow* parent, long refID);
    void Init();

    // Tells the library that the job closes (8127 data 0), saves the
    // placement and hides the dialog; never destroys it. Only while shown:
    // a hidden dialog has no job to close. The library may answer with a
    // close request of its own (8120 -3) before the message returns; that
    // request is the close already under way and does nothing.
    void OnClose(wxCloseEvent& event) override;
    bool IsClosing() const { return mClosing; }

private:
    bool mClosing = false;
};
