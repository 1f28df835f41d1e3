#include "KxwxDeviceOptionsBaseDlg.h"

#include <wx/choice.h>

#include "KxDeviceOptionTexts.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxApp.h"
#include "KxwxItem.h"
#include "KxwxTools.h"
#include "KxTemplates.h"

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
      mDeviceName(deviceName),
      mMadeDuringBroadcast(KxCommObject::CurrentBroadcast())
{
}

bool KxwxDeviceOptionsBaseDlg::IsTarget(const KxMessage& message) const
{
    if (KxCommObject::CurrentBroadcast() < mMadeDuringBroadcast)
        return false;
    return KxwxModalDialog::IsTarget(message);
}

int KxwxDeviceOptionsBaseDlg::ShowModal()
{
    // The library's answer to a message of the flow that asked may have
    // ended the dialog: it does not show again.
    if (!GoesOn())
        return 0;
    if (IsModal()) {
        wxDialog::Show(true);
        return 0;
    }
    // The loop's own reference: whoever deletes the dialog while the loop
    // runs only lets go of theirs, and the last release below destroys it
    // once the loop has returned.
    NewRef();
    ++mModalDepth;
    wxDialog::ShowModal();
    --mModalDepth;
    Delete();  // may destroy the dialog: nothing of it is touched after this
    return 0;
}

void KxwxDeviceOptionsBaseDlg::Delete()
{
    if (mModalDepth > 0 && RefCount() == 2) {
        // Only the loop will hold the dialog: it leaves the bus at once, so
        // that no later message reaches it, and its loop ends.
        Unregister(this);
        DoClose(0);
    }
    KxwxModalDialog::Delete();
}

void KxwxDeviceOptionsBaseDlg::DoMessage(const KxMessage& message)
{
    const int32_t cmd = message.GetCmd();
    switch (cmd) {
    case CmdInfoMessage:
    case CmdAlertMessage:
    case CmdErrorMessage:
        break;
    case CmdDeviceOptions:
        InitOptions(message);
        break;
    default:
        // A hidden dialog leaves the standard dialogs to the main window.
        if (KxwxApp::IsStdDialogCmd(cmd) && !IsShown())
            break;
        KxwxModalDialog::DoMessage(message);
        break;
    }
}

bool KxwxDeviceOptionsBaseDlg::TakesStdDialog(const KxMessage& message) const
{
    switch (message.GetCmd()) {
    case CmdInfoMessage:
    case CmdAlertMessage:
    case CmdErrorMessage:
        return false;
    default:
        return IsShown() && KxwxApp::IsStdDialogCmd(message.GetCmd());
    }
}

void KxwxDeviceOptionsBaseDlg::OnClose(wxCloseEvent& event)
{
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    if (mClosing)
        return;
    mClosing = true;
    KxScopeGuard closed([this] { mClosing = false; });
    DoClose(0);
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

KxCallResult KxwxDeviceOptionsBaseDlg::SendToLibrary(int32_t cmd, int32_t data,
                                                     const KxString& text, int32_t data2)
{
    return Call(KxMessage(cmd, GetRefID(), data, text, data2));
}

bool KxwxDeviceOptionsBaseDlg::ShowTellingTheLibrary(bool show, int32_t dialogId)
{
    if (show != mToldShown) {
        // Marked as told before it is sent: a close in the library's answer
        // hides the dialog from inside the call.
        mToldShown = show;
        const KxCallResult told =
            SendToLibrary(CmdOptionsDialogShown, dialogId, KxString(),
                          show ? kKxOptionsDialogShown : kKxOptionsDialogHidden);
        if (show && !told.GoesOn())
            return false;
    }
    // A quit hides every window, the hidden ones too.
    if (show == IsShown())
        return false;
    return KxwxModalDialog::Show(show);
}

void KxwxDeviceOptionsBaseDlg::FillChoice(int id, const KxArray<KxString>& names)
{
    mChoiceNames[id] = names;
    KxwxItem choice(this, id);
    choice.Clear();
    for (int32_t i = 0; i < names.GetCount(); ++i)
        choice.SetIndexedText(i, KxShownName(names[i]), KxString());
    // A list made empty may be lower than the same list filled (where the
    // text is taller than its arrow): the dialog is laid out again for it.
    KxwxRelayout(FindWindow(id));
}

void KxwxDeviceOptionsBaseDlg::EditChoice(int id, int code, const KxString& text)
{
    auto* choice = dynamic_cast<wxChoice*>(FindWindow(id));
    if (choice == nullptr)
        return;
    // The edit finds, selects and replaces entries by their whole names.
    KxArray<KxString>& names = mChoiceNames[id];
    if (names.GetCount() == static_cast<int32_t>(choice->GetCount()))
        for (int32_t i = 0; i < names.GetCount(); ++i)
            choice->SetString(static_cast<unsigned>(i), KxStringTowxString(names[i]));
    KxwxSelectItemContainer(choice, choice, code, text);
    names.Clear();
    for (unsigned i = 0; i < choice->GetCount(); ++i) {
        names.AddBack(wxStringToKxString(choice->GetString(i)));
        choice->SetString(i, KxStringTowxString(KxShownName(names[static_cast<int32_t>(i)])));
    }
}

KxString KxwxDeviceOptionsBaseDlg::ChosenName(int id)
{
    KxwxItem choice(this, id);
    const auto names = mChoiceNames.find(id);
    const int index = choice.GetValue();
    if (names == mChoiceNames.end() || index < 0 || index >= names->second.GetCount())
        return choice.GetText();
    return names->second[index];
}

int KxwxDeviceOptionsBaseDlg::NameIndex(int id, const KxString& name)
{
    const auto names = mChoiceNames.find(id);
    if (names == mChoiceNames.end())
        return KxwxItem(this, id).GetIndex(name);
    for (int i = 0; i < names->second.GetCount(); ++i)
        if (names->second[i] == name)
            return i;
    return -1;
}
