// The sheet layout editor (modal), made once by the main window with the
// PSO dialogs' shared reference id.
#pragma once

#include "KxString.h"
#include "Kxwx.h"

class KxwxPSOSheetLayoutDialog : public KxwxModalDialog {
public:
    // The third argument is not used.
    KxwxPSOSheetLayoutDialog(wxWindow* parent, long refID, long unused);
    void Init();
    // Selects layout `index` when it is 0 or more; the layout choice is
    // enabled and shown exactly when `show`.
    void ShowSelection(bool show, int index);
};
