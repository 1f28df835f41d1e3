// The control wrapper on real controls: what each kind answers, what the
// setters do to it, translated texts and the keys left untranslated, indexes
// outside a control's items, client data and sizer mode.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/srchctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GuiHarness.h"
#include "KxLanguage.h"
#include "KxStringTools.h"
#include "KxwxCustomButton.h"
#include "KxwxItem.h"
#include "KxwxTools.h"
#include "KxwxToolsBitmaps.h"

namespace {

// Every factory below that creates a control gives it this id, and Item() finds the control by it.
// Build keeps one control per holder, so the id is unique among the windows that are searched.
constexpr int kId = 700;
constexpr int kMissingId = 799;

using Make = std::function<wxWindow*(wxWindow* parent)>;
using Act = std::function<void(KxwxItem& item)>;
using Observe = std::function<std::string(wxWindow* window)>;

// The buffer behind data() is a temporary that lives until the end of the return statement, which
// is just long enough for the std::string to copy it.
std::string Utf8(const wxString& text)
{
    return text.utf8_str().data();
}

std::string Str(const KxString& text)
{
    return text.c_str();
}

// The order is kept, so the position of a text in the vector is its item index in the control.
wxArrayString Strings(const std::vector<const char*>& texts)
{
    wxArrayString strings;
    for (const char* text : texts) strings.Add(wxString::FromUTF8(text));
    return strings;
}

// ---------------------------------------------------------------- controls

Make TextCtrl(const char* value)
{
    // The lambda copies the pointer, not the characters. Pass a string literal or something else
    // that outlives the factory, because the text is read only when Build runs it. The other
    // factories that take a const char* work the same way.
    return [=](wxWindow* p) { return new wxTextCtrl(p, kId, value); };
}

Make MultiLineText()
{
    return [](wxWindow* p) {
        return new wxTextCtrl(p, kId, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    };
}

Make StaticText(const char* label)
{
    return [=](wxWindow* p) { return new wxStaticText(p, kId, label); };
}

Make Button(const char* label)
{
    return [=](wxWindow* p) { return new wxButton(p, kId, label); };
}

// The selection must be 0 to 2, since a radio box has no state without a selection that could be
// set through an index.
Make RadioBox(int selected)
{
    return [=](wxWindow* p) {
        auto* box = new wxRadioBox(p, kId, "Box", wxDefaultPosition, wxDefaultSize,
                                   Strings({"a", "b", "c"}));
        box->SetSelection(selected);
        return box;
    };
}

// A selection of -1 is the toolkit's wxNOT_FOUND and leaves the choice without a selected item.
// The vector is captured by value, so the factory can outlive the braces it was called with.
Make Choice(std::vector<const char*> items, int selected)
{
    return [=](wxWindow* p) {
        auto* choice = new wxChoice(p, kId, wxDefaultPosition, wxDefaultSize, Strings(items));
        choice->SetSelection(selected);
        return choice;
    };
}

Make ListBox(std::vector<const char*> items, int selected, long style = 0)
{
    return [=](wxWindow* p) {
        auto* list = new wxListBox(p, kId, wxDefaultPosition, wxDefaultSize, Strings(items), style);
        // A new list box has nothing selected, so a negative index needs no call.
        if (selected >= 0)
            list->SetSelection(selected);
        return list;
    };
}

Make ComboBox(const char* value)
{
    return [=](wxWindow* p) {
        return new wxComboBox(p, kId, value, wxDefaultPosition, wxDefaultSize, Strings({"x", "y"}));
    };
}

// Read-only, so the text comes from the items: selection 1 of p, q, r reads as "q".
Make OwnerDrawnComboBox(int selected)
{
    return [=](wxWindow* p) {
        auto* combo = new KxwxComboBox(p, kId, "", wxDefaultPosition, wxDefaultSize,
                                       Strings({"p", "q", "r"}), wxCB_READONLY);
        combo->SetSelection(selected);
        return combo;
    };
}

Make Gauge(int range, int value)
{
    return [=](wxWindow* p) {
        auto* gauge = new wxGauge(p, kId, range);
        gauge->SetValue(value);
        return gauge;
    };
}

// The range is fixed at 0 to 99. The upper end is the maximum that the kinds table expects, while
// the starting value comes in as the last argument.
Make SpinCtrl(int value)
{
    return [=](wxWindow* p) {
        return new wxSpinCtrl(p, kId, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 99,
                              value);
    };
}

// Report mode shows rows under columns, so the column is inserted before any row. Row i goes in at
// index i, which keeps index and row number equal.
Make ListCtrl(int rows, int selected)
{
    return [=](wxWindow* p) {
        auto* list = new wxListCtrl(p, kId, wxDefaultPosition, wxSize(200, 100), wxLC_REPORT);
        list->InsertColumn(0, "Name");
        for (int i = 0; i < rows; ++i) list->InsertItem(i, wxString::Format("row %d", i));
        // A list control keeps its selection as a state bit of the row. The first flag is the new
        // state and the second the mask saying which bits to change, so both are needed.
        if (selected >= 0)
            list->SetItemState(selected, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        return list;
    };
}

// There are always two pages, "one" and "two", and PageTitles relies on that. The cast to size_t
// means the selection must not be negative.
Make Book(int selected)
{
    return [=](wxWindow* p) {
        auto* book = new wxNotebook(p, kId);
        book->AddPage(new wxPanel(book), "one");
        book->AddPage(new wxPanel(book), "two");
        book->SetSelection(static_cast<size_t>(selected));
        return book;
    };
}

// Kinds that need no parameters are ready-made factories. Static initialization only stores the
// lambdas; the controls themselves are created when Build calls them, by which time the toolkit is
// running.
const Make kSearchCtrl = [](wxWindow* p) { return new wxSearchCtrl(p, kId, "find me"); };
const Make kToggleButton = [](wxWindow* p) {
    auto* toggle = new wxToggleButton(p, kId, "Hold");
    toggle->SetValue(true);
    return toggle;
};
const Make kCheckBox = [](wxWindow* p) {
    auto* check = new wxCheckBox(p, kId, "Check");
    check->SetValue(true);
    return check;
};
// No SetValue here: the kinds table expects the only button of its group to read 1 from the start.
const Make kRadioButton = [](wxWindow* p) { return new wxRadioButton(p, kId, "Radio"); };
const Make kSlider = [](wxWindow* p) { return new wxSlider(p, kId, 30, 0, 80); };
// The value 3 is neither 0 nor 1, so a wrapper that reduced it to on or off would show up in the
// kinds table.
const Make kCustomButton = [](wxWindow* p) {
    auto* button = new KxwxCustomButton(p, kId, wxSize(60, 20), "Custom", 0);
    button->SetValue(3);
    return button;
};
const Make kHyperlink = [](wxWindow* p) {
    return new wxHyperlinkCtrl(p, kId, "Link", "http://localhost/");
};
// Starts with a picture of its own, so the colour type test can see an unknown type take it away.
const Make kStaticBitmap = [](wxWindow* p) {
    return new wxStaticBitmap(p, kId, ToolsBitmapsFunc(2));
};
// A static line is a wxControl and the panel below is a plain window. The kinds table expects the
// same answers from both: empty text, value -1 and count -1.
const Make kOtherControl = [](wxWindow* p) { return new wxStaticLine(p, kId); };
const Make kNoControl = [](wxWindow* p) { return new wxPanel(p, kId); };
// Creates nothing. Build then returns the empty holder, and Item() looks for an id that no window
// there has.
const Make kMissing = [](wxWindow*) { return nullptr; };

// ---------------------------------------------------------------- observers

std::string Label(wxWindow* window)
{
    return Utf8(window->GetLabel());
}

// Items are read from the toolkit, not through the wrapper. The container class is a second base
// beside wxWindow, so only a dynamic_cast gets across to it. The immutable variant is used because
// a radio box has that one too. Items a, b, c give "a|b|c"; an empty list and a window without
// items both give "".
std::string ItemsOf(wxWindow* window)
{
    std::string items;
    if (auto* list = dynamic_cast<wxItemContainerImmutable*>(window)) {
        for (unsigned i = 0; i < list->GetCount(); ++i)
            items += (i > 0 ? "|" : "") + Utf8(list->GetString(i));
    }
    return items;
}

// Wraps the window directly instead of searching for it by id, so an observer needs nothing but
// the pointer that Build returned.
std::string Value(wxWindow* window)
{
    return std::to_string(KxwxItem(window).GetValue());
}

std::string Text(wxWindow* window)
{
    return Str(KxwxItem(window).GetText());
}

// What a text holds after typing "abcdef" at its end, letter by letter.
std::string AppendedText(wxWindow* window)
{
    auto* text = static_cast<wxTextCtrl*>(window);
    for (char letter : std::string("abcdef")) {
        // WriteText inserts at the insertion point, so the point goes back to the end before each
        // letter. With a limit of 3 the single-line case ends as "abc", because d, e and f find no
        // room.
        text->SetInsertionPointEnd();
        text->WriteText(wxString(letter));
    }
    return Utf8(text->GetValue());
}

// The casts in this and the next observer are unchecked: pair them only with Book and with text
// control factories.
std::string PageTitles(wxWindow* window)
{
    auto* book = static_cast<wxNotebook*>(window);
    return Utf8(book->GetPageText(0)) + "|" + Utf8(book->GetPageText(1));
}

std::string InsertionPoint(wxWindow* window)
{
    return std::to_string(static_cast<wxTextCtrl*>(window)->GetInsertionPoint());
}

// What the missing-strings table holds for a key ("" when nothing).
std::string Recorded(const char* key)
{
    // KxLanguage is one shared instance, so records can outlast a case. Each "gui-item-unknown-N"
    // key is therefore used in one place only; give a new case a new number.
    return Str(KxLanguage::Instance()->GetString(key, "", false));
}

// Gives each test its own frame and panel. Build hangs a holder under the panel and the control
// under the holder, and Item() wraps what it finds there by id. The table tests run Build, then
// the wrapper, then an observer for each row, so no row sees the control of the row before.
// Windows belong to their parents, and destroying the frame frees whatever is left.
class KxwxItemGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The translation cases need this table: they expect "gui-test-label" to come out as
        // "translated-label".
        gui::LoadTestStrings();
        mFrame = new wxFrame(nullptr, wxID_ANY, "Controls", wxPoint(10, 10), wxSize(500, 400));
        mPanel = new wxPanel(mFrame);
    }
    void TearDown() override
    {
        // Destroy on a frame only queues it for deletion, so the pending deletions are run after
        // it and not before.
        mFrame->Destroy();
        gui::DeletePending();
    }

    // A fresh control (or none) under its own panel.
    wxWindow* Build(const Make& make)
    {
        // Destroying a child window deletes it at once, together with the control in it. Pointers
        // from an earlier Build are dead from here on, and the old window with kId can no longer
        // be found.
        if (mHolder != nullptr)
            mHolder->Destroy();
        mHolder = new wxPanel(mPanel);
        mControl = make(mHolder);
        // With a missing control the caller still gets a valid window, the holder, while mControl
        // stays null.
        return mControl != nullptr ? mControl : mHolder;
    }

    // The wrapper of the control with kId under its holder (none for a
    // missing control).
    KxwxItem Item() const { return KxwxItem(mHolder, static_cast<long>(kId)); }

    // None of these four pointers owns its window. A null mHolder tells the first Build of a test
    // that there is nothing to destroy.
    wxFrame* mFrame = nullptr;
    wxPanel* mPanel = nullptr;
    wxWindow* mHolder = nullptr;
    wxWindow* mControl = nullptr;
};

// ---------------------------------------------------------------- reading

struct KindCase {
    const char* name;
    Make make;
    const char* text;
    // Expected from GetValue: a leading number for text kinds ("42 apples" gives 42), the selected
    // index for kinds with items, the state or position for the rest. -1 stands for no selection
    // or no number.
    int value;
    // The number of items, or for text controls and static texts the length. The label "12 &&
    // more" counts 10 because both ampersands are counted, although the text reads back as the 9
    // characters "12 & more". Kinds with neither give -1.
    int count;
    // The last index for kinds with items, so 3 items give 2 and an empty choice gives -1. Slider,
    // gauge and spin control give the end of their range, and the remaining kinds give 1.
    int maxValue;
    // In every row this is true exactly when the count is 0 or -1. The search control therefore
    // counts as empty although it holds "find me".
    bool empty;
};

TEST_F(KxwxItemGuiTest, EveryKindAnswersInOneVocabulary)
{
    const KindCase cases[] = {
        {"text control", TextCtrl("42 apples"), "42 apples", 42, 9, 1, false},
        {"empty text control", TextCtrl(""), "", 0, 0, 1, true},
        {"search control", kSearchCtrl, "find me", -1, -1, 1, true},
        {"static text", StaticText("12 && more"), "12 & more", 12, 10, 1, false},
        {"button", Button("&Save"), "&Save", -1, -1, 1, true},
        {"toggle button", kToggleButton, "Hold", 1, -1, 1, true},
        {"check box", kCheckBox, "Check", 1, -1, 1, true},
        {"radio button", kRadioButton, "Radio", 1, -1, 1, true},
        {"radio box", RadioBox(2), "Box", 2, 3, 2, false},
        {"choice", Choice({"a", "b", "c"}, 1), "b", 1, 3, 2, false},
        {"choice without selection", Choice({"a", "b", "c"}, -1), "", -1, 3, 2, false},
        {"empty choice", Choice({}, -1), "", -1, 0, -1, true},
        {"combo box", ComboBox("typed"), "typed", -1, 2, 1, false},
        {"owner-drawn combo box", OwnerDrawnComboBox(1), "q", 1, 3, 2, false},
        {"slider", kSlider, "", 30, -1, 80, true},
        {"gauge", Gauge(50, 20), "", 20, -1, 50, true},
        {"spin control", SpinCtrl(7), "7", 7, -1, 99, true},
        {"list box", ListBox({"a", "b"}, 0), "a", 0, 2, 1, false},
        {"multiple-selection list box", ListBox({"a", "b", "c"}, 2, wxLB_MULTIPLE), "c", 2, 3, 2,
         false},
        {"list control", ListCtrl(3, 1), "", 1, 3, 2, false},
        {"custom button", kCustomButton, "Custom", 3, -1, 1, true},
        {"book control", Book(1), "", 1, 2, 1, false},
        {"hyperlink control", kHyperlink, "Link", -1, -1, 1, true},
        {"static bitmap", kStaticBitmap, "", -1, -1, 1, true},
        {"other control", kOtherControl, "", -1, -1, 1, true},
        {"window that is no control", kNoControl, "", -1, -1, 1, true},
        {"missing control", kMissing, "", -1, -1, 1, true},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.make);
        const KxwxItem item = Item();
        EXPECT_EQ(Str(item.GetText()), c.text);
        EXPECT_EQ(item.GetValue(), c.value);
        EXPECT_EQ(item.GetCount(), c.count);
        EXPECT_EQ(item.GetMaxValue(), c.maxValue);
        EXPECT_EQ(item.IsEmpty(), c.empty);
        // Only 0 is false. A value of -1 makes GetBool true, so a choice without selection and
        // even a missing control answer true.
        EXPECT_EQ(item.GetBool(), c.value != 0);
    }
}

