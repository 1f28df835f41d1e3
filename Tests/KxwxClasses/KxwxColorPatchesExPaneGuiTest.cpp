// The interactive patch chart on the toolkit: which messages mouse and menu
// events send to the library, which patches a selection change repaints,
// what selection and marks look like, and the library's messages to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "GuiHarness.h"
#include "KxMessageCmd.h"
#include "KxwxColorPatchesExPane.h"
#include "KxwxPatchTestSupport.h"

namespace {

// Feeds a colour patch pane synthetic mouse, wheel and menu events and library messages, then
// compares what comes out: messages in the harness transcript, rectangles passed to Refresh, frame
// colours and drawn pixels. The fixture restarts the library and builds a new frame and pane for
// each test, and a subclass of the pane records repaints and answers the pop-up menu. Rows of a
// table run on the same pane, so its state carries from row to row; tests that want a fresh
// transcript restart the library inside the loop.
constexpr long kPaneId = 4821;

using RGB = kxtest::PatchRGB;
using kxtest::ColourText;
using kxtest::PatchText;
using kxtest::PixelText;

// Patch i gets 10 * i in all three channels, so patch 3 is 30,30,30. The scroll test asks for 100
// patches, whose values run up to 990, and checks no colours.
std::vector<RGB> Greys(int count)
{
    std::vector<RGB> patches;
    for (int i = 0; i < count; ++i)
        patches.push_back(
            {static_cast<float>(10 * i), static_cast<float>(10 * i), static_cast<float>(10 * i)});
    return patches;
}

// Records the rectangles asked to repaint and stands in for the pop-up menu:
// it lists the entries and chooses `choice` (0: closes without a choice).
class RecordingPane : public KxwxColorPatchesExPane {
public:
    using KxwxColorPatchesExPane::KxwxColorPatchesExPane;

    // A null rectangle means the whole window in wxWidgets and is stored as an empty wxRect, so a
    // full repaint can't pass for a patch's rectangle in the comparisons. The call still goes on
    // to the pane's own Refresh.
    void Refresh(bool eraseBackground, const wxRect* rect) override
    {
        refreshed.push_back(rect != nullptr ? *rect : wxRect());
        KxwxColorPatchesExPane::Refresh(eraseBackground, rect);
    }
    int32_t LastPatch() const { return mLastPatch; }

    std::vector<wxRect> refreshed;
    std::string menuLabels = "(no menu)";
    int choice = 0;

protected:
    bool DoPopupMenu(wxMenu* menu, int, int) override
    {
        // Clearing first tells an empty menu, which leaves "", from a menu that never opened,
        // which leaves "(no menu)".
        menuLabels.clear();
        for (const wxMenuItem* item : menu->GetMenuItems())
            menuLabels +=
                (menuLabels.empty() ? "" : "|") +
                (item->IsSeparator() ? std::string("-") : item->GetItemLabelText().ToStdString());
        // The command is processed before this call returns, so the pane must already know which
        // patch the menu belongs to when it opens the menu.
        if (choice != 0) {
            wxCommandEvent chosen(wxEVT_MENU, choice);
            chosen.SetEventObject(menu);
            GetEventHandler()->ProcessEvent(chosen);
        }
        return true;
    }
};

// Ten grey patches in 5 columns on a pane of 200 by 100: patches of 40 by
// 40, patch i at column i % 5, row i / 5.
class KxwxColorPatchesExPaneGuiTest : public testing::Test {
protected:
    // The library restarts before the pane exists, so the transcript starts without traces of an
    // earlier test. The recorded rectangles are cleared last, because creating the pane and
    // setting its colours may already ask for repaints.
    void SetUp() override
    {
        gui::RestartLibrary();
        mFrame = new wxFrame(nullptr, wxID_ANY, "Patches", wxPoint(10, 10), wxSize(320, 240));
        mPanel = new wxPanel(mFrame);
        mPane = new RecordingPane(mPanel, wxID_ANY, wxSize(200, 100), kPaneId, 0);
        mPane->SetColors(PatchText(Greys(10)), -5);
        mPane->refreshed.clear();
    }
    // Destroy on a top-level window merely queues it for deletion, so the pending deletions are
    // run before the next test. The frame takes its panel and pane with it, which is why neither
    // is deleted here.
    void TearDown() override
    {
        mFrame->Destroy();
        gui::DeletePending();
    }

