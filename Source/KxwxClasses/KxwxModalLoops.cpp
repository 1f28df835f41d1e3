#include "KxwxModalLoops.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "KxAppLib.h"
#include "Kxwx.h"
#include "KxwxApp.h"
#include "KxwxGtk.h"

namespace {

struct Loop {
    uint64_t serial = 0;
    wxWeakRef<wxDialog> dialog;
    const wxDialog* key = nullptr;  // the dialog, also once it is gone
    // The window it is modal for: its parent, or for a box without one the
    // window the toolkit puts it over.
    wxWeakRef<wxWindow> owner;
    int announcements = 1;  // exits still to come
    bool holdsTick = false;
    bool tickWasHeld = false;
    bool started = false;   // its loop runs: the event loop has turned in it
    bool ending = false;    // to end as soon as it is the innermost
    bool endAsked = false;  // its end was asked for
    // The event loop that ran when the dialog announced itself.
    const wxEventLoopBase* outer = nullptr;
};

// How soon a dialog whose window is not up yet is tried again.
constexpr int kRetryMs = 100;

struct Popup {
    wxWeakRef<wxWindow> owner;
    wxMenu* menu = nullptr;
};

std::vector<Loop> sLoops;    // outermost first
std::vector<Popup> sPopups;  // outermost first
uint64_t sSerial = 0;
KxwxModalLoops::Answerer sAnswerer;

// The library's requests being shown, innermost last: how many loops ran
// as each began, and whether the library had quit by then.
struct Request {
    size_t loops = 0;
    bool afterQuit = false;
};
std::vector<Request> sRequests;

// Whether what runs now is the library's own request after its quit, and
// not something that runs inside a modal window the request opened.
bool AnswersAfterQuit()
{
    return !sRequests.empty() && sRequests.back().afterQuit &&
           sRequests.back().loops == sLoops.size();
}

// Whether a modal window may open for the window: for the library's request
// after its quit the quit does not refuse it; an ended window does in every
// case.
bool MayOpenFor(const wxWindow* window, bool answersAfterQuit)
{
    return (!KxAppHasQuit() || answersAfterQuit) && !KxwxModalLoops::IsEnded(window);
}

// Whether a flow of the window goes on: the quit stops it, also while the
// program answers the library's request after its quit.
bool FlowGoesOn(const wxWindow* window)
{
    return MayOpenFor(window, false);
}

bool IsInside(const wxWindow* window, const wxWindow* outer)
{
    for (const wxWindow* w = window; w != nullptr; w = w->GetParent()) {
        if (w == outer)
            return true;
    }
    return false;
}

bool LoopIsInside(const Loop& loop, const wxWindow* window)
{
    return IsInside(loop.dialog.get(), window) || IsInside(loop.owner.get(), window);
}

Loop* FindLoop(uint64_t serial)
{
    for (Loop& loop : sLoops) {
        if (loop.serial == serial)
            return &loop;
    }
    return nullptr;
}

// The popup's loop ends once its menu is hidden.
void ClosePopup(const Popup& popup)
{
    if (popup.menu != nullptr)
        KxwxGtk::PopDownMenu(*popup.menu);
}

// Whether the end was asked for; not yet when the toolkit's dialog has not
// put up its window.
bool EndDialogLoop(wxDialog& dialog)
{
    if (auto* window = dynamic_cast<KxwxWinBase*>(&dialog)) {
        // A framework dialog's loop ends through its close.
        window->DoClose();
        return true;
    }
    if (dialog.IsModal()) {
        dialog.EndModal(wxID_CANCEL);
        return true;
    }
    // GTK's print and page-setup dialogs run a loop of GTK's own, which
    // only their own Cancel ends; the toolkit's window around them is no
    // GTK dialog to answer. Until that Cancel could be pressed (the dialog
    // not up yet, or a box over it cancelled first) the end is asked again.
    if (KxwxGtk::RunsPrintDialog(dialog))
        return KxwxGtk::CancelPrintDialog(dialog);
    // The toolkit's own boxes and choosers run GTK's dialog loop, which
    // only the dialog's response ends; Cancel gives wxID_CANCEL.
    return KxwxGtk::CancelDialog(dialog);
}

void EndInnermost();

// Tries again a moment later, from the loop that runs.
void EndInnermostLater()
{
    static wxTimer* const timer = [] {
        auto* made = new wxTimer;
        made->Bind(wxEVT_TIMER, [](wxTimerEvent&) { EndInnermost(); });
        return made;
    }();
    timer->StartOnce(kRetryMs);
}

// The toolkit can only end the innermost loop: the others end in turn, each
// once the one inside it has returned.
void EndInnermost()
{
    if (sLoops.empty())
        return;
    Loop& loop = sLoops.back();
    wxDialog* dialog = loop.dialog.get();
    if (!loop.ending || loop.endAsked || !loop.started || dialog == nullptr)
        return;
    loop.endAsked = true;
    if (!EndDialogLoop(*dialog)) {
        loop.endAsked = false;
        EndInnermostLater();
    }
}

// The dialog's loop has turned once: from now on its end can be asked for.
// A yield of the loop outside it (the library's tick while the dialog is
// being shown) also runs what was queued, before the dialog's own loop
// exists; an end asked for then would be forgotten as that loop starts, and
// the dialog would run on after the library's close or quit. So that case
// looks again a moment later. A framework dialog runs an event loop of the
// toolkit's own, which is the active one once it runs: until then, whatever
// ran the queue (a yield or the library's tick answered inside the show),
// its loop has not turned. The toolkit's boxes and choosers run GTK's loop,
// of which the toolkit knows nothing: for them only a yield tells.
void MarkStarted(uint64_t serial)
{
    static std::vector<uint64_t> waiting;
    static wxTimer* const timer = [] {
        auto* made = new wxTimer;
        made->Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            std::vector<uint64_t> again;
            again.swap(waiting);
            for (uint64_t each : again) MarkStarted(each);
        });
        return made;
    }();
    Loop* loop = FindLoop(serial);
    if (loop == nullptr)
        return;
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    const bool runsOwnLoop = dynamic_cast<KxwxWinBase*>(loop->dialog.get()) != nullptr;
    if (active != nullptr && active == loop->outer && (runsOwnLoop || active->IsYielding())) {
        waiting.push_back(serial);
        timer->StartOnce(kRetryMs);
        return;
    }
    loop->started = true;
    EndInnermost();
}

