/*
 * Lets a test drive the running program as a person would. Commands arrive as text messages in
 * DoMessage, wait in a queue and run from one-shot timers in the event loop, where Run parses
 * them, Execute finds the window and performs the action, and the outcome goes back through Report
 * to the log and the application. Dialogs take a second path: hooks installed by the constructor
 * ask the agent when one opens, and it takes the next prepared answer from its own queue or falls
 * back to a cautious default. An answer therefore has to be queued before the command that opens
 * its dialog. The hooks find the agent through the single static instance, which may already be
 * gone when they are called.
 */
#include "KxwxTestAgent.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/imagpng.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/module.h>
#include <wx/msgdlg.h>
#include <wx/odcombo.h>
#include <wx/printdlg.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textentry.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "KxDebug.h"
#include "KxLanguage.h"
#include "KxwxApp.h"
#include "KxwxCustomButton.h"
#include "KxwxGtk.h"
#include "KxwxGtkDialogAnswer.h"
#include "KxwxModalLoops.h"
#include "KxwxServerView.h"
#include "KxwxStdDialogs.h"
#include "KxwxTools.h"
#include "KxSystem.h"
#include "KxWindowIdNames.h"

// Set by Install; cleared by Uninstall before the object goes, or else by the destructor. Code
// that can run after the agent's end asks Instance() and copes with null instead of holding a
// pointer.
KxwxTestAgent* KxwxTestAgent::mInstance = nullptr;

