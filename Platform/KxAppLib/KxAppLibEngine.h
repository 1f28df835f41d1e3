// The engine of the stand-in application library. It has no evaluation or
// measuring logic: it keeps the settings, answers the requests that need an
// answer at once, plays a scenario, answers by rules and writes a transcript
// of every crossing.
//
// Everything runs inside the calls of the user interface: requests are
// answered within the call that asked, and what a scenario or a rule sends
// later goes out only from inside an idle tick (CallApp with command 0, at
// any nesting depth, so that a modal loop opened by a message of the library
// still gets ticks). No thread of its own.
//
// Environment:
//   KXAPPLIB_SCENARIO    the scenario file; a name without '/' is looked for
//                        in the records folder (".scenario" added when it has
//                        no extension); unset or empty: "Default.scenario",
//                        the start-up of the program. One that cannot be
//                        read or parsed ends the run at start-up with the
//                        status kKxAppLibScenarioUnplayable
//   KXAPPLIB_RULES       the rule file (KxAppLibRules.h), found in the same
//                        way (".rules" added), or "none"; unset or empty:
//                        "Default.rules" when KXAPPLIB_SCENARIO is unset,
//                        else none, so that a test's scenario plays alone
//   KXAPPLIB_TRANSCRIPT  the file the transcript is written to (none when
//                        unset); one that cannot be written is said on the
//                        debug channel that is always on
// A path with a '/' that is relative is meant in the folder the program was
// started in, not in the program's own folder, where start-up moves
// (KxSystem::FromStartFolder); so is a relative transcript.
//   KXAPPLIB_ENDING      the library's ending at a chosen call
//                        (KxAppLibEnding.h); unset or empty: none
// The records folder is "KxAppLibRecords" beside the library file. The named
// value "arguments" starts as the number of the program's arguments (read
// from /proc/self/cmdline), so that the start-up shows the splash only
// without arguments, as the user interface does.
//
// A quit of every window (target 0) that the library sends (its answer to
// the user interface's quit request, or a scenario's) stops every running
// rule sequence, since the program ends on it. A quit addressed to a window
// closes that window alone: the library goes on.
//
// Whatever the program sends after the library quit (at any origin), and
// what it sends to a window that the ending closed, is noted in the
// transcript as "# after the end: " and the message. After the ending the
// library says nothing more: its scenario and rule sequences stop, and a
// message after the end gets no answer; one for a window still open gets
// only the answers a real library gives at once (settings, close and quit
// requests). After a close-last ending the library's own quit follows
// (KxAppLibEnding.h).
//
// Batch mode: the output file that message 9 names is kept as the named
// value "output". The quit request that confirms a transfer (the main
// window's, addressed to itself) while one is named first writes the
// results there (the canned record "BatchResults.txt"), then is granted as
// any quit request; any other quit leaves the file unwritten.
//
// The transcript is itself a scenario: every crossing is one line, indented
// by two blanks per nesting depth, "expect" for what the user interface sent,
// "send" for what the library sent from a tick and "answer" for what it sent
// inside a call; ticks become "wait N" before a send (else a "# ticks N"
// comment) and automatic answers are "# auto:" comments, since a replay
// gives them again by itself. Answers and sends of rules are ordinary lines
// (with a "# rule line N" comment before), so a transcript replays without
// the rules.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include <memory>
#include <vector>

#include "KxAppLibEnding.h"
#include "KxAppLibPlugIns.h"
#include "KxAppLibRules.h"
#include "KxAppLibScenario.h"
#include "KxAppLibStore.h"
#include "KxCommObject.h"
#include "KxDataBase.h"
#include "KxTemplates.h"

// The transcript file: one line per crossing, written at once.
class KxAppLibTranscript {
public:
    ~KxAppLibTranscript() { Close(); }

    // False when the file cannot be written (errno says why).
    bool Open(const char* path);
    void Close();

    // One idle tick of the user interface.
    void Tick() { ++mTicks; }
    void Crossing(const char* verb, int depth, const KxMessage& message);
    void Note(int depth, const std::string& text);

private:
    void FlushTicks(bool beforeSend);
    void WriteLine(int depth, const std::string& text);

    FILE* mFile = nullptr;
    int32_t mTicks = 0;  // not yet written
};

class KxAppLibEngine {
public:
    static KxAppLibEngine& Instance();

