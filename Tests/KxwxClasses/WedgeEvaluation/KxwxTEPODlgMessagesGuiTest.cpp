// The main window driven by the library's messages about the instrument,
// the measurement and its patches, as the library sends them.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>

#include "KxMessageCmd.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxTEPODlgGuiFixture.h"

namespace {

using gui::SentToLibrary;
using kxtest::kMainWindow;

// The chart format of the gray balance strip: one row.
constexpr int32_t kOneRow = 1;

class KxwxTEPODlgMessagesGuiTest : public gui::TEPODlgFixture {
protected:
    KxwxCmpColorPatchesPane* Chart() { return Find<KxwxCmpColorPatchesPane>(PATPatchPane); }
    // The report pages exist, and another page than Measure is shown.
    void ShowInfoPage()
    {
        Send(CmdStartup, 1);
        Book()->SetSelection(kTEPOPageInfo);
    }
};

// ---------------------------------------------------------------- framework codes

// The library's freeze of its windows leaves the main window painting.
TEST_F(KxwxTEPODlgMessagesGuiTest, FreezeDoesNotApplyToTheMainWindow)
{
    Send(CmdUICommand, 0, 0, "Freeze");
    EXPECT_FALSE(mWindow->IsFrozen());
}

// The library's reconnect runs the same selection as the instrument choice.
TEST_F(KxwxTEPODlgMessagesGuiTest, ReconnectSelectsTheShownInstrumentAgain)
{
    Send(CmdAddDevice, 0, 0, "Virtual instrument");
    Send(CmdDeviceListDone, 0);
    Send(CmdReconnectDevice);
    std::vector<int32_t> devices;
    for (const gui::Crossing& crossing : SentToLibrary(CmdSelectDevice))
        devices.push_back(crossing.data);
    // None, the shown one, chosen, and the end of the selection.
    EXPECT_EQ(devices, (std::vector<int32_t>{-1, 0, -3, -1}));
}

// ---------------------------------------------------------------- instrument

TEST_F(KxwxTEPODlgMessagesGuiTest, ConnectingAndCalibratingMakesTheModesUsable)
{
    Send(CmdItemUpdate, CmdMeasureMode, 0, "Spot");
    Send(CmdDeviceStatus, kKxDeviceAttached, 0, "");
    EXPECT_EQ(Text(PATDeviceStatusText), "Device attached");
    EXPECT_TRUE(Enabled(PATDeviceConnectBtn));

    Send(CmdDeviceStatus, kKxDeviceConnected, 0, "Connected");
    EXPECT_EQ(Text(PATDeviceConnectBtn), "Disconnect");
    EXPECT_EQ(Text(PATDeviceStatusText), "Connected");
    EXPECT_FALSE(Enabled(PATMeasureModeChsr));

    Send(CmdCalibrationState, 1, 0, "Instrument calibrated");
    EXPECT_FALSE(Enabled(PATMeasureModeChsr));
    Send(CmdDeviceStatus, kKxDeviceConnected, 0, "Ready to measure");
    EXPECT_EQ(Text(PATDeviceStatusText), "Ready to measure");
    EXPECT_TRUE(Enabled(PATMeasureModeChsr));
    EXPECT_TRUE(Enabled(PATDeviceMeasCondChsr));
    EXPECT_EQ(Text(PATMeasuredChartText), "Ready to measure");
}

TEST_F(KxwxTEPODlgMessagesGuiTest, AnInstrumentNotFoundClearsItsFieldsAndTheConnectButton)
{
    Send(CmdDeviceSerial, 0, 0, "10709-A");
    Send(CmdDeviceFilter, 0, 0, "UV cut");
    EXPECT_EQ(Text(PATDeviceSerialText), "10709-A");
    EXPECT_EQ(Text(PATDeviceFilterText), "On");
    Send(CmdCalibrationState, 1);
    Send(CmdDeviceStatus, kKxDeviceConnected);
    Send(CmdDeviceStatus, kKxDeviceNotFound, 0, "No instrument");
    EXPECT_EQ(Text(PATDeviceStatusText), "Not found");
    EXPECT_EQ(Text(PATDeviceConnectBtn), "Connect");
    EXPECT_FALSE(Enabled(PATDeviceConnectBtn));
    EXPECT_EQ(Text(PATDeviceSerialText), "-");
    EXPECT_EQ(Text(PATDeviceFilterText), "-");
    EXPECT_FALSE(Enabled(PATMeasureModeChsr));
}

TEST_F(KxwxTEPODlgMessagesGuiTest, FilterNoneIsNoFilter)
{
    auto* warning = Find<wxStaticBitmap>(PATDeviceFilterBitmap);
    ASSERT_NE(warning, nullptr);
    Send(CmdDeviceFilter, 0, 0, "D50");
    EXPECT_EQ(Text(PATDeviceFilterText), "On");
    EXPECT_FALSE(warning->GetToolTipText().empty());
    Send(CmdDeviceFilter, 0, 0, "None");
    EXPECT_EQ(Text(PATDeviceFilterText), "-");
    EXPECT_TRUE(warning->GetToolTipText().empty());
}

// A thousand changes of a status picture show the same few bitmaps: the
// toolkit keeps what it draws a bitmap from while the bitmap lives, so a
// bitmap made anew for each change would grow the memory with every one.
TEST_F(KxwxTEPODlgMessagesGuiTest, AThousandStatusChangesShowOneBitmapPerPicture)
{
    constexpr int kChanges = 1000;
    const struct {
        const char* what;
        int picture;
        std::function<void(int)> change;
    } cases[] = {
        {"the instrument's status", PATDeviceStatusBitmap,
         [this](int i) {
             Send(CmdDeviceStatus, i % 2 == 0 ? kKxDeviceConnected : kKxDeviceNotConnected);
         }},
        {"the Measure page's status line", PATCurrentStatusBitmap,
         [this](int i) {
             Send(CmdCurrentStatusText, 0, 0, i % 2 == 0 ? "Measure the strip" : "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* control = Find<wxStaticBitmap>(c.picture);
        ASSERT_NE(control, nullptr);
        // Each bitmap shown is kept, so that none is freed and its memory
        // taken by the next: what is counted is the bitmaps made.
        std::vector<wxBitmap> shown;
        std::set<const wxRefCounter*> made;
        for (int i = 0; i < kChanges; ++i) {
            c.change(i);
            shown.push_back(control->GetBitmap());
            ASSERT_TRUE(shown.back().IsOk());
            made.insert(shown.back().GetRefData());
        }
        // Two pictures, one bitmap each.
        EXPECT_EQ(made.size(), 2u);
    }
}

TEST_F(KxwxTEPODlgMessagesGuiTest, ConditionsAppearWithTheirList)
{
    // Choosing an instrument hides its predecessor's conditions.
    Send(CmdSelectDevice, 0);
    EXPECT_FALSE(Shown(PATDeviceMeasCondChsr));
    Send(CmdConditionList, -5, 0, "M0 (no filter)\nM1 (D50)\nM2 (UV cut)");
    EXPECT_TRUE(Shown(PATDeviceMeasCondChsr));
    EXPECT_EQ(Choices(PATDeviceMeasCondChsr),
              (std::vector<std::string>{"M0 (no filter)", "M1 (D50)", "M2 (UV cut)"}));
    Send(CmdSelectCondition, 2);
    EXPECT_EQ(Find<wxChoice>(PATDeviceMeasCondChsr)->GetSelection(), 2);
}

TEST_F(KxwxTEPODlgMessagesGuiTest, MeasurementModesAreListedByItemUpdates)
{
    for (const char* mode : {"Spot", "Scan"}) Send(CmdItemUpdate, CmdMeasureMode, 0, mode);
    Send(CmdItemUpdate, CmdMeasureMode, -2, "ignored");
    EXPECT_EQ(Choices(PATMeasureModeChsr), (std::vector<std::string>{"Spot", "Scan"}));
    Send(CmdMeasureMode, 1);
    EXPECT_EQ(Find<wxChoice>(PATMeasureModeChsr)->GetSelection(), 1);
    Send(CmdItemUpdate, CmdMeasureMode, -1);
    EXPECT_TRUE(Choices(PATMeasureModeChsr).empty());
}

TEST_F(KxwxTEPODlgMessagesGuiTest, AnInstrumentWithoutOptionDialogHasNoOptionsButton)
{
    Send(CmdDeviceOptionsDialog, 0, 0, "Virtual instrument");
    EXPECT_FALSE(Shown(PATDeviceOptionsToggleBtn));
    EXPECT_FALSE(Enabled(PATDeviceOptionsToggleBtn));
    // Showing a dialog that does not exist shows nothing.
    Send(CmdDeviceOptionsDialog, 1);
    EXPECT_FALSE(Shown(PATDeviceOptionsToggleBtn));
}

TEST_F(KxwxTEPODlgMessagesGuiTest, MeasuringLocksTheInstrumentChoiceUntilUnlocked)
{
    // The library locks the selection while it measures (data2 0) and
    // unlocks it afterwards (data2 1); a locked control takes no input.
    ExpectItemUpdateSwitches(CmdMeasureStartStop, 0, 1, {PATDeviceChsr, PATDeviceConnectBtn});
}

TEST_F(KxwxTEPODlgMessagesGuiTest, MeasurePageScreenshotWhileMeasuring)
{
    // The chart's patches come before the instrument and are the reference.
    const std::string colors = Record("GrayBalance.colors");
    Send(CmdPatchColors, kOneRow, 0, colors.c_str());
    Send(CmdDeviceSerial, 0, 0, "10709-A");
    Send(CmdDeviceFilter, 0, 0, "UV cut");
    Send(CmdCalibrationState, 1, 0, "Instrument calibrated");
    Send(CmdDeviceStatus, kKxDeviceConnected, 0, "Ready to measure");
    Send(CmdCurrentStatusText, 0, 0, "Measure the control strip");
    Send(CmdMeasureStatusLine, 0, 0, "Measuring...");
    Send(CmdPatchColors, kOneRow, 0, colors.c_str());
    EXPECT_GT(Chart()->GetCount(), 0);
    gui::SaveScreenshot(mWindow, "KxwxTEPODlg-MeasureConnected");
}

// ---------------------------------------------------------------- boxes

TEST_F(KxwxTEPODlgMessagesGuiTest, PatchLimitAlertNamesTheLimit)
{
    gui::ModalAnswers answers;
    answers.ExpectMessageBox(wxID_OK);
    Send(CmdAlertMessage, -CmdMaxPatches, 250, "At most <LIMIT> patches, not <limit>.");
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].message, "At most 250 patches, not <limit>.");
    EXPECT_EQ(answers.Boxes()[0].caption, "Error");
    EXPECT_EQ(Text(PATCurrentStatusText), "");
}

TEST_F(KxwxTEPODlgMessagesGuiTest, InstrumentErrorEndsTheCalibration)
{
    Send(CmdCalibrationState, 1);
    gui::ModalAnswers answers;
    answers.ExpectMessageBox(wxID_OK);
    Send(CmdErrorMessage, kKxDeviceError, 0, "Lamp failure");
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].message, "Lamp failure");
    // Connected, but no longer calibrated.
    Send(CmdDeviceStatus, kKxDeviceConnected);
    EXPECT_EQ(Text(PATDeviceStatusText), "Connected");
    EXPECT_FALSE(Enabled(PATMeasureModeChsr));
}

