// The job processing dialog as the main window makes it and a person meets
// it: a job opened, its wedges stepped through by the buttons and measured
// at the ticks by the stand-in library's default rules, or driven message
// by message where the library's answers would hide what the dialog asks.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/grid.h>

#include "KxDataBase.h"
#include "KxSettingsIds.h"
#include "KxwxPSOGuiActions.h"
#include "KxwxGtk.h"
#include "KxwxPSOJobLayouts_wdr.h"
#include "KxwxServerView.h"

namespace gui {
namespace {

using namespace pso;

std::string Header(int sheets)
{
    KxDataBase header;
    header.SetString("Name", "Job 7");
    header.SetString("Customer", "Shop");
    header.SetString("Machine", "Press 1");
    header.SetInt("NumberOfSheets", sheets);
    return header.WriteToString().c_str();
}

// `count` rows; the row names in `gaps` are entries without a row.
std::string Rows(int count, std::vector<int> gaps = {})
{
    KxDataBase rows;
    for (int i = 0; i < count; ++i) {
        for (int gap : gaps)
            if (gap == i)
                rows.SetString(KxString::printf("gap%d", i), "no row");
        const KxString prefix = KxString::printf("%d/", i);
        rows.SetString(KxString::printf("%sSheet", prefix.c_str()),
                       KxString::printf("%d", i / 3 + 1));
        rows.SetString(KxString::printf("%sPage", prefix.c_str()),
                       KxString::printf("%d", i % 3 + 1));
        rows.SetString(KxString::printf("%sTypeName", prefix.c_str()),
                       KxString::printf("Wedge %d", i));
    }
    return rows.WriteToString().c_str();
}

class PSOJobProcessingGuiTest : public PSOWindowsFixture {
protected:
    PSOJobProcessingGuiTest() : PSOWindowsFixture("none") {}

    wxGrid* Grid() { return dynamic_cast<wxGrid*>(mJobs->FindWindow(kPSOJobGrid)); }
    // The job of seven rows on two sheets: three rows per sheet.
    void OpenSevenRows()
    {
        ShowDialog(kPSOShowJobProcessing, kPSOShowYes);
        Send(CmdPSOJobHeader, 0, 0, Header(2).c_str());
        Send(CmdPSOJobRows, 0, 0, Rows(7).c_str());
    }
};

class PSOJobProcessingDefaultRulesGuiTest : public PSOWindowsFixture {
protected:
    PSOJobProcessingDefaultRulesGuiTest() : PSOWindowsFixture("Default.rules") {}

    // What the start dialog sends for a continued job.
    void OpenSampleJob() { mJobs->Call(KxMessage(CmdPSOJobOpen, kPSOId, 1, KxString(), 0)).Done(); }
    wxGrid* Grid() { return dynamic_cast<wxGrid*>(mJobs->FindWindow(kPSOJobGrid)); }
};

TEST_F(PSOJobProcessingDefaultRulesGuiTest, OpeningAJobShowsItsRowsAndSelectsTheFirstWedge)
{
    // The box shows autosave on from the start, before the library says so.
    EXPECT_TRUE(Checked(mJobs, kPSOJobAutosave));
    OpenSampleJob();
    ASSERT_TRUE(mJobs->IsShown());
    EXPECT_EQ(std::string(mJobs->GetTitle().utf8_str()), "Print shop/Press 2/Sample job");
    ASSERT_EQ(Grid()->GetNumberRows(), 8);
    EXPECT_EQ(mJobs->CurrentRow(), 0);
    EXPECT_EQ(Text(mJobs, kPSOJobWedge), "Tessaline V3");
    EXPECT_EQ(Text(mJobs, kPSOJobPage), "1");
    EXPECT_EQ(Text(mJobs, kPSOJobDescription), "Front, gripper edge");
    // The header came before the rows, and one wedge selection was told.
    const std::vector<Crossing> order = Sent({CmdPSOJobOpen, CmdTestChart});
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1].cmd, CmdTestChart);
    EXPECT_EQ(order[1].data, 0);
    EXPECT_EQ(mJobs->Position().rowsPerSheet, 2);
    EXPECT_FALSE(Enabled(mJobs, kPSOJobPreviousSheet));
    EXPECT_FALSE(Enabled(mJobs, kPSOJobPreviousPage));
    EXPECT_TRUE(Enabled(mJobs, kPSOJobNextSheet));
    EXPECT_TRUE(Enabled(mJobs, kPSOJobNextPage));
}