bool InsideAnEndingLoop(const wxWindow* window)
{
    for (const Loop& loop : sLoops) {
        if (loop.ending && IsInside(window, loop.dialog.get()))
            return true;
    }
    return false;
}

class Hook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (dialog == nullptr)
            return wxID_NONE;
        // Some of the toolkit's dialogs announce themselves twice, their own
        // ShowModal and then the generic one: one loop, answered once.
        if (!sLoops.empty() && sLoops.back().key == dialog) {
            ++sLoops.back().announcements;
            return wxID_NONE;
        }
        Loop loop;
        loop.serial = ++sSerial;
        loop.dialog = dialog;
        loop.key = dialog;
        wxWindow* owner = dialog->GetParent();
        loop.owner = owner != nullptr ? owner : dialog->GetParentForModalDialog();
        loop.holdsTick = dynamic_cast<KxwxWinBase*>(dialog) == nullptr;
        loop.tickWasHeld = gBlockTimers;
        loop.outer = wxEventLoopBase::GetActive();
        // After the library's close or quit no window opens for what it
        // ended; the answerer is not asked either.
        const bool answersAfterQuit = AnswersAfterQuit();
        const auto mayOpen = [&] {
            return MayOpenFor(loop.owner.get(), answersAfterQuit) &&
                   !KxwxModalLoops::IsEnded(dialog);
        };
        if (!mayOpen())
            return wxID_CANCEL;
        if (loop.holdsTick)
            gBlockTimers = true;
        sLoops.push_back(loop);
        const uint64_t serial = loop.serial;
        int answer = wxID_NONE;
        if (sAnswerer)
            answer = sAnswerer(*dialog);
        // The answerer talks to the library, whose answer may have ended
        // what the dialog was opened for: the dialog does not run then.
        if (answer == wxID_NONE && !mayOpen())
            answer = wxID_CANCEL;
        if (answer != wxID_NONE) {
            // Answered without running: no loop, and no exit to come.
            Leave(serial);
            return answer;
        }
        // The first turn of the event loop inside the dialog's loop.
        if (wxTheApp != nullptr) {
            wxTheApp->CallAfter([serial] { MarkStarted(serial); });
        }
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override
    {
        for (size_t i = sLoops.size(); i-- > 0;) {
            if (sLoops[i].key != dialog)
                continue;
            if (--sLoops[i].announcements == 0)
                Leave(sLoops[i].serial);
            return;
        }
    }

