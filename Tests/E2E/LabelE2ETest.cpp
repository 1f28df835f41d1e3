// The certification label as an operator reaches it: with the default
// start-up and rules the virtual instrument is chosen and measures the
// chart, the library evaluates it and makes the report's buttons usable, the
// person turns to the Report page and presses "Print Label...". The label
// dialog asks the library for the stored printer, the paper and the report,
// draws the label from the texts and rows the library sends back, inside
// its panel, and its close box ends it.
// Printed, the label goes through GTK's print dialog to its own "Print to
// File" printer, as a person with no label printer at hand would print it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "E2ELauncher.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxPrintedPDF.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

using e2e::AgentReport;
using e2e::Crossing;
using e2e::RunOptions;
using e2e::RunProgram;
using e2e::RunResult;

using kxtest::kMainWindow;
// The label dialog's requests go to the library itself, not to a window.
constexpr int32_t kLibraryTarget = 0;
// 1005's data: read a stored setting (1) or store one (0).
constexpr int32_t kReadSetting = 1;
constexpr int32_t kStoreSetting = 0;
// The label panel repaints once a second, and the ticks come a quarter of a
// second apart at the least: eight ticks hold a repaint.
constexpr int kTicksForARepaint = 8;

// Points of the verdict picture on the label panel, in the panel's client
// coordinates, and the colour the screen shows there. The default rules
// report 87 categories as not passed, within the label's limit, and the
// print method is chosen, so the label's verdict is the green tick, its
// centre 5 pixels left of the right value column. The probes lie on both
// strokes and on the clear parts of the picture beside them.
struct Probe {
    const char* what;
    int x;
    int y;
    const char* colour;
};

const Probe kVerdictProbes[] = {
    {"long stroke, top", 306, 94, "#1e963c"},
    {"long stroke, middle", 302, 99, "#1e963c"},
    {"short stroke", 285, 104, "#1e963c"},
    {"where the strokes meet", 292, 112, "#1e963c"},
    {"clear, left of the long stroke", 285, 94, "#ffffff"},
    {"clear, right of the joint", 300, 112, "#ffffff"},
};

// Points of the table. The default rules evaluate nine categories: the
// heading, their rows and the score row all stand on the label, the last
// row's bottom border on line 185, and nothing below it down to the bottom
// margin (10 pixels).
const Probe kTableProbes[] = {
    {"left border, inside the rows", 5, 150, "#000000"},
    {"left border, score row", 5, 185, "#000000"},
    {"left border, below the score row", 5, 190, "#ffffff"},
    {"category column's right border, above the margin", 117, 198, "#ffffff"},
    {"right border, above the margin", 253, 198, "#ffffff"},
    {"left border, in the margin", 5, 205, "#ffffff"},
    {"right border, in the margin", 253, 205, "#ffffff"},
};

std::vector<Probe> Probes()
{
    std::vector<Probe> probes(std::begin(kVerdictProbes), std::end(kVerdictProbes));
    probes.insert(probes.end(), std::begin(kTableProbes), std::end(kTableProbes));
    return probes;
}

std::string Id(int id)
{
    return std::to_string(id);
}

// The scenario after the default start-up: measure and evaluate, and turn
// to the Report page, where "Print Label..." can be pressed.
std::string ReportPageSteps()
{
    return e2e::AgentUntil(Id(PATDeviceChsr) + " shown 1") +
           e2e::AgentCommand("choose " + Id(PATDeviceChsr) + " Virtual instrument") +
           // The window acknowledges the complete measurement; the rules answer
           // its request for the evaluation.
           "expect 8105 100 2\n"
           // The library makes the report's save and print buttons usable.
           "send 3 100 8104 1\n" +
           e2e::AgentUntil(Id(PATPrintReportBtn) + " enabled 1") +
           e2e::AgentCommand("page " + Id(PATNotebook) + " " + std::to_string(kTEPOPageReport)) +
           e2e::AgentUntil(Id(PATPrintReportBtn) + " shown 1");
}

// Opens the label dialog from the Report page and lets the label texts
// arrive.
std::string OpenLabelSteps()
{
    return ReportPageSteps() + e2e::AgentCommand("click " + Id(PATPrintReportBtn)) +
           // The label's texts arrive at the library's next tick, the last
           // one the result column's heading; the panel shows new texts only
           // at its repaint, once a second: a time, of at least eight ticks.
           e2e::SeenToProgram(std::to_string(CmdItemUpdate) + " " + std::to_string(kLibraryTarget) +
                              " 0 0 \"Result\\tResult\"") +
           e2e::WaitTicks(kTicksForARepaint);
}

