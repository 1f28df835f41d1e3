// What the program asks of GTK itself, beneath the toolkit, where the
// toolkit's own API offers no way: ending GTK's dialog and menu loops, and
// the print run's page setup. KxwxGtk.cpp is the one file of the program
// compiled against GTK's headers; this header needs none of them.
#pragma once

#include <string>

class wxDialog;
class wxChoice;
class wxMenu;
class wxPrintData;
class wxRect;
class wxStaticBox;
class wxWindow;
typedef struct _GtkWindow GtkWindow;

namespace KxwxGtk {

// GTK's dialogs that run a loop of GTK's own inside the toolkit's dialog.
enum class PrintDialog { kPrint, kPageSetup };

// Presses Cancel in GTK's dialog behind a toolkit box or chooser, which only
// the dialog's response ends; false when the dialog has no window yet.
bool CancelDialog(wxDialog& dialog);
// Hides the popup menu, which ends its loop.
void PopDownMenu(wxMenu& menu);

// Whether `dialog` runs GTK's print or page-setup dialog (kind set), which
// only a press in GTK's own dialog ends.
bool RunsPrintDialog(const wxDialog& dialog, PrintDialog* kind = nullptr);
// GTK's print or page-setup dialog that is open; null when none is.
GtkWindow* OpenPrintDialog(PrintDialog kind);
// A box that GTK has open over the dialog (the print dialog's "Replace?"
// for a file that is there); null when none is.
GtkWindow* OpenBoxOver(GtkWindow* dialog);
// Presses OK (or Print) or Cancel in GTK's dialog or box.
void Press(GtkWindow* dialog, bool ok);
// Presses Cancel in GTK's print or page-setup dialog that `dialog` runs,
// when it is open: a box open over it is cancelled first, and false
// returned (the dialog is cancelled when asked again). False too when it is
// not open (yet) or `dialog` runs neither.
bool CancelPrintDialog(const wxDialog& dialog);

// Ends GTK's print run of the print data before a page is drawn: GTK then
// writes nothing, not even to a file. Nothing when no run is on.
void CancelPrintRun(const wxPrintData& printData);
// Has GTK lay every page of the run of the print data without margins of
// its own, so that the page's origin is the paper's corner. Nothing when no
// run is on.
void LayPagesFromThePapersCorner(const wxPrintData& printData);

// Calls `changed` at every change of the drop-down list's selection, whoever
// makes it (the person, the library, the program), until the list is gone:
// the toolkit's own event comes for the person's changes alone.
void FollowSelection(wxChoice* choice, void (*changed)(wxChoice* choice));

// Whether the top-level window stands where the window manager put it: the
// display server shows it (a window manager has framed and placed it by
// then), and the toolkit's rectangle of it, frame and all, is the one the
// display server holds. As a window first shows, the toolkit's place and
// size of it are guesses until the window manager's answers have come in.
// At a window scale above 1 the server counts device pixels, which GTK and
// the toolkit each round to the window's pixels their own way: an edge may
// lie one pixel less than the scale off. Under a window manager that frames
// windows without announcing the frames' size, the toolkit's rectangle is
// the frame's corner and the inside's size, and it stands placed when those
// are the server's. False for a window that FollowShowing does not follow.
bool StandsPlaced(wxWindow& window);
// Whether the window still stands as StandsPlaced last found it, framed
// the same way, at the place and size the server last told GTK of, without
// asking the server again: so a person's move or resize, which the server
// tells, costs no round trip to it. False until StandsPlaced has found the
// window standing since the server last showed it, and whenever the
// toolkit's rectangle is not the server's last word (a place or size the
// program asked for and the server has not confirmed yet).
bool StandsAsLastSeen(wxWindow& window);
// Whether the rectangles, each rounded from device pixels at the scale,
// have the same edges.
bool SameAtScale(const wxRect& one, const wxRect& other, int scale);
// Calls `shown` each time the display server shows the top-level window,
// until the window is gone; from then on StandsPlaced knows the window.
void FollowShowing(wxWindow* window, void (*shown)(wxWindow* window));

// Calls `call` with `data` once GLib's loop, whichever runs (the program's,
// a modal dialog's, a print's or a yield's), has handled every event that
// came before, the toolkit's layout and drawing too; returns the call's
// number for CancelIdleCall. Unlike the toolkit's queued calls, it needs no
// idle time of the toolkit: a loop that holds back the toolkit's queue
// cannot hold it back, and it brings the windows no idle run.
unsigned CallWhenIdle(void (*call)(void* data), void* data);
// Drops the call if it has not run yet; nothing for 0.
void CancelIdleCall(unsigned call);

// Lets the tooltips of the controls that lie in the frame box show. The
// controls of a frame box are its parent's children beside it, and GTK
// looks for a tooltip in the first of those children that lies under the
// pointer: the box, which was made first and covers them all, and which has
// none. The box answers with the tooltip of the control under the pointer.
void ShowToolTipsOfTheControlsIn(wxStaticBox* box);

// Has GTK's "Print to File" printer propose `folder`'s file of GTK's own
// name ("output" in its language) while the print data name no file (GTK
// would propose its working folder); a file a person chose before stays.
void ProposePrintFile(wxPrintData& printData, const std::string& folder);
// The URI of the file the print data propose; empty when they name none.
std::string ProposedPrintFile(const wxPrintData& printData);

}  // namespace KxwxGtk