namespace {

// ---------------------------------------------------------------- texts

bool IsBlank(char c)
{
    // Plain comparisons also work for the negative char values that UTF-8 bytes can have, for
    // which std::isspace is undefined.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next word from pos, blanks before it skipped.
std::string NextWord(const std::string& text, size_t& pos)
{
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    // At the end of the text the start equals the size and the word comes out empty, which callers
    // read as a missing argument.
    const size_t start = pos;
    while (pos < text.size() && !IsBlank(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

// The rest of the text after the blank that ends the last word.
std::string Rest(const std::string& text, size_t pos)
{
    // One blank is dropped and no more, so further blanks belong to the argument: after the word
    // "5" in "type 5  ab" the rest is " ab".
    if (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return text.substr(std::min(pos, text.size()));
}

// Accepts a word that is a number from end to end and fits an int: "12" and "-3" pass, while "",
// "+5", "12x" and an overflowing number fail. On "12x" the value has already been set to 12, so
// callers must go by the result and not by the value.
bool ToInt(const std::string& word, int& value)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return !word.empty() && result.ec == std::errc() && result.ptr == end;
}

// A window's id: a number, or the name of an id in the ids headers.
bool ToId(const std::string& word, int& id)
{
    // The number is tried first, so the names are searched just for words that are not wholly
    // numeric.
    return ToInt(word, id) || KxWindowIdByName(word, id);
}

// Empty parts are dropped: "a;;b;" split at ';' gives "a" and "b", and an empty text gives no
// parts at all. Blank lines and doubled blanks in a command thus do no harm.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// Separators inside the parts are not escaped, so a joined text can be compared as a whole but not
// reliably split again. No parts give an empty string.
std::string Join(const std::vector<std::string>& parts, const char* separator)
{
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += parts[i];
    }
    return joined;
}

// Copies the bytes before the temporary conversion buffer is destroyed at the end of the
// statement. The copy ends at the first zero byte.
std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str().data());
}

// The length is passed along, so no terminating zero is needed. Bytes that are not valid UTF-8
// give an empty wxString.
wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

// One log line keeps one report: line breaks, tabs and backslashes escaped.
std::string EscapeForLog(const std::string& text)
{
    // The backslash is escaped as well, so that a reader can tell a line break, written as \n,
    // from a backslash followed by an n, written as \\n. With the tabs inside reports escaped too,
    // the real tabs of a log line are the ones Log puts between its columns.
    std::string escaped;
    for (char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else
            escaped += c;
    }
    return escaped;
}

// Arguments each verb takes before the rest of the text (-1: no rest).
struct VerbInfo {
    const char* word;
    KxTestAgentCommand::Verb verb;
    bool window;  // takes WIN (or the menu id) first
    int words;    // further single-word arguments
    bool rest;    // the rest of the text is one more argument
};

// Parse works from this table alone: window first, then the single words, then the rest. "check
// WIN value a b" becomes the window WIN with the arguments "value" and "a b". Execute relies on
// these counts when it indexes the arguments, so a changed row needs its case there looked at too.
// A new verb needs a row here and a case in Execute.
const VerbInfo kVerbs[] = {
    {"click", KxTestAgentCommand::kClick, true, 0, false},
    {"choose", KxTestAgentCommand::kChoose, true, 0, true},
    {"type", KxTestAgentCommand::kType, true, 0, true},
    {"page", KxTestAgentCommand::kPage, true, 1, false},
    {"menu", KxTestAgentCommand::kMenu, true, 0, false},
    {"drop", KxTestAgentCommand::kDrop, true, 0, true},
    {"state", KxTestAgentCommand::kState, true, 0, false},
    {"check", KxTestAgentCommand::kCheck, true, 1, true},
    {"windows", KxTestAgentCommand::kWindows, false, 0, false},
    {"place", KxTestAgentCommand::kPlace, true, 0, false},
    {"shot", KxTestAgentCommand::kShot, true, 1, false},
    {"pixel", KxTestAgentCommand::kPixel, true, 2, false},
    {"answer", KxTestAgentCommand::kAnswer, false, 0, true},
    {"echo", KxTestAgentCommand::kEcho, false, 0, true},
    {"activate", KxTestAgentCommand::kActivate, true, 0, false},
    {"close", KxTestAgentCommand::kClose, true, 0, false},
    {"until", KxTestAgentCommand::kUntil, true, 1, true},
    {"hover", KxTestAgentCommand::kHover, true, 0, false},
    {"tooltip", KxTestAgentCommand::kToolTip, false, 0, false},
    {"printing", KxTestAgentCommand::kPrinting, false, 0, true},
    {"frame", KxTestAgentCommand::kFrame, true, 0, false},
    {"move", KxTestAgentCommand::kMove, true, 3, true},
};

// The answers of one word, and the button each presses in a dialog (the
// toolkit's "none" lets the dialog run). A dialog's report names its result
// by the same word.
struct PlainAnswer {
    const char* word;
    KxTestAgentAnswer::Kind kind;
    int button;
};

// Read in both directions: PressedBy goes from the kind to the button, AnswerWord from the button
// back to the word. Each column must therefore stay free of duplicates, or the first match would
// hide the later one.
const PlainAnswer kPlainAnswers[] = {{"ok", KxTestAgentAnswer::kOK, wxID_OK},
                                     {"cancel", KxTestAgentAnswer::kCancel, wxID_CANCEL},
                                     {"yes", KxTestAgentAnswer::kYes, wxID_YES},
                                     {"no", KxTestAgentAnswer::kNo, wxID_NO},
                                     {"run", KxTestAgentAnswer::kRun, wxID_NONE}};

}  // namespace

// ---------------------------------------------------------------- parsing

KxTestAgentCommand KxTestAgentCommand::Parse(const std::string& text)
{
    KxTestAgentCommand command;
    size_t pos = 0;
    const std::string word = NextWord(text, pos);
    const VerbInfo* info = nullptr;
    for (const VerbInfo& candidate : kVerbs) {
        if (word == candidate.word)
            info = &candidate;
    }
    if (info == nullptr) {
        command.error = "unknown command \"" + word + "\"";
        return command;
    }
    if (info->window) {
        // For "menu" this word is the id of the menu entry, which Execute hands to ChooseMenu
        // without looking for a window.
        command.window = NextWord(text, pos);
        if (command.window.empty()) {
            command.error = word + ": the window is missing";
            return command;
        }
    }
    for (int i = 0; i < info->words; ++i) {
        const std::string argument = NextWord(text, pos);
        if (argument.empty()) {
            command.error = word + ": an argument is missing";
            return command;
        }
        command.args.push_back(argument);
    }
    if (info->rest) {
        const std::string rest = Rest(text, pos);
        // An empty text is something to echo; for the other verbs that take the rest it counts as
        // a missing argument.
        if (rest.empty() && info->verb != kEcho) {
            command.error = word + ": an argument is missing";
            return command;
        }
        // Taken whole, blanks included, so paths and item texts with blanks need no quoting.
        command.args.push_back(rest);
    } else if (!NextWord(text, pos).empty()) {
        command.error = word + ": too many arguments";
        return command;
    }
    if (info->verb == kUntil) {
        // VALUE [TICKS]: after a value, a last word that is a number is the
        // bound of ticks (a value that ends in a number needs one).
        std::string& value = command.args.back();
        // Two cases: "until 5 label Page 2" waits for the label "Page" for 2 ticks, since the last
        // word is a number. "until 5 value 10" has no blank in its value, so 10 is the value and
        // the default bound holds. To wait for the label "Page 2" one writes "Page 2 100".
        const size_t blank = value.find_last_of(" \t");
        int ticks = 0;
        if (blank != std::string::npos && ToInt(value.substr(blank + 1), ticks)) {
            // Zero is allowed and means a single look with no waiting; see StartUntil.
            if (ticks < 0) {
                command.error = word + ": " + std::to_string(ticks) + " is no number of ticks";
                return command;
            }
            // Copied, and the value shortened, before push_back: that call may move the strings of
            // the vector and leave the reference to the value dangling.
            const std::string bound = value.substr(blank + 1);
            // Removes the run of blanks before the bound too. If nothing but blanks stands before
            // it, find_last_not_of gives npos, npos + 1 wraps to 0 and the value becomes empty,
            // which is how a test waits for an empty text with a bound.
            value.erase(value.find_last_not_of(" \t", blank) + 1);
            command.args.push_back(bound);
        }
    }
    // Set last, after the checks have passed. A command that returned early keeps the default verb
    // and carries its error text.
    command.verb = info->verb;
    return command;
}

// Takes "NAME/ID", "ID" or "NAME". On success at least one of name and id is set, which
// FindWindowFor relies on.
bool KxTestAgentWindowRef::Parse(const std::string& text, KxTestAgentWindowRef& ref)
{
    ref = KxTestAgentWindowRef();
    // The last slash separates the id, so the name itself may contain slashes: "a/b/7" is the id 7
    // in the window named "a/b".
    const size_t slash = text.rfind('/');
    const std::string idText = slash == std::string::npos ? text : text.substr(slash + 1);
    if (slash != std::string::npos) {
        ref.name = text.substr(0, slash);
        // After a slash an id is required. "Main/xyz" is refused when xyz is no known id, rather
        // than taken as a name.
        ref.hasId = ToId(idText, ref.id);
        return !ref.name.empty() && ref.hasId;
    }
    // The id comes first, so a window whose name is a number or a known id's name cannot be
    // reached by that bare name.
    ref.hasId = ToId(text, ref.id);
    if (!ref.hasId)
        ref.name = text;
    return !text.empty();
}

// The answer is complete only when the result is true: for "ok now" the kind has already been set
// when the extra text makes the parse fail.
bool KxTestAgentAnswer::Parse(const std::string& text, KxTestAgentAnswer& answer)
{
    answer = KxTestAgentAnswer();
    size_t pos = 0;
    const std::string word = NextWord(text, pos);
    const std::string rest = Rest(text, pos);
    for (const PlainAnswer& plain : kPlainAnswers) {
        if (word == plain.word) {
            answer.kind = plain.kind;
            return rest.empty();
        }
    }
    if (word == "button") {
        answer.kind = kButton;
        // The whole rest must be one id, as a number or by its name.
        return ToId(rest, answer.button);
    }
    if (word == "print") {
        answer.kind = kPrint;
        answer.paths = {rest};
        return !rest.empty();
    }
    if (word == "file" || word == "folder") {
        answer.kind = word == "file" ? kFile : kFolder;
        // A file answer may name several paths, split at ';', so ';' cannot be part of a file's
        // path here. A folder keeps its text whole: "folder /a;b" is one path, while "file /a;/b"
        // is two.
        answer.paths = word == "file" ? Split(rest, ';') : std::vector<std::string>{rest};
        // The second test catches "file ;", whose rest is not empty but yields no path. Whoever
        // reads paths[0] later depends on this.
        return !rest.empty() && !answer.paths.empty() &&
               (answer.kind == kFile || answer.paths.size() == 1);
    }
    return false;
}

std::string KxTestAgentState::Text() const
{
    // The order here is the order in the report. The names must be ones that Field knows, since
    // its result is not checked and an unknown name would show up with an empty value.
    static const char* const kFields[] = {"label",     "value", "enabled", "shown",
                                          "selection", "count", "pages",   "items"};
    std::string text;
    for (const char* field : kFields) {
        std::string value;
        Field(field, value);
        if (!text.empty())
            text += ";";
        text += std::string(field) + "=" + value;
    }
    return text;
}

// Turns one field into the text that "check" and "until" compare with: 1 or 0 for the flags,
// decimal numbers for the counts, the items joined by '|'. An unknown name leaves the text as it
// was and returns false.
bool KxTestAgentState::Field(const std::string& field, std::string& text) const
{
    if (field == "label")
        text = label;
    else if (field == "value")
        text = value;
    else if (field == "enabled")
        text = enabled ? "1" : "0";
    else if (field == "shown")
        text = shown ? "1" : "0";
    else if (field == "selection")
        text = std::to_string(selection);
    else if (field == "count")
        text = std::to_string(count);
    else if (field == "pages")
        text = std::to_string(pages);
    else if (field == "items")
        text = Join(items, "|");
    else
        return false;
    return true;
}

// ---------------------------------------------------------------- windows

namespace {

// A name with an id limits the search to the named window, which matters when several windows use
// the same id. A bare id is searched for through the top-level windows. Null means nothing
// matched; the pointer stays the toolkit's.
wxWindow* FindWindowFor(const KxTestAgentWindowRef& ref)
{
    if (!ref.name.empty()) {
        wxWindow* named = wxWindow::FindWindowByName(FromUtf8(ref.name));
        if (named == nullptr || !ref.hasId)
            return named;
        return named->FindWindow(static_cast<long>(ref.id));
    }
    // A control of a shown window before one of a hidden window.
    for (bool shownOnly : {true, false}) {
        // The first round skips hidden windows and the second takes all of them, so a hidden
        // window's control is found just when no shown window has the id.
        for (wxWindow* top : wxTopLevelWindows) {
            if (shownOnly && !top->IsShown())
                continue;
            if (wxWindow* found = top->FindWindow(static_cast<long>(ref.id)))
                return found;
        }
    }
    return nullptr;
}

// Takes a snapshot without changing the control. The first matching class decides the value; the
// parts for lists and page books come after and can add to it, since one control may belong to
// several kinds.
KxTestAgentState StateOf(wxWindow& window)
{
    KxTestAgentState state;
    state.label = Utf8(window.GetLabel());
    state.enabled = window.IsEnabled();
    // False also when a parent is hidden, for example a control on a notebook page that is not the
    // current one.
    state.shown = window.IsShownOnScreen();
    if (auto* box = dynamic_cast<wxCheckBox*>(&window)) {
        state.value = box->GetValue() ? "1" : "0";
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(&window)) {
        state.value = radio->GetValue() ? "1" : "0";
    } else if (auto* toggle = dynamic_cast<wxToggleButton*>(&window)) {
        state.value = toggle->GetValue() ? "1" : "0";
    } else if (auto* custom = dynamic_cast<KxwxCustomButton*>(&window)) {
        state.value = std::to_string(custom->GetValue());
    } else if (auto* gauge = dynamic_cast<wxGauge*>(&window)) {
        state.value = std::to_string(gauge->GetValue());
    } else if (auto* slider = dynamic_cast<wxSlider*>(&window)) {
        state.value = std::to_string(slider->GetValue());
    } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(&window)) {
        state.value = std::to_string(spin->GetValue());
    } else if (auto* entry = dynamic_cast<wxTextEntry*>(&window)) {
        state.value = Utf8(entry->GetValue());
    } else if (dynamic_cast<wxDatePickerCtrl*>(&window) != nullptr) {
        // The day as the picker shows it, in its text field.
        for (wxWindow* part : window.GetChildren())
            if (auto* field = dynamic_cast<wxTextEntry*>(part))
                state.value = Utf8(field->GetValue());
    }
    // A separate test, not a further else: a combo box is both a text entry and a list, and has
    // its typed text as value and its chosen index as selection.
    if (auto* list = dynamic_cast<wxItemContainerImmutable*>(&window)) {
        state.selection = list->GetSelection();
        state.count = static_cast<int>(list->GetCount());
        for (unsigned i = 0; i < list->GetCount(); ++i)
            state.items.push_back(Utf8(list->GetString(i)));
        // Lists without a text of their own report the chosen item as value. With nothing selected
        // the selection is -1 and the value stays empty.
        if (state.value.empty())
            state.value = Utf8(list->GetStringSelection());
    }
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(&window)) {
        state.selection = book->GetSelection();
        state.pages = static_cast<int>(book->GetPageCount());
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            state.items.push_back(Utf8(book->GetPageText(i)));
    }
    return state;
}

}  // namespace

// ------------------------------------------------------- checked actions