TEST_F(KxwxTEPODlgMessagesGuiTest, OtherErrorsGoToTheStatusLine)
{
    gui::ModalAnswers answers;
    answers.ExpectMessageBox(wxID_OK);
    Send(CmdErrorMessage, 0, 0, "File not readable");
    EXPECT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(Text(PATCurrentStatusText), "File not readable");
}

TEST_F(KxwxTEPODlgMessagesGuiTest, ChangePageOnlyShowsItsBox)
{
    gui::ModalAnswers answers;
    answers.ExpectMessageBox(wxID_OK);
    const std::string before = Text(PATDeviceStatusText);
    Send(CmdDeviceStatus, kKxDeviceChangePage, 0, "Turn the page");
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].caption, "Change page");
    EXPECT_EQ(Text(PATDeviceStatusText), before);
    EXPECT_EQ(Text(PATMeasuredChartText), "");
}

// ---------------------------------------------------------------- measuring

TEST_F(KxwxTEPODlgMessagesGuiTest, PatchesReachTheChartOnlyOnTheMeasurePage)
{
    const std::string colors = Record("GrayBalance.colors");
    ASSERT_FALSE(colors.empty());
    Send(CmdPatchColors, kOneRow, 0, colors.c_str());
    ASSERT_GT(Chart()->GetPatchCount(), 0);
    // Without an instrument the patches are their own comparison.
    EXPECT_EQ(Chart()->GetCmpPatchCount(), Chart()->GetPatchCount());

    Send(CmdPatchColors, kOneRow, 0, "");
    ShowInfoPage();
    Send(CmdPatchColors, kOneRow, 0, colors.c_str());
    EXPECT_EQ(Chart()->GetPatchCount(), 0);
}

