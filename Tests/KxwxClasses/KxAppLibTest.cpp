// The bridge to the application library, against a small probe library.
#include "KxAppLib.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "KxMessageCmd.h"
#include "KxSettingsIds.h"
#include "KxStoredPlacementCases.h"
#include "KxTemplates.h"

namespace {

using ProbeLastTextFunc = const char* (*)(int32_t values[4], int* textWasNull);
using ProbeUIFuncFunc = void* (*)();
using ProbeSendFunc = int (*)(int32_t, int32_t, const char*, int32_t, int32_t);
using ProbeFailFunc = void (*)(int32_t);

// What reached the user interface's side of the bridge.
struct UICall {
    int calls = 0;
    int32_t values[4] = {0, 0, 0, 0};  // cmd, data2, data, target
    bool textNull = false;
    std::string text;
};
UICall gUICall;

int RecordUICall(int32_t cmd, int32_t data2, const char* text, int32_t data, int32_t target)
{
    ++gUICall.calls;
    gUICall.values[0] = cmd;
    gUICall.values[1] = data2;
    gUICall.values[2] = data;
    gUICall.values[3] = target;
    gUICall.textNull = text == nullptr;
    gUICall.text = text != nullptr ? text : "";
    return 17;
}

int gEncoding = 1;
int TestEncoding()
{
    return gEncoding;
}

class KxAppLibBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { gUICall = UICall(); }

    void TearDown() override
    {
        SetUICommFunc(nullptr);
        KxUnLoadAPP();
        KxSetAppEncodingSource(nullptr);
    }

    // Loads the complete probe and connects the recording receiver.
    KxLibrary* LoadProbe()
    {
        KxLibrary* library = KxLoadAPP(KX_PROBE_APPLIB);
        EXPECT_NE(library, nullptr);
        if (library == nullptr)
            return nullptr;
        mLastText = reinterpret_cast<ProbeLastTextFunc>(library->ResolveSymbol("ProbeLastText"));
        mSendToUI = reinterpret_cast<ProbeSendFunc>(library->ResolveSymbol("ProbeSendToUI"));
        mUIFunc = reinterpret_cast<ProbeUIFuncFunc>(library->ResolveSymbol("ProbeUIFunc"));
        mFailCalls = reinterpret_cast<ProbeFailFunc>(library->ResolveSymbol("ProbeFailCalls"));
        SetUICommFunc(&RecordUICall);
        return library;
    }

    // The text of the last CallApp that reached the probe.
    std::string LibraryText(bool* wasNull = nullptr, int32_t* values = nullptr)
    {
        int32_t seen[4];
        int textWasNull = 0;
        const std::string text = mLastText(seen, &textWasNull);
        if (wasNull != nullptr)
            *wasNull = textWasNull != 0;
        if (values != nullptr) {
            for (int i = 0; i < 4; ++i) values[i] = seen[i];
        }
        return text;
    }

    ProbeLastTextFunc mLastText = nullptr;
    ProbeSendFunc mSendToUI = nullptr;
    ProbeUIFuncFunc mUIFunc = nullptr;
    ProbeFailFunc mFailCalls = nullptr;
};

TEST_F(KxAppLibBridgeTest, WithoutLibraryEveryForwarderDoesNothing)
{
    KxUnLoadAPP();
    EXPECT_FALSE(KxAPPLoaded());
    EXPECT_EQ(AppInit("ZENTA"), 0);
    EXPECT_EQ(SetUICommFunc(&RecordUICall), 0);
    EXPECT_EQ(CallUI(1, 2, "x", 3, 4), 0);
    EXPECT_EQ(CallApp(1, 2, "x", 3, 4), 0);
    EXPECT_EQ(AppDeInit(), 0);
    EXPECT_EQ(gUICall.calls, 0);
    EXPECT_EQ(KxLoadAPP("no/such/libKxAppLib.so"), nullptr);
    EXPECT_EQ(KxGetLastError().GetCode(), KxErr::LibraryNLoadErr);
    EXPECT_FALSE(KxAPPLoaded());
}

// A library the program cannot talk to is not loaded at all, so the program
// ends with its error box instead of waiting for messages that never come.
TEST_F(KxAppLibBridgeTest, LibraryLackingAnEssentialEntryPointIsNotLoaded)
{
    const struct {
        const char* path;
        const char* missing;
        bool loads;
    } cases[] = {
        {KX_PROBE_APPLIB_WITHOUT_AppInit, "AppInit", false},
        {KX_PROBE_APPLIB_WITHOUT_SetUICommFunc, "SetUICommFunc", false},
        {KX_PROBE_APPLIB_WITHOUT_CallApp, "CallApp", false},
        {KX_PROBE_APPLIB_WITHOUT_SetAppCommFunc, "SetAppCommFunc", true},
    };
    for (const auto& c : cases) {
        KxLibrary* library = KxLoadAPP(c.path);
        EXPECT_EQ(library != nullptr, c.loads) << c.missing;
        EXPECT_EQ(KxAPPLoaded(), c.loads) << c.missing;
        EXPECT_EQ(CallApp(1, 0, "x", 0, 0), c.loads ? 7 : 0) << c.missing;
        EXPECT_EQ(AppInit("ZENTA"), c.loads ? 1 : 0) << c.missing;
        if (!c.loads) {
            const KxError error = KxGetLastError();
            EXPECT_EQ(error.GetCode(), KxErr::LibraryNLoadErr);
            EXPECT_NE(std::string(error.GetText()).find(c.missing), std::string::npos);
        }
        KxUnLoadAPP();
    }
}

