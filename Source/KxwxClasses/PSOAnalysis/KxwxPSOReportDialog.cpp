#include "KxwxPSOReportDialog.h"

#include <wx/datectrl.h>
#include <wx/spinctrl.h>

#include "KxwxPSOShared.h"

wxBEGIN_EVENT_TABLE(KxwxPSOReportDialog, KxwxModalDialog)
wxEND_EVENT_TABLE()

void KxwxSetDatePicker(wxDatePickerCtrl*, const KxDate&) {}

KxwxPSOReportDialog::KxwxPSOReportDialog(wxWindow* parent, long refID, long replyTarget)
    : KxwxModalDialog(static_cast<int32_t>(refID), parent, wxID_ANY, PSOTitle("PSO Analysis"),
                      wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOReportDialog"),
      mReplyTarget(replyTarget)
{
}
void KxwxPSOReportDialog::Init() {}
void KxwxPSOReportDialog::UpdateSelectedJob(const KxString&) {}
bool KxwxPSOReportDialog::Show(bool show)
{
    return KxwxModalDialog::Show(show);
}
void KxwxPSOReportDialog::UpdateUI() {}
void KxwxPSOReportDialog::EnableDatePicker(int, bool) {}
void KxwxPSOReportDialog::SaveJobSpec() {}
void KxwxPSOReportDialog::DoAnalyze(bool) {}
void KxwxPSOReportDialog::DoMessage(const KxMessage&) {}
void KxwxPSOReportDialog::OnClose(wxCloseEvent&)
{
    Show(false);
}
void KxwxPSOReportDialog::OnDialog(wxCommandEvent&) {}
void KxwxPSOReportDialog::OnSpinCtrl(wxSpinEvent&) {}
void KxwxPSOReportDialog::OnDateChange(wxDateEvent&) {}
