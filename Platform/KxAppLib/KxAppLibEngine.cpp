#include "KxAppLibEngine.h"

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "KxDebug.h"
#include "KxMessageCmd.h"
#include "KxMessageCmdNames.h"
#include "KxSettingsIds.h"
#include "KxSystem.h"
#include "Testing/KxTestAgentCodes.h"

namespace {

constexpr int32_t kSettingsTarget = -1;
// Rules that answer each other's answers would otherwise recurse without end.
constexpr int kMaxRuleDepth = 16;

// Counts one crossing in progress for as long as it lives.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : mDepth(depth) { ++mDepth; }
    ~DepthGuard() { --mDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& mDepth;
};

// In full: the program loads the library by a path relative to its own
// folder, and a message that names a record says where it was looked for.
std::string LibraryFolder()
{
    Dl_info info;
    std::string folder = "./";
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) != 0 && info.dli_fname != nullptr) {
        const std::string path = info.dli_fname;
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos)
            folder = path.substr(0, slash + 1);
    }
    char* full = realpath(folder.c_str(), nullptr);
    if (full == nullptr)
        return folder;
    folder = std::string(full) + "/";
    std::free(full);
    return folder;
}

std::string EnvironmentText(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

KxString ToKxString(const std::string& text)
{
    return KxString(text.data(), static_cast<long>(text.size()));
}

// A wait line at a tick: whether the run goes on past it in this tick. A
// wait takes one tick, and a tick in which something already ran is used.
bool PassWait(int32_t ticks, bool& tickUsed, int32_t& waited)
{
    if (ticks > 0) {
        if (tickUsed)
            return false;
        tickUsed = true;
        if (++waited < ticks)
            return false;
    }
    waited = 0;
    return true;
}

// The number of the program's arguments besides its own path; 0 when the
// process information cannot be read.
int ProgramArguments()
{
    std::string commandLine;
    if (!KxScenarioReadFile("/proc/self/cmdline", commandLine) || commandLine.empty())
        return 0;
    int count = 0;
    for (const char c : commandLine) count += c == '\0' ? 1 : 0;
    if (commandLine.back() != '\0')
        ++count;
    return count > 0 ? count - 1 : 0;
}

// The settings kind that a settings command reads and writes.
const char* SettingsKind(int32_t cmd)
{
    switch (cmd) {
    case CmdPrefValue:
        return "Prefs";
    case CmdAppDataValue:
        return "AppData";
    case CmdGlobalDataValue:
        return "GlobalData";
    default:
        return nullptr;
    }
}

// A window's placement that the program stores.
bool IsPlacementStored(const KxMessage& message)
{
    return KxIsStoredPlacement(message.GetCmd(), message.GetData(), message.GetStr().c_str());
}

// Splits "key<separator>value" at the first separator; without one the
// whole text is the key.
void SplitSetting(const std::string& text, const std::string& separator, std::string& key,
                  std::string& value)
{
    const size_t at = text.find(separator);
    key = text.substr(0, at);
    value = at == std::string::npos ? std::string() : text.substr(at + separator.size());
}

}  // namespace

// ---------------------------------------------------------------------------
// Transcript

bool KxAppLibTranscript::Open(const char* path)
{
    Close();
    mFile = std::fopen(path, "w");
    return mFile != nullptr;
}

void KxAppLibTranscript::Close()
{
    if (mFile == nullptr)
        return;
    FlushTicks(false);
    std::fclose(mFile);
    mFile = nullptr;
}

static std::string KxTranscriptMessage(const KxMessage& message)
{
    return std::to_string(message.GetCmd()) + " " + std::to_string(message.GetTarget()) + " " +
           std::to_string(message.GetData()) + " " + std::to_string(message.GetData2()) + " " +
           KxScenarioQuote(message.GetStr());
}

// A window's placement that the program stores ends its line with this mark,
// so that a reader of the transcript (the sweep) tells it by this same rule.
static const char kStoredPlacementMark[] = "(a stored placement)";

static std::string KxProgramMessage(const KxMessage& message)
{
    const std::string text = KxTranscriptMessage(message);
    return IsPlacementStored(message) ? text + " " + kStoredPlacementMark : text;
}

void KxAppLibTranscript::Crossing(const char* verb, int depth, const KxMessage& message)
{
    FlushTicks(std::string(verb) == "send");
    const std::string line = std::string(verb) + " " + KxTranscriptMessage(message);
    // The code's name as a comment: a reader sees what crossed, and the line
    // still replays as a scenario step.
    const char* name = KxMessageCmdNameOf(message.GetCmd());
    std::string comment = name == nullptr ? std::string() : name;
    if (std::string(verb) == "expect" && IsPlacementStored(message))
        comment += comment.empty() ? kStoredPlacementMark : std::string(" ") + kStoredPlacementMark;
    WriteLine(depth, comment.empty() ? line : line + "  # " + comment);
}

