// The test agent inside the program: a message object that performs a
// person's actions on the windows, answers every modal dialog and file
// chooser from answers queued before the action, and reports what the
// windows show. It is off unless the environment switches it on, so that
// end-to-end runs of the real program never wait for a person.
//
// Environment:
//   ZENTA_TEST_AGENT=1          install the agent at start-up
//   ZENTA_TEST_AGENT_LOG        a file that receives every report as one line
//                               "<code> <result> <quoted text>", also while no
//                               application library is loaded
//   ZENTA_TEST_AGENT_SHOTS      the folder for screenshots (created when
//                               missing; default "zenta-screenshots" in the
//                               system's temporary folder)
//   ZENTA_TEST_AGENT_ANSWERS    answers queued at installation, one per line
//                               (as for "answer"), for dialogs that come
//                               before the library can send a command
//
// The library commands it with message kKxTestAgentCommand addressed to
// kKxTestAgentRefID, the command in the text. Commands run after the
// library's call has returned, from the event loop, as a person's actions
// would. Each command is answered by one kKxTestAgentReport to the library
// (target kKxTestAgentRefID, data kKxTestAgentOK or kKxTestAgentFailed, the
// report in the text). Every modal dialog and file chooser the agent answers
// gives one kKxTestAgentDialog (data kKxTestAgentOK when a queued answer was
// used, kKxTestAgentFailed when none was queued or it did not fit).
//
// Commands (words separated by blanks; the last argument of type, drop,
// check, echo and answer is the rest of the text, blanks and all). WIN names
// a window: an id (searched in every top-level window), a word that is no id
// is a window name, and NAME/ID is the id inside the window of that name. An
// id, here and in menu and answer button, is a number or the name of an id
// as the ids headers write it (KxWindowIdNames.h: PATDeviceChsr).
//
//   click WIN          button, picture button, check box (toggled), radio
//                      button, toggle button or link, as a mouse click
//   choose WIN ITEM    selects in a choice, list box, combo box or radio box;
//                      ITEM is an index or, if not a number, an item text
//   type WIN TEXT      replaces the text of a text field or combo box, or
//                      the number of a spin control
//   page WIN INDEX     switches a notebook or page book to the page
//   menu ID            chooses the enabled menu entry in the first shown
//                      frame whose menu bar holds it
//   drop WIN PATH      drops one file on the window's drop target
//   state WIN          reports "label=..;value=..;enabled=0|1;shown=0|1;
//                      selection=N;count=N;pages=N;items=a|b"; the value
//                      of a date picker is the day as its field shows it
//   check WIN FIELD VALUE
//                      reports "FIELD=<actual>", failed unless it is VALUE;
//                      FIELD is one of the state fields, "exists",
//                      "tooltip" (the tooltip shown now, whichever window's)
//                      "placed" (1 once the window's top-level window
//                      stands where the window manager put it, as the
//                      window's stored placement waits for) or "standing"
//                      (1 while the display server shows the top-level
//                      window and its frame stands where the toolkit has
//                      it, as the agent's own connection to the server
//                      sees it: see "frame") or "corner" ("X,Y", the
//                      corner of the frame there, in device pixels)
//   until WIN FIELD VALUE [TICKS]
//                      as check, but waits for the value: looks again at
//                      every tick (the period of the program's idle ticks)
//                      and reports (kKxTestAgentWaited) once the field has
//                      the value, or fails after TICKS ticks (default kKxTestAgentUntilTicks);
//                      after a VALUE, a last word that is a number is
//                      TICKS, so a VALUE that ends in a number needs one
//   windows            reports the names of the shown top-level windows,
//                      joined by ','
//   place WIN          reports where the window's top-level window is:
//                      "outer=X,Y,W,H;inside=X,Y,W,H;area=X,Y,W,H", its
//                      rectangle with the frame (as far as the toolkit knows
//                      the frame), its client area, and the work area of the
//                      display it is on, in screen pixels; for a control,
//                      then ";control=X,Y,W,H", the control's rectangle
//   frame WIN          reports where the display server has the window's
//                      top-level window, read through a connection of the
//                      agent's own (not the toolkit's view):
//                      "frame=X,Y,W,H;viewable=0|1;scale=S;inside=W,H;
//                      announced=0|1", the rectangle of the window
//                      manager's frame around it (of the window itself on
//                      a bare display) in the server's device pixels, S of
//                      them to one of the window's, the size of its inside
//                      and whether the window manager announces the size
//                      of its frames (without that, a program knows the
//                      frame's corner and the inside's size)
//   move WIN X Y W H [X Y W H ...]
//                      asks the server, through that connection, for each
//                      place of the frame's corner and size of the inside
//                      in turn (device pixels; a size of 0 0 keeps the
//                      size), as a person's hand moves
//                      and sizes a window: the window manager places the
//                      window, or the server itself on a bare display; all
//                      but the last are held only for a moment. After a
//                      last size, once the server has it and before the
//                      toolkit has heard of it, the report ends in
//                      ";placed=0|1", the window's "placed" then
//   shot WIN NAME      saves what the screen shows of the window as NAME.png
//                      in the screenshot folder; reports the file
//   pixel WIN X Y      reports "#rrggbb", the screen's colour at the window's
//                      client point (X, Y)
//   answer ANSWER      queues the answer for the next dialog or chooser:
//                      ok, cancel, yes, no, button ID (a custom button's id),
//                      run (the dialog runs for real), file PATH[;PATH...],
//                      folder PATH, print PATH (GTK's print dialog runs for
//                      real and prints to the PDF file PATH with GTK's
//                      "Print to File" printer)
//   echo TEXT          reports TEXT (a point of synchronisation)
//   activate WIN       sends the window's top-level window the activation
//                      a window manager sends when a person clicks into it
//                      (the test display has no window manager)
//   close WIN          closes the window's top-level window as its close box
//                      does (the window may refuse)
//   hover WIN          moves the real pointer onto the control in steps, as
//                      a hand does, to rest in its middle
//   tooltip            reports the text of the tooltip the desktop shows
//                      now (empty when none shows)
//   printing COMMAND   runs COMMAND inside the next print, as GTK begins to
//                      send the printed job from the print's own loop, where
//                      a person's clicks still reach the windows (reported
//                      then, as any command); then lets the toolkit's idle
//                      time run there once, as a printer that takes its time
//                      over the job lets it. Reports that it waits.
//                      Several given before a print all run in it, in
//                      their order, before that idle time
//
// Dialog reports: "box\t<caption>\t<message>\t<answer>\t<buttons>" for
// message boxes and other dialogs (the texts of the buttons it shows, joined
// by '|', mnemonics left out), "file\t<message>\t<paths or cancel>\t<folder>"
// for file choosers and "folder\t<message>\t<path or cancel>\t<folder>" for
// folder choosers (<folder>: the folder it opened in; left out, with its
// tab, for the program's folder chooser, since GTK's tells its folder only
// once chosen),
// "print\t<path>\t<run or cancel>\t<proposed>" for GTK's print dialog
// (<proposed>: the URI of the file that Print to File proposed). A box that GTK
// opens over the print dialog after Print ("Replace?" for a file that is
// there) is reported as "box\t<title>\t<message>\topen" and left open. A
// popup menu that opens is reported as "popup\t<items>\topen" (its items'
// texts separated by "|") and left to whoever uses it.
// Without a queued answer a message box gets OK (or Cancel, or No), anything
// else Cancel.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "KxCommObject.h"
#include "KxTestAgentCodes.h"