TEST_F(PSOJobProcessingDefaultRulesGuiTest, WedgesMeasuredAtTicksAreSavedAndTheNextOneFollows)
{
    OpenSampleJob();
    ASSERT_TRUE(WaitUntil([this] { return mJobs->CurrentRow() >= 2; }, 80));
    // Two wedges measured and saved by autosave: rows 0 and 1 are OK, and
    // the library moved to the second sheet.
    const std::vector<Crossing> saves = SentToLibrary(CmdPSOWedgeSave);
    EXPECT_GE(saves.size(), 2u);
    EXPECT_EQ(mJobs->Position().sheet, 2);
    EXPECT_EQ(Text(mJobs, kPSOJobSheet), "2/4");
    EXPECT_NE(Grid()->GetCellBackgroundColour(0, 0), Grid()->GetCellBackgroundColour(2, 0));
    EXPECT_TRUE(Enabled(mJobs, kPSOJobPreviousSheet));
    // The save button follows the status line.
    EXPECT_EQ(Enabled(mJobs, kPSOJobSaveAndNext),
              Text(mJobs, kPSOJobStatus) == "PSOStatusWedgeDataComplete");
    SaveScreenshot(mJobs, "PSOJobProcessingDialog");
}

TEST_F(PSOJobProcessingGuiTest, NavigationAsksTheLibraryForTheClampedRow)
{
    OpenSevenRows();
    ASSERT_EQ(Grid()->GetNumberRows(), 7);
    const struct {
        const char* name;
        int row;
        int sheet;
        int button;
        std::optional<int> requested;
    } cases[] = {
        {"previous page at row 0 of sheet 2 asks for row -1", 0, 2, kPSOJobPreviousPage, -1},
        {"previous page at row 4", 4, 2, kPSOJobPreviousPage, 3},
        {"next page at row 2", 2, 1, kPSOJobNextPage, 3},
        {"next page at the last wedge", 5, 2, kPSOJobNextPage, std::nullopt},
        {"previous sheet at row 4", 4, 2, kPSOJobPreviousSheet, 1},
        {"next sheet at row 1", 1, 1, kPSOJobNextSheet, 4},
        {"next sheet at row 5 stays in the grid", 5, 1, kPSOJobNextSheet, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Send(CmdPSOWedgeRow, c.row, c.sheet);
        ASSERT_EQ(mJobs->CurrentRow(), c.row);
        const size_t before = SentToLibrary(CmdPSOWedgeRow).size();
        Click(mJobs, c.button);
        const std::vector<Crossing> sent = SentToLibrary(CmdPSOWedgeRow);
        if (!c.requested) {
            EXPECT_EQ(sent.size(), before);
            continue;
        }
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().data, *c.requested);
        EXPECT_EQ(sent.back().data2, 1);
        // Nobody answered: the selection stays.
        EXPECT_EQ(mJobs->CurrentRow(), c.row);
    }
}

TEST_F(PSOJobProcessingGuiTest, SaveAtTheLastWedgeOnlySaves)
{
    OpenSevenRows();
    Send(CmdPSOWedgeRow, 5, 2);
    const size_t rows = SentToLibrary(CmdPSOWedgeRow).size();
    Click(mJobs, kPSOJobSaveAndNext);
    EXPECT_EQ(SentToLibrary(CmdPSOWedgeSave).size(), 1u);
    EXPECT_EQ(SentToLibrary(CmdPSOWedgeRow).size(), rows);
    // A click on the seventh row asks for it; only the answer moves there.
    ClickCell(Grid(), 6, 1);
    ASSERT_EQ(SentToLibrary(CmdPSOWedgeRow).size(), rows + 1);
    EXPECT_EQ(SentToLibrary(CmdPSOWedgeRow).back().data, 6);
    EXPECT_EQ(mJobs->CurrentRow(), 5);
}

TEST_F(PSOJobProcessingGuiTest, AJobOfNoSheetsCountsAsOneSheet)
{
    ShowDialog(kPSOShowJobProcessing, kPSOShowYes);
    Send(CmdPSOJobHeader, 0, 0, Header(0).c_str());
    Send(CmdPSOJobRows, 0, 0, Rows(3).c_str());
    EXPECT_EQ(mJobs->Position().sheets, 1);
    EXPECT_EQ(mJobs->Position().rowsPerSheet, 3);
    Click(mJobs, kPSOJobNextPage);
    ASSERT_FALSE(SentToLibrary(CmdPSOWedgeRow).empty());
    EXPECT_EQ(SentToLibrary(CmdPSOWedgeRow).back().data, 1);
}