void KxAppLibTranscript::Note(int depth, const std::string& text)
{
    FlushTicks(false);
    WriteLine(depth, "# " + text);
}

// The ticks since the last line: a replay waits for them before a send; before
// anything else they only inform.
void KxAppLibTranscript::FlushTicks(bool beforeSend)
{
    if (mTicks == 0)
        return;
    const std::string count = std::to_string(mTicks);
    mTicks = 0;
    WriteLine(0, beforeSend ? "wait " + count : "# ticks " + count);
}

void KxAppLibTranscript::WriteLine(int depth, const std::string& text)
{
    mTicks = 0;
    if (mFile == nullptr)
        return;
    std::fprintf(mFile, "%s%s\n", std::string(static_cast<size_t>(depth) * 2, ' ').c_str(),
                 text.c_str());
    std::fflush(mFile);  // readers follow the run while it goes on
}

// ---------------------------------------------------------------------------
// Engine

KxAppLibEngine& KxAppLibEngine::Instance()
{
    static KxAppLibEngine engine;
    return engine;
}

int KxAppLibEngine::Init(const char* applicationName)
{
    Reset();
    mRecordsFolder = LibraryFolder() + "KxAppLibRecords/";
    const std::string transcript =
        KxSystem::FromStartFolder(EnvironmentText("KXAPPLIB_TRANSCRIPT"));
    if (!transcript.empty() && !mTranscript.Open(transcript.c_str()))
        KxDebugPrintfImpl(kKxDebugAlwaysOn,
                          "Stand-in library: the transcript cannot be written to %s: %s",
                          transcript.c_str(), std::strerror(errno));
    const std::string name = applicationName != nullptr ? applicationName : "";
    mTranscript.Note(0, "AppInit " + KxScenarioQuote(ToKxString(name)));
    LoadSettings();
    if (!name.empty())
        mSettings->SetString("AppData/ApplicationName", ToKxString(name));
    mValues["arguments"] = std::to_string(ProgramArguments());
    LoadPlugIns();
    LoadScenario();
    LoadRules();
    LoadRecordLists();
    LoadEnding();
    return 0;
}

int KxAppLibEngine::DeInit()
{
    const size_t count = mScenario.Steps().size();
    if (mStep < count) {
        mTranscript.Note(0, "AppDeInit: scenario stopped at line " +
                                std::to_string(mScenario.Steps()[mStep].line));
    } else {
        mTranscript.Note(0, "AppDeInit");
    }
    mPlugIns.Reset();  // the instrument let go while the plug-in still works
    mTranscript.Close();
    return 0;
}

int KxAppLibEngine::SetUIFunc(KxCommFunc function)
{
    mUI = function;
    return 0;
}

int KxAppLibEngine::SetAppFunc(void* function)
{
    mApp = function;
    return 0;
}

void KxAppLibEngine::Reset()
{
    mTranscript.Close();
    mDepth = 0;
    mSettings.Set(new KxDataBase, true);
    mScenario.Clear();
    mScenarioName.clear();
    mStep = 0;
    mTicksWaited = 0;
    mDoneNoted = false;
    mSinceSend.clear();
    mRules.Clear();
    mValues.clear();
    mRunning.clear();
    mPlugIns.Reset();
    mRecordLists.clear();
    mEnding = KxAppLibEnding();
    mFromProgram = 0;
    mEnded = false;
    mQuitSent = false;
    mMainWindow = 0;
    mLastWindow = 0;
    mSplash = 0;
    mPSODialogs = 0;
    mClosed.clear();
    mTicksToQuit = 0;
}

// The canned settings the library starts with, in the data base text form.
void KxAppLibEngine::LoadSettings()
{
    std::string text;
    if (!KxScenarioReadFile(mRecordsFolder + "Settings.txt", text))
        return;
    try {
        mSettings->ReadFromString(ToKxString(text));
    } catch (const KxError& error) {
        mTranscript.Note(0, std::string("bad settings record: ") + error.what());
    }
}

// A name without '/' is a record; the extension is added when it has none.
std::string KxAppLibEngine::RecordPath(std::string name, const char* extension) const
{
    if (name.find('/') != std::string::npos)
        return KxSystem::FromStartFolder(name);
    if (name.find('.') == std::string::npos)
        name += extension;
    return mRecordsFolder + name;
}