TEST_F(KxwxTEPODlgMessagesGuiTest, MeasuredPatchesOfAnInstrumentKeepTheReference)
{
    Send(CmdDeviceStatus, kKxDeviceConnected);
    Send(CmdPatchColors, kOneRow, 0, Record("GrayBalance.colors").c_str());
    EXPECT_GT(Chart()->GetPatchCount(), 0);
    EXPECT_EQ(Chart()->GetCmpPatchCount(), 0);
}

TEST_F(KxwxTEPODlgMessagesGuiTest, CompletionIsAcknowledgedOnceForEachNewText)
{
    Send(CmdMeasurementState, 1, 1, "Measurement complete");
    EXPECT_EQ(Text(PATMeasuredChartText), "Measurement complete");
    std::vector<gui::Crossing> acks = SentToLibrary(CmdMeasureStartStop);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].data, 2);
    EXPECT_EQ(acks[0].target, kMainWindow);
    // Complete: the evaluation is asked for.
    EXPECT_EQ(SentToLibrary(CmdEvaluation).size(), 1u);

    // The library repeats it until acknowledged; the same text is no news.
    Send(CmdMeasurementState, 1, 1, "Measurement complete");
    EXPECT_EQ(SentToLibrary(CmdMeasureStartStop).size(), 1u);
    Send(CmdMeasurementState, 1, 1, "Measurement complete (2)");
    EXPECT_EQ(SentToLibrary(CmdMeasureStartStop).size(), 2u);
}

