#include "Kxwx.h"

#include "KxMessageCmd.h"
#include "KxwxApp.h"
#include "KxwxTools.h"

namespace {

constexpr int32_t kHelpTarget = 0;

}  // namespace

// ---------------------------------------------------------------- base

KxwxWinBase::KxwxWinBase(int32_t refID) : KxwxCommObject(refID) {}

long KxwxWinBase::WindowStyle(long style)
{
    return (style & wxRESIZE_BORDER) != 0 ? style | wxMAXIMIZE_BOX | wxMINIMIZE_BOX : style;
}

void KxwxWinBase::SaveRestoredPosition()
{
    if (mPositionRestored)
        SavePosition();
}

void KxwxWinBase::DoCloseEvt(wxCloseEvent&)
{
    // The event is neither vetoed nor let through: the window stays open
    // until the library answers.
    if (GetRefID() != 0)
        CallApp(KxMessage(CmdCloseWindow, GetRefID(), 0, KxString(), 0));
    else
        DoClose();
}

void KxwxWinBase::DoMenuEvt(wxCommandEvent& event)
{
    if (event.GetId() != CmdCloseWindow) {
        event.Skip();
        return;
    }
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, 0);
    close.SetCanVeto(true);
    close.SetLoggingOff(true);
    close.SetEventObject(GetWindow());
    DoCloseEvt(close);
}

void KxwxWinBase::DoMoveEvt(wxMoveEvent& event)
{
    event.Skip();
    SaveRestoredPosition();
}

void KxwxWinBase::DoSizeEvt(wxSizeEvent& event)
{
    SaveRestoredPosition();
    event.Skip();
}

void KxwxWinBase::DoStdMessage(const KxMessage& message, wxWindow*)
{
    // The answer goes to the request's data, not to this window.
    KxMessage request = message;
    request.SetTarget(0);
    KxwxApp::Instance()->DoStdMessage(request, GetWindow());
}

void KxwxWinBase::ShowHelp(const KxString& topic)
{
    CallApp(KxMessage(CmdShowHelp, kHelpTarget, 0, topic, 0));
}

void KxwxWinBase::DoMessage(const KxMessage& message)
{
    const int32_t cmd = message.GetCmd();
    if (cmd == CmdQuit || cmd == CmdCloseWindow) {
        DoClose();
    } else if (KxwxApp::IsStdDialogCmd(cmd)) {
        // With target 0 the application object shows it.
        if (message.GetTarget() != 0)
            DoStdMessage(message, GetWindow());
    } else {
        KxwxCommObject::DoMessage(message);
    }
}