TEST_F(PSOJobProcessingGuiTest, EntriesWithoutARowLeaveNoGap)
{
    Send(CmdPSOJobHeader, 0, 0, Header(1).c_str());
    Send(CmdPSOJobRows, 0, 0, Rows(3, {1}).c_str());
    ASSERT_EQ(Grid()->GetNumberRows(), 3);
    EXPECT_EQ(std::string(Grid()->GetCellValue(1, 2).utf8_str()), "Wedge 1");
    EXPECT_EQ(std::string(Grid()->GetRowLabelValue(2).utf8_str()), "3");
    EXPECT_EQ(mJobs->Position().rowsPerSheet, 3);
    // Row status reaches the row the library means; a row beyond the grid
    // changes nothing.
    const wxColour before = Grid()->GetCellBackgroundColour(2, 0);
    Send(CmdPSORowStatus, 2, 1);
    EXPECT_NE(Grid()->GetCellBackgroundColour(2, 0), before);
    Send(CmdPSORowStatus, 9, 1);
}

TEST_F(PSOJobProcessingGuiTest, WedgeStatusAndAutosave)
{
    OpenSevenRows();
    Send(CmdPSOWedgeStatus, 1);
    EXPECT_EQ(Text(mJobs, kPSOJobStatus), "PSOStatusWedgeDataIncomplete");
    EXPECT_FALSE(Enabled(mJobs, kPSOJobSaveAndNext));
    EXPECT_TRUE(SentToLibrary(CmdPSOWedgeSave).empty());

    // Autosave is on from Init: a complete wedge is saved and the next one
    // asked for.
    Send(CmdPSOWedgeStatus, 2);
    EXPECT_EQ(Text(mJobs, kPSOJobStatus), "PSOStatusWedgeDataComplete");
    EXPECT_TRUE(Enabled(mJobs, kPSOJobSaveAndNext));
    const std::vector<Crossing> order = Sent({CmdPSOWedgeSave, CmdPSOWedgeRow});
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].cmd, CmdPSOWedgeSave);
    EXPECT_EQ(order[1].data, 1);

    // Only 1 switches autosave on.
    Send(CmdPSOAutosave, 2);
    EXPECT_FALSE(Checked(mJobs, kPSOJobAutosave));
    Send(CmdPSOWedgeStatus, 2);
    EXPECT_EQ(SentToLibrary(CmdPSOWedgeSave).size(), 1u);
    Check(mJobs, kPSOJobAutosave, true);
    ASSERT_FALSE(SentToLibrary(CmdPSOAutosave).empty());
    EXPECT_EQ(SentToLibrary(CmdPSOAutosave).back().data, 1);
    EXPECT_TRUE(mJobs->Autosave());
}

// Every close of the dialog closes the job, a hidden dialog's too: the
// library's close (1101) hides the dialog and leaves its job open. Only the
// close of a dialog seen standing where it shows saves its placement.
TEST_F(PSOJobProcessingGuiTest, EveryCloseClosesTheJob)
{
    const auto closes = [] {
        std::vector<int32_t> data;
        for (const Crossing& sent : SentToLibrary(CmdPSOJobOpen)) data.push_back(sent.data);
        return data;
    };
    const auto placements = [] {
        size_t stored = 0;
        const std::string key = std::string(kKxPlacementKeyPrefix) + "PSOJobProcessingDialog";
        for (const Crossing& sent : SentToLibrary(CmdPrefValue))
            if (KxIsStoredPlacement(sent.cmd, sent.data, sent.text.c_str()) &&
                sent.text.rfind(key, 0) == 0)
                ++stored;
        return stored;
    };
    ShowDialog(kPSOShowJobProcessing, kPSOShowYes);
    ASSERT_TRUE(mJobs->IsShown());
    mJobs->DoClose();  // as the library's 1101 closes it
    EXPECT_FALSE(mJobs->IsShown());
    EXPECT_EQ(closes(), std::vector<int32_t>());
    const size_t stored = placements();
    mJobs->Close();
    mJobs->Close();
    EXPECT_EQ(closes(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(placements(), stored);

    // Seen standing where it shows, it has a placement to store.
    mJobs->Show(true);
    ASSERT_TRUE(gui::WaitUntil([this] { return KxwxServerShowsAsToolkit(*mJobs); }));
    ASSERT_TRUE(gui::WaitUntil([this] { return KxwxGtk::StandsPlaced(*mJobs); }));
    mJobs->Close();
    EXPECT_FALSE(mJobs->IsShown());
    EXPECT_EQ(closes(), (std::vector<int32_t>{0, 0, 0}));
    // It stored where it stood as it showed, and stores again as it closes.
    EXPECT_EQ(placements(), stored + 2);
}

TEST_F(PSOJobProcessingGuiTest, AMalformedRowListChangesNothing)
{
    OpenSevenRows();
    Send(CmdPSOJobRows, 0, 0, "0 =\n{\n\tSheet = 1\n}\nlast");
    EXPECT_EQ(Grid()->GetNumberRows(), 7);
    Send(CmdPSOJobHeader, 0, 0, "NumberOfSheets=5");
    EXPECT_EQ(mJobs->Position().sheets, 2);
}

}  // namespace
}  // namespace gui
