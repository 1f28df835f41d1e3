// Helper functions shared by the framework classes and the windows: string
// and path conversions, one pass over pending events, the standard
// accelerators, fonts, sizers, a message box, list edits by code, the file
// chooser built from a file request, and window placement.
#pragma once

#include <wx/accel.h>
#include <wx/colour.h>
#include <wx/filedlg.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "KxString.h"

class wxWindow;
class wxSizer;
class wxItemContainer;
class wxItemContainerImmutable;
class wxControl;
class wxStaticText;
class wxChoice;
class wxStaticBox;
class wxListCtrl;
class wxFileDialog;

// Set only while KxwxUpdateUI lets the toolkit run its pending events; the
// idle tick does nothing meanwhile.
extern bool gInWXUpdateUI;

// List-edit codes of message 3 (the data2 of CmdItemUpdate); a code of 0 or
// more is an item index.
enum eKxListEdit : int {
    kKxListFill = -5,
    kKxListSelectText = -3,
    kKxListTruncate = -2,
    kKxListClear = -1,
};
// A list is never padded beyond this many items, whatever index arrives.
constexpr int kKxListMaxPadding = 10000;

// The toolkit's strings and the program's bytes are both UTF-8 here. Bytes
// that are not UTF-8 (a file name) come out with those that do not read as
// octal escapes ("\377").
wxString KxStringTowxString(const KxString& text);
KxString wxStringToKxString(const wxString& text);
// A path handed over by the toolkit in the program's path form.
KxString KxwxFilePath2KxString(const wxString& path);

// Lets the toolkit handle its pending events once (only if needed), but a
// person's input, which waits for the next loop that takes it. Not
// re-entered: a nested call answers 0 at once.
int KxwxUpdateUI();

// F1 for help and Ctrl+W for close (1101); a dialog also gets Escape
// (cancel) and Return / keypad Enter (OK). A null window does nothing.
void KxwxInitAccelerator(wxWindow* window);
void KxwxInitAccelerator(wxWindow* window, wxAcceleratorEntry* entries, int count);

// A copy of the font changed as asked: a size (pointSize, or the font's own
// size, scaled by scalePercent), a family, style or weight other than 0, a
// non-empty face name, and always the underline flag.
wxFont AdjustFont(const wxFont& font, int scalePercent, int pointSize, int family, int style,
                  int weight, bool underlined, const wxString& faceName);
// The same for a window's font, except that the size (when one is asked
// for) is a height in pixels: one point of the windows' design is one pixel.
void AdjustWindowFont(wxWindow* window, int scalePercent, int pointSize, int family, int style,
                      int weight, bool underlined, const wxString& faceName);

// Sizes of the windows' designs are in points of a screen where one point was
// one pixel: these make a font whose letters are that many pixels (em) here.
void KxwxSetPointsAsPixels(wxFont& font, int points);
wxFont KxwxPointsAsPixelsFont(int points, wxFontFamily family, wxFontWeight weight);
// A static text as the toolkit would make it, in `font` when one is given,
// measured for its first size but not for its label before.
wxStaticText* KxwxNewStaticText(wxWindow* parent, int id, const wxString& text,
                                const wxSize& size = wxDefaultSize, long style = 0,
                                const wxFont& font = wxNullFont);

// The last step of every generated layout function: with `setSizer` the top
// sizer becomes the parent's (its earlier one is deleted), and with
// `callFit` as well it sets the parent's size hints. Returns the top sizer.
wxSizer* KxwxFinishLayout(wxWindow* parent, wxSizer* top, bool callFit, bool setSizer);

// Widths in the layouts' designs are the least a control gets on this
// toolkit, never a cut: the room for its own parts (spin buttons, a
// choice's arrow, a field's frame) and for the longest value it is meant to
// show (`longest`, when given; a spin control's range) comes first.
void KxwxSetLeastWidth(wxWindow* control, int width, const wxString& longest = wxString());
template <class Control>
Control* KxwxAtLeast(Control* control, int width, const wxString& longest = wxString())
{
    KxwxSetLeastWidth(control, width, longest);
    return control;
}
// The width the control needs for what it holds now: a field its value, a
// spin control its widest number, any other control its best width.
int KxwxContentWidth(wxWindow* control);
// After the content of a control changed: its least width grows to what it
// now needs (never shrinks), and its window is laid out again, the
// top-level window grown to hold it. Whether it grew.
bool KxwxGrowToContent(wxWindow* control);
// After a Show or Hide in a laid-out window: the window holding the sizer
// lays it out again, so that a control shown later stands where its sizer
// puts it, not at the window's top-left corner.
void KxwxRelayout(wxWindow* control);

// Every window of the sizer and of its sub-sizers, recursively.
void KxwxEnableSizer(wxSizer* sizer, bool enable);
void KxwxSetSizerBackgroundColor(wxSizer* sizer, wxColour colour);

// A modal message box; the id of the button that closed it.
int KxwxMessageDialog(wxWindow* parent, const KxString& message, const KxString& caption,
                      long style, const wxPoint& position);

