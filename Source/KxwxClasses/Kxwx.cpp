#include "Kxwx.h"

#include <algorithm>

#include <wx/sizer.h>

#include "KxAppLib.h"
#include "KxDebug.h"
#include "KxMessageCmd.h"
#include "KxwxApp.h"
#include "KxwxGtk.h"
#include "KxwxModalLoops.h"
#include "KxwxTools.h"

namespace {

constexpr int32_t kHelpTarget = 0;

// Whether a registered window other than `self` that accepts the message
// passes the test.
template <class Test>
bool AnotherWindow(const KxwxWinBase* self, const KxMessage& message, Test test)
{
    const KxArray<KxCommObject*>& receivers = KxCommObject::GetObjectList();
    for (int32_t i = 0; i < receivers.GetCount(); ++i) {
        KxCommObject* receiver = receivers[i];
        if (receiver == nullptr || receiver == self || !receiver->IsTarget(message))
            continue;
        const auto* window = dynamic_cast<const KxwxWinBase*>(receiver);
        if (window != nullptr && test(*window))
            return true;
    }
    return false;
}

// Whether another window shows the standard dialog instead.
bool AnotherWindowTakes(const KxwxWinBase* self, const KxMessage& message)
{
    return AnotherWindow(self, message, [&message](const KxwxWinBase& window) {
        return window.TakesStdDialog(message);
    });
}

// Whether another window waits for this close: the answer to its own
// request, for an id it shares.
bool AnotherWindowAwaitsClose(const KxwxWinBase* self, const KxMessage& message)
{
    return AnotherWindow(self, message,
                         [](const KxwxWinBase& window) { return window.AwaitsClose(); });
}

}  // namespace

// ---------------------------------------------------------------- base

KxwxWinBase::KxwxWinBase(int32_t refID) : KxwxCommObject(refID) {}

KxwxWinBase::~KxwxWinBase()
{
    KxwxGtk::CancelIdleCall(mLookCall);
}

long KxwxWinBase::WindowStyle(long style)
{
    return (style & wxRESIZE_BORDER) != 0 ? style | wxMAXIMIZE_BOX | wxMINIMIZE_BOX : style;
}

void KxwxWinBase::SaveRestoredPosition()
{
    if (mPositionRestored)
        SavePosition();
}

void KxwxWinBase::SaveWhereItStands()
{
    wxWindow* window = GetWindow();
    if (window == nullptr)
        return;
    // A person's move or resize of a window that stands: the server told the
    // toolkit where it is.
    if (!mClosed && mPositionRestored && KxwxGtk::StandsAsLastSeen(*window)) {
        SavePlacementSeen(*window, true);
        return;
    }
    if (mLookCall != 0)
        return;
    // As a window first shows, the toolkit passes through its guesses and
    // its corrections of them in one go (a frame added to an inside that
    // had none, then the size it is to have): the window is looked at once
    // they have all been handled. The look goes with the window.
    mLookCall = KxwxGtk::CallWhenIdle(&KxwxWinBase::LookWhereItStands, this);
}

void KxwxWinBase::LookWhereItStands(void* self)
{
    auto* base = static_cast<KxwxWinBase*>(self);
    base->mLookCall = 0;
    wxWindow* shown = base->GetWindow();
    if (!base->mClosed && shown != nullptr && base->mPositionRestored &&
        (KxwxGtk::StandsAsLastSeen(*shown) || KxwxGtk::StandsPlaced(*shown)))
        base->SavePlacementSeen(*shown, true);
}

void KxwxWinBase::DoCloseEvt(wxCloseEvent&)
{
    // The event is neither vetoed nor let through: the window stays open
    // until the library answers.
    if (GetRefID() != 0)
        RequestClose();
    else
        DoClose();
}

void KxwxWinBase::RequestClose()
{
    mCloseRequested = true;
    Call(KxMessage(CmdCloseWindow, GetRefID(), 0, KxString(), 0)).Done();
}

bool KxwxWinBase::AwaitsClose() const
{
    return mCloseRequested ||
           (mCloseTakenIn != 0 && mCloseTakenIn == KxCommObject::CurrentBroadcast());
}

bool KxwxWinBase::IsEnded() const
{
    return KxwxModalLoops::IsEnded(const_cast<KxwxWinBase*>(this)->GetWindow());
}