    // Sends a mouse event to the pane; whether it was passed on.
    bool Mouse(wxEventType type, int x, int y, bool left = false, bool alt = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(mPane);
        event.m_x = x;
        event.m_y = y;
        event.SetLeftDown(left);
        event.SetAltDown(alt);
        // Processing is synchronous: the messages and repaints of this event are recorded by the
        // time the call returns. The skipped flag is then set if the handler called Skip().
        mPane->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }

    // Integer division gives the row: patch 7 lies at column 2, row 1, so its rectangle starts at
    // 80,40.
    static wxRect PatchRect(int index)
    {
        return wxRect(40 * (index % 5), 40 * (index / 5), 40, 40);
    }

    // "cmd:data:data2" of every patch message sent so far, in order.
    static std::string Sent()
    {
        // Transcript entries with another verb or command are ignored. A message that names a
        // different pane fails the test here but still enters the text, so the caller's comparison
        // shows it too.
        std::string text;
        for (const gui::Crossing& c : gui::Transcript()) {
            if (c.verb != "expect" || (c.cmd != CmdPatchEvent && c.cmd != CmdPatchClicked))
                continue;
            EXPECT_EQ(c.target, kPaneId);
            text += (text.empty() ? "" : " ") + std::to_string(c.cmd) + ":" +
                    std::to_string(c.data) + ":" + std::to_string(c.data2);
        }
        return text;
    }

    wxImage Picture()
    {
        wxBitmap bitmap(mPane->GetVirtualSize());
        {
            // The inner block ends the DC's life before the conversion, because a bitmap should
            // not be read while it is still selected into a memory DC.
            wxMemoryDC dc(bitmap);
            mPane->Draw(dc, 1);
        }
        return bitmap.ConvertToImage();
    }

