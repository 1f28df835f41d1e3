/*
 * Checks the debug output end to end: which channels let a line through, how a line is formatted
 * and numbered, how errors, back traces and data bases are logged, and how the output's stream is
 * owned, flushed and replaced. The fixture installs a capturing stream as the output, the tests
 * call the debug functions or create errors, and then compare the stored writes with the expected
 * text. Output, channel switches, line fields and counters outlive a single test, so the fixture
 * puts them back before and after each of its tests. A test that swaps the output and reinstalls
 * the capture stream must add a reference first, because the output takes one over.
 */
#include "KxDebug.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "KxDataBase.h"
#include "KxFileName.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxIO/KxStderrCapture.h"
#include "KxObject.h"
#include "KxStdStream.h"
#include "KxTestSupport.h"
#include "KxThreads.h"

namespace {

// Was the error log in place when this file's static objects were built?
const bool gErrorLogInstalledAtStaticInit = KxGetErrorLogHook() != nullptr;

// Valid channels are 0 to 25, so 26 is the first number outside the table. As an argument for
// switching channels, -1 addresses the whole table.
constexpr int kChannelCount = 26;

// Collects the lines of the debug output; safe for several writing threads.
// onWrite runs inside Write, before the line is stored.
class CaptureStream : public KxStream {
public:
    void Read(void*, uint32_t, uint32_t*) override {}
    void Write(const void* buffer, uint32_t size, uint32_t* count) override
    {
        // Runs before the lock is taken, so two threads can be inside their hooks at once and a
        // hook may wait for another thread that writes here. With the lock held, that wait would
        // block until its limit or for good. A hook that throws leaves its line unstored.
        if (onWrite)
            onWrite(std::string(static_cast<const char*>(buffer), size));
        std::lock_guard<std::mutex> lock(mMutex);
        // One entry per call, so the number of entries tells how many writes a line took.
        mWrites.emplace_back(static_cast<const char*>(buffer), size);
        // Callers may pass null when they do not want the count.
        if (count != nullptr)
            *count = size;
    }
    void SetPosition(int64_t, eKxFileSeekMode) override {}
    int64_t GetPosition() override { return 0; }

    // Returns a copy made under the lock, so a caller can walk through it while other threads go
    // on writing.
    std::vector<std::string> Writes()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mWrites;
    }
    std::string Text()
    {
        // Works on the copy from Writes(), which does the locking. Taking mMutex here as well
        // would deadlock, since std::mutex is not recursive.
        std::string all;
        for (const std::string& w : Writes()) all += w;
        return all;
    }

    // Read without the lock, so set or clear it only while no thread is writing. Hooks that
    // capture a test's locals by reference must be cleared before those locals go.
    std::function<void(const std::string&)> onWrite;

private:
    std::mutex mMutex;
    std::vector<std::string> mWrites;
};

// Discards what is written and counts the flushes, to show that the output flushes a stream it
// recognises as flushable. The counter is a plain int, for use by one thread.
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
    // Must come first: it switches off the channels that can be switched, and the calls after it
    // turn the ones on at start back on.
    KxSetDebugActiveImpl(-1, false);
    KxSetDebugActiveImpl(0, true);
    KxSetDebugActiveImpl(1, true);
    KxSetDebugActiveImpl(3, true);
    KxSetDebugLineFieldsImpl(0);
    // A counter value of -1 means that lines carry no number.
    KxSetDebugCounterImpl(-1, -1);
}

// Sends the debug output to a capture stream and puts everything back after.
class KxDebugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RestoreStartChannels();
        mCapture = new CaptureStream;
        // A new stream starts with one reference. With this second one, the test can still read
        // the capture after the output has let go of it.
        mCapture->NewRef();  // one for the test, one handed to the output
        KxSetDebugOutputImpl(mCapture);
    }
    void TearDown() override
    {
        // The output gives up its reference before the test gives up its own, so no line can reach
        // a deleted stream.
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
        // The flag stays set, so a Wait that starts after Raise returns at once and no signal is
        // lost.
        mRaised = true;
        mCondition.notify_all();
    }
    bool Wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // Returns false when the ten seconds pass without a Raise. The predicate covers both
        // spurious wake-ups and a signal raised earlier.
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
    // A line feed is added only when the text does not already end in one: "a\nb" gains one, while
    // "a\n\n" keeps its two. Null counts as empty text and still gives a line.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"abc", "abc\n"}, {"abc\n", "abc\n"}, {"", "\n"},
        {nullptr, "\n"},  {"a\nb", "a\nb\n"}, {"a\n\n", "a\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Counting from here shows that text and line feed arrive together in one write, not as
        // two.
        const size_t before = mCapture->Writes().size();
        KxDebugWriteImpl(0, c.text);
        const std::vector<std::string> writes = mCapture->Writes();
        ASSERT_EQ(writes.size(), before + 1);
        EXPECT_EQ(writes.back(), c.line);
    }
}

