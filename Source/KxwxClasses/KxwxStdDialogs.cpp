#include "KxwxStdDialogs.h"

#include <memory>
#include <utility>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "KxArray.h"
#include "KxChooserFolder.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxApp.h"
#include "KxwxCommObject.h"
#include "KxwxModalLoops.h"
#include "KxwxRadioBoxDialog.h"
#include "KxwxTools.h"

namespace {

// The folder of the person's last choice in this run.
KxString& LastUsedFolder()
{
    static KxString folder;
    return folder;
}

KxwxFileChooserRunner& FileChooserRunner()
{
    static KxwxFileChooserRunner runner;
    return runner;
}

// Holds the idle tick off for its lifetime and restores the flag as it was,
// so nested dialogs release the tick only when the outermost closes.
class TimerBlock {
public:
    TimerBlock() : mWasBlocked(gBlockTimers) { gBlockTimers = true; }
    ~TimerBlock() { gBlockTimers = mWasBlocked; }
    TimerBlock(const TimerBlock&) = delete;
    TimerBlock& operator=(const TimerBlock&) = delete;

private:
    bool mWasBlocked;
};

// A standard dialog's surroundings: the tick held off and the parent's
// stay-on-top style lifted while it is open. The parent may be destroyed
// meanwhile; then there is nothing to restore.
class StdDialogScope {
public:
    explicit StdDialogScope(wxWindow* parent)
        : mParent(parent), mWasOnTop(KxwxWindowOnTop(parent, false))
    {
    }
    ~StdDialogScope()
    {
        if (mWasOnTop && mParent)
            KxwxWindowOnTop(mParent.get(), true);
    }
    StdDialogScope(const StdDialogScope&) = delete;
    StdDialogScope& operator=(const StdDialogScope&) = delete;

private:
    wxWeakRef<wxWindow> mParent;
    bool mWasOnTop;
    TimerBlock mBlock;
};

struct BoxKind {
    long kind;
    const char* titleKey;
    long style;
};

const BoxKind kBoxKinds[] = {
    {CmdInfoMessage, "Information", wxOK | wxICON_INFORMATION},
    {CmdAlertMessage, "Alert", wxOK | wxICON_EXCLAMATION},
    {CmdErrorMessage, "Error", wxOK | wxICON_ERROR},
    {CmdAskYesNo, "Question", wxYES_NO | wxICON_QUESTION},
    {CmdAskOkCancel, "Question", wxOK | wxCANCEL | wxICON_QUESTION},
    {CmdAskYesNoDefaultNo, "Question", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION},
};

const BoxKind* FindBoxKind(long kind)
{
    for (const BoxKind& box : kBoxKinds) {
        if (box.kind == kind)
            return &box;
    }
    return nullptr;
}

bool IsNoticeBox(long kind)
{
    return kind == CmdInfoMessage || kind == CmdAlertMessage || kind == CmdErrorMessage;
}

// A notice without text shows the string-table entry numbered by its data.
KxString NoticeText(const KxMessage& request)
{
    const KxString text = request.GetStr();
    const int32_t number = request.GetData();
    if (text.isEmpty() && number >= 10000 && number <= 19998)
        return KxString::printf("%d", static_cast<int>(number));
    return text;
}

KxString JoinConvertedPaths(const wxArrayString& paths)
{
    KxString joined;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0)
            joined += ";";
        joined += KxwxFilePath2KxString(paths[i]);
    }
    return joined;
}

wxFileDialog* NewFileChooser(int32_t cmd, const KxString& request, wxWindow* parent)
{
    if (cmd == CmdOpenFilesDialog)
        return KxwxSelectFileDialog(parent, request, kKxwxOpenFilesStyle);
    return KxwxSelectFileDialog(cmd == CmdSaveFileDialog, request, parent);
}

}  // namespace

void KxwxSetFileChooserRunner(KxwxFileChooserRunner runner)
{
    FileChooserRunner() = std::move(runner);
}

int KxwxChosenFilterIndex(wxFileDialog& chooser)
{
    // A chooser without filters has no filter index: the toolkit's chooser
    // would trip over asking for it.
    return chooser.GetWildcard().empty() ? 0 : chooser.GetFilterIndex();
}

KxwxFileChoice KxwxShowChooser(wxFileDialog& chooser)
{
    KxwxFileChoice choice;
    choice.button = chooser.ShowModal();
    if (choice.button != wxID_OK)
        return choice;
    if (chooser.HasFlag(wxFD_MULTIPLE))
        chooser.GetPaths(choice.paths);
    else
        choice.paths.Add(chooser.GetPath());
    choice.filterIndex = KxwxChosenFilterIndex(chooser);
    return choice;
}

KxString KxwxChooserFolder(const KxString& named)
{
    return KxChooserStartFolder(named, LastUsedFolder(), wxStringToKxString(wxGetHomeDir()));
}

void KxwxNoteChosen(const KxString& path, bool isFolder)
{
    const KxString folder = KxChosenFolder(path, isFolder);
    if (!folder.isEmpty())
        LastUsedFolder() = folder;
}

KxwxFileChoice KxwxRunFileChooser(wxFileDialog& chooser)
{
    // Refused as every modal window is, also when a runner would answer it.
    // (The toolkit gives a chooser whose parent is hidden, as a closing
    // window is, another parent: the flows that open one check their own.)
    if (!KxwxModalLoops::MayOpen(chooser.GetParent()))
        return KxwxFileChoice();
    chooser.SetDirectory(
        KxStringTowxString(KxwxChooserFolder(wxStringToKxString(chooser.GetDirectory()))));
    const KxwxFileChooserRunner& runner = FileChooserRunner();
    const KxwxFileChoice choice = runner ? runner(chooser) : KxwxShowChooser(chooser);
    if (choice.button == wxID_OK && !choice.paths.empty())
        KxwxNoteChosen(KxwxFilePath2KxString(choice.paths[0]), false);
    return choice;
}

