#include "KxAppLibEngine.h"

#include <dlfcn.h>

#include <cstdlib>

#include "KxMessageCmd.h"

namespace {

constexpr int32_t kSettingsTarget = -1;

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

std::string LibraryFolder()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return "./";
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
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

void KxAppLibTranscript::Open(const char* path)
{
    Close();
    mFile = std::fopen(path, "w");
}

void KxAppLibTranscript::Close()
{
    if (mFile == nullptr)
        return;
    FlushTicks(false);
    std::fclose(mFile);
    mFile = nullptr;
}

void KxAppLibTranscript::Crossing(const char* verb, int depth, const KxMessage& message)
{
    FlushTicks(std::string(verb) == "send");
    const std::string line =
        std::string(verb) + " " + std::to_string(message.GetCmd()) + " " +
        std::to_string(message.GetTarget()) + " " + std::to_string(message.GetData()) + " " +
        std::to_string(message.GetData2()) + " " + KxScenarioQuote(message.GetStr());
    WriteLine(depth, line);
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
    const std::string transcript = EnvironmentText("KXAPPLIB_TRANSCRIPT");
    if (!transcript.empty())
        mTranscript.Open(transcript.c_str());
    const std::string name = applicationName != nullptr ? applicationName : "";
    mTranscript.Note(0, "AppInit " + KxScenarioQuote(ToKxString(name)));
    LoadSettings();
    if (!name.empty())
        mSettings->SetString("AppData/ApplicationName", ToKxString(name));
    LoadScenario();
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
    mRunning = false;
    mDoneNoted = false;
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

std::string KxAppLibEngine::ScenarioPath() const
{
    std::string name = EnvironmentText("KXAPPLIB_SCENARIO");
    if (name.empty())
        name = "Default.scenario";
    if (name.find('/') != std::string::npos)
        return name;
    if (name.find('.') == std::string::npos)
        name += ".scenario";
    return mRecordsFolder + name;
}

void KxAppLibEngine::LoadScenario()
{
    mScenarioName = ScenarioPath();
    mTranscript.Note(0, "scenario " + mScenarioName);
    std::string text;
    if (!KxScenarioReadFile(mScenarioName, text)) {
        mTranscript.Note(0, "scenario error: cannot read " + mScenarioName);
        return;
    }
    const std::string error = mScenario.Parse(text, mRecordsFolder);
    if (!error.empty())
        mTranscript.Note(0, "scenario error: " + error);
    NoteWhenDone();
}

int KxAppLibEngine::FromUI(const KxMessage& message)
{
    const bool tick = message.GetCmd() == CmdIdle && mDepth == 0;
    if (tick)
        mTranscript.Tick();
    else
        mTranscript.Crossing("expect", mDepth, message);
    DepthGuard inside(mDepth);
    if (tick) {
        RunScriptAtTick();
    } else {
        AnswerAutomatically(message);
        MatchExpectation(message);
    }
    return 0;
}

int KxAppLibEngine::ToUI(const KxMessage& message)
{
    Send(message, Origin::kScript);
    return 0;
}

void KxAppLibEngine::Send(const KxMessage& message, Origin origin)
{
    const char* verb = "send";
    if (origin == Origin::kAnswer)
        verb = "answer";
    else if (origin == Origin::kAuto)
        verb = "# auto: answer";
    mTranscript.Crossing(verb, mDepth, message);
    DepthGuard inside(mDepth);
    KxCallWithMessage(mUI, message);
}

// Requests that a real library answers at once, whatever the scenario says.
void KxAppLibEngine::AnswerAutomatically(const KxMessage& request)
{
    const int32_t cmd = request.GetCmd();
    if (const char* kind = SettingsKind(cmd)) {
        AnswerSetting(request, kind);
    } else if (cmd == CmdGuiSetting) {
        AnswerGuiSetting(request);
    } else if (cmd == CmdCloseWindow || cmd == CmdQuit) {
        Send(KxMessage(cmd, request.GetTarget(), 0, KxString(), 0), Origin::kAuto);
    }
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
// expect line go out inside this call.
void KxAppLibEngine::MatchExpectation(const KxMessage& sent)
{
    const std::vector<KxScenarioStep>& steps = mScenario.Steps();
    if (mStep >= steps.size() || steps[mStep].kind != KxScenarioStep::kExpect ||
        !steps[mStep].Matches(sent))
        return;
    ++mStep;
    while (mStep < steps.size() && steps[mStep].kind == KxScenarioStep::kAnswer)
        Send(steps[mStep++].message, Origin::kAnswer);  // moved on first: answers may nest
    NoteWhenDone();
}

// Runs the scenario as far as this tick allows: a wait takes one tick, and
// the tick is used once anything ran in it; an expect stops it.
void KxAppLibEngine::RunScriptAtTick()
{
    if (mRunning)
        return;
    mRunning = true;
    const std::vector<KxScenarioStep>& steps = mScenario.Steps();
    bool tickUsed = false;
    while (mStep < steps.size()) {
        const KxScenarioStep& step = steps[mStep];
        if (step.kind == KxScenarioStep::kExpect)
            break;
        if (step.kind == KxScenarioStep::kWait) {
            if (step.ticks > 0) {
                if (tickUsed)
                    break;
                tickUsed = true;
                if (++mTicksWaited < step.ticks)
                    break;
            }
            mTicksWaited = 0;
            ++mStep;
            continue;
        }
        tickUsed = true;
        ++mStep;  // first: a call that this send causes may match the next step
        Send(step.message, Origin::kScript);
    }
    mRunning = false;
    NoteWhenDone();
}

void KxAppLibEngine::NoteWhenDone()
{
    if (mDoneNoted || mStep < mScenario.Steps().size())
        return;
    mDoneNoted = true;
    mTranscript.Note(mDepth, "scenario done");
}