namespace KxwxTestActions {

// A person can act only on what is shown and enabled.
bool Reachable(wxWindow& window, std::string& report)
{
    // Visibility is asked first, so a control that is both hidden and disabled reports "not
    // shown".
    if (!window.IsShownOnScreen()) {
        report = "not shown";
        return false;
    }
    if (!window.IsEnabled()) {
        report = "disabled";
        return false;
    }
    return true;
}

// The control as the kind an action needs, when a person can reach it;
// null, the report saying why, when not.
template <class Control>
static Control* Reached(wxWindow& window, const char* kind, std::string& report)
{
    if (!Reachable(window, report))
        return nullptr;
    // A cast across the class tree: wxItemContainerImmutable is no wxWindow but a second base of
    // the list controls, so it can be found just by a run-time cast.
    auto* control = dynamic_cast<Control*>(&window);
    if (control == nullptr)
        report = std::string("not a ") + kind;
    return control;
}

// Setting a control's value from code does not raise the event a person's click would, so the
// actions send it themselves. The handlers run inside this call, so what a caller reads afterwards
// is the state they left. The result tells whether a handler took the event; the actions don't use
// it.
static bool Send(wxWindow& window, wxEventType type, int value, const wxString& text = wxString())
{
    wxCommandEvent event(type, window.GetId());
    event.SetEventObject(&window);
    event.SetInt(value);
    event.SetString(text);
    return window.HandleWindowEvent(event);
}

// Finds out what kind of button it has, changes the state first and sends the event second, so a
// handler that reads the control sees the new value, as after a real click.
bool Click(wxWindow& window, std::string& report)
{
    if (!Reachable(window, report))
        return false;
    // Click on a check box is Check with the opposite value, which sends the event and writes the
    // report.
    if (auto* box = dynamic_cast<wxCheckBox*>(&window))
        return Check(window, !box->GetValue(), report);
    if (auto* radio = dynamic_cast<wxRadioButton*>(&window)) {
        radio->SetValue(true);
        Send(window, wxEVT_RADIOBUTTON, 1);
    } else if (auto* toggle = dynamic_cast<wxToggleButton*>(&window)) {
        toggle->SetValue(!toggle->GetValue());
        Send(window, wxEVT_TOGGLEBUTTON, toggle->GetValue() ? 1 : 0);
    } else if (dynamic_cast<wxAnyButton*>(&window) != nullptr ||
               dynamic_cast<KxwxCustomButton*>(&window) != nullptr) {
        // A toggle button is a wxAnyButton too. It has to be caught by the branch above, or it
        // would get a plain button event and keep its state.
        Send(window, wxEVT_BUTTON, 0);
    } else if (auto* link = dynamic_cast<wxHyperlinkCtrlBase*>(&window)) {
        // Link handlers expect a wxHyperlinkEvent with the address in it, which Send does not
        // build.
        wxHyperlinkEvent event(&window, window.GetId(), link->GetURL());
        window.HandleWindowEvent(event);
    } else {
        report = "not a button";
        return false;
    }
    // Read after the handlers have run. A plain push button has no value, so its report is empty.
    report = StateOf(window).value;
    return true;
}

// The index of ITEM: a number, or else the first item with that text.
static int ItemIndex(const wxItemContainerImmutable& list, const std::string& item)
{
    int index = -1;
    // A number is taken as a position even when an item has that number as its text: in a list of
    // "10", "20" and "30" the item "2" is "30", while "20" is out of range and gives -1. Texts are
    // compared with regard to case.
    if (!ToInt(item, index))
        index = list.FindString(FromUtf8(item), true);
    return index >= 0 && index < static_cast<int>(list.GetCount()) ? index : -1;
}

bool Choose(wxWindow& window, const std::string& item, std::string& report)
{
    auto* list = Reached<wxItemContainerImmutable>(window, "list", report);
    if (list == nullptr)
        return false;
    const int index = ItemIndex(*list, item);
    if (index < 0) {
        report = "no item \"" + item + "\"";
        return false;
    }
    // Selecting from code sends no event, so the one that fits the kind of list follows below.
    list->SetSelection(index);
    // The handler is bound to one event type, so the type must fit the control; a list that is
    // none of the kinds below gets the event of a wxChoice.
    wxEventType type = wxEVT_CHOICE;
    if (dynamic_cast<wxRadioBox*>(&window) != nullptr)
        type = wxEVT_RADIOBOX;
    else if (dynamic_cast<wxListBox*>(&window) != nullptr)
        type = wxEVT_LISTBOX;
    else if (dynamic_cast<wxComboBox*>(&window) != nullptr ||
             dynamic_cast<wxOwnerDrawnComboBox*>(&window) != nullptr)
        type = wxEVT_COMBOBOX;
    // Carries both index and text, as handlers may read either from the event.
    Send(window, type, index, list->GetString(static_cast<unsigned>(index)));
    report = Utf8(list->GetString(static_cast<unsigned>(index)));
    return true;
}

// Sets a given state rather than switching it. The event goes out even when the box already had
// that state.
bool Check(wxWindow& window, bool checked, std::string& report)
{
    auto* box = Reached<wxCheckBox>(window, "check box", report);
    if (box == nullptr)
        return false;
    box->SetValue(checked);
    Send(window, wxEVT_CHECKBOX, checked ? 1 : 0);
    report = StateOf(window).value;
    return true;
}

bool Spin(wxWindow& window, int value, std::string& report)
{
    auto* spin = Reached<wxSpinCtrl>(window, "spin control", report);
    if (spin == nullptr)
        return false;
    spin->SetValue(value);
    // Handlers of this event take a wxSpinEvent and read its position, so the wxCommandEvent that
    // Send makes would not do.
    wxSpinEvent event(wxEVT_SPINCTRL, window.GetId());
    event.SetEventObject(&window);
    event.SetPosition(value);
    window.HandleWindowEvent(event);
    // Read back from the control after the handlers have run, so the report can differ from the
    // number asked for.
    report = std::to_string(spin->GetValue());
    return true;
}

bool Type(wxWindow& window, const std::string& text, std::string& report)
{
    if (!Reachable(window, report))
        return false;
    // A spin control's field takes the number typed into it.
    int number = 0;
    // A text that is no number falls through to the test for an editable text below.
    if (dynamic_cast<wxSpinCtrl*>(&window) != nullptr && ToInt(text, number))
        return Spin(window, number, report);
    auto* entry = dynamic_cast<wxTextEntry*>(&window);
    if (entry == nullptr || !entry->IsEditable()) {
        report = "not an editable text";
        return false;
    }
    entry->SetValue(FromUtf8(text));  // sends the text event, as typing does
    // Read back, so the report shows what the field holds once its handlers are done, not merely
    // what was typed.
    report = Utf8(entry->GetValue());
    return true;
}

}  // namespace KxwxTestActions

using namespace KxwxTestActions;

namespace {

bool SwitchPage(wxWindow& window, const std::string& page, std::string& report)
{
    if (!Reachable(window, report))
        return false;
    auto* book = dynamic_cast<wxBookCtrlBase*>(&window);
    int index = -1;
    // The tests run left to right: the book is known to exist before its pages are counted, and
    // the index is known not to be negative before the cast to size_t.
    if (book == nullptr || !ToInt(page, index) || index < 0 ||
        static_cast<size_t>(index) >= book->GetPageCount()) {
        report = book == nullptr ? "not a page book" : "no page " + page;
        return false;
    }
    // SetSelection sends the page events, unlike ChangeSelection, so the program's handlers run
    // and may veto the change.
    book->SetSelection(static_cast<size_t>(index));
    report = std::to_string(book->GetSelection());
    // False when a handler vetoed the change; the report then names the page that stayed.
    return book->GetSelection() == index;
}

bool ChooseMenu(const std::string& idText, std::string& report)
{
    int id = 0;
    if (!ToId(idText, id)) {
        report = "bad menu id";
        return false;
    }
    for (wxWindow* top : wxTopLevelWindows) {
        // A checked cast: the other top-level windows are no frames.
        auto* frame = dynamic_cast<wxFrame*>(top);
        // Hidden frames and frames without a menu bar are passed over, so the entry must be in a
        // menu a person could open.
        if (frame == nullptr || !frame->IsShown() || frame->GetMenuBar() == nullptr)
            continue;
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        if (item == nullptr)
            continue;
        // The first frame that has the entry decides. If the entry is disabled there, the other
        // frames are not tried.
        if (!item->IsEnabled()) {
            report = "disabled";
            return false;
        }
        // Read before the command runs, since the command may change the menu or close the frame.
        report = Utf8(item->GetItemLabelText());
        frame->ProcessCommand(id);
        return true;
    }
    report = "no menu entry " + idText;
    return false;
}

bool Drop(wxWindow& window, const std::string& path, std::string& report)
{
    if (!Reachable(window, report))
        return false;
    auto* target = dynamic_cast<wxFileDropTarget*>(window.GetDropTarget());
    if (target == nullptr) {
        report = "no file drop target";
        return false;
    }
    wxArrayString files;
    files.Add(FromUtf8(path));
    const wxSize size = window.GetClientSize();
    // Calls the target directly with one file, at the middle of the client area, so no drag takes
    // place and no enter or leave events come. Between two calls of "drop" nothing is kept.
    const bool accepted = target->OnDropFiles(size.x / 2, size.y / 2, files);
    report = accepted ? "accepted" : "refused";
    return accepted;
}

std::string ShownWindows()
{
    std::vector<std::string> names;
    for (wxWindow* top : wxTopLevelWindows) {
        if (top->IsShown())
            names.push_back(Utf8(top->GetName()));
    }
    // These names are the ones a window reference takes, so a test can use them in its next
    // command.
    return Join(names, ",");
}

wxWindow* TopOf(wxWindow& window)
{
    wxWindow* top = wxGetTopLevelParent(&window);
    // Falls back to the window itself, so callers may use the result without a null test.
    return top != nullptr ? top : &window;
}

std::string RectText(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height);
}