void KxAppLibEngine::LoadScenario()
{
    std::string name = EnvironmentText("KXAPPLIB_SCENARIO");
    if (name.empty())
        name = "Default.scenario";
    mScenarioName = RecordPath(name, ".scenario");
    if (LoadScript("scenario", mScenarioName, mScenario) != ScriptLoad::kLoaded)
        EndUnplayable();
    NoteWhenDone();
}

// Without its scenario the library would never speak, and the program would
// wait for it for ever: the run ends here, with a status that tells the
// script which started it.
void KxAppLibEngine::EndUnplayable()
{
    mTranscript.Note(0, "the scenario cannot be played: the run ends");
    mTranscript.Close();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(kKxAppLibScenarioUnplayable);
}

// A case run without the rules it names could pass where it should not: a
// rule file that cannot be read ends the run as its scenario would. One with
// a bad line is said, and its rules answer nothing.
void KxAppLibEngine::LoadRules()
{
    std::string name = EnvironmentText("KXAPPLIB_RULES");
    if (name.empty())
        name = EnvironmentText("KXAPPLIB_SCENARIO").empty() ? "Default.rules" : "none";
    if (name != "none" &&
        LoadScript("rules", RecordPath(name, ".rules"), mRules) == ScriptLoad::kUnreadable)
        EndUnplayable();
}

// Reads a scenario or rule file. What is wrong with it leaves the script
// empty and is said in the transcript and on the debug channel that is
// always on, since a person who runs the program keeps no transcript.
template <class Script>
KxAppLibEngine::ScriptLoad KxAppLibEngine::LoadScript(const std::string& kind,
                                                      const std::string& path, Script& script)
{
    mTranscript.Note(0, kind + " " + path);
    std::string text;
    const bool read = KxScenarioReadFile(path, text);
    const int readError = errno;  // before the text below allocates
    const std::string error = read ? script.Parse(text, mRecordsFolder)
                                   : std::string("cannot be read: ") + std::strerror(readError);
    if (error.empty())
        return ScriptLoad::kLoaded;
    mTranscript.Note(0, kind + " error: " + error);
    KxDebugPrintfImpl(kKxDebugAlwaysOn, "Stand-in library: %s %s: %s", kind.c_str(), path.c_str(),
                      error.c_str());
    return read ? ScriptLoad::kBad : ScriptLoad::kUnreadable;
}

// A bad ending is a bad scenario: the run it was meant for cannot be played.
void KxAppLibEngine::LoadEnding()
{
    const std::string text = EnvironmentText("KXAPPLIB_ENDING");
    const std::string error = KxAppLibParseEnding(text, mEnding);
    if (!error.empty()) {
        mTranscript.Note(0, "ending error: " + error);
        KxDebugPrintfImpl(kKxDebugAlwaysOn, "Stand-in library: KXAPPLIB_ENDING \"%s\": %s",
                          text.c_str(), error.c_str());
        EndUnplayable();
    }
    if (mEnding.form != KxAppLibEnding::kNone)
        mTranscript.Note(0, "ending " + text);
}

// The windows the ending closes are known by the messages that address
// them; the agent, the settings objects and the application are none.
void KxAppLibEngine::NoteWindow(int32_t target)
{
    if (target > 0 && target != mMainWindow && target != kKxTestAgentRefID)
        mLastWindow = target;
}

bool KxAppLibEngine::AfterTheEnd(const KxMessage& sent) const
{
    if (mQuitSent)
        return true;
    if (std::find(mClosed.begin(), mClosed.end(), sent.GetTarget()) == mClosed.end())
        return false;
    // Closed alone, the PSO dialogs' id closed job processing only.
    return mEnding.form != KxAppLibEnding::kCloseLast || sent.GetTarget() != mPSODialogs ||
           KxAppLibJobProcessingSends(sent.GetCmd());
}

