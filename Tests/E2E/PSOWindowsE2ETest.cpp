// The PSO windows beside a job's own course, as a person meets them: the
// settings with their folder chooser and the box that refuses a folder that
// cannot be made, the sheet layout editor's "Save changes?" and the box that
// refuses a bad name, the box that says a job has no measured data, and the
// report dialog handed less than it needs. The sweep plays each run as a
// flow.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "E2ELauncher.h"
#include "KxMessageCmd.h"
#include "KxPSOIds.h"
#include "KxTEPOIds.h"
#include "KxTestLibraryIds.h"
#include "KxwxTestAgent.h"

namespace {

namespace fs = std::filesystem;
using e2e::AgentCommand;
using e2e::AgentSend;
using e2e::RunResult;

using kxtest::kMainWindow;
// What the library's 8120 shows: the sheet layout editor, modally, and the
// report dialog.
constexpr int32_t kShowSheetLayout = -1;
constexpr int32_t kShowReport = -5;
constexpr int32_t kModally = 1;

const std::string kMainWindowShown = e2e::AgentUntilShown(PATNotebook);

std::string Control(const char* window, int id)
{
    return std::string(window) + "/" + std::to_string(id);
}

std::string ShowPSODialog(int32_t which, int32_t modally, const std::string& text = std::string())
{
    return "send " + e2e::MessageNumbers(CmdPSODialogs, kMainWindow, which, modally) + " \"" +
           text + "\"\n";
}

// Whether a dialog report starts with the kind and holds the answer.
bool Answered(const std::string& report, const std::string& kind, const std::string& answer)
{
    // "box\tCAPTION\tMESSAGE\tANSWER\tBUTTONS", "folder\tMESSAGE\tPATH"
    const std::vector<std::string> fields = e2e::ReportFields(report);
    const size_t at = kind == "box" ? 3 : 2;
    return fields.size() > at && fields[0] == kind && fields[at] == answer;
}

// The start dialog's settings link opens the settings inside the click: a
// folder chosen and saved; then a folder that cannot be made is refused in
// a box, and the settings are cancelled.
TEST(PSOWindows, TheSettingsTakeAChosenFolderAndRefuseOneThatCannotBeMade)
{
    const char* start = "PSOStartDialog";
    const char* settings = "PSOSettingsDialog";
    const fs::path chosen = fs::temp_directory_path() / "zenta-e2e-pso-data";
    fs::create_directories(chosen);
    std::string steps = kMainWindowShown;
    steps += AgentCommand("menu " + std::to_string(kTEPOMenuPSOAnalysis));
    steps += e2e::AgentUntil(std::string(start) + " shown 1");
    for (int round = 0; round < 2; ++round) {
        steps += AgentCommand("answer run");
        steps += AgentSend("click " + Control(start, kPSOStartSettings));
        steps += e2e::AgentUntil(std::string(settings) + " shown 1");
        if (round == 0) {
            steps += AgentCommand("answer folder " + chosen.string());
            steps += AgentCommand("click " + Control(settings, kPSOSettingsChoose));
            steps += AgentCommand("check " + Control(settings, kPSOSettingsFolder) + " value " +
                                  chosen.string());
            steps += AgentCommand("click " + Control(settings, kPSOSettingsSave));
        } else {
            // Under a file no folder can be made.
            steps +=
                AgentCommand("type " + Control(settings, kPSOSettingsFolder) + " /dev/null/zenta");
            steps += AgentCommand("answer ok");
            steps += AgentCommand("click " + Control(settings, kPSOSettingsSave));
            steps += AgentCommand("check " + std::string(settings) + " shown 1");
            steps += AgentCommand("click " + Control(settings, kPSOSettingsCancel));
        }
        steps += e2e::AgentReported();  // the link's click
    }
    steps += "send " + std::to_string(CmdQuit) + " 0 0 0\n";

    const RunResult run = e2e::RunProgram(e2e::ProgramRun(steps));
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> dialogs = run.DialogReports();
    ASSERT_EQ(dialogs.size(), 4u) << run.Summary();  // settings, chooser, settings, box
    EXPECT_TRUE(Answered(dialogs[1], "folder", chosen.string())) << dialogs[1];
    EXPECT_TRUE(Answered(dialogs[3], "box", "ok")) << dialogs[3];
    // The chosen folder is stored, the refused one is not.
    bool stored = false;
    for (const e2e::Crossing& c : run.SentToLibrary(CmdPrefValue)) {
        EXPECT_EQ(c.text.find("/dev/null/zenta"), std::string::npos) << c.text;
        stored = stored || c.text.find(chosen.string()) != std::string::npos;
    }
    EXPECT_TRUE(stored) << run.Summary();
}

// The editor, shown modally by the library, with a name typed over the
// loaded layout's: its close box asks "Save changes?"; Yes with a bad name
// is refused in a box and the editor stays; Yes with a good name stores the
// layout and closes the editor.
TEST(PSOWindows, TheLayoutEditorAsksToSaveAndRefusesABadName)
{
    const char* editor = "PSOSheetLayoutDialog";
    const std::string name = Control(editor, kPSOLayoutName);
    std::string steps = kMainWindowShown;
    steps += AgentCommand("answer run");
    steps += ShowPSODialog(kShowSheetLayout, kModally);
    steps += e2e::AgentUntil(name + " value Standard sheet");
    steps += AgentCommand("type " + name + " #bad");
    steps += AgentCommand("answer yes");
    steps += AgentCommand("answer ok");
    steps += AgentCommand("close " + std::string(editor));
    steps += AgentCommand("check " + std::string(editor) + " shown 1");
    steps += AgentCommand("type " + name + " Narrow web");
    steps += AgentCommand("answer yes");
    steps += AgentCommand("close " + std::string(editor));
    steps += e2e::AgentUntil(std::string(editor) + " shown 0");
    steps += "send " + std::to_string(CmdQuit) + " 0 0 0\n";

    const RunResult run = e2e::RunProgram(e2e::ProgramRun(steps));
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> dialogs = run.DialogReports();
    // The editor itself, "Save changes?", the refusal, "Save changes?".
    ASSERT_EQ(dialogs.size(), 4u) << run.Summary();
    EXPECT_TRUE(Answered(dialogs[1], "box", "yes")) << dialogs[1];
    EXPECT_TRUE(Answered(dialogs[2], "box", "ok")) << dialogs[2];
    EXPECT_TRUE(Answered(dialogs[3], "box", "yes")) << dialogs[3];
    for (const e2e::Crossing& c : run.SentToLibrary(CmdPSOLayout))
        EXPECT_EQ(c.text.find("#bad"), std::string::npos) << c.text;
}

// A job the library shows in the report dialog without a data source: print
// and proof each say so in a box, OK and Cancel alike, and nothing is asked
// of the library.
TEST(PSOWindows, TheReportDialogSaysThatAJobHasNoData)
{
    const char* dialog = "PSOReportDialog";
    std::string steps = kMainWindowShown;
    steps += ShowPSODialog(kShowReport, 0, "Name = K\\nComplete = 1\\n");
    steps += e2e::AgentUntil(std::string(dialog) + " shown 1");
    steps += AgentCommand("answer ok");
    steps += AgentCommand("click " + Control(dialog, kPSOReportPrint));
    steps += AgentCommand("answer cancel");
    steps += AgentCommand("click " + Control(dialog, kPSOReportProof));
    steps += AgentCommand("click " + Control(dialog, kPSOReportClose));
    steps += e2e::AgentUntil(std::string(dialog) + " shown 0");
    steps += "send " + std::to_string(CmdQuit) + " 0 0 0\n";

    const RunResult run = e2e::RunProgram(e2e::ProgramRun(steps));
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> dialogs = run.DialogReports();
    ASSERT_EQ(dialogs.size(), 2u) << run.Summary();
    for (const std::string& report : dialogs)
        EXPECT_EQ(e2e::ReportFields(report)[1], "Message box") << report;
    EXPECT_TRUE(Answered(dialogs[0], "box", "ok")) << dialogs[0];
    EXPECT_TRUE(Answered(dialogs[1], "box", "cancel")) << dialogs[1];
    EXPECT_TRUE(run.SentToLibrary(CmdReport).empty()) << run.Summary();
}

// Where the agent moves the report dialog, and the inside it hands it
// (device pixels of the bare display): narrower and shorter than the
// dialog's least inside. GTK keeps a size short both ways as the server
// hands it; handed a larger height, it asks the server again for its least
// width at once.
constexpr int kHandedX = 40;
constexpr int kHandedY = 10;
constexpr int kHandedWidth = 400;
constexpr int kHandedHeight = 300;

// The report dialog handed less than its least inside, as a window manager
// may hand a window that has just grown its former inside for a moment
// (that moment cannot be called up: a window manager holds a hand's size to
// the window's least, so the agent hands it on a bare display): the
// "Custom date" boxes at the ends of its widest rows keep the width they had
// in the dialog's own size (squeezed, they have none, and GTK complains).
TEST(PSOWindows, TheReportDialogHandedLessThanItNeedsKeepsItsCustomDateBoxesWhole)
{
    const char* dialog = "PSOReportDialog";
    const std::string boxes[] = {Control(dialog, kPSOReportCreationCustom),
                                 Control(dialog, kPSOReportDateCustom)};
    const std::string corner = std::to_string(kHandedX) + "," + std::to_string(kHandedY);
    std::string steps = kMainWindowShown;
    steps += ShowPSODialog(kShowReport, 0, "Name = K\\nComplete = 1\\n");
    steps += e2e::AgentUntil(std::string(dialog) + " standing 1");
    for (const std::string& box : boxes) steps += AgentCommand("place " + box);
    steps += AgentCommand("move " + std::string(dialog) + " " + std::to_string(kHandedX) + " " +
                          std::to_string(kHandedY) + " " + std::to_string(kHandedWidth) + " " +
                          std::to_string(kHandedHeight));
    steps += e2e::AgentUntil(std::string(dialog) + " corner " + corner);
    steps += e2e::AgentUntil(std::string(dialog) + " standing 1");
    steps += AgentCommand("frame " + std::string(dialog));
    for (const std::string& box : boxes) steps += AgentCommand("place " + box);
    steps += "send " + std::to_string(CmdQuit) + " 0 0 0\n";

    const RunResult run = e2e::RunProgram(e2e::ProgramRun(steps));
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> places = e2e::PlaceReports(run);
    const std::vector<e2e::ServerFrame> frames = e2e::FrameReports(run);
    const size_t count = std::size(boxes);
    ASSERT_EQ(places.size(), 2 * count) << run.Summary();
    ASSERT_EQ(frames.size(), 1u) << run.Summary();
    // The server has the dialog narrower than it stood in its own size.
    ASSERT_LT(frames[0].rect.width, e2e::PlacedRect(places[0], "inside").width) << frames[0] << "\n"
                                                                                << places[0];
    for (size_t i = 0; i < count; ++i) {
        const e2e::ScreenRect whole = e2e::PlacedRect(places[i], "control");
        const e2e::ScreenRect handed = e2e::PlacedRect(places[count + i], "control");
        EXPECT_GT(whole.width, 0) << places[i];
        EXPECT_EQ(handed.width, whole.width) << places[i] << "\n" << places[count + i];
    }
}

}  // namespace