TEST_F(KxwxItemGuiTest, ItemTextsAndSearches)
{
    const struct {
        const char* name;
        Make make;
        // An index of -1 asks for the selected item: the first row selects item 1 and gets "Bb",
        // the second has no selection and gets "".
        int index;
        const char* indexed;
        const char* search;
        int found;         // GetIndex, exact
        int foundAnyCase;  // Find, case-insensitive
    } cases[] = {
        {"choice", Choice({"a", "Bb", "c"}, 1), -1, "Bb", "bb", -1, 1},
        {"choice without selection", Choice({"a"}, -1), -1, "", "a", 0, 0},
        {"item past the end", Choice({"a"}, 0), 1, "", "", -1, -1},
        {"radio box", RadioBox(0), 2, "c", "C", -1, 2},
        {"list box", ListBox({"x", "y"}, -1), 1, "y", "y", 1, 1},
        {"combo box", ComboBox(""), 0, "x", "Y", -1, 1},
        // Find knows only choices, list boxes, combo boxes and radio boxes.
        {"owner-drawn combo box", OwnerDrawnComboBox(0), 2, "r", "r", 2, -1},
        // Kinds without items answer their text for every index.
        {"text control", TextCtrl("same"), 5, "same", "same", 0, -1},
        {"empty list control", ListCtrl(0, -1), 0, "", "", -1, -1},
        {"missing control", kMissing, 3, "", "", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.make);
        KxwxItem item = Item();
        EXPECT_EQ(Str(item.GetIndexedText(c.index)), c.indexed);
        EXPECT_EQ(item.GetIndex(c.search), c.found);
        EXPECT_EQ(item.Find(c.search, false), c.foundAnyCase);
        // SelectText has to agree with Find on the same search, and after a hit the found item is
        // the selected one. It moves the selection, so it must come after GetIndexedText, whose
        // index -1 depends on what was selected before.
        EXPECT_EQ(item.SelectText(c.search, false), c.foundAnyCase >= 0);
        if (c.foundAnyCase >= 0) {
            EXPECT_EQ(item.GetValue(), c.foundAnyCase);
        }
    }
}

