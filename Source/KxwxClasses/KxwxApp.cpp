#include "KxwxApp.h"

#include <utility>

#include <wx/font.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxTools.h"

bool gBlockTimers = false;

KxwxApp* KxwxApp::mInstance = nullptr;

namespace {

constexpr int32_t kAppRefID = 0;

// Nesting depth of the busy cursor; never negative.
int sBusyCursorCounter = 0;

}  // namespace

wxBEGIN_EVENT_TABLE(KxwxApp, wxApp)
    EVT_TIMER(wxID_ANY, KxwxApp::OnTimer)
wxEND_EVENT_TABLE()

KxwxApp::KxwxApp() : KxCommObject(kAppRefID, true), mIdleTimer(new wxTimer())
{
    if (mInstance == nullptr)
        mInstance = this;
    wxLog::SetLogLevel(wxLOG_FatalError);
}

KxwxApp::~KxwxApp()
{
    if (mInstance == this)
        mInstance = nullptr;
    mIdleTimer.reset();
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
    return true;
}

int KxwxApp::OnExit()
{
    StopIdleTimer();
    return wxApp::OnExit();
}

void KxwxApp::OnTimer(wxTimerEvent&)
{
    if (gBlockTimers || gInWXUpdateUI)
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
    KxLanguage::Instance()->SetEncoding(kKxEncodingUTF8);
    wxFont::SetDefaultEncoding(wxFONTENCODING_UTF32LE);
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

void KxwxApp::DoMessage(const KxMessage& message)
{
    const int32_t cmd = message.GetCmd();
    if (cmd == CmdIdle) {
        KxwxUpdateUI();
    } else if (cmd == CmdQuit) {
        ExitMainLoop();
    } else if (IsStdDialogCmd(cmd)) {
        // A request addressed to a window is that window's to show.
        if (message.GetTarget() == 0)
            DoStdMessage(message, nullptr);
    } else if (cmd == CmdTranslate) {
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
        wxTimerEvent tick(*mIdleTimer);
        tick.SetId(wxID_ANY);
        AddPendingEvent(tick);
    }
}

void KxwxApp::AddMessageOnIdle(const KxMessage& message)
{
    mIdleQueue.push_back(message);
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