// In the answer to the message it was set for; whatever was running stops
// first, so that nothing of the library follows.
void KxAppLibEngine::End(const KxMessage& answered)
{
    mEnded = true;
    mStep = mScenario.Steps().size();
    mDoneNoted = true;  // stopped, not done
    for (const std::shared_ptr<Running>& running : mRunning) running->stopped = true;
    mTranscript.Note(mDepth,
                     "the ending, in the answer to message " + std::to_string(mFromProgram));
    if (mEnding.form == KxAppLibEnding::kClose && mMainWindow != 0) {
        // The splash goes with the main window: the library would close it
        // later, and the ending stops everything it would say.
        std::vector<int32_t> windows;
        if (mLastWindow != 0 && mLastWindow != mSplash)
            windows.push_back(mLastWindow);
        if (mSplash != 0)
            windows.push_back(mSplash);
        windows.push_back(mMainWindow);
        // A close request for the main window's id, as a dialog that shares
        // it asks (1101): the first close answers it and closes the dialog
        // only; the main window needs a close of its own.
        if (answered.GetCmd() == CmdCloseWindow && answered.GetTarget() == mMainWindow)
            windows.push_back(mMainWindow);
        mClosed = windows;  // before the first close: the program may answer at once
        for (const int32_t window : windows)
            Send(KxMessage(CmdCloseWindow, window, 0, KxString(), 0), Origin::kAnswer);
    } else if (mEnding.form == KxAppLibEnding::kCloseLast && mLastWindow != 0) {
        // The main window stays open and goes on alone until the library's
        // own quit; only the closed window must fall silent.
        mClosed = {mLastWindow};
        mTicksToQuit = kKxAppLibTicksBeforeTheQuit;
        Send(KxMessage(CmdCloseWindow, mLastWindow, 0, KxString(), 0), Origin::kAnswer);
    } else {
        Send(KxMessage(CmdQuit, 0, 0, KxString(), 0), Origin::kAnswer);
    }
    if (mEnding.tick)
        Send(KxMessage(CmdIdle, 0, 0, KxString(), 0), Origin::kAnswer);
}

// The end of a run that a close-last ending left with the main window open.
void KxAppLibEngine::QuitAfterTheClose(Origin origin)
{
    mTicksToQuit = 0;
    mTranscript.Note(mDepth, "the library quits after the close");
    Send(KxMessage(CmdQuit, 0, 0, KxString(), 0), origin);
}

// An idle tick counts at any depth: a modal loop that one of the library's
// messages opened sends its ticks from inside that message.
int KxAppLibEngine::FromUI(const KxMessage& message)
{
    const bool tick = message.GetCmd() == CmdIdle;
    if (tick)
        mTranscript.Tick();
    else
        mTranscript.Crossing("expect", mDepth, message);
    DepthGuard inside(mDepth);
    if (tick) {
        if (mEnded) {
            if (mTicksToQuit > 0 && --mTicksToQuit == 0)
                QuitAfterTheClose(Origin::kScript);
            return 0;
        }
        RunScriptAtTick();
        RunSequencesAtTick();
        return 0;
    }
    // Neither a stored placement nor the test agent's report is counted
    // (see KxAppLibEnding.h): the program's message N is then the same on
    // every run of a flow, and one a real library receives.
    const bool counted =
        !IsPlacementStored(message) && !KxIsTestAgentReport(message.GetCmd(), message.GetTarget());
    if (counted)
        ++mFromProgram;
    NoteWindow(message.GetTarget());
    if (AfterTheEnd(message)) {
        mTranscript.Note(mDepth, "after the end: " + KxProgramMessage(message));
        if (mEnded)
            return 0;
    }
    if (mEnded) {
        // A box of the main window holds the ticks off, and no person
        // answers it: the agent's report of it is the library's last chance.
        if (mTicksToQuit > 0 && message.GetCmd() == kKxTestAgentDialog)
            QuitAfterTheClose(Origin::kAnswer);
        else
            AnswerAutomatically(message);
        return 0;
    }
    if (counted && mEnding.form != KxAppLibEnding::kNone && mFromProgram == mEnding.at) {
        End(message);
        return 0;
    }
    if (message.GetCmd() == CmdOutputFile)
        mValues["output"] = message.GetStr().c_str();
    // An instrument named by its text is taken as if chosen by its id, and
    // the library selects it in the window's choice.
    const KxMessage choice = mPlugIns.ChoiceByName(message);
    if (KxAppLibPlugIns::IsChoiceByName(message) && choice.GetData() >= 0)
        Send(KxMessage(CmdSelectDevice, mPlugIns.ListTarget(), choice.GetData(), KxString(), 0),
             Origin::kAuto);
    mPlugIns.NoteChoice(choice, mValues);
    ApplyWatches(message);
    const bool automatic = AnswerAutomatically(message);
    const bool expected = MatchExpectation(message);
    if (!automatic && !expected)
        ApplyRule(TakeCommandLineChart(choice));
    // Last: a seen step that this passes must not let the same message
    // match the expect after it as well.
    NoteCrossing(true, message);
    return 0;
}