// The open label looked at.
std::string LabelSteps()
{
    std::string steps = OpenLabelSteps() + e2e::AgentCommand("windows") +
                        e2e::AgentCommand("state " + Id(PATLabelPanel)) +
                        e2e::AgentCommand("shot dialog label-dialog") +
                        e2e::AgentCommand("shot " + Id(PATLabelPanel) + " label");
    for (const Probe& probe : Probes())
        steps += e2e::AgentCommand("pixel " + Id(PATLabelPanel) + " " + std::to_string(probe.x) +
                                   " " + std::to_string(probe.y));
    // Its close box ends it without a word to the library, which would take
    // a close request with the shared id for the main window's.
    steps += e2e::AgentCommand("state " + Id(PATLabelPreviewBtn)) +
             e2e::AgentCommand("close " + Id(PATLabelPanel)) +
             e2e::AgentUntil(Id(PATLabelPanel) + " exists 0") + e2e::AgentCommand("windows") +
             "send 12 0 0 0\n";
    return steps;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

bool IsPicture(const std::string& path)
{
    std::error_code error;
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0 &&
           std::filesystem::file_size(path, error) > 0 && !error;
}

TEST(Label, OpensFromTheReportPageAsksTheLibraryAndShowsTheVerdict)
{
    const RunOptions options = e2e::ProgramRun(LabelSteps());
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    ASSERT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_TRUE(run.AgentFailures().empty()) << run.Summary();

    const std::vector<std::string> reports = run.CommandReports();
    const std::vector<Probe> points = Probes();
    const size_t probes = points.size();
    ASSERT_EQ(reports.size(), 10 + probes) << run.Summary();
    EXPECT_EQ(reports[3], "frame,dialog") << "the label dialog beside the main window";
    EXPECT_TRUE(Contains(reports[4], ";shown=1;")) << reports[4];
    EXPECT_TRUE(IsPicture(reports[5])) << reports[5];
    EXPECT_TRUE(IsPicture(reports[6])) << reports[6];
    for (size_t i = 0; i < probes; ++i)
        EXPECT_EQ(reports[7 + i], points[i].colour) << points[i].what;
    // The preview belongs to the dialog's hidden debugging controls: a
    // person does not reach it.
    EXPECT_TRUE(Contains(reports[7 + probes], ";shown=0;")) << reports[7 + probes];
    EXPECT_EQ(reports[9 + probes], "frame") << "the label dialog closed, the main window kept";
    EXPECT_TRUE(run.SentToLibrary(CmdCloseWindow).empty()) << run.Summary();

    // Asked for, to the library: the stored printer and paper, then the
    // report, whose answers bring the label's texts and rows.
    std::vector<std::string> read;
    for (const Crossing& crossing : run.SentToLibrary(CmdGuiSetting)) {
        EXPECT_EQ(crossing.target, kLibraryTarget);
        EXPECT_NE(crossing.data, kStoreSetting) << "a printer stored without a print";
        if (crossing.data == kReadSetting)
            read.push_back(crossing.text);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"PrinterName", "PaperId"})) << run.Summary();
    size_t labelReports = 0;
    for (const Crossing& crossing : run.SentToLibrary(CmdReport)) {
        if (crossing.target == kLibraryTarget)
            ++labelReports;
        else
            EXPECT_EQ(crossing.target, kMainWindow);
    }
    EXPECT_EQ(labelReports, 1u) << run.Summary();
}

// The label dialog opens over the main window, inside the screen's work
// area: on a bare display server and with a window manager, which frames
// both windows.
class LabelPlace : public testing::TestWithParam<bool> {};