// "outer=..;inside=..;area=..": see the command "place".
std::string PlaceOf(wxWindow& window)
{
    // "outer" includes the frame and "inside" is the client area, both as the toolkit knows them;
    // the command "frame" gives the server's view. A test can hold one against the other.
    wxWindow* top = TopOf(window);
    const wxRect inside(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize());
    const int display = wxDisplay::GetFromWindow(top);
    // A window that lies on no display gets the area of display 0. The client area leaves out what
    // panels of the desktop reserve.
    const wxRect area =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    std::string place = "outer=" + RectText(top->GetScreenRect()) + ";inside=" + RectText(inside) +
                        ";area=" + RectText(area);
    // Added just when the command named a control inside the window, not the window itself.
    if (top != &window)
        place += ";control=" + RectText(window.GetScreenRect());
    return place;
}

// "frame=..;viewable=..;scale=..;inside=..;announced=..": see the command
// "frame".
std::string FrameText(const KxServerFrame& frame)
{
    // Without a window on the server the other fields would be mere defaults, so they are left
    // out.
    if (!frame.found)
        return "frame=none";
    return "frame=" + std::to_string(frame.x) + "," + std::to_string(frame.y) + "," +
           std::to_string(frame.width) + "," + std::to_string(frame.height) +
           ";viewable=" + (frame.viewable ? "1" : "0") + ";scale=" + std::to_string(frame.scale) +
           ";inside=" + std::to_string(frame.insideWidth) + "," +
           std::to_string(frame.insideHeight) + ";announced=" + (frame.announced ? "1" : "0");
}

// How often, and how far apart, "move" looks whether the server has
// the size it asked for.
constexpr int kServerLooks = 200;
// 200 looks at 10 ms each give the server about two seconds, plus the time of the queries.
constexpr int kServerLookMilliseconds = 10;

// The rectangles of "move" (its four words, then the rest), each asked for
// in turn.
bool MoveByHand(wxWindow& top, const std::vector<std::string>& args, std::string& report)
{
    // Parse delivers three words and the rest. "move W 10 20 300 200 30 40 0 0" arrives as "10",
    // "20", "300" and "200 30 40 0 0" and becomes eight words, that is two rectangles.
    std::vector<std::string> words(args.begin(), args.end() - 1);
    for (const std::string& word : Split(args.back(), ' ')) words.push_back(word);
    std::vector<int> numbers;
    for (const std::string& word : words) {
        char* end = nullptr;
        const long number = std::strtol(word.c_str(), &end, 10);
        // The limits are those of the signed 16-bit coordinates in the X protocol. A number too
        // large for strtol comes back as the largest or smallest long and is refused here as well.
        if (word.empty() || *end != '\0' || number < -32768 || number > 32767) {
            report = "move: \"" + word + "\" is no pixel";
            return false;
        }
        numbers.push_back(static_cast<int>(number));
    }
    // All the words are checked before the first request goes out, so a malformed command moves
    // nothing. Parse guarantees three words at least, so a count that passes is 4 or more and the
    // reads from the end further down stay in range.
    if (numbers.size() % 4 != 0) {
        report = "move: a rectangle is X Y W H";
        return false;
    }
    for (size_t i = 0; i < numbers.size(); i += 4) {
        // The requests go out one after another without a pause, as in a quick drag. If one is
        // refused, the earlier ones remain in effect.
        if (!KxwxServerMoveResize(top, numbers[i], numbers[i + 1], numbers[i + 2],
                                  numbers[i + 3])) {
            report = "move: the server refused " + words[i] + " " + words[i + 1] + " " +
                     words[i + 2] + " " + words[i + 3];
            return false;
        }
    }
    report = Utf8(top.GetName()) + " moved";
    const int width = numbers[numbers.size() - 2];
    const int height = numbers.back();
    // A last rectangle of 0 by 0 keeps the size, so there is no new size to wait for.
    if (width == 0 && height == 0)
        return true;
    // Once the server has the last size, before GTK has read it: the window
    // does not stand placed yet.
    for (int look = 0; look < kServerLooks; ++look) {
        // Asked over the agent's own connection, so the toolkit's picture of the window stays as
        // it was while this looks.
        const KxServerFrame frame = KxwxServerFrameOf(top);
        if (frame.insideWidth == width && frame.insideHeight == height) {
            report += std::string(";placed=") + (KxwxGtk::StandsPlaced(top) ? "1" : "0");
            return true;
        }
        // Sleeps without running the event loop. Dispatching events here would let GTK read the
        // new size and spoil the moment that the "placed" field is about.
        wxMilliSleep(kServerLookMilliseconds);
    }
    // Still a success, since the request itself was accepted; the text tells the test that the
    // size was not seen in time.
    report += ";placed=unknown: the server never had the size";
    return true;
}

// Copies what `source` shows into the picture of the screen area `area`.
void CopyInto(wxMemoryDC& picture, const wxRect& area, wxWindow& source, wxDC& dc)
{
    // Where the source's client area begins within the picture. With the window at 100,50 and an
    // area that starts at 120,60 this is -20,-10, and the part outside the picture is clipped
    // away.
    const wxPoint at = source.ClientToScreen(wxPoint(0, 0)) - area.GetPosition();
    const wxSize size = source.GetClientSize();
    picture.Blit(at.x, at.y, size.x, size.y, &dc, 0, 0);
}

// What the screen shows of an area; the window is painted first. Read from
// the top-level window and its menu bar, not from the whole screen: after a
// read from the screen the display draws no window mapped later, so every
// later picture would show what lay there before.
wxImage ScreenArea(wxWindow& window, const wxRect& area)
{
    // Update paints at once what is still waiting to be drawn; without it the picture could show
    // the state before the last command.
    window.Update();
    wxWindow* top = TopOf(window);
    top->Update();
    wxBitmap bitmap(area.GetSize(), 24);
    {
        // The inner block ends the memory DC, and with it the selection of the bitmap, before the
        // bitmap is converted. A bitmap should not be read while a DC still has it selected.
        wxMemoryDC picture(bitmap);
        auto* frame = dynamic_cast<wxFrame*>(top);
        if (wxMenuBar* menus = frame != nullptr ? frame->GetMenuBar() : nullptr) {
            wxWindowDC dc(menus);
            CopyInto(picture, area, *menus, dc);
        }
        wxClientDC dc(top);
        CopyInto(picture, area, *top, dc);
    }
    return bitmap.ConvertToImage();
}

// Moves the pointer to the display's bottom right corner. The test display
// starts it in the middle of the screen, where it would rest over a control
// of the program's window and raise that control's tooltip into the
// pictures. Whether a window was there to move it.
bool ParkPointer()
{
    // With no window there is nothing to move the pointer through. Execute then tries again at the
    // next command.
    if (wxTopLevelWindows.IsEmpty())
        return false;
    wxWindow* top = wxTopLevelWindows.GetFirst()->GetData();
    const wxSize display = wxGetDisplaySize();
    // WarpPointer counts from the window's own corner, so the screen position is converted first.
    // On a display of 800 by 600 the target is the pixel 799,599.
    const wxPoint corner = top->ScreenToClient(wxPoint(display.x - 1, display.y - 1));
    top->WarpPointer(corner.x, corner.y);
    return true;
}

std::string ShotsFolder()
{
    const char* folder = std::getenv(kKxTestAgentShotsEnv);
    // An unset or empty variable falls back to a folder under the system's temporary one.
    if (folder != nullptr && *folder != '\0')
        return KxSystem::FromStartFolder(folder);
    return Utf8(wxFileName::GetTempDir()) + "/zenta-screenshots";
}

bool Shot(wxWindow& window, const std::string& name, std::string& report)
{
    if (!window.IsShownOnScreen()) {
        report = "not shown";
        return false;
    }
    // Keeps the picture directly in the shots folder: a slash or ".." in the name could lead to
    // another one.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        report = "bad picture name";
        return false;
    }
    const wxImage picture = ScreenArea(window, window.GetScreenRect());
    const std::string folder = ShotsFolder();
    // Creates missing parent folders too, and a folder that already exists is no error.
    wxFileName::Mkdir(FromUtf8(folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Registered when first needed. The toolkit takes ownership of the handler, so it is not
    // deleted here.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // Set before saving, so a failed report still names the file that could not be written.
    report = folder + "/" + name + ".png";
    return picture.IsOk() && picture.SaveFile(FromUtf8(report), wxBITMAP_TYPE_PNG);
}

bool Pixel(wxWindow& window, const std::string& xText, const std::string& yText,
           std::string& report)
{
    int x = 0;
    int y = 0;
    const wxSize size = window.GetClientSize();
    // The point counts from the client area's corner: in a width of 100 the columns 0 to 99 are
    // valid.
    if (!ToInt(xText, x) || !ToInt(yText, y) || x < 0 || y < 0 || x >= size.x || y >= size.y) {
        report = "point outside the window";
        return false;
    }
    if (!window.IsShownOnScreen()) {
        report = "not shown";
        return false;
    }
    // Asks for an area of one pixel, so the colour is at 0,0 of the picture whatever the point
    // was.
    const wxImage picture =
        ScreenArea(window, wxRect(window.ClientToScreen(wxPoint(x, y)), wxSize(1, 1)));
    if (!picture.IsOk()) {
        report = "the screen cannot be read";
        return false;
    }
    // Exactly '#', six hex digits and the ending zero; red 255, green 128, blue 0 gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", picture.GetRed(0, 0), picture.GetGreen(0, 0),
                  picture.GetBlue(0, 0));
    report = text;
    return true;
}