TEST_F(KxAppLibBridgeTest, FiveValuesCrossInBoundaryOrderBothWays)
{
    ASSERT_NE(LoadProbe(), nullptr);
    KxCommObject sender(44, false);
    EXPECT_EQ(sender.Call(KxMessage(11, 44, 33, "to library", 22)).Value(), 7);
    int32_t seen[4];
    EXPECT_EQ(LibraryText(nullptr, seen), "to library");
    EXPECT_EQ(seen[0], 11);  // cmd
    EXPECT_EQ(seen[1], 22);  // data2
    EXPECT_EQ(seen[2], 33);  // data
    EXPECT_EQ(seen[3], 44);  // target

    EXPECT_EQ(mSendToUI(11, 22, "to user interface", 33, 44), 17);
    EXPECT_EQ(gUICall.values[0], 11);
    EXPECT_EQ(gUICall.values[1], 22);
    EXPECT_EQ(gUICall.values[2], 33);
    EXPECT_EQ(gUICall.values[3], 44);
    EXPECT_EQ(gUICall.text, "to user interface");
}

TEST_F(KxAppLibBridgeTest, TextsAreConvertedByTheUserInterfaceEncoding)
{
    ASSERT_NE(LoadProbe(), nullptr);
    KxSetAppEncodingSource(&TestEncoding);
    const std::string utf8 =
        "Caf\xC3\xA9 \xC3\xBC"
        "ber";  // "Café über"
    const struct {
        int encoding;
        std::string uiText;  // the same text in the user interface's encoding
    } cases[] = {
        {1, utf8},
        {2,
         "Caf\xE9 \xFC"
         "ber"},  // ISO-8859-1
        {3,
         "Caf\x8E \x9F"
         "ber"},  // MacRoman
        {0,
         "Caf\x8E \x9F"
         "ber"},  // any other value: MacRoman
    };
    for (const auto& c : cases) {
        gEncoding = c.encoding;
        EXPECT_EQ(mSendToUI(1, 0, utf8.c_str(), 0, 0), 17);
        EXPECT_EQ(gUICall.text, c.uiText) << "to the user interface, encoding " << c.encoding;
        CallApp(1, 0, c.uiText.c_str(), 0, 0);
        EXPECT_EQ(LibraryText(), utf8) << "to the library, encoding " << c.encoding;
    }

    // A null text passes as null unconverted; a converted one is never null.
    for (const int encoding : {1, 2}) {
        gEncoding = encoding;
        bool wasNull = false;
        CallApp(1, 0, nullptr, 0, 0);
        EXPECT_EQ(LibraryText(&wasNull), "");
        EXPECT_EQ(wasNull, encoding == 1);
        mSendToUI(1, 0, nullptr, 0, 0);
        EXPECT_EQ(gUICall.textNull, encoding == 1);
    }
    KxSetAppEncodingSource(nullptr);
    EXPECT_EQ(KxGetAppEncoding(), 1);
}

TEST_F(KxAppLibBridgeTest, WithdrawnReceiverCutsTheLibraryOff)
{
    ASSERT_NE(LoadProbe(), nullptr);
    EXPECT_EQ(mUIFunc(), reinterpret_cast<void*>(&CallUI)) << "the library gets the forwarder";
    EXPECT_EQ(SetUICommFunc(nullptr), 3);
    EXPECT_EQ(mUIFunc(), reinterpret_cast<void*>(&CallUI));
    EXPECT_EQ(mSendToUI(1, 0, "x", 0, 0), 0);
    EXPECT_EQ(gUICall.calls, 0);
}

// ---------------------------------------------------------------- the quit

// What the probe returns for a call that reached it.
constexpr int kReached = 7;
constexpr int kRefused = 0;
constexpr int32_t kWindowRef = 17;

struct AfterQuitCase {
    const char* name;
    int32_t cmd;
    int32_t data;
    const char* text;
    bool crosses;
};

// Only the placements that the closing windows save, and the answers to what
// the library still asks, reach the library: these messages, and each of the
// shared placement cases, which crosses when it stores a placement.
const AfterQuitCase kAnswersAndRequests[] = {
    {"idle tick", CmdIdle, 0, "", false},
    {"translation answer", CmdTranslate, 0, "Abbrechen", true},
    {"dialog answer", CmdDialogResult, 1, "", true},
    {"close request", CmdCloseWindow, 0, "", false},
};

