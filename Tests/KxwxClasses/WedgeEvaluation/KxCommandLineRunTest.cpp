// The command-line run without a display: which messages each option sends,
// what it sets on the main window and what it prints, through a host that
// records every step in order.

#include "KxCommandLineRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KxDataBase.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxMessageCmd.h"
#include "KxTestCaseName.h"

namespace {

using kxtest::operator<<;

namespace fs = std::filesystem;

// Given with its folder on purpose: the usage rows expect just "ZENTA", the file name at the end
// of this path.
const char* const kProgram = "/opt/zenta/bin/ZENTA";

// Every step of the run as one line of text, in order.
class RecordingHost : public KxCommandLineHost {
public:
    // Compared as a whole with the steps of a row, so a missing, additional or swapped step fails.
    // The methods that only supply data, such as Devices and StartFolder, leave no step.
    std::vector<std::string> steps;
    // The empty name has to survive: charts_then_devices expects it as a "print " step between its
    // two neighbours.
    std::vector<KxString> others = {"Import Measurement...", "", "Gray balance strip"};
    // The order counts, because the position of a device is sent as the number of the message:
    // "eXact" stands at index 2, so "-d eXact" expects "send 7002 2". A name that is not found,
    // even if only its case differs as in "exact", is sent with -1.
    std::vector<KxString> devices = {"Virtual instrument", "1", "eXact"};
    // CommandLineRun sets this to its temporary folder before the run. The tests that leave it
    // alone expect a relative path such as a.txt to come through unchanged.
    std::string startFolder;
    // The send (counted from 1) whose answer ends the run: the library's
    // quit or the main window's close; 0 for none.
    int endingSend = 0;

    // Turns a message into one step and then answers whether the run may go on. The step is stored
    // before the answer is worked out, so the message that ends a run is still the last send in
    // the list.
    bool Send(const KxMessage& message) override
    {
        // Target and second number are not written into the step, so they are checked here for
        // each message of each run.
        EXPECT_EQ(message.GetTarget(), 0);
        EXPECT_EQ(message.GetData2(), 0);
        std::string step =
            "send " + std::to_string(message.GetCmd()) + " " + std::to_string(message.GetData());
        // A report request carries a packed set of entries. It is unpacked and only its DataSrc is
        // noted, which keeps the rows readable; AnalysisRequest checks the other entries. The "?"
        // would show that the entry is absent, as opposed to empty.
        if (message.GetCmd() == CmdReport) {
            KxDataBase request;
            request.ReadFromString(message.GetStr());
            step += " DataSrc=" + std::string(request.GetString("DataSrc", "?").c_str());
        } else if (!message.GetStr().isEmpty()) {
            // Text is added only when there is some, so "send 6 0" stands for a message without
            // text and "send 6 0" followed by a quoted "-u" for one that carries it.
            step += " \"" + std::string(message.GetStr().c_str()) + "\"";
        }
        steps.push_back(step);
        // Counts before comparing: the first message has number 1, and an endingSend of 0 is never
        // reached. With endingSend 2 the first call returns true and the second false.
        return ++mSends != endingSend;
    }
    void SetPipeMode(bool pipeMode) override { steps.push_back(Flag("pipe", pipeMode)); }
    void EnableReport(bool enable) override { steps.push_back(Flag("report", enable)); }
    void SetChartLocked(bool locked) override { steps.push_back(Flag("locked", locked)); }
    void Freeze() override { steps.push_back("freeze"); }
    void ShowWhitePatches() override { steps.push_back("white patches"); }
    void Thaw() override { steps.push_back("thaw"); }
    std::vector<KxString> OtherCharts() const override { return others; }
    std::vector<KxString> Devices() const override { return devices; }
    KxString Translate(const KxString& key, const KxString& def) const override
    {
        // Gives the separator a text that is easy to spot, while any other key falls back to its
        // default. The expected lines are therefore the default texts and depend on no
        // translation.
        return key == "listSeperator" ? KxString("========") : def;
    }
    void PrintLine(const KxString& line) override
    {
        steps.push_back("print " + std::string(line.c_str()));
    }
    KxString StartFolder() const override { return startFolder.c_str(); }

private:
    // Counts over the life of the host, so each run needs a host of its own.
    int mSends = 0;

