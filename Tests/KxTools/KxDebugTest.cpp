#include "KxDebug.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KxIO/KxStderrCapture.h"
#include "KxObject.h"
#include "KxStdStream.h"

namespace {

// Was the error log in place when this file's static objects were built?
const bool gErrorLogInstalledAtStaticInit = KxGetErrorLogHook() != nullptr;

constexpr int kChannelCount = 26;

// Collects the lines of the debug output; safe for several writing threads.
// onWrite runs inside Write, before the line is stored.
class CaptureStream : public KxStream {
public:
    void Read(void*, uint32_t, uint32_t*) override {}
    void Write(const void* buffer, uint32_t size, uint32_t* count) override
    {
        if (onWrite)
            onWrite(std::string(static_cast<const char*>(buffer), size));
        std::lock_guard<std::mutex> lock(mMutex);
        mWrites.emplace_back(static_cast<const char*>(buffer), size);
        if (count != nullptr)
            *count = size;
    }
    void SetPosition(int64_t, eKxFileSeekMode) override {}
    int64_t GetPosition() override { return 0; }

    std::vector<std::string> Writes()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mWrites;
    }
    std::string Text()
    {
        std::string all;
        for (const std::string& w : Writes())
            all += w;
        return all;
    }

    std::function<void(const std::string&)> onWrite;

private:
    std::mutex mMutex;
    std::vector<std::string> mWrites;
};

class FlushCounter : public KxFlushFileStream {
public:
    void Read(void*, uint32_t, uint32_t*) override {}
    void Write(const void*, uint32_t, uint32_t*) override {}
    void SetPosition(int64_t, eKxFileSeekMode) override {}
    int64_t GetPosition() override { return 0; }
    void Flush() override { ++flushes; }
    int flushes = 0;
};

void RestoreStartChannels()
{
    KxSetDebugActiveImpl(-1, false);
    KxSetDebugActiveImpl(0, true);
    KxSetDebugActiveImpl(1, true);
    KxSetDebugActiveImpl(3, true);
}

// Sends the debug output to a capture stream and puts everything back after.
class KxDebugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RestoreStartChannels();
        mCapture = new CaptureStream;
        mCapture->NewRef();  // one for the test, one handed to the output
        KxSetDebugOutputImpl(mCapture);
    }
    void TearDown() override
    {
        KxSetDebugOutputImpl(nullptr);
        mCapture->Delete();
        RestoreStartChannels();
    }

    CaptureStream* mCapture = nullptr;
};

// One-shot signal between two threads. The wait has a generous limit only so
// that a broken writer fails the test instead of hanging it.
class Signal {
public:
    void Raise()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mRaised = true;
        mCondition.notify_all();
    }
    bool Wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mCondition.wait_for(lock, std::chrono::seconds(10), [&] { return mRaised; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mRaised = false;
};

}  // namespace

TEST_F(KxDebugTest, WritesExactlyOneLineFeedPerLineInOneWrite)
{
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"abc", "abc\n"},
        {"abc\n", "abc\n"},
        {"", "\n"},
        {nullptr, "\n"},
        {"a\nb", "a\nb\n"},
        {"a\n\n", "a\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const size_t before = mCapture->Writes().size();
        KxDebugWriteImpl(0, c.text);
        const std::vector<std::string> writes = mCapture->Writes();
        ASSERT_EQ(writes.size(), before + 1);
        EXPECT_EQ(writes.back(), c.line);
    }
}

TEST_F(KxDebugTest, StartStateAndFixedChannels)
{
    for (int channel = -3; channel < kChannelCount + 3; ++channel) {
        SCOPED_TRACE(channel);
        const bool startsActive = channel == 0 || channel == 1 || channel == 3;
        EXPECT_EQ(KxGetDebugActiveImpl(channel), startsActive);
        const bool inTable = channel >= 0 && channel < kChannelCount;
        EXPECT_EQ(KxGetDebugFlushImpl(channel), inTable);
        EXPECT_EQ(KxGetDebugChannelOutputImpl(channel), nullptr);
    }

    KxSetDebugActiveImpl(2, true);
    KxSetDebugActiveImpl(1, false);
    KxSetDebugActiveImpl(26, true);
    KxSetDebugActiveImpl(-2, true);
    KxDebugWriteImpl(2, "never");
    KxDebugWriteImpl(1, "always");
    KxDebugWriteImpl(26, "outside");
    KxDebugWriteImpl(-2, "outside");
    EXPECT_EQ(mCapture->Text(), "always\n");
}