private:
    static void Leave(uint64_t serial)
    {
        for (size_t i = sLoops.size(); i-- > 0;) {
            if (sLoops[i].serial != serial)
                continue;
            if (sLoops[i].holdsTick)
                gBlockTimers = sLoops[i].tickWasHeld;
            sLoops.erase(sLoops.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        EndInnermost();
    }
};

Hook* sHook = nullptr;

}  // namespace

void KxwxModalLoops::Install()
{
    if (sHook != nullptr)
        return;
    sHook = new Hook;
    sHook->Register();
}

void KxwxModalLoops::Uninstall()
{
    delete sHook;  // unregisters
    sHook = nullptr;
}

void KxwxModalLoops::SetAnswerer(Answerer answerer)
{
    if (answerer)
        Install();
    sAnswerer = std::move(answerer);
}

bool KxwxModalLoops::AnyRunning()
{
    return !sLoops.empty() || !sPopups.empty();
}

bool KxwxModalLoops::RunPopupMenu(wxWindow& window, wxMenu& menu, const wxPoint& position)
{
    if (!MayOpen(&window))
        return false;
    sPopups.push_back({&window, &menu});
    const bool shown = window.PopupMenu(&menu, position);
    for (size_t i = sPopups.size(); i-- > 0;) {
        if (sPopups[i].menu == &menu) {
            sPopups.erase(sPopups.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return shown && FlowGoesOn(&window);
}

bool KxwxModalLoops::Runs(const wxDialog* dialog)
{
    for (const Loop& loop : sLoops) {
        if (loop.key == dialog)
            return true;
    }
    return false;
}

bool KxwxModalLoops::EndLoopsOf(wxWindow* window)
{
    bool own = false;
    for (Loop& loop : sLoops) {
        if (window == nullptr || !LoopIsInside(loop, window))
            continue;
        loop.ending = true;
        own = own || loop.dialog.get() == window;
    }
    for (const Popup& popup : sPopups) {
        if (window != nullptr && IsInside(popup.owner.get(), window))
            ClosePopup(popup);
    }
    EndInnermost();
    return own;
}

void KxwxModalLoops::EndAll()
{
    KxSetAppQuit();
    for (Loop& loop : sLoops) loop.ending = true;
    for (const Popup& popup : sPopups) ClosePopup(popup);
    EndInnermost();
}

bool KxwxModalLoops::IsEnded(const wxWindow* window)
{
    for (const wxWindow* w = window; w != nullptr; w = w->GetParent()) {
        const auto* framework = dynamic_cast<const KxwxWinBase*>(w);
        // Closed, or only scheduled for destruction: the next run of pending
        // events frees it.
        if (w->IsBeingDeleted() || (framework != nullptr && framework->IsClosed()) ||
            (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(const_cast<wxWindow*>(w))))
            return true;
    }
    return InsideAnEndingLoop(window);
}

bool KxwxModalLoops::MayOpen(const wxWindow* window)
{
    return MayOpenFor(window, AnswersAfterQuit());
}

uint64_t KxwxModalLoops::EndCount(const wxWindow* window)
{
    uint64_t closes = 0;
    for (const wxWindow* w = window; w != nullptr; w = w->GetParent()) {
        if (const auto* framework = dynamic_cast<const KxwxWinBase*>(w))
            closes += framework->OwnEndCount();
    }
    return closes;
}

KxwxLibraryRequest::KxwxLibraryRequest()
{
    sRequests.push_back({sLoops.size(), KxAppHasQuit()});
}

KxwxLibraryRequest::~KxwxLibraryRequest()
{
    sRequests.pop_back();
}

KxwxFlowGuard::KxwxFlowGuard(wxWindow* window)
    : mWindow(window), mHadWindow(window != nullptr), mCloses(KxwxModalLoops::EndCount(window))
{
}

bool KxwxFlowGuard::WindowStays() const
{
    if (mHadWindow && !mWindow)
        return false;
    return KxwxModalLoops::EndCount(mWindow.get()) == mCloses;
}

bool KxwxFlowGuard::GoesOn() const
{
    return WindowStays() && FlowGoesOn(mWindow.get());
}

bool KxwxFlowGuard::MayAnswer() const
{
    return WindowStays() && KxwxModalLoops::MayOpen(mWindow.get());
}
