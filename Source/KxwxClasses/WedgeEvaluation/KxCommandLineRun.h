// The command-line run without a display: the program's options turned into
// messages to the library and settings of the (hidden) main window, and the
// usage and the lists of charts and instruments on standard output. What the
// run does to the window, the library and the output goes through
// KxCommandLineHost, so the rules are tested with a recording host.
#pragma once

#include <vector>

#include "KxCommObject.h"
#include "KxString.h"

// What the command-line run acts on.
class KxCommandLineHost {
public:
    virtual ~KxCommandLineHost() = default;

    // To the library; the run always addresses target 0 with data2 0.
    // False when the library quit or closed the main window in its answer:
    // the run ends there.
    virtual bool Send(const KxMessage& message) = 0;

    // The main window's settings.
    virtual void SetPipeMode(bool pipeMode) = 0;
    virtual void EnableReport(bool enable) = 0;
    virtual void SetChartLocked(bool locked) = 0;
    // The "white" setting around its messages: Freeze before them;
    // ShowWhitePatches sets the patch chart's shape; Thaw lays the window out
    // again and thaws it.
    virtual void Freeze() = 0;
    virtual void ShowWhitePatches() = 0;
    virtual void Thaw() = 0;

    // The entries of the main window's chart list "Others" and of its
    // instrument choice, first to last, as shown.
    virtual std::vector<KxString> OtherCharts() const = 0;
    virtual std::vector<KxString> Devices() const = 0;

    // The string-table text of the key, or the default.
    virtual KxString Translate(const KxString& key, const KxString& def) const = 0;
    // One line on standard output (the line feed is the host's).
    virtual void PrintLine(const KxString& line) = 0;

    // The folder the program was started in: relative paths on the command
    // line mean it. Empty: paths are passed on as they stand.
    virtual KxString StartFolder() const { return KxString(); }
};

// The program's arguments joined by line feeds, the program path first.
KxString KxJoinCommandLine(const std::vector<KxString>& arguments);

// The analysis request record of an -A argument ("source[,Company=..][,Unit=..]",
// the two parts in either order; the source ends where the first of them
// begins, so it may itself hold commas and the words) in the data base's
// text form: always the entries DataSrc, Company and PrintingUnit, in that
// order. A relative source that exists below `startFolder` is made absolute.
KxString KxAnalysisRequest(const KxString& argument, const KxString& startFolder = KxString());

// Acts on the joined command line (KxJoinCommandLine) option by option, in
// the order they stand, and ends by reporting "started" with the pipe-mode
// flag. True when the main window is to be shown; false after the usage, a
// list or an analysis request, and when a message came back with the
// library's quit or the main window's close (nothing more is done then).
bool KxRunCommandLine(const KxString& commandLine, KxCommandLineHost& host);

// The command line when the toolkit cannot start (no display): the usage
// needs neither windows nor the library, so a command line that asks for the
// usage alone is served (`lines`, for standard output); anything else
// (a list, whose entries the library fills in, a preset or the window
// itself) is refused with `refusal`, for standard error, naming the first
// option that needs the display.
// The exit status of such a refusal.
constexpr int kKxExitNoDisplay = 2;
struct KxDisplaylessRun {
    bool served = false;
    std::vector<KxString> lines;
    KxString refusal;
};
KxDisplaylessRun KxRunWithoutDisplay(const KxString& commandLine);
