// Helper functions on real controls: the list-edit codes of message 3,
// fonts, sizers, placement on a display, the background tint and the
// one-pass event handling.

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "GuiHarness.h"
#include "KxTestCaseName.h"
#include "KxwxTools.h"

namespace {

using kxtest::operator<<;

using Items = std::vector<std::string>;

// Each test gets a new frame that stays hidden until the test shows it. Controls made with the
// frame as parent are deleted along with it, so the tests do not delete them.
class KxwxToolsGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        gui::LoadTestStrings();
        // The position matters: CentresOnAMonitor expects the frame still at (10, 10) after
        // requests that must not move it.
        mFrame = new wxFrame(nullptr, wxID_ANY, "Tools", wxPoint(10, 10), wxSize(400, 300));
    }
    void TearDown() override
    {
        // Destroy() on a top-level window queues the deletion instead of doing it at once, so the
        // pending deletions are dealt with before the next test makes its frame.
        mFrame->Destroy();
        gui::DeletePending();
    }

    wxFrame* mFrame = nullptr;
};

// Takes the base class, so that the items of any such list compare as UTF-8 bytes with the
// literals of the table.
Items ItemsOf(const wxItemContainer& list)
{
    Items items;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetString(i).utf8_str().data());
    return items;
}

// ---------------------------------------------------------------- item lists

struct ListCase {
    const char* name;
    Items before;
    // A negative value skips SetSelection, which leaves the new choice without a selection.
    int selected;  // before; -1 none
    // Zero and above name an item; -1 clears, -2 truncates, -3 selects by text and -5 fills. Other
    // negative codes must change nothing.
    int code;
    // Its meaning depends on the code: lines for -5, the text to find for -3, a count for -2. For
    // an item code it is the new text, and an empty one means select only.
    const char* text;
    Items after;
    int selectedAfter;
};

// In "fill" the empty line in the middle becomes an item, but the final line end adds none, and a
// $ name without a translation stays as written. In "append beyond the end", code 4 on an empty
// list pads items 0 to 3 with a space, stores "T" as item 4 and selects item 0, as nothing was
// there before. A list that had items keeps its selection when text is set or appended.
const ListCase kListCases[] = {
    {"fill",
     {"old"},
     0,
     -5,
     "one\n$gui-test-item\n\n$gui-test-missing\n",
     {"one", "translated-item", "", "$gui-test-missing"},
     -1},
    {"fill with nothing", {"a", "b"}, 0, -5, "", {}, -1},
    {"no code -4", {"a"}, 0, -4, "x", {"a"}, 0},
    {"no code below -5", {"a"}, 0, -6, "x", {"a"}, 0},
    {"select by text", {"a", "B", "b"}, 0, -3, "b", {"a", "B", "b"}, 2},
    {"select missing text", {"a", "b"}, 1, -3, "x", {"a", "b"}, 0},
    {"select text in an empty list", {}, -1, -3, "x", {}, -1},
    {"truncate", {"1", "2", "3", "4", "5"}, 0, -2, "3", {"1", "2", "3"}, 0},
    {"truncate to more", {"1", "2", "3", "4", "5"}, 0, -2, "7", {"1", "2", "3", "4", "5"}, 0},
    {"truncate to a negative count", {"1", "2"}, 0, -2, "-1", {}, -1},
    {"truncate to no number", {"1", "2"}, 0, -2, "many", {}, -1},
    {"clear", {"1", "2"}, 1, -1, "", {}, -1},
    {"append beyond the end", {}, -1, 4, "T", {" ", " ", " ", " ", "T"}, 0},
    {"append", {"a"}, 0, 1, "b", {"a", "b"}, 0},
    {"set the same text", {"a", "b", "c"}, 2, 2, "c", {"a", "b", "c"}, 2},
    {"set a selected item", {"a", "b", "c"}, 2, 2, "z", {"a", "b", "z"}, 2},
    {"set another item", {"a", "b", "c"}, 2, 0, "z", {"z", "b", "c"}, 2},
    {"select", {"a", "b", "c"}, 0, 1, "", {"a", "b", "c"}, 1},
    {"select just past the end", {"a", "b", "c"}, 0, 3, "", {"a", "b", "c"}, 0},
    {"select in an empty list", {}, -1, 2, "", {" ", " "}, 0},
};

