// The root folder of the PSO data sets (modal), run by the start dialog's
// Settings link. Kept in the preference "PSO/DatasetCustomPath".
#pragma once

#include <wx/event.h>

#include "Kxwx.h"

class KxwxPrefs;

class KxwxPSOSettings : public KxwxModalDialog {
public:
    // `prefs` is used, not owned.
    KxwxPSOSettings(wxWindow* parent, KxwxPrefs* prefs);
    void Init();
    // Creates the folder when it is missing and stores the preference;
    // throws KxError when the folder cannot be created.
    bool DoSave();
    // Ends the dialog with OK, saving nothing (the close box).
    void DoClose() override;

private:
    // Ends the run with the result, which is kept also when the dialog is
    // shown without a modal loop of its own.
    void Finish(int result);
    void OnDialog(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    KxwxPrefs* mPrefs;

    wxDECLARE_EVENT_TABLE();
};