TEST_F(KxDebugTest, StartStateAndFixedChannels)
{
    // Runs from -3 to 28, so both edges of the table are crossed. Outside it the getters must
    // answer false or null instead of reading past the ends.
    for (int channel = -3; channel < kChannelCount + 3; ++channel) {
        SCOPED_TRACE(channel);
        const bool startsActive = channel == 0 || channel == 1 || channel == 3;
        EXPECT_EQ(KxGetDebugActiveImpl(channel), startsActive);
        const bool inTable = channel >= 0 && channel < kChannelCount;
        EXPECT_EQ(KxGetDebugFlushImpl(channel), inTable);
        EXPECT_EQ(KxGetDebugChannelOutputImpl(channel), nullptr);
    }

    // Channel 2 cannot be turned on nor channel 1 off, and 26 and -2 lie outside the table, so
    // these four calls must change nothing. -2 is used because -1 would address the whole table.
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
    // Channels 0 and 3 go off here too, although they start on; only channel 1 withstands it.
    KxSetDebugActiveImpl(-1, false);
    for (int channel = 0; channel < kChannelCount; ++channel)
        EXPECT_EQ(KxGetDebugActiveImpl(channel), channel == 1) << channel;

    // The opposite case: channel 2 alone stays off.
    KxSetDebugActiveImpl(-1, true);
    for (int channel = 0; channel < kChannelCount; ++channel)
        EXPECT_EQ(KxGetDebugActiveImpl(channel), channel != 2) << channel;
    EXPECT_FALSE(KxGetDebugActiveImpl(kChannelCount));
}

TEST_F(KxDebugTest, ChannelOnAndOff)
{
    // Lines for an inactive channel are dropped, not kept back: they must not appear once the
    // channel is on.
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
    // Longer than the limit: 4093 characters remain and the line feed comes on top, 4094 bytes in
    // one write.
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
    {
        // The guard lives only in this block, so the thread's own locale is back before the result
        // is compared. Formatting that followed the locale would give "1,50".
        const kxtest::CommaDecimalLocale comma;
        if (!comma.Installed())
            GTEST_SKIP() << "no comma-decimal locale installed";
        KxDebugPrintfImpl(0, "%.2f %d", 1.5, 1234567);
    }
    EXPECT_EQ(mCapture->Text(), "1.50 1234567\n");
}

