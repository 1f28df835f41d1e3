#include "KxwxApp.h"

#include <utility>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/font.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "KxAppLib.h"
#include "KxDebug.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxSystem.h"
#include "KxTemplates.h"
#include "KxwxModalLoops.h"
#include "KxwxToolkitLanguage.h"
#include "KxwxTools.h"

bool gBlockTimers = false;

KxwxApp* KxwxApp::mInstance = nullptr;

namespace {

constexpr int32_t kAppRefID = 0;

// Nesting depth of the busy cursor; never negative.
int sBusyCursorCounter = 0;

// Nesting depth of the event handlers running now.
int sHandlerDepth = 0;

// Set while the closed windows are handed to the toolkit's destruction.
bool sDestroyingClosed = false;

wxKeyCode ToolkitKey(eKxKey key)
{
    switch (key) {
    case kKxKeyEscape:
        return WXK_ESCAPE;
    case kKxKeyCtrl:
        return WXK_CONTROL;
    case kKxKeyShift:
        return WXK_SHIFT;
    case kKxKeyCapsLock:
        return WXK_CAPITAL;
    case kKxKeyAlt:
        return WXK_ALT;
    }
    return WXK_NONE;
}

bool IsKeyDown(eKxKey key)
{
    const wxKeyCode code = ToolkitKey(key);
    return code != WXK_NONE && wxGetKeyState(code);
}

void Bell()
{
    wxBell();
}

void OpenURL(const char* url)
{
    wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}

void ReportError(const KxError& error)
{
    KxDebugPrintfImpl(kKxDebugGeneral, "Error in an event handler, the program goes on: %s",
                      error.what());
}

}  // namespace

int KxwxLanguageEncoding()
{
    const KxLanguage* language = KxLanguage::Existing();
    return language != nullptr ? language->GetEncoding() : kKxEncodingUTF8;
}

wxBEGIN_EVENT_TABLE(KxwxApp, wxApp)
    EVT_TIMER(wxID_ANY, KxwxApp::OnTimerElapsed)
wxEND_EVENT_TABLE()

KxwxApp::KxwxApp() : KxCommObject(kAppRefID, true), mIdleTimer(new wxTimer())
{
    if (mInstance == nullptr) {
        mInstance = this;
        KxSetAppEncodingSource(&KxwxLanguageEncoding);
        KxwxModalLoops::Install();
    }
    wxLog::SetLogLevel(wxLOG_FatalError);
}

KxwxApp::~KxwxApp()
{
    if (mInstance == this) {
        mInstance = nullptr;
        KxSetAppEncodingSource(nullptr);
        KxwxModalLoops::Uninstall();
    }
    mIdleTimer.reset();
}

void KxwxApp::InstallSystemHooks()
{
    KxSystemHooks hooks;
    hooks.isKeyDown = &IsKeyDown;
    hooks.bell = &Bell;
    hooks.openURL = &OpenURL;
    KxSystem::SetHooks(hooks);
}

void KxwxApp::ReleaseLanguage()
{
    KxLanguage::Delete();
    KxSetAppEncodingSource(nullptr);
}

void KxwxApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const
{
    ++sHandlerDepth;
    const KxScopeGuard leave([] {
        // Back at the top: the closed windows can go at the next idle time.
        if (--sHandlerDepth == 0 && mInstance != nullptr && !mInstance->mClosedWindows.empty())
            mInstance->WakeUpIdle();
    });
    try {
        wxApp::CallEventHandler(handler, functor, event);
    } catch (const KxError& error) {
        ReportError(error);
    }
}

namespace {

// The desktop keeps a top-level window shown when the window it lies in
// hides: a closed window's own modeless windows (the label dialog of a
// closed main window) go from the screen with it. The toolkit's dialogs
// among them are left as they were: one may be about to run its modal loop
// (shown from inside its ShowModal), which the close ends, and the library
// closes the option dialogs that share the window's id itself.
void HideItsWindows(const wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        HideItsWindows(*child);
        if (child->IsTopLevel() && dynamic_cast<const wxDialog*>(child) == nullptr)
            child->Hide();
    }
}

}  // namespace

