// The engine of the stand-in application library. It has no evaluation or
// measuring logic: it keeps the settings, answers the requests that need an
// answer at once, plays a scenario and writes a transcript of every crossing.
//
// Everything runs inside the calls of the user interface: requests are
// answered within the call that asked, and what a scenario sends later goes
// out only from inside an idle tick (CallApp with command 0 that is not
// nested in another crossing). No thread of its own.
//
// Environment:
//   KXAPPLIB_SCENARIO    the scenario file; a name without '/' is looked for
//                        in the records folder (".scenario" added when it has
//                        no extension); unset or empty: "Default.scenario"
//   KXAPPLIB_TRANSCRIPT  the file the transcript is written to (none when
//                        unset)
// The records folder is "KxAppLibRecords" beside the library file.
//
// The transcript is itself a scenario: every crossing is one line, indented
// by two blanks per nesting depth, "expect" for what the user interface sent,
// "send" for what the library sent from a tick and "answer" for what it sent
// inside a call; ticks become "wait N" before a send (else a "# ticks N"
// comment) and automatic answers are "# auto:" comments, since a replay
// gives them again by itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "KxAppLibScenario.h"
#include "KxCommObject.h"
#include "KxDataBase.h"
#include "KxTemplates.h"

// The transcript file: one line per crossing, written at once.
class KxAppLibTranscript {
public:
    ~KxAppLibTranscript() { Close(); }

    void Open(const char* path);
    void Close();

    // One idle tick of the user interface, not nested in another crossing.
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

    void Reset();
    void LoadSettings();
    void LoadScenario();
    std::string ScenarioPath() const;

    void Send(const KxMessage& message, Origin origin);
    void AnswerAutomatically(const KxMessage& request);
    void AnswerSetting(const KxMessage& request, const char* kind);
    void AnswerGuiSetting(const KxMessage& request);
    std::string StoreOrRead(const std::string& path, bool store, const std::string& value);
    void MatchExpectation(const KxMessage& sent);
    void RunScriptAtTick();
    void NoteWhenDone();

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
    bool mRunning = false;
    bool mDoneNoted = false;
};