// Moves the pointer onto the control as a hand does, in steps from near its
// left edge to its middle, where it then rests: the desktop reports each
// move, and after the rest the control's tooltip shows.
bool Hover(wxWindow& window, std::string& report)
{
    // A disabled control is accepted, unlike in Reachable, since resting the pointer on it needs
    // no working control.
    if (!window.IsShownOnScreen()) {
        report = "not shown";
        return false;
    }
    constexpr int kSteps = 10;
    const wxSize size = window.GetSize();
    // With a width of 200 the pointer goes to 10, 20 and so on up to 100, the middle. The command
    // returns at once, before a tooltip can show, so a test waits for it with "until" and the
    // field "tooltip".
    for (int step = 1; step <= kSteps; ++step)
        window.WarpPointer(size.x * step / (2 * kSteps), size.y / 2);
    report = "over " + Utf8(window.GetName());
    return true;
}

// The window's children, theirs and so on, nearer ones first.
std::vector<wxWindow*> Descendants(wxWindow& window)
{
    std::vector<wxWindow*> found;
    // A copy of the list, so taking entries off its front leaves the window's own children alone.
    // Children are appended at the back, which makes the walk go level by level.
    wxWindowList pending = window.GetChildren();
    while (!pending.empty()) {
        wxWindow* child = pending.front();
        pending.pop_front();
        found.push_back(child);
        for (wxWindow* grandChild : child->GetChildren()) pending.push_back(grandChild);
    }
    return found;
}

// The texts a dialog shows, for its report.
std::string DialogText(wxDialog& dialog)
{
    // A message box keeps its text in the dialog object and not in child controls, so looking for
    // labels would find nothing.
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
        return Utf8(box->GetMessage());
    std::vector<std::string> texts;
    for (wxWindow* child : Descendants(dialog))
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            texts.push_back(Utf8(label->GetLabel()));
    return Join(texts, "\n");
}

// A button's text as a person reads it: without the mark of its mnemonic
// (GTK's '_', the toolkit's '&'; doubled, the mark itself).
std::string WithoutMnemonic(const wxString& label)
{
    const std::string text = Utf8(label);
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps the character after it: "_Save" becomes "Save" and "A&&B"
        // becomes "A&B". A mark at the very end has nothing to underline and stays. Going byte by
        // byte is fine in UTF-8, where both marks are single bytes.
        if ((text[i] == '_' || text[i] == '&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The texts of a dialog's buttons, joined by '|': a message box's in the
// order of its style's buttons, another dialog's in the order of its
// controls.
std::string DialogButtons(wxDialog& dialog)
{
    std::vector<std::string> labels;
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) {
        const long style = box->GetMessageDialogStyle();
        // A box has either Yes and No or OK, and Cancel may follow in both cases: Yes, No and
        // Cancel read "Yes|No|Cancel".
        if ((style & wxYES_NO) != 0) {
            labels.push_back(WithoutMnemonic(box->GetYesLabel()));
            labels.push_back(WithoutMnemonic(box->GetNoLabel()));
        } else {
            labels.push_back(WithoutMnemonic(box->GetOKLabel()));
        }
        if ((style & wxCANCEL) != 0)
            labels.push_back(WithoutMnemonic(box->GetCancelLabel()));
        return Join(labels, "|");
    }
    for (wxWindow* child : Descendants(dialog))
        if (auto* button = dynamic_cast<wxAnyButton*>(child))
            labels.push_back(WithoutMnemonic(button->GetLabel()));
    return Join(labels, "|");
}

std::string DialogCaption(wxDialog& dialog)
{
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
        return Utf8(box->GetCaption());
    return Utf8(dialog.GetTitle());
}

// What a message box answers when nothing was queued: its only or most
// cautious button.
int DefaultAnswer(wxDialog& dialog)
{
    auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
    // Other dialogs have no style to read the buttons from, so they are cancelled.
    if (box == nullptr)
        return wxID_CANCEL;
    const long style = box->GetMessageDialogStyle();
    // The order matters: a box with Yes, No and Cancel is cancelled, one with Yes and No gets No,
    // and OK is left for the box that offers nothing milder.
    if (style & wxCANCEL)
        return wxID_CANCEL;
    if (style & wxYES_NO)
        return wxID_NO;
    return wxID_OK;
}

// GTK's chooser lists the folder it opens in from the background, as soon
// as it has one: a person sees it listed before answering, and a chooser
// destroyed while it lists makes GTK complain. The events run meanwhile, as
// in the chooser's own loop.
void LetTheChooserListItsFolder()
{
    constexpr auto kListing = std::chrono::milliseconds(150);
    constexpr unsigned long kStepMs = 5;
    const auto end = std::chrono::steady_clock::now() + kListing;
    while (std::chrono::steady_clock::now() < end) {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        // A loop that is already yielding must not be made to yield again, so in that case the
        // time just passes. The events handled here may include the agent's own timers, so a
        // command can run meanwhile.
        if (loop != nullptr && !loop->IsYielding())
            loop->Yield(true);
        wxMilliSleep(kStepMs);
    }
}

// What a person's confirmed choice of these paths (for a folder chooser
// one) gives the program.
KxwxFileChoice Confirmed(wxFileDialog& chooser, const std::vector<std::string>& paths)
{
    KxwxFileChoice choice;
    choice.button = wxID_OK;
    for (const std::string& path : paths) choice.paths.Add(FromUtf8(path));
    // The filter is left as the chooser has it, since an answer names paths and no filter.
    choice.filterIndex = KxwxChosenFilterIndex(chooser);
    return choice;
}

KxwxFolderChoice Confirmed(wxDirDialog&, const std::vector<std::string>& paths)
{
    KxwxFolderChoice choice;
    choice.button = wxID_OK;
    // The first path exists whenever the answer's kind is the folder, as KxTestAgentAnswer::Parse
    // sees to it.
    choice.path = FromUtf8(paths[0]);
    return choice;
}

// The button a queued answer presses in a message box or another dialog;
// false for the answer of a chooser or print dialog.
bool PressedBy(const KxTestAgentAnswer& answer, int& button)
{
    // On a false result the button is left untouched. AnswerBox relies on that to keep its
    // default.
    if (answer.kind == KxTestAgentAnswer::kButton) {
        button = answer.button;
        return true;
    }
    for (const PlainAnswer& plain : kPlainAnswers) {
        if (answer.kind == plain.kind) {
            button = plain.button;
            return true;
        }
    }
    return false;
}

// The first word of a chooser's report.
const char* ChooserWord(KxTestAgentAnswer::Kind kind)
{
    return kind == KxTestAgentAnswer::kFile ? "file" : "folder";
}

std::string AnswerWord(int result)
{
    for (const PlainAnswer& plain : kPlainAnswers) {
        if (result == plain.button)
            return plain.word;
    }
    // The same form that a queued answer takes, so a reported "button 1234" can be given back as
    // an answer.
    return "button " + std::to_string(result);
}

// Reports each popup menu as it opens, with its items' texts: a person sees
// it open before choosing in it or going on.
class PopupWatch : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        // This sees the events of the whole program before their handlers do, so the cheap test
        // comes first, and each path returns Event_Skip to let the event go on as usual.
        if (event.GetEventType() != wxEVT_MENU_OPEN)
            return Event_Skip;
        const auto& open = static_cast<wxMenuEvent&>(event);
        KxwxTestAgent* agent = KxwxTestAgent::Instance();
        // The menus of a menu bar send this event as well and are left out.
        if (!open.IsPopup() || open.GetMenu() == nullptr || agent == nullptr)
            return Event_Skip;
        std::vector<std::string> items;
        for (const wxMenuItem* item : open.GetMenu()->GetMenuItems()) {
            if (!item->IsSeparator())
                items.push_back(Utf8(item->GetItemLabelText()));
        }
        agent->ReportPopup(Join(items, "|"));
        return Event_Skip;
    }
};

}  // namespace

// ---------------------------------------------------------------- the agent