TEST_F(KxwxTEPODlgMessagesGuiTest, CompletionWaitsForTheMeasurePage)
{
    ShowInfoPage();
    Send(CmdMeasurementState, 1, 1, "Measurement complete");
    EXPECT_TRUE(SentToLibrary(CmdMeasureStartStop).empty());
    EXPECT_EQ(Text(PATMeasuredChartText), "");
    Book()->SetSelection(kTEPOPageMeasure);
    Send(CmdMeasurementState, 1, 1, "Measurement complete");
    EXPECT_EQ(SentToLibrary(CmdMeasureStartStop).size(), 1u);
}

TEST_F(KxwxTEPODlgMessagesGuiTest, StatusLineSkipsTextsForNoSpace)
{
    Send(CmdMeasureStatusLine, 0, 0, "Measuring...");
    EXPECT_EQ(Text(PATMeasureStatusText), "Measuring...");
    Send(CmdMeasureStatusLine, 0, 0, "NoSpace: 3 patches");
    EXPECT_EQ(Text(PATMeasureStatusText), "Measuring...");
}

TEST_F(KxwxTEPODlgMessagesGuiTest, CurrentStatusTextIsShownOnce)
{
    Send(CmdCurrentStatusText, 0, 0, "Measure the control strip");
    EXPECT_EQ(Text(PATCurrentStatusText), "Measure the control strip");
    Send(CmdCurrentStatusText, 0, 0, "");
    EXPECT_EQ(Text(PATCurrentStatusText), "");
}

}  // namespace