class wxWindow;
class wxDialog;
class wxTimer;
class wxEventFilter;
class KxwxGtkDialogAnswer;

// How many ticks "until" waits when the command names no bound: long enough
// for a measurement of the longest chart with the stand-in's timing.
constexpr int kKxTestAgentUntilTicks = 400;

// The names of the environment variables.
inline constexpr const char* kKxTestAgentEnv = "ZENTA_TEST_AGENT";
inline constexpr const char* kKxTestAgentLogEnv = "ZENTA_TEST_AGENT_LOG";
inline constexpr const char* kKxTestAgentShotsEnv = "ZENTA_TEST_AGENT_SHOTS";
inline constexpr const char* kKxTestAgentAnswersEnv = "ZENTA_TEST_AGENT_ANSWERS";

// One command as read from its text; no display needed.
struct KxTestAgentCommand {
    enum Verb {
        kInvalid,
        kClick,
        kChoose,
        kType,
        kPage,
        kMenu,
        kDrop,
        kState,
        kCheck,
        kWindows,
        kPlace,
        kShot,
        kPixel,
        kAnswer,
        kEcho,
        kActivate,
        kClose,
        kUntil,
        kHover,
        kToolTip,
        kPrinting,
        kFrame,
        kMove
    };

    Verb verb = kInvalid;
    std::string window;  // WIN, or the menu id
    std::vector<std::string> args;
    std::string error;  // why the text is no command (kInvalid)