    wxFrame* mFrame = nullptr;
    wxPanel* mPanel = nullptr;
    RecordingPane* mPane = nullptr;
};

TEST_F(KxwxColorPatchesExPaneGuiTest, PointerReportsEachNewPatchAndRepaintsOnlyTheTwoThatChanged)
{
    ASSERT_EQ(mPane->GetClientSize(), wxSize(200, 100));
    // The steps build on one another: `sent` grows because the transcript is never reset, while
    // `repainted` covers one step. Moving from patch 5 to patch 6 repaints both, old one first;
    // entering from outside or leaving the chart repaints one.
    struct Step {
        const char* name;
        int x, y;
        bool left, alt;
        const char* sent;  // all patch messages so far
        std::vector<int> repainted;
    };
    // Point 60,60 is column 1, row 1, hence patch 6, and the held left button turns the last
    // number into 1. Point 20,90 lies below the two rows of 40 pixels and is reported once as
    // patch -1.
    const Step steps[] = {
        {"onto patch 4", 180, 20, false, false, "3013:4:0", {4}},
        {"on to patch 5", 20, 60, false, false, "3013:4:0 3013:5:0", {4, 5}},
        {"within patch 5", 35, 75, false, false, "3013:4:0 3013:5:0", {}},
        {"button held", 60, 60, true, false, "3013:4:0 3013:5:0 3013:6:1", {5, 6}},
        {"Option held", 100, 60, false, true, "3013:4:0 3013:5:0 3013:6:1", {}},
        {"off the chart", 20, 90, false, false, "3013:4:0 3013:5:0 3013:6:1 3013:-1:0", {6}},
        {"still off", 199, 99, false, false, "3013:4:0 3013:5:0 3013:6:1 3013:-1:0", {}},
    };
    for (const Step& step : steps) {
        mPane->refreshed.clear();
        const bool passedOn = Mouse(wxEVT_MOTION, step.x, step.y, step.left, step.alt);
        // The pane passes on the motion with Option held and consumes the others, including those
        // that report nothing new.
        EXPECT_EQ(passedOn, step.alt) << step.name;
        EXPECT_EQ(Sent(), step.sent) << step.name;
        std::vector<wxRect> expected;
        for (int index : step.repainted) expected.push_back(PatchRect(index));
        EXPECT_EQ(mPane->refreshed, expected) << step.name;
    }
}

TEST_F(KxwxColorPatchesExPaneGuiTest, ClicksReportThePatchAndKeepTheSelection)
{
    struct Case {
        const char* name;
        wxEventType type;
        int x, y;
        bool enabled;
        const char* sent;
        int32_t lastPatch;
    };
    // An enabled single click sends two messages, the first with 1 as its last number; a double
    // click sends one, with 2. A click below the rows still reports, as patch -1. With the mouse
    // disabled nothing is sent and the event is passed on.
    const Case cases[] = {
        {"click on patch 2", wxEVT_LEFT_DOWN, 100, 20, true, "3013:2:1 4605:2:0", 2},
        {"click off the patches", wxEVT_LEFT_DOWN, 20, 95, true, "3013:-1:1 4605:-1:0", -1},
        {"double click on patch 3", wxEVT_LEFT_DCLICK, 140, 20, true, "3013:3:2", 3},
        {"disabled click", wxEVT_LEFT_DOWN, 100, 20, false, "", 3},
        {"disabled double click", wxEVT_LEFT_DCLICK, 100, 20, false, "", 3},
        {"disabled motion", wxEVT_MOTION, 100, 20, false, "", 3},
    };
    for (const Case& c : cases) {
        // Restarting empties the transcript, so `sent` holds the messages of this row alone.
        gui::RestartLibrary();
        mPane->EnableMouse(c.enabled);
        const bool passedOn = Mouse(c.type, c.x, c.y);
        EXPECT_EQ(passedOn, !c.enabled) << c.name;
        EXPECT_EQ(Sent(), c.sent) << c.name;
        // The remembered patch is compared for enabled single clicks.
        if (c.type == wxEVT_LEFT_DOWN && c.enabled) {
            EXPECT_EQ(mPane->LastPatch(), c.lastPatch) << c.name;
        }
    }
    EXPECT_TRUE(mPane->refreshed.empty()) << "a click does not select";
}

TEST_F(KxwxColorPatchesExPaneGuiTest, ContextMenuReportsThePatchWhereItOpened)
{
    // `spectral` is sent before the menu opens; null sends nothing, so whatever an earlier row set
    // stays in force. Bit 0x01 switches the menu on, 0x02 gives Edit and 0x20 gives Copy.
    struct Case {
        const char* name;
        int options;
        const char* spectral;  // text of message 3/4690, null for none
        int choice;
        const char* labels;
        const char* sent;
    };
    // The order of rows matters: "yes" turns the spectrum entry on and the next row's "0" takes it
    // away again. In the Copy row the data is present, but without Edit the spectrum entry does
    // not appear.
    const Case cases[] = {
        {"menu off: passed on", 0x00, nullptr, 0, "(no menu)", ""},
        {"enabled alone: empty menu", 0x01, nullptr, 0, "", ""},
        {"Edit only", 0x03, nullptr, kPatchMenuIdEdit, "Edit...", "3013:7:3"},
        {"spectral data add an entry", 0x03, "yes", kPatchMenuIdSpectrum,
         "Edit...|-|Spectrum Dialog", "3013:7:9"},
        {"spectral data withdrawn", 0x03, "0", 0, "Edit...", ""},
        {"Copy", 0x21, "true", kPatchMenuIdCopy, "Copy", "3013:7:7"},
        {"closed without a choice", 0x7F, "no", 0, "Edit...|Add|Delete|Cut|Copy|Paste", ""},
    };
    for (const Case& c : cases) {
        gui::RestartLibrary();
        if (c.spectral != nullptr)
            gui::FromLibrary(CmdItemUpdate, kPaneId, 4690, 0, c.spectral);
        mPane->SetMenuOptions(c.options);
        mPane->menuLabels = "(no menu)";
        mPane->choice = c.choice;
        // 100,60 is column 2, row 1. The choice comes later and carries no position, so the 7 in
        // the sent message shows that the pane kept the patch found when the menu opened.
        const bool passedOn = Mouse(wxEVT_RIGHT_DOWN, 100, 60);  // on patch 7
        EXPECT_EQ(passedOn, (c.options & 0x01) == 0) << c.name;
        EXPECT_EQ(mPane->menuLabels, c.labels) << c.name;
        EXPECT_EQ(Sent(), c.sent) << c.name;
    }
    // A menu command after the menu closed without a choice sends nothing.
    gui::RestartLibrary();
    // The last table row closed its menu without a choice, so no patch may be left waiting for
    // this Copy command.
    wxCommandEvent stray(wxEVT_MENU, kPatchMenuIdCopy);
    mPane->GetEventHandler()->ProcessEvent(stray);
    EXPECT_EQ(Sent(), "");
}

TEST_F(KxwxColorPatchesExPaneGuiTest, LibraryMessagesReachTheirPaneOnly)
{
    wxColour frame;
    // The neighbouring identifier must leave this pane untouched: patch 3 still has its own grey,
    // 30,30,30, as its frame colour.
    gui::FromLibrary(CmdPatchEvent, kPaneId + 1, 3);
    mPane->GetFrameColor(3, frame);
    EXPECT_EQ(ColourText(frame), "30,30,30") << "another pane's selection";
    gui::FromLibrary(CmdPatchEvent, kPaneId, 3);
    mPane->GetFrameColor(3, frame);
    EXPECT_EQ(ColourText(frame), "255,255,255") << "selected dark patch";
    // The list was not cleared after the message to the other pane, so a single entry also proves
    // that message caused no repaint.
    EXPECT_EQ(mPane->refreshed, std::vector<wxRect>{PatchRect(3)});

    // The first three numbers are the colour and the rest are patch indices, so patches 4 and 7
    // turn red.
    gui::FromLibrary(CmdMarkPatches, 0, 0, 0, "255 0 0 4 7");
    mPane->GetFrameColor(7, frame);
    EXPECT_EQ(ColourText(frame), "255,0,0") << "marks for every pane (target 0)";

    // Outside scroll mode the patch is remembered but nothing scrolls.
    gui::FromLibrary(CmdUICommand, kPaneId, 0, 0, "ScrollToPatch 40");
    EXPECT_EQ(mPane->LastPatch(), 40);
    EXPECT_EQ(mPane->GetViewStart(), wxPoint(0, 0));
    gui::FromLibrary(CmdUICommand, kPaneId, 0, 0, "Other 5");
    EXPECT_EQ(mPane->LastPatch(), 40);
}

TEST_F(KxwxColorPatchesExPaneGuiTest, WheelAndScrollToPatchStayInScrollUnits)
{
    // 100 patches in 5 columns, 20 rows (shape 4: square patches of the
    // cell's width): 21 scroll units of one patch height.
    mPane->SetColors(PatchText(Greys(100)), -5);
    mPane->SetPatchShape(4);
    // Colours, shape and options are all set before UpdateScrollbars, so that the scroll units it
    // works out match them.
    mPane->SetOptions(0x10);
    mPane->UpdateScrollbars();
    int unitX = 0;
    int unitY = 0;
    mPane->GetScrollPixelsPerUnit(&unitX, &unitY);
    ASSERT_GT(unitY, 0);
    const int client = mPane->GetClientSize().y;
    // The division rounds up, so the last unit reaches the bottom even when the rest is not a
    // whole unit: 110 pixels in units of 20 give 6, not 5. The assertion above keeps the divisor
    // from being zero.
    const int limit = (mPane->GetVirtualSize().y - client + unitY - 1) / unitY;
    ASSERT_GT(limit, 6);

    // One notch is a rotation of 120 and moves three lines; negative rotation scrolls down. The
    // result is the new vertical position in scroll units, not pixels.
    auto wheel = [this](int rotation, bool alt) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(mPane);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        event.SetAltDown(alt);
        mPane->GetEventHandler()->ProcessEvent(event);
        return mPane->GetViewStart().y;
    };
    EXPECT_EQ(wheel(-120, false), 3);
    EXPECT_EQ(wheel(-120, true), 3) << "Option held";
    for (int i = 0; i < 10; ++i) wheel(-120, false);
    EXPECT_EQ(mPane->GetViewStart().y, limit) << "stops at the last unit";
    // A move of 1000 units from the end is cut back to the last unit.
    EXPECT_EQ(mPane->UpdateMove(0, 1000), wxPoint(0, limit));
    EXPECT_EQ(wheel(120, false), limit - 3);