bool KxwxWinBase::DoWindowCommand(wxTopLevelWindow& window, const KxMessage& message,
                                  unsigned abilities)
{
    switch (message.GetCmd()) {
    case CmdSetTitle:
        window.SetTitle(KxStringTowxString(message.GetStr()));
        return true;
    case CmdRaiseWindow:
        if ((abilities & kRaise) == 0)
            return false;
        window.Raise();
        return true;
    case CmdUICommand:
        if ((abilities & kFreeze) == 0)
            return false;
        // The toolkit counts freezes: one "Thaw" undoes one "Freeze".
        if (message.GetStr() == "Freeze" && !window.IsFrozen())
            window.Freeze();
        else if (message.GetStr() == "Thaw" && window.IsFrozen())
            window.Thaw();
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- frame

wxBEGIN_EVENT_TABLE(KxwxFrame, wxFrame)
    EVT_MENU(wxID_ANY, KxwxFrame::OnMenu)
    EVT_CLOSE(KxwxFrame::OnClose)
    EVT_MOVE(KxwxFrame::OnMove)
    EVT_SIZE(KxwxFrame::OnSize)
wxEND_EVENT_TABLE()

KxwxFrame::KxwxFrame(int32_t refID, wxWindow* parent, int id, const wxString& title,
                     const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, WindowStyle(style), name), KxwxWinBase(refID)
{
    KxwxInitAccelerator(this);
}

KxwxFrame::~KxwxFrame()
{
    Unregister();
}

void KxwxFrame::DoMessage(const KxMessage& message)
{
    if (!DoWindowCommand(*this, message, kRaise | kFreeze))
        KxwxWinBase::DoMessage(message);
}

void KxwxFrame::DoClose()
{
    SaveRestoredPosition();
    Destroy();
}

void KxwxFrame::OnClose(wxCloseEvent& event)
{
    DoCloseEvt(event);
}

void KxwxFrame::OnMenu(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == wxID_HELP) {
        ShowHelp(wxStringToKxString(GetTitle()));
    } else if (id == wxID_MAXIMIZE_FRAME) {
        Maximize(!IsMaximized());
    } else if (id == wxID_ICONIZE_FRAME) {
        Iconize();
    } else if (id >= wxID_OSX_HIDE && id <= wxID_OSX_SERVICES) {
        event.Skip();  // the desktop's application menu
    } else {
        DoMenuEvt(event);
    }
}

void KxwxFrame::OnMove(wxMoveEvent& event)
{
    DoMoveEvt(event);
}

void KxwxFrame::OnSize(wxSizeEvent& event)
{
    DoSizeEvt(event);
}

wxWindow* KxwxFrame::GetWindow()
{
    return this;
}

// ---------------------------------------------------------------- modeless dialog

wxBEGIN_EVENT_TABLE(KxwxDialog, wxTopLevelWindow)
    EVT_MENU(wxID_ANY, KxwxDialog::OnMenu)
    EVT_CLOSE(KxwxDialog::OnClose)
    EVT_MOVE(KxwxDialog::OnMove)
    EVT_SIZE(KxwxDialog::OnSize)
wxEND_EVENT_TABLE()

KxwxDialog::KxwxDialog(int32_t refID, wxWindow* parent, int id, const wxString& title,
                       const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxTopLevelWindow(parent, id, title, pos, size, WindowStyle(style), name),
      KxwxWinBase(refID)
{
    KxwxInitAccelerator(this);
}

KxwxDialog::~KxwxDialog()
{
    Unregister();
}

void KxwxDialog::DoMessage(const KxMessage& message)
{
    if (!DoWindowCommand(*this, message, kRaise))
        KxwxWinBase::DoMessage(message);
}

void KxwxDialog::DoClose()
{
    SaveRestoredPosition();
    Destroy();
}

void KxwxDialog::OnClose(wxCloseEvent& event)
{
    DoCloseEvt(event);
}

void KxwxDialog::OnMenu(wxCommandEvent& event)
{
    if (event.GetId() == wxID_HELP)
        ShowHelp(wxStringToKxString(GetTitle()));
    else
        DoMenuEvt(event);
}

void KxwxDialog::OnMove(wxMoveEvent& event)
{
    DoMoveEvt(event);
}

void KxwxDialog::OnSize(wxSizeEvent& event)
{
    DoSizeEvt(event);
}

wxWindow* KxwxDialog::GetWindow()
{
    return this;
}

// ---------------------------------------------------------------- modal dialog

wxBEGIN_EVENT_TABLE(KxwxModalDialog, wxDialog)
    EVT_MENU(wxID_ANY, KxwxModalDialog::OnMenu)
    EVT_CLOSE(KxwxModalDialog::OnClose)
    EVT_MOVE(KxwxModalDialog::OnMove)
    EVT_SIZE(KxwxModalDialog::OnSize)
wxEND_EVENT_TABLE()

KxwxModalDialog::KxwxModalDialog(int32_t refID, wxWindow* parent, int id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style,
                                 const wxString& name)
    : wxDialog(parent, id, title, pos, size, WindowStyle(style), name), KxwxWinBase(refID)
{
    KxwxInitAccelerator(this);
}

KxwxModalDialog::~KxwxModalDialog()
{
    Unregister();
}

void KxwxModalDialog::DoMessage(const KxMessage& message)
{
    if (!DoWindowCommand(*this, message, 0))
        KxwxWinBase::DoMessage(message);
}

void KxwxModalDialog::DoClose()
{
    SaveRestoredPosition();
    const int code = GetReturnCode();
    EndDialog(code != 0 ? code : wxID_CLOSE);
}

void KxwxModalDialog::OnClose(wxCloseEvent& event)
{
    DoCloseEvt(event);
}

void KxwxModalDialog::OnMenu(wxCommandEvent& event)
{
    DoMenuEvt(event);  // F1 has no effect in a modal dialog
}

void KxwxModalDialog::OnMove(wxMoveEvent& event)
{
    DoMoveEvt(event);
}

void KxwxModalDialog::OnSize(wxSizeEvent& event)
{
    DoSizeEvt(event);
}

wxWindow* KxwxModalDialog::GetWindow()
{
    return this;
}