    static KxTestAgentCommand Parse(const std::string& text);
};

// A window argument split into the window name (may be empty) and the id
// (hasId false for a plain name).
struct KxTestAgentWindowRef {
    std::string name;
    int id = 0;
    bool hasId = false;

    static bool Parse(const std::string& text, KxTestAgentWindowRef& ref);
};

// A queued answer for the next dialog or chooser.
struct KxTestAgentAnswer {
    enum Kind { kOK, kCancel, kYes, kNo, kButton, kRun, kFile, kFolder, kPrint };

    Kind kind = kCancel;
    int button = 0;                  // kButton
    std::vector<std::string> paths;  // kFile, kFolder, kPrint (the PDF file)

    // From the argument text of "answer"; false when it is not an answer.
    static bool Parse(const std::string& text, KxTestAgentAnswer& answer);
};

// The fields of "state", in their report order, and the report text.
struct KxTestAgentState {
    std::string label;
    std::string value;
    bool enabled = false;
    bool shown = false;
    int selection = -1;
    int count = 0;
    int pages = 0;
    std::vector<std::string> items;

    std::string Text() const;
    // One field's text; false for an unknown field.
    bool Field(const std::string& field, std::string& text) const;
};

// A person's actions on one control, refused (false, the report says why)
// when a person could not reach the control: hidden or disabled. The agent's
// commands and the window tests' actions both act through these, so that no
// test can do what a person cannot. On success the report is what the
// control then shows.
namespace KxwxTestActions {
// Whether the control is shown on screen and enabled.
bool Reachable(wxWindow& window, std::string& report);
// A mouse click on a button, picture button, check box (toggled), radio
// button or toggle button.
bool Click(wxWindow& window, std::string& report);
// Selects ITEM (an index or, if not a number, an item text) in a choice,
// list box, combo box or radio box.
bool Choose(wxWindow& window, const std::string& item, std::string& report);
// Sets a check box to `checked`, with the event of a click.
bool Check(wxWindow& window, bool checked, std::string& report);
// Sets a spin control to `value`, with the event its arrows or typed
// number give.
bool Spin(wxWindow& window, int value, std::string& report);
// Replaces the text of an editable text field or combo box, or the number
// of a spin control.
bool Type(wxWindow& window, const std::string& text, std::string& report);
}  // namespace KxwxTestActions

class KxwxTestAgent : public KxCommObject {
public:
    // Installs the agent when the environment asks for it; once. The
    // program's start-up calls it before anything can show a dialog.
    static void InstallIfRequested();
    // Installs the agent regardless of the environment (tests); once.
    static KxwxTestAgent* Install();
    // Removes the installed agent, its dialog hook and its file-chooser
    // runner; also done when the toolkit cleans up.
    static void Uninstall();
    static KxwxTestAgent* Instance();
    // Writes the keys that the string tables lacked so far to the log, when
    // an agent is installed; the program's end calls it before it lets the
    // language go.
    static void LogMissingKeys();

    void DoMessage(const KxMessage& message) override;

    // Runs one command now and sends its report; what the report said. An
    // "until" that must wait returns false with an empty report and reports
    // once decided.
    bool Run(const std::string& command, std::string& report);

    // Answers a dialog the way the hook does: the result for ShowModal, or
    // the toolkit's "none" to let it run. Sends the dialog report.
    int AnswerFor(wxDialog& dialog);
    // Reports a popup menu that opened, with its items' texts.
    void ReportPopup(const std::string& items);

    const char* GetTypeName() const override { return "KxwxTestAgent"; }

private:
    KxwxTestAgent();
    ~KxwxTestAgent() override;