// ---------------------------------------------------------------- writing

struct SetCase {
    const char* name;
    Make make;
    // Receives the wrapper from Item() and makes the change under test.
    Act act;
    // Reads the result from the window itself, by way of the toolkit (Label, ItemsOf) or of a new
    // wrapper (Value, Text). The difference matters: after setting "A&B" a static text has the
    // label "A&&B" but reads back as "A&B".
    Observe observe;
    const char* expected;
};

TEST_F(KxwxItemGuiTest, SettersByKind)
{
    // The toolkit takes a single ampersand in a label as a mnemonic mark, so showing one needs
    // two. The rows fix which kinds double it on writing and which undo that on reading: a static
    // text does both, a button only doubles, a check box does neither.
    const SetCase cases[] = {
        {"static text shows a blank for nothing", StaticText("x"),
         [](KxwxItem& i) { i.SetText("", ""); }, Label, " "},
        {"static text shows its ampersand", StaticText("x"),
         [](KxwxItem& i) { i.SetText("A&B", ""); }, Label, "A&&B"},
        {"static text reads the single ampersand", StaticText("x"),
         [](KxwxItem& i) { i.SetText("A&B", ""); }, Text, "A&B"},
        {"button reads the doubled ampersand", Button("x"),
         [](KxwxItem& i) { i.SetText("A&B", ""); }, Text, "A&&B"},
        {"check box label unchanged", kCheckBox, [](KxwxItem& i) { i.SetText("A&B", ""); }, Label,
         "A&B"},
        {"choice without selection keeps its items", Choice({"a", "b", "c"}, -1),
         [](KxwxItem& i) { i.SetText("new", ""); }, ItemsOf, "a|b|c"},
        {"choice replaces the selected item", Choice({"a", "b", "c"}, 2),
         [](KxwxItem& i) { i.SetText("new", ""); }, ItemsOf, "a|b|new"},
        {"spin control parses a text", SpinCtrl(7), [](KxwxItem& i) { i.SetText("12", ""); }, Value,
         "12"},
        {"custom button takes a value", kCustomButton, [](KxwxItem& i) { i.SetValue(9); }, Value,
         "9"},
        // A check box is checked by a positive value, a toggle button by any
        // other than 0.
        {"check box unchecked by -1", kCheckBox, [](KxwxItem& i) { i.SetValue(-1); }, Value, "0"},
        {"toggle button stays checked by -1", kToggleButton, [](KxwxItem& i) { i.SetValue(-1); },
         Value, "1"},
        {"hyperlink takes a number as its address", kHyperlink, [](KxwxItem& i) { i.SetValue(5); },
         [](wxWindow* w) { return Utf8(static_cast<wxHyperlinkCtrl*>(w)->GetURL()); }, "5"},
        {"static text clears to nothing", StaticText("x"), [](KxwxItem& i) { i.Clear(); }, Label,
         ""},
        {"text control takes a number", TextCtrl("x"), [](KxwxItem& i) { i.SetValue(-17); }, Text,
         "-17"},
        {"choice below -1 clears the selection", Choice({"a", "b"}, 1),
         [](KxwxItem& i) { i.SetValue(-5); }, Value, "-1"},
        {"list control selects a row", ListCtrl(3, 0), [](KxwxItem& i) { i.SetValue(2); }, Value,
         "2"},
        {"book selects a page", Book(0), [](KxwxItem& i) { i.SetValue(1); }, Value, "1"},
        {"book renames a page", Book(0), [](KxwxItem& i) { i.SetIndexedText(1, "zwei", ""); },
         PageTitles, "one|zwei"},
        {"radio box renames a button", RadioBox(0),
         [](KxwxItem& i) { i.SetIndexedText(1, "B", ""); }, ItemsOf, "a|B|c"},
        {"list box edit code -1 clears", ListBox({"a", "b"}, 0),
         [](KxwxItem& i) { i.SetIndexedText(-1, "", ""); }, ItemsOf, ""},
        {"choice edit code appends", Choice({"a"}, 0),
         [](KxwxItem& i) { i.SetIndexedText(1, "b", ""); }, ItemsOf, "a|b"},
        {"combo box clears items and text", ComboBox("typed"), [](KxwxItem& i) { i.Clear(); },
         [](wxWindow* w) { return ItemsOf(w) + "/" + Text(w); }, "/"},
        {"list control clears rows", ListCtrl(3, 1), [](KxwxItem& i) { i.Clear(); },
         [](wxWindow* w) { return std::to_string(KxwxItem(w).GetCount()); }, "0"},
        {"slider minimum", kSlider, [](KxwxItem& i) { i.SetMinValue(40); },
         [](wxWindow* w) {
             // Both numbers are shown because the new minimum also moves the value: the slider
             // starts at 30, and a minimum of 40 pushes it up to 40.
             return std::to_string(static_cast<wxSlider*>(w)->GetMin()) + " " + Value(w);
         },
         "40 40"},
        {"spin maximum", SpinCtrl(7), [](KxwxItem& i) { i.SetMaxValue(5); },
         [](wxWindow* w) { return std::to_string(KxwxItem(w).GetMaxValue()); }, "5"},
        {"gauge maximum", Gauge(50, 20), [](KxwxItem& i) { i.SetMaxValue(80); },
         [](wxWindow* w) { return std::to_string(KxwxItem(w).GetMaxValue()); }, "80"},
        {"single-line text maximum is its length", TextCtrl(""),
         [](KxwxItem& i) { i.SetMaxValue(3); }, AppendedText, "abc"},
        // The toolkit refuses a length limit on a multi-line text: the text
        // is cut back once the typing has been taken.
        {"multi-line text maximum is its length", MultiLineText(),
         [](KxwxItem& i) { i.SetMaxValue(3); },
         [](wxWindow* w) {
             // The returned text is ignored because it is read before the cut. Only after the
             // events have been pumped does the control hold "abc" instead of all six letters.
             AppendedText(w);
             gui::Pump();
             return Utf8(static_cast<wxTextCtrl*>(w)->GetValue());
         },
         "abc"},
        // Only text and search controls change quietly; the other kinds go
        // through SetText, translation and doubled ampersands included.
        {"button changes its text as if set", Button("x"),
         [](KxwxItem& i) { i.ChangeText("A&B", ""); }, Label, "A&&B"},
        {"static text changes to the translation", StaticText("x"),
         [](KxwxItem& i) { i.ChangeText("Default", "gui-test-label"); }, Label, "translated-label"},

        // Indexes outside the items are ignored: the toolkit would assert.
        {"radio box beyond its buttons", RadioBox(1), [](KxwxItem& i) { i.SetValue(3); }, Value,
         "1"},
        {"radio box below its buttons", RadioBox(1), [](KxwxItem& i) { i.SetValue(-1); }, Value,
         "1"},
        {"radio box renames no button", RadioBox(1),
         [](KxwxItem& i) {
             // The buttons have indexes 0 to 2, so 3 is the first one past the end. On a list box
             // -1 would clear the items; here it must leave them alone.
             i.SetIndexedText(3, "x", "");
             i.SetIndexedText(-1, "", "");  // no list-edit code on a radio box
         },
         ItemsOf, "a|b|c"},
        {"book beyond its pages", Book(1), [](KxwxItem& i) { i.SetValue(2); }, Value, "1"},
        {"book below its pages", Book(1), [](KxwxItem& i) { i.SetValue(-1); }, Value, "1"},
        {"book renames no page", Book(1),
         [](KxwxItem& i) {
             // One index past the last page and one before the first; neither may touch a title.
             i.SetIndexedText(2, "x", "");
             i.SetIndexedText(-1, "x", "");
         },
         PageTitles, "one|two"},
        {"choice beyond its items", Choice({"a", "b"}, 1),
         [](KxwxItem& i) {
             // SetValue and SetIndex treat negative numbers differently: SetValue(-5) clears the
             // selection in a row above, while SetIndex(-2) leaves it as it was.
             i.SetValue(2);
             i.SetIndex(2);
             i.SetIndex(-2);
         },
         Value, "1"},
        {"choice index selects", Choice({"a", "b"}, 1), [](KxwxItem& i) { i.SetIndex(0); }, Value,
         "0"},
        {"list box beyond its items", ListBox({"a", "b"}, 0), [](KxwxItem& i) { i.SetValue(2); },
         Value, "0"},
        {"combo box beyond its items", ComboBox(""), [](KxwxItem& i) { i.SetValue(5); }, Value,
         "-1"},
        {"owner-drawn combo box beyond its items", OwnerDrawnComboBox(0),
         [](KxwxItem& i) { i.SetValue(3); }, Value, "0"},
        {"text insertion point beyond the text", TextCtrl("abc"),
         [](KxwxItem& i) {
             // Moves to a valid point first. The expected 1 then differs from both ends of "abc",
             // 0 and 3, so clamping either of the next two indexes would be noticed.
             i.SetIndex(1);
             i.SetIndex(9);
             i.SetIndex(-4);
         },
         InsertionPoint, "1"},
        {"gauge beyond its range shows it full", Gauge(50, 20), [](KxwxItem& i) { i.SetValue(80); },
         Value, "50"},
        {"client data beyond the items", Choice({"a"}, 0),
         [](KxwxItem& i) {
             // Item 0 is selected and GetData reads its number, so the expected 0 shows that
             // neither call strayed onto it.
             i.SetIndexedData(1, 5);
             i.SetIndexedData(-1, 5);
         },
         [](wxWindow* w) { return std::to_string(KxwxItem(w).GetData()); }, "0"},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        wxWindow* control = Build(c.make);
        KxwxItem item = Item();
        c.act(item);
        // The observer must run within this round, since the next Build destroys the control.
        EXPECT_EQ(c.observe(control), c.expected);
    }
}