    // Writes a switch as its name with 1 or 0, for example "pipe 1" or "locked 0".
    static std::string Flag(const char* name, bool value)
    {
        return std::string(name) + (value ? " 1" : " 0");
    }
};

// Builds the single string that KxRunCommandLine takes, with the program in front. Joining goes
// through KxJoinCommandLine, so an argument that holds blanks, such as "Tessaline V2 - one line",
// or nothing at all still counts as one argument.
KxString CommandLine(const std::vector<std::string>& arguments)
{
    std::vector<KxString> all = {kProgram};
    for (const std::string& argument : arguments) all.push_back(argument.c_str());
    return KxJoinCommandLine(all);
}

// One command line with the steps it must cause, in order. The rows of kRunCases and kPathCases
// share this type and the same test body. A "$" in a step is replaced by the start folder before
// the comparison.
struct RunCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> steps;
    // The expected return value of KxRunCommandLine. It is false in the rows that print something
    // or request an analysis, even when -p follows as in "-Lp".
    bool show;
};

// Each row ends with message 5480, whose number is 1 if -p was among the options and 0 if not; -o
// alone switches the pipe on but still ends with 0. For a chart, message 8107 carries its place in
// the printed list: "Tessaline V3" is 0, "V2 - two line" is 1 and "V2 - one line" is 2. A text
// that names no chart goes out as message 6 with the text itself.
const RunCase kRunCases[] = {
    {"pipe", {"-p"}, {"pipe 1", "report 0", "send 5480 1"}, true},
    {"pipe_long", {"--pipe"}, {"pipe 1", "report 0", "send 5480 1"}, true},
    // A group acts letter by letter.
    {"group_pipe_white",
     {"-pW"},
     {"pipe 1", "report 0", "freeze", "send 8111 0", "send 4601 0", "white patches", "locked 1",
      "thaw", "send 5480 1"},
     true},
    {"chart_separate_argument",
     {"-w", "Tessaline V3"},
     {"send 8107 0", "locked 1", "send 5480 0"},
     true},
    {"chart_attached_argument",
     {"-wTessaline V2 - one line"},
     {"send 8107 2", "locked 1", "send 5480 0"},
     true},
    {"chart_long",
     {"--wedge", "Tessaline V2 - two line"},
     {"send 8107 1", "locked 1", "send 5480 0"},
     true},
    {"chart_name_inside_a_longer_text",
     {"-w", "my Tessaline V3 chart"},
     {"send 8107 0", "locked 1", "send 5480 0"},
     true},
    {"chart_in_a_group_after_pipe",
     {"-pw", "Tessaline V3"},
     {"pipe 1", "report 0", "send 8107 0", "locked 1", "send 5480 1"},
     true},
    {"file_that_names_no_chart",
     {"-w", "/nowhere/scan.txt"},
     {"send 6 0 \"/nowhere/scan.txt\"", "locked 1", "send 5480 0"},
     true},
    {"chart_argument_missing", {"-w"}, {"send 6 0", "locked 1", "send 5480 0"}, true},
    // -u anywhere, short, long or in a group, keeps the chart unlocked.
    {"unlock_after",
     {"-w", "Tessaline V3", "-u"},
     {"send 8107 0", "locked 0", "send 5480 0"},
     true},
    {"unlock_before",
     {"-u", "-w", "Tessaline V3"},
     {"send 8107 0", "locked 0", "send 5480 0"},
     true},
    {"unlock_long",
     {"--unlock-charts", "-w", "Tessaline V3"},
     {"send 8107 0", "locked 0", "send 5480 0"},
     true},
    {"unlock_long_after",
     {"-W", "--unlock-charts"},
     {"freeze", "send 8111 0", "send 4601 0", "white patches", "locked 0", "thaw", "send 5480 0"},
     true},
    {"unlock_inside_a_group",
     {"-pu", "-w", "Tessaline V3"},
     {"pipe 1", "report 0", "send 8107 0", "locked 0", "send 5480 1"},
     true},
    {"unlock_after_the_end_of_options",
     {"-w", "Tessaline V3", "--", "-u"},
     {"send 8107 0", "locked 1", "send 5480 0"},
     true},
    // An -u taken as -w's argument is no option.
    {"unlock_as_an_argument", {"-w", "-u"}, {"send 6 0 \"-u\"", "locked 1", "send 5480 0"}, true},
    {"device_virtual",
     {"-d", "virtualX"},
     {"send 7002 -1", "send 7002 1 \"1\"", "send 7002 -3", "send 5480 0"},
     true},
    {"device_by_name",
     {"--device", "eXact"},
     {"send 7002 -1", "send 7002 2 \"eXact\"", "send 7002 -3", "send 5480 0"},
     true},
    {"device_unknown",
     {"-dSpectroFoo"},
     {"send 7002 -1", "send 7002 -1 \"SpectroFoo\"", "send 7002 -3", "send 5480 0"},
     true},
    {"device_case_differs",
     {"-d", "exact"},
     {"send 7002 -1", "send 7002 -1 \"exact\"", "send 7002 -3", "send 5480 0"},
     true},
    {"output",
     {"-o", "/tmp/out.txt"},
     {"pipe 1", "report 0", "send 9 0 \"/tmp/out.txt\"", "send 5480 0"},
     true},
    {"output_missing", {"--output"}, {"pipe 1", "report 0", "send 9 0", "send 5480 0"}, true},
    {"max_patches", {"-M", "250"}, {"send 5481 250", "send 5480 0"}, true},
    {"max_patches_attached", {"-M40"}, {"send 5481 40", "send 5480 0"}, true},
    {"max_patches_no_number", {"-M", "many"}, {"send 5481 0", "send 5480 0"}, true},
    {"max_patches_missing", {"-M"}, {"send 5481 0", "send 5480 0"}, true},
    {"max_mcpatches_ignored", {"--max-mcpatches", "7", "-m", "9"}, {"send 5480 0"}, true},
    {"analysis",
     {"-A", "scan.txt,Company=Acme"},
     {"send 8103 1 DataSrc=$/scan.txt", "send 5480 0"},
     false},
    {"analysis_missing", {"--analyze"}, {"send 8103 1 DataSrc=", "send 5480 0"}, false},
    {"usage", {"-h"}, {"print Usage: ZENTA [OPTIONS]", "send 5480 0"}, false},
    {"usage_long", {"--help"}, {"print Usage: ZENTA [OPTIONS]", "send 5480 0"}, false},
    {"charts_then_devices",
     {"-l", "-L"},
     {"print ========", "print Available wedges:", "print ========", "print Tessaline V3",
      "print Tessaline V2 - two line", "print Tessaline V2 - one line",
      "print ========", "print Import Measurement...", "print ", "print Gray balance strip",
      "print ========", "print ========", "print Available devices:", "print ========",
      "print Virtual instrument", "print 1", "print eXact", "print ========", "send 5480 0"},
     false},
    {"devices_in_a_group",
     {"-Lp"},
     {"print ========", "print Available devices:", "print ========", "print Virtual instrument",
      "print 1", "print eXact", "print ========", "pipe 1", "report 0", "send 5480 1"},
     false},
    {"twice_acts_twice",
     {"-M", "1", "-M", "2"},
     {"send 5481 1", "send 5481 2", "send 5480 0"},
     true},
    {"end_of_options", {"--", "-p", "-h"}, {"send 5480 0"}, true},
    {"unknown_option_then_pipe", {"-Z", "-p"}, {"pipe 1", "report 0", "send 5480 1"}, true},
    {"unknown_letter_ends_its_group",
     {"-pZh", "-w", "Tessaline V3"},
     {"pipe 1", "report 0", "send 8107 0", "locked 1", "send 5480 1"},
     true},
    {"long_option_with_equals_unknown", {"--wedge=Tessaline V3"}, {"send 5480 0"}, true},
    {"plain_arguments", {"scan.txt", ""}, {"send 5480 0"}, true},
};

