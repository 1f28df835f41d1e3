// What the stand-in library's default rules answer where the windows rely on
// the library: a file to import is refused unless it can be read, an
// instrument named on the command line is taken by its text, the option
// dialog is named by its device, the barbieri head moves as told, a
// measurement's start, end and abandonment reset what the window shows of an
// earlier one, and the chosen evaluation method comes back.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "KxAppLibStandInFixture.h"
#include "KxMessageCmd.h"
#include "KxTestLibraryIds.h"

namespace {

using kxtest::ReadFile;
using kxtest::WriteFile;
using standin::Arrival;

using kxtest::kMainWindow;

// A message the library sends, as a case expects it; a null text is any.
struct Expected {
    int32_t cmd;
    int32_t data;
    const char* text;
};

bool Holds(const std::vector<Arrival>& arrivals, const Expected& expected)
{
    return std::any_of(arrivals.begin(), arrivals.end(), [&](const Arrival& arrival) {
        return arrival.cmd == expected.cmd && arrival.data == expected.data &&
               arrival.target == kMainWindow &&
               (expected.text == nullptr || arrival.text == expected.text);
    });
}

class KxAppLibDefaultAnswersTest : public standin::StandInTest {
protected:
    // The default rules alone, without the start-up.
    void StartRules(const char* rules = "Default")
    {
        setenv("KXAPPLIB_RULES", rules, 1);
        Start("# the rules alone\n");
    }

    // The default start-up and rules, as a person starts the program.
    void StartDefault()
    {
        unsetenv("KXAPPLIB_SCENARIO");
        unsetenv("KXAPPLIB_RULES");
        Start(nullptr);
        for (int tick = 0; tick < 3; ++tick) Tick();
    }

    // The four 7002 of choosing the instrument with this id.
    std::vector<Arrival> Choose(int32_t device)
    {
        for (const int32_t data : {-1, device, -3}) Call(CmdSelectDevice, kMainWindow, data, "");
        return Call(CmdSelectDevice, kMainWindow, -1, "", 1);
    }