std::vector<AfterQuitCase> AfterQuitCases()
{
    std::vector<AfterQuitCase> cases(std::begin(kAnswersAndRequests),
                                     std::end(kAnswersAndRequests));
    for (const KxStoredPlacementCase& c : kKxStoredPlacementCases)
        cases.push_back({c.name, c.cmd, c.data, c.text, c.stored});
    return cases;
}
const std::vector<AfterQuitCase> kAfterQuitCases = AfterQuitCases();

// Sends the case's message through the bridge; whether it reached the probe.
bool Crosses(const AfterQuitCase& c, int32_t target = 0)
{
    const int answer = CallApp(c.cmd, 0, c.text, c.data, target);
    EXPECT_TRUE(answer == kReached || answer == kRefused) << c.name << ": " << answer;
    return answer == kReached;
}

TEST_F(KxAppLibBridgeTest, AfterTheQuitOnlyPlacementsAndAnswersReachTheLibrary)
{
    ASSERT_NE(LoadProbe(), nullptr);
    ASSERT_EQ(AppInit("ZENTA"), 1);
    for (const AfterQuitCase& c : kAfterQuitCases)
        EXPECT_TRUE(Crosses(c)) << c.name << " before the quit";
    EXPECT_FALSE(KxAppHasQuit());

    // A quit addressed to a window closes that window only.
    mSendToUI(CmdQuit, 0, "", 0, kWindowRef);
    EXPECT_FALSE(KxAppHasQuit());
    mSendToUI(CmdQuit, 0, "", 0, 0);
    EXPECT_TRUE(KxAppHasQuit());
    EXPECT_EQ(gUICall.values[0], CmdQuit) << "the quit itself is delivered";
    for (const AfterQuitCase& c : kAfterQuitCases) {
        EXPECT_EQ(Crosses(c), c.crosses) << c.name << " after the quit";
        EXPECT_EQ(Crosses(c, kWindowRef), c.crosses) << c.name << " from a window";
    }

    // The library started again has not quit.
    ASSERT_EQ(AppInit("ZENTA"), 1);
    EXPECT_FALSE(KxAppHasQuit());
    for (const AfterQuitCase& c : kAfterQuitCases)
        EXPECT_TRUE(Crosses(c)) << c.name << " after a new start";
}

// A sender that the library may end, as it closes a window.
class EndableSender : public KxCommObject {
public:
    EndableSender() : KxCommObject(kWindowRef, false) {}
    bool IsEnded() const override { return ended; }
    bool ended = false;
};

// The result of a call tells the flow that made it whether to go on, and an
// ended sender reaches the library no more.
TEST_F(KxAppLibBridgeTest, ACallSaysWhetherItsFlowGoesOn)
{
    ASSERT_NE(LoadProbe(), nullptr);
    ASSERT_EQ(AppInit("ZENTA"), 1);
    const KxMessage message(CmdTestChart, kWindowRef, 3, KxString(), 0);
    const struct {
        const char* name;
        bool ended;
        bool quit;
        int value;
        bool goesOn;
    } cases[] = {
        {"neither", false, false, kReached, true},
        {"sender ended", true, false, kRefused, false},
        {"library quit", false, true, kRefused, false},
        {"both", true, true, kRefused, false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(AppInit("ZENTA"), 1);
        if (c.quit)
            mSendToUI(CmdQuit, 0, "", 0, 0);
        EndableSender sender;
        sender.ended = c.ended;
        const KxCallResult result = sender.Call(message);
        EXPECT_EQ(result.Value(), c.value) << c.name;
        EXPECT_EQ(result.GoesOn(), c.goesOn) << c.name;
        EXPECT_EQ(sender.GoesOn(), c.goesOn) << c.name;
    }
}

// A call that ends by an exception is no longer counted as running: the
// closed windows wait for the count to come back to 0 before they go.
TEST_F(KxAppLibBridgeTest, ACallThatThrowsIsNoLongerCountedAsRunning)
{
    ASSERT_NE(LoadProbe(), nullptr);
    ASSERT_EQ(AppInit("ZENTA"), 1);
    mFailCalls(CmdTestChart);
    KxScopeGuard healed([this] { mFailCalls(-1); });
    EXPECT_ANY_THROW(CallApp(CmdTestChart, 0, "", 0, kWindowRef));
    EXPECT_EQ(KxAppCallDepth(), 0);
    EXPECT_EQ(CallApp(CmdIdle, 0, "", 0, 0), kReached);
    EXPECT_EQ(KxAppCallDepth(), 0);
}

// The program finds the library beside its own folder in the bundle.
TEST_F(KxAppLibBridgeTest, LoadsTheStandInFromTheBundlePath)
{
    const std::string library = KXAPPLIB_LIBRARY;
    const std::string frameworks = library.substr(0, library.rfind('/'));
    const std::string bin = frameworks.substr(0, frameworks.rfind('/')) + "/bin";
    char saved[PATH_MAX];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(bin.c_str()), 0);
    KxLibrary* loaded = KxLoadAPP(kKxAppLibPath);
    EXPECT_EQ(chdir(saved), 0);
    EXPECT_NE(loaded, nullptr);
    EXPECT_TRUE(KxAPPLoaded());
    KxUnLoadAPP();
    EXPECT_FALSE(KxAPPLoaded());
}

}  // namespace
