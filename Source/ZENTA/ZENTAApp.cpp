#include "ZENTAApp.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "KxAppLib.h"
#include "KxDebug.h"
#include "KxLanguage.h"
#include "KxMacTools.h"
#include "KxMessageCmd.h"
#include "KxObject.h"
#include "KxSystem.h"
#include "KxCommandLineRun.h"
#include "KxStartArguments.h"
#include "KxwxCommandLineHost.h"
#include "KxwxTEPOSplash.h"
#include "KxwxTestAgent.h"
#include "KxwxTools.h"

namespace {

const char* const kAppName = "ZENTA";
const char* const kStringTables[] = {"KxStrings-UTF8.txt", "KxStringsX-UTF8.txt",
                                     "ZENTA-Strings-UTF8.txt"};
constexpr int32_t kAppTarget = 0;
// The exit status of a command-line run during which the library reported
// an error.
constexpr int kExitLibraryError = 1;

// The arguments as the system handed them over: a file name is bytes, which
// the toolkit's conversion by the locale may lose.
std::vector<KxString> gGivenArguments;
// Set once the toolkit has started the application: a return before that
// means it could not open a display.
bool gToolkitStarted = false;

// The toolkit's assertions do not stop the program; they are written down.
void AssertToDebugChannel(const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg)
{
    KxDebugPrintfImpl(
        kKxDebugGeneral, "Toolkit assertion at %s:%d in %s: %s %s",
        static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(func.utf8_str()),
        static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(msg.utf8_str()));
}

void AddImageHandler(wxImageHandler* handler)
{
    if (wxImage::FindHandler(handler->GetType()) == nullptr)
        wxImage::AddHandler(handler);
    else
        delete handler;
}

KxString CurrentFolder()
{
    char* folder = getcwd(nullptr, 0);
    const KxString result(folder != nullptr ? folder : "");
    std::free(folder);
    return result;
}

// Painted before control goes back to the library. False when what ran
// meanwhile ended the window.
bool ShowAndPaint(KxwxWinBase& framework)
{
    wxWindow* window = framework.GetWindow();
    window->Refresh(true);
    window->Show(true);
    window->Update();
    KxwxUpdateUI();
    return framework.GoesOn();
}

bool IsStartupCmd(int32_t cmd)
{
    return cmd == CmdStart || cmd == CmdCreateMainWindow || cmd == CmdShowSplash ||
           cmd == CmdShowSplash2;
}

}  // namespace

// Every error box shown, whoever shows it: the application object for the
// library's standard boxes, a window for the boxes it shows itself (the
// main window's failed analysis request among them).
class ZENTAApp::ErrorBoxCounter : public wxModalDialogHook {
public:
    int Count() const { return mCount; }

protected:
    int Enter(wxDialog* dialog) override
    {
        const auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (box != nullptr && (box->GetMessageDialogStyle() & wxICON_MASK) == wxICON_ERROR)
            ++mCount;
        return wxID_NONE;
    }

private:
    int mCount = 0;
};

ZENTAApp::ZENTAApp() : mAppName(kAppName) {}

ZENTAApp::~ZENTAApp() = default;

void ZENTAApp::LogStartup() const
{
    for (size_t j = 0; j < mArguments.size(); ++j)
        KxDebugPrintfImpl(kKxDebugGeneral, "Argument %zu: %s", j, mArguments[j].c_str());
    const char* const settings[] = {"LANG", "LC_ALL", "LC_MESSAGES", "DISPLAY"};
    for (const char* name : settings) {
        const char* value = std::getenv(name);
        KxDebugPrintfImpl(kKxDebugGeneral, "Setting %s=%s", name, value != nullptr ? value : "");
    }
    KxDebugPrintfImpl(kKxDebugGeneral, "Working directory: %s", CurrentFolder().c_str());
}

bool ZENTAApp::OnInit()
{
    gToolkitStarted = true;
    std::vector<KxString> kept;
    for (int i = 0; i < argc; ++i) kept.push_back(wxStringToKxString(argv[i]));
    mArguments = KxKeptArguments(gGivenArguments, kept);
    mStartFolder = CurrentFolder();
    LogStartup();
    // Only when the environment asks: end-to-end runs without a person.
    KxwxTestAgent::InstallIfRequested();
    // After the agent's hook, so that it counts the boxes the agent answers.
    mErrorBoxes = std::make_unique<ErrorBoxCounter>();
    mErrorBoxes->Register();

    AddImageHandler(new wxPNGHandler);
    AddImageHandler(new wxTIFFHandler);
    // Before the language: Shift held at start forces English.
    InstallSystemHooks();
    try {
        KxMacSetWorkingDir(1);
    } catch (const KxError& error) {
        // The library is then not found, which says enough.
        KxDebugPrintfImpl(kKxDebugGeneral, "Start-up: %s", error.what());
    }
    KxLoadAPP(kKxAppLibPath);
    if (!KxAPPLoaded()) {
        // No string table is loaded yet: English.
        KxwxMessageDialog(nullptr, "Application library not found - terminating program.", "Error",
                          wxOK | wxICON_ERROR, wxDefaultPosition);
        return false;
    }
    KxLanguage* language = KxLanguage::Instance();
    for (const char* table : kStringTables) language->LoadStringsFile(table, false);
    language->AutoSetLanguage();
    language->SetEncoding(kKxEncodingUTF8);
    InitLanguage();
    SetAppDisplayName(KxStringTowxString(mAppName));
    SetUICommFunc(&KxwxCommFunc);
    AppInit(mAppName.c_str());
    return KxwxApp::OnInit();
}