template <class Choice, class Chooser>
Choice KxwxTestAgent::AnswerChooser(Chooser& chooser, KxTestAgentAnswer::Kind kind,
                                    const std::string& openedIn)
{
    // Serves the choosers that go through the runner hooks, for files and folders alike; the
    // overloads of Confirmed build the matching result. A chooser shown as a modal dialog is
    // handled by AnswerFor instead.
    KxTestAgentAnswer answer;
    const ChooserAnswer taken = TakeChooserAnswer(kind, answer);
    // TakeChooserAnswer has put the answer back at the front of the queue, where the next call of
    // NextAnswer finds it once the chooser is shown.
    if (taken == ChooserAnswer::kRun)
        return KxwxShowChooser(chooser);
    // A cancelled and an unfitting answer both give the program this default choice; they differ
    // in the report, which counts the second as failed.
    Choice choice;
    if (taken == ChooserAnswer::kChosen)
        choice = Confirmed(chooser, answer.paths);
    ReportChooser(ChooserWord(kind), Utf8(chooser.GetMessage()), taken,
                  taken == ChooserAnswer::kChosen ? Join(answer.paths, ";") : std::string(),
                  openedIn);
    return choice;
}

// Registers under the fixed reference id that DoMessage compares with, then installs the hooks.
// What is set here has to be taken back in the destructor.
KxwxTestAgent::KxwxTestAgent() : KxCommObject(kKxTestAgentRefID, true)
{
    // Through the framework's watch of modal loops, so that a close or quit
    // that comes while a dialog is answered finds that dialog.
    KxwxModalLoops::SetAnswerer([](wxDialog& dialog) {
        // Looked up at the call instead of captured, since a dialog may open when the agent is
        // gone. wxID_NONE then lets the dialog run as usual.
        KxwxTestAgent* agent = KxwxTestAgent::Instance();
        return agent != nullptr ? agent->AnswerFor(dialog) : int(wxID_NONE);
    });
    KxwxSetFileChooserRunner([](wxFileDialog& chooser) {
        LetTheChooserListItsFolder();
        return AnswerChooser<KxwxFileChoice>(chooser, KxTestAgentAnswer::kFile,
                                             Utf8(chooser.GetDirectory()));
    });
    // GTK's folder chooser tells its folder only once chosen.
    KxwxSetFolderChooserRunner([](wxDirDialog& chooser) {
        return AnswerChooser<KxwxFolderChoice>(chooser, KxTestAgentAnswer::kFolder, "");
    });
    mPopupWatch = std::make_unique<PopupWatch>();
    // The toolkit keeps just the pointer, so the filter must be removed before mPopupWatch is
    // destroyed.
    wxEvtHandler::AddFilter(mPopupWatch.get());
}

void KxwxTestAgent::ReportPopup(const std::string& items)
{
    // Takes no answer from the queue: a popup is merely announced, and the answers stay for the
    // dialogs.
    ReportDialog(true, "popup\t" + items + "\topen");
}

// Takes one answer off the queue, also when it does not fit, so a wrong answer is used up here and
// does not shift onto a later dialog.
KxwxTestAgent::ChooserAnswer KxwxTestAgent::TakeChooserAnswer(KxTestAgentAnswer::Kind kind,
                                                              KxTestAgentAnswer& answer)
{
    KxwxTestAgent* agent = Instance();
    if (agent == nullptr || !agent->NextAnswer(answer))
        return ChooserAnswer::kNotFitting;
    if (answer.kind == KxTestAgentAnswer::kRun) {
        // Put back because the chooser will now really be shown and asks for its answer a second
        // time.
        agent->mAnswers.push_front(answer);
        return ChooserAnswer::kRun;
    }
    if (answer.kind == KxTestAgentAnswer::kCancel)
        return ChooserAnswer::kCancelled;
    return answer.kind == kind ? ChooserAnswer::kChosen : ChooserAnswer::kNotFitting;
}

void KxwxTestAgent::ReportChooser(const char* kind, const std::string& message, ChooserAnswer taken,
                                  const std::string& paths, const std::string& openedIn)
{
    KxwxTestAgent* agent = Instance();
    if (agent == nullptr)
        return;
    // An answer that did not fit is reported with the word "cancel" as well, and the failed result
    // is what sets it apart.
    const bool fits = taken == ChooserAnswer::kChosen || taken == ChooserAnswer::kCancelled;
    // Fields parted by tabs: the kind, the message, the paths or "cancel", and the opening folder
    // when known, as in file, Open, /a;/b, /home.
    agent->ReportDialog(fits, std::string(kind) + "\t" + message + "\t" +
                                  (paths.empty() ? std::string("cancel") : paths) +
                                  (openedIn.empty() ? std::string() : "\t" + openedIn));
}

KxwxTestAgent::~KxwxTestAgent()
{
    // Before the member itself is destroyed, or the toolkit would go on calling a dead filter.
    wxEvtHandler::RemoveFilter(mPopupWatch.get());
    KxwxSetFileChooserRunner(KxwxFileChooserRunner());
    KxwxSetFolderChooserRunner(KxwxFolderChooserRunner());
    KxwxModalLoops::SetAnswerer(KxwxModalLoops::Answerer());
    // Uninstall has already cleared the pointer. This covers a deletion by another way, and leaves
    // a different agent that has been installed since alone.
    if (mInstance == this)
        mInstance = nullptr;
}

void KxwxTestAgent::InstallIfRequested()
{
    const char* value = std::getenv(kKxTestAgentEnv);
    // The variable must be set to something other than "0" for the agent to exist at all.
    if (value == nullptr || *value == '\0' || std::string(value) == "0")
        return;
    KxwxTestAgent* agent = Install();
    const char* answers = std::getenv(kKxTestAgentAnswersEnv);
    // One answer a line, in the order the dialogs will come. A std::string must not be made from
    // null, hence the empty text for an unset variable.
    for (const std::string& line : Split(answers != nullptr ? answers : "", '\n')) {
        KxTestAgentAnswer answer;
        if (KxTestAgentAnswer::Parse(line, answer))
            agent->mAnswers.push_back(answer);
        else
            agent->Report(kKxTestAgentReport, kKxTestAgentFailed, "bad answer \"" + line + "\"");
    }
}

KxwxTestAgent* KxwxTestAgent::Install()
{
    // A second call returns the agent that is there, with its queues untouched.
    if (mInstance == nullptr) {
        mInstance = new KxwxTestAgent;
        KxDebugPrintfImpl(kKxDebugGeneral, "The test agent answers dialogs and takes commands");
    }
    return mInstance;
}

void KxwxTestAgent::Uninstall()
{
    if (KxwxTestAgent* agent = mInstance) {
        // Cleared before Delete, so the hooks find no agent from this moment on, whatever runs
        // during the deletion. A second call finds null and does nothing.
        mInstance = nullptr;
        agent->Delete();
    }
}

KxwxTestAgent* KxwxTestAgent::Instance()
{
    return mInstance;
}

void KxwxTestAgent::DoMessage(const KxMessage& message)
{
    // Messages of another kind or for another target go on to the base class.
    if (message.GetCmd() != kKxTestAgentCommand || message.GetTarget() != GetRefID()) {
        KxCommObject::DoMessage(message);
        return;
    }
    // Run once the library's call has returned, from the event loop, as a
    // person's action would come: from a timer, whose events the toolkit
    // dispatches at the priority of a person's input, as it does the
    // library's ticks. Deferred to idle time, a command would wait behind
    // the ticks while a loaded machine keeps them due, and the library would
    // go on without it.
    if (mCommandsRunning == 0) {
        // Finished timers are dropped here and not in their own handler, which would destroy the
        // function being run. A one-shot timer may already count as stopped while its handler is
        // still busy, for example in a dialog's loop, so the counter of running commands decides
        // whether to clean up.
        mCommandTimers.erase(std::remove_if(mCommandTimers.begin(), mCommandTimers.end(),
                                            [](const std::unique_ptr<wxTimer>& timer) {
                                                return !timer->IsRunning();
                                            }),
                             mCommandTimers.end());
    }
    mCommands.push_back(message.GetStr().c_str());
    auto timer = std::make_unique<wxTimer>();
    // The unique_ptr is moved into the list below, but the timer's address stays the same, so the
    // handler can keep this pointer.
    wxTimer* const own = timer.get();
    timer->Bind(wxEVT_TIMER, [this, own](wxTimerEvent&) {
        // While the toolkit yields without a person's input (the program's
        // KxwxUpdateUI), a click waits; so does the command.
        if (InputWaits()) {
            // The command stays in the queue and the same timer looks again after the pause.
            own->StartOnce(kInputWaitMs);
            return;
        }
        // Takes whichever command is at the front, not one tied to this timer. Commands so run in
        // the order they came, even if a delayed timer fires after a later one.
        RunNextCommand();
    });
    timer->StartOnce(0);
    mCommandTimers.push_back(std::move(timer));
}

bool KxwxTestAgent::InputWaits()
{
    // Without an active loop, or in one that is not yielding, nothing holds input back.
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    return loop != nullptr && loop->IsYielding() &&
           !loop->IsEventAllowedInsideYield(wxEVT_CATEGORY_USER_INPUT);
}

void KxwxTestAgent::RunNextCommand()
{
    if (mCommands.empty())
        return;
    const std::string command = mCommands.front();
    // Removed before it runs: the command may open a dialog whose loop fires the next timer, and
    // that one must find the next command and not this one again.
    mCommands.pop_front();
    ++mCommandsRunning;
    std::string report;
    // Kept to compare addresses afterwards; once the agent has changed, its members must not be
    // touched.
    const KxwxTestAgent* const running = this;
    Run(command, report);
    // The program may have ended the agent inside the command's modal loop.
    if (Instance() == running)
        --mCommandsRunning;
}

