#include "KxwxPSOSettings.h"

#include "KxwxPSOShared.h"

wxBEGIN_EVENT_TABLE(KxwxPSOSettings, KxwxModalDialog)
wxEND_EVENT_TABLE()

KxwxPSOSettings::KxwxPSOSettings(wxWindow* parent, KxwxPrefs* prefs)
    : KxwxModalDialog(0, parent, wxID_ANY, PSOTitle("PSO Settings"), wxDefaultPosition,
                      wxDefaultSize, kPSODialogStyle, "PSOSettingsDialog"),
      mPrefs(prefs)
{
}
void KxwxPSOSettings::Init() {}
void KxwxPSOSettings::DoSave() {}
void KxwxPSOSettings::DoClose() {}
void KxwxPSOSettings::OnDialog(wxCommandEvent&) {}
void KxwxPSOSettings::OnCloseWindow(wxCloseEvent&) {}
