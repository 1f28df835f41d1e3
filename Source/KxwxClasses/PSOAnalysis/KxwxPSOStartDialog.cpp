#include "KxwxPSOStartDialog.h"

#include "KxwxPSOShared.h"

wxBEGIN_EVENT_TABLE(KxwxPSOStartDialog, KxwxDialog)
wxEND_EVENT_TABLE()

KxwxPSOStartDialog::KxwxPSOStartDialog(wxWindow* parent, long refID, long uiTarget)
    : KxwxDialog(static_cast<int32_t>(refID), parent, wxID_ANY, PSOTitle("PSO Analysis"),
                 wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOStartDialog"),
      mUITarget(uiTarget)
{
}
void KxwxPSOStartDialog::Init() {}
void KxwxPSOStartDialog::DoMessage(const KxMessage&) {}
void KxwxPSOStartDialog::OnClose(wxCloseEvent&)
{
    Hide();
}
void KxwxPSOStartDialog::OnDrop(int, int, int, const KxString&) {}
void KxwxPSOStartDialog::UpdateSelectedJob(const KxString&) {}
void KxwxPSOStartDialog::UpdateControls() {}
void KxwxPSOStartDialog::UpdateUI() {}
KxString KxwxPSOStartDialog::GetCurrentJobSpecString() const
{
    return {};
}
void KxwxPSOStartDialog::DoAnalyze(const KxString&) {}
void KxwxPSOStartDialog::DoTranslation() {}
void KxwxPSOStartDialog::DoJobDefaults(const KxString&) {}
void KxwxPSOStartDialog::OnDialog(wxCommandEvent&) {}
void KxwxPSOStartDialog::OnText(wxCommandEvent&) {}
void KxwxPSOStartDialog::OnHyperlinkEvent(wxHyperlinkEvent&) {}
void KxwxPSOStartDialog::OnActivate(wxActivateEvent&) {}
int32_t KxwxPSOStartDialog::SendApp(int32_t, int32_t, int32_t, const KxString&)
{
    return 0;
}