// The command line names a chart with target 0, which no window takes for
// its own: the library tells the main window which chart it is (8107 with
// the chart selects it there) and then answers as for the window's own
// choice, with the chart's description and patches.
KxMessage KxAppLibEngine::TakeCommandLineChart(const KxMessage& message)
{
    if (message.GetCmd() != CmdTestChart || message.GetTarget() != 0 || message.GetData() < 0 ||
        mMainWindow == 0)
        return message;
    Send(KxMessage(CmdTestChart, mMainWindow, message.GetData(), KxString(), 0), Origin::kAuto);
    return KxMessage(CmdTestChart, mMainWindow, message.GetData(), message.GetStr(),
                     message.GetData2());
}

int KxAppLibEngine::ToUI(const KxMessage& message)
{
    Send(message, Origin::kScript);
    return 0;
}

void KxAppLibEngine::Send(const KxMessage& message, Origin origin)
{
    // The plug-ins' instruments close the list where the scenario asks.
    if (message.GetCmd() == CmdDeviceListDone &&
        KxNamedValue(mValues, "plugin_instruments") == "yes") {
        mValues["plugin_instruments"] = "listed";
        for (const KxMessage& entry : mPlugIns.ListEntries(message.GetTarget()))
            Send(entry, origin);
    }
    mPlugIns.NoteSent(message);
    if (message.GetCmd() == CmdCreateMainWindow)
        mMainWindow = message.GetData();
    else if (message.GetCmd() == CmdShowSplash || message.GetCmd() == CmdShowSplash2)
        mSplash = message.GetData();
    else if (message.GetCmd() == CmdCloseWindow && message.GetTarget() == mSplash)
        mSplash = 0;
    else
        NoteWindow(message.GetTarget());
    if (message.GetCmd() == CmdPSODialogs && message.GetTarget() == mMainWindow &&
        message.GetData() > 0)
        mPSODialogs = message.GetData();
    // The program ends on a quit of every window: whatever the rules would
    // send later would meet a closing window. A quit addressed to a window
    // closes that window alone, and the program goes on.
    if (message.GetCmd() == CmdQuit && message.GetTarget() == 0) {
        mQuitSent = true;
        for (const std::shared_ptr<Running>& running : mRunning) running->stopped = true;
    }
    const char* verb = "send";
    if (origin == Origin::kAnswer)
        verb = "answer";
    else if (origin == Origin::kAuto)
        verb = "# auto: answer";
    mTranscript.Crossing(verb, mDepth, message);
    NoteCrossing(false, message);
    DepthGuard inside(mDepth);
    KxCallWithMessage(mUI, message);
}

// A seen step passes at the crossing it waits for; the steps after it run
// from the next tick, as after a wait.
void KxAppLibEngine::NoteCrossing(bool fromUI, const KxMessage& message)
{
    mSinceSend.emplace_back(fromUI, message);
    const std::vector<KxScenarioStep>& steps = mScenario.Steps();
    if (mStep < steps.size() && steps[mStep].kind == KxScenarioStep::kSeen &&
        SeenSinceSend(steps[mStep])) {
        ++mStep;
        NoteWhenDone();
    }
}

bool KxAppLibEngine::SeenSinceSend(const KxScenarioStep& step) const
{
    return std::any_of(mSinceSend.begin(), mSinceSend.end(), [&](const auto& crossing) {
        return crossing.first == step.fromUI && step.Matches(crossing.second);
    });
}

// Requests that a real library answers at once, whatever the scenario says.
// False when the request is none of them.
bool KxAppLibEngine::AnswerAutomatically(const KxMessage& request)
{
    const int32_t cmd = request.GetCmd();
    if (const char* kind = SettingsKind(cmd)) {
        AnswerSetting(request, kind);
    } else if (cmd == CmdGuiSetting) {
        AnswerGuiSetting(request);
    } else if (cmd == CmdCloseWindow || cmd == CmdQuit) {
        // The results only after a transfer the person confirmed: the
        // transfer question's quit request names the main window, the quit
        // menu entry's names nobody.
        if (cmd == CmdQuit && request.GetTarget() != 0)
            WriteResults();
        Send(KxMessage(cmd, request.GetTarget(), 0, KxString(), 0), Origin::kAuto);
    } else {
        return false;
    }
    return true;
}

