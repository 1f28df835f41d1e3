#include "KxwxDeviceSelection.h"

#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxTools.h"

wxBEGIN_EVENT_TABLE(KxwxDeviceOptionsBaseDlg, KxwxModalDialog)
    EVT_BUTTON(wxID_ANY, KxwxDeviceOptionsBaseDlg::OnCommandEvent)
    EVT_CHOICE(wxID_ANY, KxwxDeviceOptionsBaseDlg::OnCommandEvent)
wxEND_EVENT_TABLE()

KxwxDeviceOptionsBaseDlg::KxwxDeviceOptionsBaseDlg(wxWindow* parent, long refID,
                                                   const KxString& deviceName, long style)
    : KxwxModalDialog(
          static_cast<int32_t>(refID), parent, wxID_ANY,
          KxStringTowxString(KxLanguage::Instance()->GetString("Setup Wizard", "Setup Wizard")),
          wxDefaultPosition, wxDefaultSize, style, wxDialogNameStr),
      mDeviceName(deviceName)
{
}

int KxwxDeviceOptionsBaseDlg::ShowModal()
{
    if (IsModal()) {
        wxDialog::Show(true);
        return 0;
    }
    wxDialog::ShowModal();
    return 0;
}

void KxwxDeviceOptionsBaseDlg::DoMessage(const KxMessage& message)
{
    switch (message.GetCmd()) {
    case CmdInfoMessage:
    case CmdAlertMessage:
    case CmdErrorMessage:
        break;
    case CmdDeviceOptions:
        InitOptions(message);
        break;
    default:
        KxwxModalDialog::DoMessage(message);
        break;
    }
}

void KxwxDeviceOptionsBaseDlg::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto()) {
        DoClose(0);
        event.Veto();
    } else {
        event.Skip();
    }
}

void KxwxDeviceOptionsBaseDlg::SetTotalPatchCount(int count)
{
    mTotalPatchCount = count;
}

int KxwxDeviceOptionsBaseDlg::GetTotalPatchCount()
{
    return mTotalPatchCount;
}

KxString KxwxDeviceOptionsBaseDlg::GetDeviceName()
{
    return mDeviceName;
}

void KxwxDeviceOptionsBaseDlg::OnCommandEvent(wxCommandEvent&) {}

void KxwxDeviceOptionsBaseDlg::DoClose(int returnCode)
{
    if (IsModal())
        EndModal(returnCode);
    if (IsShown())
        Show(false);
}

KxwxDeviceOptionsBaseDlg* NewDeviceOptionsDialog(wxWindow*, unsigned long, const KxString&)
{
    // The instruments' own dialogs are not built yet: no instrument has one.
    return nullptr;
}