void KxwxApp::DestroyWhenSafe(wxWindow* window)
{
    if (window == nullptr)
        return;
    HideItsWindows(*window);
    window->Hide();
    KxwxApp* app = Instance();
    for (const wxWeakRef<wxWindow>& listed : app->mClosedWindows) {
        if (listed.get() == window)
            return;
    }
    app->mClosedWindows.emplace_back(window);
    app->WakeUpIdle();
}

bool KxwxApp::NothingRuns()
{
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    return sHandlerDepth == 0 && KxCommObject::IsProcessing() == 0 && KxAppCallDepth() == 0 &&
           !KxwxModalLoops::AnyRunning() && active != nullptr && mInstance != nullptr &&
           active == mInstance->GetMainLoop() && !active->IsYielding();
}

bool KxwxApp::MayDestroyNow()
{
    // While any loop runs, the toolkit's own destruction would free the
    // window at the idle time of whichever loop comes next, also of one
    // nested inside a flow of the window; only without a loop (before the
    // main loop, or once it has ended) is there none to come.
    return sDestroyingClosed || wxEventLoopBase::GetActive() == nullptr;
}

void KxwxApp::DestroyClosedWindows()
{
    // The toolkit's deferred destruction, which the idle processing carries
    // out at once (also after the main loop, where nothing runs either).
    sDestroyingClosed = true;
    const KxScopeGuard done([] { sDestroyingClosed = false; });
    for (const wxWeakRef<wxWindow>& window : std::exchange(mClosedWindows, {})) {
        if (window)
            window->Destroy();
    }
}

bool KxwxApp::ProcessIdle()
{
    if (!mClosedWindows.empty() && NothingRuns())
        DestroyClosedWindows();
    return wxApp::ProcessIdle();
}

int KxwxApp::OnRun()
{
    const int status = wxApp::OnRun();
    DestroyClosedWindows();
    DeletePendingObjects();
    return status;
}

bool KxwxApp::OnExceptionInMainLoop()
{
    try {
        throw;
    } catch (const KxError& error) {
        ReportError(error);
        return true;
    } catch (...) {
        return wxApp::OnExceptionInMainLoop();
    }
}

KxwxApp* KxwxApp::Instance()
{
    if (mInstance == nullptr)
        new KxwxApp();  // becomes the singleton
    return mInstance;
}

bool KxwxApp::OnInit()
{
    mIdleTimer->SetOwner(this);
    mIdleTimer->Start(kIdlePeriodMs, wxTIMER_CONTINUOUS);
    // The library sets up the windows from its first tick: that one comes as
    // soon as the main loop runs, not a period later.
    CallAfter(&KxwxApp::RunTick);
    return true;
}

int KxwxApp::OnExit()
{
    StopIdleTimer();
    return wxApp::OnExit();
}

void KxwxApp::OnTimerElapsed(wxTimerEvent&)
{
    // The toolkit does not fire a timer again while its handler runs, and a
    // modal loop that the tick opens runs inside this handler: the period
    // goes on with a fresh timer, which fires inside that loop.
    if (mIdleTimer->IsRunning())
        mIdleTimer->Start(-1, wxTIMER_CONTINUOUS);
    RunTick();
}

void KxwxApp::QuitMainLoop()
{
    const wxEventLoopBase* mainLoop = GetMainLoop();
    if (mainLoop != nullptr && mainLoop->IsRunning()) {
        mQuitPending = false;
        ExitMainLoop();
        return;
    }
    // Inside a modal loop (or before the main loop runs) the toolkit cannot
    // end the main loop: a tick ends it once it is the running loop again.
    mQuitPending = true;
}

void KxwxApp::RunTick()
{
    if (mQuitPending) {
        QuitMainLoop();
        return;
    }
    wxTimerEvent tick(*mIdleTimer);
    OnTimer(tick);
}