    // Entry points of the library.
    int Init(const char* applicationName);
    int DeInit();
    int SetUIFunc(KxCommFunc function);
    int SetAppFunc(void* function);
    int FromUI(const KxMessage& message);  // CallApp
    int ToUI(const KxMessage& message);    // the library's own CallUI

private:
    enum class Origin { kScript, kAnswer, kAuto };

    // A sequence of rule lines running at the ticks.
    struct Running {
        const std::vector<KxRuleAction>* steps = nullptr;
        std::string name;  // empty for the later part of a rule
        KxMessage trigger{0, 0, 0, KxString(), 0};
        size_t next = 0;
        int32_t ticksWaited = 0;
        bool stopped = false;
    };

    void Reset();
    void LoadSettings();
    void LoadScenario();
    void LoadRules();
    void LoadEnding();
    void NoteWindow(int32_t target);
    bool AfterTheEnd(const KxMessage& sent) const;
    void End(const KxMessage& answered);
    void QuitAfterTheClose(Origin origin);
    [[noreturn]] void EndUnplayable();
    // What became of a scenario or rule file.
    enum class ScriptLoad { kLoaded, kUnreadable, kBad };
    template <class Script>
    ScriptLoad LoadScript(const std::string& kind, const std::string& path, Script& script);
    std::string RecordPath(std::string name, const char* extension) const;

    void Send(const KxMessage& message, Origin origin);
    // The command line's chart (8107 to target 0) as the library takes it:
    // selected in the main window and then the main window's choice; any
    // other message as it is.
    KxMessage TakeCommandLineChart(const KxMessage& message);
    bool AnswerAutomatically(const KxMessage& request);
    void AnswerSetting(const KxMessage& request, const char* kind);
    void AnswerGuiSetting(const KxMessage& request);
    std::string StoreOrRead(const std::string& path, bool store, const std::string& value);
    void WriteResults();
    bool WriteFile(const std::string& path, const std::string& contents, const std::string& what);
    void NoteNotWritten(const std::string& path, const std::string& what, const std::string& error);
    bool MatchExpectation(const KxMessage& sent);
    void NoteCrossing(bool fromUI, const KxMessage& message);
    bool SeenSinceSend(const KxScenarioStep& step) const;
    bool TakeIf(const KxScenarioStep& step);
    void RunScriptAtTick();
    void ApplyRule(const KxMessage& sent);
    void ApplyWatches(const KxMessage& sent);
    void RunAction(const KxRuleAction& action, const KxMessage& trigger);
    void StartSequence(const std::vector<KxRuleAction>& steps, const std::string& name,
                       const KxMessage& trigger);
    void StopSequence(const std::string& name);
    void RunSequencesAtTick();
    void RunSequence(Running& running);
    void NoteWhenDone();
    void LoadPlugIns();
    void LoadRecordLists();
    void RunStore(const KxRuleAction& action, const KxMessage& trigger);
    void NoteRecordList(const std::string& list, int index);

    KxCommFunc mUI = nullptr;
    void* mApp = nullptr;
    int mDepth = 0;  // crossings in progress
    std::string mRecordsFolder;
    KxSmartPtr<KxDataBase> mSettings;
    KxAppLibTranscript mTranscript;

    KxScenario mScenario;
    std::string mScenarioName;
    size_t mStep = 0;
    int32_t mTicksWaited = 0;
    bool mDoneNoted = false;
    // The crossings since the scenario's last send, for its seen steps:
    // whether from the user interface, and the message.
    std::vector<std::pair<bool, KxMessage>> mSinceSend;

    KxRules mRules;
    KxNamedValues mValues;
    std::vector<std::shared_ptr<Running>> mRunning;

    KxAppLibPlugIns mPlugIns;  // the instruments of the plug-ins

    std::map<std::string, KxRecordList> mRecordLists;  // by the name of the list

    KxAppLibEnding mEnding;
    int32_t mFromProgram = 0;      // the program's messages so far, ticks left out
    bool mEnded = false;           // the ending has come
    bool mQuitSent = false;        // by the ending or otherwise
    int32_t mMainWindow = 0;       // its reference id, once the library made it
    int32_t mLastWindow = 0;       // the last other window a message addressed
    int32_t mSplash = 0;           // the splash's id while the library has it open
    int32_t mPSODialogs = 0;       // their shared id, once the library had them made
    std::vector<int32_t> mClosed;  // by the ending
    int32_t mTicksToQuit = 0;      // after a close-last ending, until the library quits
};