// data 0 reads "key" (answered in the set form, addressed to the settings
// objects), data 1 stores "key = value".
void KxAppLibEngine::AnswerSetting(const KxMessage& request, const char* kind)
{
    std::string key;
    std::string value;
    SplitSetting(request.GetStr().c_str(), " = ", key, value);
    const bool store = request.GetData() != 0;
    value = StoreOrRead(std::string(kind) + "/" + key, store, value);
    if (!store)
        Send(KxMessage(request.GetCmd(), kSettingsTarget, 1, ToKxString(key + " = " + value), 0),
             Origin::kAuto);
}

// data 1 asks for the setting named by the text, data 0 stores "key value".
void KxAppLibEngine::AnswerGuiSetting(const KxMessage& request)
{
    std::string key;
    std::string value;
    SplitSetting(request.GetStr().c_str(), " ", key, value);
    const bool store = request.GetData() == 0;
    value = StoreOrRead("GuiSettings/" + key, store, value);
    if (!store)
        Send(KxMessage(CmdGuiSetting, request.GetTarget(), 0, ToKxString(key + " " + value), 0),
             Origin::kAuto);
}

// Stores the value under the path, or reads what is stored there. A key that
// is no valid path holds nothing.
std::string KxAppLibEngine::StoreOrRead(const std::string& path, bool store,
                                        const std::string& value)
{
    try {
        if (store) {
            mSettings->SetString(ToKxString(path), ToKxString(value));
            return value;
        }
        return mSettings->GetString(ToKxString(path), KxString()).c_str();
    } catch (const KxError&) {
        return std::string();
    }
}

// A message the scenario waits for moves it on; the answer lines after the
// expect line go out inside this call. False when the scenario does not wait
// for this message.
bool KxAppLibEngine::MatchExpectation(const KxMessage& sent)
{
    const std::vector<KxScenarioStep>& steps = mScenario.Steps();
    if (mStep >= steps.size() || steps[mStep].kind != KxScenarioStep::kExpect ||
        !steps[mStep].Matches(sent))
        return false;
    ++mStep;
    while (mStep < steps.size()) {
        const KxScenarioStep& step = steps[mStep];
        const bool guardedAnswer = step.kind == KxScenarioStep::kIf && mStep + 1 < steps.size() &&
                                   steps[mStep + 1].kind == KxScenarioStep::kAnswer;
        if (guardedAnswer) {
            mStep += TakeIf(step) ? 1 : 2;
            continue;
        }
        if (step.kind != KxScenarioStep::kAnswer)
            break;
        ++mStep;  // moved on first: answers may nest
        Send(step.message, Origin::kAnswer);
    }
    NoteWhenDone();
    return true;
}

bool KxAppLibEngine::TakeIf(const KxScenarioStep& step)
{
    return KxNamedValue(mValues, step.name) == step.value;
}

// Runs the scenario as far as this tick allows: a wait takes one tick, and
// the tick is used once anything ran in it; an expect stops it, and so does
// an answer, which belongs to the call it answers. Every step is claimed
// before it runs, so a tick that arrives nested inside one of these sends
// (a modal loop) goes on from the next step and never repeats one.
void KxAppLibEngine::RunScriptAtTick()
{
    const std::vector<KxScenarioStep>& steps = mScenario.Steps();
    bool tickUsed = false;
    while (mStep < steps.size()) {
        const KxScenarioStep& step = steps[mStep];
        if (step.kind == KxScenarioStep::kExpect || step.kind == KxScenarioStep::kAnswer)
            break;
        if (step.kind == KxScenarioStep::kIf) {
            mStep += TakeIf(step) ? 1 : 2;
            continue;
        }
        if (step.kind == KxScenarioStep::kSet) {
            mValues[step.name] = step.value;
            ++mStep;
            continue;
        }
        if (step.kind == KxScenarioStep::kWait) {
            if (!PassWait(step.ticks, tickUsed, mTicksWaited))
                break;
            ++mStep;
            continue;
        }
        if (step.kind == KxScenarioStep::kSeen) {
            if (!SeenSinceSend(step))
                break;
            ++mStep;
            continue;
        }
        tickUsed = true;
        ++mStep;  // first: a call that this send causes may match the next step
        mSinceSend.clear();
        Send(step.message, Origin::kScript);
    }
    mStep = std::min(mStep, steps.size());
    NoteWhenDone();
}

// The first rule for a message that neither an automatic answer nor the
// scenario took.
void KxAppLibEngine::ApplyRule(const KxMessage& sent)
{
    const KxRule* rule = mRules.Find(sent, mValues);
    if (rule == nullptr)
        return;
    if (mDepth > kMaxRuleDepth) {
        mTranscript.Note(mDepth, "rule line " + std::to_string(rule->line) +
                                     " not applied: its answers nest too deep");
        return;
    }
    mTranscript.Note(mDepth, "rule line " + std::to_string(rule->line));
    for (const KxRuleAction& action : rule->now) RunAction(action, sent);
    if (!rule->later.empty())
        StartSequence(rule->later, std::string(), sent);
}

