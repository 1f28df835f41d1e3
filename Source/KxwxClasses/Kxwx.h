// The framework's window classes. Every top-level window of the program is
// a toolkit window and a registered message object at once, and the
// application library decides when it closes: the close box and Ctrl+W only
// send a request (1101); the library answers with 1101 or 12, on which the
// window saves its placement and closes, after the modal loops inside it
// have ended (KxwxModalLoops). Windows that share a reference id leave an
// answered close request to the window that asked. Moves and sizes are saved once the
// placement was restored; standard dialogs addressed to a window get it as
// parent; help goes to the library as 1111.
#pragma once

#include <cstdint>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/toplevel.h>

#include "KxString.h"
#include "KxwxCommObject.h"

// The message-object side that the three window classes share.
class KxwxWinBase : public KxwxCommObject {
public:
    // Closes the window: saves its placement, then destroys or ends it.
    virtual void DoClose() = 0;
    // Asks the library to close the window; a window with reference id 0
    // has no partner there and closes at once.
    virtual void DoCloseEvt(wxCloseEvent& event);
    // Sends the close request (1101) with the window's reference id. The
    // answer closes this window only, also when others share the id.
    void RequestClose();
    // Whether the window asked for its close and the answer is still to come
    // (or is being delivered now).
    bool AwaitsClose() const;
    // Whether the window is closed and waits for its destruction; it then
    // takes no message.
    bool IsClosed() const { return mClosed; }
    // The window, or one it lies in, is closed or being closed: it sends
    // nothing more, and its flows stop.
    bool IsEnded() const override;
    // How often the library has ended this window itself (12 or 1101), also
    // where the window only hid and may show again: a flow that waited for
    // the library meanwhile stops.
    uint64_t OwnEndCount() const { return mOwnEndCount; }
    // OwnEndCount of the window and the windows it lies in.
    uint64_t EndCount() const override;
    // Closes the window as the library's close does: ends the modal loops
    // inside it, then closes it (at once unless its own loop ends through
    // its close).
    void CloseAfterModalLoops();
    // Command 1101 (Ctrl+W) is a close request; everything else is skipped.
    virtual void DoMenuEvt(wxCommandEvent& event);
    virtual void DoMoveEvt(wxMoveEvent& event);
    virtual void DoSizeEvt(wxSizeEvent& event);
    // Has the application object show the request with this window as
    // parent.
    virtual void DoStdMessage(const KxMessage& message, wxWindow* parent);
    // Whether this window shows a standard dialog addressed to its reference
    // id in place of another window that shares the id (an option dialog
    // while it is shown, in place of its main window). None in the base.
    virtual bool TakesStdDialog(const KxMessage& message) const;
    virtual void ShowHelp(const KxString& topic);

    // 12 and 1101 close the window (a 1101 that answers another window's
    // request for the same id excepted); standard-dialog requests addressed
    // to this window are shown with it as parent.
    void DoMessage(const KxMessage& message) override;
    bool IsTarget(const KxMessage& message) const override;

    // The toolkit style of a framework window: a resizable one also gets the
    // maximize and minimize boxes.
    static long WindowStyle(long style);

protected:
    explicit KxwxWinBase(int32_t refID);
    ~KxwxWinBase() override;

    // Saves the placement, but only once it was restored.
    void SaveRestoredPosition();
    // The same, as the window moves, changes size or shows: only while it
    // stands where the window manager put it (KxwxGtk::StandsPlaced). As a
    // window first shows, the toolkit's place and size of it are guesses
    // (places off the screen, heights without the frame) until the window
    // manager has framed and placed it.
    void SaveWhereItStands();

    // The window commands that the classes handle themselves: 1103 sets the
    // title, 1115 raises (with kRaise), 1112 freezes and thaws (with
    // kFreeze). False for any other message.
    enum : unsigned { kRaise = 1, kFreeze = 2 };
    static bool DoWindowCommand(wxTopLevelWindow& window, const KxMessage& message,
                                unsigned abilities);

    // Marks the window closed (see IsClosed).
    void SetClosed() { mClosed = true; }

private:
    // A window's flows send through Call, whose result says whether they go
    // on; the unchecked send stays with the layer.
    using KxCommObject::CallApp;

    // Looks where the window stands for SaveWhereItStands.
    static void LookWhereItStands(void* self);

