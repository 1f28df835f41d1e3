/*
 * Tests KxXStream, which reads words and lines, searches, remembers positions and writes wrapped
 * text through an attached stream. Most tests use a TextFixture, whose in-memory stream can refuse
 * to seek or fail at a chosen byte and shows afterwards what was read or written. Reading goes
 * byte by byte, so the position after a call tells exactly how far it got, and many checks rest on
 * that.
 */
#include "KxXStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KxIO/KxTextTestStream.h"
#include "KxObject.h"
#include "KxTestSupport.h"

namespace {

using kxtest::ErrorCodeOf;

// A text stream over an in-memory stream that it owns.
struct TextFixture {
    explicit TextFixture(const std::string& text, bool positionable = true)
        : memory(new KxTextTestStream(text, positionable)), stream(memory, true)
    {
    }
    // Has to be declared before stream: members are initialised in this order, and the text stream
    // is built from this pointer. It stays usable as long as the text stream holds its reference.
    KxTextTestStream* memory;
    KxXStream stream;
};

struct Token {
    std::string text;
    char terminator;
};

// Collects tokens until an empty one comes back, which is how ReadWord reports the end of the
// stream. The size must be at least 1, because the first byte of the buffer is inspected.
std::vector<Token> ReadAllWords(KxXStream& stream, uint32_t size, bool quoted)
{
    std::vector<Token> tokens;
    std::vector<char> buffer(size);
    for (;;) {
        // Set anew in each round, so a terminator that ReadWord failed to store would show up as
        // x.
        char terminator = 'x';
        stream.ReadWord(buffer.data(), size, &terminator, quoted);
        if (buffer[0] == 0)
            return tokens;
        tokens.push_back({buffer.data(), terminator});
    }
}

std::vector<std::string> ReadAllLines(KxXStream& stream, int64_t length)
{
    std::vector<std::string> lines;
    char buffer[64];
    // ReadLine gives an empty line at the end instead of an error, so the loop has to stop by
    // position. The buffer limits test lines to 63 bytes.
    while (stream.GetPosition() < length) {
        stream.ReadLine(buffer, sizeof(buffer));
        lines.push_back(buffer);
    }
    return lines;
}

}  // namespace

// ------------------------------------------------------------------ tokens

TEST(KxXStreamTest, ReadWordSplitsAtSeparatorsAndReportsThem)
{
    TextFixture f("  DIM 3\n#c x\nTYPE 1");
    const std::vector<Token> tokens = ReadAllWords(f.stream, 64, false);
    // Leading spaces yield no token, a # has no special meaning, and the last token reports 0
    // because the stream ended instead of a separator.
    const std::vector<Token> expected = {{"DIM", ' '}, {"3", '\n'},   {"#c", ' '},
                                         {"x", '\n'},  {"TYPE", ' '}, {"1", 0}};
    ASSERT_EQ(tokens.size(), expected.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].text, expected[i].text) << i;
        EXPECT_EQ(tokens[i].terminator, expected[i].terminator) << i;
    }
}

TEST(KxXStreamTest, ReadWordTakesEveryOtherByteAsTokenByte)
{
    // Separators are 0, tab, LF, CR and space only; a quote is plain unless asked.
    TextFixture f(std::string("\r\n\t\0a\x01\xff\"b\x0b", 10) + " next");
    const std::vector<Token> tokens = ReadAllWords(f.stream, 64, false);
    ASSERT_EQ(tokens.size(), 2u);
    // The four leading separators, the zero among them, are skipped. The vertical tab stays in the
    // token, although isspace would count it as white space.
    EXPECT_EQ(tokens[0].text, "a\x01\xff\"b\x0b");
    EXPECT_EQ(tokens[1].text, "next");
}

// The separator takes no room: with size 5, "abcd " stores 4 bytes and the zero, while the space
// is read but not stored.
TEST(KxXStreamTest, ReadWordNeedsRoomForTheZeroByte)
{
    struct Case {
        const char* input;
        uint32_t size;
        uint32_t error;
    } const cases[] = {
        {"abcd efg", 5, KxErr::NoErr},           // size - 1 bytes fit
        {"abcde fg", 5, KxErr::BufferTooSmall},  // one more does not
        {"abcd", 5, KxErr::NoErr},               // ends at the end of the stream
        {"a", 1, KxErr::BufferTooSmall},         // nothing but the zero byte fits
        {"abc", 0, KxErr::BufferTooSmall},       // size 0 fails before reading
    };
    for (const Case& c : cases) {
        TextFixture f(c.input);
        char buffer[8] = {};
        EXPECT_EQ(ErrorCodeOf([&] { f.stream.ReadWord(buffer, c.size, nullptr, false); }), c.error)
            << c.input << " size " << c.size;
        if (c.size == 0) {
            EXPECT_EQ(f.memory->GetPosition(), 0);
        }
    }
}