// The watches learn of every message, before it is answered: a quit's stop
// then comes before the window goes.
void KxAppLibEngine::ApplyWatches(const KxMessage& sent)
{
    for (const KxRule* watch : mRules.Watches(sent, mValues)) {
        mTranscript.Note(mDepth, "watch line " + std::to_string(watch->line));
        for (const KxRuleAction& action : watch->now) RunAction(action, sent);
    }
}

// One line of a rule or sequence other than wait.
void KxAppLibEngine::RunAction(const KxRuleAction& action, const KxMessage& trigger)
{
    switch (action.kind) {
    case KxRuleAction::kAnswer:
        Send(KxRuleMessage(action, trigger, mValues), Origin::kAnswer);
        break;
    case KxRuleAction::kSend:
        Send(KxRuleMessage(action, trigger, mValues), Origin::kScript);
        break;
    case KxRuleAction::kSet:
        mValues[action.name] = KxRuleText(action.value, trigger, mValues);
        break;
    case KxRuleAction::kStart:
        if (const KxRuleSequence* sequence = mRules.Sequence(action.name))
            StartSequence(sequence->steps, sequence->name, trigger);
        break;
    case KxRuleAction::kStop:
        StopSequence(action.name);
        break;
    case KxRuleAction::kDevice:
        mTranscript.Note(mDepth, mPlugIns.Run(action.name, mValues));
        break;
    case KxRuleAction::kCanned:
        mTranscript.Note(mDepth, KxAppLibCannedStep(action.name, mValues));
        break;
    case KxRuleAction::kWrite:
        mValues["written"] =
            WriteFile(trigger.GetStr().c_str(), KxNamedValue(mValues, action.name), action.name)
                ? "yes"
                : "no";
        break;
    case KxRuleAction::kReadable:
        mValues[action.name] =
            KxRuleReadableFile(KxRuleText(action.value, trigger, mValues),
                               std::string(trigger.GetStr().c_str(),
                                           static_cast<size_t>(trigger.GetStr().length())))
                ? "yes"
                : "";
        break;
    case KxRuleAction::kStorePut:
    case KxRuleAction::kStoreGet:
    case KxRuleAction::kStoreDelete:
        RunStore(action, trigger);
        break;
    case KxRuleAction::kWait:
    case KxRuleAction::kEndUnless:
        break;
    }
}

// The record lists start with the canned records of the rule files.
void KxAppLibEngine::LoadRecordLists()
{
    for (const KxCannedRecord& canned : mRules.CannedRecords()) {
        int index = -1;
        mRecordLists[canned.list].Put(canned.record, index);  // read when the rules were
    }
    for (const auto& list : mRecordLists) NoteRecordList(list.first, -1);
}

// A store line: what a dialog saved, picked or deleted. A record that
// cannot be kept is said on the debug channel that is always on; the list
// keeps what it held.
void KxAppLibEngine::RunStore(const KxRuleAction& action, const KxMessage& trigger)
{
    KxRecordList& list = mRecordLists[action.name];
    const std::string operand = KxRuleText(action.value, trigger, mValues);
    int32_t index = -1;
    if (action.kind == KxRuleAction::kStorePut) {
        int kept = -1;
        const std::string error = list.Put(operand, kept);
        index = kept;
        if (!error.empty()) {
            mTranscript.Note(mDepth, "record not kept in " + action.name + ": " + error);
            KxDebugPrintfImpl(kKxDebugAlwaysOn, "Stand-in library: record not kept in %s: %s",
                              action.name.c_str(), error.c_str());
        }
    } else if (!KxScenarioParseNumber(operand, index) || list.At(index) == nullptr) {
        mTranscript.Note(mDepth,
                         "no entry " + KxScenarioQuote(ToKxString(operand)) + " in " + action.name);
        index = -1;
    } else if (action.kind == KxRuleAction::kStoreDelete) {
        list.Remove(index);
        index = -1;
    }
    NoteRecordList(action.name, index);
}

// The named values through which the rules answer from a record list.
void KxAppLibEngine::NoteRecordList(const std::string& list, int index)
{
    const KxRecordList& records = mRecordLists[list];
    const std::string* record = records.At(index);
    mValues[list + "_index"] = std::to_string(record != nullptr ? index : -1);
    mValues[list + "_record"] = record != nullptr ? *record : std::string();
    mValues[list + "_name"] = records.NameAt(index);
    mValues[list + "_names"] = records.Names();
}