TEST_F(KxDebugTest, ReplacingTheOutputMovesTheReferences)
{
    EXPECT_EQ(KxGetDebugOutputImpl(), mCapture);
    EXPECT_EQ(mCapture->RefCount(), 2);

    // No NewRef before this call, because passing the stream already in use does not take over a
    // reference. If it did, the count would fall and the stream would be deleted too early.
    KxSetDebugOutputImpl(mCapture);  // the stream in use: nothing changes
    EXPECT_EQ(mCapture->RefCount(), 2);

    CaptureStream* other = new CaptureStream;
    other->NewRef();
    KxSetDebugOutputImpl(other);  // the output takes over one reference
    EXPECT_EQ(mCapture->RefCount(), 1);
    EXPECT_EQ(other->RefCount(), 2);
    KxDebugWriteImpl(0, "to other");

    // Null drops the current stream and falls back to the default output stream, so the getter
    // below still returns a stream.
    KxSetDebugOutputImpl(nullptr);
    EXPECT_EQ(other->RefCount(), 1);
    EXPECT_EQ(other->Text(), "to other\n");
    other->Delete();

    KxStream* standard = KxGetDebugOutputImpl();
    EXPECT_EQ(standard, KxGetDefaultOutputStream());
    ASSERT_NE(standard, nullptr);

    // Has to exist before the write, since it catches only what reaches standard error from here
    // on.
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
    // One reference stays with the test, so the counter can still be read after the output has
    // moved on.
    first->NewRef();  // the output takes one over

    KxSetDebugOutputImpl(first);
    KxDebugWriteImpl(0, "one");
    EXPECT_EQ(first->flushes, 1);

    // The output holds the duplicate; the duplicate holds both branches.
    KxSetDebugOutputImpl(new KxDupStream(first, second, false));
    KxDebugWriteImpl(0, "two");
    EXPECT_EQ(first->flushes, 2);
    EXPECT_EQ(second->flushes, 1);

    // With one branch null, the flush must skip it and still reach the other.
    KxSetDebugOutputImpl(new KxDupStream(nullptr, second, false));
    KxDebugWriteImpl(0, "three");
    EXPECT_EQ(second->flushes, 2);

    // Releases the duplicate and with it the references it held. Both counts returning to 1 shows
    // that nothing leaked and nothing was released twice.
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
    // Creating a KxError would normally log a line on channel 3, to the very stream that is
    // failing. It must stay silent here, or the failure would feed itself.
    mCapture->onWrite = [](const std::string&) {
        throw KxError(KxErr::FileWriteFailed, "disk full", __FILE__, __LINE__, 0);
    };
    EXPECT_NO_THROW(KxDebugWriteImpl(0, "lost"));
    // Exceptions of other types must be swallowed too, not just KxError.
    mCapture->onWrite = [](const std::string&) { throw 42; };
    EXPECT_NO_THROW(KxDebugWriteImpl(0, "lost too"));
    mCapture->onWrite = nullptr;

    EXPECT_TRUE(KxGetDebugActiveImpl(0));
    EXPECT_TRUE(KxGetDebugActiveImpl(3));
    EXPECT_EQ(mCapture->Text(), "");  // the stream's own error logged nothing
    // Shows that the mark for "this thread is writing" is removed when the stream throws; if it
    // stayed, this line would be dropped.
    KxDebugWriteImpl(0, "after");
    EXPECT_EQ(mCapture->Text(), "after\n");
}

TEST_F(KxDebugTest, NothingRaisedWhileWritingALineIsLogged)
{
    // Both start as true, so the test also fails if the hook never runs.
    bool activeInside[2] = {true, true};
    mCapture->onWrite = [&](const std::string&) {
        activeInside[0] = KxGetDebugActiveImpl(3);
        activeInside[1] = KxGetDebugActiveImpl(0);
        // Only constructed, not thrown: creating an error is what records and logs it.
        KxError(KxErr::NotFound, "inside", __FILE__, __LINE__, 0);
        // Dropped, because this thread is already writing a line. Without that, the hook would
        // call itself without end.
        KxDebugWriteImpl(0, "nested");
    };
    KxDebugWriteImpl(0, "outer");
    mCapture->onWrite = nullptr;

    EXPECT_FALSE(activeInside[0]);
    EXPECT_FALSE(activeInside[1]);
    EXPECT_EQ(mCapture->Text(), "outer\n");
    EXPECT_TRUE(KxGetDebugActiveImpl(3));
    EXPECT_EQ(KxGetLastError().GetCode(), KxErr::NotFound);  // recorded, though not logged
}