TEST(KxXStreamTest, QuotedTokensRunToTheClosingQuote)
{
    TextFixture f("\"a b\" c \"x\\\"y\\\\\" \"\tz\"");
    const std::vector<Token> tokens = ReadAllWords(f.stream, 64, true);
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].text, "\"a b\"");
    EXPECT_EQ(tokens[1].text, "c");
    // The outer quotes stay part of the token and the escaping backslashes are dropped. The
    // escaped quote after x therefore does not end it, and the doubled backslash becomes one
    // before the closing quote.
    EXPECT_EQ(tokens[2].text, "\"x\"y\\\"");  // a backslash takes the next byte as it is
    EXPECT_EQ(tokens[3].text, "\"\tz\"");
}

TEST(KxXStreamTest, QuotedTokenNeedsRoomForQuoteAndZero)
{
    char buffer[8];
    TextFixture fits("\"abc\"");  // 5 bytes and the zero byte
    EXPECT_EQ(ErrorCodeOf([&] { fits.stream.ReadWord(buffer, 6, nullptr, true); }), KxErr::NoErr);
    EXPECT_STREQ(buffer, "\"abc\"");

    TextFixture tight("\"abc\"");
    EXPECT_EQ(ErrorCodeOf([&] { tight.stream.ReadWord(buffer, 5, nullptr, true); }),
              KxErr::BufferTooSmall);

    // Without a buffer a quoted token is not measured against the size.
    TextFixture dropped("\"a long quoted token\" next");
    // The size of 2 would be far too small for this token. With a null buffer it is skipped whole,
    // so the next call starts at "next".
    dropped.stream.ReadWord(nullptr, 2, nullptr, true);
    dropped.stream.ReadWord(buffer, sizeof(buffer), nullptr, true);
    EXPECT_STREQ(buffer, "next");
}

TEST(KxXStreamTest, EveryByteIsOneReadOfTheAttachedStream)
{
    TextFixture f("ab cd");
    char buffer[8];
    f.stream.ReadWord(buffer, sizeof(buffer), nullptr, false);
    // The stream is not read ahead, so after a word the caller can go on with raw reads right
    // behind the separator.
    EXPECT_EQ(f.memory->ReadCalls(), 3);  // a, b and the space
    EXPECT_EQ(f.memory->GetPosition(), 3);
}

// ------------------------------------------------------------------- lines

TEST(KxXStreamTest, ReadLineEndsAtEveryKindOfLineBreak)
{
    // CR LF and LF CR each count as one break, while two equal characters are two breaks with an
    // empty line between them. To tell them apart, ReadLine reads one byte past the break and
    // seeks back if it is no partner: in "ab\r\rcd" the second CR is given back and then ends the
    // empty line.
    struct Case {
        std::string input;
        std::vector<std::string> lines;
    } const cases[] = {
        {"ab\r\ncd", {"ab", "cd"}},
        {"ab\ncd", {"ab", "cd"}},
        {"ab\rcd", {"ab", "cd"}},  // the c is given back
        {"ab\n\rcd", {"ab", "cd"}},
        {"ab\r\rcd", {"ab", "", "cd"}},
        {"ab\n\ncd", {"ab", "", "cd"}},
        {"ab\r\n\r\ncd\r\n", {"ab", "", "cd"}},
        {std::string("ab\0cd", 5), {"ab", "cd"}},
        {"ab\r", {"ab"}},
    };
    for (const Case& c : cases) {
        TextFixture f(c.input);
        EXPECT_EQ(ReadAllLines(f.stream, static_cast<int64_t>(c.input.size())), c.lines)
            << testing::PrintToString(c.input);
    }
}

