// Fuzz target for the command-line run with the program's own options: the
// input is the command line as the program joins it (arguments separated by
// line feeds, the program path first), run against a host that records.
//
// Every message goes to target 0 with data2 0; the run ends with exactly one
// "started" report, after everything else; the window is frozen and thawed
// in pairs; the work is bounded by the arguments; and an analysis request is
// a record of exactly its three entries, in order, that reads back.
//
// The command line then runs again against a library that ends the run in
// its answer to one of the messages (it quits or closes the main window):
// the last one, and the one the input's length picks (bytes after the NUL
// choose it). Nothing is sent after that answer, the run says it ended, and
// the window is not left frozen.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "KxCommandLineRun.h"
#include "KxDataBase.h"
#include "KxMessageCmd.h"
#include "KxObject.h"

namespace {

using kxfuzz::Require;

class RecordingHost : public KxCommandLineHost {
public:
    // The library ends the run in its answer to message `endingSend`
    // (counted from 1); with 0 it never does and the run goes on to its end.
    explicit RecordingHost(long endingSend = 0) : mEndingSend(endingSend) {}

    bool Send(const KxMessage& message) override
    {
        Require(message.GetTarget() == 0 && message.GetData2() == 0);
        Require(!mStarted && !mEnded);
        mStarted = message.GetCmd() == CmdStartup;
        ++mMessages;
        if (message.GetCmd() == CmdReport)
            CheckAnalysisRequest(message.GetStr());
        mEnded = mMessages == mEndingSend;
        return !mEnded;
    }
    void SetPipeMode(bool) override {}
    void EnableReport(bool) override {}
    void SetChartLocked(bool) override {}
    void Freeze() override
    {
        Require(!mFrozen);
        mFrozen = true;
    }
    void ShowWhitePatches() override { Require(mFrozen); }
    void Thaw() override
    {
        Require(mFrozen);
        mFrozen = false;
    }
    std::vector<KxString> OtherCharts() const override { return {"Control strip", "TVI wedge"}; }
    std::vector<KxString> Devices() const override
    {
        return {"eXact", "virtual eXact", "barbieri Spectro LFP"};
    }
    KxString Translate(const KxString&, const KxString& def) const override { return def; }
    void PrintLine(const KxString&) override { ++mLines; }
    // A folder that exists, so that relative paths are looked for in it.
    KxString StartFolder() const override { return "/"; }

    static void CheckAnalysisRequest(const KxString& text)
    {
        KxDataBase record;
        try {
            record.ReadFromString(text);
        } catch (const KxError&) {
            Require(false);
        }
        const char* const names[] = {"DataSrc", "Company", "PrintingUnit"};
        Require(record.GetCount() == 3);
        for (int i = 0; i < 3; ++i) Require(record.GetIndexedName(i) == names[i]);
    }

    long mEndingSend;
    bool mStarted = false;
    bool mEnded = false;
    bool mFrozen = false;
    long mMessages = 0;
    long mLines = 0;
};

// Generous bounds per argument: a device choice sends three messages, a
// usage a few dozen lines, a list one line per chart or device.
constexpr long kMessagesPerArgument = 8;
constexpr long kLinesPerArgument = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    // The program's arguments are C strings: a NUL ends the command line.
    const KxString commandLine(bytes, static_cast<long>(strnlen(bytes, size)));
    long arguments = 1;
    for (long i = 0; i < commandLine.length(); ++i) arguments += commandLine[i] == '\n' ? 1 : 0;

    RecordingHost host;
    KxRunCommandLine(commandLine, host);
    Require(host.mStarted && !host.mFrozen);
    const long picked = host.mMessages > 0 ? 1 + static_cast<long>(size) % host.mMessages : 0;
    for (long ending : {picked, host.mMessages}) {
        if (ending == 0)
            continue;
        RecordingHost ended(ending);
        Require(!KxRunCommandLine(commandLine, ended));
        Require(ended.mEnded && ended.mMessages == ending && !ended.mFrozen);
    }
    // Each letter of a group of short options counts as an option.
    const long options = arguments + commandLine.length();
    Require(host.mMessages <= kMessagesPerArgument * options + 1);
    Require(host.mLines <= kLinesPerArgument * options);

    RecordingHost::CheckAnalysisRequest(KxAnalysisRequest(commandLine, host.StartFolder()));
    return 0;
}
