/*
 * Tests the simple streams: the one that prints to standard error, the one that doubles its output
 * into two others, and what they inherit from KxStream. Standard error is redirected while its
 * stream writes, and in-memory streams stand behind the doubling one so that bytes and reference
 * counts can be read afterwards.
 */
#include "KxStdStream.h"

#include <gtest/gtest.h>

#include <functional>

#include "KxIO/KxStderrCapture.h"
#include "KxIO/KxTextTestStream.h"
#include "KxObject.h"
#include "KxTestSupport.h"

namespace {

// An in-memory stream whose SetPosition runs a replaceable action, so that
// IsPositionable can be shown every kind of failure.
class SeekActionStream : public KxTextTestStream {
public:
    void SetPosition(int64_t, eKxFileSeekMode) override
    {
        // Without an action the seek succeeds and moves nothing.
        if (onSeek)
            onSeek();
    }

    std::function<void()> onSeek;
};

using kxtest::ErrorCodeOf;

}  // namespace

// The position is a running count of bytes accepted, not of bytes printed: 3, then 4 with the zero
// of "xyz", then 5 make 12, though 8 characters appear.
TEST(KxStdErrStreamTest, WritesCountEveryByteAndPrintUpToTheFirstZero)
{
    KxStdErrStream stream;
    KxStderrCapture capture;

    EXPECT_EQ(stream.GetPosition(), 0);
    stream.Write("abc", 3, nullptr);
    EXPECT_EQ(stream.GetPosition(), 3);

    stream.Write("xyz");  // the terminating zero is counted, not printed
    EXPECT_EQ(stream.GetPosition(), 7);

    uint32_t count = 10;  // the stream adds to the caller's count
    // Printing stops at the embedded zero, so "fg" is missing from the output, but all 5 bytes are
    // counted.
    stream.Write("de\0fg", 5, &count);
    EXPECT_EQ(count, 15u);
    EXPECT_EQ(stream.GetPosition(), 12);

    stream.Write(static_cast<const char*>(nullptr));
    EXPECT_EQ(stream.GetPosition(), 12);

    // Text ends the capture, so it has to come after the last write.
    EXPECT_EQ(capture.Text(), "abcxyzde");
}

// Opening for writing and closing are accepted so that the stream can be used like a file, and
// they leave the position at 0.
TEST(KxStdErrStreamTest, RefusesEverythingButWriting)
{
    KxStdErrStream stream;
    const struct {
        const char* what;
        std::function<void()> call;
        uint32_t code;
    } cases[] = {
        {"Read",
         [&] {
             char b[4];
             stream.Read(b, sizeof b, nullptr);
         },
         KxErr::FileAccessErr},
        {"SetPosition", [&] { stream.SetPosition(0, kKxSeekFromStart); }, KxErr::FileAccessErr},
        {"Open for reading", [&] { stream.Open(kKxFileRead); }, KxErr::FileAccessErr},
        {"Open for reading and writing", [&] { stream.Open(kKxFileReadWrite); },
         KxErr::FileAccessErr},
        {"Open for writing", [&] { stream.Open(kKxFileWrite); }, KxErr::NoErr},
        {"Close", [&] { stream.Close(); }, KxErr::NoErr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorCodeOf(c.call), c.code);
    }
    EXPECT_FALSE(stream.IsPositionable());
    EXPECT_EQ(stream.GetPosition(), 0);
}

TEST(KxStreamTest, CastsToItsAncestryAndNamesItselfKxStream)
{
    KxStdErrStream stream;
    stream.SetName("debug");
    // Casting to an ancestor gives the address of the object itself, and a class outside its
    // ancestry gives null.
    EXPECT_EQ(stream.Cast("KxStream"), static_cast<void*>(&stream));
    EXPECT_EQ(stream.Cast("KxObject"), static_cast<void*>(&stream));
    EXPECT_EQ(stream.Cast("KxCastBase"), static_cast<void*>(&stream));
    EXPECT_EQ(stream.Cast("KxFile"), nullptr);
    EXPECT_EQ(stream.Cast("KxFlushFileStream"), nullptr);
    EXPECT_STREQ(stream.GetTypeName(), "KxStream");
    // The name set above is not kept; GetName answers with the type name.
    EXPECT_STREQ(stream.GetName().c_str(), "KxStream");
}

// IsPositionable finds out by trying a seek. A KxError means no, but an exception of another type
// passes through to the caller.
TEST(KxStreamTest, IsPositionableOnlyFailsOnKxError)
{
    SeekActionStream stream;
    EXPECT_TRUE(stream.IsPositionable());

    stream.onSeek = [] { throw KxError(KxErr::FileSeekFailed, nullptr, __FILE__, __LINE__, 0); };
    EXPECT_FALSE(stream.IsPositionable());

    stream.onSeek = [] { throw 5; };
    EXPECT_THROW(stream.IsPositionable(), int);
}

TEST(KxDupStreamTest, WritesToBothAndGivesBackItsReferences)
{
    KxTextTestStream* first = new KxTextTestStream;
    KxTextTestStream* second = new KxTextTestStream;
    {
        // With false the stream takes its own reference to both branches and releases them at the
        // end of the block, so the test must still delete its own.
        KxDupStream dup(first, second, false);
        EXPECT_EQ(first->RefCount(), 2);
        EXPECT_EQ(dup.GetStream1(), first);
        EXPECT_EQ(dup.GetStream2(), second);
        EXPECT_NE(dup.Cast("KxDupStream"), nullptr);
        EXPECT_NE(dup.Cast("KxStream"), nullptr);

        uint32_t count = 0;
        dup.Write("line", 4, &count);
        // The count is that of one branch: 4, not 8, although both received the 4 bytes.
        EXPECT_EQ(count, 4u);
        EXPECT_EQ(dup.GetPosition(), 4);
    }
    EXPECT_EQ(first->Bytes(), "line");
    EXPECT_EQ(second->Bytes(), "line");
    EXPECT_EQ(first->RefCount(), 1);
    EXPECT_EQ(second->RefCount(), 1);
    first->Delete();
    second->Delete();
}

TEST(KxDupStreamTest, HandedOverReferencesAreReleasedAndNullBranchesSkipped)
{
    KxTextTestStream* only = new KxTextTestStream;
    only->NewRef();  // keep one for the test
    {
        // With true the reference is taken over, so the count stays 2. The missing first branch is
        // passed over when writing.
        KxDupStream dup(nullptr, only, true);
        EXPECT_EQ(only->RefCount(), 2);
        dup.Write("x", 1, nullptr);
    }
    EXPECT_EQ(only->RefCount(), 1);
    EXPECT_EQ(only->Bytes(), "x");
    only->Delete();
}