TEST_P(LabelPlace, IsOverTheMainWindow)
{
    RunOptions options =
        e2e::ProgramRun(ReportPageSteps() + e2e::AgentCommand("click " + Id(PATPrintReportBtn)) +
                        e2e::AgentUntil(Id(PATLabelPanel) + " shown 1") +
                        e2e::AgentCommand("place " + Id(PATLabelPanel)) +
                        e2e::AgentCommand("place " + Id(PATNotebook)) + "send 12 0 0 0\n");
    options.windowManager = GetParam();
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> places = e2e::PlaceReports(run);
    ASSERT_EQ(places.size(), 2u) << run.Summary();
    const e2e::ScreenRect label = e2e::PlacedRect(places[0], "outer");
    const e2e::ScreenRect main = e2e::PlacedRect(places[1], "outer");
    EXPECT_TRUE(e2e::PlacedRect(places[0], "area").Contains(label)) << places[0];
    // Centred: a frame that comes after the first show moves the centre by
    // half its size at the most.
    constexpr int kFrameSlack = 16;
    const int across = (label.x + label.width / 2) - (main.x + main.width / 2);
    const int down = (label.y + label.height / 2) - (main.y + main.height / 2);
    EXPECT_LE(std::abs(across), kFrameSlack) << places[0] << " over " << places[1];
    EXPECT_LE(std::abs(down), kFrameSlack) << places[0] << " over " << places[1];
}

INSTANTIATE_TEST_SUITE_P(E2E, LabelPlace, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "framed" : "bare");
                         });

// The rows of the stand-in's sample evaluation as the English label shows
// them: name, result, limit, mark.
struct Row {
    const char* name;
    const char* result;
    const char* limit;
    const char* mark;
};
const Row kSampleRows[] = {
    {"Paper", "1.05", "3.00", "OK"},
    {"Average", "1.45", "3.00", "OK"},
    {"Maximum", "3.70", "6.00", "OK"},
    {"Primaries Solid (dE)", "2.00", "5.00", "OK"},
    {"Primaries Solid (dH)", "1.65", "3.00", "OK"},
    {"Primaries Gradient (dE)", "2.20", "5.00", "OK"},
    {"Primaries Gradient (dH)", "2.13", "3.00", "OK"},
    {"Average Gray (dH)", "1.74", "3.00", "OK"},
    {"Maximum Gray (dE)", "3.30", "5.00", "OK"},
    {"ORVO-Score", "", "", "87.0%"},
};

// The printers the label dialog stored, in order.
std::vector<std::string> StoredPrinters(const RunResult& run)
{
    std::vector<std::string> stored;
    for (const Crossing& crossing : run.SentToLibrary(CmdGuiSetting))
        if (crossing.data == kStoreSetting)
            stored.push_back(crossing.text);
    return stored;
}

const std::vector<std::string> kPrintToFileStored{"PrinterName Print to File"};

// The printed page carries every row, the verdict and the signature line.
void ExpectTheWholeLabel(const std::string& pdf, const RunResult& run)
{
    const std::string text = kxtest::PDFText(pdf);
    ASSERT_FALSE(text.empty()) << "no text read from " << pdf << " (pdftotext, poppler-utils)\n"
                               << run.Summary();
    for (const Row& row : kSampleRows)
        EXPECT_EQ(kxtest::PDFRowMisses(text, {row.name, row.result, row.limit, row.mark}), "")
            << text;
    // The print method's verdict of a passing code, in two lines.
    for (const char* line : {"Print is", "certified!", "Signature"})
        EXPECT_TRUE(Contains(text, line)) << line << " in\n" << text;
}

// "Print Label..." through the print dialog to a PDF file: the page carries
// every row, the verdict and the signature line, and the library is told
// the printer that printed.
TEST(Label, PrintsEveryRowThroughThePrintDialog)
{
    const std::string pdf = e2e::ScreenshotFolder() + "/label.pdf";
    std::filesystem::create_directories(e2e::ScreenshotFolder());
    std::filesystem::remove(pdf);
    // The print dialog's loop holds the click's report until it has ended;
    // GTK has written the file when the print returns, and the library is
    // then told the printer that printed.
    RunOptions options = e2e::ProgramRun(
        OpenLabelSteps() + e2e::AgentCommand("answer print " + pdf) +
        e2e::AgentSend("click " + Id(PATLabelPrintBtn)) + e2e::AgentReported() +
        e2e::SeenFromProgram(std::to_string(CmdGuiSetting) + " " + std::to_string(kLibraryTarget) +
                             " " + std::to_string(kStoreSetting)) +
        "send 12 0 0 0\n");
    // A person's home, where Print to File proposes its file (not in the
    // program's own folder, where GTK would).
    const std::string home = e2e::CaseFolder("home");
    options.environment["HOME"] = home;
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);
    std::vector<std::string> proposed;
    for (const e2e::AgentReport& report : run.agentReports)
        if (report.cmd == kKxTestAgentDialog && report.text.rfind("print\t", 0) == 0)
            proposed.push_back(e2e::ReportFields(report.text).at(3));
    EXPECT_EQ(proposed, std::vector<std::string>{"file://" + home + "/output.pdf"})
        << run.Summary();

    ExpectTheWholeLabel(pdf, run);

    EXPECT_EQ(StoredPrinters(run), kPrintToFileStored) << run.Summary();
}

