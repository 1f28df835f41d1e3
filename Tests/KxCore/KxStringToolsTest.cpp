/*
 * Checks the block cache KxMemoryCache, the text display helpers, the quick sort and the byte
 * swaps. The cache tests predict which slot a deleted block lands in with a separate model of the
 * replacement generator, ExpectedSlots, and recognise blocks by their address. The sort tests
 * reach their data through the abstract KxSortClass view, which sorts by index with Cmp and Swap
 * and so works in place on the caller's container. The results are compared with std::sort or with
 * fixed orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "KxArray.h"
#include "KxMemoryCache.h"
#include "KxStringTools.h"

namespace {

// The slots the replacement generator picks, computed independently.
std::vector<uint32_t> ExpectedSlots(int count, uint32_t slots)
{
    // Two multiply-with-carry sequences are combined, and the slot is taken before they advance.
    // The shift keeps the low 16 bits of z: 15285 * 65536 + 362436069 = 1364153829, and modulo 10
    // that is slot 9. Unsigned arithmetic wraps at 32 bits, which the sequence relies on.
    uint32_t z = 521288629u;
    uint32_t w = 362436069u;
    std::vector<uint32_t> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(((z << 16) + w) % slots);
        z = 36969u * (z & 0xFFFFu) + (z >> 16);
        w = 18000u * (w & 0xFFFFu) + (w >> 16);
    }
    return result;
}

// Sorts a std::vector<int> through the abstract view and counts swaps.
class IntSequence : public KxSortClass {
public:
    explicit IntSequence(std::vector<int>& values) : mValues(values) {}
    long Size() const override { return static_cast<long>(mValues.size()); }
    int Cmp(long i, long j) const override
    {
        const int a = mValues[static_cast<size_t>(i)];
        const int b = mValues[static_cast<size_t>(j)];
        // Compares instead of subtracting, since a difference of two ints can overflow.
        return a < b ? -1 : a > b ? 1 : 0;
    }
    void Swap(long i, long j) override
    {
        std::swap(mValues[static_cast<size_t>(i)], mValues[static_cast<size_t>(j)]);
        ++swaps;
    }
    // Lets a test see that an already sorted range was left alone.
    int swaps = 0;

private:
    // A reference, so sorting changes the caller's vector, which must outlive this object.
    std::vector<int>& mValues;
};

KxArray<KxString> MakeArray(const std::vector<std::string>& texts)
{
    KxArray<KxString> array;
    for (const std::string& text : texts) array.AddBack(KxString(text.c_str()));
    return array;
}

}  // namespace

// ---------------------------------------------------------------------------
// Block cache. Each test uses an element type of its own, so that it starts
// with a fresh replacement generator.

TEST(KxMemoryCacheTest, NewTakesFirstBlockInRange)
{
    struct Element {
        char c;
    };
    KxMemoryCache<Element> cache(10);
    Element* four = new Element[4];
    Element* seven = new Element[7];
    // From here the cache owns both blocks. The second argument is the element count under which a
    // block is later found.
    cache.Delete(four, 4);
    cache.Delete(seven, 7);

    // On entry range is the largest count accepted, on return the count really handed out. For 5
    // to 6 elements one block is too small and the other too large, so a new one of exactly 5 is
    // made.
    uint32_t range = 6;
    Element* fresh = cache.New(5, &range);
    EXPECT_EQ(range, 5u);
    EXPECT_NE(fresh, seven);
    // Freed directly and not through the cache, so that the cached blocks stay as they are.
    delete[] fresh;

    range = 8;
    // The range 5 to 8 now admits the block of 7, and range must report 7 so that the caller knows
    // the true size.
    EXPECT_EQ(cache.New(5, &range), seven);
    EXPECT_EQ(range, 7u);
    delete[] seven;

    EXPECT_EQ(cache.New(4), four);  // exact size without a range
    delete[] four;
    // Asking for nothing gives null, and giving back null is accepted.
    EXPECT_EQ(cache.New(0), nullptr);
    cache.Delete(nullptr, 3);
    cache.Delete(new Element[2], 0);  // freed at once
}

TEST(KxMemoryCacheTest, ReplacementFollowsTheGenerator)
{
    struct Element {
        int value;
    };
    const int kDeletes = 25;
    // 25 deletes into 10 slots force at least 15 replacements, so the order of replacement is
    // really tested. The two checks below pin the model to known values first.
    const std::vector<uint32_t> slots = ExpectedSlots(kDeletes, 10);
    EXPECT_EQ(slots[0], 9u);
    EXPECT_EQ(slots[1], 2u);

    KxMemoryCache<Element> cache(10);
    std::vector<Element*> inSlot(10, nullptr);
    for (int i = 0; i < kDeletes; ++i) {
        Element* block = new Element[1];
        cache.Delete(block, 1);
        inSlot[slots[static_cast<size_t>(i)]] = block;  // an older block there was freed
    }
    // New scans the slots from 0 upwards.
    for (Element* expected : inSlot) {
        // A slot that the generator did not pick holds nothing. All blocks have the same size, so
        // each New takes the lowest filled slot, in the order of this loop.
        if (!expected)
            continue;
        Element* got = cache.New(1);
        EXPECT_EQ(got, expected);
        delete[] got;
    }
}

TEST(KxMemoryCacheTest, InitAndClear)
{
    struct Element {
        short s;
    };
    KxMemoryCache<Element> cache(3);
    Element* block = new Element[2];
    cache.Delete(block, 2);
    cache.Init(3);  // same count: the cached block stays
    // New takes the block out of the cache, so it has to be given back before Clear can be tried.
    EXPECT_EQ(cache.New(2), block);
    cache.Delete(block, 2);
    cache.Clear();
    // The address is not compared with the old one: after the free, the allocator may well return
    // the same address.
    Element* fresh = cache.New(2);
    delete[] fresh;

    cache.Init(0);  // off: Delete frees, New allocates
    cache.Delete(new Element[2], 2);
    Element* uncached = cache.New(2);
    ASSERT_NE(uncached, nullptr);
    delete[] uncached;
    cache.Init(2);
    cache.Delete(new Element[5], 5);  // freed by the destructor
}

// Threads that find the cache busy allocate and free directly; every block
// handed out must be whole (at least the size asked for, at most the range
// allowed) and unshared: what one thread wrote into its block is still there
// after the other threads took and filled theirs.
TEST(KxMemoryCacheTest, ManyThreads)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    // New may return more than was asked for. Requests are for 1 to 8 elements, and cached blocks
    // of up to 12 are acceptable.
    constexpr uint32_t kUpper = 12;
    KxMemoryCache<long> cache(10);
    std::atomic<int> wrongSize{0};
    std::atomic<int> overwritten{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            for (int i = 0; i < kRounds; ++i) {
                uint32_t range = kUpper;
                const uint32_t n = 1 + random() % 8;
                long* block = cache.New(n, &range);
                // What the block holds is what is reported: only that is written.
                if (range < n || range > kUpper)
                    ++wrongSize;
                // Differs for every thread and round: thread 2 in round 5 writes 2 * 20000 + 5 =
                // 40005. A foreign value in the block therefore betrays a second owner.
                const long mark = static_cast<long>(t) * kRounds + i;
                std::fill(block, block + range, mark);
                // Gives the other threads a chance to write between the fill and the check.
                std::this_thread::yield();
                if (std::any_of(block, block + range, [mark](long v) { return v != mark; }))
                    ++overwritten;
                // Must pass range, not n: the cache has to know the true size of the block, which
                // may be larger than the request.
                cache.Delete(block, range);
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrongSize.load(), 0) << "blocks handed out smaller than asked or beyond the range";
    EXPECT_EQ(overwritten.load(), 0) << "blocks handed to two threads at once";
}

// ---------------------------------------------------------------------------
// Text display

TEST(KxStringToolsTest, ShortenStr)
{
    struct Row {
        const char* text;
        int max;
        long flags;
        const char* expected;
    };
    // The limit counts bytes and includes the three dots. With 8, five bytes remain: flag 0 keeps
    // the head, 1 the tail, and 2 splits them into two and two, giving only seven bytes in all.
    // Flag 3 acts like 1. Limits below 3 leave just dots, and zero or less leaves nothing. Text
    // that fits exactly, 12 of 12, is unchanged.
    const Row rows[] = {
        {"Hello, World", 8, 0, "Hello..."},
        {"Hello, World", 8, 1, "...World"},
        {"Hello, World", 8, 2, "He...ld"},
        {"Hello, World", 8, 3, "...World"},
        {"Hello, World", 2, 0, ".."},
        {"Hello, World", 3, 2, "..."},
        {"Hello, World", 20, 0, "Hello, World"},
        {"Hello, World", 12, 1, "Hello, World"},
        {"Hello, World", 0, 0, ""},
        {"Hello, World", -5, 1, ""},
        {"Hello, World", 9, 2, "Hel...rld"},
        // Heads and tails never split a UTF-8 sequence (\xC3\xBC is u-umlaut).
        {"abcd\xC3\xBCxyz", 8, 0, "abcd..."},
        {"abc\xC3\xBCxyzw", 8, 0, "abc\xC3\xBC..."},
        {"abc\xC3\xBCxyz", 6, 1, "...xyz"},
        {"abcx\xC3\xBCzw", 6, 1, "...zw"},
        {"abcxy\xC3\xBCz", 6, 1, "...\xC3\xBCz"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(KxStringTools::ShortenStr(row.text, row.max, row.flags), row.expected)
            << row.text << " max " << row.max << " flags " << row.flags;
}

TEST(KxStringToolsTest, DumpMemoryOfThreeBytes)
{
    const unsigned char bytes[] = {0x41, 0x0A, 0x42};
    std::string expected = "0x00: 410A42";
    // The 13 missing bytes are padded so that the text column stays aligned: two blanks per byte,
    // and one more where a group of four begins. That makes 3 * 3 + 10 * 2 = 29 blanks.
    for (int i = 3; i < 16; ++i) expected += (i % 4 == 0 ? "   " : "  ");
    expected += " A.B" + std::string(13, ' ');
    EXPECT_EQ(std::string(KxStringTools::DumpMemory(bytes, 3).c_str()), expected);
    EXPECT_EQ(KxStringTools::DumpMemory(nullptr, 3), "");
    EXPECT_EQ(KxStringTools::DumpMemory(bytes, 0), "");
}

TEST(KxStringToolsTest, DumpMemoryLayout)
{
    struct Row {
        uint32_t size;
        uint32_t perLine;
        const char* firstLabel;
        const char* secondLabel;
    };
    // The label grows with the size: two digits up to 256 bytes, four for 300 to 2000 and eight
    // for 70000, whose offsets exceed 0xFFFF. Lines hold 16 bytes up to 1024 and 32 in the two
    // larger rows.
    const Row rows[] = {
        {16, 16, "0x00:", nullptr},       {256, 16, "0x00:", "0x10:"},
        {300, 16, "0x0000:", "0x0010:"},  {1024, 16, "0x0000:", "0x0010:"},
        {2000, 32, "0x0000:", "0x0020:"}, {70000, 32, "0x00000000:", "0x00000020:"},
    };
    for (const Row& row : rows) {
        std::vector<unsigned char> data(row.size);
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i);
        const std::string dump = KxStringTools::DumpMemory(data.data(), row.size).c_str();
        std::vector<std::string> lines;
        size_t from = 0;
        // Splitting at '\n' works because a data byte 0x0A is shown as a dot. The last line has no
        // line feed after it, so it is added after the loop.
        for (size_t at; (at = dump.find('\n', from)) != std::string::npos; from = at + 1)
            lines.push_back(dump.substr(from, at - from));
        lines.push_back(dump.substr(from));
        // Rounds up: 300 bytes at 16 per line need (300 + 15) / 16 = 19 lines.
        EXPECT_EQ(lines.size(), (row.size + row.perLine - 1) / row.perLine) << row.size;
        // rfind with position 0 tests only the start of the line, so it is a prefix check.
        EXPECT_EQ(lines[0].rfind(row.firstLabel, 0), 0u) << lines[0];
        if (row.secondLabel) {
            EXPECT_EQ(lines[1].rfind(row.secondLabel, 0), 0u) << lines[1];
        }
        // label, hex groups, a space and one character per byte
        const size_t labelLength = std::string(row.firstLabel).size();
        // For 16 bytes: 5 for the label, 4 group blanks, 32 digits, 1 blank and 16 characters, 58
        // in all.
        EXPECT_EQ(lines[0].size(),
                  labelLength + row.perLine / 4 + 2 * row.perLine + 1 + row.perLine);
    }

    // The values on both sides of the printable limits: 0x20 to 0x7F appear as they are, while
    // 0x1F and those from 0x80 up become dots.
    const unsigned char edges[] = {0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xFF};
    const std::string dump = KxStringTools::DumpMemory(edges, sizeof(edges)).c_str();
    EXPECT_EQ(dump.substr(0, 20), "0x00: 1F207E7F 80FF ");
    EXPECT_EQ(dump.substr(dump.size() - 16, 6), ". ~\x7F..");
}

// ---------------------------------------------------------------------------
// Sorting

TEST(KxQuickSortTest, MatchesStdSort)
{
    std::mt19937 random(11);
    for (int round = 0; round < 500; ++round) {
        const size_t size = random() % 70;
        const int spread = 1 + static_cast<int>(random() % 100);  // small spreads: many duplicates
        std::vector<int> values(size);
        for (int& value : values)
            value = static_cast<int>(random() % static_cast<unsigned>(spread));
        // Of every five rounds, one starts in descending order, one is sorted except for its
        // swapped ends, and three stay random.
        switch (round % 5) {
        case 0:
            std::sort(values.begin(), values.end(), std::greater<int>());
            break;
        case 1:
            std::sort(values.begin(), values.end());
            if (size > 2)
                std::swap(values.front(), values.back());
            break;
        default:
            break;
        }
        std::vector<int> expected = values;
        std::sort(expected.begin(), expected.end());

        IntSequence sequence(values);
        // A to of -1 lies below from and so means the whole sequence, also when it is empty.
        KxQuickSort(sequence, 0, -1);
        ASSERT_EQ(values, expected) << "round " << round;
        EXPECT_TRUE(KxIsSorted(sequence, 0, -1));
    }
}

TEST(KxQuickSortTest, SortsOnlyTheGivenRange)
{
    std::vector<int> values = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    IntSequence sequence(values);
    // Both ends are included: indexes 2 to 6 hold 7, 6, 5, 4, 3 and come out ascending, with
    // nothing outside them moved.
    KxQuickSort(sequence, 2, 6);
    EXPECT_EQ(values, (std::vector<int>{9, 8, 3, 4, 5, 6, 7, 2, 1, 0}));
    KxQuickSort(sequence, 5, 1);  // to below from: up to the end
    EXPECT_EQ(values, (std::vector<int>{9, 8, 3, 4, 5, 0, 1, 2, 6, 7}));
    EXPECT_FALSE(KxIsSorted(sequence, 0, 2));
    EXPECT_TRUE(KxIsSorted(sequence, 2, 4));
}

TEST(KxQuickSortTest, SortedRangeIsNotTouched)
{
    for (std::vector<int> values :
         {std::vector<int>{}, std::vector<int>{1}, std::vector<int>{1, 1, 2, 3, 3, 9}}) {
        IntSequence sequence(values);
        KxQuickSort(sequence, 0, -1);
        // Covers the empty, the single and the sorted case with duplicates; equal neighbours must
        // not be swapped either.
        EXPECT_EQ(sequence.swaps, 0);
    }
}

TEST(KxQuickSortTest, Strings)
{
    KxArray<KxString> names = MakeArray({"b", "A", "a"});
    KxSortStringsClass ignoringCase(names, true);
    KxQuickSort(ignoringCase, 0, -1);
    EXPECT_EQ(names[2], "b");
    // "A" and "a" are equal here and may come out in either order, so only their equality is
    // checked.
    EXPECT_EQ(names[0].cmpIgnoreCase(names[1]), 0);

    names = MakeArray({"b", "A", "a"});
    KxSortStringsClass plain(names, false);
    EXPECT_EQ(plain.Size(), 3);
    KxQuickSort(plain, 0, -1);
    EXPECT_EQ(names[0], "A");
    EXPECT_EQ(names[1], "a");
    EXPECT_EQ(names[2], "b");

    // Bytes from 0x80 up: first ignoring case, last in plain order.
    names = MakeArray({"z", "\xC3\xA9t\xC3\xA9", "B"});
    KxSortStringsClass accentsIgnoringCase(names, true);
    KxQuickSort(accentsIgnoringCase, 0, -1);
    EXPECT_EQ(names[0], "\xC3\xA9t\xC3\xA9");
    // plain refers to names itself, so it sees the array's new contents without being made again.
    KxQuickSort(plain, 0, -1);
    EXPECT_EQ(names[2], "\xC3\xA9t\xC3\xA9");

    // Swapping moves buffers, it does not copy bytes.
    const char* bytesOfFirst = names[0].c_str();
    plain.Swap(0, 1);
    EXPECT_EQ(names[1].c_str(), bytesOfFirst);
}

// ---------------------------------------------------------------------------
// Byte order

TEST(KxByteSwapTest, SwapFunctions)
{
    EXPECT_EQ(SwapUint32(0x11223344u), 0x44332211u);
    EXPECT_EQ(SwapUint32(0xFF000080u), 0x800000FFu);
    // The signed forms move bytes into and out of the sign position, where an arithmetic right
    // shift would smear ones over the result.
    EXPECT_EQ(SwapInt32(0x000000FF), static_cast<int32_t>(0xFF000000u));
    EXPECT_EQ(SwapInt32(static_cast<int32_t>(0x80000001u)), 0x01000080);
    EXPECT_EQ(SwapInt32(-1), -1);
    EXPECT_EQ(SwapUint16(0x1122), 0x2211);
    EXPECT_EQ(SwapUint16(0xFF00), 0x00FF);
}
