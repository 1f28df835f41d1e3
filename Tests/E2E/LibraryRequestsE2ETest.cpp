// The boxes and choosers that the library asks for, one after another in
// one run, each answered by the person (the agent): the program's notices
// (info, alert, error and the message box of a named kind; the main
// window takes a notice to itself as its instrument's status), the main
// window's questions (yes/no, OK/cancel, yes/no with No first), file
// choosers (save, open one, open several) and choice. A question, chooser or
// choice answers with 1006 to the number its request carries, confirmed or
// not; a notice answers nothing. The choosers' requests name no filters, so
// the choosers have none, and the toolkit asserts on no question about them.
// The sweep plays this run as a flow.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "E2ELauncher.h"
#include "KxMessageCmd.h"
#include "KxTestLibraryIds.h"
#include "KxwxTestAgent.h"

namespace {

using e2e::AgentCommand;
using e2e::Crossing;
using e2e::RunOptions;
using e2e::RunResult;

using kxtest::kMainWindow;
constexpr int32_t kProgram = 0;  // the program's own boxes
// The library's reference ids for the answers: one per request.
constexpr int32_t kFirstRequest = 300;
// What a 1006 carries in its data.
constexpr int32_t kNotConfirmed = 0;
constexpr int32_t kConfirmed = 1;
constexpr int32_t kNoReply = -1;  // a notice: no 1006 at all

struct Request {
    int32_t cmd;
    int32_t data2;
    const char* text;
    const char* answer;  // the agent's, for the box or chooser
    int32_t confirmed;   // the 1006's data, or kNoReply
    const char* reply;   // the 1006's text
};

const Request kRequests[] = {
    {CmdInfoMessage, 0, "The instrument is warm", "ok", kNoReply, ""},
    {CmdAlertMessage, 0, "The lamp is old", "ok", kNoReply, ""},
    {CmdErrorMessage, 0, "The file is locked", "ok", kNoReply, ""},
    // The message box names its kind in the data, here an alert.
    {CmdMessageBox, 0, "Check the paper", "ok", kNoReply, ""},
    {CmdAskYesNo, 0, "Proceed?", "yes", kConfirmed, ""},
    {CmdAskOkCancel, 0, "Discard the wedge?", "cancel", kNotConfirmed, ""},
    {CmdAskYesNoDefaultNo, 0, "Delete the job?", "no", kNotConfirmed, ""},
    {CmdSaveFileDialog, 0, "Save the results", "file /tmp/zenta-e2e-results.txt", kConfirmed,
     "/tmp/zenta-e2e-results.txt"},
    {CmdOpenFileDialog, 0, "Select a file", "file /tmp/zenta-e2e-one.txt", kConfirmed,
     "/tmp/zenta-e2e-one.txt"},
    {CmdOpenFilesDialog, 0, "Select files", "file /tmp/zenta-e2e-one.txt;/tmp/zenta-e2e-two.txt",
     kConfirmed, "/tmp/zenta-e2e-one.txt;/tmp/zenta-e2e-two.txt"},
    // The title, the prompt and two entries, the second chosen at the start;
    // OK takes it.
    {CmdChoiceDialog, 1, "Paper\\tWhich paper?\\tCoated\\tUncoated", "ok", kConfirmed, "Uncoated"},
    {CmdOpenFileDialog, 0, "Select another file", "cancel", kNotConfirmed, ""},
};

// What the request carries in its data: the number its answer goes to, for
// a message box its kind, for a notice nothing.
int32_t RequestData(size_t index)
{
    const Request& request = kRequests[index];
    if (request.cmd == CmdMessageBox)
        return CmdAlertMessage;
    return request.confirmed == kNoReply ? 0 : kFirstRequest + static_cast<int32_t>(index);
}

std::string Steps()
{
    std::string steps;
    for (size_t i = 0; i < std::size(kRequests); ++i) {
        const Request& request = kRequests[i];
        steps += AgentCommand(std::string("answer ") + request.answer);
        steps +=
            "send " +
            e2e::MessageNumbers(request.cmd, request.confirmed == kNoReply ? kProgram : kMainWindow,
                                RequestData(i), request.data2) +
            " \"" + request.text + "\"\n";
        // The agent's report and the answer may come in either order.
        steps += e2e::SeenFromProgram(std::to_string(kKxTestAgentDialog) + " " +
                                      std::to_string(kKxTestAgentRefID));
        if (request.confirmed != kNoReply)
            steps += e2e::SeenFromProgram(std::to_string(CmdDialogResult) + " " +
                                          std::to_string(RequestData(i)) + " " +
                                          std::to_string(request.confirmed));
    }
    return steps + "send " + std::to_string(CmdQuit) + " 0 0 0\n";
}

TEST(LibraryRequests, EachBoxAndChooserIsShownAndItsAnswerSent)
{
    RunOptions options;
    options.scenarioFiles = {std::string(ZENTA_E2E_SCENARIO_DIR) + "/Start.scenario"};
    options.scenarioText = Steps();
    options.timeoutSeconds = 90;
    const RunResult run = e2e::RunProgram(options);
    e2e::ExpectCleanRun(run);

    // Each request shown, and answered as the person did.
    const std::vector<std::string> dialogs = run.DialogReports();
    ASSERT_EQ(dialogs.size(), std::size(kRequests)) << run.Summary();
    std::vector<std::string> replies;
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(kRequests); ++i) {
        const Request& request = kRequests[i];
        // A box shows its text; a chooser its title, which the report
        // leaves out.
        if (request.cmd != CmdChoiceDialog && request.cmd < CmdSaveFileDialog) {
            EXPECT_NE(dialogs[i].find(request.text), std::string::npos)
                << dialogs[i] << " for " << request.text;
        }
        if (request.confirmed != kNoReply)
            expected.push_back(std::to_string(RequestData(i)) + " " +
                               std::to_string(request.confirmed) + " " + request.reply);
    }
    for (const Crossing& reply : run.SentToLibrary(CmdDialogResult))
        replies.push_back(std::to_string(reply.target) + " " + std::to_string(reply.data) + " " +
                          reply.text);
    EXPECT_EQ(replies, expected) << run.Summary();
}

}  // namespace