    bool mClosed = false;
    unsigned mLookCall = 0;  // SaveWhereItStands looks when the events are handled
    uint64_t mOwnEndCount = 0;
    bool mCloseRequested = false;
    uint64_t mCloseTakenIn = 0;  // the broadcast that delivered the answer
};

// The toolkit side that the three window classes share: the toolkit window
// made with the framework style, the message-object part registered, the
// standard accelerators, and the event table that routes menu, close, move
// and size events to the virtual handlers (the base of a derived window's
// table). Made for wxFrame, wxTopLevelWindow and wxDialog only.
template <class ToolkitWindow>
class KxwxWindow : public ToolkitWindow, public KxwxWinBase {
public:
    KxwxWindow(int32_t refID, wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
               const wxSize& size, long style, const wxString& name);

    // Saves the placement, hides the window and has the application object
    // destroy it once nothing runs on it any more (KxwxApp::DestroyWhenSafe).
    void DoClose() override;
    // The toolkit frees a destroyed window at the idle time of any loop, also
    // of one that runs inside a flow of the window (GTK sending a print from
    // its own loop). So while anything runs, a destroyed window (by its own
    // close box, or by the toolkit's close, also with a window it lies in)
    // goes as DoClose closes it, without saving its placement.
    bool Destroy() override;
    // A window shows only while its flows may go on: after the library's
    // quit, or once it closed the window, nothing shows it again. At its
    // first show a window without a placement of its own goes over its
    // parent; one that does not have the size of its own placement (none, or
    // laid out after it) keeps the inside it was laid out to; every window
    // then lies inside its display's work area.
    bool Show(bool show = true) override;
    // A window is laid out at least at its least inside. The window manager
    // may hand a window that has just grown its former size for a moment;
    // laid out in that, a row of controls that needs its whole width is
    // squeezed below what its controls need, which GTK refuses. The edge is
    // cut off for that moment instead.
    bool Layout() override;
    // The toolkit marks a window shown when the desktop reports it mapped,
    // also when it was hidden again before that report came (shown and
    // closed in one turn of the event loop): it would count as shown while
    // off the screen, and the next show would do nothing. Such a window is
    // hidden for the toolkit again.
    void OnShowReported(wxShowEvent& event);
    virtual void OnClose(wxCloseEvent& event);
    // Every command goes to DoMenuEvt.
    virtual void OnMenu(wxCommandEvent& event);
    virtual void OnMove(wxMoveEvent& event);
    virtual void OnSize(wxSizeEvent& event);
    wxWindow* GetWindow() override;

private:
    bool mShownBefore = false;
    bool mShowWanted = false;  // what the last Show asked for

    wxDECLARE_EVENT_TABLE();
};

// Built once, in Kxwx.cpp.
extern template class KxwxWindow<wxFrame>;
extern template class KxwxWindow<wxTopLevelWindow>;
extern template class KxwxWindow<wxDialog>;

// A frame; the main window derives from it.
class KxwxFrame : public KxwxWindow<wxFrame> {
public:
    KxwxFrame(int32_t refID, wxWindow* parent, int id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxFrameNameStr);

    // 1115 raises, 1112 "Freeze" / "Thaw", 1103 sets the title.
    void DoMessage(const KxMessage& message) override;
    // Help, maximize and iconize; the desktop's application menu is let
    // through.
    void OnMenu(wxCommandEvent& event) override;
};

// A modeless top-level window (no toolkit dialog).
class KxwxDialog : public KxwxWindow<wxTopLevelWindow> {
public:
    KxwxDialog(int32_t refID, wxWindow* parent, int id, const wxString& title,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxFrameNameStr);

    // 1115 raises, 1103 sets the title.
    void DoMessage(const KxMessage& message) override;
    // Help.
    void OnMenu(wxCommandEvent& event) override;
};

// A toolkit dialog, usually shown modally; closing ends its modal loop, and
// whoever created it destroys it. F1 has no effect in it.
class KxwxModalDialog : public KxwxWindow<wxDialog> {
public:
    KxwxModalDialog(int32_t refID, wxWindow* parent, int id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = wxDialogNameStr);

    // 1103 sets the title.
    void DoMessage(const KxMessage& message) override;
    // Saves the placement, then ends the dialog with its return code, or
    // with wxID_CLOSE when it has none.
    void DoClose() override;
};
