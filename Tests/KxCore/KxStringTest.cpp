/*
 * Checks KxString, a string with shared, copy-on-write buffers, through its storage, comparison,
 * search, number text, tokens and hex text. Buffers are drawn from and returned to the static
 * cache gCharCache(), which is state common to all these tests; the tests that depend on block
 * sizes clear it first. Copies hold the same pointer until one of them is written, so many checks
 * compare c_str() addresses as well as text. Failures are observed through ErrorCodeOf, which
 * turns the error raised by a lambda into a KxErr code, with 0 for no error. Inputs and expected
 * results mostly stand in row tables that one loop walks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "KxArray.h"
#include "KxMemoryCache.h"
#include "KxObject.h"
#include "KxString.h"
#include "KxTestSupport.h"

namespace {

// Built before main and destroyed after it: the block caches must outlive it.
KxString gStaticText("made during static construction");

using kxtest::ErrorCodeOf;

// Copies the array into standard strings, so that a whole result can be compared in one EXPECT_EQ.
// Goes through c_str(), so an element without a buffer arrives as an empty string.
std::vector<std::string> ToVector(const KxArray<KxString>& array)
{
    std::vector<std::string> result;
    for (int i = 0; i < array.GetCount(); ++i) result.emplace_back(array[i].c_str());
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------
// Storage

TEST(KxStringTest, StringsWithoutBuffer)
{
    // Default, null pointer, zero length and negative length must all end in the same state:
    // c_str() still gives a readable "", and the string equals both nullptr and "". Even index 0
    // is out of range, because there is no block behind it.
    const KxString rows[] = {KxString(), KxString(nullptr), KxString("x", 0), KxString("x", -3)};
    for (const KxString& s : rows) {
        EXPECT_STREQ(s.c_str(), "");
        EXPECT_EQ(s.length(), 0);
        EXPECT_TRUE(s.isEmpty());
        EXPECT_TRUE(s == nullptr);
        EXPECT_TRUE(s == "");
        EXPECT_EQ(ErrorCodeOf([&] { (void)s[0]; }), KxErr::IndexError);
    }
    KxString s;
    // The writing index must raise the error too, rather than allocate a block on demand.
    EXPECT_EQ(ErrorCodeOf([&] { s[0] = 'a'; }), KxErr::IndexError);
    // The length pointer of Get is optional. Without a buffer the result is null, unlike c_str(),
    // which gives "".
    EXPECT_EQ(s.Get(nullptr), nullptr);
    EXPECT_STREQ(gStaticText.c_str(), "made during static construction");
}

TEST(KxStringTest, CopiesShareUntilWritten)
{
    const KxString source("shared text");
    KxString copy(source);
    // Equal addresses prove that the copy took no block of its own. The write in the next line
    // goes through the non-const index, which has to detach the copy first, or source would change
    // with it.
    EXPECT_EQ(copy.c_str(), source.c_str());
    copy[0] = 'S';
    EXPECT_STREQ(source.c_str(), "shared text");
    EXPECT_STREQ(copy.c_str(), "Shared text");

    KxString assigned;
    // Assignment shares in the same way as copy construction, and appending has to detach just as
    // an indexed write does.
    assigned = source;
    EXPECT_EQ(assigned.c_str(), source.c_str());
    assigned += "!";
    EXPECT_STREQ(source.c_str(), "shared text");
    EXPECT_STREQ(assigned.c_str(), "shared text!");

    long len = 0;
    KxString viaGet(source);
    // Get hands out a writable pointer, so it must detach before returning: the write below must
    // not reach source. Index 6 is the blank in "shared text"; a NUL there leaves "shared", so the
    // length falls from 11 to 6.
    char* bytes = viaGet.Get(&len);
    EXPECT_EQ(len, 11);
    bytes[6] = '\0';  // the length is measured again
    EXPECT_EQ(viaGet.length(), 6);
    EXPECT_STREQ(source.c_str(), "shared text");
}

TEST(KxStringTest, IndexUpToCapacityMinusTwo)
{
    // Without this, a larger cached block could be reused, and index 3 would then be allowed. With
    // 4 bytes for "abc" and its NUL, the highest index is 4 - 2 = 2; the NUL itself at index 3 can
    // be neither read nor written this way.
    KxString::gCharCache().Clear();  // a fresh block of exactly 4 bytes
    KxString s("abc");
    const KxString& constS = s;
    EXPECT_EQ(constS[2], 'c');
    EXPECT_EQ(ErrorCodeOf([&] { (void)constS[3]; }), KxErr::IndexError);
    EXPECT_EQ(ErrorCodeOf([&] { s[3] = 'x'; }), KxErr::IndexError);
    EXPECT_EQ(ErrorCodeOf([&] { (void)constS[-1]; }), KxErr::IndexError);
    s[2] = 'C';
    EXPECT_STREQ(s.c_str(), "abC");
}

// Bytes written right up to the last allowed index are measured without
// reading past the block (a reused block keeps its NUL at capacity - 1).
TEST(KxStringTest, FillingEveryWritableByteStaysInsideTheBlock)
{
    // The cache is off under AddressSanitizer; reuse is what this checks.
    KxMemoryCache<char>& cache = KxString::gCharCache();
    // The slot count is shared by the whole process, so it is put back at the end of the test.
    const int32_t slotsBefore = cache.GetSlotCount();
    cache.Init(KxString::kBlockCacheSlots);
    // Text lengths 3, 1, 0 and 31 give capacities of 16, 13, 11 and 58. For "abc": (3 * 3 + 3) / 2
    // + 10 = 16. The empty literal does get a block here, unlike the null pointer in
    // StringsWithoutBuffer.
    for (const char* start : {"abc", "a", "", "a somewhat longer starting text"}) {
        const long textLength = static_cast<long>(std::strlen(start));
        // The largest block a string of this length accepts from the cache.
        const long reusedCapacity = (3 * textLength + 3) / 2 + 10;
        KxString::gCharCache().Clear();
        {
            // Leaves a block full of text in the cache for the next string.
            KxString filler(std::string(static_cast<size_t>(reusedCapacity - 1), 'z').c_str());
            // The filler has reusedCapacity - 1 characters, so with its NUL it needs exactly
            // reusedCapacity bytes. Get reports the length, which is the index of that NUL, and
            // the write replaces it. The inner scope then ends, so the block is in the cache
            // before s asks for one.
            long fillerLength = 0;
            filler.Get(&fillerLength)[fillerLength] = 'z';  // no NUL left in the block
        }
        KxString s(start);
        long i = 0;
        while (ErrorCodeOf([&] { s[i] = 'x'; }) == 0) ++i;
        // The loop above stops at the first index that raises an error. With a capacity of 16 the
        // indexes 0 to 14 are writable, so i ends at 15. A smaller i would mean that the cached
        // block was not reused.
        EXPECT_EQ(i, reusedCapacity - 1) << start;
        EXPECT_EQ(s.length(), i) << start;
        EXPECT_EQ(std::strlen(s.c_str()), static_cast<size_t>(i));
        // Appending needs the length of the overwritten text, so a wrong measurement would show up
        // here as a wrong total.
        KxString copy(s);
        copy += "tail";
        EXPECT_EQ(copy.length(), i + 4);
    }
    cache.Init(slotsBefore);
}

// Under AddressSanitizer a freed buffer goes back to the allocator, where a
// use after free of it is seen.
TEST(KxStringDeathTest, UseOfAFreedBufferIsReportedUnderAddressSanitizer)
{
    // With the caches on, the freed buffer stays allocated, so the read below would not end the
    // process and the death test could not pass.
    if (!kKxAddressSanitizer)
        GTEST_SKIP() << "the caches keep freed buffers outside AddressSanitizer";
    // The statement runs in a child process, and its error output must match the pattern. The
    // inner scope destroys the string before the read, and volatile keeps the compiler from
    // dropping a read whose value is not used.
    EXPECT_DEATH(
        {
            const char* freed = nullptr;
            {
                KxString text("a text whose buffer is freed");
                freed = text.c_str();
            }
            volatile char first = freed[0];
            (void)first;
        },
        "use-after-free");
}

TEST(KxStringTest, AssignmentForms)
{
    KxString s("start");
    s = "other";
    EXPECT_EQ(s, "other");
    // The cast picks the const char* overload. Assigning null empties the string instead of
    // raising an error.
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.isEmpty());
    s = 'q';
    EXPECT_EQ(s, "q");
    // A Pascal string: the first byte is the length. The 3 means that 'd' must not be copied, and
    // no NUL is needed at the end.
    const unsigned char pascal[] = {3, 'a', 'b', 'c', 'd'};
    s = pascal;
    EXPECT_EQ(s, "abc");
    s = static_cast<const unsigned char*>(nullptr);
    EXPECT_EQ(s, "");
    s = "abcdef";
    // The source pointer lies in the buffer that the assignment replaces, so the old buffer must
    // stay alive, and unchanged, until the text has been copied.
    s = s.c_str() + 2;  // from inside its own buffer
    EXPECT_EQ(s, "cdef");
    s.Set("xyz", 2);
    EXPECT_EQ(s, "xy");
    // Self-assignment must not release the only reference before taking it again.
    s = s;
    EXPECT_EQ(s, "xy");

    unsigned char out[8] = {};
    // The second argument limits the characters, not counting the length byte: "hello" with 3
    // becomes 3, 'h', 'e', 'l'. A shorter text stores its own length, and a null target is
    // returned as it is.
    EXPECT_EQ(KxString("hello").p_str(out, 3), out);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(std::memcmp(out + 1, "hel", 3), 0);
    EXPECT_EQ(KxString("hi").p_str(out, 63)[0], 2);
    EXPECT_EQ(KxString("hi").p_str(nullptr, 63), nullptr);
}

// Random edits checked against std::string.
TEST(KxStringTest, EditsMatchStdString)
{
    // A fixed seed gives the same edits on every run of one build, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        KxString s;
        std::string oracle;
        std::vector<KxString> keep;  // copies that must not change
        std::vector<std::string> keepOracle;
        for (int step = 0; step < 60; ++step) {
            // Zero to 29 copies of one letter; the empty piece is wanted, as it exercises appends
            // that add nothing.
            const std::string piece(random() % 30, static_cast<char>('a' + random() % 26));
            switch (random() % 6) {
            case 0:
                s += piece.c_str();
                oracle += piece;
                break;
            case 1:
                s += static_cast<char>('A' + random() % 26);
                // The letter was drawn inside the append, so it is read back from the end of s.
                oracle += s.c_str()[s.length() - 1];
                break;
            case 2:
                s += KxString(piece.c_str());
                oracle += piece;
                break;
            case 3:
                // The kept copy shares its buffer with s. Later edits of s must detach, which the
                // loop after the steps verifies against the text saved here.
                keep.push_back(s);
                keepOracle.push_back(oracle);
                break;
            case 4:
                // Source and target are the same buffer, which may have to grow while it is being
                // read. Doubling is cut back once the text passes 3000 bytes, so that a round
                // stays short.
                s += s;
                oracle += oracle;
                if (oracle.size() > 3000) {
                    s = piece.c_str();
                    oracle = piece;
                }
                break;
            case 5: {
                // Reaches one past the length: for 5 characters the positions are 0 to 6. Both 5
                // and 6 must give an empty string.
                const long pos = static_cast<long>(random() % (oracle.size() + 2));
                const long n = static_cast<long>(random() % 10);
                const KxString sub = s.substr(pos, n);
                // std::string::substr throws for a position beyond the end, so the model answers
                // those cases itself.
                const std::string expected =
                    pos < long(oracle.size()) && n > 0 ? oracle.substr(size_t(pos), size_t(n)) : "";
                ASSERT_EQ(std::string(sub.c_str()), expected);
                break;
            }
            }
            // An ASSERT leaves the test at the first difference; after that, the later steps would
            // only repeat it.
            ASSERT_EQ(std::string(s.c_str()), oracle);
            ASSERT_EQ(s.length(), static_cast<int>(oracle.size()));
        }
        for (size_t i = 0; i < keep.size(); ++i)
            ASSERT_EQ(std::string(keep[i].c_str()), keepOracle[i]);
    }
}

TEST(KxStringTest, CopiesReleasedOnManyThreads)
{
    // Outlives the threads, which are joined below, and is only read by them. What they contend
    // for is its reference count and the block cache.
    const KxString shared("a text that every thread copies and edits");
    std::vector<std::thread> threads;
    // The threads only count mismatches; the check itself runs after the join.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared, &wrong, t] {
            for (int i = 0; i < 5000; ++i) {
                KxString copy(shared);
                KxString other;
                // Now shared, copy and other refer to one buffer. The append must detach other
                // alone, so it grows by one character while copy still equals shared.
                other = copy;
                other += static_cast<char>('0' + t);
                if (other.length() != shared.length() + 1 || copy != shared)
                    ++wrong;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(shared, "a text that every thread copies and edits");
}

// ---------------------------------------------------------------------------
// Comparison

TEST(KxStringTest, Comparison)
{
    EXPECT_TRUE(KxString("abc") == KxString("abc"));
    EXPECT_TRUE(KxString("abc") != KxString("abd"));
    EXPECT_TRUE(KxString("abc") < KxString("abd"));
    // A string without a buffer and an empty text compare as equal.
    EXPECT_TRUE(KxString() == KxString(""));
    EXPECT_TRUE("abc" == KxString("abc"));
    EXPECT_TRUE(KxString("abc") != "ab");
    EXPECT_LT(KxString("a").cmp("b"), 0);
    EXPECT_EQ(KxString("Hello").cmpIgnoreCase("hELLO"), 0);
    // A null argument is an error for cmp and cmpIgnoreCase, although operator== accepts nullptr,
    // as StringsWithoutBuffer shows.
    EXPECT_EQ(ErrorCodeOf([] { KxString("a").cmp(static_cast<const char*>(nullptr)); }),
              KxErr::ArgErr);
    EXPECT_EQ(ErrorCodeOf([] { KxString("a").cmpIgnoreCase(static_cast<const char*>(nullptr)); }),
              KxErr::ArgErr);

    // Bytes from 0x80 up: before ASCII ignoring case (signed), after it plainly.
    EXPECT_LT(Kxstricmp("\xC3\xA9", "a"), 0);
    EXPECT_GT(KxString("\xC3\xA9").cmp("a"), 0);
    // '[' and '{' are 0x20 apart, just like 'A' and 'a', so folding by a plain bit mask would
    // wrongly make them equal.
    EXPECT_EQ(Kxstricmp("[", "{"), '[' - '{');  // only letters fold
    EXPECT_EQ(Kxstrincmp("abcX", "ABCy", 3), 0);
    EXPECT_NE(Kxstrincmp("abcX", "ABCy", 4), 0);
    EXPECT_EQ(Kxstrincmp("abc", "xyz", 0), 0);
    EXPECT_EQ(Kxstrincmp("ab", "ab", 10), 0);  // stops at the NUL
    // The NUL of the shorter text is compared with 'c' and sorts before it.
    EXPECT_LT(Kxstrincmp("ab", "abc", 10), 0);
}

// ---------------------------------------------------------------------------
// Search and sub strings

TEST(KxStringTest, Find)
{
    const KxString abc("abcabc");
    // An empty search text matches at the start position itself. The last argument of the string
    // searches is the one that ignores case.
    EXPECT_EQ(KxString("abc").find("", 2, false), 2);
    EXPECT_EQ(KxString("abc").find("B", 0, true), 1);
    EXPECT_EQ(KxString("abc").find("B", 0, false), -1);
    // The search begins at the given index: from 2 the rest is "cabc", so the match at 1 is passed
    // over and the one at 4 is found.
    EXPECT_EQ(abc.find("bc", 2, false), 4);
    EXPECT_EQ(abc.find("abcabcd", 0, false), -1);
    // A start equal to the length is allowed and finds nothing.
    EXPECT_EQ(abc.find("c", 6, false), -1);
    EXPECT_EQ(abc.findreverse("AB", true), 3);
    EXPECT_EQ(abc.findreverse("x", false), -1);
    EXPECT_EQ(abc.find('c', 3), 5);
    EXPECT_EQ(abc.find('x', 0), -1);
    EXPECT_EQ(abc.findreverse('a'), 3);
    // Gives the position in the text of the first character that is in the set: 'c' is at 2 in
    // "abcabc", although it is at 1 in the set.
    EXPECT_EQ(abc.containsChar("xc"), 2);
    EXPECT_EQ(abc.containsChar("xyz"), -1);
    EXPECT_EQ(KxString().find("a", 0, false), -1);
}

TEST(KxStringTest, Substr)
{
    struct Row {
        long pos, n;
        const char* expected;
    };
    // A count of -1 means up to the end, but -2 gives nothing. A negative position counts as 0, so
    // {-3, 2} gives "he". A count past the end is cut, and a position at or beyond the length
    // gives "".
    const Row rows[] = {
        {1, -1, "ello"}, {5, 1, ""},      {-3, 2, "he"}, {1, -2, ""}, {0, 0, ""},
        {3, 10, "lo"},   {0, 5, "hello"}, {4, 1, "o"},   {6, -1, ""},
    };
    const KxString hello("hello");
    for (const Row& row : rows)
        EXPECT_EQ(hello.substr(row.pos, row.n), row.expected) << row.pos << "," << row.n;
}

TEST(KxStringTest, ReplaceAndStrip)
{
    // Inserted text is not searched again, otherwise this replacement would never end: three
    // matches become six characters.
    EXPECT_EQ(KxString("aaa").replace("a", "aa", false), "aaaaaa");
    EXPECT_EQ(KxString("a-A-a").replace("A", "b", true), "b-b-b");
    EXPECT_EQ(KxString("a-A-a").replace("A", "", false), "a--a");
    // An empty search text would match everywhere, so it leaves the string as it is.
    EXPECT_EQ(KxString("abc").replace("", "x", false), "abc");
    EXPECT_EQ(KxString("a.b.c").replace('.', '/'), "a/b/c");
    // The first argument is a set of characters, and the two flags select the leading and the
    // trailing end. The blank between x and y stays.
    EXPECT_EQ(KxString("  x y \t").strip(" \t", true, true), "x y");
    EXPECT_EQ(KxString("  x  ").strip(" ", true, false), "x  ");
    EXPECT_EQ(KxString("  x  ").strip(" ", false, true), "  x");
    EXPECT_EQ(KxString("    ").strip(" ", true, true), "");
}

TEST(KxStringTest, StripTrailingZeros)
{
    // Zeros go only after a decimal point, so "100" is kept. A point left at the end goes as well:
    // "2.000" becomes "2". If nothing remains, as for ".000" or ".", the result is "0", but an
    // empty text stays empty.
    const char* rows[][2] = {
        {"1.500", "1.5"}, {"2.000", "2"},   {".000", "0"},    {".", "0"}, {"100", "100"},
        {"10.0", "10"},   {"0.05", "0.05"}, {"-0.000", "-0"}, {"", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(KxString(row[0]).stripTrailingZeros(), row[1]) << row[0];
}

TEST(KxStringTest, LineFeeds)
{
    // "\r\n" is one break, while "\n\r" is two, which gives the empty line between d and e.
    EXPECT_EQ(KxString("a\r\nb\rc\nd\n\re").adjustLineFeed("|"), "a|b|c|d||e");
    EXPECT_EQ(KxString("\r\n\r\n").adjustLineFeed("\n"), "\n\n");
    // The first break in the text decides, even when a different kind follows. A text without a
    // break gives "\r".
    const char* rows[][2] = {
        {"a\nb\r\n", "\n"}, {"a\r\nb\n", "\r\n"}, {"a\rb", "\r"},
        {"none", "\r"},     {"", "\r"},           {"x\r", "\r"},
    };
    for (const auto& row : rows) EXPECT_EQ(KxString(row[0]).getLineFeed(), row[1]) << row[0];
}

// ---------------------------------------------------------------------------
// Numbers and formatting

TEST(KxStringTest, NumberText)
{
    // A comma is taken as the decimal point, not as a thousands separator. So "1,000.5" is read as
    // 1.000 and stops at the second point, giving 1.0.
    EXPECT_DOUBLE_EQ(KxString("0,25").atof(), 0.25);
    EXPECT_DOUBLE_EQ(KxString("1,000.5").atof(), 1.0);
    EXPECT_DOUBLE_EQ(KxString("-3.5e2").atof(), -350.0);
    EXPECT_DOUBLE_EQ(KxString("junk").atof(), 0.0);
    EXPECT_EQ(KxString(" 42abc").atol(), 42);
    // Out of range values are clamped to 32 bits, even where long has 64.
    EXPECT_EQ(KxString("3000000000").atol(), 2147483647L);
    // Written as a subtraction because 2147483648 does not fit a 32-bit long.
    EXPECT_EQ(KxString("-3000000000").atol(), -2147483647L - 1);
    EXPECT_EQ(KxString("").atol(), 0);

    struct Row {
        const char* text;
        bool value;
    };
    // Any number other than zero counts as true, as do "yes" and "true" whatever their case.
    const Row rows[] = {{"YES", true}, {"2", true}, {"no", false}, {"True", true},
                        {"0", false},  {"", false}, {"-1", true}};
    for (const Row& row : rows) EXPECT_EQ(KxString(row.text).atob(), row.value) << row.text;

    KxString s;
    // The conversions store the text in s and also return it, as the next check of s shows.
    EXPECT_EQ(s.ltoa(-17), "-17");
    EXPECT_EQ(s, "-17");
    EXPECT_EQ(s.ftoa(1.5, nullptr), "1.500000");
    // 2.25 is exact in binary, so it is a true tie and rounds to the even digit, 2.2 and not 2.3.
    EXPECT_EQ(s.ftoa(2.25, "%.1f"), "2.2");
    EXPECT_EQ(s.cluint64toa(18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(KxString::printf("%d-%s", 5, "x"), "5-x");
}

TEST(KxStringTest, PrintfIsCutAt4093Bytes)
{
    // Tests one length well over the limit, one exactly on it and one just below, so that an error
    // by one at the cut would show.
    const std::string long5000(5000, 'w');
    const KxString cut = KxString::printf("%s", long5000.c_str());
    EXPECT_EQ(cut.length(), 4093);
    EXPECT_EQ(KxString::printf("%s", std::string(4093, 'a').c_str()).length(), 4093);
    EXPECT_EQ(KxString::printf("%s", std::string(4092, 'a').c_str()).length(), 4092);
    EXPECT_EQ(KxString::printf("%s", ""), "");
}

// Number text ignores the locale of the thread or process (GTK may switch it).
TEST(KxStringTest, NumberTextIgnoresCommaDecimalLocale)
{
    // Declared outside the block: the values are produced while the comma locale is in force and
    // compared after its guard is gone.
    char probe[16];
    KxString printed;
    KxString viaFtoa;
    double parsed = 0;
    double parsedComma = 0;
    long parsedLong = 0;
    {
        const kxtest::CommaDecimalLocale comma;
        if (!comma.Installed())
            GTEST_SKIP() << "no comma-decimal locale installed";
        // The control: the C library itself must print "1,5" here, otherwise the remaining checks
        // would prove nothing.
        std::snprintf(probe, sizeof(probe), "%.1f", 1.5);
        printed = KxString::printf("%f|%.2f|%d", 1.5, -0.25, 1234567);
        KxString s;
        viaFtoa = s.ftoa(3.75, nullptr);
        parsed = KxString("2.5").atof();
        parsedComma = KxString("2,5").atof();
        parsedLong = KxString("1234").atol();
    }
    const bool switched = std::strcmp(probe, "1,5") == 0;
    EXPECT_TRUE(switched) << "the locale did not switch the decimal point: " << probe;
    EXPECT_EQ(printed, "1.500000|-0.25|1234567");
    EXPECT_EQ(viaFtoa, "3.750000");
    EXPECT_DOUBLE_EQ(parsed, 2.5);
    EXPECT_DOUBLE_EQ(parsedComma, 2.5);
    EXPECT_EQ(parsedLong, 1234);
}

// ---------------------------------------------------------------------------
// Words, fields and lines

TEST(KxStringTest, ReadStringQuoteMode)
{
    const KxString text("  \"a b\" c d");
    long pos = 0;
    // Leading blanks are skipped and the quotes stay part of the token. The token starts at index
    // 2 and its closing quote is at 6, so pos becomes 7. Each call continues from the pos the last
    // one left.
    EXPECT_EQ(text.ReadString(pos, true, ""), "\"a b\"");
    EXPECT_EQ(pos, 7);  // just after the closing quote
    EXPECT_EQ(text.ReadString(pos, true, ""), "c");
    EXPECT_EQ(text.ReadString(pos, true, ""), "d");
    EXPECT_EQ(text.ReadString(pos, true, ""), "");

    // An escaped quote does not end the token; the backslash stays.
    const KxString escaped("\"say \\\"hi\\\" now\" rest");
    pos = 0;
    EXPECT_EQ(escaped.ReadString(pos, true, ""), "\"say \\\"hi\\\" now\"");
    EXPECT_EQ(escaped.ReadString(pos, true, ""), "rest");

    // A doubled backslash does not escape the quote after it.
    const KxString doubled("\"a\\\\\"b");
    pos = 0;
    EXPECT_EQ(doubled.ReadString(pos, true, ""), "\"a\\\\\"");

    // Unclosed quotes run to the end; without quote mode quotes are plain.
    pos = 0;
    EXPECT_EQ(KxString("\"open x").ReadString(pos, true, ""), "\"open x");
    pos = 0;
    EXPECT_EQ(KxString("\"a b\"").ReadString(pos, false, ""), "\"a");

    // A negative position is an error, whereas reading past the end gives an empty token.
    pos = -1;
    EXPECT_EQ(ErrorCodeOf([&] { text.ReadString(pos, true, ""); }), KxErr::IndexError);
}

TEST(KxStringTest, ReadStringDelimiters)
{
    struct Row {
        const char* text;
        const char* delims;
        std::vector<std::string> tokens;  // up to the first empty one
    };
    // An empty set means white space, whose runs count as one separator. With a set of its own,
    // each delimiter ends a token, so "a,,b" has an empty second token and the list stops after
    // "a".
    const Row rows[] = {
        {"one two  three", "", {"one", "two", "three"}},
        {"a,,b", ",", {"a"}},
        {"a,b,", ",", {"a", "b"}},
        {",a", ",", {}},
        {"x y,z", ",", {"x y", "z"}},
        {" a;b", ";", {" a", "b"}},  // white space outside the set starts a token
        {"\t\ta\n", "", {"a"}},
        {"", "", {}},
    };
    for (const Row& row : rows) {
        long pos = 0;
        std::vector<std::string> tokens;
        // Only pos carries over from one call to the next, so a new temporary string can be read
        // each time.
        for (KxString t = KxString(row.text).ReadString(pos, false, row.delims); !t.isEmpty();
             t = KxString(row.text).ReadString(pos, false, row.delims))
            tokens.emplace_back(t.c_str());
        EXPECT_EQ(tokens, row.tokens) << row.text;
        // CountWords also stops at the first empty token, so it must agree with the loop above.
        EXPECT_EQ(KxString(row.text).CountWords(false, row.delims),
                  static_cast<int>(row.tokens.size()));
    }
}

TEST(KxStringTest, WordsAndSplit)
{
    const KxString text("one two  three");
    EXPECT_EQ(text.ReadWord(1, false, ""), "two");
    EXPECT_EQ(text.ReadWord(2, false, ""), "three");
    // A word number past the end or below zero gives "" and no error, unlike a negative position
    // in ReadString.
    EXPECT_EQ(text.ReadWord(3, false, ""), "");
    EXPECT_EQ(text.ReadWord(-1, false, ""), "");
    EXPECT_EQ(text.CountWords(false, ""), 3);
    EXPECT_EQ(KxString("a,,b").CountWords(false, ","), 1);

    struct Row {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Split keeps empty pieces, where CountWords stops at them. A delimiter at the very end adds
    // no piece after it: "a," gives one piece, and "," gives one empty piece.
    const Row rows[] = {
        {"a,,b", {"a", "", "b"}}, {"a,", {"a"}},    {"", {}}, {",", {""}},
        {",a", {"", "a"}},        {"abc", {"abc"}},
    };
    for (const Row& row : rows) {
        KxArray<KxString> out;
        // The old element must be gone afterwards: Split replaces the contents of the array and
        // does not append to them.
        out.AddBack("stale");
        KxString(row.text).Split(out, ',');
        EXPECT_EQ(ToVector(out), row.pieces) << row.text;
    }

    KxArray<KxString> strings;
    // Unlike ReadString, this removes the enclosing quotes and turns an escaped quote into a plain
    // one.
    KxString("one \"two three\" \"a\\\"b\"").ReadStrings(strings, "");
    EXPECT_EQ(ToVector(strings), (std::vector<std::string>{"one", "two three", "a\"b"}));
}

// ---------------------------------------------------------------------------
// Hexadecimal text and signatures

TEST(KxStringTest, HexText)
{
    // The 0xEE filling shows which bytes were written. Six digits make three bytes, so the fourth
    // must keep it.
    unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    long size = -1;
    KxString("0aFf7E").Str2Bin(out, sizeof(out), &size);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(out[1], 0xFF);
    EXPECT_EQ(out[2], 0x7E);
    EXPECT_EQ(out[3], 0xEE);

    size = -1;
    // A null buffer only asks for the size: four digits need two bytes.
    KxString("0102").Str2Bin(nullptr, 0, &size);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(KxString().BinSize(), 0);
    EXPECT_EQ(KxString("abcd").BinSize(), 2);

    unsigned char small[2] = {0xEE, 0xEE};
    EXPECT_EQ(ErrorCodeOf([&] { KxString("010203").Str2Bin(small, sizeof(small), nullptr); }),
              KxErr::BufferTooSmall);
    EXPECT_EQ(small[0], 0xEE);  // nothing written when it does not fit
    // An odd number of digits cannot form whole bytes.
    EXPECT_EQ(ErrorCodeOf([&] { KxString("abc").BinSize(); }), KxErr::FormatErr);
    EXPECT_EQ(ErrorCodeOf([&] { KxString("0g").Str2Bin(out, sizeof(out), nullptr); }),
              KxErr::FormatErr);
    EXPECT_EQ(ErrorCodeOf([&] { KxString("0 ").Str2Bin(out, sizeof(out), nullptr); }),
              KxErr::FormatErr);
}

TEST(KxStringTest, Signatures)
{
    struct Row {
        const char* text;
        uint32_t sig;
    };
    // The first four characters are packed with the first in the highest byte, and short texts are
    // padded with blanks (0x20): "RGB" gives 52 47 42 20. Longer text is cut, so "XYZ data" keeps
    // its own blank as the fourth byte. Empty text gives 0, not four blanks, and 0xFF must not be
    // sign-extended over the other bytes.
    const Row rows[] = {{"RGB", 0x52474220u},      {"CMYK", 0x434D594Bu},
                        {"Lab", 0x4C616220u},      {"", 0u},
                        {"XYZ data", 0x58595A20u}, {"\xFF", 0xFF202020u}};
    for (const Row& row : rows) EXPECT_EQ(KxString(row.text).ToSig(), row.sig) << row.text;
}