TEST_F(KxwxItemGuiTest, OnlySetTextSendsAChangeEvent)
{
    for (const Make& make : {TextCtrl("old"), kSearchCtrl}) {
        wxWindow* control = Build(make);
        int changes = 0;
        // Bound after the control exists, so its starting text is not counted. The handler refers
        // to this round's counter, so the text may change only while the round lasts.
        control->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++changes; });
        Item().ChangeText("quiet", "");
        EXPECT_EQ(Text(control), "quiet");
        EXPECT_EQ(changes, 0);
        Item().SetText("loud", "");
        EXPECT_EQ(Text(control), "loud");
        // Exactly one event: none from ChangeText before it, and no second one from SetText.
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(KxwxItemGuiTest, StaticBitmapShowsTheColourTypeIcon)
{
    const struct {
        // The name must match in case: "CMYK" has an icon and "cmyk" has none. For the numbered
        // types the icon is the digit plus 4, so "1CLR" gives 5 and "8CLR" gives 12, while "9CLR"
        // is past the end.
        const char* type;
        int icon;  // -1: none
    } cases[] = {
        {"GRAY", 2},  {"sRGB", 3},  {"CMYK", 4},    {"cmyk", -1},  {"1CLR", 5},
        {"8CLR", 12}, {"9CLR", -1}, {"CIELab", 13}, {"RGBLab", 3}, {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each round starts from a new control with its first picture, so an empty bitmap
        // afterwards comes from SetText and not from the row before.
        auto* picture = static_cast<wxStaticBitmap*>(Build(kStaticBitmap));
        Item().SetText(c.type, "");
        const wxBitmap shown = picture->GetBitmap();
        if (c.icon < 0) {
            EXPECT_FALSE(shown.IsOk());
            continue;
        }
        ASSERT_TRUE(shown.IsOk());
        const wxImage expected = ToolsImageFunc(static_cast<unsigned long>(c.icon));
        const wxImage image = shown.ConvertToImage();
        ASSERT_EQ(image.GetSize(), expected.GetSize());
        // Compares 16 * 16 pixels of 3 colour bytes, 768 in all. The sizes are asserted equal
        // first, so that the same bytes of both images are compared. wxImage keeps transparency in
        // a separate buffer, which is not looked at.
        EXPECT_TRUE(std::equal(image.GetData(), image.GetData() + 16 * 16 * 3, expected.GetData()));
    }
}

TEST_F(KxwxItemGuiTest, LongTextsAreShortenedToFit)
{
    const KxString text = "A rather long description of the measured proof";
    // Without wxST_NO_AUTORESIZE the control would grow to fit each new label, and nothing would
    // have to be shortened.
    auto* label = static_cast<wxStaticText*>(Build([](wxWindow* p) {
        return new wxStaticText(p, kId, "", wxDefaultPosition, wxSize(120, -1), wxST_NO_AUTORESIZE);
    }));
    // The text may use the client width less 8 pixels; a client width of 120 leaves 112. The
    // wrapper has to reckon with the same margin for the comparison below to hold.
    const int available = label->GetClientSize().x - 8;
    const auto width = [&](const KxString& t) {
        return label->GetTextExtent(KxStringTowxString(t)).x;
    };
    // Flag 0 leaves the text whole, 1 cuts its start, 2 cuts the middle and keeps both ends, and 4
    // cuts its end. The last two checks of the loop tell these forms apart.
    for (long flags : {0L, 1L, 2L, 4L}) {
        SCOPED_TRACE(flags);
        Item().DoSetText(text, flags);
        const KxString shown = wxStringToKxString(label->GetLabel());
        if (flags == 0) {
            EXPECT_EQ(Str(shown), Str(text));
            continue;
        }
        // The longest shortened form that fits.
        KxString longest;
        // Counts down from the full length and stops at the first form that fits, which makes it
        // the longest one.
        for (int n = text.length(); n >= 2 && longest.isEmpty(); --n) {
            if (width(KxStringTools::ShortenStr(text, n, flags)) <= available)
                longest = KxStringTools::ShortenStr(text, n, flags);
        }
        EXPECT_EQ(Str(shown), Str(longest));
        const size_t cut = Str(shown).find("...");
        // Must be an assertion that ends the test: with npos the lengths computed below would be
        // meaningless.
        ASSERT_NE(cut, std::string::npos);
        const size_t keptStart = cut;
        // The 3 is the length of the dots. In "ab...yz" the cut is at 2 and the size is 7, which
        // leaves 2 characters after it.
        const size_t keptEnd = Str(shown).size() - cut - 3;
        EXPECT_EQ(keptStart > 0, flags != 1);
        EXPECT_EQ(keptEnd > 0, flags != 4);
    }
}

// ---------------------------------------------------------------- translation

TEST_F(KxwxItemGuiTest, TranslatedTextsAndUntranslatedKeys)
{
    // Without a translation, the given text is shown and recorded under the key. If that text is
    // empty too, the label stays as it was and is recorded instead, which is why "Before" appears
    // in both columns of the fourth row.
    const struct {
        const char* name;
        const char* text;
        const char* key;
        const char* shown;     // the label afterwards (it was "Before")
        const char* recorded;  // what the missing-strings table then holds
    } cases[] = {
        {"no key", "Plain", "", "Plain", ""},
        {"translated key", "Default", "gui-test-label", "translated-label", ""},
        {"untranslated key", "Default", "gui-item-unknown-1", "Default", "Default"},
        {"empty translation", "", "gui-item-unknown-2", "Before", "Before"},
        {"empty marker", "$EMPTY", "gui-item-unknown-3", "Before", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxWindow* control = Build(StaticText("Before"));
        Item().SetText(c.text, c.key);
        EXPECT_EQ(Label(control), c.shown);
        // An empty expectation skips the lookup; the first row, for one, has no key to look up.
        if (*c.recorded != '\0') {
            EXPECT_EQ(Recorded(c.key), c.recorded);
        }
    }
}

TEST_F(KxwxItemGuiTest, UntranslatedKeysOfItemsAndTips)
{
    // An empty translation over an empty item gives the item the key.
    wxWindow* list = Build(ListBox({"", "b"}, -1));
    Item().SetIndexedText(0, "", "gui-item-unknown-4");
    // Item 1 already has a text, so it stays "b" and that text is recorded for the key.
    Item().SetIndexedText(1, "", "gui-item-unknown-5");
    // Index 2 equals the number of items, which appends a new one, and the appended text is
    // translated like any other.
    Item().SetIndexedText(2, "c", "gui-test-label");
    EXPECT_EQ(ItemsOf(list), "gui-item-unknown-4|b|translated-label");
    EXPECT_EQ(Recorded("gui-item-unknown-5"), "b");

    wxWindow* button = Build(Button("Go"));
    Item().SetToolTip("Old tip", "");
    // An empty tip with an untranslated key keeps the current tip and records it, as a label does.
    // The non-empty tip further down replaces it.
    Item().SetToolTip("", "gui-item-unknown-6");
    EXPECT_EQ(Utf8(button->GetToolTipText()), "Old tip");
    EXPECT_EQ(Recorded("gui-item-unknown-6"), "Old tip");
    Item().SetToolTip("New tip", "gui-item-unknown-7");
    EXPECT_EQ(Utf8(button->GetToolTipText()), "New tip");
}

TEST_F(KxwxItemGuiTest, AMissingControlIgnoresEverySetterButRecordsItsKeys)
{
    Build(kMissing);
    KxwxItem item = Item();
    // The key is recorded although there is no control to show the text, so the table does not
    // depend on which controls a window really has.
    item.SetText("Default text", "gui-item-unknown-8");
    item.ChangeText("x", "");
    item.DoSetText("x", 7);
    item.SetToolTip("x", "");
    EXPECT_EQ(item.SetValue(3), 0);
    item.SetBool(false);
    item.SetMinValue(1);
    item.SetMaxValue(2);
    item.SetIndexedText(0, "x", "");
    item.SetIndex(2);
    item.Clear();
    item.Enable(true);
    item.Show(true);
    item.SetFocus();
    item.SetBackgroundColor(*wxRED);
    item.Layout(0);
    item.Layout(1);
    item.SetValidator(wxDefaultValidator);
    item.SetIndexedData(0, 4);
    EXPECT_EQ(Recorded("gui-item-unknown-8"), "Default text");
    EXPECT_FALSE(item.IsEnabled());
    EXPECT_FALSE(item.SelectText("x", true));
    // The text of a missing control is "", so a search for "" matches it at 0, while any other
    // text gives -1.
    EXPECT_EQ(item.GetIndex(""), 0);
    EXPECT_EQ(item.GetIndex("x"), -1);
    EXPECT_EQ(item.GetIndexedData(0), 0);
    EXPECT_EQ(item.GetControlWithItems(), nullptr);
    // A null parent is allowed as well and reads like a control that was not found.
    EXPECT_EQ(KxwxItem(static_cast<wxWindow*>(nullptr), 5L).GetValue(), -1);
    // None of the setters may have created a window in the holder.
    EXPECT_EQ(mHolder->GetChildren().size(), 0u);
}

// ---------------------------------------------------------------- client data

TEST_F(KxwxItemGuiTest, ItemsCarryAnInt)
{
    // The numbers belong to the items, not to the control. GetData follows the selection, so it
    // gives 0 here and 7 once item 2 is selected at the end.
    Build(Choice({"a", "b", "c"}, -1));
    KxwxItem item = Item();
    EXPECT_EQ(item.GetData(), 0);          // no selection
    EXPECT_EQ(item.GetIndexedData(1), 0);  // no client object yet
    item.SetIndexedData(1, 42);
    item.SetIndexedData(2, 7);
    item.SetIndexedData(1, 43);  // replaces the first
    item.SetIndexedData(3, 9);   // the count: nothing
    EXPECT_EQ(item.GetIndexedData(0), 0);
    EXPECT_EQ(item.GetIndexedData(1), 43);
    EXPECT_EQ(item.GetIndexedData(3), 0);
    item.SetValue(2);
    EXPECT_EQ(item.GetData(), 7);
}

// ---------------------------------------------------------------- sizer mode

TEST_F(KxwxItemGuiTest, ASizerStandsForItsWindows)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, mPanel, "Group");
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    // Both controls are children of the static box, not of the panel, so they also depend on the
    // state of the box. The last checks of this test build on that.
    auto* first = new wxButton(box->GetStaticBox(), wxID_ANY, "one");
    auto* second = new wxCheckBox(box->GetStaticBox(), wxID_ANY, "two");
    box->Add(first);
    inner->Add(second);
    box->Add(inner);
    // The panel now owns the sizer, its box and the nested sizer. The wrappers below only refer to
    // them.
    mPanel->SetSizer(box);

    KxwxItem group(box);
    EXPECT_EQ(Str(group.GetText()), "Group");
    // Has to reach through the nested sizer: the check box is in inner, not directly in the group.
    group.Enable(false);
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_FALSE(group.IsEnabled());  // the box went with its windows
    group.SetBackgroundColor(*wxBLUE);
    EXPECT_EQ(second->GetBackgroundColour(), *wxBLUE);
    group.Show(false);
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    // These calls only have to run through; LayoutLevels checks positions.
    group.Layout(0);
    group.Layout(1);
    KxwxItem(first).Layout(1);

    // A plain box sizer has no static box to take a text from, so it reads as "".
    KxwxItem plain(inner);
    EXPECT_EQ(Str(plain.GetText()), "");
    plain.Enable(true);
    // Its own state is on, but it stays disabled inside the disabled box.
    EXPECT_TRUE(second->IsThisEnabled());
    EXPECT_FALSE(second->IsEnabled());
    // Enabling the inner sizer must not spread to its neighbour in the group. IsThisEnabled asks
    // for the window's own flag, whereas IsEnabled also counts its parents.
    EXPECT_FALSE(first->IsThisEnabled());
    group.Enable(true);
    EXPECT_TRUE(second->IsEnabled());
    EXPECT_TRUE(first->IsEnabled());
}

