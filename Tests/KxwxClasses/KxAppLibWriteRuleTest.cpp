// Files the stand-in library writes by its rules: a report saved where the
// user interface's file chooser said, as the library's answer to its own
// file request; what cannot be written gets the library's error box.
#include <filesystem>
#include <string>

#include "KxAppLibStandInFixture.h"
#include "KxMessageCmd.h"
#include "KxTestLibraryIds.h"

namespace {

using kxtest::ReadFile;
using kxtest::WriteFile;

using KxAppLibWriteRuleTest = standin::StandInTest;

using kxtest::kMainWindow;
constexpr int32_t kSaveRequest = 300;  // the library's id of its file request
constexpr int32_t kConfirmed = 1;

const char* const kRules =
    "on 8103 100 0\n"
    "  set report \"<html>report</html>\"\n"
    "on 1006 300 1\n"
    "  write report\n";

struct WriteCase {
    const char* name;
    const char* file;  // under the test's folder; a folder of that name when unwritable
    bool unwritable;
};

TEST_F(KxAppLibWriteRuleTest, AnsweredFileRequestWritesTheNamedValueOrSaysWhyNot)
{
    const WriteCase cases[] = {
        {"written", "saved.html", false},
        {"a folder in its place", "folder.html", true},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const kxtest::TempFolder folder;
        const std::string path = folder / c.file;
        if (c.unwritable)
            std::filesystem::create_directory(path);
        UseRules(kRules);
        Start("");
        Call(CmdReport, kMainWindow, 0, "");
        EXPECT_TRUE(Call(CmdDialogResult, kSaveRequest, kConfirmed, path.c_str()).empty());
        Stop();
        const std::string note =
            std::string(c.unwritable ? "report not written to " : "report written to ");
        EXPECT_NE(Transcript().find(note), std::string::npos) << Transcript();
        if (!c.unwritable) {
            EXPECT_EQ(ReadFile(path), "<html>report</html>");
        }
    }
}

// Save Report and the exports, by the default rules: the library's file
// request, then the report of what is measured in the chosen file.
TEST_F(KxAppLibWriteRuleTest, SaveReportAndExportWriteTheReportWhereThePersonChose)
{
    constexpr int32_t kExportRequest = 301;
    const struct {
        const char* name;
        int32_t cmd;
        int32_t data;
        int32_t request;
        bool measured;
        bool unwritable;
        const char* record;  // what the file gets
    } cases[] = {
        {"report of a measurement", CmdSaveReport, 0, kSaveRequest, true, false,
         "MeasuredReport.html"},
        {"report before a measurement", CmdSaveReport, 0, kSaveRequest, false, false,
         "Report.html"},
        {"export", CmdExport, 2, kExportRequest, true, false, "MeasuredReport.html"},
        {"report to a folder", CmdSaveReport, 0, kSaveRequest, true, true, nullptr},
        {"export to a folder", CmdExport, 0, kExportRequest, true, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kxtest::TempFolder folder;
        const std::string path = folder / "chosen.html";
        if (c.unwritable)
            std::filesystem::create_directory(path);
        const std::string measurement = folder / "strip.txt";
        WriteFile(measurement, "CGATS.17\n");
        setenv("KXAPPLIB_RULES", "Default", 1);
        Start("# the default rules alone\n");
        if (c.measured)
            Call(CmdOpenFile, kMainWindow, 0, measurement.c_str());
        const std::vector<standin::Arrival> asked = Call(c.cmd, kMainWindow, c.data, "");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].cmd, CmdSaveFileDialog);
        EXPECT_EQ(asked[0].data, c.request) << "the id the answer goes to";
        EXPECT_TRUE(Call(CmdDialogResult, c.request, kConfirmed, path.c_str()).empty());
        std::vector<standin::Arrival> boxes;
        for (const standin::Arrival& arrival : Tick()) {
            if (arrival.cmd == CmdErrorMessage)
                boxes.push_back(arrival);
        }
        Stop();
        if (c.record != nullptr) {
            EXPECT_EQ(ReadFile(path), ReadFile(RecordsFolder() + c.record));
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find(path), std::string::npos) << boxes[0].text;
        }
    }
}

}  // namespace