TEST_F(KxDebugTest, TwoThreadsWritingAtOnceLeaveTheErrorChannelOn)
{
    // Thread A is inside its write while thread B writes on another channel;
    // A finishes first, B last: the order that once left channel 3 off.
    Signal aInside, bInside, aDone;
    // One result each for A's hook, B's hook and B's start. Each element is written by one thread
    // and read after the joins, so no lock is needed.
    bool waitsOk[3] = {false, false, false};
    mCapture->onWrite = [&](const std::string& line) {
        if (line == "from A\n") {
            aInside.Raise();
            // A stays inside its write until B is inside its own. If the output let only one
            // thread write at a time, this wait would run out and the test would fail.
            waitsOk[0] = bInside.Wait();
        } else if (line == "from B\n") {
            bInside.Raise();
            // Holds B until A's write has returned, which makes B the last to leave.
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
        // The error line of thread b passes through this hook too; without this check it would
        // start a further thread each time.
        if (line != "slow line\n")
            return;
        std::thread b([] {
            KxError(KxErr::GeneralErr, "elsewhere", "/src/KxNet.cpp", 7, KxError::kNoBackTrace);
        });
        // Joining inside the hook means the error's line is stored before "slow line", which is
        // why it comes first below. It also shows that a write silences only the thread that makes
        // it.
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
    // Null text and null file print as empty strings. The folder is cut off, and so is a leading
    // "Kx" after a slash: "/src/KxCore/KxString.cpp" becomes "String.cpp". After a backslash
    // folder the "Kx" stays, as in "KxArray.h". An empty expectation means that no line is
    // written.
    const struct {
        uint32_t code;
        const char* text;
        const char* file;
        int line;
        int flags;
        const char* expected;
    } cases[] = {
        {KxErr::IndexError, nullptr, "/src/KxCore/KxString.cpp", 348, 0,
         "Error: 7 \"\", file \"String.cpp\", line 348\n"},
        {KxErr::ArgErr, "bad argument", "C:\\src\\KxArray.h", 12, 0,
         "Error: 3 \"bad argument\", file \"KxArray.h\", line 12\n"},
        {KxErr::FormatErr, "no file", nullptr, 0, KxError::kNoBackTrace,
         "Error: 19 \"no file\", file \"\", line 0\n"},
        {KxErr::FormatErr, "quiet", "x.cpp", 1, KxError::kNoLog, ""},
        {KxErr::Cancel, "cancelled", "x.cpp", 1, 0, ""},  // channel 21 is off
        {KxErr::NoErr, "no error", "x.cpp", 1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new stream for each case, so its text holds that case's output alone.
        CaptureStream* capture = new CaptureStream;
        capture->NewRef();
        KxSetDebugOutputImpl(capture);
        KxError error(c.code, c.text, c.file, c.line, c.flags);
        KxSetDebugOutputImpl(nullptr);
        EXPECT_EQ(capture->Text(), c.expected);
        capture->Delete();
    }
    // The first round of the loop replaced mCapture and released the output's reference to it, so
    // a new one is needed before handing it back.
    mCapture->NewRef();
    KxSetDebugOutputImpl(mCapture);
}

TEST_F(KxDebugTest, CancelGoesToItsOwnChannelAndTheOffErrorChannelLogsNothing)
{
    KxSetDebugActiveImpl(21, true);
    KxError(KxErr::Cancel, "user", "KxDialog.cpp", 5,
            KxError::kNoLog);  // kNoLog only covers channel 3
    // Channel 21 is still on, yet an ordinary error does not fall back to it.
    KxSetDebugActiveImpl(3, false);
    KxError(KxErr::UnexpectedErr, "silent", "a.cpp", 1, 0);
    EXPECT_EQ(mCapture->Text(), "Error: 56 \"user\", file \"Dialog.cpp\", line 5\n");
}

TEST_F(KxDebugTest, BackTraceFollowsTheErrorOnlyWhenItsChannelIsOn)
{
    KxError(KxErr::MemFullErr, "no trace", "a.cpp", 1, 0);
    EXPECT_EQ(mCapture->Writes().size(), 1u);

    KxSetDebugActiveImpl(20, true);
    KxError(KxErr::MemFullErr, "traced", "a.cpp", 2, 0);
    // Includes the untraced line from before, so more than 3 means that line, the traced one and
    // at least two frames.
    const size_t traced = mCapture->Writes().size();
    EXPECT_GT(traced, 3u);  // the line, then at least a few frames

    KxError(KxErr::MemFullErr, "trace refused", "a.cpp", 3, KxError::kNoBackTrace);
    // The flag holds back only the frames; the error's own line is still written.
    EXPECT_EQ(mCapture->Writes().size(), traced + 1);
}

TEST_F(KxDebugTest, DumpsADataBaseUnderItsTitle)
{
    KxDataBase db;
    db.SetString("Job/Name", "Proof 1");
    db.SetString("Job/Paper", "Gloss");

    KxDebugDumpDBImpl(6, db, "=== off");  // channel 6 starts inactive
    EXPECT_EQ(mCapture->Text(), "");

    KxDebugDumpDBImpl(0, db, "=== job");
    // The dump is the title on a line of its own, then the data base's text, ended by a single
    // added line feed only when that text lacks one.
    std::string expected = std::string("=== job\n") + db.WriteToString().c_str();
    if (expected.back() != '\n')
        expected += '\n';
    const std::vector<std::string> writes = mCapture->Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], expected);
    // Guards against a WriteToString that returns nothing, which would let the comparison above
    // pass with just the title.
    EXPECT_NE(writes[0].find("Proof 1"), std::string::npos);
}

TEST_F(KxDebugTest, DataBaseDumpIsCutLikeAnyFormattedLine)
{
    KxDataBase db;
    db.SetString("Long", std::string(6000, 'v').c_str());
    // The title counts towards the limit: "title" and its line feed take 6 of the 4093 characters,
    // leaving 4087 for the data base.
    KxDebugDumpDBImpl(0, db, "title");
    const std::vector<std::string> writes = mCapture->Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].size(), 4094u);
    EXPECT_EQ(writes[0].back(), '\n');
}