// GTK's page setup, confirmed and then cancelled, keeps the label dialog
// open and asks the library nothing; the label still prints afterwards.
TEST(Label, PageSetupRunsInsideTheDialogAndItsAnswerKeepsItOpen)
{
    std::string steps = OpenLabelSteps();
    for (const char* answer : {"ok", "cancel"}) {
        steps += e2e::AgentCommand(std::string("answer ") + answer);
        steps += e2e::AgentSend("click " + Id(PATLabelPageSetupBtn)) + e2e::AgentReported();
    }
    steps += e2e::AgentCommand("windows") + "send 12 0 0 0\n";
    const RunResult run = RunProgram(e2e::ProgramRun(steps));
    e2e::ExpectCleanRun(run);
    EXPECT_EQ(run.DialogReports().size(), 2u) << run.Summary();
    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_FALSE(reports.empty()) << run.Summary();
    EXPECT_EQ(reports.back(), "frame,dialog") << run.Summary();
    for (const Crossing& crossing : run.SentToLibrary(CmdGuiSetting))
        EXPECT_NE(crossing.data, kStoreSetting) << "a printer stored without a print";
}

// ---------------------------------------------------------------- while printing

// The command reports after the last "waits for the next print": first
// those of the commands that ran inside the print, then the click's, once
// the print has returned, then those of later commands.
std::vector<std::string> ReportsFromThePrintOn(const RunResult& run)
{
    const std::vector<std::string> reports = run.CommandReports();
    const auto waits = std::find(reports.rbegin(), reports.rend(), "waits for the next print");
    return std::vector<std::string>(waits.base(), reports.end());
}

// A path for a printed label in the test's screenshot folder, with no file
// there yet.
std::string FreshPDF(const std::string& name)
{
    std::filesystem::create_directories(e2e::ScreenshotFolder());
    const std::string pdf = e2e::ScreenshotFolder() + "/" + name;
    std::filesystem::remove(pdf);
    return pdf;
}

// "Print Label..." to the PDF file, with a person's actions inside the print
// as GTK sends the job: a report follows the click for each of them, and
// then the click's own, once the print has returned.
std::string PrintWithActionsInside(const std::string& pdf, const std::vector<std::string>& actions)
{
    std::string steps = OpenLabelSteps() + e2e::AgentCommand("answer print " + pdf);
    for (const std::string& action : actions) steps += e2e::AgentCommand("printing " + action);
    steps += e2e::AgentSend("click " + Id(PATLabelPrintBtn));
    for (size_t report = 0; report <= actions.size(); ++report) steps += e2e::AgentReported();
    return steps;
}

// A person who presses "Print Label..." and "Page Setup..." again while a
// printer that takes its time over the job still gets it (GTK holds no grab
// then): neither opens anything, and the one label is printed once.
TEST(Label, PrintsOneLabelAtATime)
{
    const std::string pdf = FreshPDF("label-one-at-a-time.pdf");
    const std::string steps = PrintWithActionsInside(pdf, {"click " + Id(PATLabelPrintBtn),
                                                           "click " + Id(PATLabelPageSetupBtn)}) +
                              e2e::AgentCommand("windows") + "send 12 0 0 0\n";
    const RunResult run = RunProgram(e2e::ProgramRun(steps));
    e2e::ExpectCleanRun(run);
    EXPECT_EQ(run.DialogReports().size(), 1u) << "one print dialog\n" << run.Summary();
    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_FALSE(reports.empty()) << run.Summary();
    EXPECT_EQ(reports.back(), "frame,dialog") << run.Summary();
    ExpectTheWholeLabel(pdf, run);
    EXPECT_EQ(StoredPrinters(run), kPrintToFileStored) << run.Summary();
}

// A window that a person closes by its close box while the label prints: a
// control of it, its name, and whether the program then ends. (A second
// "Print Label..." raises the label dialog that is open: one at a time.)
struct ClosedWhilePrinting {
    const char* name;
    int control;
    const char* window;
    bool programEnds;
};

// A failed case names its row.
void PrintTo(const ClosedWhilePrinting& closed, std::ostream* out)
{
    *out << closed.name;
}