// Instantiated twice, as Options and as Paths, so one test body serves both tables. The prefixes
// also keep apart rows of the same name, such as "output", which both tables have.
class CommandLineRun : public testing::TestWithParam<RunCase> {};

// Run in a start folder that holds a measurement file, a file named like an
// instrument and folders named like a number; "$" in a step stands for it.
TEST_P(CommandLineRun, SendsSetsAndPrintsInOrder)
{
    // Has to stay alive until the comparison, since both the run and the expansion of "$" use this
    // folder.
    const kxtest::TempFolder start;
    // Because this file exists, the argument "scan.txt" must arrive as "$/scan.txt", while
    // "missing.txt" is expected unchanged.
    kxtest::WriteFile(start / "scan.txt", "measurement\n");
    // Holds the name of a chart inside the name of a file: the file must win, with message 6
    // instead of 8107.
    kxtest::WriteFile(start / "Tessaline V3 proof.txt", "measurement\n");
    // A trap for -d: the device must be sent as "eXact" and not as the path of this file.
    kxtest::WriteFile(start / "eXact", "");
    // The same trap for -M, whose "250" must remain a number.
    fs::create_directory(start / "250");
    // Gives "sub/../out.txt" a real folder to pass through; the row expects the shortened
    // "$/out.txt".
    fs::create_directory(start / "sub");
    RecordingHost host;
    // Must be set before the run starts, because the run takes the folder from the host.
    host.startFolder = start.Path();
    const bool show = KxRunCommandLine(CommandLine(GetParam().arguments), host);
    std::vector<std::string> expected;
    // Takes each step as a copy, since the rows are constant and the "$" is replaced in place.
    for (std::string step : GetParam().steps) {
        // Replaces the first "$" only, which is enough as no step holds more than one. A step
        // without it is compared as written.
        const size_t mark = step.find('$');
        if (mark != std::string::npos)
            step.replace(mark, 1, start.Path());
        expected.push_back(step);
    }
    EXPECT_EQ(host.steps, expected);
    EXPECT_EQ(show, GetParam().show);
}