namespace {

KxwxFolderChooserRunner& FolderChooserRunner()
{
    static KxwxFolderChooserRunner runner;
    return runner;
}

}  // namespace

void KxwxSetFolderChooserRunner(KxwxFolderChooserRunner runner)
{
    FolderChooserRunner() = std::move(runner);
}

KxwxFolderChoice KxwxShowChooser(wxDirDialog& chooser)
{
    KxwxFolderChoice choice;
    choice.button = chooser.ShowModal();
    if (choice.button == wxID_OK)
        choice.path = chooser.GetPath();
    return choice;
}

KxwxFolderChoice KxwxRunFolderChooser(wxDirDialog& chooser)
{
    if (!KxwxModalLoops::MayOpen(chooser.GetParent()))
        return KxwxFolderChoice();
    chooser.SetPath(KxStringTowxString(KxwxChooserFolder(wxStringToKxString(chooser.GetPath()))));
    const KxwxFolderChooserRunner& runner = FolderChooserRunner();
    const KxwxFolderChoice choice = runner ? runner(chooser) : KxwxShowChooser(chooser);
    if (choice.button == wxID_OK)
        KxwxNoteChosen(KxwxFilePath2KxString(choice.path), true);
    return choice;
}

bool KxwxApp::ShowMessageBox(wxWindow* parent, const KxString& text, long kind,
                             const wxPoint& position, bool translate)
{
    const BoxKind* box = FindBoxKind(kind);
    if (box == nullptr)
        return false;
    const KxString shown = translate ? KxLanguage::Instance()->Translate(text) : text;
    if (IsNoticeBox(kind) && shown.isEmpty())
        return false;
    const KxString title = KxLanguage::Instance()->Translate(box->titleKey);
    TimerBlock block;
    const int button = KxwxMessageDialog(parent, shown, title, box->style, position);
    if (kind == CmdAskOkCancel)
        return button == wxID_OK;
    if (kind == CmdAskYesNo || kind == CmdAskYesNoDefaultNo)
        return button == wxID_YES;
    return false;
}

namespace {

// The answer 1006, addressed to the number the request carries in its data;
// an answer that was not confirmed carries nothing. A library that closed
// the window or quit while the dialog was open gets none; one that asked
// after its quit does.
void Reply(KxwxApp& app, const KxMessage& request, const KxwxFlowGuard& flow, bool confirmed,
           const KxString& text, int32_t data2)
{
    if (!flow.MayAnswer())
        return;
    app.Call(KxMessage(CmdDialogResult, request.GetData(), confirmed ? 1 : 0,
                       confirmed ? text : KxString(), confirmed ? data2 : 0))
        .Done();
}

void AskForFiles(KxwxApp& app, const KxMessage& request, wxWindow* parent,
                 const KxwxFlowGuard& flow)
{
    std::unique_ptr<wxFileDialog> chooser(
        NewFileChooser(request.GetCmd(), request.GetStr(), parent));
    const KxwxFileChoice choice = KxwxRunFileChooser(*chooser);
    const bool confirmed = choice.button == wxID_OK;
    Reply(app, request, flow, confirmed, confirmed ? JoinConvertedPaths(choice.paths) : KxString(),
          choice.filterIndex);
}

void AskForChoice(KxwxApp& app, const KxMessage& request, wxWindow* parent,
                  const KxwxFlowGuard& flow)
{
    KxArray<KxString> entries;
    request.GetStr().Split(entries, '\t');
    for (int32_t i = 0; i < entries.GetCount(); ++i)
        entries[i] = KxLanguage::Instance()->Translate(entries[i]);
    KxwxRadioBoxDialog dialog(parent, entries, "test box", request.GetData2(), wxSize(300, -1),
                              wxDefaultPosition);
    dialog.Centre(wxBOTH);
    const bool confirmed = dialog.ShowModal() == wxID_OK;
    Reply(app, request, flow, confirmed, dialog.GetResultText(), dialog.GetResultValue());
}

}  // namespace

void KxwxApp::DoStdMessage(const KxMessage& request, wxWindow* parent)
{
    // Nothing is shown for a window the library closed, and no answer is
    // sent. A request after the library's quit is shown and answered: the
    // library asked for it.
    const KxwxLibraryRequest asked;
    if (!KxwxModalLoops::MayOpen(parent))
        return;
    const KxwxFlowGuard flow(parent);
    StdDialogScope scope(parent);
    int32_t kind = request.GetCmd();
    if (kind == CmdMessageBox) {
        kind = request.GetData();
        if (!IsNoticeBox(kind))
            return;
    }
    switch (kind) {
    case CmdInfoMessage:
    case CmdAlertMessage:
    case CmdErrorMessage:
        ShowMessageBox(parent, NoticeText(request), kind, wxDefaultPosition, true);
        break;
    case CmdAskYesNo:
    case CmdAskOkCancel:
    case CmdAskYesNoDefaultNo: {
        const bool confirmed =
            ShowMessageBox(parent, request.GetStr(), kind, wxDefaultPosition, true);
        Reply(*this, request, flow, confirmed, KxString(), 0);
        break;
    }
    case CmdSaveFileDialog:
    case CmdOpenFileDialog:
    case CmdOpenFilesDialog:
        AskForFiles(*this, request, parent, flow);
        break;
    case CmdChoiceDialog:
        AskForChoice(*this, request, parent, flow);
        break;
    default:
        break;
    }
}
