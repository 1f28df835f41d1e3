// The page book on the toolkit: which page is shown, where, and which
// page-change events it sends on selection, insertion and removal.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include "GuiHarness.h"
#include "KxTestCaseName.h"
#include "KxwxBook.h"

namespace {

using kxtest::operator<<;

// Drives a KxwxBook inside a real frame and compares its selection, page visibility, page texts
// and page-change events with expected values. The fixture's handlers append what the book sends
// to mEvents and can refuse a change through mVeto, so tests clear that list before the step they
// check. Visibility is compared as one flag per page, which proves both that the selected page is
// shown and that its neighbours are hidden. Removal runs as a table of cases, and the index test
// swaps the toolkit's assertion handler to compare the reports themselves.
struct PageEvent {
    bool changing;
    int selection;
    int oldSelection;
    bool operator==(const PageEvent& o) const
    {
        return changing == o.changing && selection == o.selection && oldSelection == o.oldSelection;
    }
};

std::ostream& operator<<(std::ostream& out, const PageEvent& e)
{
    return out << (e.changing ? "changing " : "changed ") << e.selection << " from "
               << e.oldSelection;
}

// Catches the toolkit's assertions for the time of one block and keeps
// their messages, so that reports of bad indexes can be checked.
class AssertCatcher {
public:
    AssertCatcher()
    {
        // The list is static and outlives the catcher, so messages of an earlier block would
        // otherwise be counted in this one.
        Messages().clear();
        mPrevious = wxSetAssertHandler(&Record);
    }
    ~AssertCatcher() { wxSetAssertHandler(mPrevious); }
    // The toolkit takes a plain function pointer as handler, so Record is static and has no object
    // to write to. This function-local list is the place it shares with the tests.
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void Record(const wxString&, int, const wxString&, const wxString&, const wxString& msg)
    {
        Messages().push_back(msg.utf8_string());
    }
    wxAssertHandler_t mPrevious = nullptr;
};

class KxwxBookGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFrame = new wxFrame(nullptr, wxID_ANY, "Book", wxPoint(10, 10), wxSize(400, 300));
        mBook = new KxwxBook(mFrame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
        mBook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
            // Recorded before the veto is applied, so a refused change still leaves its changing
            // event in the list.
            mEvents.push_back({true, e.GetSelection(), e.GetOldSelection()});
            if (mVeto)
                e.Veto();
        });
        mBook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
            mEvents.push_back({false, e.GetSelection(), e.GetOldSelection()});
        });
    }
    void TearDown() override
    {
        // Destroying the frame also destroys the book and its pages. A frame is deleted with a
        // delay, hence the call that follows.
        mFrame->Destroy();
        gui::DeletePending();
    }

    void AddPages(int count)
    {
        for (int i = 0; i < count; ++i) {
            const size_t index = mBook->GetPageCount();
            mBook->AddPage(new wxPanel(mBook), wxString::Format("page %zu", index));
        }
        // The first page added to an empty book is selected and sends a changing and changed pair.
        // Dropping it here lets tests start from an empty list with page 0 selected.
        mEvents.clear();
    }

    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (size_t i = 0; i < mBook->GetPageCount(); ++i)
            shown.push_back(mBook->GetPage(i)->IsShown());
        return shown;
    }

    // Builds the flags that Shown() should return when one page is visible. An index of -1 means
    // no selection and leaves every flag false; with count 3 and index 1 the result is false,
    // true, false.
    static std::vector<bool> OnlyShown(size_t count, int index)
    {
        std::vector<bool> shown(count, false);
        if (index >= 0)
            shown[static_cast<size_t>(index)] = true;
        return shown;
    }

    wxFrame* mFrame = nullptr;
    KxwxBook* mBook = nullptr;
    std::vector<PageEvent> mEvents;
    bool mVeto = false;
};

