// What the user does in the main window, and the operations that keep its
// state visible: the menu update, the status line of the Measure page, help.
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>

#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxData.h"
#include "KxwxItem.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

// The library's quit request goes to no window in particular.
constexpr int32_t kQuitTarget = 0;

// Export formats of message 7, in the order of the File menu's items.
constexpr int32_t kExportSpectral = 0;

void ShowPicture(wxWindow* parent, int id, const wxBitmap& picture)
{
    if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(parent->FindWindow(id)))
        bitmap->SetBitmap(picture);
}

void LayoutSizer(wxSizer* sizer)
{
    if (sizer != nullptr)
        sizer->Layout();
}

}  // namespace

void KxwxTEPODlg::OnMenu(wxCommandEvent& event)
{
    const int id = event.GetId();
    switch (id) {
    case kTEPOMenuQuit:
        CallApp(KxMessage(CmdQuit, kQuitTarget, 0, KxString(), 0));
        break;
    // The toolkit's frame and application-menu commands.
    case wxID_MAXIMIZE_FRAME:
    case wxID_ICONIZE_FRAME:
    case wxID_OSX_HIDE:
    case wxID_OSX_HIDEOTHERS:
    case wxID_OSX_SHOWALL:
    case wxID_OSX_SERVICES:
        KxwxWinBase::DoMenuEvt(event);
        break;
    case kTEPOMenuExportSpectral:
    case kTEPOMenuExportLab:
    case kTEPOMenuExportTVI:
    case kTEPOMenuExportTVICsv:
        SendToLibrary(CmdExport, kExportSpectral + (id - kTEPOMenuExportSpectral));
        break;
    case kTEPOMenuShowReference:
        mComparePatches = !mComparePatches;
        if (mPatchPane != nullptr) {
            mPatchPane->SetComparePatches(mComparePatches);
            mPatchPane->UpdateScrollbars();
            mPatchPane->Refresh(false);
        }
        break;
    default:
        // The import, the PSO dialogs and the evaluation option follow with
        // their flows.
        break;
    }
}

void KxwxTEPODlg::OnClose(wxCloseEvent& event)
{
    if (mPipeMode && !mMeasurementCompleted) {
        const KxString text = KxLanguage::Instance()->GetString(
            "PATIncomplMeasCloseDlgMsg",
            "Incomplete measurements can not be transferred. For successful transmission, press "
            "<Cancel> and complete the measurement.\n\nPress <Ok> to dismiss the measurement "
            "and close.");
        const KxString caption = KxLanguage::Instance()->GetString("Alert", "Alert");
        if (KxwxMessageDialog(this, text, caption, wxOK | wxCANCEL | wxICON_WARNING,
                              wxDefaultPosition) == wxID_CANCEL) {
            event.Veto();
            return;
        }
    }
    event.Skip();
}

void KxwxTEPODlg::UpdateMenu()
{
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    const bool expertMode = KxwxAppData().GetBoolean("ExpertMode", false);
    const wxString title = KxStringTowxString(KxLanguage::Instance()->Translate("Tools"));
    const int existing = bar->FindMenu(title);
    wxMenu* tools = existing != wxNOT_FOUND ? bar->GetMenu(static_cast<size_t>(existing)) : nullptr;
    const bool made = tools == nullptr;
    if (made)
        tools = new wxMenu;
    bool added = false;
    if (bar->FindItem(kTEPOMenuPSOAnalysis) == nullptr && expertMode) {
        tools->Append(kTEPOMenuPSOAnalysis,
                      KxStringTowxString(KxLanguage::Instance()->Translate("PSO Analysis")));
        added = true;
    }
    if (made && added)
        bar->Insert(2, tools, title);
    else if (made)
        delete tools;
    if (bar->FindItem(kTEPOMenuPSOAnalysis) != nullptr)
        bar->Enable(kTEPOMenuPSOAnalysis, expertMode);
}

void KxwxTEPODlg::UpdateCurrentStatusText(const wxBitmap& picture)
{
    wxBitmap shown = picture;
    if (mCurrentStatusText.isEmpty() && mTVIWedge) {
        mCurrentStatusText = KxLanguage::Instance()->Translate("SelectedTVIWedgeText");
        shown = PATResultBitmapsFunc(kPATBitmapSmallInfo);
    }
    if (mCurrentStatusText.isEmpty())
        return;
    ShowPicture(this, PATCurrentStatusBitmap,
                shown.IsOk() ? shown : PATResultBitmapsFunc(kPATBitmapWarning));
    KxwxItem(this, PATCurrentStatusText)
        .SetText(mCurrentStatusText.replace("\n", " ", false), KxString());
    LayoutSizer(PATTVIStatusSizer);
    Layout();
    mCurrentStatusText = KxString();
}

void KxwxTEPODlg::ClearCurrentStatusText()
{
    KxwxItem(this, PATCurrentStatusText).SetText(KxString(), KxString());
    ShowPicture(this, PATCurrentStatusBitmap, PATResultBitmapsFunc(kPATBitmapEmpty));
    LayoutSizer(PATTVIStatusSizer);
}

// The handling of the events below follows with the pages' work.

void KxwxTEPODlg::OnDialogEvent(wxCommandEvent& event)
{
    event.Skip();
}

void KxwxTEPODlg::OnNotebookEvent(wxBookCtrlEvent& event)
{
    event.Skip();
}

void KxwxTEPODlg::OnDrop(int, int, int, const KxString& path)
{
    Import(path);
}

void KxwxTEPODlg::UpdateUI() {}

void KxwxTEPODlg::ShowHelp(const KxString&) {}
