#include "KxwxPSOSettings.h"

#include <wx/dirdlg.h>
#include <wx/msgdlg.h>

#include "KxFileName.h"
#include "KxObject.h"
#include "KxPSOJobRules.h"
#include "KxSystem.h"
#include "KxwxData.h"
#include "KxwxItem.h"
#include "KxwxPSOAnalysis_wdr.h"
#include "KxwxPSOShared.h"
#include "KxwxStdDialogs.h"
#include "KxwxTools.h"

namespace {

const char* const kFolderPreference = "PSO/DatasetCustomPath";

}  // namespace

wxBEGIN_EVENT_TABLE(KxwxPSOSettings, KxwxModalDialog)
    EVT_BUTTON(wxID_ANY, KxwxPSOSettings::OnDialog)
    EVT_CLOSE(KxwxPSOSettings::OnCloseWindow)
wxEND_EVENT_TABLE()

KxwxPSOSettings::KxwxPSOSettings(wxWindow* parent, KxwxPrefs* prefs)
    : KxwxModalDialog(0, parent, wxID_ANY, PSOTitle("PSO Settings"), wxDefaultPosition,
                      wxDefaultSize, kPSODialogStyle, "PSOSettingsDialog"),
      mPrefs(prefs)
{
    PSOSettingsDialogFunc(this, true, true);
    Init();
}

void KxwxPSOSettings::Init()
{
    KxwxAppData appData;
    const KxString application = appData.GetString("ApplicationName", KxString());
    if (application.isEmpty())
        return;
    const KxString fallback = KxFileSpec(application, kKxFolderDocuments).GetFullName();
    KxwxItem(this, kPSOSettingsFolder)
        .ChangeText(mPrefs->GetString(kFolderPreference, fallback), KxString());
}

bool KxwxPSOSettings::DoSave()
{
    // The program works in its own folder; a relative folder is meant from
    // where it was started, and the library is given it whole.
    KxwxItem field(this, kPSOSettingsFolder);
    const KxString folder = PSOAbsoluteFolder(field.GetText(), KxSystem::GetStartFolder());
    field.ChangeText(folder, KxString());
    const KxFileSpec spec(folder);
    if (!KxSystem::DirExists(spec, nullptr))
        KxSystem::CreateDir(spec);
    // The library may quit or close the dialog in its answer to either
    // call: the folder is then no saved choice.
    mPrefs->SetString(kFolderPreference, folder);
    if (!GoesOn())
        return false;
    mPrefs->Save();
    return GoesOn();
}

void KxwxPSOSettings::Finish(int result)
{
    SetReturnCode(result);
    EndDialog(result);
}

void KxwxPSOSettings::DoClose()
{
    // The close box (and a close request from the library) is no choice of
    // a folder: the start dialog must not take it for a saved one.
    Finish(wxID_CANCEL);
}

void KxwxPSOSettings::OnDialog(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kPSOSettingsChoose: {
        KxwxItem field(this, kPSOSettingsFolder);
        KxString current = field.GetText();
        wxDirDialog chooser(this, PSOTitle("Select a root directory for datasets"),
                            KxStringTowxString(current));
        const KxwxFolderChoice choice = KxwxRunFolderChooser(chooser);
        if (choice.button == wxID_OK)
            current = KxwxFilePath2KxString(choice.path);
        field.SetText(current, KxString());
        break;
    }
    case kPSOSettingsCancel:
        Finish(wxID_CANCEL);
        break;
    case kPSOSettingsSave:
        try {
            if (DoSave())
                Finish(wxID_OK);
        } catch (const KxError&) {
            KxwxMessageDialog(this, PSOText("PSOErrDirNotExist"), PSOText("Error"),
                              wxOK | wxICON_ERROR, wxDefaultPosition);
        }
        break;
    default:
        break;
    }
}

void KxwxPSOSettings::OnCloseWindow(wxCloseEvent&)
{
    DoClose();
}