bool KxwxTestAgent::Run(const std::string& text, std::string& report)
{
    const KxTestAgentCommand command = KxTestAgentCommand::Parse(text);
    // An "until" reports by itself, at once or at a later tick, with a message kind of its own.
    if (command.verb == KxTestAgentCommand::kUntil)
        return StartUntil(command, report);
    bool ok = false;
    if (command.verb == KxTestAgentCommand::kInvalid)
        report = command.error;
    else
        ok = Execute(command, report);
    Report(kKxTestAgentReport, ok ? kKxTestAgentOK : kKxTestAgentFailed, report);
    return ok;
}

bool KxwxTestAgent::StartUntil(const KxTestAgentCommand& command, std::string& report)
{
    // There is one timer and one stored condition, so a second "until" is refused and the first
    // goes on waiting.
    if (mUntilTimer != nullptr && mUntilTimer->IsRunning()) {
        report = "until: another until still waits";
        Report(kKxTestAgentWaited, kKxTestAgentFailed, report);
        return false;
    }
    mUntil = command;
    mUntilTicks = kKxTestAgentUntilTicks;
    // Parse has already checked that this word is a number and not negative, so the result needs
    // no look here.
    if (command.args.size() > 2)
        ToInt(command.args[2], mUntilTicks);
    mUntilTicksLeft = mUntilTicks;
    // The first look comes at once, before any tick. A bound of 3 thus allows four looks: this one
    // and one at each of three ticks.
    const bool ok = Holds(command.window, command.args[0], command.args[1], report);
    if (ok || mUntilTicks == 0)
        return EndUntil(ok, report);
    // Looked at again at the ticks; the report follows when decided.
    if (mUntilTimer == nullptr) {
        // Made once and started anew for later waits.
        mUntilTimer = std::make_unique<wxTimer>();
        mUntilTimer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { LookAgain(); });
    }
    mUntilTimer->Start(KxwxApp::kIdlePeriodMs, wxTIMER_CONTINUOUS);
    // False here means "not decided yet"; nothing has been reported.
    report.clear();
    return false;
}

void KxwxTestAgent::LookAgain()
{
    std::string report;
    const bool ok = Holds(mUntil.window, mUntil.args[0], mUntil.args[1], report);
    // With 3 ticks left the count goes to 2, 1 and 0, and the third failed look ends the wait.
    if (ok || --mUntilTicksLeft <= 0)
        EndUntil(ok, report);
}

bool KxwxTestAgent::EndUntil(bool ok, std::string& report)
{
    if (mUntilTimer != nullptr)
        mUntilTimer->Stop();
    // A failure reads like "value=3 after 40 ticks", with the last state seen; a success leaves
    // the bound out.
    if (!ok)
        report += " after " + std::to_string(mUntilTicks) + " ticks";
    Report(kKxTestAgentWaited, ok ? kKxTestAgentOK : kKxTestAgentFailed, report);
    return ok;
}

bool KxwxTestAgent::Holds(const std::string& name, const std::string& field,
                          const std::string& value, std::string& report)
{
    KxTestAgentWindowRef ref;
    wxWindow* window = nullptr;
    // A reference that does not parse is treated like a window that is not there.
    if (KxTestAgentWindowRef::Parse(name, ref))
        window = FindWindowFor(ref);
    // Before the null test, since a missing window is a valid answer here: "until WIN exists 0"
    // waits for a window to go.
    if (field == "exists") {
        report = std::string("exists=") + (window != nullptr ? "1" : "0");
        return value == (window != nullptr ? "1" : "0");
    }
    if (window == nullptr) {
        report = "no window " + name;
        return false;
    }
    std::string actual;
    if (field == "placed") {
        // Where the window manager put the window, which under load takes
        // a while: its place is final from then on.
        actual = KxwxGtk::StandsPlaced(*TopOf(*window)) ? "1" : "0";
    } else if (field == "standing") {
        // Differs from "placed" in whom it asks: the server must show the window, and its frame
        // must lie where the toolkit believes it is.
        actual = KxwxServerShowsAsToolkit(*TopOf(*window)) ? "1" : "0";
    } else if (field == "corner") {
        // In device pixels. A window the server does not have leaves the frame at its defaults and
        // gives "0,0".
        const KxServerFrame frame = KxwxServerFrameOf(*TopOf(*window));
        actual = std::to_string(frame.x) + "," + std::to_string(frame.y);
    } else if (field == "tooltip") {
        // GTK shows one tooltip at a time, once the pointer has rested on its
        // control; on a loaded machine that takes longer than on an idle one.
        actual = KxwxGtkShownToolTip();
    } else if (!StateOf(*window).Field(field, actual)) {
        report = "unknown field " + field;
        return false;
    }
    report = field + "=" + actual;
    // An exact comparison of texts. The report carries the actual value either way, so a failed
    // check shows what was found.
    return actual == value;
}

bool KxwxTestAgent::Execute(const KxTestAgentCommand& command, std::string& report)
{
    // Before the first command, and again before later ones until a window was there to move it.
    if (!mPointerParked)
        mPointerParked = ParkPointer();
    // Verbs that need no window, or like "menu" read the word differently, are dealt with before
    // the search for a window below.
    switch (command.verb) {
    case KxTestAgentCommand::kMenu:
        return ChooseMenu(command.window, report);
    case KxTestAgentCommand::kWindows:
        report = ShownWindows();
        return true;
    case KxTestAgentCommand::kEcho:
        report = command.args[0];
        return true;
    case KxTestAgentCommand::kToolTip:
        report = KxwxGtkShownToolTip();
        return true;
    case KxTestAgentCommand::kPrinting:
        return RunWhilePrinting(command.args[0], report);
    case KxTestAgentCommand::kAnswer: {
        KxTestAgentAnswer answer;
        if (!KxTestAgentAnswer::Parse(command.args[0], answer)) {
            report = "bad answer \"" + command.args[0] + "\"";
            return false;
        }
        // Used up by a later dialog, in the order of queueing; the report counts all the answers
        // still waiting.
        mAnswers.push_back(answer);
        report = std::to_string(mAnswers.size()) + " queued";
        return true;
    }
    default:
        break;
    }
    // Before the window is looked up, because Holds does that itself and has to accept a missing
    // window for "exists".
    if (command.verb == KxTestAgentCommand::kCheck)
        return Holds(command.window, command.args[0], command.args[1], report);
    KxTestAgentWindowRef ref;
    wxWindow* window = nullptr;
    if (KxTestAgentWindowRef::Parse(command.window, ref))
        window = FindWindowFor(ref);
    if (window == nullptr) {
        report = "no window " + command.window;
        return false;
    }
    switch (command.verb) {
    case KxTestAgentCommand::kClick:
        return Click(*window, report);
    case KxTestAgentCommand::kChoose:
        return Choose(*window, command.args[0], report);
    case KxTestAgentCommand::kType:
        return Type(*window, command.args[0], report);
    case KxTestAgentCommand::kPage:
        return SwitchPage(*window, command.args[0], report);
    case KxTestAgentCommand::kDrop:
        return Drop(*window, command.args[0], report);
    case KxTestAgentCommand::kState:
        report = StateOf(*window).Text();
        return true;
    case KxTestAgentCommand::kPlace:
        report = PlaceOf(*window);
        return true;
    case KxTestAgentCommand::kFrame:
        report = FrameText(KxwxServerFrameOf(*TopOf(*window)));
        return true;
    case KxTestAgentCommand::kMove:
        return MoveByHand(*TopOf(*window), command.args, report);
    case KxTestAgentCommand::kShot:
        return Shot(*window, command.args[0], report);
    case KxTestAgentCommand::kPixel:
        return Pixel(*window, command.args[0], command.args[1], report);
    case KxTestAgentCommand::kHover:
        return Hover(*window, report);
    case KxTestAgentCommand::kActivate: {
        wxWindow* top = TopOf(*window);
        // Sends the program the activation event alone; the desktop's focus is not moved.
        wxActivateEvent activate(wxEVT_ACTIVATE, true, top->GetId());
        activate.SetEventObject(top);
        top->HandleWindowEvent(activate);
        report = Utf8(top->GetName()) + " activated";
        return true;
    }
    case KxTestAgentCommand::kClose: {
        wxWindow* top = TopOf(*window);
        // Close(false) asks, so the window's handler may refuse. A refusal is told in the text and
        // does not make the command fail.
        report = Utf8(top->GetName()) + (top->Close(false) ? " closed" : " refused to close");
        return true;
    }
    default:
        // Reached by a verb that the table in kVerbs knows but neither switch handles.
        report = "not a window command";
        return false;
    }
}