void KxwxApp::OnTimer(wxTimerEvent&)
{
    // A library that has quit is sent nothing more, not even a tick.
    if (gBlockTimers || gInWXUpdateUI || KxAppHasQuit())
        return;
    SendIdleMessages();
}

void KxwxApp::SendIdleMessages()
{
    if (mIdleQueue.empty()) {
        CallApp(KxMessage(CmdIdle, kAppRefID, 0, KxString(), 0));
        return;
    }
    // Messages queued while these are sent wait for the next tick.
    const std::vector<KxMessage> due = std::exchange(mIdleQueue, {});
    for (const KxMessage& message : due) CallApp(message);
}

void KxwxApp::InitLanguage()
{
    KxLanguage* language = KxLanguage::Instance();
    language->SetEncoding(kKxEncodingUTF8);
    wxFont::SetDefaultEncoding(wxFONTENCODING_UTF32LE);
    KxwxUseToolkitLanguage(language->GetLanguage());
}

bool KxwxApp::IsStdDialogCmd(int32_t cmd)
{
    switch (cmd) {
    case CmdInfoMessage:
    case CmdAlertMessage:
    case CmdErrorMessage:
    case CmdAskYesNo:
    case CmdAskOkCancel:
    case CmdSaveFileDialog:
    case CmdOpenFileDialog:
    case CmdOpenFilesDialog:
    case CmdChoiceDialog:
    case CmdMessageBox:
    case CmdAskYesNoDefaultNo:
        return true;
    default:
        return false;
    }
}

bool KxwxApp::IsTarget(const KxMessage& message) const
{
    const int32_t cmd = message.GetCmd();
    return KxCommObject::IsTarget(message) ||
           (KxAppHasQuit() && IsStdDialogCmd(cmd) && cmd != CmdInfoMessage);
}

void KxwxApp::DoMessage(const KxMessage& message)
{
    const int32_t cmd = message.GetCmd();
    if (cmd == CmdIdle) {
        KxwxUpdateUI();
    } else if (cmd == CmdQuit) {
        KxwxModalLoops::EndAll();
        QuitMainLoop();
    } else if (IsStdDialogCmd(cmd)) {
        // A request addressed to a window is that window's to show; after
        // the quit it is shown without the window, which is closed, and
        // answered as the library asked.
        if (message.GetTarget() == 0 || KxAppHasQuit())
            DoStdMessage(message, nullptr);
    } else if (cmd == CmdTranslate) {
        // Answered at once, also after the library's quit: it waits for it.
        const KxString key = message.GetStr();
        CallApp(KxMessage(CmdTranslate, GetRefID(), 0, KxLanguage::Instance()->Translate(key), 0));
    } else if (cmd == CmdUICommand) {
        DoUICommand(message.GetStr());
    } else {
        KxCommObject::DoMessage(message);
    }
}

void KxwxApp::DoUICommand(const KxString& command)
{
    if (command == "BeginBusyCursor") {
        if (sBusyCursorCounter++ == 0)
            wxBeginBusyCursor();
    } else if (command == "EndBusyCursor") {
        if (sBusyCursorCounter > 0 && --sBusyCursorCounter == 0)
            wxEndBusyCursor();
    } else if (command == "SendIdle") {
        // One extra tick from the event loop, besides the regular ones.
        CallAfter(&KxwxApp::RunTick);
    }
}

void KxwxApp::AddMessageOnIdle(const KxMessage& message)
{
    mIdleQueue.push_back(message);
}

bool KxwxApp::CmdLn(wxWindow*)
{
    return true;
}

void KxwxApp::MacOpenFile(const wxString& path)
{
    CallApp(KxMessage(CmdOpenFile, kAppRefID, 0, KxwxFilePath2KxString(path), 0));
}

bool KxwxApp::IsIdleTimerRunning() const
{
    return mIdleTimer->IsRunning();
}

void KxwxApp::StartIdleTimer()
{
    mIdleTimer->Start(-1, wxTIMER_CONTINUOUS);  // -1: the previous period
}

void KxwxApp::StopIdleTimer()
{
    mIdleTimer->Stop();
}
