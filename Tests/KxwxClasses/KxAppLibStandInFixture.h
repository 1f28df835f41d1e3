// The stand-in application library as the display-free tests meet it:
// loaded through the bridge as the program loads it, with its messages
// broadcast on the bus and recorded with the call of the test they came in.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "KxAppLib.h"
#include "KxCommObject.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxLibrary.h"
#include "KxTestSupport.h"

namespace standin {

using kxtest::ReadFile;
using kxtest::WriteFile;

using kxtest::BytesOf;

// One message that reached the user interface, and during which of the
// test's own calls into the library it came.
struct Arrival {
    int32_t cmd;
    int32_t target;
    int32_t data;
    int32_t data2;
    std::string text;
    int during;  // the number of the call, 0 outside every call
};

// Sees every message on the bus, whatever its target.
class Recorder : public KxCommObject {
public:
    Recorder() : KxCommObject(0, true) {}
    // Sends as the layer does, unchecked: the tests play the program's side.
    using KxCommObject::CallApp;
    bool IsTarget(const KxMessage&) const override { return true; }
    void DoMessage(const KxMessage& message) override
    {
        mArrivals.push_back({message.GetCmd(), message.GetTarget(), message.GetData(),
                             message.GetData2(), BytesOf(message.GetStr()), mCurrentCall});
        if (message.GetCmd() == mRequestOn)  // a window asking for its placement
            CallApp(KxMessage(1013, -1, 0, "GUI/Main", 0));
        if (mReact)
            mReact(message);
    }

    std::vector<Arrival> mArrivals;
    int mCurrentCall = 0;
    int32_t mRequestOn = -1;
    // What the user interface does on a message, inside its handling.
    std::function<void(const KxMessage&)> mReact;
};

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mFolder.Path().empty());
        mTranscript = mFolder / "transcript.txt";
        setenv("KXAPPLIB_TRANSCRIPT", mTranscript.c_str(), 1);
        KxLibrary* library = KxLoadAPP(KXAPPLIB_LIBRARY);
        ASSERT_NE(library, nullptr);
        // The program's bridge sends nothing after the library's quit; these
        // tests look at what the library itself does with what it is sent,
        // also after its quit, so their calls go to its own entry point.
        mLibraryCallApp = reinterpret_cast<KxCommFunc>(library->ResolveSymbol("CallApp"));
        ASSERT_NE(mLibraryCallApp, nullptr);
        SetUICommFunc(&KxwxCommFunc);
    }

    void TearDown() override
    {
        Stop();
        SetUICommFunc(nullptr);
        KxUnLoadAPP();
        unsetenv("KXAPPLIB_SCENARIO");
        unsetenv("KXAPPLIB_RULES");
        unsetenv("KXAPPLIB_TRANSCRIPT");
    }

    // Starts the library with the given scenario (none: the default one).
    void Start(const char* scenario, const char* name = "test.scenario")
    {
        if (scenario != nullptr) {
            WriteFile(mFolder / name, scenario);
            setenv("KXAPPLIB_SCENARIO", (mFolder / name).c_str(), 1);
        }
        AppInit("ZENTA");
        mStarted = true;
    }

    // The rules for the next Start (KXAPPLIB_RULES): a rule text, written to
    // a file of the test's own.
    void UseRules(const std::string& rules)
    {
        WriteFile(mFolder / "test.rules", rules);
        setenv("KXAPPLIB_RULES", (mFolder / "test.rules").c_str(), 1);
    }

    // The folder of the canned records beside the library.
    static std::string RecordsFolder()
    {
        const std::string library = KXAPPLIB_LIBRARY;
        return library.substr(0, library.rfind('/')) + "/KxAppLibRecords/";
    }

    void Stop()
    {
        if (mStarted)
            AppDeInit();
        mStarted = false;
    }

    // One call into the library; returns what arrived during it.
    std::vector<Arrival> Call(int32_t cmd, int32_t target, int32_t data, const char* text,
                              int32_t data2 = 0)
    {
        const size_t before = mRecorder.mArrivals.size();
        mRecorder.mCurrentCall = ++mCalls;
        KxCallWithMessage(mLibraryCallApp, KxMessage(cmd, target, data, text, data2));
        mRecorder.mCurrentCall = 0;
        return std::vector<Arrival>(mRecorder.mArrivals.begin() + static_cast<long>(before),
                                    mRecorder.mArrivals.end());
    }

    std::vector<Arrival> Tick() { return Call(0, 0, 0, nullptr); }

    // The transcript without the line naming the scenario file.
    std::string Transcript()
    {
        std::istringstream lines(ReadFile(mTranscript));
        std::string kept;
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("# scenario /", 0) != 0)
                kept += line + "\n";
        }
        return kept;
    }

    kxtest::TempFolder mFolder;
    KxCommFunc mLibraryCallApp = nullptr;
    std::string mTranscript;
    Recorder mRecorder;
    int mCalls = 0;
    bool mStarted = false;
};

}  // namespace standin