TEST_F(KxDebugTest, OptionalFieldsStandBeforeTheTextInTheirOrder)
{
    const std::string thread = "[T" + std::to_string(KxGetCurrentThreadID()) + "]";
    // Month and day may have one or two digits, while the time's parts have two.
    const std::string date = "\\[[0-9]{4}-[0-9]{1,2}-[0-9]{1,2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\] ";
    const uint32_t all = kKxDebugShowChannel | kKxDebugShowThread | kKxDebugShowDate;
    // The order is channel, thread, date, counter, text. Numbers are padded but not cut: channel 7
    // gives #007, counter 41 gives 000041, and 1234567 keeps its seven digits. The thread pattern
    // drops the closing bracket and adds it again escaped, so that "[T12]" is matched literally.
    const struct {
        uint32_t fields;
        int channel;
        int32_t counter;
        std::string pattern;  // a regular expression for the whole line
    } cases[] = {
        {0, 0, -1, "abc\n"},
        {kKxDebugShowChannel, 7, -1, "\\[#007\\]abc\n"},
        {kKxDebugShowThread, 0, -1, "\\" + thread.substr(0, thread.size() - 1) + "\\]abc\n"},
        {kKxDebugShowDate, 0, -1, date + "abc\n"},
        {0, 0, 41, "000041: abc\n"},
        {0, 0, 1234567, "1234567: abc\n"},
        {all, 25, 0,
         "\\[#025\\]\\" + thread.substr(0, thread.size() - 1) + "\\]" + date + "000000: abc\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        KxSetDebugLineFieldsImpl(c.fields);
        KxSetDebugCounterImpl(c.channel, c.counter);
        KxSetDebugActiveImpl(c.channel, true);
        const size_t before = mCapture->Writes().size();
        KxDebugWriteImpl(c.channel, "abc");
        const std::vector<std::string> writes = mCapture->Writes();
        ASSERT_EQ(writes.size(), before + 1);
        EXPECT_TRUE(std::regex_match(writes.back(), std::regex(c.pattern))) << writes.back();
        // Several cases use channel 0, so its numbering must be off again before the next one.
        KxSetDebugCounterImpl(c.channel, -1);
    }
}

TEST_F(KxDebugTest, CounterCountsTheLinesWrittenOnItsChannel)
{
    KxSetDebugCounterImpl(5, 0);  // channel 5 is off: nothing written, nothing counted
    KxDebugWriteImpl(5, "dropped");
    KxSetDebugActiveImpl(5, true);
    KxDebugWriteImpl(5, "one");
    KxDebugPrintfImpl(5, "two %d", 2);
    KxDebugWriteImpl(0, "uncounted");  // other channels keep their own counters
    // The highest number is still printed; the next line starts again at 0 rather than overflowing
    // into negative values, where -1 would mean no numbering.
    KxSetDebugCounterImpl(5, INT_MAX);
    KxDebugWriteImpl(5, "last");
    KxDebugWriteImpl(5, "again");
    EXPECT_EQ(mCapture->Text(),
              "000000: one\n000001: two 2\nuncounted\n2147483647: last\n000000: again\n");
}

TEST_F(KxDebugTest, ThreadsWritingAtOnceNeverShareALineNumber)
{
    constexpr int kLinesPerThread = 200;
    KxSetDebugCounterImpl(0, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            // The constant can be used without a capture because it is constexpr and only its
            // value is read.
            for (int i = 0; i < kLinesPerThread; ++i) KxDebugWriteImpl(0, "line");
        });
    for (std::thread& thread : threads) thread.join();

    std::set<std::string> numbers;
    // Four threads of 200 lines use the numbers 000000 to 000799, so the first six characters are
    // the whole number. The set drops duplicates: 800 entries mean that no number was given twice.
    for (const std::string& line : mCapture->Writes()) numbers.insert(line.substr(0, 6));
    EXPECT_EQ(numbers.size(), 4u * kLinesPerThread);
    // Zero padding makes text order match number order, so the last entry is the highest. Together
    // with the count it shows that no number was skipped.
    EXPECT_EQ(*numbers.rbegin(), "000799");
}