class KxwxListEditGuiTest : public KxwxToolsGuiTest,
                            public testing::WithParamInterface<ListCase> {};

// The selection is set before the edit, so a case shows whether the code keeps, moves or drops it.
TEST_P(KxwxListEditGuiTest, OnAChoice)
{
    const ListCase& c = GetParam();
    auto* choice = new wxChoice(mFrame, wxID_ANY);
    for (const std::string& item : c.before) choice->Append(wxString::FromUTF8(item.c_str()));
    if (c.selected >= 0)
        choice->SetSelection(c.selected);
    KxwxSelectChoice(choice, c.code, c.text);
    EXPECT_EQ(ItemsOf(*choice), c.after);
    EXPECT_EQ(choice->GetSelection(), c.selectedAfter);
}

// gtest takes only letters, digits and underscores in these names, while the table's names hold
// spaces and minus signs, so a generator supplies the test names.
INSTANTIATE_TEST_SUITE_P(Codes, KxwxListEditGuiTest, testing::ValuesIn(kListCases),
                         gui::CaseName());

// The limit bounds the padding, not the length of the list. An item number too far away pads up to
// the limit, drops the text and reports the number asked for.
TEST_F(KxwxToolsGuiTest, PaddingStopsAtTheLimit)
{
    auto* list = new wxListBox(mFrame, wxID_ANY);
    // The capture spans just the one call, so the number looked for below can only come from its
    // report.
    testing::internal::CaptureStderr();
    KxwxSelectItemContainer(list, list, 2000000, "far away");
    const std::string debug = testing::internal::GetCapturedStderr();
    EXPECT_EQ(list->GetCount(), static_cast<unsigned>(kKxListMaxPadding));
    EXPECT_EQ(list->GetString(kKxListMaxPadding - 1), " ");
    EXPECT_EQ(list->GetSelection(), 0);  // the list was empty before
    EXPECT_NE(debug.find("2000000"), std::string::npos) << debug;

    // The item number now equals the count, so no padding is needed and the text is appended, one
    // item past the limit.
    KxwxSelectItemContainer(list, list, kKxListMaxPadding, "last");
    EXPECT_EQ(list->GetCount(), static_cast<unsigned>(kKxListMaxPadding + 1));
    EXPECT_EQ(list->GetString(kKxListMaxPadding), "last");
}

// The first two calls must return 0. The other two have no result to check: the test passes if
// they come back.
TEST_F(KxwxToolsGuiTest, NullListsAreAccepted)
{
    EXPECT_EQ(KxwxSelectItemContainer(nullptr, nullptr, 3, "x"), 0);
    EXPECT_EQ(KxwxSelectChoice(nullptr, -5, "x"), 0);
    KxwxSelectListCtrl(nullptr, 1, "x");
    KxwxListCtrlSetSelection(nullptr, 0);
}

// ---------------------------------------------------------------- list controls

struct RowsCase {
    const char* name;
    int code;
    const char* text;
    // The rows expected from a list that starts as a, b, c with row 1 selected.
    Items after;
    int selectedAfter;  // the one selected row, -1 none
};

Items RowsOf(const wxListCtrl& list)
{
    Items rows;
    for (long i = 0; i < list.GetItemCount(); ++i)
        rows.push_back(list.GetItemText(i).utf8_str().data());
    return rows;
}

// Collects every selected row instead of stopping at the first, so a selection left behind beside
// the expected one fails the comparison.
std::vector<int> SelectedRows(const wxListCtrl& list)
{
    std::vector<int> rows;
    for (long i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemState(i, wxLIST_STATE_SELECTED) != 0)
            rows.push_back(static_cast<int>(i));
    return rows;
}