TEST_F(KxDebugTest, SettingAllChannelsKeepsTheFixedOnes)
{
    KxSetDebugActiveImpl(-1, false);
    for (int channel = 0; channel < kChannelCount; ++channel)
        EXPECT_EQ(KxGetDebugActiveImpl(channel), channel == 1) << channel;

    KxSetDebugActiveImpl(-1, true);
    for (int channel = 0; channel < kChannelCount; ++channel)
        EXPECT_EQ(KxGetDebugActiveImpl(channel), channel != 2) << channel;
    EXPECT_FALSE(KxGetDebugActiveImpl(kChannelCount));
}

TEST_F(KxDebugTest, ChannelOnAndOff)
{
    KxDebugWriteImpl(5, "off");
    KxDebugPrintfImpl(5, "off %d", 1);
    KxSetDebugActiveImpl(5, true);
    KxDebugWriteImpl(5, "on");
    KxDebugPrintfImpl(5, "on %d", 2);
    KxSetDebugActiveImpl(5, false);
    KxDebugWriteImpl(5, "off again");
    EXPECT_EQ(mCapture->Text(), "on\non 2\n");
}

TEST_F(KxDebugTest, PrintfCutsLongTextsAt4093Characters)
{
    const std::string longText(5000, 'x');
    KxDebugPrintfImpl(0, "%s", longText.c_str());
    KxDebugPrintfImpl(0, "%s", "");
    const std::vector<std::string> writes = mCapture->Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], std::string(4093, 'x') + "\n");
    EXPECT_EQ(writes[1], "\n");
}

TEST_F(KxDebugTest, PrintfIgnoresACommaDecimalLocale)
{
    locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    if (german == static_cast<locale_t>(nullptr))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const locale_t previous = uselocale(german);
    KxDebugPrintfImpl(0, "%.2f %d", 1.5, 1234567);
    uselocale(previous);
    freelocale(german);
    EXPECT_EQ(mCapture->Text(), "1.50 1234567\n");
}

TEST_F(KxDebugTest, ReplacingTheOutputMovesTheReferences)
{
    EXPECT_EQ(KxGetDebugOutputImpl(), mCapture);
    EXPECT_EQ(mCapture->RefCount(), 2);

    KxSetDebugOutputImpl(mCapture);  // the stream in use: nothing changes
    EXPECT_EQ(mCapture->RefCount(), 2);

    CaptureStream* other = new CaptureStream;
    other->NewRef();
    KxSetDebugOutputImpl(other);  // the output takes over one reference
    EXPECT_EQ(mCapture->RefCount(), 1);
    EXPECT_EQ(other->RefCount(), 2);
    KxDebugWriteImpl(0, "to other");

    KxSetDebugOutputImpl(nullptr);
    EXPECT_EQ(other->RefCount(), 1);
    EXPECT_EQ(other->Text(), "to other\n");
    other->Delete();

    KxStream* standard = KxGetDebugOutputImpl();
    EXPECT_EQ(standard, KxGetDefaultOutputStream());
    ASSERT_NE(standard, nullptr);

    KxStderrCapture stderrCapture;
    KxDebugWriteImpl(0, "to standard error");
    EXPECT_EQ(stderrCapture.Text(), "to standard error\n");

    mCapture->NewRef();  // the fixture's TearDown gives one back
    KxSetDebugOutputImpl(mCapture);
}