    bool Execute(const KxTestAgentCommand& command, std::string& report);
    // Whether the window's field has the value; the report says what it has.
    static bool Holds(const std::string& window, const std::string& field, const std::string& value,
                      std::string& report);
    // "until": looks now, and again at the ticks until it is decided; its
    // end is reported (kKxTestAgentWaited).
    bool StartUntil(const KxTestAgentCommand& command, std::string& report);
    void LookAgain();
    bool EndUntil(bool ok, std::string& report);
    // "printing": sets the command to run inside the next print.
    static bool RunWhilePrinting(const std::string& command, std::string& report);
    void Report(int32_t cmd, int32_t result, const std::string& text);
    // A dialog report, failed when the queued answer did not fit.
    void ReportDialog(bool fits, const std::string& text);
    // AnswerFor by what the dialog is, each reported; QUEUED is the answer
    // queued for it, null when none was. A file or folder chooser (a
    // wxFileDialogBase or wxDirDialogBase) of the answer's kind (kFile or
    // kFolder), shown by the program or let run from its runner; OPENEDIN
    // the folder it opened in.
    template <class Chooser>
    int AnswerShownChooser(Chooser& chooser, KxTestAgentAnswer::Kind kind,
                           const std::string& openedIn, const KxTestAgentAnswer* queued);
    // GTK's print dialog, run for real to print to the PDF file PATH.
    int AnswerPrint(wxDialog& dialog, const std::string& path);
    // A message box or another dialog: the button the answer presses, else
    // its most cautious one.
    int AnswerBox(wxDialog& dialog, const KxTestAgentAnswer* queued);
    static void Log(int32_t cmd, int32_t result, const std::string& text);
    bool NextAnswer(KxTestAgentAnswer& answer);
    void RunNextCommand();
    // Whether the toolkit yields now without taking a person's input, which
    // then waits for the loop after; a command is tried again this much
    // later (a shorter wait would keep the yield busy with the command).
    static bool InputWaits();
    static constexpr int kInputWaitMs = 10;
    // A file or folder chooser that the program runs through its own
    // runner: answered with the queued answer of that kind, cancelled, or
    // let run (the toolkit's chooser, answered and reported as it opens).
    enum class ChooserAnswer { kRun, kChosen, kCancelled, kNotFitting };
    static ChooserAnswer TakeChooserAnswer(KxTestAgentAnswer::Kind kind, KxTestAgentAnswer& answer);
    // The program's choice from such a chooser of the answer's kind (kFile
    // or kFolder), reported; OPENEDIN as for ReportChooser.
    template <class Choice, class Chooser>
    static Choice AnswerChooser(Chooser& chooser, KxTestAgentAnswer::Kind kind,
                                const std::string& openedIn);
    // Reports "KIND\tMESSAGE\tPATHS\tFOLDER" ("cancel" for no path; FOLDER
    // the one the chooser opened in, left out when unknown), failed when the
    // queued answer did not fit.
    static void ReportChooser(const char* kind, const std::string& message, ChooserAnswer taken,
                              const std::string& paths, const std::string& openedIn);

    std::deque<KxTestAgentAnswer> mAnswers;
    // The commands waiting to run, in the order they came, and one timer for
    // each (a command may open a modal loop inside its timer's handler,
    // where the next command's timer must still fire); how many of those
    // handlers run, since a timer is not deleted inside its own handler.
    std::deque<std::string> mCommands;
    std::vector<std::unique_ptr<wxTimer>> mCommandTimers;
    int mCommandsRunning = 0;
    // The running "until": its command, the ticks it may still wait, and the
    // timer of its ticks.
    KxTestAgentCommand mUntil;
    int mUntilTicks = 0;
    int mUntilTicksLeft = 0;
    std::unique_ptr<wxTimer> mUntilTimer;
    // The answer of the print dialog that runs, kept until the next one.
    std::unique_ptr<KxwxGtkDialogAnswer> mPrintAnswer;
    // Sees the popup menus open (the toolkit's menu-open event).
    std::unique_ptr<wxEventFilter> mPopupWatch;
    bool mPointerParked = false;

    static KxwxTestAgent* mInstance;
};