TEST_F(KxwxBookGuiTest, FirstPageIsShownWithEventsLaterPagesStayHidden)
{
    EXPECT_EQ(mBook->GetSelection(), -1);
    mBook->AddPage(new wxPanel(mBook), "one", false);
    EXPECT_EQ(mBook->GetSelection(), 0);
    EXPECT_EQ(mEvents, (std::vector<PageEvent>{{true, 0, -1}, {false, 0, -1}}));

    mEvents.clear();
    mBook->AddPage(new wxPanel(mBook), "two", false);
    mBook->InsertPage(0, new wxPanel(mBook), "zero", false);
    EXPECT_TRUE(mEvents.empty());
    // Inserting before the selected page only renumbers it.
    EXPECT_EQ(mBook->GetSelection(), 1);
    EXPECT_EQ(Shown(), OnlyShown(3, 1));
    EXPECT_EQ(mBook->GetPageText(0), "zero");
    EXPECT_EQ(mBook->GetPageText(1), "one");
    EXPECT_EQ(mBook->GetPageText(2), "two");
    EXPECT_TRUE(mBook->SetPageText(2, "second"));
    EXPECT_EQ(mBook->GetPageText(2), "second");

    // The selected page \"one\" sits at index 1 and moves to 2 when the new page takes its place.
    // The events therefore name 2 as the old selection, the number after the insertion.
    mBook->InsertPage(1, new wxPanel(mBook), "selected", true);
    EXPECT_EQ(mEvents, (std::vector<PageEvent>{{true, 1, 2}, {false, 1, 2}}));
    EXPECT_EQ(mBook->GetSelection(), 1);
    EXPECT_EQ(Shown(), OnlyShown(4, 1));
}

TEST_F(KxwxBookGuiTest, SelectionSendsEventsUnlessVetoedOrSwitchedOff)
{
    AddPages(3);
    EXPECT_EQ(mBook->SetSelection(2), 0);
    EXPECT_EQ(mEvents, (std::vector<PageEvent>{{true, 2, 0}, {false, 2, 0}}));
    EXPECT_EQ(Shown(), OnlyShown(3, 2));

    mEvents.clear();
    // The return value is the selection before the call, so choosing the selected page again gives
    // 2 and sends nothing.
    EXPECT_EQ(mBook->SetSelection(2), 2);
    EXPECT_TRUE(mEvents.empty());

    mVeto = true;
    EXPECT_EQ(mBook->SetSelection(1), 2);
    EXPECT_EQ(mEvents, (std::vector<PageEvent>{{true, 1, 2}}));
    EXPECT_EQ(mBook->GetSelection(), 2);
    EXPECT_EQ(Shown(), OnlyShown(3, 2));

    mEvents.clear();
    // mVeto is still true here. The change goes through all the same, because without events the
    // handler that vetoes is not called.
    mBook->SetSendPageChangeEvent(false);
    EXPECT_EQ(mBook->SetSelection(0), 2);
    EXPECT_EQ(mBook->GetSelection(), 0);
    EXPECT_EQ(Shown(), OnlyShown(3, 0));

    mBook->SetSendPageChangeEvent(true);
    mVeto = false;
    // Events are switched on again, yet ChangeSelection sends none; that is its difference from
    // SetSelection.
    EXPECT_EQ(mBook->ChangeSelection(1), 0);
    EXPECT_EQ(mBook->GetSelection(), 1);
    EXPECT_EQ(Shown(), OnlyShown(3, 1));
    EXPECT_TRUE(mEvents.empty());
}

// One removal: a book of `pages` pages with `selected` chosen loses page `removed`. The indexes
// before removal use the old numbering, selectionAfter the new one.
struct RemoveCase {
    const char* name;
    int pages;
    int selected;
    int removed;
    int selectionAfter;
    bool events;  // the changing and changed pair for the new selection
};

class KxwxBookRemoveTest : public KxwxBookGuiTest,
                           public testing::WithParamInterface<RemoveCase> {};

TEST_P(KxwxBookRemoveTest, RemovalRenumbersOrSelectsAnotherPage)
{
    const RemoveCase& c = GetParam();
    AddPages(c.pages);
    // ChangeSelection is silent, so mEvents holds just what the removal sends.
    mBook->ChangeSelection(static_cast<size_t>(c.selected));
    // The pointer must be fetched first: RemovePage detaches the page without deleting it, and
    // afterwards the index belongs to another page or to none.
    wxWindow* page = mBook->GetPage(static_cast<size_t>(c.removed));
    ASSERT_TRUE(mBook->RemovePage(static_cast<size_t>(c.removed)));
    page->Destroy();

    EXPECT_EQ(mBook->GetSelection(), c.selectionAfter);
    const size_t left = static_cast<size_t>(c.pages - 1);
    EXPECT_EQ(Shown(), OnlyShown(left, c.selectionAfter));
    if (c.events)
        EXPECT_EQ(mEvents, (std::vector<PageEvent>{{true, c.selectionAfter, -1},
                                                   {false, c.selectionAfter, -1}}));
    else
        EXPECT_TRUE(mEvents.empty());
    // The texts follow their pages.
    for (size_t i = 0; i < left; ++i) {
        // Pages behind the removed one move down by one. With page 1 removed, index 0 still reads
        // \"page 0\" while index 1 reads \"page 2\".
        const size_t original = i < static_cast<size_t>(c.removed) ? i : i + 1;
        EXPECT_EQ(mBook->GetPageText(i), wxString::Format("page %zu", original));
    }
}

