/*
 * Constructs the start, sheet layout, job processing and report dialogs. Each constructor hands
 * its base class the reference id, a translated title, the common style and a fixed window name.
 * The start dialog rests on KxwxDialog, the other three on KxwxModalDialog.
 */
#include "KxwxPSOAnalysisDialogs.h"

#include "KxLanguage.h"
#include "KxwxTools.h"

namespace {

// Shared by the four dialogs, so a change here alters the frame of each: caption, system menu,
// close box and a border that resizes.
constexpr long kPSODialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

wxString Title(const char* title)
{
    // The English title is passed for both arguments, so rewording a title in a constructor also
    // changes the text that is looked up.
    return KxStringTowxString(KxLanguage::Instance()->GetString(title, title));
}

}  // namespace

KxwxPSOStartDialog::KxwxPSOStartDialog(wxWindow* parent, long refID, long uiTarget)
    : KxwxDialog(static_cast<int32_t>(refID), parent, wxID_ANY, Title("PSO Analysis"),
                 wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOStartDialog"),
      mUITarget(uiTarget)
{
}

void KxwxPSOStartDialog::Init() {}

KxwxPSOSheetLayoutDialog::KxwxPSOSheetLayoutDialog(wxWindow* parent, long refID, long)
    : KxwxModalDialog(static_cast<int32_t>(refID), parent, wxID_ANY, Title("PSO Sheet Layout"),
                      wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOSheetLayoutDialog")
{
}

void KxwxPSOSheetLayoutDialog::Init() {}

void KxwxPSOSheetLayoutDialog::ShowSelection(bool, int) {}

KxwxPSOJobProcessingDialog::KxwxPSOJobProcessingDialog(wxWindow* parent, long refID)
    : KxwxModalDialog(static_cast<int32_t>(refID), parent, wxID_ANY, Title("PSO Job Processing"),
                      wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOJobProcessingDialog")
{
}

void KxwxPSOJobProcessingDialog::Init() {}

KxwxPSOReportDialog::KxwxPSOReportDialog(wxWindow* parent, long refID, long replyTarget)
    : KxwxModalDialog(static_cast<int32_t>(refID), parent, wxID_ANY, Title("PSO Analysis"),
                      wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOReportDialog"),
      mReplyTarget(replyTarget)
{
}

void KxwxPSOReportDialog::Init() {}

void KxwxPSOReportDialog::UpdateSelectedJob(const KxString& job)
{
    mJob = job;
}