TEST_F(KxDebugTest, FileOutputHoldsEveryLineAtOnce)
{
    kxtest::TempFolder temp;
    const std::string path = temp / "debug.log";
    kxtest::WriteFile(path, "left from the last run\n");

    // The stream's only reference goes to the output, so the test has nothing to delete.
    KxSetDebugOutputImpl(new KxDebugFileStream(KxFileSpec(path.c_str())));
    EXPECT_EQ(kxtest::ReadFile(path), "");  // emptied when made
    KxDebugWriteImpl(0, "first");
    EXPECT_EQ(kxtest::ReadFile(path), "first\n");  // flushed after the line
    KxDebugPrintfImpl(0, "second %d", 2);
    EXPECT_EQ(kxtest::ReadFile(path), "first\nsecond 2\n");

    // Borrowed without a reference, so it must not be used once the output is replaced below.
    KxStream* output = KxGetDebugOutputImpl();
    EXPECT_NE(output->Cast("KxFlushFileStream"), nullptr);
    // "first\n" is 6 bytes and "second 2\n" is 9, which makes 15.
    EXPECT_EQ(output->GetPosition(), 15);

    KxSetDebugOutputImpl(nullptr);  // the last reference: the file is closed
    EXPECT_EQ(kxtest::ReadFile(path), "first\nsecond 2\n");
    mCapture->NewRef();  // the fixture's TearDown gives one back
    KxSetDebugOutputImpl(mCapture);

    // Write-only (the errors go to the capture, not into the file).
    KxDebugFileStream other(KxFileSpec((temp / "other.log").c_str()));
    EXPECT_EQ(kxtest::ErrorOf([&] { other.SetPosition(0, kKxSeekFromStart); }).code,
              KxErr::FileAccessErr);
    char byte = 0;
    EXPECT_EQ(kxtest::ErrorOf([&] { other.Read(&byte, 1, nullptr); }).code, KxErr::FileAccessErr);
}

TEST(KxDebugFileStreamTest, AFileThatCannotBeMadeIsError12)
{
    kxtest::TempFolder temp;
    // The folder "missing" does not exist in the new temporary folder, and the stream is expected
    // to fail rather than create it.
    const std::string path = temp / "missing/debug.log";
    EXPECT_EQ(kxtest::ErrorOf([&] { KxDebugFileStream stream((KxFileSpec(path.c_str()))); }).code,
              KxErr::FileNotOpen);
}

TEST(KxDebugBackTraceTest, FramesNameTheirModule)
{
    const KxArray<KxString> frames = KxGetBackTrace();
    ASSERT_GT(frames.GetCount(), 2);
    EXPECT_LE(frames.GetCount(), 128);
    bool testProgramSeen = false;
    for (int i = 0; i < frames.GetCount(); ++i) {
        EXPECT_GT(frames[i].length(), 0);
        // Looks for the test executable's own name, so renaming that program means changing this
        // string.
        if (std::string(frames[i].c_str()).find("zenta_core_tests") != std::string::npos)
            testProgramSeen = true;
    }
    EXPECT_TRUE(testProgramSeen);
}

TEST(KxDebugStaticInitTest, ErrorLogIsInstalledBeforeStaticObjectsAreBuilt)
{
    // Checks the value stored while static objects were being built. Asking for the hook here
    // would prove nothing about that time, since it could have been installed later.
    EXPECT_TRUE(gErrorLogInstalledAtStaticInit);
}