const ClosedWhilePrinting kClosedWhilePrinting[] = {
    {"label_dialog", PATLabelPanel, "dialog", false},
    // The label dialog lies in the main window and goes with it.
    {"main_window", PATNotebook, "frame", true},
};

using ClosedWhilePrintingParam = std::tuple<ClosedWhilePrinting, bool>;

// After Print, GTK renders the label and sends the job from a loop of its
// own, where no grab holds a person's clicks off: the close box reaches the
// window the print runs on. A printer that takes its time over the job lets
// the toolkit's idle time run inside the print. The label dialog leaves the
// screen at the close, also when its main window is the one closed; the
// label is printed whole, the library is told its printer as after any
// print, and hears of no close request; the window goes once the print has
// returned (the main window, and with it the program).
class LabelClosedWhilePrinting : public testing::TestWithParam<ClosedWhilePrintingParam> {};

TEST_P(LabelClosedWhilePrinting, PrintsTheLabelAndTheWindowGoesAfterThePrint)
{
    const ClosedWhilePrinting& closed = std::get<0>(GetParam());
    const std::string pdf = FreshPDF("label-closed-while-printing.pdf");
    std::string steps = PrintWithActionsInside(
        pdf, {"close " + Id(closed.control), "state " + Id(PATLabelPageSetupBtn)});
    // The label dialog is destroyed, not only hidden, once the print has
    // returned.
    if (!closed.programEnds)
        steps += e2e::AgentUntil(Id(PATLabelPanel) + " exists 0") + e2e::AgentCommand("windows") +
                 "send 12 0 0 0\n";
    RunOptions options = e2e::ProgramRun(steps);
    options.windowManager = std::get<1>(GetParam());
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);

    const std::vector<std::string> inside = ReportsFromThePrintOn(run);
    ASSERT_GE(inside.size(), 2u) << run.Summary();
    EXPECT_EQ(inside[0], std::string(closed.window) + " closed") << "inside the print";
    EXPECT_EQ(e2e::StateField(inside[1], "shown"), "0") << "the label dialog's " << inside[1];
    if (!closed.programEnds) {
        const std::vector<std::string> reports = run.CommandReports();
        EXPECT_EQ(reports.back(), "frame") << "the main window kept";
    }

    ExpectTheWholeLabel(pdf, run);
    EXPECT_EQ(StoredPrinters(run), kPrintToFileStored) << run.Summary();
    EXPECT_TRUE(run.SentToLibrary(CmdCloseWindow).empty()) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, LabelClosedWhilePrinting,
                         testing::Combine(testing::ValuesIn(kClosedWhilePrinting), testing::Bool()),
                         [](const testing::TestParamInfo<ClosedWhilePrintingParam>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_framed" : "_bare");
                         });

// "Print Label..." of the main window, pressed inside the print of a label
// dialog that the person has just closed: the closed one waits only for its
// print to return before it goes, and a new label dialog opens and asks the
// library for its label.
class LabelAfterAClose : public testing::TestWithParam<bool> {};

TEST_P(LabelAfterAClose, OpensANewLabelDialog)
{
    const std::string steps =
        PrintWithActionsInside(FreshPDF("label-after-a-close.pdf"),
                               {"close " + Id(PATLabelPanel), "click " + Id(PATPrintReportBtn)}) +
        e2e::AgentCommand("windows") + "send 12 0 0 0\n";
    RunOptions options = e2e::ProgramRun(steps);
    options.windowManager = GetParam();
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_FALSE(reports.empty()) << run.Summary();
    EXPECT_EQ(reports.back(), "frame,dialog") << "a new label dialog beside the main window";
    size_t labelReports = 0;
    for (const Crossing& crossing : run.SentToLibrary(CmdReport))
        if (crossing.target == kLibraryTarget)
            ++labelReports;
    EXPECT_EQ(labelReports, 2u) << "each label dialog asks for its report\n" << run.Summary();
}

