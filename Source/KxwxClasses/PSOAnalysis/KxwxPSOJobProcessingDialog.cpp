#include "KxwxPSOJobProcessingDialog.h"

#include "KxMessageCmd.h"
#include "KxwxPSOShared.h"

KxwxPSOJobProcessingDialog::KxwxPSOJobProcessingDialog(wxWindow* parent, long refID)
    : KxwxModalDialog(static_cast<int32_t>(refID), parent, wxID_ANY, PSOTitle("PSO Job Processing"),
                      wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOJobProcessingDialog")
{
}

void KxwxPSOJobProcessingDialog::Init() {}

void KxwxPSOJobProcessingDialog::OnClose(wxCloseEvent&)
{
    if (mClosing || !IsShown())
        return;
    struct Scope {
        bool& flag;
        explicit Scope(bool& f) : flag(f) { flag = true; }
        ~Scope() { flag = false; }
    } scope(mClosing);
    CallApp(KxMessage(CmdPSOJobOpen, GetRefID(), 0, KxString(), 0));
    if (IsShown()) {
        SavePosition();
        Hide();
    }
}