bool KxwxTestAgent::RunWhilePrinting(const std::string& command, std::string& report)
{
    // Parsed now to report a bad command at once; the text itself is queued and parsed again by
    // Run when the print sends.
    const KxTestAgentCommand inner = KxTestAgentCommand::Parse(command);
    // An "until" would wait at ticks that the print holds off.
    if (inner.verb == KxTestAgentCommand::kInvalid || inner.verb == KxTestAgentCommand::kUntil ||
        inner.verb == KxTestAgentCommand::kPrinting) {
        report = "printing: " +
                 (inner.error.empty() ? "\"" + command + "\" cannot run in a print" : inner.error);
        return false;
    }
    // The commands given before one print run in it in their order, as a
    // person's clicks one after another while the job is sent.
    static std::vector<std::string> queued;
    queued.push_back(command);
    // One hook serves the whole list, so it is set for the first command and the later ones just
    // join it.
    if (queued.size() == 1) {
        KxwxGtkWhenPrintSends([] {
            // Empties the list before running it, so a command that queues another for printing
            // starts a new list with a new hook.
            for (const std::string& each : std::exchange(queued, {})) {
                std::string done;
                // Asked anew for every command, as an earlier one may have ended the agent.
                if (KxwxTestAgent* agent = Instance())
                    agent->Run(each, done);
            }
            KxwxGtkRunIdleTimeHere();
        });
    }
    // Success means queued. The command's own report follows when it runs.
    report = "waits for the next print";
    return true;
}

bool KxwxTestAgent::NextAnswer(KxTestAgentAnswer& answer)
{
    if (mAnswers.empty())
        return false;
    answer = mAnswers.front();
    mAnswers.pop_front();
    return true;
}

// Gives the button that ends the dialog, or wxID_NONE to let it run. A waiting answer is taken off
// the queue for each dialog, fitting or not, so the queue has to match the dialogs in number and
// order.
int KxwxTestAgent::AnswerFor(wxDialog& dialog)
{
    KxTestAgentAnswer answer;
    const KxTestAgentAnswer* queued = NextAnswer(answer) ? &answer : nullptr;
    // Where a chooser opened, before an answer chooses elsewhere.
    if (auto* files = dynamic_cast<wxFileDialogBase*>(&dialog))
        return AnswerShownChooser(*files, KxTestAgentAnswer::kFile, Utf8(files->GetDirectory()),
                                  queued);
    if (auto* folders = dynamic_cast<wxDirDialogBase*>(&dialog))
        return AnswerShownChooser(*folders, KxTestAgentAnswer::kFolder, Utf8(folders->GetPath()),
                                  queued);
    // Other answers to a print dialog, "cancel" for one, are handled like those to any box.
    if (queued != nullptr && queued->kind == KxTestAgentAnswer::kPrint)
        return AnswerPrint(dialog, queued->paths[0]);
    return AnswerBox(dialog, queued);
}

template <class Chooser>
int KxwxTestAgent::AnswerShownChooser(Chooser& chooser, KxTestAgentAnswer::Kind kind,
                                      const std::string& openedIn, const KxTestAgentAnswer* queued)
{
    // Stays so when no answer was queued or the answer is of another kind; the report then counts
    // as failed.
    int result = wxID_CANCEL;
    bool fits = false;
    if (queued != nullptr &&
        (queued->kind == KxTestAgentAnswer::kCancel || queued->kind == KxTestAgentAnswer::kRun)) {
        fits = true;
        // A file answer with several paths does not get past the branch below, since SetPath takes
        // one.
        result = queued->kind == KxTestAgentAnswer::kRun ? wxID_NONE : wxID_CANCEL;
    } else if (queued != nullptr && queued->kind == kind && queued->paths.size() == 1) {
        // The toolkit's own chooser may keep only what the person picked.
        chooser.SetPath(FromUtf8(queued->paths[0]));
        // Read back and compared: if the chooser did not keep the path, confirming would give the
        // program something else, so it is cancelled and reported as failed.
        fits = Utf8(chooser.GetPath()) == queued->paths[0];
        result = fits ? wxID_OK : wxID_CANCEL;
    }
    ReportDialog(fits, std::string(ChooserWord(kind)) + "\t" + Utf8(chooser.GetMessage()) + "\t" +
                           (result == wxID_OK ? Utf8(chooser.GetPath()) : AnswerWord(result)) +
                           "\t" + openedIn);
    return result;
}

int KxwxTestAgent::AnswerPrint(wxDialog& dialog, const std::string& path)
{
    // The file the dialog proposes, before the answer names its own.
    auto* print = dynamic_cast<wxPrintDialogBase*>(&dialog);
    const std::string proposed =
        print != nullptr ? KxwxGtk::ProposedPrintFile(print->GetPrintDialogData().GetPrintData())
                         : std::string();
    // A member and no local, because the print dialog runs after this function has returned and
    // still needs the answer. It is replaced at the next print.
    mPrintAnswer = std::make_unique<KxwxGtkDialogAnswer>(KxwxGtkDialogAnswer::kPrintToPDF, path);
    const bool fits = mPrintAnswer->Prepare(dialog);
    // GTK's "Replace?" over the print dialog, for a file that is there:
    // no answer was queued for it, so it stays open as for a person who
    // has not answered yet, and the library hears of it. A run that
    // nothing ends then waits for the watchdog, which is no harm for a
    // path that only tests take.
    mPrintAnswer->OnBoxOpen([this](const std::string& title, const std::string& message) {
        ReportDialog(true, "box\t" + title + "\t" + message + "\topen");
    });
    // A prepared dialog has to run its own loop to do the printing, so it gets wxID_NONE and the
    // report says "run". Otherwise the default button closes it.
    const int result = fits ? wxID_NONE : DefaultAnswer(dialog);
    ReportDialog(fits, "print\t" + path + "\t" + AnswerWord(result) + "\t" + proposed);
    return result;
}

int KxwxTestAgent::AnswerBox(wxDialog& dialog, const KxTestAgentAnswer* queued)
{
    // The default goes in, and PressedBy replaces it just when the answer names a button.
    int result = DefaultAnswer(dialog);
    // Without a fitting answer the dialog is still closed, so the program goes on, but the report
    // counts as failed and the test learns of a dialog it did not expect.
    const bool fits = queued != nullptr && PressedBy(*queued, result);
    ReportDialog(fits, "box\t" + DialogCaption(dialog) + "\t" + DialogText(dialog) + "\t" +
                           AnswerWord(result) + "\t" + DialogButtons(dialog));
    return result;
}

void KxwxTestAgent::ReportDialog(bool fits, const std::string& text)
{
    Report(kKxTestAgentDialog, fits ? kKxTestAgentOK : kKxTestAgentFailed, text);
}

void KxwxTestAgent::Log(int32_t cmd, int32_t result, const std::string& text)
{
    KxDebugPrintfImpl(kKxDebugGeneral, "Test agent %d %d: %s", static_cast<int>(cmd),
                      static_cast<int>(result), text.c_str());
    const char* log = std::getenv(kKxTestAgentLogEnv);
    if (log != nullptr && *log != '\0') {
        const std::string path = KxSystem::FromStartFolder(log);
        // Opened to append and closed again for each report, so the line is in the file even if
        // the program ends abruptly right after.
        if (FILE* file = std::fopen(path.c_str(), "a")) {
            std::fprintf(file, "%d\t%d\t%s\n", static_cast<int>(cmd), static_cast<int>(result),
                         EscapeForLog(text).c_str());
            std::fclose(file);
        } else {
            // Said once for each path, not for every report.
            static std::string said;
            if (path != said)
                KxDebugPrintfImpl(kKxDebugAlwaysOn,
                                  "Test agent: the log cannot be written to %s: %s", path.c_str(),
                                  std::strerror(errno));
            said = path;
        }
    }
}

// Logs without sending a message to the application, unlike Report. With no keys missing a line
// with an empty text is still written, which tells "none" from "not asked".
void KxwxTestAgent::LogMissingKeys()
{
    KxLanguage* language = KxLanguage::Existing();
    if (mInstance == nullptr || language == nullptr)
        return;
    std::vector<std::string> keys;
    for (const KxString& key : language->GetMissingKeys()) keys.push_back(key.c_str());
    // The tabs between the keys are escaped by Log, so they cannot be mistaken for its column
    // separators.
    Log(kKxTestAgentMissingKeys, kKxTestAgentOK, Join(keys, "\t"));
}

void KxwxTestAgent::Report(int32_t cmd, int32_t result, const std::string& text)
{
    // Logged before the application hears of it, so the log has the line whatever the receiver
    // then does.
    Log(cmd, result, text);
    CallApp(KxMessage(cmd, GetRefID(), result,
                      KxString(text.data(), static_cast<long>(text.size())), 0));
}

// ---------------------------------------------------------------- clean-up

// Removes the agent when the toolkit cleans up, after the application ended.
class KxwxTestAgentModule : public wxModule {
public:
    bool OnInit() override { return true; }
    // Uninstall does nothing when no agent was installed, so this fits ordinary runs as well.
    void OnExit() override { KxwxTestAgent::Uninstall(); }

private:
    wxDECLARE_DYNAMIC_CLASS(KxwxTestAgentModule);
};

// Puts the class into the toolkit's run-time class list, where it finds its modules at start. No
// other code has to name this class.
wxIMPLEMENT_DYNAMIC_CLASS(KxwxTestAgentModule, wxModule);