    // What the ticks send until one sends a message with this command and
    // text, or in `ticks` ticks.
    std::vector<Arrival> Ticks(int ticks, int32_t cmd = -1, const std::string& text = "")
    {
        std::vector<Arrival> sent;
        for (int tick = 0; tick < ticks; ++tick) {
            for (const Arrival& arrival : Tick()) sent.push_back(arrival);
            if (std::any_of(sent.begin(), sent.end(), [&](const Arrival& arrival) {
                    return arrival.cmd == cmd && arrival.text == text;
                }))
                break;
        }
        return sent;
    }
};

// ---------------------------------------------------------------- import

struct ImportCase {
    const char* name;
    const char* file;
    enum Kind { kFile, kMissing, kFolder, kPipe, kProgram } kind;
    bool imported;
};

TEST_F(KxAppLibDefaultAnswersTest, ImportTakesOnlyAMeasurementFileThatCanBeRead)
{
    const ImportCase cases[] = {
        {"text file", "strip.txt", ImportCase::kFile, true},
        {"upper-case name", "STRIP.CXF", ImportCase::kFile, true},
        {"every measurement kind", "strip.it8", ImportCase::kFile, true},
        {"missing file", "missing.txt", ImportCase::kMissing, false},
        {"another kind of file", "program.exe", ImportCase::kFile, false},
        {"no extension", "strip", ImportCase::kFile, false},
        {"a folder", "folder.txt", ImportCase::kFolder, false},
        {"a named pipe", "pipe.cie", ImportCase::kPipe, false},
        {"a program named like a measurement file", "bin.txt", ImportCase::kProgram, false},
    };
    for (const char* rules : {"Default", "ImportEvaluation"}) {
        for (const ImportCase& c : cases) {
            SCOPED_TRACE(std::string(rules) + ": " + c.name);
            const kxtest::TempFolder folder;
            const std::string path = folder / c.file;
            if (c.kind == ImportCase::kFile) {
                WriteFile(path, "CGATS.17\nNUMBER_OF_SETS 16\n");
            } else if (c.kind == ImportCase::kFolder) {
                std::filesystem::create_directory(path);
            } else if (c.kind == ImportCase::kPipe) {
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            } else if (c.kind == ImportCase::kProgram) {
                std::filesystem::copy_file("/proc/self/exe", path);
            }
            StartRules(rules);
            const std::vector<Arrival> answers = Call(CmdOpenFile, kMainWindow, 0, path.c_str());
            EXPECT_EQ(Holds(answers, {CmdItemUpdate, CmdTestChart, path.c_str()}), c.imported);
            const std::vector<Arrival> later = Ticks(8);
            EXPECT_EQ(Holds(later, {CmdMeasurementState, 1, "Measurement imported"}), c.imported);
            if (!c.imported) {
                ASSERT_EQ(answers.size(), 1u);
                EXPECT_EQ(answers[0].cmd, CmdErrorMessage);
                EXPECT_EQ(answers[0].target, kMainWindow) << "the window that asked";
                EXPECT_NE(answers[0].text.find(path), std::string::npos) << answers[0].text;
            }
            Stop();
        }
    }
}

// ---------------------------------------------------------------- instruments

// The command line names its instrument by the entry's text, with its place
// in the window's sorted list: the library takes the instrument of that
// name, selects it in the window's choice, and Connect connects it.
TEST_F(KxAppLibDefaultAnswersTest, AnInstrumentNamedOnTheCommandLineIsTakenByItsText)
{
    constexpr int32_t kSortedPlace = 1;
    const struct {
        const char* name;
        int32_t id;  // -1: none
        const char* serial;
    } cases[] = {
        {"eXact", 3, "XT-004511"},
        {"1", 0, "VI-000117"},  // any virtual instrument
        {"no such instrument", -1, "VI-000117"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDefault();
        Call(CmdSelectDevice, 0, -1, "");
        std::vector<int32_t> selected;
        for (const Arrival& arrival : Call(CmdSelectDevice, 0, kSortedPlace, c.name)) {
            if (arrival.cmd == CmdSelectDevice && arrival.target == kMainWindow)
                selected.push_back(arrival.data);
        }
        EXPECT_EQ(selected, c.id >= 0 ? std::vector<int32_t>{c.id} : std::vector<int32_t>{});
        Call(CmdSelectDevice, 0, -3, "");
        EXPECT_TRUE(
            Holds(Call(CmdMeasureStartStop, kMainWindow, 1, ""), {CmdDeviceSerial, 0, c.serial}));
        Stop();
    }
}

// ---------------------------------------------------------------- option dialogs

// The options button gets the dialog named by its exact device name, which
// the barbieri and Techkon dialogs take as theirs.
TEST_F(KxAppLibDefaultAnswersTest, TheOptionDialogIsShownWithItsExactDeviceName)
{
    const struct {
        int32_t device;
        const char* name;
    } cases[] = {
        {1, "barbieri Spectro LFP"}, {2, "TECHKON SpectroDens"}, {3, "eXact"}, {4, "eye-one iO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRules();
        Choose(c.device);
        const std::vector<Arrival> answers = Call(CmdDeviceOptionsDialog, kMainWindow, 1, "");
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(Holds(answers, {CmdDeviceOptionsDialog, 1, c.name}));
        Stop();
    }
}

// ---------------------------------------------------------------- barbieri head

// From the position the wizard is set up with (400, 300), within the travel
// up to (1200, 900).
TEST_F(KxAppLibDefaultAnswersTest, TheBarbieriHeadMovesAsEachCommandSays)
{
    constexpr int32_t kHeadPosition = 1;
    const struct {
        const char* command;
        const char* position;
    } cases[] = {
        {"REL\t20\t0", "420\t300"},
        {"REL\t0\t-5", "400\t295"},
        {"ABS\t123\t456", "123\t456"},
        {"HOME", "0\t0"},
        {"END", "1200\t900"},
        {"REL\t-5000\t0", "0\t300"},
        {"ABS\t99999\t1", "1200\t1"},
        {"ABS\tx\t7", "0\t7"},
        {"HEADUP", "400\t300"},
        {"REL\t20", "420\t300"},
        {"REL\t99999999999999999999\t-99999999999999999999", "1200\t0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        StartRules();
        Call(CmdSelectDevice, kMainWindow, 1, "");
        Call(CmdHeadMotion, kMainWindow, 0, "HEADDOWN");
        const std::vector<Arrival> answers = Call(CmdHeadMotion, kMainWindow, 0, c.command);
        EXPECT_TRUE(Holds(answers, {CmdDeviceOption, kHeadPosition, c.position}));
        Stop();
    }
}

// ---------------------------------------------------------------- measuring

// A measurement's start resets the window's result, its end takes its
// instruction off the status line, and one abandoned halfway leaves no
// result; one disconnected after its end keeps it.
TEST_F(KxAppLibDefaultAnswersTest, AMeasurementsStartEndAndAbandonmentResetWhatTheWindowShows)
{
    const std::vector<Expected> resets = {{CmdDeviceStatus, kKxDeviceMeasureReset, ""},
                                          {CmdEvaluation, 0, ""},
                                          {CmdTVIResult, 0, ""},
                                          {CmdItemUpdate, CmdSaveReport, ""}};
    const char* const kHalfway = "Patch 36 of 72 measured";
    struct Step {
        const char* name;
        int32_t cmd;  // the window's message; 0: Connect (the four 7002)
        int32_t data;
        const char* until;  // the ticks run until this measure status line
        std::vector<Expected> expected;
        bool resultKept;  // the next evaluation request gets the result
    };
    const Step steps[] = {
        {"connected", 0, 0, "", resets, true},
        {"disconnected when complete", CmdMeasureStartStop, 0, nullptr, {}, true},
        {"connected again", CmdMeasureStartStop, 1, kHalfway, resets, false},
        {"abandoned halfway",
         CmdMeasureStartStop,
         0,
         nullptr,
         {{CmdDeviceStatus, kKxDeviceMeasureResetText, "Measurement abandoned"},
          {CmdCurrentStatusText, 0, ""},
          {CmdEvaluation, 0, ""},
          {CmdTVIResult, 0, ""},
          {CmdItemUpdate, CmdSaveReport, ""}},
         false},
    };
    StartDefault();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.cmd == 0)
            Choose(3);
        else
            Call(step.cmd, kMainWindow, step.data, "");
        std::vector<Arrival> sent;
        if (step.until == nullptr) {
            sent = Ticks(4);
        } else if (*step.until != '\0') {
            sent = Ticks(60, CmdMeasureStatusLine, step.until);
        } else {
            sent = Ticks(60, CmdMeasurementState, "Measurement complete");
            // The instruction is taken off before the completion shows.
            const auto cleared = std::find_if(sent.begin(), sent.end(), [](const Arrival& a) {
                return a.cmd == CmdCurrentStatusText && a.text.empty();
            });
            const auto complete = std::find_if(sent.begin(), sent.end(), [](const Arrival& a) {
                return a.cmd == CmdMeasurementState;
            });
            EXPECT_LT(cleared, complete);
            EXPECT_NE(complete, sent.end());
            Call(CmdMeasureStartStop, kMainWindow, 2, "");  // the acknowledgement
        }
        for (const Expected& expected : step.expected)
            EXPECT_TRUE(Holds(sent, expected)) << expected.cmd << " " << expected.data;
        if (step.expected.empty()) {
            EXPECT_FALSE(Holds(sent, {CmdDeviceStatus, kKxDeviceMeasureResetText, nullptr}));
        }
        const std::vector<Arrival> evaluation = Call(CmdEvaluation, kMainWindow, 0, "");
        EXPECT_EQ(Holds(evaluation, {CmdEvaluation, 0, ""}), !step.resultKept);
        EXPECT_TRUE(Holds(evaluation, {CmdItemUpdate, CmdSaveReport, nullptr}));
        for (const Arrival& arrival : evaluation) {
            if (arrival.cmd == CmdItemUpdate) {
                EXPECT_EQ(arrival.data2, step.resultKept ? 1 : 0) << "the report's buttons";
            }
        }
    }
}

TEST_F(KxAppLibDefaultAnswersTest, TheChosenEvaluationMethodComesBack)
{
    StartRules();
    for (const int32_t method : {1, 2, 0}) {
        const std::vector<Arrival> answers = Call(CmdEvaluationMethod, kMainWindow, method, "");
        ASSERT_EQ(answers.size(), 1u) << method;
        EXPECT_TRUE(Holds(answers, {CmdEvaluationMethod, method, ""})) << method;
    }
}

}  // namespace
