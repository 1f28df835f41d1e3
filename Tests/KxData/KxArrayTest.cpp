/*
 * Checks how KxArray manages its storage and how KxDictionary builds on the same copy-on-write
 * behaviour. Arrays are filled, resized, edited, shared and emptied, and the tests then compare
 * contents, count, capacity and sometimes slot addresses. Reads that must not disturb sharing go
 * through const access (Elements, Slot, std::as_const), because the writable operator[] gives an
 * array its own storage. Storage lifetime is observed through Tracked, whose live counter is reset
 * and checked by the TrackedTest fixture, while ExpectArrayError checks the code and origin of
 * failures.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "KxArray.h"
#include "KxObject.h"
#include "KxString.h"
#include "KxTestCaseName.h"

namespace {

using kxtest::operator<<;

// Element with a constructor that counts its live instances, so that a test
// can see when the storage is destroyed.
struct Tracked {
    // Number of constructed instances, spare array slots included. It is a plain int, so Tracked
    // belongs in single-threaded tests only.
    static int sLive;
    int value = 0;
    Tracked() { ++sLive; }
    Tracked(int v) : value(v) { ++sLive; }
    // Written out because a compiler-generated copy constructor would skip the counter, while the
    // destructor would still decrement it and drive it below zero.
    Tracked(const Tracked& other) : value(other.value) { ++sLive; }
    // Assignment overwrites an element that is already counted, so the counter stays as it is.
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --sLive; }
};
int Tracked::sLive = 0;

// Fixture for tests on Tracked elements. The arrays are locals of the test body, so they are
// destroyed before TearDown runs and the counter must be back at 0 by then.
class TrackedTest : public ::testing::Test {
protected:
    // Starts from zero so that a leak in one test is not reported again by the next.
    void SetUp() override { Tracked::sLive = 0; }
    void TearDown() override { EXPECT_EQ(Tracked::sLive, 0) << "elements leaked"; }
};

// Runs fn and expects it to throw KxError with the given code, raised from
// the array's own source with a line.
void ExpectArrayError(uint32_t code, const std::function<void()>& fn)
{
    // Only KxError is caught here; another exception type leaves the helper and fails the calling
    // test. A failed ASSERT_NE returns from this helper alone, so the caller goes on with its own
    // checks.
    try {
        fn();
        ADD_FAILURE() << "no KxError " << code;
    } catch (const KxError& e) {
        EXPECT_EQ(e.GetCode(), code);
        ASSERT_NE(e.GetFile(), nullptr);
        EXPECT_STREQ(e.GetFile(), "KxArray.h");
        EXPECT_GT(e.GetLine(), 0);
    }
}

// Copies the elements out for comparison. The const parameter selects the reading operator[], so
// looking at an array does not end its sharing, and slots between count and capacity are left out.
template <class T>
std::vector<T> Elements(const KxArray<T>& a)
{
    std::vector<T> out;
    for (int i = 0; i < a.GetCount(); ++i) out.push_back(a[i]);
    return out;
}

void Append(KxArray<int>& a, std::initializer_list<int> values)
{
    for (int v : values) a.AddBack(v);
}

// Address of element i as seen without a write: equal addresses mean shared
// storage.
template <class T>
const T* Slot(const KxArray<T>& a, int i)
{
    // The pointer is valid only while the block lives. Tests compare it with other addresses and
    // do not read through it after a write.
    return &a[i];
}

// ---------------------------------------------------------------- growth

TEST(KxArrayGrowth, AppendingDoublesTheCountThatNeededRoomUpToTheLimit)
{
    // Appending to a full array sizes the new block from the count after the append: the fifth
    // element finds 4 slots and gets 2 * 5 = 10, the eleventh gets 22. The very first element is
    // the exception, with a single slot. At 12287 the step changes to a fixed surplus, giving
    // 12287 + 10000 = 22287.
    KxArray<int> a;
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);

    // count after the append -> capacity
    const std::vector<std::pair<int, int>> expected = {
        {1, 1},
        {2, 4},
        {3, 4},
        {4, 4},
        {5, 10},
        {11, 22},
        {23, 46},
        {6143, 12286},
        {12286, 12286},
        {12287, 22287},  // from the growth limit on:
                         // count + 10000
        {22288, 32288},
    };
    // Index of the next row to check. The rows must stay sorted by count, since a row that is
    // passed over blocks those after it, which the ASSERT_EQ below the loop then reports.
    size_t next = 0;
    for (int n = 1; n <= 22288; ++n) {
        a.AddBack(n);
        if (next < expected.size() && expected[next].first == n) {
            EXPECT_EQ(a.GetCapacity(), expected[next].second) << "count " << n;
            ++next;
        }
    }
    ASSERT_EQ(next, expected.size());
    // The values were carried through each reallocation on the way, so a block copied short or
    // shifted shows up here.
    for (int i = 0; i < a.GetCount(); ++i) ASSERT_EQ(a[i], i + 1);
}

TEST(KxArrayGrowth, SizedConstructors)
{
    // A sized array gets exactly as many slots as elements, without the surplus that appending
    // leaves, and its ints start at 0 instead of being uninitialized.
    KxArray<int> zeros(5);
    EXPECT_EQ(zeros.GetCount(), 5);
    EXPECT_EQ(zeros.GetCapacity(), 5);
    EXPECT_EQ(Elements(zeros), std::vector<int>(5, 0));

    KxArray<std::string> filled(3, std::string("x"));
    EXPECT_EQ(Elements(filled), std::vector<std::string>(3, "x"));

    // A count of zero or less gives an empty array without storage and raises no error.
    for (int n : {0, -3}) {
        KxArray<int> empty(n);
        EXPECT_EQ(empty.GetCount(), 0);
        EXPECT_EQ(empty.GetCapacity(), 0);
        empty.AddBack(7);  // an empty array grows as a new one does
        EXPECT_EQ(Elements(empty), std::vector<int>{7});
    }
}

// ---------------------------------------------------------------- ReSize

struct ReSizeCase {
    const char* name;
    // Arguments passed to ReSize: the new count and the requested capacity, where -1 leaves the
    // capacity to the growth rule.
    int n, c;
    int count, capacity;  // expected; error 3 when capacity is -1
};

// Derives from TrackedTest and adds only the parameter interface, so the leak check in TearDown
// also runs after each resize case.
class KxArrayReSize : public TrackedTest, public ::testing::WithParamInterface<ReSizeCase> {};

TEST_P(KxArrayReSize, FromHundredSlotsAndHundredElements)
{
    const ReSizeCase& tc = GetParam();
    KxArray<Tracked> a;
    a.ReSize(100, 100);
    ASSERT_EQ(a.GetCapacity(), 100);
    // Values start at 1 so that a kept element can be told from a default-constructed one, which
    // holds 0.
    for (int i = 0; i < 100; ++i) a[i].value = i + 1;

    if (tc.capacity == -1) {
        // A refused resize must leave count and capacity as they were, so the check for the
        // capacity comes before any change to the array.
        ExpectArrayError(KxErr::ArgErr, [&] { a.ReSize(tc.n, tc.c); });
        EXPECT_EQ(a.GetCount(), 100);
        EXPECT_EQ(a.GetCapacity(), 100);
        return;
    }
    a.ReSize(tc.n, tc.c);
    EXPECT_EQ(a.GetCount(), tc.count);
    EXPECT_EQ(a.GetCapacity(), tc.capacity);
    // Kept elements keep their values; every slot above the count holds the
    // default value.
    const int kept = tc.count < 100 ? tc.count : 100;
    for (int i = 0; i < kept; ++i) ASSERT_EQ(a[i].value, i + 1) << i;
    // Raises the count to the full capacity without a new block, which makes the spare slots
    // readable. After the resize to (40, -1), for example, slots 40 to 99 must read 0 and not
    // their former 41 to 100.
    a.ReSize(tc.capacity, tc.capacity);
    for (int i = kept; i < tc.capacity; ++i) ASSERT_EQ(a[i].value, 0) << i;
    // Without storage no element is alive.
    if (tc.capacity == 0) {
        EXPECT_EQ(Tracked::sLive, 0);
    }
}

// A requested capacity below the count is an error only when a new block is needed: (150, 120)
// fails, while (100, 50) and (40, 30) keep the 100 slots and ignore it. Shrinking moves to a
// smaller block only below a third of the capacity, so 20 of 100 reallocates to 30 slots and 40 of
// 100 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, KxArrayReSize,
    ::testing::Values(ReSizeCase{"same count changes nothing", 100, 50, 100, 100},
                      ReSizeCase{"same count with growth rule", 100, -1, 100, 100},
                      ReSizeCase{"shrink with growth rule keeps the slots", 40, -1, 40, 100},
                      ReSizeCase{"shrink below a third reallocates", 20, 30, 20, 30},
                      ReSizeCase{"shrink not below a third keeps the slots", 40, 30, 40, 100},
                      ReSizeCase{"shrink to the same capacity keeps the slots", 10, 100, 10, 100},
                      ReSizeCase{"grow with growth rule doubles", 150, -1, 150, 300},
                      ReSizeCase{"grow to a given capacity", 150, 160, 150, 160},
                      ReSizeCase{"capacity too small", 150, 120, 0, -1},
                      ReSizeCase{"zero count releases", 0, -1, 0, 0},
                      ReSizeCase{"zero count and capacity releases", 0, 0, 0, 0},
                      ReSizeCase{"negative count releases", -5, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ReSizeCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "zero
        // count releases" becomes "zero_count_releases". The results must stay distinct, as
        // duplicate names are rejected.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(KxArrayReSizeEdge, CapacityBelowCountOnEmptyArrayIsArgErr)
{
    KxArray<int> a;
    ExpectArrayError(KxErr::ArgErr, [&] { a.ReSize(5, 3); });
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
}

TEST(KxArrayReSizeEdge, GrowingInPlaceAfterShrinkSeesZeros)
{
    // The block of 10 is kept through both calls, so slots 4 to 9 held 7 before. They must be
    // reset on the way, or the old values would come back when the count grows again.
    KxArray<int> a(10, 7);
    a.ReSize(4, -1);
    a.ReSize(10, -1);
    EXPECT_EQ(a.GetCapacity(), 10);
    EXPECT_EQ(Elements(a), (std::vector<int>{7, 7, 7, 7, 0, 0, 0, 0, 0, 0}));
}

TEST(KxArrayReSizeEdge, ZeroCountWithCapacityKeepsRoomForAppending)
{
    KxArray<int> a(9, 1);
    a.ReSize(0, 5);  // 0 is below a third of 9: a fresh block of 5
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 5);
    a.AddBack(4);
    EXPECT_EQ(Elements(a), std::vector<int>{4});
    EXPECT_EQ(a.GetCapacity(), 5);
}

// ---------------------------------------------------------------- index errors

TEST(KxArrayIndex, OutOfRangeIsIndexErrorWithFileAndLine)
{
    using Op = std::function<void(KxArray<int>&)>;
    // The valid range depends on the operation: access and Remove end at count - 1, while Insert
    // also accepts the count itself, so its first bad index is count + 1. The std::as_const cases
    // reach the const operator[], which has to check the range separately from the writable one.
    const std::vector<std::pair<const char*, Op>> cases = {
        {"[-1]", [](KxArray<int>& a) { a[-1] = 0; }},
        {"[count]", [](KxArray<int>& a) { a[a.GetCount()] = 0; }},
        {"const [-1]", [](KxArray<int>& a) { (void)std::as_const(a)[-1]; }},
        {"const [count]", [](KxArray<int>& a) { (void)std::as_const(a)[a.GetCount()]; }},
        {"Remove(-1)", [](KxArray<int>& a) { a.Remove(-1); }},
        {"Remove(count)", [](KxArray<int>& a) { a.Remove(a.GetCount()); }},
        {"Insert(-1)", [](KxArray<int>& a) { a.Insert(-1, 9); }},
        {"Insert(count + 1)", [](KxArray<int>& a) { a.Insert(a.GetCount() + 1, 9); }},
    };
    for (const auto& [name, op] : cases) {
        SCOPED_TRACE(name);
        // A new array for each case keeps one operation from hiding the effect of another. The
        // contents are compared afterwards because a rejected index must be detected before
        // anything is moved.
        KxArray<int> a;
        Append(a, {1, 2, 3});
        ExpectArrayError(KxErr::IndexError, [&] { op(a); });
        EXPECT_EQ(Elements(a), (std::vector<int>{1, 2, 3})) << "array changed";
    }
}

TEST(KxArrayIndex, EmptyArrayRejectsEveryPosition)
{
    using Op = std::function<void(KxArray<int>&)>;
    const std::vector<std::pair<const char*, Op>> cases = {
        {"[0]", [](KxArray<int>& a) { a[0] = 1; }},
        {"const [0]", [](KxArray<int>& a) { (void)std::as_const(a)[0]; }},
        {"Back", [](KxArray<int>& a) { a.Back() = 1; }},
        {"RmvBack", [](KxArray<int>& a) { a.RmvBack(); }},
        {"Remove(0)", [](KxArray<int>& a) { a.Remove(0); }},
        {"Insert(1)", [](KxArray<int>& a) { a.Insert(1, 1); }},
    };
    for (const auto& [name, op] : cases) {
        SCOPED_TRACE(name);
        KxArray<int> fresh;
        ExpectArrayError(KxErr::IndexError, [&] { op(fresh); });
        // Also tries an array that had an element and lost it. Its storage has been released, and
        // it must reject the same positions as one that was never filled.
        KxArray<int> emptied;
        Append(emptied, {5});
        emptied.RmvBack();
        ExpectArrayError(KxErr::IndexError, [&] { op(emptied); });
    }
}

TEST(KxArrayIndex, SlotsBetweenCountAndCapacityAreOutOfRange)
{
    KxArray<int> a;
    // The second append leaves two spare slots. They hold constructed elements, but the range
    // check goes by the count, so indices 2 and 3 are rejected.
    Append(a, {1, 2});  // capacity 4
    ASSERT_EQ(a.GetCapacity(), 4);
    ExpectArrayError(KxErr::IndexError, [&] { a[2] = 0; });
    ExpectArrayError(KxErr::IndexError, [&] { (void)std::as_const(a)[3]; });
}

// ---------------------------------------------------------------- insert, remove

struct EditCase {
    // One edit, applied to an array holding 10, 20, 30, and the contents expected afterwards.
    const char* what;
    std::function<void(KxArray<int>&)> edit;
    std::vector<int> result;
};

TEST(KxArrayEdit, InsertAndRemoveAtTheEndsAndInTheMiddle)
{
    const std::vector<EditCase> cases = {
        {"Insert(0)", [](KxArray<int>& a) { a.Insert(0, 5); }, {5, 10, 20, 30}},
        {"Insert(1)", [](KxArray<int>& a) { a.Insert(1, 15); }, {10, 15, 20, 30}},
        {"Insert(count) appends", [](KxArray<int>& a) { a.Insert(3, 40); }, {10, 20, 30, 40}},
        {"AddBack", [](KxArray<int>& a) { a.AddBack(40); }, {10, 20, 30, 40}},
        {"Remove(0)", [](KxArray<int>& a) { a.Remove(0); }, {20, 30}},
        {"Remove(1)", [](KxArray<int>& a) { a.Remove(1); }, {10, 30}},
        {"Remove(last)", [](KxArray<int>& a) { a.Remove(2); }, {10, 20}},
        {"RmvBack", [](KxArray<int>& a) { a.RmvBack(); }, {10, 20}},
        {"Back", [](KxArray<int>& a) { a.Back() = 31; }, {10, 20, 31}},
        {"Insert twice in the middle",
         [](KxArray<int>& a) {
             // The higher index goes first so that the lower one still means the same place: 25
             // lands between 20 and 30, then 15 between 10 and 20. In the opposite order, index 2
             // would put 25 before 20.
             a.Insert(2, 25);
             a.Insert(1, 15);
         },
         {10, 15, 20, 25, 30}},
    };
    for (const EditCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Built two ways: with spare slots (appended) and full (sized), so that
        // inserts both fit in place and reallocate.
        KxArray<int> appended;
        // Three appends leave 4 slots, so one insert fits in place; the sized array has exactly 3
        // and must reallocate at once. In the case with two inserts, the appended array
        // reallocates on its second.
        Append(appended, {10, 20, 30});
        KxArray<int> full(3);
        full[0] = 10;
        full[1] = 20;
        full[2] = 30;
        for (KxArray<int>* a : {&appended, &full}) {
            tc.edit(*a);
            EXPECT_EQ(Elements(*a), tc.result);
        }
    }
}

TEST(KxArrayEdit, InsertingAnElementOfTheSameArrayInsertsItsOldValue)
{
    // A full array: the insertion reallocates and shifts the element away.
    KxArray<std::string> a(3);
    a[0] = "zero";
    a[1] = "one";
    a[2] = "two-long-enough-to-live-on-the-heap";
    // The argument refers to a slot of the block that the insertion replaces. Insert therefore has
    // to secure the value before it gives up the old block, otherwise it would read a destroyed
    // string.
    a.Insert(0, std::as_const(a)[2]);
    EXPECT_EQ(Elements(a),
              (std::vector<std::string>{"two-long-enough-to-live-on-the-heap", "zero", "one",
                                        "two-long-enough-to-live-on-the-heap"}));
    // Here the danger is the shift and not a new block: moving elements up puts "one" into slot 3,
    // so a reference read after the shift would insert "one" instead of the long string.
    a.Insert(1, a[3]);  // through the writable reference, with room to spare
    EXPECT_EQ(a[1], "two-long-enough-to-live-on-the-heap");
    EXPECT_EQ(a.GetCount(), 5);
}

TEST(KxArrayEdit, RemoveResetsTheVacatedSlot)
{
    KxArray<int> a;
    Append(a, {1, 2, 3, 4});
    // The elements move down to 2, 3, 4, and slot 3 still held 4 before the move. It has to be
    // reset to the default, which the following resize makes visible as 0.
    a.Remove(0);
    a.ReSize(4, -1);  // back into the slot given up, without reallocating
    EXPECT_EQ(a.GetCapacity(), 4);
    EXPECT_EQ(Elements(a), (std::vector<int>{2, 3, 4, 0}));
}

class KxArrayStorage : public TrackedTest {};

TEST_F(KxArrayStorage, RemovingTheOnlyElementReleasesTheStorage)
{
    KxArray<Tracked> a;
    // The temporary is destroyed at the end of the statement, so the one live instance left is the
    // array's single slot.
    a.AddBack(Tracked(1));
    EXPECT_EQ(Tracked::sLive, 1);
    a.Remove(0);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(Tracked::sLive, 0);
}

TEST_F(KxArrayStorage, RmvBackToEmptyAndClearReleaseTheStorage)
{
    KxArray<Tracked> a;
    for (int i = 0; i < 5; ++i) a.AddBack(Tracked(i));
    EXPECT_EQ(Tracked::sLive, 10);  // capacity 10, every slot constructed
    // Elements 0 to 4 were appended, so 3 becomes the last one. Only the removal that empties the
    // array has to release the block.
    a.RmvBack();
    EXPECT_EQ(a.Back().value, 3);
    while (a.GetCount() > 0) a.RmvBack();
    EXPECT_EQ(Tracked::sLive, 0);

    KxArray<Tracked> b(4);
    b.Clear();
    EXPECT_EQ(b.GetCount(), 0);
    EXPECT_EQ(b.GetCapacity(), 0);
    EXPECT_EQ(Tracked::sLive, 0);
}

TEST_F(KxArrayStorage, ClearOfASharerLeavesTheOtherIntact)
{
    KxArray<Tracked> a(3, Tracked(8));
    {
        // The copy constructor shares the block, so there are 3 live elements and not 6. Clear on
        // b gives up b's share only; destroying the elements there would leave a with a dead
        // block.
        KxArray<Tracked> b(a);
        b.Clear();
        EXPECT_EQ(Tracked::sLive, 3);
    }
    EXPECT_EQ(a[2].value, 8);
}

// ---------------------------------------------------------------- sharing

TEST(KxArrayShare, CopiesShareStorageUntilWritten)
{
    KxArray<int> source;
    Append(source, {1, 2, 3});
    KxArray<int> copied(source);
    KxArray<int> assigned;
    assigned = source;
    EXPECT_EQ(Slot(copied, 0), Slot(source, 0));
    EXPECT_EQ(Slot(assigned, 0), Slot(source, 0));
    // The copy sees the source's count as its capacity; assignment takes the
    // capacity itself.
    EXPECT_EQ(copied.GetCapacity(), 3);
    EXPECT_EQ(assigned.GetCapacity(), 4);

    // The first write through each copy moves it to a block of its own. Both are written before
    // source is read with the writable operator[], so the three different values show that no two
    // arrays still share.
    copied[0] = 100;
    assigned[0] = 200;
    EXPECT_EQ(source[0], 1);
    EXPECT_EQ(copied[0], 100);
    EXPECT_EQ(assigned[0], 200);
    EXPECT_NE(Slot(copied, 0), Slot(source, 0));
    EXPECT_NE(Slot(assigned, 0), Slot(source, 0));
}

TEST(KxArrayShare, WritingTheSourceLeavesCopiesUnchanged)
{
    KxArray<int> source;
    Append(source, {1, 2, 3});
    KxArray<int> a(source), b(a);
    // The array being written is the one that leaves the shared block, even though it created it.
    // The copies a and b keep the old block and its values.
    source[1] = 20;
    EXPECT_EQ(Elements(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Slot(a, 0), Slot(b, 0)) << "the two untouched copies still share";
}

TEST(KxArrayShare, ConstReadsNeverCopy)
{
    KxArray<int> source;
    Append(source, {1, 2, 3});
    const KxArray<int> copy(source);
    const int* before = Slot(source, 0);
    int sum = 0;
    // source is not const, so a plain source[i] would select the writable operator[] and detach
    // it. The sum is 2 * (1 + 2 + 3) = 12, and the addresses must be unchanged afterwards.
    for (int i = 0; i < source.GetCount(); ++i) sum += std::as_const(source)[i] + copy[i];
    EXPECT_EQ(sum, 12);
    EXPECT_EQ(Slot(source, 0), before);
    EXPECT_EQ(Slot(copy, 0), before);
}

TEST(KxArrayShare, EveryWriteOfACopyLeavesTheSourceUnchanged)
{
    // Each entry is a different way to modify an array, and each has to separate from the shared
    // block before it touches an element. A new modifying method of KxArray belongs in this list.
    const std::vector<std::pair<const char*, std::function<void(KxArray<std::string>&)>>> writes = {
        {"operator[]", [](KxArray<std::string>& a) { a[0] = "changed"; }},
        {"Back", [](KxArray<std::string>& a) { a.Back() = "changed"; }},
        {"Insert(0)", [](KxArray<std::string>& a) { a.Insert(0, "new"); }},
        {"Insert(2)", [](KxArray<std::string>& a) { a.Insert(2, "new"); }},
        {"AddBack", [](KxArray<std::string>& a) { a.AddBack("new"); }},
        {"Remove(0)", [](KxArray<std::string>& a) { a.Remove(0); }},
        {"RmvBack", [](KxArray<std::string>& a) { a.RmvBack(); }},
        {"ReSize shrink", [](KxArray<std::string>& a) { a.ReSize(1, -1); }},
        {"ReSize grow", [](KxArray<std::string>& a) { a.ReSize(9, -1); }},
        {"ReSize(0)", [](KxArray<std::string>& a) { a.ReSize(0, -1); }},
        {"Clear", [](KxArray<std::string>& a) { a.Clear(); }},
        {"WriteAccess then write",
         [](KxArray<std::string>& a) {
             a.WriteAccess();
             a[1] = "changed";
         }},
    };
    const std::vector<std::string> original = {"a", "b", "c", "d"};
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        KxArray<std::string> source;
        for (const std::string& s : original) source.AddBack(s);
        KxArray<std::string> copied(source);
        KxArray<std::string> assigned;
        assigned = source;
        // The same write runs on a copy-constructed and an assigned array, because the two take
        // over the capacity differently. Their results must still agree, and source must keep its
        // four elements.
        write(copied);
        write(assigned);
        EXPECT_EQ(Elements(source), original);
        EXPECT_EQ(Elements(copied), Elements(assigned));
    }
}

TEST(KxArrayShare, SelfAssignmentAndReassignmentKeepTheStorage)
{
    KxArray<std::string> a;
    a.AddBack("kept-and-long-enough-to-live-on-the-heap");
    KxArray<std::string>& alias = a;
    // The array is the only holder of its block, so an assignment that released the old storage
    // before taking the new would destroy the string it is about to keep.
    a = alias;
    EXPECT_EQ(a[0], "kept-and-long-enough-to-live-on-the-heap");

    KxArray<std::string> b(a);
    b = a;  // already sharing: the share count must stay balanced
    b = a;
    // If the repeated assignments had left the share count too low, this write could go into the
    // block a still uses, or the Clear below could free a block that b needs.
    b[0] = "b";
    a.Clear();
    EXPECT_EQ(b[0], "b");
}

// A tree level assigned from the children of one of its own entries: the
// assignment releases the entry, and with it the array it reads from.
struct TreeNode {
    // The array's element type is still incomplete at this point, so KxArray must not need the
    // size of its element in its own class layout.
    std::string name;
    KxArray<TreeNode> children;
};

TEST(KxArrayShare, AssigningFromAnArrayInsideAnOwnElement)
{
    KxArray<TreeNode> level;
    {
        // The inner block matters: parent and child are gone when it ends, so the entry in level
        // is left as the only holder of the children. Were parent still alive, it would keep them
        // valid and the test would prove nothing.
        TreeNode parent;
        parent.name = "parent-with-a-name-long-enough-for-the-heap";
        TreeNode child;
        child.name = "child-with-a-name-long-enough-for-the-heap";
        parent.children.AddBack(child);
        level.AddBack(parent);
    }
    // The right side lives inside the block that the assignment releases. The new storage has to
    // be taken over before the old one is dropped, and nothing may be read from the right side
    // after that.
    level = std::as_const(level)[0].children;
    ASSERT_EQ(level.GetCount(), 1);
    EXPECT_EQ(level[0].name, "child-with-a-name-long-enough-for-the-heap");
    EXPECT_EQ(level.GetCapacity(), 1);
}

// A copy that outlives the array it was copied from, built on another thread,
// and written on several at once: the shared count must stay exact.
TEST(KxArrayShare, CopiesMadeAndWrittenOnManyThreads)
{
    KxArray<std::string> source;
    for (int i = 0; i < 50; ++i) source.AddBack(std::string(40, static_cast<char>('a' + i % 26)));
    std::vector<std::thread> threads;
    // Sized before the threads start, so it never reallocates under them, and each thread writes
    // only its own entry. No lock is needed for the vector itself.
    std::vector<KxArray<std::string>> results(8);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                // All threads copy from and release the same shared block at once. The write to
                // mine detaches it, so other still holds the original contents and is what gets
                // stored, replacing the result of the previous round.
                KxArray<std::string> mine(source);
                KxArray<std::string> other;
                other = mine;
                mine[round % 50] = "written";
                results[static_cast<size_t>(t)] = other;
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (const KxArray<std::string>& r : results) EXPECT_EQ(Elements(r), Elements(source));
}

// ---------------------------------------------------------------- KxString elements

TEST(KxArrayStrings, SharedStringsSurviveInsertRemoveAndCopies)
{
    KxArray<KxString> a;
    for (const char* s : {"alpha", "beta", "gamma"}) a.AddBack(KxString(s));
    KxArray<KxString> copy(a);
    // Traced, the array goes from alpha, beta, gamma to alpha, gamma, beta, gamma, and then to
    // gamma, beta, gamma once the first is removed. copy shared the block before these edits and
    // must still begin with alpha.
    a.Insert(1, std::as_const(a)[2]);
    a.Remove(0);
    ASSERT_EQ(a.GetCount(), 3);
    EXPECT_STREQ(a[0].c_str(), "gamma");
    EXPECT_STREQ(a[1].c_str(), "beta");
    EXPECT_STREQ(a[2].c_str(), "gamma");
    EXPECT_STREQ(copy[0].c_str(), "alpha");
    a.ReSize(1, -1);
    a.ReSize(3, -1);
    EXPECT_TRUE(a[2].isEmpty()) << "a slot given up by shrinking holds the empty string";
}

// ---------------------------------------------------------------- dictionary

TEST(KxDictionary, NewKeyAppendsADefaultValueExistingKeyReturnsItsSlot)
{
    KxDictionary<KxString, int> d;
    // GetIndex only searches: the missing "x" is not added, which the count of 3 further down
    // confirms. operator[] does add, so even the read of d["Ink"] on the next line creates entry
    // 0.
    EXPECT_EQ(d.GetIndex("x"), -1);
    EXPECT_EQ(d["Ink"], 0);
    d["Ink"] = 5;
    d["Paper"] = 7;
    d["ink"] = 9;  // keys compare case-sensitively
    EXPECT_EQ(d["Ink"], 5);
    ASSERT_EQ(d.GetCount(), 3);
    EXPECT_EQ(d.GetIndex("Ink"), 0);
    EXPECT_EQ(d.GetIndex("Paper"), 1);
    EXPECT_EQ(d.GetIndex("ink"), 2);
    EXPECT_STREQ(d.GetKey(1).c_str(), "Paper");
    EXPECT_EQ(d.GetValue(2), 9);
    // The error must come from the array's own source, so the dictionary passes the index on to
    // its array and relies on the range check there.
    ExpectArrayError(KxErr::IndexError, [&] { (void)d.GetKey(3); });
}

TEST(KxDictionary, NumberKeysWithClassValues)
{
    KxDictionary<long, std::string> marks;
    marks[4] = "red";
    // Reading the unknown key 12 is enough to append it, which is why the count is 2 although only
    // one value was assigned.
    EXPECT_EQ(marks[12], "") << "a new value slot holds the default value";
    EXPECT_EQ(marks.GetCount(), 2);
    EXPECT_EQ(marks.GetIndex(12), 1);
    marks.Clear();
    EXPECT_EQ(marks.GetCount(), 0);
    EXPECT_EQ(marks.GetIndex(4), -1);
}

TEST(KxDictionary, CopiesShareUntilWritten)
{
    KxDictionary<KxString, int> d;
    d["a"] = 1;
    KxDictionary<KxString, int> assigned;
    assigned = d;
    KxDictionary<KxString, int> copied(d);
    // Covers both kinds of dictionary write: replacing the value of a known key and appending a
    // new one. Neither may reach d, which keeps its single entry with value 1.
    assigned["a"] = 2;
    assigned["b"] = 3;
    copied["a"] = 4;
    EXPECT_EQ(d.GetCount(), 1);
    EXPECT_EQ(d.GetValue(0), 1);
    EXPECT_EQ(assigned.GetValue(0), 2);
    EXPECT_EQ(assigned.GetCount(), 2);
    EXPECT_EQ(copied.GetValue(0), 4);
    // Assigns the dictionary to itself; keys and values must both survive, so the entry added for
    // "b" is read back.
    assigned = *&assigned;
    EXPECT_EQ(assigned.GetValue(1), 3);
}

}  // namespace