// List controls treat some codes differently from item lists: -5 and -3 do nothing, a missing row
// clears the selection instead of leaving it, and a row number past the end is not padded. Code 5
// on three rows adds the new row at index 3. Truncating to 1 removes the selected row 1, so no
// selection remains.
TEST_F(KxwxToolsGuiTest, ListEditCodesOnAListControl)
{
    const RowsCase cases[] = {
        {"fill has no effect", -5, "x\ny", {"a", "b", "c"}, 1},
        {"select by text has no effect", -3, "c", {"a", "b", "c"}, 1},
        {"truncate", -2, "1", {"a"}, -1},
        {"truncate to a negative count", -2, "-4", {}, -1},
        {"clear", -1, "", {}, -1},
        {"select", 2, "", {"a", "b", "c"}, 2},
        {"select a missing row", 7, "", {"a", "b", "c"}, -1},
        {"set", 0, "z", {"z", "b", "c"}, 1},
        {"insert beyond the end", 5, "new", {"a", "b", "c", "new"}, 1},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* list =
            new wxListCtrl(mFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        // A report list shows its text in columns, so the column is there before the first row
        // goes in.
        list->InsertColumn(0, "Name");
        for (const char* row : {"a", "b", "c"}) list->InsertItem(list->GetItemCount(), row);
        KxwxListCtrlSetSelection(list, 1);
        KxwxSelectListCtrl(list, c.code, c.text);
        EXPECT_EQ(RowsOf(*list), c.after);
        EXPECT_EQ(SelectedRows(*list),
                  c.selectedAfter < 0 ? std::vector<int>{} : std::vector<int>{c.selectedAfter});
        if (std::string(c.name) == "insert beyond the end") {
            EXPECT_EQ(list->GetItemData(3), 5);  // the row keeps the number asked for
        }
        // Narrows the check to a plain selection that found its row: an empty text, a code of zero
        // or more and a row expected. Such a row must take the focus along with the selection.
        if (c.selectedAfter >= 0 && c.code >= 0 && *c.text == '\0') {
            EXPECT_NE(list->GetItemState(c.selectedAfter, wxLIST_STATE_FOCUSED), 0);
        }
        // A child window is deleted at once by Destroy(), so the lists of earlier cases do not
        // pile up in the frame.
        list->Destroy();
    }
}

// ---------------------------------------------------------------- fonts

TEST_F(KxwxToolsGuiTest, AdjustsFonts)
{
    const wxFont eleven(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    // The scale is a percentage, and 0 counts as 100. A point size other than 0 replaces the
    // font's own before scaling: 150 % of 11 is 16.5, rounded to 17, and 50 % of a given 10 is 5.
    const struct {
        int scale;
        int pointSize;
        int size;
    } sizes[] = {{150, 0, 17}, {100, 0, 11}, {0, 0, 11}, {0, 10, 10}, {50, 10, 5}};
    for (const auto& s : sizes) {
        const wxFont adjusted = AdjustFont(eleven, s.scale, s.pointSize, 0, 0, 0, false, "");
        EXPECT_EQ(adjusted.GetPointSize(), s.size) << s.scale << " " << s.pointSize;
    }
    const wxFont bold = AdjustFont(eleven, 0, 0, 0, wxFONTSTYLE_ITALIC, wxBOLD, true, "");
    EXPECT_EQ(bold.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(bold.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(bold.GetUnderlined());
    // A font that is not valid has no size to start from; the result must then be 12 points.
    EXPECT_EQ(AdjustFont(wxNullFont, 0, 0, 0, 0, 0, false, "").GetPointSize(), 12);

    auto* label = new wxStaticText(mFrame, wxID_ANY, "text");
    label->SetFont(eleven);
    // A window's font takes the size in pixels: one point of the design is
    // one pixel of the letters' em, that is 6 points at the toolkit's
    // standard 96 pixels per inch.
    AdjustWindowFont(label, 100, 8, 0, 0, 0, false, "");
    EXPECT_DOUBLE_EQ(label->GetFont().GetFractionalPointSize(), 8 * 72.0 / 96.0);
    EXPECT_DOUBLE_EQ(
        KxwxPointsAsPixelsFont(16, wxFONTFAMILY_ROMAN, wxFONTWEIGHT_BOLD).GetFractionalPointSize(),
        16 * 72.0 / 96.0);
    AdjustWindowFont(nullptr, 100, 8, 0, 0, 0, false, "");
}

// A static text made by the helper is the toolkit's own once laid out, and
// follows a longer label as the toolkit's own does.
struct StaticTextCase {
    const char* name;
    long style;
    // Whether a font is given; without one the helper receives wxNullFont and must keep the
    // default font.
    bool font;
};

class KxwxNewStaticTextGuiTest : public KxwxToolsGuiTest,
                                 public testing::WithParamInterface<StaticTextCase> {};

// Builds the same label twice, once by the toolkit's constructor and SetFont and once by the
// helper, and compares the two after one layout and again after a longer label.
TEST_P(KxwxNewStaticTextGuiTest, MatchesTheToolkitsOwn)
{
    const StaticTextCase& c = GetParam();
    const wxFont font =
        c.font ? KxwxPointsAsPixelsFont(16, wxFONTFAMILY_ROMAN, wxFONTWEIGHT_BOLD) : wxNullFont;
    auto* own =
        new wxStaticText(mFrame, wxID_ANY, "Status:", wxDefaultPosition, wxDefaultSize, c.style);
    if (c.font)
        own->SetFont(font);
    wxStaticText* made =
        KxwxNewStaticText(mFrame, wxID_ANY, "Status:", wxDefaultSize, c.style, font);
    // Both labels go into one sizer because their sizes are compared only once laid out.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(own);
    sizer->Add(made);
    mFrame->SetSizer(sizer);
    mFrame->Layout();
    EXPECT_EQ(made->GetWindowStyleFlag(), own->GetWindowStyleFlag());
    EXPECT_EQ(made->GetFont(), own->GetFont());
    EXPECT_EQ(made->GetSize(), own->GetSize());
    // With autoresize both labels grow to the new text, with wxST_NO_AUTORESIZE both keep their
    // size; either way they must agree.
    for (wxStaticText* text : {own, made}) text->SetLabel("No device connected at all!");
    EXPECT_EQ(made->GetSize(), own->GetSize());
}

const StaticTextCase kStaticTexts[] = {
    {"Plain", 0, false},
    {"RightAligned", wxALIGN_RIGHT, false},
    {"KeepsItsSize", wxST_NO_AUTORESIZE, false},
    {"InAFont", 0, true},
};

INSTANTIATE_TEST_SUITE_P(Table, KxwxNewStaticTextGuiTest, testing::ValuesIn(kStaticTexts),
                         [](const testing::TestParamInfo<StaticTextCase>& info) {
                             // These names hold letters only, so they serve as test names
                             // unchanged.
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- sizers

TEST_F(KxwxToolsGuiTest, SizersAreWalkedRecursively)
{
    auto* panel = new wxPanel(mFrame);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    auto* top = new wxStaticText(panel, wxID_ANY, "top");
    auto* nested = new wxStaticText(panel, wxID_ANY, "nested");
    outer->Add(top);
    // A spacer is a sizer item with neither a window nor a sizer in it, which the walk has to pass
    // over.
    outer->AddSpacer(10);
    outer->Add(inner);
    inner->Add(nested);
    panel->SetSizer(outer);

    KxwxEnableSizer(outer, false);
    // IsThisEnabled() reads the control's own flag. IsEnabled() would also be false if just the
    // panel were disabled, and would not show that the walk reached the control.
    EXPECT_FALSE(top->IsThisEnabled());
    EXPECT_FALSE(nested->IsThisEnabled());
    KxwxEnableSizer(outer, true);
    EXPECT_TRUE(nested->IsThisEnabled());

    KxwxSetSizerBackgroundColor(outer, *wxRED);
    EXPECT_EQ(nested->GetBackgroundColour(), *wxRED);
    KxwxEnableSizer(nullptr, false);
    KxwxSetSizerBackgroundColor(nullptr, *wxRED);
}

// ---------------------------------------------------------------- placement

TEST_F(KxwxToolsGuiTest, CentresOnAMonitor)
{
    mFrame->Show();
    const wxRect display = wxDisplay(0u).GetGeometry();
    const wxSize size = mFrame->GetSize();
    // Neither number names a display here, so both calls must leave the frame where it is.
    KxwxMoveToMonitor(mFrame, 1);  // Xvfb has one display
    KxwxMoveToMonitor(mFrame, -1);
    EXPECT_TRUE(gui::WaitUntil([&] { return true; }));
    EXPECT_EQ(mFrame->GetPosition(), wxPoint(10, 10));
    KxwxMoveToMonitor(mFrame, 0);
    // Adding the doubled origin before the one division rounds once. On a display 1280 wide at x
    // 0, a frame 400 wide goes to (0 + 1280 - 400) / 2 = 440.
    const wxPoint centred((2 * display.x + display.width - size.x) / 2,
                          (2 * display.y + display.height - size.y) / 2);
    // The window manager may carry out a move later, so the position is waited for instead of read
    // at once.
    EXPECT_TRUE(gui::WaitUntil([&] { return mFrame->GetPosition() == centred; }, 8));
    KxwxMoveToMonitor(nullptr, 0);
}

TEST_F(KxwxToolsGuiTest, RestoresOnlyGeometriesOnADisplay)
{
    mFrame->Show();
    const wxRect unchanged = mFrame->GetRect();
    // In turn: no width, a negative height, a place far left of the display and one far below it.
    // Each has to be ignored as a whole, size included.
    const wxRect cases[] = {wxRect(100, 100, 0, 200), wxRect(100, 100, 300, -1),
                            wxRect(-5000, 100, 300, 200), wxRect(100, 9000, 300, 200)};
    for (const wxRect& r : cases) KxwxSetSizeAndPosition(mFrame, r.x, r.y, r.width, r.height);
    gui::Pump();
    EXPECT_EQ(mFrame->GetRect(), unchanged);
    KxwxSetSizeAndPosition(mFrame, 100, 120, 300, 200);
    EXPECT_TRUE(gui::WaitUntil([&] { return mFrame->GetRect() == wxRect(100, 120, 300, 200); }, 8));
    KxwxSetSizeAndPosition(nullptr, 100, 120, 300, 200);
}

TEST_F(KxwxToolsGuiTest, TintsTheBackground)
{
    auto* book = new wxNotebook(mFrame, wxID_ANY);
    auto* page = new wxPanel(book);
    book->AddPage(page, "Page");
    auto* plain = new wxPanel(mFrame);
    // Given a notebook, the helper must tint its page, not just the book itself.
    KxwxMacAdjustBackgroundColor(book, 1);
    EXPECT_EQ(page->GetBackgroundColour().Alpha(), 250);
    KxwxMacAdjustBackgroundColor(plain, 10);
    EXPECT_EQ(plain->GetBackgroundColour().Alpha(), 177);
    // Levels 11 and 0 lie outside the range, so the tint set by level 10 has to stay.
    KxwxMacAdjustBackgroundColor(plain, 11);
    KxwxMacAdjustBackgroundColor(plain, 0);
    EXPECT_EQ(plain->GetBackgroundColour().Alpha(), 177);
    KxwxMacAdjustBackgroundColor(nullptr, 1);
}

// ---------------------------------------------------------------- events

TEST_F(KxwxToolsGuiTest, UpdateUIIsNotReentered)
{
    // Starts at -1 to tell a callback that never ran from a nested call that returned 0.
    int inner = -1;
    bool flagSeen = false;
    // The callback is queued and should run inside the event pass of the KxwxUpdateUI() call
    // below. There it must find the flag set, and its own call must return 0 without a second
    // pass. It holds references to locals, so it has to run before the test ends.
    mFrame->CallAfter([&] {
        flagSeen = gInWXUpdateUI;
        inner = KxwxUpdateUI();
    });
    KxwxUpdateUI();
    EXPECT_FALSE(gInWXUpdateUI);
    gui::Pump();  // in case the toolkit did not run it within the pass
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(flagSeen);
}

TEST_F(KxwxToolsGuiTest, MessageDialogAnswersTheButton)
{
    // The answer is arranged first, because the dialog call does not return until a button is
    // chosen.
    gui::ModalAnswers answers;
    answers.ExpectMessageBox(wxID_NO);
    EXPECT_EQ(KxwxMessageDialog(nullptr, "Text", "Caption", wxYES_NO, wxDefaultPosition), wxID_NO);
    // An ASSERT, since the next line reads the first box and must not run without one.
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].caption, "Caption");
}

TEST_F(KxwxToolsGuiTest, InstallsTheStandardAccelerators)
{
    KxwxInitAccelerator(mFrame);
    EXPECT_TRUE(mFrame->GetAcceleratorTable()->IsOk());
    KxwxInitAccelerator(nullptr);
    // A null table with a count of 3 must not lead to any entry being read.
    KxwxInitAccelerator(mFrame, nullptr, 3);
}

}  // namespace
