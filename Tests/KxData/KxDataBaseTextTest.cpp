// The text form of the data base: what the reader makes of a text, what the
// writer makes of a tree, and that every tree survives writing and reading.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "KxDataBase.h"
#include "KxDataBaseTestSupport.h"

using namespace kxdbtest;

namespace {

// ---------------------------------------------------------------------------
// Reading: a text and the text that the tree read from it writes back

struct ReadRow {
    const char* name;
    std::string text;
    // Line ends follow the first one found in the text. A text without any, such as "k =", falls
    // back to CR, which is why that row expects "k = \r".
    std::string written;
};

void PrintTo(const ReadRow& row, std::ostream* out)
{
    *out << row.name;
}

class KxDataBaseRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(KxDataBaseRead, WritesBackTheExpectedText)
{
    const ReadRow& row = GetParam();
    DBPtr db = Parse(row.text);
    // This is compared as text rather than as a tree, so quoting, indentation and line ends are
    // checked along with the entries.
    EXPECT_EQ(Write(db), row.written);
    // What was written reads back to the same tree.
    EXPECT_EQ(Write(Parse(row.written)), row.written);
}

const ReadRow kReadRows[] = {
    {"Empty", "", ""},
    {"OnlyWhiteSpaceAndComments", " \t\n# a comment\n\r\n#\n#{\nx = 1\n#}\n", ""},
    {"LoneHashAtTheEnd", "a = 1\n#", "a = 1\n"},
    {"OuterBracesOnOneLine", "{ a = 1 }", "a = \"1 }\"\r"},
    {"OuterBracesOnTheirOwnLines", "{\na = 1\n}\n", "a = 1\n"},
    {"EverythingAfterTheTopLevelEndIsIgnored", "a = 1\n}\nb = 2\n", "a = 1\n"},
    {"HashInAnUnquotedValueStays", "k = x # y\n", "k = \"x # y\"\n"},
    {"HashInAValueWithoutBlanks", "k = x#y\n", "k = x#y\n"},
    {"CommentAfterAQuotedValue", "k = \"x\" # y\n", "k = x\n"},
    {"EntryAfterAQuotedValueOnItsLine", "k = \"x\" b = 2\n", "k = x\nb = 2\n"},
    {"BlockComment", "#{\nhidden = 1\nhidden = 2\n#} c = 3\nd = 4\n", "c = 3\nd = 4\n"},
    {"BlockCommentOpenedAfterAValue",
     "x = \"1\" #{ start\nhidden = 1\n  #} not an end\n#}\ny = 2\n", "x = 1\ny = 2\n"},
    {"UnclosedBlockCommentRunsToTheEnd", "a = 1\n#{\nb = 2\n", "a = 1\n"},
    {"EqualsAtTheVeryEnd", "k =", "k = \r"},
    {"EmptyValueKeepsItsLine", "k = \nb = 2\n", "k = \nb = 2\n"},
    {"TrailingBlanksStayInTheValue", "k = \t v \t\n", "k = \"v \t\"\n"},
    {"EqualsOnTheNextLine", "k\n= v\n", "k = v\n"},
    {"CrLfLineEnds", "a = 1\r\nb = x y\r\n", "a = 1\r\nb = \"x y\"\r\n"},
    {"CrLineEnds", "a = 1\rb = 2\r", "a = 1\rb = 2\r"},
    {"ByteOrderMark",
     "\xEF\xBB\xBF"
     "a = 1\n",
     "a = 1\n"},
    {"ByteOrderMarkBeginningTheFirstName",
     "\"\xEF\xBB\xBF"
     "k\" = 1\n",
     "\"\xEF\xBB\xBF"
     "k\" = 1\n"},
    {"ByteOrderMarkBeforeOuterBraces", "\xEF\xBB\xBF{\na = 1\n}\n", "a = 1\n"},
    {"QuotedNameAndValue", "\"x y\" = \"1\n2\"\n", "\"x y\" = \"1\n2\"\n"},
    {"EscapesInQuotes", "\"a\\\"b\" = \"c\\\\d\\n\"\n", "\"a\\\"b\" = c\\d\\n\n"},
    {"UnclosedQuoteRunsToTheEnd", "a = \"open\nb = 2", "a = \"\\\"open\nb = 2\"\n"},
    {"NameWithMarkupInside", "a#{}< = 1\n", "a#{}< = 1\n"},
    {"NameWithEquals", "a=b = 1\n", "a=b = 1\n"},
    {"BracketedEntries", "<k = \"v\">\n< q = \"w\"\n>\n", "k = v\nq = w\n"},
    {"LaterBlockReplacesTheEarlier", "a = 1\n{\nb = 2\n}\n{\nc = 3\n}\n", "a = 1\n{\n\tc = 3\n}\n"},
    {"UnclosedBlockRunsToTheEnd", "a = 1\n{\nb = 2\n", "a = 1\n{\n\tb = 2\n}\n"},
    {"EmptyBlock", "a = 1\n{\n}\n", "a = 1\n{\n}\n"},
    {"Info", "_DBInfo = \n{\nType = StringDB\n}\nk = v\n",
     "_DBInfo =\n{\n\tType = StringDB\n}\nk = v\n"},
    {"NestedInfo", "a = \n{\n\t_DBInfo =\n\t{\n\t\tT = 1\n\t}\n\tb = 2\n}\n",
     "a = \n{\n\t_DBInfo =\t\n\t{\n\t\tT = 1\n\t}\n\tb = 2\n}\n"},
    {"RepeatedNamesKeepTheirOrder", "x = 1\nx = 2\ny = \nx = 3\n", "x = 1\nx = 2\ny = \nx = 3\n"},
};

INSTANTIATE_TEST_SUITE_P(Rows, KxDataBaseRead, ::testing::ValuesIn(kReadRows),
                         [](const ::testing::TestParamInfo<ReadRow>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// Errors

struct ErrorRow {
    const char* name;
    std::string text;
    uint32_t code;
    const char* message;  // the error's own text; null when it has none
    std::string kept;     // what the entries read before the error write
};

void PrintTo(const ErrorRow& row, std::ostream* out)
{
    *out << row.name;
}

class KxDataBaseReadError : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(KxDataBaseReadError, RaisesTheErrorAndKeepsWhatWasRead)
{
    const ErrorRow& row = GetParam();
    DBPtr db = NewDB();
    // The data base is made outside the lambda so that it outlives the error and its partial
    // content can be examined afterwards.
    const KxError error = ErrorOf([&] { db->ReadFromString(K(row.text)); });
    EXPECT_EQ(error.GetCode(), row.code);
    if (row.message)
        EXPECT_STREQ(error.GetText(), row.message);
    else
        EXPECT_EQ(error.GetText(), nullptr);
    // Reading is not undone on an error: entries completed before the fault remain in the tree.
    EXPECT_EQ(Write(db), row.kept);
}

// Without blanks, "a=1" is one name and no "=" follows it. In "<k = v>" the unquoted value takes
// the ">" with it, so the entry is kept as "v>" and the closing bracket is then missing. A block
// belongs to the entry before it, so one without such an entry is an index error. A block that
// fails is dropped whole, even if it had entries, while the entry above it stays.
const ErrorRow kErrorRows[] = {
    {"NoSpaceAroundEquals", "a=1", KxErr::FormatErr, "Missing \"=\" after \"a=1\"", ""},
    {"NoSpaceAfterEquals", "a =1", KxErr::FormatErr, "Missing \"=\" after \"a\"", ""},
    {"QuotedNameInTheMessageIsUnquoted", "x = 1\n\"b c\" 2\n", KxErr::FormatErr,
     "Missing \"=\" after \"b c\"", "x = 1\n"},
    {"NameAtTheEnd", "x = 1\nlast", KxErr::FormatErr, "Missing \"=\" after \"last\"", "x = 1\n"},
    {"BlockBeforeTheFirstEntry", "a = 1\n{\n{\n}\n}\n", KxErr::IndexError, nullptr, "a = 1\n"},
    {"BlockBeforeAnyEntryInsideOuterBraces", "{\n{\n", KxErr::IndexError, nullptr, ""},
    {"BracketedEntryWithUnquotedValue", "<k = v>\n", KxErr::FormatErr, nullptr, "k = v>\n"},
    {"BracketedEntryWithoutClose", "<k = \"v\" x = 1\n", KxErr::FormatErr, nullptr, "k = v\n"},
    {"FailedBlockIsNotAttached", "a = 1\n{\nb = 1\nc\n}\n", KxErr::FormatErr,
     "Missing \"=\" after \"c\"", "a = 1\n"},
};

INSTANTIATE_TEST_SUITE_P(Rows, KxDataBaseReadError, ::testing::ValuesIn(kErrorRows),
                         [](const ::testing::TestParamInfo<ErrorRow>& info) {
                             return std::string(info.param.name);
                         });

// Nesting: `depth` blocks inside one another, each below an entry "a".
std::string NestedText(int depth)
{
    std::string text;
    // For depth 1 the result is "a = ", "{", "x = 1" and "}" on four lines. The innermost level
    // holds x, so depth 0 gives just that entry.
    for (int i = 0; i < depth; ++i) text += "a = \n{\n";
    text += "x = 1\n";
    for (int i = 0; i < depth; ++i) text += "}\n";
    return text;
}

TEST(KxDataBaseReadDepth, ThousandLevelsReadAndWriteBack)
{
    // The second text wraps the first in outer braces. These open no level of their own, so the
    // deepest permitted nesting must still be accepted inside them.
    for (const std::string& text : {NestedText(KxDataBase::kMaxReadDepth),
                                    "{\n" + NestedText(KxDataBase::kMaxReadDepth) + "}\n"}) {
        DBPtr db = Parse(text);
        const std::string written = Write(db);
        EXPECT_EQ(Write(Parse(written)), written);
        const KxDataBase* level = db.Get();
        // Each level has a single entry, so index 0 leads down. The test for null stops the walk
        // if a block is missing, and the assertion after the loop then reports it before the
        // pointer is used.
        for (int i = 0; i < KxDataBase::kMaxReadDepth && level; ++i) level = level->GetIndexedDB(0);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(BytesOf(level->GetIndexedName(0)), "x");
    }
}

TEST(KxDataBaseReadDepth, DeeperNestingIsAFormatError)
{
    // The first depth is one over the limit, the second far over it, so that very deep input must
    // also end in an ordinary error.
    for (int depth : {KxDataBase::kMaxReadDepth + 1, 100000}) {
        DBPtr db = NewDB();
        const KxError error = ErrorOf([&] { db->ReadFromString(K(NestedText(depth))); });
        EXPECT_EQ(error.GetCode(), KxErr::FormatErr) << depth;
        // The outermost "a" was stored before its block was read, so it remains although the block
        // failed. This is an assertion because the next check asks for index 0, which would itself
        // raise an error on an empty level.
        ASSERT_EQ(db->GetCount(), 1);
        EXPECT_EQ(db->GetIndexedDB(0), nullptr) << "a failed block is not attached";
    }
    // Unclosed blocks count the same way.
    DBPtr db = NewDB();
    std::string open;
    // The loop includes its limit and so opens kMaxReadDepth + 1 blocks. An unclosed block is
    // accepted on its own, so the depth is what makes this text fail.
    for (int i = 0; i <= KxDataBase::kMaxReadDepth; ++i) open += "a = 1\n{\n";
    EXPECT_EQ(ErrorOf([&] { db->ReadFromString(K(open)); }).GetCode(), KxErr::FormatErr);
}

// ---------------------------------------------------------------------------
// Writing

TEST(KxDataBaseWrite, FiveLinesOfTheFormatExample)
{
    DBPtr db = Parse("a = 1\n");  // remembers LF
    // The entry exists with an empty value before "b/c" is set, so the second call attaches a data
    // base to it instead of adding another b.
    db->SetString("b", "");
    db->SetString("b/c", "x y");
    EXPECT_EQ(Write(db), "a = 1\nb = \n{\n\tc = \"x y\"\n}\n");
}

TEST(KxDataBaseWrite, LineEnds)
{
    DBPtr inMemory = NewDB();
    inMemory->SetString("a", "1");
    inMemory->SetString("b/c", "2");
    EXPECT_EQ(Write(inMemory), "a = 1\rb = \r{\r\tc = 2\r}\r");
    // An empty data base writes no text at all, not even a line end.
    EXPECT_EQ(Write(NewDB()), "");

    DBPtr crlf = Parse("a = 1\r\nb = \r\n{\r\n\tc = 2\r\n}\r\n");
    EXPECT_EQ(Write(crlf), "a = 1\r\nb = \r\n{\r\n\tc = 2\r\n}\r\n");
    // The line end is judged by the first one, also when it lies in a value.
    DBPtr mixed = Parse("a = \"1\r\n2\"\nb = 3\n");
    // The first line end is the CR LF inside the quoted value, so the writer uses CR LF after each
    // entry although the text had LF there. The bytes of the value itself are left as they were.
    EXPECT_EQ(Write(mixed), "a = \"1\r\n2\"\r\nb = 3\r\n");
}

struct EntryRow {
    std::string name;
    std::string value;
    // Quotes both name and value even when they would read back without quotes.
    bool quoteAll;
    std::string text;
};

TEST(KxDataBaseWrite, EntryTextQuotesWhatWouldNotReadBack)
{
    // '#', '{', '}' and '<' matter at the beginning of a name only, so "k#{}<" stays bare, and as
    // values they need no quotes because an unquoted value runs to the line end. A byte order mark
    // in front of a name is quoted, since at the start of a text it would be skipped; behind a
    // name it is harmless.
    const EntryRow rows[] = {
        {"a", "1", false, "a = 1"},
        {"a", "", false, "a = "},
        {"", "x", false, "\"\" = x"},
        {"x y", "1", false, "\"x y\" = 1"},
        {"tab\there", "1", false, "\"tab\there\" = 1"},
        {"q\"", "1", false, "\"q\\\"\" = 1"},
        {"#k", "v", false, "\"#k\" = v"},
        {"{k", "v", false, "\"{k\" = v"},
        {"}k", "v", false, "\"}k\" = v"},
        {"<k", "v", false, "\"<k\" = v"},
        {"k#{}<", "v", false, "k#{}< = v"},
        {">k", "v", false, ">k = v"},
        {"=", "v", false, "= = v"},
        {"back\\slash", "c:\\dir", false, "back\\slash = c:\\dir"},
        {"_DBInfo", "x", false, "_DBInfo = x"},
        {"\xEF\xBB\xBF"
         "k",
         "v", false,
         "\"\xEF\xBB\xBF"
         "k\" = v"},
        {"k\xEF\xBB\xBF", "v", false, "k\xEF\xBB\xBF = v"},
        {"a", "x y", false, "a = \"x y\""},
        {"a", "#x", false, "a = #x"},
        {"a", "{", false, "a = {"},
        {"a", "say \"hi\\\"", false, "a = \"say \\\"hi\\\\\\\"\""},
        {"a", "line1\nline2", false, "a = \"line1\nline2\""},
        {"a", "cr\r", false, "a = \"cr\r\""},
        {"a", "1", true, "\"a\" = \"1\""},
        {"a", "", true, "\"a\" = \"\""},
    };
    for (const EntryRow& row : rows) {
        const KxDataBase::Data entry(K(row.name), K(row.value));
        EXPECT_EQ(BytesOf(entry.GetString(row.quoteAll)), row.text)
            << row.name << " = " << row.value;

        // And the entry text reads back as the same entry.
        KxDataBase::Data back;
        // Passed by reference and moved on by the read, so it has to start at 0 again for each
        // row.
        long pos = 0;
        back.SetString(K(row.text), pos);
        EXPECT_EQ(BytesOf(back.mName), row.name);
        EXPECT_EQ(BytesOf(back.mValue), row.value);
    }
}

// The writer quotes in place; its quoting is the string's own.
TEST(KxDataBaseWrite, QuotingIsTheStringsQuoting)
{
    const std::string alphabet = "\"\\ a\t\r\nb#{";
    // The seed is fixed and the standard defines the numbers this engine produces, so every run
    // tests the same 500 texts.
    std::mt19937 random(7);
    for (int i = 0; i < 500; ++i) {
        std::string text;
        // Lengths run from 0 to 39, so the empty string may occur too.
        const int n = static_cast<int>(random() % 40);
        for (int j = 0; j < n; ++j) text += alphabet[random() % alphabet.size()];
        const KxString k = K(text);
        // One string serves as name and as value, which checks that both sides are quoted by the
        // same rules.
        const KxDataBase::Data entry(k, k);
        EXPECT_EQ(BytesOf(entry.GetString(true)),
                  BytesOf(k.QuoteString()) + " = " + BytesOf(k.QuoteString()));
    }
}

// Quoting that adds far more than usual makes the writer grow its text.
TEST(KxDataBaseWrite, HeavilyQuotedTreesWriteWhole)
{
    DBPtr db = Parse("first = 1\n");
    const std::string quotes(40, '"');
    // Each of the 40 quotes gets a backslash and the value gets two outer quotes, so 40 bytes
    // become 82. Each path also makes a new level with its own braces, so the text is much longer
    // than the stored values.
    for (int i = 0; i < 2000; ++i) db->SetString(K("k" + std::to_string(i) + "/v"), K(quotes));
    const std::string written = Write(db);
    std::string expectedValue = "\"";
    for (int i = 0; i < 40; ++i) expectedValue += "\\\"";
    expectedValue += "\"";
    // Looks for the end of k1998 directly followed by the start of k1999, near the end of the
    // text, where bytes lost or moved by growing would show.
    EXPECT_NE(written.find("\tv = " + expectedValue + "\n}\nk1999 = \n{\n"), std::string::npos);
    DBPtr back = Parse(written);
    EXPECT_EQ(Write(back), written);
    EXPECT_EQ(BytesOf(back->GetString("k1234/v", "")), quotes);
}

TEST(KxDataBaseWrite, EntrySetStringAdvancesOverOneEntry)
{
    const KxString text("  first = one two\n\"second\" = \"2\"  third = 3");
    KxDataBase::Data entry;
    long pos = 0;
    entry.SetString(text, pos);
    EXPECT_EQ(BytesOf(entry.mName), "first");
    EXPECT_EQ(BytesOf(entry.mValue), "one two");
    // Two blanks, "first", " = " and "one two" take 17 bytes, and the line end is the 18th. An
    // unquoted value therefore leaves the position at the start of the next line.
    EXPECT_EQ(pos, 18);
    entry.SetString(text, pos);
    EXPECT_EQ(BytesOf(entry.mName), "second");
    EXPECT_EQ(BytesOf(entry.mValue), "2");
    // A quoted value ends right behind its closing quote, so the position stops on the blank
    // before "third" and the rest of the line is left for the next read.
    EXPECT_EQ(text[pos], ' ');

    // A failed entry leaves the entry as it was.
    long bad = 0;
    EXPECT_EQ(ErrorOf([&] { entry.SetString("x=1", bad); }).GetCode(), KxErr::FormatErr);
    EXPECT_EQ(BytesOf(entry.mName), "second");
    long negative = -1;
    // A position before the text is an index error, unlike the format error for a malformed entry.
    EXPECT_EQ(ErrorOf([&] { entry.SetString(text, negative); }).GetCode(), KxErr::IndexError);
}

// ---------------------------------------------------------------------------
// "_DBInfo", the documented exception

TEST(KxDataBaseInfoEntry, TheFirstEntryOfTheNameBecomesTheInfo)
{
    DBPtr db = Parse("_DBInfo = \n{\nType = StringDB\n}\nk = v\n");
    EXPECT_EQ(BytesOf(db->GetInfo("Type", "")), "StringDB");
    // The info has been taken out of the entries, so it cannot be found by name or position among
    // them.
    EXPECT_EQ(db->GetIndex("_DBInfo"), -1);

    // Reading a text without one keeps the info; one without a block drops it.
    db->ReadFromString("k = w\n");
    EXPECT_EQ(BytesOf(db->GetInfo("Type", "")), "StringDB");
    db->ReadFromString("_DBInfo = x\nk = 1\n");
    EXPECT_EQ(BytesOf(db->GetInfo("Type", "none")), "none");
    // The value "x" is gone along with the old info: an entry of this name without a block is not
    // kept as an ordinary entry either.
    EXPECT_EQ(Write(db), "k = 1\n");

    // A second entry of the name stays an entry.
    db->ReadFromString("_DBInfo =\n{\nT = 1\n}\n_DBInfo = second\n");
    EXPECT_EQ(BytesOf(db->GetInfo("T", "")), "1");
    EXPECT_EQ(BytesOf(db->GetString("_DBInfo", "")), "second");
    // The info is written first, so on reading again it is once more the first of the two and the
    // second stays an entry.
    EXPECT_EQ(Write(db), "_DBInfo =\n{\n\tT = 1\n}\n_DBInfo = second\n");
}

// ---------------------------------------------------------------------------
// Round trip over generated trees

// A tree as the test sees it, and its text written independently of the
// class under test: names that are empty, hold white space or a quote, or
// begin with '#', '{', '}' or '<' are quoted; values that hold white space or
// a quote are quoted.
struct Level;
struct Entry {
    std::string name;
    std::string value;
    // Null means no block at all, while a Level without entries means an empty pair of braces; the
    // text form keeps the two apart. Level is only declared at this point, which unique_ptr allows
    // as long as the type is complete where an Entry is destroyed.
    std::unique_ptr<Level> sub;
};
struct Level {
    std::unique_ptr<Level> info;
    std::vector<Entry> entries;
};

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // Only these two characters get a backslash. Blanks, tabs and line ends go between the
        // quotes unchanged, so a"b becomes "a\"b".
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

bool NameNeedsQuotes(const std::string& name)
{
    // The test for an empty name must come first: its first character reads as the terminating
    // zero, which strchr would also find. A leading byte order mark needs no case here because the
    // generator cannot produce one.
    return name.empty() || std::strchr("#{}<", name[0]) ||
           name.find_first_of(" \t\r\n\"") != std::string::npos;
}

void WriteLevel(const Level& level, int depth, const std::string& lf, std::string& out)
{
    const std::string tabs(static_cast<size_t>(depth), '\t');
    if (level.info) {
        // The indentation is repeated behind the "=", so an info one level down begins with
        // "\t_DBInfo =\t", while at the top there is nothing after the "=". An ordinary entry has
        // a blank there instead.
        out += tabs + "_DBInfo =" + tabs + lf + tabs + "{" + lf;
        WriteLevel(*level.info, depth + 1, lf, out);
        out += tabs + "}" + lf;
    }
    for (const Entry& entry : level.entries) {
        out += tabs + (NameNeedsQuotes(entry.name) ? Quoted(entry.name) : entry.name) + " = ";
        out += entry.value.find_first_of(" \t\r\n\"") != std::string::npos ? Quoted(entry.value)
                                                                           : entry.value;
        out += lf;
        if (entry.sub) {
            out += tabs + "{" + lf;
            WriteLevel(*entry.sub, depth + 1, lf, out);
            out += tabs + "}" + lf;
        }
    }
}

std::string TextOf(const Level& level, const std::string& lf)
{
    std::string out;
    WriteLevel(level, 0, lf, out);
    return out;
}

class TreeGenerator {
public:
    explicit TreeGenerator(unsigned seed) : mRandom(seed) {}

    // Builds a level with 0 to 6 entries and recurses for infos and sub data bases. The depth
    // limits, 3 for infos and 4 for sub data bases, end the recursion, so no level lies more than
    // four below the root.
    std::unique_ptr<Level> MakeLevel(int depth)
    {
        auto level = std::make_unique<Level>();
        if (Chance(15) && depth < 3)
            level->info = MakeLevel(depth + 1);
        const int count = Below(7);
        for (int i = 0; i < count; ++i) {
            Entry entry;
            // Repeated names are common in real data; keep some.
            entry.name = i > 0 && Chance(20) ? level->entries[Below(i)].name : MakeText(6);
            entry.value = MakeText(10);
            if (depth < 4 && Chance(30))
                entry.sub = MakeLevel(depth + 1);
            // An Entry owns its sub level through a unique_ptr and cannot be copied, so it has to
            // be moved into the list.
            level->entries.push_back(std::move(entry));
        }
        return level;
    }

private:
    std::string MakeText(int maxLength)
    {
        // Every byte with a meaning in the text form, and some without.
        static const char kAlphabet[] = " \t\r\n\"\\#{}<>=/_aZ9\xC3\xA9";
        // The alphabet cannot spell "_DBInfo", so no generated entry is mistaken for an info. The
        // two bytes of the accented letter are drawn separately, so names and values may hold
        // broken UTF-8, which must pass through unchanged.
        std::string text;
        const int n = Below(maxLength + 1);
        // The size is reduced by one to leave out the terminating zero of the literal.
        for (int i = 0; i < n; ++i) text += kAlphabet[Below(sizeof(kAlphabet) - 1)];
        return text;
    }
    // Gives 0 to n - 1. n must be positive, since the remainder by zero is undefined; the choice
    // of a repeated name tests i > 0 first for this reason. A plain remainder, unlike the standard
    // distributions, gives the same tree for a seed with every library.
    int Below(int n) { return static_cast<int>(mRandom() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    std::mt19937 mRandom;
};

// Names, order and sub data bases level by level (values and infos are
// compared through the text).
void ExpectSameShape(const KxDataBase& db, const Level& level, const std::string& where)
{
    // The loop indexes both sides with one counter, so unequal counts must stop here. An assertion
    // leaves this call alone: after a failure in a sub level, the levels above carry on.
    ASSERT_EQ(db.GetCount(), static_cast<int>(level.entries.size())) << where;
    for (int i = 0; i < db.GetCount(); ++i) {
        const Entry& entry = level.entries[static_cast<size_t>(i)];
        EXPECT_EQ(BytesOf(db.GetIndexedName(i)), entry.name) << where << " #" << i;
        const KxDataBase* sub = db.GetIndexedDB(i);
        // Has to be an assertion too, because the recursion below dereferences entry.sub on the
        // strength of sub alone.
        ASSERT_EQ(sub != nullptr, entry.sub != nullptr) << where << " #" << i;
        if (sub)
            ExpectSameShape(*sub, *entry.sub, where + "/" + entry.name);
    }
}

TEST(KxDataBaseRoundTrip, GeneratedTreesSurviveWritingAndReading)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TreeGenerator generator(seed);
        const std::unique_ptr<Level> tree = generator.MakeLevel(0);
        for (const std::string lf : {"\n", "\r\n", "\r"}) {
            const std::string input = TextOf(*tree, lf);
            DBPtr db = Parse(input);
            ExpectSameShape(*db.Get(), *tree, "seed " + std::to_string(seed));
            // Written with the line end the reader judged from the first line end.
            const std::string expected = TextOf(*tree, BytesOf(K(input).getLineFeed()));
            const std::string written = Write(db);
            // Stops at the first tree that differs, and the seed in the message is enough to
            // generate that tree again.
            ASSERT_EQ(written, expected) << "seed " << seed;
            EXPECT_EQ(Write(Parse(written)), written) << "seed " << seed;
        }
    }
}

}  // namespace