TEST(KxXStreamTest, ReadLineAtTheEndGivesAnEmptyLine)
{
    TextFixture f("ab\r");
    char buffer[8];
    f.stream.ReadLine(buffer, sizeof(buffer));
    EXPECT_EQ(f.memory->GetPosition(), 3);
    // The result is true here as it is after a real line break, so it cannot tell the end of the
    // stream from a blank line.
    EXPECT_TRUE(f.stream.ReadLine(buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "");
}

TEST(KxXStreamTest, ReadLineIntoATooSmallBufferIsError6)
{
    char buffer[8];
    TextFixture fits("abcd\n");
    // Size 5 holds 4 characters and the zero; the line break is consumed but takes no room.
    EXPECT_EQ(ErrorCodeOf([&] { fits.stream.ReadLine(buffer, 5); }), KxErr::NoErr);
    EXPECT_STREQ(buffer, "abcd");

    TextFixture tooLong("abcde\n");
    EXPECT_EQ(ErrorCodeOf([&] { tooLong.stream.ReadLine(buffer, 5); }), KxErr::BufferTooSmall);

    TextFixture empty("x");
    EXPECT_EQ(ErrorCodeOf([&] { empty.stream.ReadLine(buffer, 0); }), KxErr::BufferTooSmall);
    EXPECT_TRUE(empty.stream.ReadLine(nullptr, 0));  // without a buffer: nothing to do
    EXPECT_EQ(empty.memory->GetPosition(), 0);
}

TEST(KxXStreamTest, SkippingALongLineTakesALoop)
{
    // One call skips at most size bytes; a caller that skips a comment line
    // loops until the line end was reached, so the tail is not read as data.
    const std::string longLine(2500, '#');
    TextFixture f(longLine + "\nDATA");

    EXPECT_FALSE(f.stream.ReadLine(nullptr, 1000));
    EXPECT_EQ(f.memory->GetPosition(), 1000);

    // Starts at 1 for the call above. The calls skip 1000 and 1000 bytes, and the third takes the
    // last 500 with the line break and returns true.
    int calls = 1;
    do {
        ++calls;
    } while (!f.stream.ReadLine(nullptr, 1000));
    EXPECT_EQ(calls, 3);

    char word[8];
    f.stream.ReadWord(word, sizeof(word), nullptr, false);
    EXPECT_STREQ(word, "DATA");
}

TEST(KxXStreamTest, ReadLineFailureEndsTheLineUnlessNothingWasRead)
{
    char buffer[16];
    TextFixture midLine("abcdef\n");
    // The reads of bytes 0 to 2 succeed and the fourth fails. The 3 characters already read are
    // returned as a line, and the error is not reported.
    midLine.memory->FailReadingAt(3);
    EXPECT_EQ(ErrorCodeOf([&] { midLine.stream.ReadLine(buffer, sizeof(buffer)); }), KxErr::NoErr);
    EXPECT_STREQ(buffer, "abc");

    TextFixture atStart("abc\n");
    atStart.memory->FailReadingAt(0);
    EXPECT_EQ(ErrorCodeOf([&] { atStart.stream.ReadLine(buffer, sizeof(buffer)); }),
              KxErr::FileReadFailed);

    // Giving a byte back needs a positionable stream.
    TextFixture unseekable("ab\rcd", false);
    // The c cannot be given back because the seek fails, but "ab" was read, so the error is
    // swallowed. With an empty line, as in the next case, the same failure reaches the caller.
    EXPECT_EQ(ErrorCodeOf([&] { unseekable.stream.ReadLine(buffer, sizeof(buffer)); }),
              KxErr::NoErr);
    EXPECT_STREQ(buffer, "ab");
    TextFixture emptyLine("\rcd", false);
    EXPECT_EQ(ErrorCodeOf([&] { emptyLine.stream.ReadLine(buffer, sizeof(buffer)); }),
              KxErr::FileAccessErr);
}

// ------------------------------------------------- positions and searching

TEST(KxXStreamTest, PositionStackHoldsTenPositions)
{
    TextFixture f("0123456789abcdef");
    for (int i = 0; i < 10; ++i) {
        f.stream.SetPosition(i, kKxSeekFromStart);
        f.stream.SavePosition();
    }
    // The refused eleventh save leaves the ten others untouched: they come back below in reverse
    // order, from 9 to 0.
    EXPECT_EQ(ErrorCodeOf([&] { f.stream.SavePosition(); }), KxErr::BufferError);

    for (int i = 9; i >= 0; --i) {
        f.stream.RestorePosition();
        EXPECT_EQ(f.stream.GetPosition(), i);
    }
    EXPECT_EQ(ErrorCodeOf([&] { f.stream.RestorePosition(); }), KxErr::BufferError);
}

TEST(KxXStreamTest, AttachingForgetsSavedPositions)
{
    TextFixture f("abc");
    f.stream.SavePosition();
    // Saved positions belong to the former stream and would be meaningless in the new one. From
    // here on f.memory is no longer the stream being read.
    f.stream.Attach(new KxTextTestStream("xyz"), true);
    EXPECT_EQ(ErrorCodeOf([&] { f.stream.RestorePosition(); }), KxErr::BufferError);
    EXPECT_EQ(f.stream.ReadChar(), 'x');
}

TEST(KxXStreamTest, SearchStopsBehindTheWordAndItsTerminator)
{
    TextFixture f("BEGIN_DATA_FORMAT x\nBEGIN_DATA 1 2");
    f.stream.Search("BEGIN_DATA");
    // Whole tokens are compared, so BEGIN_DATA_FORMAT does not match. The first line takes 20
    // bytes, the word 10 and its space 1, which gives 31.
    EXPECT_EQ(f.stream.GetPosition(), 31);
    EXPECT_EQ(f.stream.ReadChar(), '1');

    // A token of 99 bytes is passed over, but one of 100 ends the search. That shows as NotFound
    // and not as BufferTooSmall, although the word stands behind it.
    struct Case {
        std::string input;
        const char* word;
        uint32_t error;
    } const cases[] = {
        {"a b c", "d", KxErr::NotFound},                             // the stream ends first
        {std::string(100, 'x') + " word", "word", KxErr::NotFound},  // a token too long to read
        {std::string(99, 'x') + " word", "word", KxErr::NoErr},
        {"a", nullptr, KxErr::ArgErr},
    };
    for (const Case& c : cases) {
        TextFixture g(c.input);
        EXPECT_EQ(ErrorCodeOf([&] { g.stream.Search(c.word); }), c.error) << c.input.size();
    }
}

// With no stream attached, reads and seeks behave as if at the end, which Search turns into
// NotFound and ReadChar into -1. Written text vanishes without an error.
TEST(KxXStreamTest, WithoutAStreamReadingFailsAndWritingIsDropped)
{
    KxXStream stream(nullptr, false);
    char byte;
    EXPECT_EQ(ErrorCodeOf([&] { stream.Read(&byte, 1, nullptr); }), KxErr::EOFReached);
    EXPECT_EQ(ErrorCodeOf([&] { stream.SetPosition(0, kKxSeekFromStart); }), KxErr::EOFReached);
    EXPECT_EQ(ErrorCodeOf([&] { stream.GetPosition(); }), KxErr::EOFReached);
    EXPECT_EQ(ErrorCodeOf([&] { stream.Search("x"); }), KxErr::NotFound);
    EXPECT_EQ(ErrorCodeOf([&] { stream.WriteString("dropped"); }), KxErr::NoErr);
    EXPECT_EQ(stream.ReadChar(), -1);
    EXPECT_FALSE(stream.IsPositionable());
    EXPECT_STREQ(stream.GetTypeName(), "KxFilter");
}

TEST(KxXStreamTest, ReadCharGivesBytesAsUnsignedAndMinusOneAtTheEnd)
{
    TextFixture f("\xff");
    EXPECT_EQ(f.stream.ReadChar(), 255);
    EXPECT_EQ(f.stream.ReadChar(), -1);

    TextFixture failing("abc");
    failing.memory->FailReadingAt(0);
    // A failed read gives the same -1 as the end of the stream, so ReadChar does not let the
    // caller tell them apart.
    EXPECT_EQ(failing.stream.ReadChar(), -1);
}

TEST(KxXStreamTest, AttachKeepsTheCallersReference)
{
    auto* memory = new KxTextTestStream("abc");
    {
        // With false the text stream adds a reference of its own and drops it at the end of the
        // block, so the test still has to delete the stream.
        KxXStream stream(memory, false);
        EXPECT_EQ(memory->RefCount(), 2);
    }
    EXPECT_EQ(memory->RefCount(), 1);
    memory->Delete();
}

// ----------------------------------------------------------------- writing

TEST(KxXStreamTest, WriteStringWrapsBeforePassingTheLineLength)
{
    TextFixture f("");
    f.stream.SetLineLength(10);
    f.stream.WriteString("12345");
    f.stream.WriteString("67890");  // 10 is not more than 10
    // 10 + 1 would pass the limit of 10, so a line break goes out first and the column restarts,
    // ending at 1.
    f.stream.WriteString("a");
    EXPECT_EQ(f.memory->Bytes(), "1234567890\na");
    EXPECT_EQ(f.stream.GetColumn(), 1u);

    f.stream.WriteStr(KxString("line\r\nxy"));  // the column follows line breaks
    EXPECT_EQ(f.stream.GetColumn(), 2u);

    TextFixture g("");
    g.stream.SetLineLength(10);
    // The string is not split: 15 characters pass the limit from any column, so a break is written
    // first and the whole string follows.
    g.stream.WriteString("123456789012345");  // even at column 0
    EXPECT_EQ(g.memory->Bytes(), "\n123456789012345");
}

TEST(KxXStreamTest, PrintfCutsAt4093CharactersAndUsesCNumbers)
{
    TextFixture f("");
    // The text is cut without an error, so longer output has to be written in pieces. No line
    // length was set, and no break is inserted.
    f.stream.Printf("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(f.memory->Bytes(), std::string(4093, 'x'));

    TextFixture g("");
    g.stream.Printf("%d %.2f", -3, 1.5);
    EXPECT_EQ(g.memory->Bytes(), "-3 1.50");
}
