// The main window's user events and flows as a person meets them: clicks
// and choices arrive as the toolkit's events on the real window, and what
// the window asks of the library is read from the transcript.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "GuiHarness.h"
#include "KxCommObject.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
#include "KxShownName.h"
#include "KxwxApp.h"
#include "KxwxGuiActions.h"
#include "KxwxItem.h"
#include "KxwxLabelDialog.h"
#include "KxwxMsgDlg.h"
#include "KxwxStdDialogs.h"
#include "KxwxTEPODlg.h"
#include "KxwxTEPODlgGuiFixture.h"
#include "KxwxTools.h"
#include "KxwxGtkDialogAnswer.h"
#include "wxTEPO_wdr.h"

namespace {

using kxtest::operator<<;

using gui::Crossing;
using gui::FromLibrary;
using gui::SentToLibrary;

using kxtest::kMainWindow;

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// The library's lock of the Measure page while it measures (message 3 with
// data 8105): data2 1 unlocks.
constexpr int32_t kUnlock = 1;
constexpr int32_t kLock = 0;

// What crossed to the library from the transcript's entry `from` on, as
// "cmd:data" or "cmd:data:text", in order: with these commands, or all.
std::vector<std::string> SentFrom(size_t from, std::initializer_list<int32_t> commands = {})
{
    std::vector<std::string> lines;
    const std::vector<Crossing> transcript = gui::Transcript();
    for (size_t i = from; i < transcript.size(); ++i) {
        const Crossing& crossing = transcript[i];
        if (crossing.verb == "expect" &&
            (commands.size() == 0 ||
             std::find(commands.begin(), commands.end(), crossing.cmd) != commands.end()))
            lines.push_back(gui::Brief(crossing));
    }
    return lines;
}

std::vector<std::string> Sent(std::initializer_list<int32_t> commands)
{
    return SentFrom(0, commands);
}

// A file chooser answered by the test: it keeps what the window asked for.
struct ChooserAnswer {
    int button = wxID_CANCEL;
    std::string path;
    // Seen on the chooser.
    int shown = 0;
    std::string wildcard;
    std::string directory;
    long style = 0;
    std::vector<std::string> offered;  // of the names below, by the first filter
};

// File names the real GTK chooser's first filter is asked about.
const std::vector<std::string> kProbeNames = {"wedge.txt", "WEDGE.TXT", "Wedge.Cxf", "scan.it8",
                                              "notes.pdf"};

class KxwxTEPODlgFlowsGuiTest : public gui::TEPODlgFixture {
protected:
    // The window on screen, as a person meets it.
    void SetUp() override
    {
        gui::TEPODlgFixture::SetUp();
        mWindow->Show();
        ASSERT_TRUE(gui::WaitUntil([this] { return mWindow->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        KxwxSetFileChooserRunner(nullptr);
        gui::TEPODlgFixture::TearDown();
    }

    // The library's start-up: instruments, the chart lists, the first chart.
    void SendStartupLists()
    {
        const char* const devices[] = {"Virtual instrument", "eXact"};
        for (int32_t id = 0; id < 2; ++id)
            FromLibrary(CmdAddDevice, kMainWindow, id, 0, devices[id]);
        FromLibrary(CmdDeviceListDone, kMainWindow, 0);
        FromLibrary(CmdTestChart, kMainWindow, -2);
        for (const char* chart : {"Import Measurement...", "", "Gray balance strip", "TVI wedge"})
            FromLibrary(CmdTestChart, kMainWindow, -1, 0, chart);
        FromLibrary(CmdTestChart, kMainWindow, 0);
    }

    // The person turns to the page that holds the control; a chart's
    // evaluation has opened the result pages.
    void TurnToPageOf(int id)
    {
        auto* book = Find<wxNotebook>(PATNotebook);
        for (size_t page = 0; page < book->GetPageCount(); ++page) {
            if (!book->GetPage(page)->IsDescendant(mWindow->FindWindow(id)))
                continue;
            if (page >= kTEPOPageEvaluation)
                Send(CmdEvaluation, 0, 0, Record("Evaluation.txt").c_str());
            book->SetSelection(page);
        }
    }

    // A click or choice of the person in the window on screen.
    void ClickButton(int id) { gui::Click(mWindow, id); }
    void ClickRadio(int id) { gui::Click(mWindow, id); }
    void Choose(int id, int index) { gui::Choose(mWindow, id, index); }

    // The library says the measurement is complete.
    void CompleteMeasurement(const char* text = "Tessaline V3 measured")
    {
        FromLibrary(CmdMeasurementState, kMainWindow, 1, 1, text);
    }

    void AnswerChooser(ChooserAnswer& answer)
    {
        KxwxSetFileChooserRunner([&answer](wxFileDialog& chooser) {
            ++answer.shown;
            answer.wildcard = chooser.GetWildcard().utf8_string();
            answer.directory = chooser.GetDirectory().utf8_string();
            answer.style = chooser.GetWindowStyle();
            answer.offered = KxwxGtkFirstFilterOffers(chooser, kProbeNames);
            KxwxFileChoice choice;
            choice.button = answer.button;
            if (answer.button == wxID_OK)
                choice.paths.Add(wxString::FromUTF8(answer.path));
            return choice;
        });
    }
};

// ---------------------------------------------------------------- charts

TEST_F(KxwxTEPODlgFlowsGuiTest, AWedgeRadioAsksForItsChartAndDropsTheResult)
{
    SendStartupLists();
    CompleteMeasurement();
    ClickRadio(PATTessalineV21Radio);
    EXPECT_EQ(Sent({CmdTestChart}), (std::vector<std::string>{"8107:2"}));
    EXPECT_EQ(SentToLibrary(CmdTestChart)[0].target, kMainWindow);
    // The same completion text counts again for the new chart.
    CompleteMeasurement();
    EXPECT_EQ(SentToLibrary(CmdEvaluation).size(), 2u);
}

// Stands for a message handler that selects a radio while the library's
// message is being delivered.
class ClickDuringBroadcast : public KxCommObject {
public:
    ClickDuringBroadcast(std::function<void()> click)
        : KxCommObject(kMainWindow, true), mClick(click)
    {
    }
    void DoMessage(const KxMessage& message) override
    {
        if (message.GetCmd() == CmdUICommand)
            mClick();
    }

private:
    std::function<void()> mClick;
};

TEST_F(KxwxTEPODlgFlowsGuiTest, ARadioSelectedWhileAMessageIsDeliveredSendsNothing)
{
    SendStartupLists();
    auto* handler = new ClickDuringBroadcast([this]() {
        ClickRadio(PATTessalineV22Radio);
        ClickRadio(PATOtherWedgesRadio);
    });
    FromLibrary(CmdUICommand, kMainWindow, 0, 0, "nothing");
    handler->Delete();
    EXPECT_TRUE(SentToLibrary(CmdTestChart).empty());
}

TEST_F(KxwxTEPODlgFlowsGuiTest, ALockedChartSelectionShowsTheChartButTakesNoInput)
{
    SendStartupLists();
    mWindow->UpdateTestChartSelection(4, false);
    EXPECT_TRUE(Find<wxRadioButton>(PATOtherWedgesRadio)->GetValue());
    auto* others = Find<wxChoice>(PATOtherWedgesChsr);
    EXPECT_EQ(others->GetSelection(), 1);
    EXPECT_FALSE(others->IsEnabled());
    // Drawn as they are, with no freeze that would leave them empty once
    // exposed again.
    for (int id : {PATTessalineV3Radio, PATOtherWedgesRadio}) {
        EXPECT_FALSE(Find<wxWindow>(id)->IsFrozen()) << id;
        EXPECT_FALSE(Find<wxWindow>(id)->IsEnabled()) << id;
    }
    // Nothing selected before: the current chart stays.
    mWindow->UpdateTestChartSelection(-1, true);
    EXPECT_EQ(mWindow->GetTestChartSelection(), 4);
    EXPECT_TRUE(others->IsEnabled());
    for (int id : {PATTessalineV3Radio, PATOtherWedgesRadio}) {
        EXPECT_FALSE(Find<wxWindow>(id)->IsFrozen()) << id;
        EXPECT_TRUE(Find<wxWindow>(id)->IsEnabled()) << id;
    }
}

TEST_F(KxwxTEPODlgFlowsGuiTest, AScopedFreezeThawsEveryControlAndLeavesItsState)
{
    wxWindow* choice = Find<wxWindow>(PATDeviceChsr);
    wxWindow* connect = Find<wxWindow>(PATDeviceConnectBtn);
    choice->Freeze();
    connect->Disable();
    {
        KxwxFreezeDeviceSelection devices(mWindow, true);
        EXPECT_TRUE(connect->IsFrozen());
    }
    EXPECT_FALSE(choice->IsFrozen());
    EXPECT_FALSE(connect->IsFrozen());
    EXPECT_FALSE(connect->IsEnabled());
}

TEST_F(KxwxTEPODlgFlowsGuiTest, OthersShowsTheLastChartEnabledWithTheChartBox)
{
    SendStartupLists();
    ClickRadio(PATOtherWedgesRadio);
    auto* others = Find<wxChoice>(PATOtherWedgesChsr);
    EXPECT_EQ(others->GetSelection(), 2);
    EXPECT_TRUE(others->IsEnabled());
    Choose(PATOtherWedgesChsr, 3);
    ClickRadio(PATTessalineV3Radio);
    ClickRadio(PATOtherWedgesRadio);
    EXPECT_EQ(others->GetSelection(), 3);
    EXPECT_EQ(Sent({CmdTestChart}),
              (std::vector<std::string>{"8107:5", "8107:6", "8107:0", "8107:6"}));

    // While a job's sheets are measured the chart box is disabled: "Others"
    // and its list are out of reach.
    KxwxItem(PATTestchartSizer).Enable(false);
    EXPECT_FALSE(Enabled(PATOtherWedgesRadio));
    EXPECT_FALSE(others->IsEnabled());
}

// A chart picked from the list while a wedge radio is on: the radios name
// the chart that is chosen.
TEST_F(KxwxTEPODlgFlowsGuiTest, PickingAnOtherChartSwitchesOthersOn)
{
    SendStartupLists();
    // "Others" opens the list; back on a wedge radio it stays open.
    ClickRadio(PATOtherWedgesRadio);
    const size_t before = SentToLibrary(CmdTestChart).size();
    ClickRadio(PATTessalineV22Radio);
    Choose(PATOtherWedgesChsr, 3);
    EXPECT_TRUE(Find<wxRadioButton>(PATOtherWedgesRadio)->GetValue());
    EXPECT_FALSE(Find<wxRadioButton>(PATTessalineV22Radio)->GetValue());
    EXPECT_EQ(mWindow->GetTestChartSelection(), 6);
    std::vector<std::string> charts = Sent({CmdTestChart});
    charts.erase(charts.begin(), charts.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(charts, (std::vector<std::string>{"8107:1", "8107:6"}));
}

TEST_F(KxwxTEPODlgFlowsGuiTest, TheSeparatorCannotStaySelected)
{
    SendStartupLists();
    ClickRadio(PATOtherWedgesRadio);
    Choose(PATOtherWedgesChsr, 1);
    EXPECT_EQ(Find<wxChoice>(PATOtherWedgesChsr)->GetSelection(), 2);
    EXPECT_EQ(Sent({CmdTestChart}), (std::vector<std::string>{"8107:5", "8107:5"}));
}

// ---------------------------------------------------------------- import

TEST_F(KxwxTEPODlgFlowsGuiTest, TheFirstOtherEntryImportsAChosenFileOfAnyLetterCase)
{
    SendStartupLists();
    FromLibrary(CmdPrefValue, kMainWindow, 0, 0, "/tmp");
    ChooserAnswer answer;
    answer.button = wxID_OK;
    answer.path = "/tmp/WEDGE.TXT";
    AnswerChooser(answer);
    ClickRadio(PATOtherWedgesRadio);
    Choose(PATOtherWedgesChsr, 0);

    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(answer.directory, "/tmp");
    EXPECT_FALSE(answer.style & wxFD_MULTIPLE);
    EXPECT_EQ(answer.wildcard.find(";|"), std::string::npos) << answer.wildcard;
    EXPECT_EQ(answer.offered,
              (std::vector<std::string>{"wedge.txt", "WEDGE.TXT", "Wedge.Cxf", "scan.it8"}));
    // The import stops a measurement first; no chart is asked for.
    EXPECT_EQ(Sent({CmdMeasureStartStop, CmdOpenFile, CmdTestChart}),
              (std::vector<std::string>{"8107:5", "8105:0", "6:0:/tmp/WEDGE.TXT"}));
    EXPECT_EQ(Find<wxNotebook>(PATNotebook)->GetSelection(), kTEPOPageMeasure);
}

TEST_F(KxwxTEPODlgFlowsGuiTest, ACancelledChooserImportsNothing)
{
    ChooserAnswer answer;
    AnswerChooser(answer);
    wxCommandEvent menu(wxEVT_MENU, kTEPOMenuImport);
    mWindow->GetEventHandler()->ProcessEvent(menu);
    EXPECT_EQ(answer.shown, 1);
    EXPECT_TRUE(SentToLibrary(CmdOpenFile).empty());
}

TEST_F(KxwxTEPODlgFlowsGuiTest, ImportingOverACompleteMeasurementAsksFirst)
{
    CompleteMeasurement();
    gui::ModalAnswers answers;
    answers.ExpectMessageBox(wxID_NO);
    mWindow->OnDrop(0, 0, 0, "/tmp/first.txt");
    EXPECT_TRUE(SentToLibrary(CmdOpenFile).empty());
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].message,
              "The current measurements will be overwritten! Do you want to continue?");
    EXPECT_EQ(Utf8(Find<wxWindow>(PATEvaluationOptionsBtn)->GetToolTipText()),
              "PATMeasureEvaluationOff");

    answers.ExpectMessageBox(wxID_YES);
    mWindow->OnDrop(0, 0, 0, "/tmp/second.txt");
    EXPECT_EQ(Sent({CmdOpenFile}), (std::vector<std::string>{"6:0:/tmp/second.txt"}));
}

// The windows under `window` (itself included) that are frozen: this
// toolkit draws nothing of them once they are exposed again.
std::vector<std::string> FrozenUnder(wxWindow& window)
{
    std::vector<std::string> frozen;
    if (window.IsFrozen())
        frozen.push_back(Utf8(window.GetName()) + "#" + std::to_string(window.GetId()));
    for (wxWindow* child : window.GetChildren()) {
        for (const std::string& name : FrozenUnder(*child)) frozen.push_back(name);
    }
    return frozen;
}

struct BoxDuringImportCase {
    const char* name;
    bool completed;        // a measurement is complete: the question comes
    const char* scenario;  // the library's side
    int answer;            // to the box that is looked at
};

const BoxDuringImportCase kBoxDuringImportCases[] = {
    {"overwrite_question", true, "", wxID_NO},
    // The library refuses the file in its answer, with its error box.
    {"library_refusal", false,
     "expect CmdOpenFile 100\nanswer CmdErrorMessage 100 0 0 \"The file cannot be imported.\"\n",
     wxID_OK},
};

class BoxDuringImportGuiTest : public gui::TEPODlgFixture,
                               public testing::WithParamInterface<BoxDuringImportCase> {};

// A box that comes while a file is imported shows over a window that stays
// drawn: nothing of the main window is frozen while it is open, and the
// import's freeze is back in place once it has gone.
TEST_P(BoxDuringImportGuiTest, TheWindowStaysDrawnBehindIt)
{
    gui::RestartLibrary(GetParam().scenario);
    if (GetParam().completed)
        FromLibrary(CmdMeasurementState, kMainWindow, 1, 1, "Tessaline V3 measured");
    mWindow->Show();
    gui::ModalAnswers answers;
    std::vector<std::string> frozen = {"<no box>"};
    answers.Expect([&](wxDialog&) {
        frozen = FrozenUnder(*mWindow);
        return GetParam().answer;
    });
    mWindow->OnDrop(0, 0, 0, "/tmp/box-during-import.txt");
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(frozen, std::vector<std::string>());
    EXPECT_EQ(FrozenUnder(*mWindow), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Table, BoxDuringImportGuiTest, testing::ValuesIn(kBoxDuringImportCases),
                         [](const testing::TestParamInfo<BoxDuringImportCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KxwxTEPODlgFlowsGuiTest, ADroppedRelativePathReachesTheLibraryWhole)
{
    const wxString name = "flows-dropped-wedge.txt";
    FILE* file = std::fopen(name.utf8_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    mWindow->OnDrop(0, 0, 0, "flows-dropped-wedge.txt");
    std::remove(name.utf8_str());
    const std::string expected = (wxFileName::GetCwd() + "/" + name).utf8_string();
    EXPECT_EQ(Sent({CmdOpenFile}), (std::vector<std::string>{"6:0:" + expected}));
}

// ---------------------------------------------------------------- transfer

TEST_F(KxwxTEPODlgFlowsGuiTest, PipeModeAsksOnceWhetherToTransferAndNoKeepsTheWindow)
{
    mWindow->SetPipeMode(true);
    gui::ModalAnswers answers;
    std::string buttons;
    bool timerStopped = false;
    answers.Expect([&](wxDialog& dialog) {
        buttons = Utf8(dialog.FindWindow(KxwxMsgDlg::kLeftButtonId)->GetLabel()) + "|" +
                  Utf8(dialog.FindWindow(KxwxMsgDlg::kRightButtonId)->GetLabel());
        timerStopped = !gui::App().IsIdleTimerRunning();
        return wxID_NO;
    });
    CompleteMeasurement();
    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_TRUE(timerStopped);
    EXPECT_TRUE(gui::App().IsIdleTimerRunning());
    EXPECT_EQ(buttons, "QuitDlgBtnCap|QuitDlgBtnCap");
    EXPECT_EQ(Sent({CmdPatchEvent, CmdEvaluation, CmdQuit}),
              (std::vector<std::string>{"3013:0/1"}));

    // The next completion goes straight to the evaluation.
    CompleteMeasurement("measured again");
    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_EQ(Sent({CmdPatchEvent, CmdEvaluation, CmdQuit}),
              (std::vector<std::string>{"3013:0/1", "8102:0"}));
}

TEST_F(KxwxTEPODlgFlowsGuiTest, YesToTheTransferAsksTheLibraryToQuit)
{
    mWindow->SetPipeMode(true);
    gui::ModalAnswers answers;
    answers.Expect([](wxDialog&) { return wxID_YES; });
    CompleteMeasurement();
    // Asked once the completion's handling is over: the library's answer
    // closes the window.
    EXPECT_TRUE(SentToLibrary(CmdQuit).empty());
    EXPECT_TRUE(gui::WaitUntil([] { return !SentToLibrary(CmdQuit).empty(); }));
    EXPECT_EQ(Sent({CmdPatchEvent, CmdEvaluation, CmdQuit}), (std::vector<std::string>{"12:0"}));
}

// ---------------------------------------------------------------- instrument

TEST_F(KxwxTEPODlgFlowsGuiTest, WhileMeasuringTheChartAndDeviceControlsTakeNoInput)
{
    SendStartupLists();
    const int devices[] = {PATDeviceChsr, PATDeviceConnectBtn, PATDeviceMeasCondChsr};
    const int charts[] = {PATTessalineV3Radio, PATTessalineV22Radio, PATTessalineV21Radio,
                          PATOtherWedgesRadio};
    KxwxItem(mWindow, PATDeviceConnectBtn).Enable(true);
    KxwxItem(mWindow, PATDeviceMeasCondChsr).Enable(true);
    // Disabled for reasons of its own: no option dialog.
    KxwxItem(mWindow, PATDeviceOptionsToggleBtn).Enable(false);

    FromLibrary(CmdItemUpdate, kMainWindow, CmdMeasureStartStop, kLock);
    for (int id : devices) EXPECT_FALSE(Find<wxWindow>(id)->IsEnabled()) << id;
    for (int id : charts) EXPECT_FALSE(Find<wxWindow>(id)->IsEnabled()) << id;
    EXPECT_TRUE(Find<wxRadioButton>(PATTessalineV3Radio)->GetValue());

    FromLibrary(CmdItemUpdate, kMainWindow, CmdMeasureStartStop, kUnlock);
    for (int id : devices) EXPECT_TRUE(Find<wxWindow>(id)->IsEnabled()) << id;
    for (int id : charts) EXPECT_TRUE(Find<wxWindow>(id)->IsEnabled()) << id;
    EXPECT_FALSE(Find<wxWindow>(PATDeviceOptionsToggleBtn)->IsEnabled());
    EXPECT_TRUE(Find<wxRadioButton>(PATTessalineV3Radio)->GetValue());
}

TEST_F(KxwxTEPODlgFlowsGuiTest, ChoosingAnInstrumentStopsAndConnectsIt)
{
    SendStartupLists();
    Choose(PATDeviceChsr, 0);  // "eXact", library id 1
    EXPECT_EQ(Sent({CmdMeasureStartStop, CmdSelectDevice}),
              (std::vector<std::string>{"8105:0", "7002:-1", "7002:1", "7002:-3", "7002:-1/1"}));
    EXPECT_TRUE(Find<wxChoice>(PATDeviceChsr)->IsEnabled());
    EXPECT_FALSE(Find<wxButton>(PATDeviceConnectBtn)->IsEnabled());
    EXPECT_FALSE(Find<wxWindow>(PATDeviceMeasCondChsr)->IsShown());
}

TEST_F(KxwxTEPODlgFlowsGuiTest, ConnectStartsMeasuringAndAsksForTheOptionDialog)
{
    ClickButton(PATDeviceConnectBtn);
    EXPECT_EQ(Sent({CmdMeasureStartStop, CmdDeviceOptionsDialog, CmdSelectCondition}),
              (std::vector<std::string>{"8105:1", "4611:1"}));
}

// ---------------------------------------------------------------- pages

TEST_F(KxwxTEPODlgFlowsGuiTest, TheReportPageAfterACompleteMeasurementAsksInOrder)
{
    FromLibrary(CmdStartup, kMainWindow, 1);
    CompleteMeasurement();
    KxwxItem(mWindow, PATInfoJobText).SetText("Job 17", KxString());
    Find<wxNotebook>(PATNotebook)->SetSelection(kTEPOPageReport);
    EXPECT_EQ(Sent({CmdMeasureStartStop, CmdJobInfo, CmdReport}),
              (std::vector<std::string>{"8101:0", "8105:2", "8105:2", "8101:1:Job 17", "8101:2",
                                        "8101:3", "8101:4", "8101:5", "8103:0"}));
}

TEST_F(KxwxTEPODlgFlowsGuiTest, AMethodRadioAsksForTheEvaluationByThatMethod)
{
    FromLibrary(CmdStartup, kMainWindow, 1);
    TurnToPageOf(PATMethodCertificationRadio);
    const size_t before = gui::Transcript().size();
    ClickRadio(PATMethodCertificationRadio);
    EXPECT_EQ(SentFrom(before, {CmdEvaluationMethod, CmdEvaluation}),
              (std::vector<std::string>{"8106:2", "8102:0"}));
}

TEST_F(KxwxTEPODlgFlowsGuiTest, BothReferenceChoicesShowTheOneReference)
{
    for (const char* reference : {"Coated paper", "Uncoated paper"})
        FromLibrary(CmdReference, kMainWindow, 0, -1, reference);
    FromLibrary(CmdStartup, kMainWindow, 1);
    const size_t before = gui::Transcript().size();
    TurnToPageOf(PATTVIReferenceChsr);
    Choose(PATTVIReferenceChsr, 1);
    EXPECT_EQ(Find<wxChoice>(PATSummaryReferenceChsr)->GetSelection(), 1);
    TurnToPageOf(PATSummaryReferenceChsr);
    Choose(PATSummaryReferenceChsr, 0);
    EXPECT_EQ(Find<wxChoice>(PATTVIReferenceChsr)->GetSelection(), 0);
    EXPECT_EQ(SentFrom(before, {CmdReference}), (std::vector<std::string>{"8108:1", "8108:0"}));
}

TEST_F(KxwxTEPODlgFlowsGuiTest, SavingAJobSetSendsTheFormFirst)
{
    FromLibrary(CmdStartup, kMainWindow, 1);
    KxwxItem(mWindow, PATInfoJobText).SetText("Job 17", KxString());
    KxwxItem(mWindow, PATInfoInkText).SetText("Ink", KxString());
    EXPECT_TRUE(Find<wxButton>(PATInfoSaveBtn)->IsEnabled());
    TurnToPageOf(PATInfoSaveBtn);
    ClickButton(PATInfoSaveBtn);
    EXPECT_EQ(Sent({CmdJobInfo}),
              (std::vector<std::string>{"8101:0", "8101:1:Job 17", "8101:2", "8101:3", "8101:4",
                                        "8101:5:Ink", "8101:-2:Job 17"}));
    ClickButton(PATInfoClearBtn);
    EXPECT_TRUE(Find<wxTextCtrl>(PATInfoJobText)->IsEmpty());
    EXPECT_FALSE(Find<wxButton>(PATInfoSaveBtn)->IsEnabled());
}

// The Info page's texts from the library are shown whole, however long, and
// replace what the field held; the fields' limits stay for what a person
// types afterwards.
TEST_F(KxwxTEPODlgFlowsGuiTest, TheLibrarysInfoTextsAreShownWholeAndTypingStaysLimited)
{
    const struct {
        int32_t item;  // data of 8101
        int id;
        size_t limit;
    } fields[] = {
        {1, PATInfoJobText, 60},    {2, PATInfoPrinterText, 60}, {3, PATInfoPaperText, 60},
        {4, PATInfoNotesText, 600}, {5, PATInfoInkText, 60},
    };
    FromLibrary(CmdStartup, kMainWindow, 1);
    TurnToPageOf(PATInfoJobText);
    for (const auto& field : fields) {
        SCOPED_TRACE(field.id);
        const std::string held = "held before";
        const std::string sent = "from the library " + std::string(field.limit + 140, 'l');
        gui::Type(mWindow, field.id, held.c_str());
        FromLibrary(CmdJobInfo, kMainWindow, field.item, 0, sent.c_str());
        EXPECT_EQ(gui::Text(mWindow, field.id), sent);
        gui::Type(mWindow, field.id, std::string(field.limit + 10, 't').c_str());
        gui::Pump();
        EXPECT_EQ(gui::Text(mWindow, field.id), std::string(field.limit, 't'));
    }
}

TEST_F(KxwxTEPODlgFlowsGuiTest, HelpNamesTheShownPage)
{
    FromLibrary(CmdStartup, kMainWindow, 1);
    Find<wxNotebook>(PATNotebook)->SetSelection(kTEPOPageTVI);
    mWindow->ShowHelp("Main");
    const std::vector<Crossing> help = SentToLibrary(CmdShowHelp);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].target, 0);
    EXPECT_EQ(help[0].text, "Main-TVI");
}

TEST_F(KxwxTEPODlgFlowsGuiTest, DeactivatingTheOutputProfileStillTellsTheLibrary)
{
    wxCommandEvent menu(wxEVT_MENU, kTEPOMenuOutputProfile);
    mWindow->GetEventHandler()->ProcessEvent(menu);
    const std::vector<Crossing> profile = SentToLibrary(CmdOutputProfile);
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_EQ(profile[0].text, "");
    EXPECT_TRUE(Find<wxWindow>(PATEvaluationOptionsBtn)->IsEnabled());
}

// A control the person uses and what the library then hears of it.
// The data of message 10711 for a calibration done.
constexpr int32_t kCalibrated = 1;

struct ControlCase {
    const char* name;
    int id;
    wxEventType type;
    int value;  // the entry chosen; a check box is checked with 1
    std::vector<std::string> sent;
    // The item the library offers first (message 3 with data2 1), when the
    // control is shown only on its offer.
    int32_t offered = 0;
};

void PrintTo(const ControlCase& c, std::ostream* out)
{
    *out << c.name;
}

// Two instruments whose names differ only beyond what the list shows: the
// instrument list's tooltip gives the selected entry's whole name, and with
// a name shown whole the list's own tooltip, whoever selects (the person,
// or the window on the library's word), as soon as the entry is selected.
TEST_F(KxwxTEPODlgFlowsGuiTest, TheInstrumentListsTooltipGivesTheSelectedNameWhole)
{
    const std::string stem = "Spectrophotometer" + std::string(kKxShownNameLength, '.');
    // In the list's own order, by name.
    const std::string names[] = {stem + " 1", stem + " 2", "Virtual instrument"};
    const std::string ownTooltip = "Select measurement device";
    for (int32_t id = 0; id < 3; ++id)
        FromLibrary(CmdAddDevice, kMainWindow, id, 0, names[id].c_str());
    FromLibrary(CmdDeviceListDone, kMainWindow, 0);
    struct Pick {
        bool byPerson;
        int index;
        bool shortened;  // the tooltip gives the whole name, else the list's own
    };
    const Pick picks[] = {{true, 0, true},  {true, 1, true},   {true, 2, false}, {true, 0, true},
                          {false, 1, true}, {false, 2, false}, {false, 0, true}, {true, 1, true}};
    for (const Pick& pick : picks) {
        SCOPED_TRACE(std::string(pick.byPerson ? "the person" : "the window") + " picks " +
                     names[pick.index]);
        if (pick.byPerson)
            Choose(PATDeviceChsr, pick.index);
        else
            KxwxItem(mWindow, PATDeviceChsr).SetValue(pick.index);
        auto* list = Find<wxChoice>(PATDeviceChsr);
        ASSERT_EQ(list->GetSelection(), pick.index);
        EXPECT_EQ(list->GetToolTipText().utf8_string(),
                  pick.shortened ? names[pick.index] : ownTooltip);
    }
}

// A job set named beyond what the choice shows: shown shortened, sent whole.
const std::string kLongJobSet = "Long job" + std::string(kKxShownNameLength, '.');

// A request as the transcript's short form writes it.
std::string Request(int32_t cmd, int32_t data, const std::string& text = std::string())
{
    return std::to_string(cmd) + ":" + std::to_string(data) + (text.empty() ? "" : ":" + text);
}

// What the window asked of the library from the transcript's entry `from` on.
std::vector<std::string> RequestsFrom(size_t from)
{
    return SentFrom(from);
}

class KxwxTEPODlgControlGuiTest : public KxwxTEPODlgFlowsGuiTest,
                                  public testing::WithParamInterface<ControlCase> {};

// Each control's own event, as the toolkit gives it, reaches the handler of
// its group, and the library hears that and nothing else.
TEST_P(KxwxTEPODlgControlGuiTest, TheControlsEventReachesTheLibrary)
{
    const ControlCase& c = GetParam();
    FromLibrary(CmdStartup, kMainWindow, 1);
    for (const char* mode : {"Spot", "Scan"})
        FromLibrary(CmdItemUpdate, kMainWindow, CmdMeasureMode, 0, mode);
    FromLibrary(CmdJobInfo, kMainWindow, -2);
    FromLibrary(CmdJobInfo, kMainWindow, -1, 0, "Sample job");
    FromLibrary(CmdJobInfo, kMainWindow, -1, 0, kLongJobSet.c_str());
    FromLibrary(CmdJobInfo, kMainWindow, 0, 0);
    // The instrument connected and calibrated: ready to measure.
    Send(CmdDeviceStatus, kKxDeviceConnected);
    Send(CmdCalibrationState, kCalibrated);
    Send(CmdDeviceStatus, kKxDeviceConnected);
    if (c.offered != 0)
        FromLibrary(CmdItemUpdate, kMainWindow, c.offered, 1);
    TurnToPageOf(c.id);
    const size_t before = gui::Transcript().size();
    if (c.type == wxEVT_CHOICE || c.type == wxEVT_RADIOBOX)
        gui::Choose(mWindow, c.id, c.value);
    else if (c.type == wxEVT_CHECKBOX)
        gui::Check(mWindow, c.id, c.value == 1);
    else
        gui::Click(mWindow, c.id);
    EXPECT_EQ(RequestsFrom(before), c.sent);
}

// clang-format off
const ControlCase kControlCases[] = {
    {"InstrumentOptions", PATDeviceOptionsToggleBtn, wxEVT_BUTTON, 0,
     {Request(CmdDeviceOptionsDialog, 1)}},
    {"MeasureMode", PATMeasureModeChsr, wxEVT_CHOICE, 1, {Request(CmdMeasureMode, 1)}},
    {"JobSetChosen", PATInfoSetsChsr, wxEVT_CHOICE, 0, {Request(CmdJobInfo, -1, "Sample job")}},
    {"LongJobSetChosen", PATInfoSetsChsr, wxEVT_CHOICE, 1, {Request(CmdJobInfo, -1, kLongJobSet)}},
    {"JobSetDeleted", PATInfoDeleteBtn, wxEVT_BUTTON, 0, {Request(CmdJobInfo, -3, "Sample job")}},
    {"TVIChannel", PATTVIChannelRadioBox, wxEVT_RADIOBOX, 2,
     {Request(CmdTVISelection, 2), Request(CmdEvaluation, 0)}},
    {"Polarization", PATTVIPolarizationCheck, wxEVT_CHECKBOX, 1,
     {Request(CmdPolarization, 1), Request(CmdEvaluation, 0)}, CmdPolarization},
    {"TVIInReport", PATTVIInReportCheck, wxEVT_CHECKBOX, 1,
     {Request(CmdTVIInReport, 1), Request(CmdReport, 0)}},
    // The window's update reads the expert mode for the Tools menu.
    {"ProofMethod", PATMethodProofRadio, wxEVT_RADIOBUTTON, 1,
     {Request(CmdEvaluationMethod, 1), Request(CmdEvaluation, 0),
      Request(CmdAppDataValue, 0, "ExpertMode")}},
    {"SaveReport", PATSaveReportBtn, wxEVT_BUTTON, 0, {Request(CmdSaveReport, 0)}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Controls, KxwxTEPODlgControlGuiTest, testing::ValuesIn(kControlCases),
                         [](const testing::TestParamInfo<ControlCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- label

// The label dialogs the window has open.
int OpenLabelDialogs(wxWindow* window)
{
    int open = 0;
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<KxwxTEPOPrintLabelDialog*>(child) != nullptr && child->IsShown() &&
            !child->IsBeingDeleted())
            ++open;
    }
    return open;
}

// A double click is two clicks: the second finds the dialog open.
TEST_F(KxwxTEPODlgFlowsGuiTest, ADoubleClickOnPrintLabelOpensOneDialog)
{
    FromLibrary(CmdStartup, kMainWindow, 1);
    TurnToPageOf(PATPrintReportBtn);
    ClickButton(PATPrintReportBtn);
    ClickButton(PATPrintReportBtn);
    EXPECT_EQ(OpenLabelDialogs(mWindow), 1);
    // Once it is closed, the button opens a new one.
    for (wxWindow* child : mWindow->GetChildren())
        if (dynamic_cast<KxwxTEPOPrintLabelDialog*>(child) != nullptr)
            child->Close();
    gui::DeletePending();
    EXPECT_EQ(OpenLabelDialogs(mWindow), 0);
    ClickButton(PATPrintReportBtn);
    EXPECT_EQ(OpenLabelDialogs(mWindow), 1);
}

}  // namespace