// The list-edit codes on an item list (choice, list box, combo box); the
// control, when given, is frozen during a fill and repainted after a set.
int KxwxSelectItemContainer(wxItemContainer* list, wxControl* control, int code,
                            const KxString& text);
// A frame box around controls made beside it in the same parent, whose
// tooltips show where the box covers them (KxwxGtk).
wxStaticBox* KxwxFrameBox(wxWindow* parent, const wxString& label);

// On a choice that shows entries shortened (KxwxShortenEntries) the edit
// acts on the whole names, which the choice then shows as before.
int KxwxSelectChoice(wxChoice* choice, int code, const KxString& text);
// A choice of names from the library: an entry longer than a list shows
// (KxShownName) is shown shortened and keeps its whole name as its client
// object, so that the choice never widens its window beyond the screen while
// KxwxItem and KxwxWholeEntry answer the whole name. An entry that carries a
// client object of its own is left as it is.
void KxwxShortenEntries(wxChoice* choice);
// The whole name of entry `index` of a list (its text where it is shown whole).
KxString KxwxWholeEntry(const wxItemContainerImmutable* list, unsigned index);
// A choice that shows its selected entry shortened gives `whole`, the
// entry's whole name, as its tooltip, so that names that differ only at
// their end can be told apart; with the entry shown whole (or none
// selected) it has the tooltip it was given. A choice of KxwxShortenEntries
// does this by itself whenever its selection or its entries change.
void KxwxTellWholeSelection(wxChoice* choice, const wxString& whole);
// The tooltip a control is given; on a choice that tells a whole name, the
// one it shows again with an entry shown whole.
void KxwxSetOwnToolTip(wxWindow* control, const wxString& text);
// The list-edit codes on a list control.
void KxwxSelectListCtrl(wxListCtrl* control, int code, const KxString& text);
// Selects and focuses one row and clears every other; a row that does not
// exist clears them all.
void KxwxListCtrlSetSelection(wxListCtrl* control, int row);

// The file-request string: up to four TAB-separated fields.
struct KxwxFileRequest {
    KxString message;
    KxString defaultFile;
    KxString wildcard;
    KxString defaultDir;
};
KxwxFileRequest KxwxParseFileRequest(const KxString& request);
// The pair index of the first filter whose pattern holds the default file's
// extension; -1 when the wildcard has fewer than three parts or none does.
int KxwxFindFilterIndex(const KxString& wildcard, const KxString& defaultFile);

// The wildcard as the file chooser gets it: empty (no filter, all files),
// one pattern, or description and pattern pairs. A wildcard with '|' and an
// odd number of parts would trip the toolkit: it is reported on the debug
// channel and replaced by the empty one.
KxString KxwxUsableWildcard(const KxString& wildcard);

// A new (unshown) file chooser built from a file request, named "filedlg";
// its wildcard is the request's usable wildcard.
wxFileDialog* KxwxSelectFileDialog(wxWindow* parent, const KxString& request, long style);
// The same with the save or the open style.
wxFileDialog* KxwxSelectFileDialog(bool save, const KxString& request, wxWindow* parent);
constexpr long kKxwxSaveFileStyle = wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxSTAY_ON_TOP;
constexpr long kKxwxOpenFileStyle = wxFD_OPEN | wxSTAY_ON_TOP;
constexpr long kKxwxOpenFilesStyle = wxFD_OPEN | wxFD_MULTIPLE | wxSTAY_ON_TOP;

// Centres the window on monitor n; nothing for a monitor that does not exist.
void KxwxMoveToMonitor(wxWindow* window, int monitor);
// Restores a stored geometry, but only onto the client area of a display.
void KxwxSetSizeAndPosition(wxWindow* window, int x, int y, int width, int height);
// Whether KxwxSetSizeAndPosition places a window with this geometry: a size,
// and the point on the client area of the display that holds it.
bool KxwxIsUsablePlacement(int x, int y, int width, int height);
// Before a top-level window's first show, once it is laid out: the window
// keeps the inside it was laid out to, and the window manager's frame goes
// around it. (Left alone, the toolkit waits with the first show until the
// window manager has told the frame's size, then keeps the outer size by
// taking the frame off the inside, which squeezes controls fitted to it.) A
// window that has the size of a stored placement is not given this: the
// toolkit's wait then keeps the stored outer size, frame and all. One laid
// out after its placement was restored is: the toolkit forgets the frame's
// size when the window manager takes the frame off a hidden window, so the
// next such window of a session is waited for, and under openbox it was
// then shown squeezed in the screen's corner.
void KxwxKeepTheInside(wxTopLevelWindow& window);
// Places a top-level window inside the work area of its display, moving it
// no more than it takes; with `overParent`, centred over its shown parent
// first.
void KxwxPlaceOnScreen(wxTopLevelWindow& window, bool overParent);
// Gives the window (a notebook's pages, a splitter's panes) its parent's
// background with the alpha of tint step 1 to 10.
void KxwxMacAdjustBackgroundColor(wxWindow* window, unsigned step);
