// The start-up benchmark with a bundle whose program cannot come up: the
// benchmark ends with its message and its status instead of waiting for a
// window that never comes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "E2ELauncher.h"
#include "KxTestCaseName.h"
#include "KxwxTestAgent.h"
#include "StartupBench.h"

namespace {

using kxtest::operator<<;

namespace fs = std::filesystem;

struct NotUpCase {
    std::string name;
    // What takes the library's place in the bundle; empty: nothing.
    std::string library;
    std::string said;  // in the benchmark's message
};

const NotUpCase kNotUpCases[] = {
    {"without_the_library", "", "the bundle lacks"},
    // The program shows its error box and waits for a person.
    {"with_a_library_it_cannot_load", KX_PROBE_APPLIB_WITHOUT_AppInit, "never painted"},
};

class StartupBenchNotUp : public testing::TestWithParam<NotUpCase> {};

TEST_P(StartupBenchNotUp, EndsWithItsMessageAndStatus)
{
    constexpr int kDeadlineSeconds = 10;
    const NotUpCase& row = GetParam();
    const std::string bundle = e2e::CopyBundle("bundle");
    const fs::path library = fs::path(bundle) / "Frameworks" / "libKxAppLib.so";
    ASSERT_TRUE(fs::remove(library)) << library;
    if (!row.library.empty())
        fs::copy_file(row.library, library);

    e2e::RunOptions options;
    options.program = ZENTA_STARTUP_BENCH;
    options.arguments = {"1", "--bundle", bundle, "--deadline", std::to_string(kDeadlineSeconds)};
    // No agent to close the box: the program waits as it would for a person.
    options.environment = {{kKxTestAgentEnv, "0"}};
    options.timeoutSeconds = 6 * kDeadlineSeconds;
    const e2e::RunResult run = e2e::RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(kStartupBenchNotUp)) << run.Summary();
    EXPECT_NE(run.output.find(row.said), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Nothing measured"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(E2E, StartupBenchNotUp, testing::ValuesIn(kNotUpCases), e2e::CaseName());

}  // namespace
