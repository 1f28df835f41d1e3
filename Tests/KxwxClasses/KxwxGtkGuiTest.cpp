// Whether a top-level window stands where the window manager put it: the
// moments at which the toolkit's rectangle is not yet, or no longer, the
// one the display server shows. What the server shows is read through the
// test agent's own connection to it, never through the code under test.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "GuiHarness.h"
#include "KxwxGtk.h"
#include "KxwxServerView.h"

namespace {

class StandsPlacedGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFrame = new wxFrame(nullptr, wxID_ANY, "Stands placed", wxPoint(40, 30), wxSize(320, 200));
        KxwxGtk::FollowShowing(mFrame, [](wxWindow*) {});
    }
    void TearDown() override
    {
        mFrame->Destroy();
        gui::DeletePending();
    }

    // Shown, and seen standing by the server and by the predicate.
    void ShowAndWaitUntilItStands()
    {
        mFrame->Show();
        ASSERT_TRUE(gui::WaitUntil([this] { return KxwxServerShowsAsToolkit(*mFrame); }))
            << "the server never showed the window where the toolkit has it";
        ASSERT_TRUE(gui::WaitUntil([this] { return KxwxGtk::StandsPlaced(*mFrame); }))
            << "the window stands, but is not seen standing";
    }

    // Hidden until the server hides it and GTK has read that, then shown
    // again, with nothing handled since.
    void HideAndShowAgain()
    {
        mFrame->Hide();
        ASSERT_TRUE(gui::WaitUntil([this] {
            const KxServerFrame frame = KxwxServerFrameOf(*mFrame);
            return frame.found && !frame.viewable;
        })) << "the server never hid the window";
        gui::Pump();
        mFrame->Show();
    }

    wxFrame* mFrame = nullptr;
};

// Until GTK has read the server's word that the window is shown, its
// rectangle is the toolkit's guess.
TEST_F(StandsPlacedGuiTest, NotBeforeTheServerHasShownTheWindow)
{
    mFrame->Show();
    EXPECT_FALSE(KxwxGtk::StandsPlaced(*mFrame));
}

// Shown again after it was hidden: the earlier show does not count.
TEST_F(StandsPlacedGuiTest, NotBeforeTheServerHasShownTheWindowAgain)
{
    ShowAndWaitUntilItStands();
    ASSERT_NO_FATAL_FAILURE(HideAndShowAgain());
    EXPECT_FALSE(KxwxGtk::StandsPlaced(*mFrame));
}

// A size that the toolkit has asked for and the server has not given yet.
TEST_F(StandsPlacedGuiTest, NotWhileTheSizeIsStillOnItsWay)
{
    ShowAndWaitUntilItStands();
    const KxServerFrame before = KxwxServerFrameOf(*mFrame);
    mFrame->SetSize(mFrame->GetSize() + wxSize(60, 40));
    ASSERT_EQ(KxwxServerFrameOf(*mFrame).width, before.width) << "the server took the size";
    EXPECT_FALSE(KxwxGtk::StandsPlaced(*mFrame));
}

// A size that the server has given and GTK has not read yet.
TEST_F(StandsPlacedGuiTest, NotWhileTheServersSizeIsUnread)
{
    ShowAndWaitUntilItStands();
    const KxServerFrame before = KxwxServerFrameOf(*mFrame);
    ASSERT_TRUE(
        KxwxServerMoveResize(*mFrame, before.x, before.y, before.width + 60, before.height + 40));
    ASSERT_EQ(KxwxServerFrameOf(*mFrame).width, before.width + 60) << "the server refused";
    EXPECT_FALSE(KxwxGtk::StandsPlaced(*mFrame));
    EXPECT_TRUE(gui::WaitUntil([this] { return KxwxGtk::StandsPlaced(*mFrame); }));
}

// Without asking the server again, a window counts as standing only at the
// place and size the server last told, framed as it was when it was last
// found standing.
TEST_F(StandsPlacedGuiTest, AsLastSeenOnlyAtTheServersLastWord)
{
    ShowAndWaitUntilItStands();
    ASSERT_TRUE(gui::WaitUntil([this] { return KxwxGtk::StandsAsLastSeen(*mFrame); }));
    mFrame->SetSize(mFrame->GetSize() + wxSize(60, 40));
    EXPECT_FALSE(KxwxGtk::StandsAsLastSeen(*mFrame));
    EXPECT_TRUE(gui::WaitUntil([this] {
        return KxwxServerShowsAsToolkit(*mFrame) && KxwxGtk::StandsAsLastSeen(*mFrame);
    }));
}

TEST_F(StandsPlacedGuiTest, AsLastSeenNotOnceShownAgain)
{
    ShowAndWaitUntilItStands();
    ASSERT_TRUE(gui::WaitUntil([this] { return KxwxGtk::StandsAsLastSeen(*mFrame); }));
    ASSERT_NO_FATAL_FAILURE(HideAndShowAgain());
    EXPECT_FALSE(KxwxGtk::StandsAsLastSeen(*mFrame));
}

// Rounded from device pixels at a scale above 1, each edge may lie one
// window pixel less than the scale off; at 1 every edge is exact.
struct ScaleCase {
    const char* name;
    int scale;
    wxRect other;
    bool same;
};

void PrintTo(const ScaleCase& row, std::ostream* out)
{
    *out << row.name;
}

const ScaleCase kScaleCases[] = {
    {"exact_at_1", 1, {100, 50, 300, 200}, true},
    {"a_pixel_off_at_1", 1, {101, 50, 300, 200}, false},
    {"a_pixel_wider_at_1", 1, {100, 50, 301, 200}, false},
    {"left_a_pixel_off_at_2", 2, {99, 50, 301, 200}, true},
    {"right_a_pixel_off_at_2", 2, {100, 50, 301, 200}, true},
    {"bottom_a_pixel_off_at_2", 2, {100, 50, 300, 199}, true},
    {"two_pixels_off_at_2", 2, {102, 50, 300, 200}, false},
    {"taller_by_the_frame_at_2", 2, {100, 50, 300, 225}, false},
};

class SameAtScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(SameAtScale, AllowsTheRoundingOfTheScale)
{
    const ScaleCase& row = GetParam();
    EXPECT_EQ(KxwxGtk::SameAtScale(wxRect(100, 50, 300, 200), row.other, row.scale), row.same);
}

INSTANTIATE_TEST_SUITE_P(Gtk, SameAtScale, testing::ValuesIn(kScaleCases),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