// A group asked whether it is enabled answers by its static box; a sizer
// without a box has no state of its own.
TEST_F(KxwxItemGuiTest, AStaticBoxSizerIsEnabledWithItsBox)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, mPanel, "Group");
    auto* plain = new wxBoxSizer(wxHORIZONTAL);
    // The buttons are children of the panel here, not of the static box. Disabling the box alone
    // would not reach this one, so the wrapper has to switch the window itself.
    auto* inBox = new wxButton(mPanel, wxID_ANY, "one");
    auto* inPlain = new wxButton(mPanel, wxID_ANY, "two");
    box->Add(inBox);
    plain->Add(inPlain);
    top->Add(box);
    top->Add(plain);
    mPanel->SetSizer(top);

    KxwxItem group(box);
    EXPECT_TRUE(group.IsEnabled());
    group.Enable(false);
    EXPECT_FALSE(group.IsEnabled());
    EXPECT_FALSE(box->GetStaticBox()->IsEnabled());
    EXPECT_FALSE(inBox->IsEnabled());
    group.Enable(true);
    EXPECT_TRUE(group.IsEnabled());
    EXPECT_TRUE(inBox->IsEnabled());

    KxwxItem(plain).Enable(true);
    EXPECT_TRUE(inPlain->IsEnabled());
    // The button in this sizer is enabled and the sizer still answers false, as it has no static
    // box to ask.
    EXPECT_FALSE(KxwxItem(plain).IsEnabled());
}

