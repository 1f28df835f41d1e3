// Files the stand-in library writes by its rules: a report saved where the
// user interface's file chooser said, as the library's answer to its own
// file request.
#include <filesystem>
#include <string>

#include "KxAppLibStandInFixture.h"
#include "KxMessageCmd.h"

namespace {

using kxtest::ReadFile;

using KxAppLibWriteRuleTest = standin::StandInTest;

constexpr int32_t kMainWindow = 100;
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

}  // namespace