// The new label dialog's "Print Label...", pressed while the closed one's
// print still runs: the print settings are the whole program's, so it opens
// no second print dialog inside the first print. The closed dialog's label
// is printed once, and the new dialog stays open.
TEST_P(LabelAfterAClose, PrintsNothingWhileTheClosedOnePrints)
{
    const std::string pdf = FreshPDF("label-closed-one-prints.pdf");
    const std::string secondPDF = FreshPDF("label-new-one-prints.pdf");
    // Should a second print dialog open, it prints, as a person would.
    const std::string steps =
        PrintWithActionsInside(
            pdf, {"answer print " + secondPDF, "close " + Id(PATLabelPanel),
                  "click " + Id(PATPrintReportBtn), "click " + Id(PATLabelPrintBtn)}) +
        e2e::AgentCommand("windows") + "send 12 0 0 0\n";
    RunOptions options = e2e::ProgramRun(steps);
    options.windowManager = GetParam();
    const RunResult run = RunProgram(options);
    e2e::ExpectCleanRun(run);
    EXPECT_EQ(run.DialogReports().size(), 1u) << "one print dialog\n" << run.Summary();
    ExpectTheWholeLabel(pdf, run);
    EXPECT_FALSE(std::filesystem::exists(secondPDF)) << "a second label printed";
    EXPECT_EQ(StoredPrinters(run), kPrintToFileStored) << run.Summary();
    const std::vector<std::string> reports = run.CommandReports();
    ASSERT_FALSE(reports.empty()) << run.Summary();
    EXPECT_EQ(reports.back(), "frame,dialog") << "the new label dialog stays open";
}

INSTANTIATE_TEST_SUITE_P(E2E, LabelAfterAClose, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "framed" : "bare");
                         });

// ---------------------------------------------------------------- ending

std::string Fields(int32_t cmd, int32_t target)
{
    return std::to_string(cmd) + " " + std::to_string(target);
}

// Made before any test runs, so one of this test process's own: the cases
// run side by side.
const std::string kLabelPDF =
    std::string(ZENTA_E2E_WORK_DIR) + "/label-after-ending-" + std::to_string(getpid()) + ".pdf";

// What the label's PDF file holds when it is there before the print.
const std::string kEarlierPDF = "a file of the person's own, not to be overwritten\n";

// A flow that the library ends, and whether the label's PDF file is there
// before it runs.
struct LabelEndingCase : e2e::EndingCase {
    bool pdfThere = false;
};

// The person fills in the print dialog and presses "Print Label...".
std::string PrintSteps()
{
    return OpenLabelSteps() + e2e::AgentCommand("answer print " + kLabelPDF) +
           e2e::AgentSend("click " + Id(PATLabelPrintBtn));
}

const LabelEndingCase kEndingCases[] = {
    // While the dialog is made: its first request.
    {{"printer_request", ReportPageSteps() + e2e::AgentSend("click " + Id(PATPrintReportBtn)),
      Fields(CmdGuiSetting, kLibraryTarget) + " " + std::to_string(kReadSetting)}},
    // The print dialog, filled in by the person, is reported.
    {{"print_dialog", PrintSteps(), Fields(kKxTestAgentDialog, kKxTestAgentRefID)}},
    // The file is there: after Print, GTK asks in a box over the print
    // dialog whether to replace it, and the box, not yet answered, is
    // reported after the print dialog. It runs a loop of GTK's inside the
    // print dialog's, and both must end.
    {{"replace_box", PrintSteps() + e2e::AgentDialogReported(),
      Fields(kKxTestAgentDialog, kKxTestAgentRefID)},
     true},
};

using EndingParam = std::tuple<LabelEndingCase, e2e::Ending>;

// The library quits, or closes the main window, in its answer to one of the
// label's calls: the label goes no further, neither to the library nor to
// the screen or the printer.
class LabelEnding : public testing::TestWithParam<EndingParam> {};

TEST_P(LabelEnding, NothingMoreIsSentShownOrPrinted)
{
    const LabelEndingCase& flow = std::get<0>(GetParam());
    std::filesystem::create_directories(ZENTA_E2E_WORK_DIR);
    std::filesystem::remove(kLabelPDF);
    if (flow.pdfThere)
        kxtest::WriteFile(kLabelPDF, kEarlierPDF);
    const RunResult run = e2e::RunEndedInCall(flow, std::get<1>(GetParam()));
    if (flow.pdfThere)
        EXPECT_EQ(kxtest::ReadFile(kLabelPDF), kEarlierPDF) << "printed after the ending";
    else
        EXPECT_FALSE(std::filesystem::exists(kLabelPDF)) << "printed after the ending";
    // The printer is stored only for a label that was printed.
    for (const Crossing& crossing : run.SentToLibrary(CmdGuiSetting))
        EXPECT_NE(crossing.data, kStoreSetting) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, LabelEnding,
                         testing::Combine(testing::ValuesIn(kEndingCases),
                                          testing::ValuesIn(e2e::Endings())),
                         e2e::CaseEndingName());

}  // namespace