TEST_F(KxDebugTest, FlushesFlushableStreamsAlsoThroughDuplicates)
{
    FlushCounter* first = new FlushCounter;
    FlushCounter* second = new FlushCounter;
    first->NewRef();  // the output takes one over

    KxSetDebugOutputImpl(first);
    KxDebugWriteImpl(0, "one");
    EXPECT_EQ(first->flushes, 1);

    // The output holds the duplicate; the duplicate holds both branches.
    KxSetDebugOutputImpl(new KxDupStream(first, second, false));
    KxDebugWriteImpl(0, "two");
    EXPECT_EQ(first->flushes, 2);
    EXPECT_EQ(second->flushes, 1);

    KxSetDebugOutputImpl(new KxDupStream(nullptr, second, false));
    KxDebugWriteImpl(0, "three");
    EXPECT_EQ(second->flushes, 2);

    KxSetDebugOutputImpl(nullptr);
    EXPECT_EQ(first->RefCount(), 1);
    EXPECT_EQ(second->RefCount(), 1);
    first->Delete();
    second->Delete();

    mCapture->NewRef();
    KxSetDebugOutputImpl(mCapture);
}

TEST_F(KxDebugTest, FailingStreamIsSwallowedAndChannelsStayOn)
{
    mCapture->onWrite = [](const std::string&) { throw KxError(17, "disk full", __FILE__, __LINE__, 0); };
    EXPECT_NO_THROW(KxDebugWriteImpl(0, "lost"));
    mCapture->onWrite = [](const std::string&) { throw 42; };
    EXPECT_NO_THROW(KxDebugWriteImpl(0, "lost too"));
    mCapture->onWrite = nullptr;

    EXPECT_TRUE(KxGetDebugActiveImpl(0));
    EXPECT_TRUE(KxGetDebugActiveImpl(3));
    EXPECT_EQ(mCapture->Text(), "");  // the stream's own error logged nothing
    KxDebugWriteImpl(0, "after");
    EXPECT_EQ(mCapture->Text(), "after\n");
}

TEST_F(KxDebugTest, NothingRaisedWhileWritingALineIsLogged)
{
    bool activeInside[2] = {true, true};
    mCapture->onWrite = [&](const std::string&) {
        activeInside[0] = KxGetDebugActiveImpl(3);
        activeInside[1] = KxGetDebugActiveImpl(0);
        KxError(9, "inside", __FILE__, __LINE__, 0);
        KxDebugWriteImpl(0, "nested");
    };
    KxDebugWriteImpl(0, "outer");
    mCapture->onWrite = nullptr;

    EXPECT_FALSE(activeInside[0]);
    EXPECT_FALSE(activeInside[1]);
    EXPECT_EQ(mCapture->Text(), "outer\n");
    EXPECT_TRUE(KxGetDebugActiveImpl(3));
    EXPECT_EQ(KxGetLastError().GetCode(), 9u);  // recorded, though not logged
}

TEST_F(KxDebugTest, TwoThreadsWritingAtOnceLeaveTheErrorChannelOn)
{
    // Thread A is inside its write while thread B writes on another channel;
    // A finishes first, B last: the order that once left channel 3 off.
    Signal aInside, bInside, aDone;
    bool waitsOk[3] = {false, false, false};
    mCapture->onWrite = [&](const std::string& line) {
        if (line == "from A\n") {
            aInside.Raise();
            waitsOk[0] = bInside.Wait();
        } else if (line == "from B\n") {
            bInside.Raise();
            waitsOk[1] = aDone.Wait();
        }
    };

    std::thread a([&] {
        KxDebugWriteImpl(0, "from A");
        aDone.Raise();
    });
    std::thread b([&] {
        waitsOk[2] = aInside.Wait();
        KxDebugWriteImpl(1, "from B");
    });
    a.join();
    b.join();
    mCapture->onWrite = nullptr;

    EXPECT_TRUE(waitsOk[0] && waitsOk[1] && waitsOk[2]) << "a line was dropped";
    EXPECT_TRUE(KxGetDebugActiveImpl(3));
    EXPECT_TRUE(KxGetDebugActiveImpl(0));
    const std::vector<std::string> writes = mCapture->Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], "from A\n");  // A stored its line before B did
    EXPECT_EQ(writes[1], "from B\n");
}