// Level 0 lays out the sizer holding the control, level 1 the top sizer of
// that sizer's window; other levels do nothing.
TEST_F(KxwxItemGuiTest, LayoutLevels)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    auto* above = new wxButton(mPanel, wxID_ANY, "above");
    auto* left = new wxButton(mPanel, wxID_ANY, "left");
    auto* right = new wxButton(mPanel, wxID_ANY, "right");
    top->Add(above);
    inner->Add(left);
    inner->Add(right);
    // wxEXPAND gives the row the full width of the panel, which leaves room for the left button to
    // grow.
    top->Add(inner, 0, wxEXPAND);
    mPanel->SetSizer(top);
    mPanel->SetSize(400, 300);
    mPanel->Layout();
    const wxPoint start = right->GetPosition();
    // New minimum sizes move nothing until a sizer is laid out. The 40 pixels of height can only
    // take effect in the top sizer and the 30 of width in the inner one, so the two directions
    // show which sizer ran.
    above->SetMinSize(wxSize(-1, above->GetSize().y + 40));
    left->SetMinSize(wxSize(left->GetSize().x + 30, -1));

    KxwxItem item(right);
    // Tried first, while both changes are still pending; any layout at all would move the button
    // from its start.
    item.Layout(2);
    EXPECT_EQ(right->GetPosition(), start);
    // Only the row is laid out, within its old place: x grows by 30 and y stays.
    item.Layout(0);
    EXPECT_EQ(right->GetPosition(), wxPoint(start.x + 30, start.y));
    // The top sizer now gives the upper button its 40 extra pixels and pushes the row down, with
    // the 30 from before kept.
    item.Layout(1);
    EXPECT_EQ(right->GetPosition(), wxPoint(start.x + 30, start.y + 40));
}

}  // namespace