int ZENTAApp::OnExit()
{
    KxwxTestAgent::LogMissingKeys();
    ReleaseLanguage();
    SetUICommFunc(nullptr);
    AppDeInit();
    KxUnLoadAPP();
    return KxwxApp::OnExit();
}

void ZENTAApp::DoMessage(const KxMessage& message)
{
    // After its quit the library's own start-up makes no window any more.
    if (KxAppHasQuit() && IsStartupCmd(message.GetCmd()))
        return;
    switch (message.GetCmd()) {
    case CmdStart:
        Start();
        break;
    case CmdCreateMainWindow:
        CreateMainWindow(message);
        break;
    case CmdShowSplash:
    case CmdShowSplash2:
        ShowSplash(message);
        break;
    default:
        KxwxApp::DoMessage(message);
        break;
    }
}

void ZENTAApp::CreateMainWindow(const KxMessage& message)
{
    // Only the latest main window is ever shown: an earlier one would keep
    // the program from ending. It closes as at the library's close, after
    // any modal loop inside it.
    if (KxwxTEPODlg* previous = mMainWindow.get()) {
        mMainWindow = nullptr;
        previous->CloseAfterModalLoops();
    }
    auto* window = new KxwxTEPODlg(nullptr, message.GetData());
    mMainWindow = window;
    KxwxMoveToMonitor(window, static_cast<int>(message.GetStr().atol()));
    // After the start no further start message shows it.
    if (mMainWindowShown)
        ShowMainWindow();
}

void ZENTAApp::ShowSplash(const KxMessage& message)
{
    if (argc != 1)
        return;
    // The library closes it by message; nobody else keeps it.
    auto* splash = new KxwxTEPOSplash(nullptr, message.GetData(), wxDefaultPosition, wxDefaultSize);
    KxwxMoveToMonitor(splash, static_cast<int>(message.GetStr().atol()));
    ShowAndPaint(*splash);
}

void ZENTAApp::Start()
{
    if (mMainWindow.get() == nullptr)
        return;
    if (argc < 2) {
        if (!Call(KxMessage(CmdStartup, kAppTarget, 0, KxString(), 0)).GoesOn())
            return;
    } else if (!mCommandLineRun) {
        mCommandLineRun = true;
        const int errorBoxes = mErrorBoxes->Count();
        if (!CmdLn(mMainWindow.get())) {
            KxwxApp::DestroyWhenSafe(mMainWindow.get());
            // No window was shown, so nothing else would end the program.
            mErrorBoxesBeforeCmdLn = errorBoxes;
            CallAfter([this] { ExitMainLoop(); });
            return;
        }
    } else if (mErrorBoxesBeforeCmdLn >= 0) {
        return;  // the command line ends the program
    }
    mMainWindowShown = true;
    ShowMainWindow();
}

void ZENTAApp::ShowMainWindow()
{
    // The library may have closed the window meanwhile.
    KxwxTEPODlg* window = mMainWindow.get();
    if (window == nullptr || !window->GoesOn())
        return;
    if (ShowAndPaint(*window))
        window->Raise();
}

bool ZENTAApp::CmdLn(wxWindow*)
{
    KxwxTEPODlg* window = mMainWindow.get();
    if (window == nullptr)
        return true;
    if (!window->GoesOn())
        return false;
    mCmdLine = KxJoinCommandLine(mArguments);
    KxwxCommandLineHost host(*this, *window, mStartFolder);
    return KxRunCommandLine(mCmdLine, host);
}

int ZENTAApp::OnRun()
{
    const int status = KxwxApp::OnRun();
    if (mErrorBoxesBeforeCmdLn >= 0 && mErrorBoxes->Count() > mErrorBoxesBeforeCmdLn)
        return kExitLibraryError;
    return status;
}

wxIMPLEMENT_APP_NO_MAIN(ZENTAApp);

namespace {

// The toolkit could not start: what the command line asks for without it.
int RunWithoutToolkit()
{
    const KxDisplaylessRun run = KxRunWithoutDisplay(KxJoinCommandLine(gGivenArguments));
    for (const KxString& line : run.lines) std::printf("%s\n", line.c_str());
    if (run.served)
        return 0;
    std::fprintf(stderr, "%s\n", run.refusal.c_str());
    return kKxExitNoDisplay;
}

}  // namespace

int main(int argc, char** argv)
{
    KxSystem::PublishStartFolder();
    if (KxSystem::GetStartFolder().isEmpty())
        KxDebugPrintfImpl(kKxDebugAlwaysOn,
                          "The folder the program was started in is gone: relative paths are "
                          "taken in the program's own folder");
    for (int i = 0; i < argc; ++i) gGivenArguments.emplace_back(argv[i]);
    std::vector<std::string> forToolkit = KxArgumentsForToolkit(gGivenArguments);
    std::vector<char*> toolkitArgv;
    for (std::string& argument : forToolkit) toolkitArgv.push_back(argument.data());
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = argc;
    wxSetAssertHandler(&AssertToDebugChannel);
    wxLog::SetLogLevel(wxLOG_Info);
    const int status = wxEntry(toolkitArgc, toolkitArgv.data());
    return gToolkitStarted ? status : RunWithoutToolkit();
}
