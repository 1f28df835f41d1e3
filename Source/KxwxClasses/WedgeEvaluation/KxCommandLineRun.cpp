/*
 * Turns a command line, its arguments joined by newlines, into messages for the library and calls
 * on a KxCommandLineHost. KxRunCommandLine acts on the options in the order they stand, after a
 * first pass has looked for -u, and sends CmdStartup last. Each step that sends a message hands
 * back whether the run goes on, and the first false ends it at once, without CmdStartup.
 * KxRunWithoutDisplay reads the same option table but sends nothing: it gathers either lines to
 * print or a refusal.
 */
#include "KxCommandLineRun.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "KxCmdLineParser.h"
#include "KxDataBase.h"
#include "KxDebug.h"
#include "KxMessageCmd.h"
#include "KxStartArguments.h"
#include "KxTemplates.h"

namespace {

constexpr int32_t kRunTarget = 0;
// Must stay the character that KxJoinCommandLine puts between arguments; as it is no blank, paths
// and chart names may hold blanks.
constexpr char kSeparator = '\n';
constexpr int kNoOption = -1;

// Test charts the library knows by number, tried in this order.
struct BuiltInChart {
    const char* name;
    int32_t number;
};
const BuiltInChart kBuiltInCharts[] = {
    {"Tessaline V3", 0},
    {"Tessaline V2 - two line", 1},
    {"Tessaline V2 - one line", 2},
};

// What the library takes for "any virtual instrument".
const char* const kVirtualPrefix = "virtual";
const char* const kVirtualDevice = "1";

constexpr int32_t kSelectDeviceBegin = -1;
constexpr int32_t kSelectDeviceEnd = -3;
constexpr int32_t kWhitePatchMode = 0;
constexpr int32_t kAnalysisRequest = 1;
// The parts of an analysis request after its source.
const char* const kCompanyPart = ",Company=";
const char* const kUnitPart = ",Unit=";

// This and FromStd copy by length, so the text is not cut at a null character inside it.
std::string ToStd(const KxString& text)
{
    return std::string(text.c_str(), static_cast<size_t>(text.length()));
}

KxString FromStd(const std::string& text)
{
    return KxString(text.data(), static_cast<long>(text.size()));
}

// Every parser here gets this one table, so that all passes split the line alike: a pass that did
// not know that -w takes an argument could read that argument as an option. The letter is what
// Parse returns and what the switches below test, so a new option needs its case there too;
// without one, KxRunWithoutDisplay refuses it and KxRunCommandLine ignores it.
void RegisterOptions(KxCmdLineParser& parser)
{
    using Parser = KxCmdLineParser;
    const Parser::Option options[] = {
        {"pipe", 'p', Parser::kNoArgument},
        {"wedge", 'w', Parser::kRequiredArgument},
        {"white", 'W', Parser::kNoArgument},
        {"device", 'd', Parser::kRequiredArgument},
        {"output", 'o', Parser::kRequiredArgument},
        {"list-wedges", 'l', Parser::kNoArgument},
        {"list-devices", 'L', Parser::kNoArgument},
        {"max-patches", 'M', Parser::kRequiredArgument},
        // Accepted for old scripts; it has no effect.
        {"max-mcpatches", 'm', Parser::kRequiredArgument},
        {"analyze", 'A', Parser::kRequiredArgument},
        {"help", 'h', Parser::kNoArgument},
        {"unlock-charts", 'u', Parser::kNoArgument},
    };
    for (const Parser::Option& option : options) parser.AppendOpt(option);
}

// Whether -u stands anywhere among the options, in short or long form, also
// inside a group: the chart is locked by an earlier -w only when it does not.
bool AsksToUnlock(const KxString& commandLine)
{
    // A parser of its own, since reading the options uses them up and the caller still has to go
    // through them from the start.
    KxCmdLineParser parser(commandLine, kSeparator);
    RegisterOptions(parser);
    while (parser.ArgsPending()) {
        if (parser.Parse() == 'u')
            return true;
    }
    return false;
}

bool IsExistingFile(const std::string& path)
{
    // With an error code the test does not throw: a path that cannot be examined counts as no
    // file, as does a folder.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The result must not be dropped: false means that the run has ended and that nothing more may be
// sent.
[[nodiscard]] bool Send(KxCommandLineHost& host, int32_t cmd, int32_t data,
                        const KxString& text = KxString())
{
    return host.Send(KxMessage(cmd, kRunTarget, data, text, 0));
}

// A file named on the command line is opened even when its name contains a
// chart's name; otherwise a chart's name selects that chart.
// False, here and below, when the run ends (see KxCommandLineHost::Send).
bool SelectChart(KxCommandLineHost& host, const KxString& argument, bool locked)
{
    const std::string name = ToStd(argument);
    const BuiltInChart* named = nullptr;
    if (!IsExistingFile(name)) {
        for (const BuiltInChart& chart : kBuiltInCharts) {
            // The name may stand anywhere in the argument, so a folder in front of it does not
            // matter: "/work/Tessaline V3" selects chart 0 when there is no such file, and is
            // opened as a file when there is.
            if (name.find(chart.name) != std::string::npos) {
                named = &chart;
                break;
            }
        }
    }
    const bool goesOn = named != nullptr ? Send(host, CmdTestChart, named->number)
                                         : Send(host, CmdOpenFile, 0, argument);
    if (!goesOn)
        return false;
    // Set only after the library has taken the chart, and set in both cases, so that -u also lifts
    // a lock left by an earlier call.
    host.SetChartLocked(locked);
    return true;
}

bool SelectWhite(KxCommandLineHost& host, bool locked)
{
    host.Freeze();
    // Thawed however the setting ends: a window left frozen is never drawn
    // again, also when the library ended the run in an answer.
    const KxScopeGuard thaw([&host] { host.Thaw(); });
    if (!Send(host, CmdWhiteMode, 0) || !Send(host, CmdMeasureMode, kWhitePatchMode))
        return false;
    host.ShowWhitePatches();
    host.SetChartLocked(locked);
    return true;
}

bool SelectDevice(KxCommandLineHost& host, const KxString& argument)
{
    KxString name = argument;
    // Only a name that begins with the prefix is replaced: "virtual-x" becomes "1", while "my
    // virtual" is looked up as it stands.
    if (ToStd(name).rfind(kVirtualPrefix, 0) == 0)
        name = kVirtualDevice;
    const std::vector<KxString> devices = host.Devices();
    // Stays -1 when no device has the name; the name is sent along with the index either way. Of
    // equal names the first one counts.
    int32_t index = -1;
    for (size_t i = 0; i < devices.size(); ++i) {
        if (devices[i] == name) {
            index = static_cast<int32_t>(i);
            break;
        }
    }
    // The selection is a bracket of three messages in this order; when one ends the run, the rest
    // are not sent.
    return Send(host, CmdSelectDevice, kSelectDeviceBegin) &&
           Send(host, CmdSelectDevice, index, name) &&
           Send(host, CmdSelectDevice, kSelectDeviceEnd);
}

// A list's entries between separator lines.
void PrintEntries(KxCommandLineHost& host, const std::vector<KxString>& entries,
                  const KxString& separator)
{
    host.PrintLine(separator);
    for (const KxString& entry : entries) host.PrintLine(entry);
    host.PrintLine(separator);
}

KxString Separator(const KxCommandLineHost& host)
{
    return host.Translate("listSeperator", "--------");
}

// The first separator of PrintEntries also closes the built-in charts, so the two groups stand
// apart even when the host has no other charts.
void PrintCharts(KxCommandLineHost& host)
{
    host.PrintLine(Separator(host));
    host.PrintLine("Available wedges:");
    host.PrintLine(Separator(host));
    for (const BuiltInChart& chart : kBuiltInCharts) host.PrintLine(chart.name);
    PrintEntries(host, host.OtherCharts(), Separator(host));
}

void PrintDevices(KxCommandLineHost& host)
{
    host.PrintLine(Separator(host));
    host.PrintLine("Available devices:");
    PrintEntries(host, host.Devices(), Separator(host));
}

std::string ProgramName(const KxString& programPath)
{
    const std::string path = ToStd(programPath);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

KxString UsageLine(const KxString& programPath)
{
    return FromStd("Usage: " + ProgramName(programPath) + " [OPTIONS]");
}

// The value of the part that begins at `part` (its marker `marker` first),
// up to the other part when that one comes later, else to the end.
std::string PartValue(const std::string& text, size_t part, const char* marker, size_t other)
{
    // A missing part gives an empty value. Neither marker has a comma after its first character,
    // so the other part cannot begin inside this marker and the end never lies before the
    // beginning.
    if (part == std::string::npos)
        return std::string();
    const size_t begin = part + std::strlen(marker);
    const size_t end = other != std::string::npos && other > part ? other : text.size();
    return text.substr(begin, end - begin);
}

}  // namespace

// Only -h can be served. Any option that needs a display refuses the whole run, even after -h, and
// a line without options is refused as well.
KxDisplaylessRun KxRunWithoutDisplay(const KxString& commandLine)
{
    KxCmdLineParser parser(commandLine, kSeparator);
    RegisterOptions(parser);
    const KxArray<KxString> arguments = parser.ArgV();
    const KxString programPath = arguments.GetCount() > 0 ? arguments[0] : KxString();
    const std::string program = ProgramName(programPath);
    const char* const why = " (DISPLAY is not set, or names no display that can be opened)";
    KxDisplaylessRun run;
    while (parser.ArgsPending()) {
        const int id = parser.Parse();
        switch (id) {
        case 'h':
            run.lines.push_back(UsageLine(programPath));
            break;
        case kNoOption:
        case 'u':  // without -w or -W it has nothing to unlock
        case 'm':  // has no effect
            break;
        default:
            // Drops the usage line of an earlier -h, so that a refused run carries no output.
            run.lines.clear();
            run.refusal = FromStd(program + ": -" + std::string(1, static_cast<char>(id)) +
                                  " needs a display" + why);
            return run;
        }
    }
    run.served = !run.lines.empty();
    if (!run.served)
        run.refusal = FromStd(program + " needs a display to show its window" + why);
    return run;
}

KxString KxJoinCommandLine(const std::vector<KxString>& arguments)
{
    KxString joined;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            joined += "\n";
        joined += arguments[i];
    }
    return joined;
}

// The two parts may come in either order. In "a.txt,Company=Ada,Unit=7" the markers are found at 5
// and 17, which gives the source "a.txt", the company "Ada" and the unit "7".
KxString KxAnalysisRequest(const KxString& argument, const KxString& startFolder)
{
    const std::string text = ToStd(argument);
    const size_t company = text.find(kCompanyPart);
    const size_t unit = text.find(kUnitPart);
    // A marker that is not found has the largest possible position, so the smaller of the two ends
    // the source at the first marker there is, or takes the whole text when there is none.
    const KxString source = FromStd(text.substr(0, std::min(company, unit)));
    KxDataBase request;
    request.SetString("DataSrc", KxAbsoluteArgument(source, startFolder));
    request.SetString("Company", FromStd(PartValue(text, company, kCompanyPart, unit)));
    request.SetString("PrintingUnit", FromStd(PartValue(text, unit, kUnitPart, company)));
    return request.WriteToString();
}

bool KxRunCommandLine(const KxString& commandLine, KxCommandLineHost& host)
{
    // Read before the loop, because a chart is locked or not at the moment its -w or -W is
    // handled, and -u may come later.
    const bool locked = !AsksToUnlock(commandLine);
    bool show = true;
    // Set by -p alone: -o also puts the host in pipe mode, but CmdStartup then still carries 0.
    bool pipe = false;
    KxCmdLineParser parser(commandLine, kSeparator);
    RegisterOptions(parser);
    const KxArray<KxString> arguments = parser.ArgV();
    const KxString programPath = arguments.GetCount() > 0 ? arguments[0] : KxString();
    KxString lastError;
    while (parser.ArgsPending()) {
        const int id = parser.Parse();
        const KxString argument = parser.GetOptArg();
        // Passed over without a message to the library; said for whoever looks.
        if (parser.GetErrorText() != lastError) {
            // Remembered so that a text which the parser still holds at the next option is not
            // logged twice. This stands before the test for kNoOption, which would otherwise skip
            // the message.
            lastError = parser.GetErrorText();
            KxDebugPrintfImpl(kKxDebugGeneral, "Command line: %s", lastError.c_str());
        }
        if (id == kNoOption)
            continue;
        bool goesOn = true;
        switch (id) {
        case 'p':
            host.SetPipeMode(true);
            pipe = true;
            host.EnableReport(false);
            break;
        case 'o':
            host.SetPipeMode(true);
            host.EnableReport(false);
            goesOn =
                Send(host, CmdOutputFile, 0, KxAbsoluteOutputPath(argument, host.StartFolder()));
            break;
        case 'w':
            goesOn = SelectChart(host, KxAbsoluteArgument(argument, host.StartFolder()), locked);
            break;
        case 'W':
            goesOn = SelectWhite(host, locked);
            break;
        case 'd':
            goesOn = SelectDevice(host, argument);
            break;
        case 'M':
            goesOn = Send(host, CmdMaxPatches, static_cast<int32_t>(argument.atol()));
            break;
        case 'A':
            goesOn = Send(host, CmdReport, kAnalysisRequest,
                          KxAnalysisRequest(argument, host.StartFolder()));
            show = false;
            break;
        case 'h':
            // The loop goes on after a printed answer, so later options still take effect; only
            // the window is held back.
            host.PrintLine(UsageLine(programPath));
            show = false;
            break;
        case 'l':
            PrintCharts(host);
            show = false;
            break;
        case 'L':
            PrintDevices(host);
            show = false;
            break;
        default:  // 'u' was read beforehand; 'm' has no effect
            break;
        }
        if (!goesOn)
            return false;
    }
    // CmdStartup is sent even when no window is to be shown, hence its place before the test of
    // show. False therefore means either that the run ended or that there is nothing to show.
    return Send(host, CmdStartup, pipe ? 1 : 0) && show;
}