void KxAppLibEngine::StartSequence(const std::vector<KxRuleAction>& steps, const std::string& name,
                                   const KxMessage& trigger)
{
    if (!name.empty())
        StopSequence(name);
    auto running = std::make_shared<Running>();
    running->steps = &steps;
    running->name = name;
    running->trigger = trigger;
    mRunning.push_back(running);
}

void KxAppLibEngine::StopSequence(const std::string& name)
{
    for (const std::shared_ptr<Running>& running : mRunning) {
        if (running->name == name)
            running->stopped = true;
    }
}

// Every sequence runs as far as this tick allows, in the order they were
// started; one started during this tick runs from the next one.
void KxAppLibEngine::RunSequencesAtTick()
{
    const std::vector<std::shared_ptr<Running>> now = mRunning;  // sends may start more
    for (const std::shared_ptr<Running>& running : now) {
        if (!running->stopped)
            RunSequence(*running);
    }
    std::vector<std::shared_ptr<Running>> kept;
    for (const std::shared_ptr<Running>& running : mRunning) {
        if (!running->stopped && running->next < running->steps->size())
            kept.push_back(running);
    }
    mRunning.swap(kept);
}

// The scenario's timing, for one sequence; a line is claimed before it runs.
void KxAppLibEngine::RunSequence(Running& running)
{
    const std::vector<KxRuleAction>& steps = *running.steps;
    bool tickUsed = false;
    while (!running.stopped && running.next < steps.size()) {
        const KxRuleAction& step = steps[running.next];
        if (step.kind == KxRuleAction::kWait) {
            if (!PassWait(step.ticks, tickUsed, running.ticksWaited))
                break;
            ++running.next;
            continue;
        }
        if (step.kind == KxRuleAction::kEndUnless) {
            if (KxNamedValue(mValues, step.name) != step.value.text) {
                running.stopped = true;
                break;
            }
            ++running.next;
            continue;
        }
        tickUsed = tickUsed || step.kind == KxRuleAction::kSend;
        ++running.next;
        RunAction(step, running.trigger);
    }
}

// The instruments of the bundle's plug-ins (PlugIns beside the Frameworks
// folder); "plugins" holds their number for the scenario. Only a failure is
// noted: the list itself shows in the transcript when it is sent.
void KxAppLibEngine::LoadPlugIns()
{
    const std::string folder = LibraryFolder() + "../PlugIns/";
    const std::string errors = mPlugIns.Load(folder);
    if (!errors.empty())
        mTranscript.Note(0, "plug-ins: " + errors);
    mValues["plugins"] = std::to_string(mPlugIns.Instruments().size());
}

void KxAppLibEngine::NoteWhenDone()
{
    if (mDoneNoted || mStep < mScenario.Steps().size())
        return;
    mDoneNoted = true;
    mTranscript.Note(mDepth, "scenario done");
}

// Batch mode's results go to the output file before the program may end; an
// output file that cannot be written is said, and the quit still granted.
void KxAppLibEngine::WriteResults()
{
    const std::string path = KxNamedValue(mValues, "output");
    if (path.empty())
        return;
    std::string results;
    if (!KxScenarioReadFile(mRecordsFolder + "BatchResults.txt", results)) {
        NoteNotWritten(path, "results", "no results record");
        return;
    }
    WriteFile(path, results, "results");
}

// A file the library writes for the user interface (results, a saved
// report); one that cannot be written is said in the transcript and on the
// debug channel that is always on.
bool KxAppLibEngine::WriteFile(const std::string& path, const std::string& contents,
                               const std::string& what)
{
    FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    bool written = file != nullptr &&
                   std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    if (file != nullptr)
        written = std::fclose(file) == 0 && written;
    if (!written) {
        NoteNotWritten(path, what, "cannot write the file");
        return false;
    }
    mTranscript.Note(mDepth, what + " written to " + KxScenarioQuote(ToKxString(path)));
    return true;
}

void KxAppLibEngine::NoteNotWritten(const std::string& path, const std::string& what,
                                    const std::string& error)
{
    mTranscript.Note(mDepth,
                     what + " not written to " + KxScenarioQuote(ToKxString(path)) + ": " + error);
    KxDebugPrintfImpl(kKxDebugAlwaysOn, "Stand-in library: %s not written to %s: %s", what.c_str(),
                      path.c_str(), error.c_str());
}
