// Batch mode in the stand-in library: the output file that the command line
// names is where the results go when the user interface asks to quit, before
// the quit is granted.
#include <filesystem>
#include <string>
#include <vector>

#include "KxAppLibStandInFixture.h"
#include "KxMessageCmd.h"
#include "KxTestLibraryIds.h"

namespace {

using kxtest::ReadFile;
using standin::Arrival;

using KxAppLibBatchResultsTest = standin::StandInTest;

using kxtest::kMainWindow;

struct BatchCase {
    const char* name;
    std::vector<std::string> outputs;  // message 9 texts, in order ('@' = the folder)
    int32_t request;                   // what the user interface asks for then
    const char* writtenTo;             // the file holding the results, or null
};

TEST_F(KxAppLibBatchResultsTest, QuitRequestWritesTheResultsToTheLastNamedOutputFileFirst)
{
    const BatchCase cases[] = {
        {"named", {"@/results.txt"}, CmdQuit, "results.txt"},
        {"named again", {"@/first.txt", "@/second.txt"}, CmdQuit, "second.txt"},
        {"named, then an empty name", {"@/results.txt", ""}, CmdQuit, nullptr},
        {"none named", {}, CmdQuit, nullptr},
        {"closing a window", {"@/results.txt"}, CmdCloseWindow, nullptr},
    };
    const std::string record = ReadFile(RecordsFolder() + "BatchResults.txt");
    ASSERT_FALSE(record.empty());
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const kxtest::TempFolder folder;
        Start("");
        for (std::string output : c.outputs) {
            if (!output.empty() && output[0] == '@')
                output = folder.Path() + output.substr(1);
            EXPECT_TRUE(Call(CmdOutputFile, 0, 0, output.c_str()).empty());
        }
        // What the results file holds when the answer reaches the window.
        std::string atAnswer = "(no answer)";
        const std::string results = c.writtenTo != nullptr ? folder / c.writtenTo : "";
        mRecorder.mReact = [&](const KxMessage& message) {
            if (message.GetCmd() == c.request)
                atAnswer = results.empty() ? "" : ReadFile(results);
        };
        const std::vector<Arrival> answers = Call(c.request, kMainWindow, 0, "");
        mRecorder.mReact = nullptr;

        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].cmd, c.request);
        EXPECT_EQ(answers[0].target, kMainWindow);
        EXPECT_EQ(atAnswer, c.writtenTo != nullptr ? record : "");
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            files.push_back(entry.path().filename().string());
        EXPECT_EQ(files, c.writtenTo != nullptr ? std::vector<std::string>{c.writtenTo}
                                                : std::vector<std::string>{});
        Stop();
    }
}

// The results are lost to the script, so the transcript and the debug
// channel say it; the person still gets the program ended.
TEST_F(KxAppLibBatchResultsTest, OutputFileThatCannotBeWrittenIsSaidAndTheQuitStillGranted)
{
    Start("");
    const std::string results = mFolder / "missing/results.txt";
    Call(CmdOutputFile, 0, 0, results.c_str());
    const std::vector<Arrival> answers = Call(CmdQuit, kMainWindow, 0, "");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].cmd, CmdQuit);
    EXPECT_FALSE(std::filesystem::exists(results));
    EXPECT_NE(Transcript().find("# results not written to \"" + results + "\": cannot write"),
              std::string::npos)
        << Transcript();
}

}  // namespace
