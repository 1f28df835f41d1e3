// The toolkit's own dialogs as a person meets them in the real program: a
// box's buttons speak the program's language, and a file chooser opens where
// the person's files are (the folder the caller names, else the one last
// used, else the home folder), never in the program's own folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "E2ELauncher.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

namespace fs = std::filesystem;
using e2e::RunOptions;
using e2e::RunResult;

using kxtest::kMainWindow;
// The number the library's requests carry for their answers; one that no
// rule of the stand-in takes for its own.
constexpr int32_t kRequest = 310;

// The library's request, to a window or to no window in particular (the
// application object, target 0), as a scenario sends it.
std::string Request(int32_t cmd, const std::string& text, int32_t target = kMainWindow)
{
    return "send " + e2e::MessageNumbers(cmd, target, kRequest, 0) + " \"" + text + "\"\n";
}

// The agent's reports of the dialogs of that kind ("box", "file"), split at
// their tabs.
std::vector<std::vector<std::string>> DialogReports(const RunResult& run, const std::string& kind)
{
    std::vector<std::vector<std::string>> reports;
    for (const e2e::AgentReport& report : run.agentReports) {
        if (report.cmd != kKxTestAgentDialog || report.text.rfind(kind + "\t", 0) != 0)
            continue;
        reports.push_back(e2e::ReportFields(report.text));
    }
    return reports;
}

// ---------------------------------------------------------------- boxes

struct BoxCase {
    const char* name;
    const char* language;  // LANGUAGE of the environment, which the program follows
    int32_t cmd;           // the library's box
    const char* answer;
    const char* buttons;  // as the box shows them, '|' between
};

const BoxCase kBoxCases[] = {
    {"question_de", "de", CmdAskYesNo, "yes", "Ja|Nein"},
    {"question_default_no_de", "de", CmdAskYesNoDefaultNo, "no", "Ja|Nein"},
    {"ok_cancel_de", "de", CmdAskOkCancel, "ok", "OK|Abbrechen"},
    {"notice_de", "de", CmdInfoMessage, "ok", "OK"},
    {"question_en", "en", CmdAskYesNo, "yes", "Yes|No"},
    {"ok_cancel_en", "en", CmdAskOkCancel, "ok", "OK|Cancel"},
};

class ToolkitBox : public testing::TestWithParam<BoxCase> {};

TEST_P(ToolkitBox, ShowsItsButtonsInTheProgramsLanguage)
{
    const BoxCase& row = GetParam();
    const std::string steps =
        e2e::AgentUntilShown(PATNotebook) + e2e::AgentCommand(std::string("answer ") + row.answer) +
        Request(row.cmd, "Proceed?", 0) + e2e::AgentDialogReported() + "send 12 0 0 0\n";
    RunOptions options = e2e::ProgramRun(steps, "none");
    options.environment["LANGUAGE"] = row.language;
    const RunResult run = e2e::RunProgram(options);
    e2e::ExpectCleanRun(run);
    const auto boxes = DialogReports(run, "box");
    ASSERT_EQ(boxes.size(), 1u) << run.Summary();
    ASSERT_EQ(boxes[0].size(), 5u) << run.Summary();
    EXPECT_EQ(boxes[0][2], "Proceed?");
    EXPECT_EQ(boxes[0][3], row.answer);
    EXPECT_EQ(boxes[0][4], row.buttons);
}

INSTANTIATE_TEST_SUITE_P(E2E, ToolkitBox, testing::ValuesIn(kBoxCases), e2e::CaseName());

// ---------------------------------------------------------------- choosers

// A home folder of the case's own, with a folder of scans in it.
struct Home {
    std::string path = e2e::CaseFolder("home");
    std::string scans = path + "/scans";

    Home()
    {
        fs::create_directories(scans);
        std::ofstream(scans + "/strip.txt") << "measurement\n";
    }
};

struct ChooserCase {
    const char* name;
    // The person's steps; "HOME" and "SCANS" stand for the folders.
    std::string steps;
    // Where each chooser opened, in order; "HOME" and "SCANS" as above.
    std::vector<std::string> opened;
};

const std::string kImport = e2e::AgentCommand("answer cancel") +
                            e2e::AgentCommand("menu " + std::to_string(kTEPOMenuImport));
const std::string kLibraryChooser = e2e::AgentCommand("answer cancel") +
                                    Request(CmdOpenFileDialog, "Select a file\\t\\t\\t") +
                                    e2e::AgentDialogReported();

const ChooserCase kChooserCases[] = {
    {"import", kImport, {"HOME"}},
    {"library_request", kLibraryChooser, {"HOME"}},
    // The library names the folder: the chooser opens there.
    {"library_request_names_its_folder",
     e2e::AgentCommand("answer cancel") +
         Request(CmdOpenFileDialog, "Select a file\\t\\t\\tSCANS") + e2e::AgentDialogReported(),
     {"SCANS"}},
    // The next chooser opens where the person chose a file last.
    {"after_a_choice",
     e2e::AgentCommand("answer file SCANS/strip.txt") +
         Request(CmdOpenFileDialog, "Select a file\\t\\t\\t") + e2e::AgentDialogReported() +
         kImport,
     {"HOME", "SCANS"}},
};

class ToolkitChooser : public testing::TestWithParam<ChooserCase> {};

TEST_P(ToolkitChooser, OpensWhereThePersonsFilesAre)
{
    const Home home;
    const auto expand = [&home](std::string text) {
        for (const auto& [mark, folder] :
             {std::pair<std::string, std::string>{"HOME", home.path}, {"SCANS", home.scans}}) {
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), folder);
        }
        return text;
    };
    const std::string steps =
        e2e::AgentUntilShown(PATNotebook) + expand(GetParam().steps) + "send 12 0 0 0\n";
    RunOptions options = e2e::ProgramRun(steps, "none");
    options.environment["HOME"] = home.path;
    const RunResult run = e2e::RunProgram(options);
    e2e::ExpectCleanRun(run);
    std::vector<std::string> opened;
    for (const auto& fields : DialogReports(run, "file")) {
        ASSERT_EQ(fields.size(), 4u) << run.Summary();
        opened.push_back(fields[3]);
    }
    std::vector<std::string> expected;
    for (const std::string& folder : GetParam().opened) expected.push_back(expand(folder));
    EXPECT_EQ(opened, expected) << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, ToolkitChooser, testing::ValuesIn(kChooserCases), e2e::CaseName());

}  // namespace