uint64_t KxwxWinBase::EndCount() const
{
    return KxwxModalLoops::EndCount(const_cast<KxwxWinBase*>(this)->GetWindow());
}

bool KxwxWinBase::IsTarget(const KxMessage& message) const
{
    return !mClosed && KxwxCommObject::IsTarget(message);
}

void KxwxWinBase::CloseAfterModalLoops()
{
    if (!KxwxModalLoops::EndLoopsOf(GetWindow()))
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
    SaveWhereItStands();
}

void KxwxWinBase::DoSizeEvt(wxSizeEvent& event)
{
    SaveWhereItStands();
    event.Skip();
}

void KxwxWinBase::DoStdMessage(const KxMessage& message, wxWindow*)
{
    // The answer goes to the request's data, not to this window.
    KxMessage request = message;
    request.SetTarget(0);
    KxwxApp::Instance()->DoStdMessage(request, GetWindow());
}

bool KxwxWinBase::TakesStdDialog(const KxMessage&) const
{
    return false;
}

void KxwxWinBase::ShowHelp(const KxString& topic)
{
    Call(KxMessage(CmdShowHelp, kHelpTarget, 0, topic, 0)).Done();
}

void KxwxWinBase::DoMessage(const KxMessage& message)
{
    const int32_t cmd = message.GetCmd();
    if (cmd == CmdCloseWindow && !mCloseRequested && AnotherWindowAwaitsClose(this, message)) {
        // The library answers another window's request for the same id.
    } else if (cmd == CmdQuit || cmd == CmdCloseWindow) {
        ++mOwnEndCount;
        if (mCloseRequested) {
            mCloseRequested = false;
            mCloseTakenIn = KxCommObject::CurrentBroadcast();
        }
        CloseAfterModalLoops();
    } else if (KxwxApp::IsStdDialogCmd(cmd)) {
        // With target 0, or after the quit, the application object shows it;
        // a request that another window sharing the id takes is shown only
        // there, once.
        if (message.GetTarget() != 0 && !KxAppHasQuit() && !AnotherWindowTakes(this, message))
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

// ---------------------------------------------------------------- shared part

wxBEGIN_EVENT_TABLE_TEMPLATE1(KxwxWindow, ToolkitWindow, ToolkitWindow)
    EVT_MENU(wxID_ANY, KxwxWindow<ToolkitWindow>::OnMenu)
    EVT_CLOSE(KxwxWindow<ToolkitWindow>::OnClose)
    EVT_MOVE(KxwxWindow<ToolkitWindow>::OnMove)
    EVT_SIZE(KxwxWindow<ToolkitWindow>::OnSize)
wxEND_EVENT_TABLE()

template <class ToolkitWindow>
KxwxWindow<ToolkitWindow>::KxwxWindow(int32_t refID, wxWindow* parent, int id,
                                      const wxString& title, const wxPoint& pos, const wxSize& size,
                                      long style, const wxString& name)
    : ToolkitWindow(parent, id, title, pos, size, WindowStyle(style), name), KxwxWinBase(refID)
{
    KxwxInitAccelerator(this);
    // Bound, not in the table: a derived window's own show handler must not
    // keep it from running.
    this->Bind(wxEVT_SHOW, &KxwxWindow::OnShowReported, this);
    // The window manager may frame and place a window without moving or
    // sizing it again for the toolkit.
    KxwxGtk::FollowShowing(this, [](wxWindow* window) {
        if (auto* self = dynamic_cast<KxwxWindow*>(window))
            self->SaveWhereItStands();
    });
}

template <class ToolkitWindow>
void KxwxWindow<ToolkitWindow>::DoClose()
{
    SaveRestoredPosition();
    SetClosed();
    // The code that made the call which closed the window still runs on it.
    KxwxApp::DestroyWhenSafe(this);
}

template <class ToolkitWindow>
bool KxwxWindow<ToolkitWindow>::Destroy()
{
    if (KxwxApp::MayDestroyNow())
        return ToolkitWindow::Destroy();
    SetClosed();
    KxwxApp::DestroyWhenSafe(this);
    return true;
}

template <class ToolkitWindow>
bool KxwxWindow<ToolkitWindow>::Show(bool show)
{
    if (show && !GoesOn()) {
        KxDebugPrintfImpl(kKxDebugGeneral, "Not shown after the library's end: %s",
                          wxStringToKxString(ToolkitWindow::GetName()).c_str());
        return false;
    }
    mShowWanted = show;
    const bool first = show && !mShownBefore;
    const bool ownPlacement = HasOwnPlacement();
    if (first) {
        mShownBefore = true;
        if (!KeepsPlacedSize())
            KxwxKeepTheInside(*this);
        KxwxPlaceOnScreen(*this, !ownPlacement);
    }
    const wxSize laidOut = ToolkitWindow::GetSize();
    const bool changed = ToolkitWindow::Show(show);
    // The toolkit fits a window to its layout again as it shows it: placed
    // again at the size it shows with.
    if (first && ToolkitWindow::GetSize() != laidOut)
        KxwxPlaceOnScreen(*this, !ownPlacement);
    return changed;
}

template <class ToolkitWindow>
bool KxwxWindow<ToolkitWindow>::Layout()
{
    wxSizer* sizer = ToolkitWindow::GetSizer();
    const wxSize inside = ToolkitWindow::GetClientSize();
    const wxSize least = ToolkitWindow::GetMinClientSize();
    if (sizer == nullptr || (inside.x >= least.x && inside.y >= least.y))
        return ToolkitWindow::Layout();
    sizer->SetDimension(wxPoint(0, 0),
                        wxSize(std::max(inside.x, least.x), std::max(inside.y, least.y)));
    return true;
}

template <class ToolkitWindow>
void KxwxWindow<ToolkitWindow>::OnShowReported(wxShowEvent& event)
{
    event.Skip();
    if (event.IsShown() && !mShowWanted && event.GetEventObject() == this &&
        ToolkitWindow::IsShown())
        ToolkitWindow::Show(false);
}

template <class ToolkitWindow>
void KxwxWindow<ToolkitWindow>::OnClose(wxCloseEvent& event)
{
    DoCloseEvt(event);
}

template <class ToolkitWindow>
void KxwxWindow<ToolkitWindow>::OnMenu(wxCommandEvent& event)
{
    DoMenuEvt(event);
}

template <class ToolkitWindow>
void KxwxWindow<ToolkitWindow>::OnMove(wxMoveEvent& event)
{
    DoMoveEvt(event);
}

template <class ToolkitWindow>
void KxwxWindow<ToolkitWindow>::OnSize(wxSizeEvent& event)
{
    DoSizeEvt(event);
}

template <class ToolkitWindow>
wxWindow* KxwxWindow<ToolkitWindow>::GetWindow()
{
    return this;
}

template class KxwxWindow<wxFrame>;
template class KxwxWindow<wxTopLevelWindow>;
template class KxwxWindow<wxDialog>;

// ---------------------------------------------------------------- frame

KxwxFrame::KxwxFrame(int32_t refID, wxWindow* parent, int id, const wxString& title,
                     const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : KxwxWindow(refID, parent, id, title, pos, size, style, name)
{
}

void KxwxFrame::DoMessage(const KxMessage& message)
{
    if (!DoWindowCommand(*this, message, kRaise | kFreeze))
        KxwxWinBase::DoMessage(message);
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

// ---------------------------------------------------------------- modeless dialog

KxwxDialog::KxwxDialog(int32_t refID, wxWindow* parent, int id, const wxString& title,
                       const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : KxwxWindow(refID, parent, id, title, pos, size, style, name)
{
}

void KxwxDialog::DoMessage(const KxMessage& message)
{
    if (!DoWindowCommand(*this, message, kRaise))
        KxwxWinBase::DoMessage(message);
}

void KxwxDialog::OnMenu(wxCommandEvent& event)
{
    if (event.GetId() == wxID_HELP)
        ShowHelp(wxStringToKxString(GetTitle()));
    else
        DoMenuEvt(event);
}

// ---------------------------------------------------------------- modal dialog

KxwxModalDialog::KxwxModalDialog(int32_t refID, wxWindow* parent, int id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style,
                                 const wxString& name)
    : KxwxWindow(refID, parent, id, title, pos, size, style, name)
{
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
