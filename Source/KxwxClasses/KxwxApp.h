// The framework's application object: the toolkit application and, at the
// same time, the registered message object with reference id 0. It owns the
// idle timer that keeps the application library running (every 250 ms the
// messages queued for idle time, or an empty tick), quits on the library's
// request, shows the standard dialogs addressed to nobody in particular,
// answers translation requests and keeps a nested busy cursor.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "KxCommObject.h"
#include "KxString.h"

// Set while a message box or standard dialog is open (any modal dialog of the
// toolkit's own, KxwxModalLoops): the idle tick is held off.
extern bool gBlockTimers;

// What the application-library bridge converts texts by: the language's
// encoding while a language object exists, else UTF-8. It never makes a
// language object (one made late would start with encoding 0, MacRoman on
// the bridge).
int KxwxLanguageEncoding();

class KxwxApp : public wxApp, public KxCommObject {
public:
    // Also installs the bridge's encoding source, before any crossing.
    KxwxApp();
    ~KxwxApp() override;

    // The singleton; a plain KxwxApp is made when none exists yet.
    static KxwxApp* Instance();

    // Starts the idle timer (250 ms, continuous), with a first tick as soon
    // as the main loop runs. Derived applications call it last, once the
    // library is initialised.
    bool OnInit() override;
    // Stops the idle timer, then the toolkit's exit.
    int OnExit() override;

    // The idle tick; the hold-offs are checked when the tick runs. The timer
    // is restarted before each tick, so that it also fires inside a modal
    // loop that the tick opens.
    virtual void OnTimer(wxTimerEvent& event);
    // Texts in UTF-8: the language's output encoding and the toolkit's
    // default font encoding; the toolkit's own texts in the chosen language.
    virtual void InitLanguage();
    // Target 0; after the library's quit also the standard-dialog requests
    // addressed to a window (the quit closed them all), but an information
    // message, which a window takes as its status.
    bool IsTarget(const KxMessage& message) const override;
    void DoMessage(const KxMessage& message) override;
    // Shows the standard dialog that the request asks for, with the parent
    // (may be null), and sends the answer (1006) to the request's data.
    virtual void DoStdMessage(const KxMessage& request, wxWindow* parent);
    virtual void AddMessageOnIdle(const KxMessage& message);
    // Runs the program's command line on the library's start message, with
    // the (hidden) main window; false when the main window is not to be
    // shown. The framework has no command line: true.
    virtual bool CmdLn(wxWindow* mainWindow);

    // A document handed to the program by the desktop: message 6 to the
    // library. (The toolkit calls this only on macOS; elsewhere the
    // application calls it.)
    virtual void MacOpenFile(const wxString& path);

    // A KxError thrown by a user-event handler is written to the debug
    // channel and the program goes on; anything else takes the toolkit's way.
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor,
                          wxEvent& event) const override;
    bool OnExceptionInMainLoop() override;

    // A window the library closed: hidden at once, with the top-level
    // windows in it but the toolkit's dialogs, and destroyed only when
    // control is back at the top of the main loop (ProcessIdle), with no
    // event handler, no library call, no broadcast and no modal loop or
    // popup menu on the stack, and no yield under way. A yield never frees
    // it: code further up the stack may still use it.
    static void DestroyWhenSafe(wxWindow* window);
    // Whether nothing runs that could still use a closed window.
    static bool NothingRuns();
    // Whether a framework window that is destroyed may go to the toolkit's
    // destruction now: no event loop runs, or the closed windows are being
    // destroyed. Otherwise it goes the deferred way (DestroyWhenSafe).
    static bool MayDestroyNow();
    // Destroys the closed windows when nothing runs, then the toolkit's
    // idle processing.
    bool ProcessIdle() override;
    // The main loop; the windows closed at its end are destroyed once it has
    // returned, before the program's exit steps.
    int OnRun() override;

    // The key state, the bell and URLs through the toolkit; installed at
    // start-up before the language is chosen (Shift held forces English).
    static void InstallSystemHooks();
    // Releases the language object at exit and withdraws the bridge's
    // encoding source, so that a later crossing converts nothing.
    static void ReleaseLanguage();

    bool IsIdleTimerRunning() const;
    void StartIdleTimer();
    void StopIdleTimer();

    // One message box; `kind` is a standard-dialog code (1000 to 1004, 1022).
    // True when the user answered Yes (1003, 1022) or OK (1004).
    static bool ShowMessageBox(wxWindow* parent, const KxString& text, long kind,
                               const wxPoint& position, bool translate);

    // True for the codes of the standard-dialog set.
    static bool IsStdDialogCmd(int32_t cmd);

    static constexpr int kIdlePeriodMs = 250;

private:
    void OnTimerElapsed(wxTimerEvent& event);
    void RunTick();
    // Ends the main loop now, or once it runs again.
    void QuitMainLoop();
    void SendIdleMessages();
    void DoUICommand(const KxString& command);
    void DestroyClosedWindows();

    std::unique_ptr<wxTimer> mIdleTimer;
    std::vector<KxMessage> mIdleQueue;                // sent, in order, at the next tick
    std::vector<wxWeakRef<wxWindow>> mClosedWindows;  // to destroy when safe
    bool mQuitPending = false;                        // the library quit inside a modal loop

    static KxwxApp* mInstance;

    wxDECLARE_EVENT_TABLE();
};