// The names are passed on unchanged, so a new row needs a unique name made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Options, CommandLineRun, testing::ValuesIn(kRunCases),
                         [](const testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

// The library quits or closes the main window in its answer to one of the
// run's messages: the run ends there, without a next message, a setting of
// the window or "started", and the window is not shown (nor left frozen).
struct EndedRunCase {
    const char* name;
    std::vector<std::string> arguments;
    // Counts messages and not steps: in white_mode the first message is already the second step,
    // after "freeze".
    int endingSend;
    std::vector<std::string> steps;
};

// Shows where each run breaks off. In device_choice the first message is answered with true and
// the second with false, so the closing "send 7002 -3", the steps of -p and message 5480 are all
// absent. These steps are compared without expanding "$", so a row here cannot use it.
const EndedRunCase kEndedRunCases[] = {
    {"started_itself", {"-p"}, 1, {"pipe 1", "report 0", "send 5480 1"}},
    {"chart", {"-w", "Tessaline V3", "-d", "eXact"}, 1, {"send 8107 0"}},
    {"device_begin", {"-d", "eXact", "-p"}, 1, {"send 7002 -1"}},
    {"device_choice", {"-d", "eXact", "-p"}, 2, {"send 7002 -1", "send 7002 2 \"eXact\""}},
    {"first_analysis_of_two", {"-A", "a.txt", "-A", "b.txt"}, 1, {"send 8103 1 DataSrc=a.txt"}},
    // The window frozen for the white setting is thawed all the same.
    {"white_mode", {"-W", "-p"}, 1, {"freeze", "send 8111 0", "thaw"}},
    {"white_measure_mode", {"-W", "-p"}, 2, {"freeze", "send 8111 0", "send 4601 0", "thaw"}},
    {"output_file",
     {"-o", "/tmp/out.txt", "-A", "a.txt"},
     1,
     {"pipe 1", "report 0", "send 9 0 \"/tmp/out.txt\""}},
};

class EndedCommandLineRun : public testing::TestWithParam<EndedRunCase> {};

// Uses no start folder, so the paths in its rows have to be absolute or expected just as given.
TEST_P(EndedCommandLineRun, StopsAtTheAnswerThatEndsIt)
{
    RecordingHost host;
    host.endingSend = GetParam().endingSend;
    // The return value is what tells started_itself from the row "pipe": both have the same steps,
    // but there the run returns true and here it must return false.
    EXPECT_FALSE(KxRunCommandLine(CommandLine(GetParam().arguments), host));
    EXPECT_EQ(host.steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Answers, EndedCommandLineRun, testing::ValuesIn(kEndedRunCases),
                         [](const testing::TestParamInfo<EndedRunCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CommandLineRunUsage, NamesTheProgramByItsFileName)
{
    RecordingHost host;
    // Joins the arguments directly, because CommandLine would put kProgram in front and the point
    // here is another program name, given without a folder.
    KxRunCommandLine(KxJoinCommandLine({"ZENTA-test", "-h"}), host);
    // An assertion and not an expectation, since the next line reads the first step.
    ASSERT_FALSE(host.steps.empty());
    EXPECT_EQ(host.steps[0], "print Usage: ZENTA-test [OPTIONS]");
}

// Without a display the toolkit cannot start: only the usage can be given.
struct DisplaylessCase {
    const char* name;
    std::vector<std::string> arguments;
    // The full output of a run that was served. A refused run must give no lines at all, even if
    // -h came before the option that was refused.
    std::vector<std::string> lines;
    const char* refusal;  // empty when served
};

// A refusal names the first option that needs a display, and by its short letter even if it was
// given in long form: "-h --list-devices" is refused for -L, and "-pho" for -p. Options such as -u
// and -m need no display themselves, but without -h beside them the run would have to show its
// window and is refused for that.
const DisplaylessCase kDisplaylessCases[] = {
    {"usage", {"-h"}, {"Usage: ZENTA [OPTIONS]"}, ""},
    {"usage_twice_and_no_effect",
     {"--help", "-u", "-m", "3", "plain", "-x", "-h"},
     {"Usage: ZENTA [OPTIONS]", "Usage: ZENTA [OPTIONS]"},
     ""},
    {"charts", {"-l"}, {}, "ZENTA: -l needs a display"},
    {"usage_then_devices", {"-h", "--list-devices"}, {}, "ZENTA: -L needs a display"},
    {"preset_then_usage", {"-pho", "x"}, {}, "ZENTA: -p needs a display"},
    {"analysis", {"-A", "scan.txt"}, {}, "ZENTA: -A needs a display"},
    {"window", {}, {}, "ZENTA needs a display to show its window"},
    {"nothing_to_do", {"-u"}, {}, "ZENTA needs a display to show its window"},
};

TEST(CommandLineWithoutDisplay, OnlyTheUsageIsGiven)
{
    // A plain loop instead of a parameterised test, so each check streams the name of its row to
    // tell which one failed.
    for (const DisplaylessCase& c : kDisplaylessCases) {
        std::vector<KxString> arguments = {"/opt/zenta/bin/ZENTA"};
        for (const std::string& argument : c.arguments) arguments.emplace_back(argument.c_str());
        const KxDisplaylessRun run = KxRunWithoutDisplay(KxJoinCommandLine(arguments));
        std::vector<std::string> lines;
        for (const KxString& line : run.lines) lines.emplace_back(line.c_str());
        EXPECT_EQ(lines, c.lines) << c.name;
        // An empty refusal in the row means that the run must have been served.
        EXPECT_EQ(run.served, *c.refusal == '\0') << c.name;
        // rfind with position 0 tests only whether the text begins with the expected refusal, so
        // more words may follow. For a served row the expected text is empty and matches anything,
        // which leaves the check of served to decide.
        EXPECT_EQ(std::string(run.refusal.c_str()).rfind(c.refusal, 0), 0u) << c.name;
    }
}

// ---------------------------------------------------------------- paths

// Only the arguments that are paths mean the start folder, in every form an
// option takes its argument; names of instruments, numbers and chart names
// stay as given even where a file or folder of that name exists.
const RunCase kPathCases[] = {
    {"chart_file",
     {"-w", "scan.txt"},
     {"send 6 0 \"$/scan.txt\"", "locked 1", "send 5480 0"},
     true},
    {"chart_file_attached",
     {"-wscan.txt"},
     {"send 6 0 \"$/scan.txt\"", "locked 1", "send 5480 0"},
     true},
    {"chart_file_long",
     {"--wedge", "./scan.txt"},
     {"send 6 0 \"$/scan.txt\"", "locked 1", "send 5480 0"},
     true},
    {"chart_file_in_a_group",
     {"-pwscan.txt"},
     {"pipe 1", "report 0", "send 6 0 \"$/scan.txt\"", "locked 1", "send 5480 1"},
     true},
    // A file that exists is opened, even when its name holds a chart's name.
    {"chart_file_named_like_a_chart",
     {"-w", "Tessaline V3 proof.txt"},
     {"send 6 0 \"$/Tessaline V3 proof.txt\"", "locked 1", "send 5480 0"},
     true},
    {"chart_file_missing",
     {"-w", "missing.txt"},
     {"send 6 0 \"missing.txt\"", "locked 1", "send 5480 0"},
     true},
    {"output",
     {"-o", "out.txt"},
     {"pipe 1", "report 0", "send 9 0 \"$/out.txt\"", "send 5480 0"},
     true},
    {"output_attached",
     {"-oout.txt"},
     {"pipe 1", "report 0", "send 9 0 \"$/out.txt\"", "send 5480 0"},
     true},
    {"output_in_a_group",
     {"-po", "sub/../out.txt"},
     {"pipe 1", "report 0", "pipe 1", "report 0", "send 9 0 \"$/out.txt\"", "send 5480 1"},
     true},
    {"output_absolute",
     {"--output", "/abs/out.txt"},
     {"pipe 1", "report 0", "send 9 0 \"/abs/out.txt\"", "send 5480 0"},
     true},
    {"analysis_source_attached",
     {"-Ascan.txt"},
     {"send 8103 1 DataSrc=$/scan.txt", "send 5480 0"},
     false},
    {"device_named_like_a_file",
     {"-d", "eXact"},
     {"send 7002 -1", "send 7002 2 \"eXact\"", "send 7002 -3", "send 5480 0"},
     true},
    {"max_patches_named_like_a_folder", {"-M", "250"}, {"send 5481 250", "send 5480 0"}, true},
    {"chart_named_like_nothing_there",
     {"-w", "Tessaline V3"},
     {"send 8107 0", "locked 1", "send 5480 0"},
     true},
};

// Runs the path rows through the same test body, and so in the same folder with its misleading
// file and folder names.
INSTANTIATE_TEST_SUITE_P(Paths, CommandLineRun, testing::ValuesIn(kPathCases),
                         [](const testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- analysis request

struct RequestCase {
    const char* argument;
    const char* source;
    const char* company;
    const char* unit;
};

// A failed case shows the argument it read.
void PrintTo(const RequestCase& row, std::ostream* out)
{
    *out << testing::PrintToString(row.argument);
}

// A part begins only at ",Company=" or ",Unit=", in either order; any other comma belongs to the
// text around it. So "scan.txt,Company=Acme, Inc.,Unit=U" gives the company "Acme, Inc.", and in
// "/data/a,b.txt,Company=Acme" the source keeps its comma. "scan.txt,Company,Unit=U" lacks the
// equals sign, so ",Company" stays in the source.
const RequestCase kRequestCases[] = {
    {"scan.txt", "scan.txt", "", ""},
    {"scan.txt,Company=Acme,Unit=Press 1", "scan.txt", "Acme", "Press 1"},
    {"scan.txt,Unit=Press 1,Company=Acme", "scan.txt", "Acme", "Press 1"},
    {"scan.txt,Company=Acme", "scan.txt", "Acme", ""},
    {"scan.txt,Unit=Press 1", "scan.txt", "", "Press 1"},
    {"/data/a,b.txt,Company=Acme", "/data/a,b.txt", "Acme", ""},
    // The words alone, in the source or without their comma, are no parts.
    {"/data/PrintUnits/scan.txt", "/data/PrintUnits/scan.txt", "", ""},
    {"/data/Company/scan.txt,Unit=Press 1", "/data/Company/scan.txt", "", "Press 1"},
    {"scan.txt Company=Acme", "scan.txt Company=Acme", "", ""},
    {"scan.txt,Company,Unit=U", "scan.txt,Company", "", "U"},
    {"scan.txt,Company=Acme, Inc.,Unit=U", "scan.txt", "Acme, Inc.", "U"},
    {"scan.txt,Unit=", "scan.txt", "", ""},
    // Bytes that are no UTF-8 (a file name) travel as they are.
    {"r\xff.txt,Company=A\xfe", "r\xff.txt", "A\xfe", ""},
    {",Company=Acme", "", "Acme", ""},
    {"", "", "", ""},
};

class AnalysisRequest : public testing::TestWithParam<RequestCase> {};

// Checks a round trip: KxAnalysisRequest packs the argument into a string and KxDataBase reads it
// back, the way RecordingHost unpacks a report message.
TEST_P(AnalysisRequest, HoldsItsThreeEntriesInOrder)
{
    KxDataBase request;
    request.ReadFromString(KxAnalysisRequest(GetParam().argument));
    // Must hold before the entries are read by index. All three are present for any argument, even
    // for an empty one.
    ASSERT_EQ(request.GetCount(), 3);
    EXPECT_EQ(std::string(request.GetIndexedName(0).c_str()), "DataSrc");
    EXPECT_EQ(std::string(request.GetIndexedName(1).c_str()), "Company");
    EXPECT_EQ(std::string(request.GetIndexedName(2).c_str()), "PrintingUnit");
    // The default "?" differs from every expected value, so an entry that is absent cannot pass
    // for an empty one. The row "scan.txt" therefore demands Company and PrintingUnit as entries
    // with empty text.
    EXPECT_EQ(std::string(request.GetString("DataSrc", "?").c_str()), GetParam().source);
    EXPECT_EQ(std::string(request.GetString("Company", "?").c_str()), GetParam().company);
    EXPECT_EQ(std::string(request.GetString("PrintingUnit", "?").c_str()), GetParam().unit);
}

// No function for names is given, so the cases are merely numbered, and a failure is recognised by
// the argument that PrintTo writes.
INSTANTIATE_TEST_SUITE_P(Arguments, AnalysisRequest, testing::ValuesIn(kRequestCases));

}  // namespace