    // With the turn above, these make seven turns of three units, enough to come back from the 21
    // units at most to 0.
    wheel(120, false);
    wheel(120, false);
    wheel(120, false);
    wheel(120, false);
    wheel(120, false);
    wheel(120, false);
    ASSERT_EQ(mPane->GetViewStart().y, 0);
    gui::FromLibrary(CmdUICommand, kPaneId, 0, 0, "ScrollToPatch 90");
    // Patch 90 is in row 90 / 5 = 18, so the view starts at 17.
    EXPECT_EQ(mPane->GetViewStart().y, 17) << "row 18 with one row above it";
    EXPECT_TRUE(mPane->GetPatchCoords(90, nullptr));
}

TEST_F(KxwxColorPatchesExPaneGuiTest, SelectionAndMarksShowAsFrames)
{
    struct Case {
        const char* name;
        RGB patch;
        bool selected;
        const char* marks;
        int frameStyle;
        wxColour frame;
    };
    // The channel sum decides the selection's colour: 3 * 128 = 384 gives black, 383 gives white.
    // The close mark 210,190,200 is halved to 105,95,100, and the second frame style moves black a
    // tenth toward white, to 25.
    const Case cases[] = {
        {"plain: frame invisible", {200, 200, 200}, false, "", 0, {200, 200, 200}},
        {"selected light patch", {128, 128, 128}, true, "", 0, {0, 0, 0}},
        {"selected dark patch", {127, 128, 128}, true, "", 0, {255, 255, 255}},
        {"close mark made to stand out",
         {200, 200, 200},
         false,
         "210 190 200 0",
         0,
         {105, 95, 100}},
        {"distant mark", {200, 200, 200}, false, "0 0 255 0", 0, {0, 0, 255}},
        {"selection beats the mark", {200, 200, 200}, true, "0 0 255 0", 0, {0, 0, 0}},
        {"second frame lightened", {128, 128, 128}, true, "", 1, {25, 25, 25}},
    };
    for (const Case& c : cases) {
        // Two patches in one row fill the pane, 100 by 100 each, so x from 0 to 99 belongs to the
        // patch under test.
        mPane->SetColors(PatchText({c.patch, {50, 60, 70}}), 1);
        mPane->SetSelection(c.selected ? 0 : -1);
        // The empty text removes marks left by an earlier row, just as selection -1 above removes
        // the selection.
        mPane->SetSelectedIds(c.marks);
        mPane->SetFrameStyle(static_cast<KxwxColorPatchesPane::FrameStyles>(c.frameStyle));
        const wxImage image = Picture();
        // Midpoints of the four sides (the joins round the corners off).
        for (const wxPoint& edge :
             {wxPoint(50, 0), wxPoint(0, 50), wxPoint(99, 50), wxPoint(50, 99)}) {
            EXPECT_EQ(PixelText(image, edge.x, edge.y), ColourText(c.frame))
                << c.name << " at " << edge.x << "," << edge.y;
        }
        // The centre must keep the patch's own colour, which shows that the frame is an outline
        // and not a fill.
        EXPECT_EQ(image.GetRed(50, 50), static_cast<unsigned char>(c.patch.red))
            << c.name << ": inside";
        EXPECT_EQ(image.GetRed(150, 50), 50) << c.name << ": the other patch";
    }
}

}  // namespace