// Removing the selected page picks the one before it, or the new page 0 if it was first, and the
// events give -1 as the old selection. Removing another page at most renumbers: selected 3 becomes
// 2 when page 1 goes, without events. The last page leaves -1, also without events.
const RemoveCase kRemoveCases[] = {
    {"selected_middle", 5, 3, 3, 2, true},  {"selected_first", 5, 0, 0, 0, true},
    {"selected_of_two", 2, 1, 1, 0, true},  {"first_of_two_selected", 2, 0, 0, 0, true},
    {"before_selected", 5, 3, 1, 2, false}, {"after_selected", 5, 3, 4, 3, false},
    {"only_page", 1, 0, 0, -1, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, KxwxBookRemoveTest, testing::ValuesIn(kRemoveCases),
                         gui::CaseName());

TEST_F(KxwxBookGuiTest, ShownPageStartsFivePixelsDownAndFollowsTheSize)
{
    AddPages(2);
    const wxSize client = mBook->GetClientSize();
    // The page keeps the full client height although it starts at y 5, so its lowest five pixels
    // lie outside the client area.
    EXPECT_EQ(mBook->GetPage(0)->GetRect(), wxRect(0, 5, client.GetWidth(), client.GetHeight()));

    mBook->SetSize(250, 150);
    const wxSize resized = mBook->GetClientSize();
    EXPECT_EQ(mBook->GetPage(0)->GetRect(), wxRect(0, 5, resized.GetWidth(), resized.GetHeight()));
    EXPECT_EQ(mBook->CalcSizeFromPage(wxSize(120, 80)), wxSize(120, 80));
}

TEST_F(KxwxBookGuiTest, DeleteAllPagesLeavesNoSelection)
{
    AddPages(3);
    EXPECT_TRUE(mBook->DeleteAllPages());
    EXPECT_EQ(mBook->GetPageCount(), 0u);
    EXPECT_EQ(mBook->GetSelection(), -1);
    mBook->SetSize(220, 120);  // resizes nothing, asserts nothing
    mBook->AddPage(new wxPanel(mBook), "again");
    EXPECT_EQ(mBook->GetSelection(), 0);
    EXPECT_EQ(mBook->GetPageText(0), "again");
}

TEST_F(KxwxBookGuiTest, CreatedByNameWithTopOrientation)
{
    // Creation by name uses the toolkit's class registry and the default constructor, so the book
    // has no window until Create is called. From then on the frame owns it.
    wxObject* made = wxCreateDynamicObject("KxwxBook");
    auto* book = dynamic_cast<KxwxBook*>(made);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetSelection(), -1);
    ASSERT_TRUE(book->Create(mFrame, wxID_ANY));
    EXPECT_TRUE(book->HasFlag(wxBK_TOP));
    EXPECT_TRUE(mBook->HasFlag(wxBK_TOP));
    // This book lives on the stack and leaves the frame's children when the test body ends, before
    // TearDown destroys the frame.
    KxwxBook left(mFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBK_LEFT);
    EXPECT_FALSE(left.HasFlag(wxBK_TOP));
}

#if wxDEBUG_LEVEL
TEST_F(KxwxBookGuiTest, InvalidIndexesAreReportedAndChangeNothing)
{
    AddPages(2);
    // Installed after the pages are added, and the previous handler returns when the test body
    // ends.
    AssertCatcher catcher;
    EXPECT_EQ(mBook->SetSelection(2), -1);
    EXPECT_EQ(mBook->ChangeSelection(7), -1);
    EXPECT_EQ(mBook->GetPageImage(0), -1);
    // Five calls give four messages: SetPageImage returns true without a report, while
    // GetPageImage asserts even for a valid page.
    EXPECT_TRUE(mBook->SetPageImage(0, 3));
    EXPECT_FALSE(mBook->SetPageText(2, "none"));
    EXPECT_EQ(mBook->GetSelection(), 0);
    EXPECT_TRUE(mEvents.empty());
    EXPECT_EQ(AssertCatcher::Messages(),
              (std::vector<std::string>{"invalid page index in KxwxBook::SetSelection()",
                                        "invalid page index in KxwxBook::ChangeSelection()",
                                        "KxwxBook::GetPageImage() not implemented",
                                        "invalid page index in KxwxBook::SetPageText()"}));
}
#endif

}  // namespace