TEST_F(KxDebugTest, AnotherThreadsErrorIsLoggedWhileALineIsWritten)
{
    mCapture->onWrite = [](const std::string& line) {
        if (line != "slow line\n")
            return;
        std::thread b([] { KxError(42, "elsewhere", "/src/KxNet.cpp", 7, KxError::kNoBackTrace); });
        b.join();
    };
    KxDebugWriteImpl(0, "slow line");
    mCapture->onWrite = nullptr;

    const std::vector<std::string> writes = mCapture->Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], "Error: 42 \"elsewhere\", file \"Net.cpp\", line 7\n");
    EXPECT_EQ(writes[1], "slow line\n");
}

TEST_F(KxDebugTest, CreatingAnErrorWritesItsLine)
{
    const struct {
        uint32_t code;
        const char* text;
        const char* file;
        int line;
        int flags;
        const char* expected;
    } cases[] = {
        {7, nullptr, "/src/KxCore/KxString.cpp", 348, 0,
         "Error: 7 \"\", file \"String.cpp\", line 348\n"},
        {3, "bad argument", "C:\\src\\KxArray.h", 12, 0,
         "Error: 3 \"bad argument\", file \"KxArray.h\", line 12\n"},
        {19, "no file", nullptr, 0, KxError::kNoBackTrace, "Error: 19 \"no file\", file \"\", line 0\n"},
        {19, "quiet", "x.cpp", 1, KxError::kNoLog, ""},
        {56, "cancelled", "x.cpp", 1, 0, ""},  // channel 21 is off
        {0, "no error", "x.cpp", 1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CaptureStream* capture = new CaptureStream;
        capture->NewRef();
        KxSetDebugOutputImpl(capture);
        KxError error(c.code, c.text, c.file, c.line, c.flags);
        KxSetDebugOutputImpl(nullptr);
        EXPECT_EQ(capture->Text(), c.expected);
        capture->Delete();
    }
    mCapture->NewRef();
    KxSetDebugOutputImpl(mCapture);
}

TEST_F(KxDebugTest, CancelGoesToItsOwnChannelAndTheOffErrorChannelLogsNothing)
{
    KxSetDebugActiveImpl(21, true);
    KxError(56, "user", "KxDialog.cpp", 5, KxError::kNoLog);  // kNoLog only covers channel 3
    KxSetDebugActiveImpl(3, false);
    KxError(2, "silent", "a.cpp", 1, 0);
    EXPECT_EQ(mCapture->Text(), "Error: 56 \"user\", file \"Dialog.cpp\", line 5\n");
}

TEST_F(KxDebugTest, BackTraceFollowsTheErrorOnlyWhenItsChannelIsOn)
{
    KxError(4, "no trace", "a.cpp", 1, 0);
    EXPECT_EQ(mCapture->Writes().size(), 1u);

    KxSetDebugActiveImpl(20, true);
    KxError(4, "traced", "a.cpp", 2, 0);
    const size_t traced = mCapture->Writes().size();
    EXPECT_GT(traced, 3u);  // the line, then at least a few frames

    KxError(4, "trace refused", "a.cpp", 3, KxError::kNoBackTrace);
    EXPECT_EQ(mCapture->Writes().size(), traced + 1);
}

TEST(KxDebugBackTraceTest, FramesNameTheirModule)
{
    const KxArray<KxString> frames = KxGetBackTrace();
    ASSERT_GT(frames.GetCount(), 2);
    EXPECT_LE(frames.GetCount(), 128);
    bool testProgramSeen = false;
    for (int i = 0; i < frames.GetCount(); ++i) {
        EXPECT_GT(frames[i].length(), 0);
        if (std::string(frames[i].c_str()).find("zenta_core_tests") != std::string::npos)
            testProgramSeen = true;
    }
    EXPECT_TRUE(testProgramSeen);
}

TEST(KxDebugStaticInitTest, ErrorLogIsInstalledBeforeStaticObjectsAreBuilt)
{
    EXPECT_TRUE(gErrorLogInstalledAtStaticInit);
}
