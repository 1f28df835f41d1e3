// The data base tree: paths, typed values, merging and ownership. The text
// form has its own tests (KxDataBaseTextTest.cpp); here it only builds and
// shows trees.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KxDataBase.h"
#include "KxDataBaseTestSupport.h"
#include "KxTestCaseName.h"
#include "KxTestSupport.h"

using namespace kxdbtest;

namespace {

using kxtest::operator<<;

// ---------------------------------------------------------------------------
// Object

TEST(KxDataBase, CastsToItsAncestryOnly)
{
    DBPtr db = NewDB();
    EXPECT_STREQ(db->GetTypeName(), "KxDataBase");
    for (const char* name : {"KxDataBase", "KxObject", "KxCastBase"})
        EXPECT_EQ(db->Cast(name), db.Get()) << name;
    EXPECT_EQ(db->Cast("KxStream"), nullptr);
}

TEST(KxDataBase, ReleasingTheTreeReleasesEverySubDataBaseAndTheInfo)
{
    // The counter is one for the whole process, so the test works with differences: objects that
    // were alive before it started cancel out.
    const int32_t before = KxObject::gCount.load();
    {
        // The inner block ends the life of the smart pointer, so the root has been released by the
        // time the counter is read again.
        DBPtr db = NewDB();
        db->SetString("a/b/c", "1");
        // "a" is found again here and gains "d". The last names, c and e, are entries with a value
        // and no data base below them, so they add nothing to the five objects.
        db->SetString("a/d/e", "2");
        db->SetInfo("Type", "T");
        EXPECT_EQ(KxObject::gCount.load() - before, 5);  // root, a, b, d, info
    }
    EXPECT_EQ(KxObject::gCount.load(), before);
}

// A copy shares its entries until one side writes and shares the sub data
// bases for good.
TEST(KxDataBase, CopySharesEntriesCopyOnWriteAndSubDataBasesForGood)
{
    DBPtr source = Parse("a = 1\nsub = \n{\n\tx = 1\n}\n");
    source->SetInfo("Type", "T");
    DBPtr copy(new KxDataBase(*source.Get()), true);

    EXPECT_EQ(copy->RefCount(), 1);
    // This write gives the copy entries of its own, so the source still reads "1". The write to
    // "sub/x" further down passes through the copy's entry into the one sub data base both trees
    // hold, and so shows in the source as well.
    copy->SetString("a", "2");
    EXPECT_EQ(BytesOf(source->GetString("a", "")), "1");
    EXPECT_EQ(copy->GetDB("sub", false), source->GetDB("sub", false));
    copy->SetString("sub/x", "changed");
    EXPECT_EQ(BytesOf(source->GetString("sub/x", "")), "changed");
    EXPECT_EQ(BytesOf(copy->GetInfo("Type", "")), "T");
    // The copy takes over the line end too: the source was read with LF, while a data base built
    // in memory writes CR.
    EXPECT_EQ(Write(copy), "_DBInfo =\n{\n\tType = T\n}\na = 2\nsub = \n{\n\tx = changed\n}\n");
}

// ---------------------------------------------------------------------------
// Paths

TEST(KxDataBasePath, SetStringCreatesTheLevelsOnTheWay)
{
    DBPtr db = NewDB();
    db->SetString("a/b/c", "1");
    EXPECT_EQ(BytesOf(db->GetString("/a/b/c/", "")), "1");
    ASSERT_EQ(db->GetCount(), 1);
    EXPECT_EQ(BytesOf(db->GetIndexedName(0)), "a");
    KxDataBase* b = db->GetDB("a/b", false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetCount(), 1);
    EXPECT_EQ(b->GetIndexedDB(0), nullptr);
    // Levels made on the way have an empty value, which is written as "a = " with the blank kept,
    // followed by the block. Nothing was read, so the line end is CR.
    EXPECT_EQ(Write(db), "a = \r{\r\tb = \r\t{\r\t\tc = 1\r\t}\r}\r");
}

// Which entry a path reaches, on a tree holding names with '/' and '\'.
TEST(KxDataBasePath, SeparatorsAndBackslashPairs)
{
    DBPtr db = Parse(
        "\"a/b\" = slash\n"
        "a\\/b = escaped-slash\n"
        "a\\\\ = double-backslash\n"
        "\"\" = empty\n"
        "a = \n{\n\tb = below-a\n\t\"\" = empty-below-a\n\t\"\\\\x\" = backslash-x\n}\n"
        "a\\x\\ = stray\n"
        "n = \n{\n\tm = nm\n}\n");
    struct Row {
        const char* path;
        const char* expected;  // "-" when missing
    };
    const Row rows[] = {
        {"a/b", "below-a"},          // '/' separates: never the entry named a/b
        {"a\\/b", "escaped-slash"},  // the pair stays in the compared name
        {"a\\\\", "double-backslash"},
        {"a\\\\/b", "-"},          // '/' after a "\\" pair separates
        {"/n/m/", "nm"},           // leading and trailing '/' ignored
        {"n/m//", "-"},            // "" below m
        {"a//", "empty-below-a"},  // consecutive '/' give an empty name
        {"", "empty"},
        {"/", "empty"},
        {"a\\x\\/b", "-"},  // after a stray '\' the '/' separates
        {"a\\x\\", "stray"},
        {"a/\\x", "backslash-x"},  // a lone '\' stays in the name
        {"a/\\\\x", "-"},          // "\\" is two bytes of the name
        {"missing", "-"},
        {"missing/b", "-"},
        {"a/b/c", "-"},  // b has no sub data base
    };
    // Every entry of the tree has its own value and none of them is "-", so the returned text
    // tells exactly which entry a path reached. Exists has to give the same answer as GetString
    // for the same path.
    for (const Row& row : rows) {
        EXPECT_EQ(BytesOf(db->GetString(row.path, "-")), row.expected) << row.path;
        EXPECT_EQ(db->Exists(row.path), std::string(row.expected) != "-") << row.path;
    }
}

TEST(KxDataBasePath, GetEntryReturnsTheLevelAndIndex)
{
    DBPtr db = Parse("x = 1\ny = 2\n{\n\tz = 3\n}\n");
    // An impossible start value shows that GetEntry sets the index itself, to -1 when nothing is
    // found.
    int index = 99;
    EXPECT_EQ(db->GetEntry("y", index), db.Get());
    EXPECT_EQ(index, 1);
    EXPECT_EQ(db->GetEntry("y/z", index), db->GetDB("y", false));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(db->GetEntry("y/q", index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(db->GetEntry("x/q", index), nullptr);  // x has no sub data base
    EXPECT_EQ(index, -1);

    // With the create flag the same path that just failed succeeds: x gets an empty sub data base
    // and q becomes its entry 0. The returned level is the one holding the last name, not a data
    // base below q.
    KxDataBase* level = db->GetEntry("x/q", index, true);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level, db->GetDB("x", false));  // attached on the way
    EXPECT_EQ(index, 0);
    // y already has a level with z at index 0, so that level is reused and the new entry goes
    // behind it, at index 1.
    EXPECT_EQ(db->GetEntry("y/new", index, true), db->GetDB("y", false));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(db->GetIndex("y"), 1);
    EXPECT_EQ(db->GetIndex("y/z"), -1);  // no path rules
}

// A level found by its exact name: a name that as a path would take the
// next '/' into itself, or be split, stays one level of that name.
TEST(KxDataBasePath, NamedLevelsTakeTheNameAsItStands)
{
    // As a path, "Offset\" followed by "/0" would form the pair "\/" and swallow the separator,
    // "a/b" would be split into two levels, and "" is the empty name. GetNamedDB compares the
    // whole name instead.
    for (const char* name : {"Offset\\", "a/b", "a\\/b", ""}) {
        DBPtr db = NewDB();
        // An entry in front puts the level at index 1, so the checks below cannot pass by hitting
        // index 0 by chance.
        db->SetString("before", "1");
        KxDataBase* level = db->GetNamedDB(name);
        ASSERT_NE(level, nullptr) << name;
        level->SetString("0/Page", "p");
        EXPECT_EQ(db->GetNamedDB(name), level) << name;  // found again, not added
        ASSERT_EQ(db->GetCount(), 2) << name;
        EXPECT_EQ(BytesOf(db->GetIndexedName(1)), name);
        // The name must also survive the text form, so the tree is written, read back and searched
        // by position, which needs no path rules.
        DBPtr back = Parse(Write(db));
        ASSERT_EQ(back->GetCount(), 2) << name;
        EXPECT_EQ(BytesOf(back->GetIndexedName(1)), name);
        EXPECT_EQ(BytesOf(back->GetIndexedDB(1)->GetString("0/Page", "-")), "p") << name;
    }
}

TEST(KxDataBasePath, RepeatedNamesAlwaysMeanTheFirst)
{
    DBPtr db = Parse("x = 1\nx = 2\n");
    EXPECT_EQ(BytesOf(db->GetString("x", "")), "1");
    // Setting finds the same entry as reading does: the first x becomes 3, and the second keeps
    // its value and its place.
    db->SetString("x", "3");
    EXPECT_EQ(Write(db), "x = 3\nx = 2\n");
    EXPECT_EQ(db->GetIndex("x"), 0);
}

TEST(KxDataBasePath, GetDBAttachesOnlyWhenAsked)
{
    DBPtr db = Parse("p = 1\n");
    EXPECT_EQ(db->GetDB("p", false), nullptr);
    EXPECT_EQ(db->GetDB("q", false), nullptr);
    // Attaching leaves the value alone: p stays "1" and gains an empty block, which is written as
    // a pair of braces. Asking again returns the same object, with or without the flag.
    KxDataBase* p = db->GetDB("p", true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetCount(), 0);
    EXPECT_EQ(db->GetDB("p", true), p);
    EXPECT_EQ(db->GetDB("p", false), p);
    // Both missing levels are made, "new" and "deeper", and "deeper" has a data base although it
    // holds no entries.
    EXPECT_NE(db->GetDB("new/deeper", true), nullptr);
    EXPECT_EQ(Write(db), "p = 1\n{\n}\nnew = \n{\n\tdeeper = \n\t{\n\t}\n}\n");
}

// Creating from a path is bounded like reading: what a path creates can be
// written and read back, and a path that would nest deeper is error 19 and
// creates nothing. `extra` is how far below the path's last entry the
// operation creates.
struct DeepPathRow {
    // Used as the name of the generated test case, so it must be unique in the table and consist
    // of letters, digits or underscores, as gtest requires.
    const char* name;
    int extra;
    // A plain function pointer, which the lambdas in the table convert to as long as they capture
    // nothing. Whatever an operation needs has to come from its two parameters.
    void (*create)(KxDataBase& db, const KxString& path);
};

// For most operations the last name of the path is a plain entry, so extra is 0. GetDB also
// attaches a data base below that entry, and SetInfo starts one level down because the info is
// itself a block of the root; both need one level more.
const DeepPathRow kDeepPathRows[] = {
    {"SetString", 0, [](KxDataBase& db, const KxString& p) { db.SetString(p, "v"); }},
    {"SetInt", 0, [](KxDataBase& db, const KxString& p) { db.SetInt(p, 1); }},
    {"SetDouble", 0, [](KxDataBase& db, const KxString& p) { db.SetDouble(p, 0.5, nullptr); }},
    {"SetBoolean", 0, [](KxDataBase& db, const KxString& p) { db.SetBoolean(p, true); }},
    {"GetStringStoring", 0, [](KxDataBase& db, const KxString& p) { db.GetString(p, "d", true); }},
    {"GetBooleanStoring", 0,
     [](KxDataBase& db, const KxString& p) { db.GetBoolean(p, true, true); }},
    {"GetEntryCreating", 0,
     [](KxDataBase& db, const KxString& p) {
         int index;
         db.GetEntry(p, index, true);
     }},
    {"GetDBCreating", 1, [](KxDataBase& db, const KxString& p) { db.GetDB(p, true); }},
    {"SetInfo", 1, [](KxDataBase& db, const KxString& p) { db.SetInfo(p, "v"); }},
};

// `levels` names below a first one: "a/a/.../a", optionally with a leading
// and a trailing '/', which do not count.
KxString PathBelow(int levels, bool slashes)
{
    // With levels = 2 this gives "a/a/a", or "/a/a/a/" with slashes. There are levels + 1 names,
    // and each name but the last needs a data base below it, so the count of levels equals the
    // count of nested blocks.
    std::string path = slashes ? "/a" : "a";
    for (int i = 0; i < levels; ++i) path += "/a";
    return K(slashes ? path + "/" : path);
}

class KxDataBaseDeepPath : public testing::TestWithParam<DeepPathRow> {};

TEST_P(KxDataBaseDeepPath, CreatesWhatReadsBackAndRefusesDeeper)
{
    const DeepPathRow& row = GetParam();
    // The longest path that still fits. For SetString it makes exactly kMaxReadDepth nested
    // blocks; for GetDB the path is one name shorter, because the data base attached at its end is
    // the last permitted block.
    const int deepest = KxDataBase::kMaxReadDepth - row.extra;
    for (bool slashes : {false, true}) {
        DBPtr db = NewDB();
        row.create(*db.Get(), PathBelow(deepest, slashes));
        const std::string written = Write(db);
        // Reading applies the same limit, so a tree that was created one level too deep would
        // raise an error here instead of giving its text back.
        EXPECT_EQ(Write(Parse(written)), written) << slashes;

        // The first value is the smallest path that must be refused, the second is far beyond the
        // limit. Together they cover the exact boundary and very long paths.
        for (int levels : {deepest + 1, 50000}) {
            DBPtr refused = NewDB();
            const KxError error =
                ErrorOf([&] { row.create(*refused.Get(), PathBelow(levels, slashes)); });
            EXPECT_EQ(error.GetCode(), KxErr::FormatErr) << levels;
            // The depth has to be checked before the first level is made. A check made on the way
            // down would leave the upper levels behind, and the text would not be empty.
            EXPECT_EQ(Write(refused), "") << levels << " created something";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, KxDataBaseDeepPath, ::testing::ValuesIn(kDeepPathRows),
                         [](const ::testing::TestParamInfo<DeepPathRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(KxDataBasePath, IndexedAccessOutsideTheLevelIsError7)
{
    DBPtr db = Parse("a = 1\n");
    // The level has one entry, so 0 is the single valid index. The values test one step below, one
    // step above and far above.
    for (int index : {-1, 1, 100}) {
        EXPECT_EQ(ErrorOf([&] { db->GetIndexedName(index); }).GetCode(), KxErr::IndexError)
            << index;
        EXPECT_EQ(ErrorOf([&] { db->GetIndexedDB(index); }).GetCode(), KxErr::IndexError) << index;
    }
}

TEST(KxDataBase, ClearKeepsTheInfoAndTheLineEnd)
{
    DBPtr db = Parse("_DBInfo =\r\n{\r\n\tType = T\r\n}\r\na = 1\r\nb = 2\r\n");
    db->Clear();
    EXPECT_EQ(db->GetCount(), 0);
    EXPECT_EQ(BytesOf(db->GetInfo("Type", "")), "T");
    // Clear drops the entries but not the remembered line end, so the entry added afterwards is
    // written with CR LF like the text that was read before.
    db->SetString("c", "3");
    EXPECT_EQ(Write(db), "_DBInfo =\r\n{\r\n\tType = T\r\n}\r\nc = 3\r\n");
}

TEST(KxDataBase, InfoIsMadeOnFirstSet)
{
    DBPtr db = NewDB();
    // Reading a missing info returns the default and does not make one. After the two sets the
    // info is still not an entry: the count stays 0, though it is written as a block ahead of the
    // entries.
    EXPECT_EQ(BytesOf(db->GetInfo("Type", "none")), "none");
    db->SetInfo("Type", "StringDB");
    db->SetInfo("Version", "2");
    EXPECT_EQ(BytesOf(db->GetInfo("Type", "")), "StringDB");
    EXPECT_EQ(db->GetCount(), 0);
    EXPECT_EQ(Write(db), "_DBInfo =\r{\r\tType = StringDB\r\tVersion = 2\r}\r");
}

// ---------------------------------------------------------------------------
// Typed values, in the "C" locale and under a comma-decimal LC_NUMERIC

enum class NumericLocale { C, Comma };

// A failed case names its locale, as the case's name does.
void PrintTo(NumericLocale locale, std::ostream* out)
{
    *out << (locale == NumericLocale::C ? "C" : "Comma");
}

// Runs each of its tests once per locale. The expected texts and numbers are the same in both
// runs, which is the point: the results must not depend on LC_NUMERIC.
class KxDataBaseValues : public ::testing::TestWithParam<NumericLocale> {
protected:
    void SetUp() override
    {
        if (GetParam() == NumericLocale::Comma) {
            mComma.reset(new kxtest::CommaDecimalLocale);
            // A machine without such a locale skips the case. Skipping in SetUp also keeps the
            // test body from running, so the case is not reported as passed under the wrong
            // locale.
            if (!mComma->Installed())
                GTEST_SKIP() << "no comma-decimal locale installed";
            // Proves that the locale is really in effect for the C library: 0.5 must print as
            // "0,5". Without this check the comma cases could pass while running with a decimal
            // point.
            char probe[16];
            std::snprintf(probe, sizeof probe, "%.1f", 0.5);
            ASSERT_STREQ(probe, "0,5") << "the locale does not use a decimal comma";
        }
    }
    // Stays null in the C case. gtest makes a new fixture for every test, so the object lives for
    // one test and goes away with the fixture.
    std::unique_ptr<kxtest::CommaDecimalLocale> mComma;
};

TEST_P(KxDataBaseValues, SetDoubleStoresPlainCText)
{
    struct Row {
        double value;
        const char* fmt;
        const char* stored;
    };
    // A null format drops trailing zeros and a bare point, so 2.0 gives "2", and it uses no
    // exponent, so 1e-7 gives "0". A given format is kept as it is: "%.3f" stores "2.000". The
    // point stays a point in both locales.
    const Row rows[] = {
        {0.5, nullptr, "0.5"},
        {0.25, nullptr, "0.25"},
        {2.0, nullptr, "2"},
        {1e-7, nullptr, "0"},
        {-1.5, nullptr, "-1.5"},
        {100.0, nullptr, "100"},
        {1234567.125, nullptr, "1234567.125"},
        {3.14159, "%.2f", "3.14"},
        {2.0, "%.3f", "2.000"},
        {0.5, "%g", "0.5"},
    };
    for (const Row& row : rows) {
        // SetDouble leaves a text alone that already reads as the value, so each row starts with
        // an empty data base and cannot see the text of an earlier row.
        DBPtr db = NewDB();
        db->SetDouble("v", row.value, row.fmt);
        EXPECT_EQ(BytesOf(db->GetString("v", "")), row.stored)
            << row.value << " " << (row.fmt ? row.fmt : "null");
    }
}

TEST_P(KxDataBaseValues, SetDoubleWritesNothingWhenTheValueReadsTheSame)
{
    DBPtr db = NewDB();
    db->SetDouble("v", 0.5, nullptr);
    // The stored "0.5" already reads as 0.5, so the new format is not applied and the text does
    // not turn into "0.500". Only a different value, like 0.75 below, is written with its format.
    db->SetDouble("v", 0.5, "%.3f");
    EXPECT_EQ(BytesOf(db->GetString("v", "")), "0.5");
    db->SetString("w", "0,5");  // reads as 0.5 too
    db->SetDouble("w", 0.5, nullptr);
    EXPECT_EQ(BytesOf(db->GetString("w", "")), "0,5");
    db->SetDouble("w", 0.75, "%.3f");
    EXPECT_EQ(BytesOf(db->GetString("w", "")), "0.750");
}

TEST_P(KxDataBaseValues, GetDoubleAcceptsAComma)
{
    // The default 9 is returned for a missing entry only; "abc" is present and reads as 0. In
    // "1,000.5" the comma becomes the point, giving "1.000.5", and the number ends at the second
    // point, hence 1.0.
    DBPtr db = Parse("a = 0,5\nb = 3.25\nc = 1,000.5\nd = abc\ne = -2,75e1\n");
    EXPECT_DOUBLE_EQ(db->GetDouble("a", 9), 0.5);
    EXPECT_DOUBLE_EQ(db->GetDouble("b", 9), 3.25);
    EXPECT_DOUBLE_EQ(db->GetDouble("c", 9), 1.0);  // only the first ',' is a point
    EXPECT_DOUBLE_EQ(db->GetDouble("d", 9), 0.0);
    EXPECT_DOUBLE_EQ(db->GetDouble("e", 9), -27.5);
    EXPECT_DOUBLE_EQ(db->GetDouble("missing", 9), 9.0);
}

TEST_P(KxDataBaseValues, IntegersAndBooleans)
{
    DBPtr db = Parse(
        "n = abc\nbig = 99999999999\nneg = -12\nt1 = TRUE\nt2 = 1\nf1 = yes\nf2 = 2\nf3 = \n");
    // As with doubles, an entry that is present but no number gives 0, not the default.
    EXPECT_EQ(db->GetInt("n", 7), 0);
    EXPECT_EQ(db->GetInt("missing", 7), 7);
    EXPECT_EQ(db->GetInt("big", 7), 2147483647);  // clamped to 32 bits
    EXPECT_EQ(db->GetInt("neg", 7), -12);
    for (const char* path : {"t1", "t2"}) EXPECT_TRUE(db->GetBoolean(path, false)) << path;
    // The default passed here is true, so a false result shows that the text decided: anything
    // present other than "true" in any case or "1" counts as false, even an empty value.
    for (const char* path : {"f1", "f2", "f3"}) EXPECT_FALSE(db->GetBoolean(path, true)) << path;
    EXPECT_TRUE(db->GetBoolean("missing", true));

    // Written as a difference because 2147483648 does not fit an int, so its negated literal would
    // have a wider type.
    db->SetInt("i", -2147483647 - 1);
    db->SetBoolean("b", true);
    db->SetBoolean("c", false);
    EXPECT_EQ(BytesOf(db->GetString("i", "")), "-2147483648");
    EXPECT_EQ(BytesOf(db->GetString("b", "")), "true");
    EXPECT_EQ(BytesOf(db->GetString("c", "")), "false");
}

INSTANTIATE_TEST_SUITE_P(Locales, KxDataBaseValues,
                         ::testing::Values(NumericLocale::C, NumericLocale::Comma),
                         [](const ::testing::TestParamInfo<NumericLocale>& info) {
                             return testing::PrintToString(info.param);
                         });

TEST(KxDataBase, GettersStoreTheDefaultOnlyWhenAsked)
{
    DBPtr db = Parse("present = x\n");
    EXPECT_EQ(BytesOf(db->GetString("a/b", "d", false)), "d");
    EXPECT_FALSE(db->Exists("a"));
    // Storing creates the missing level "a" as well. From then on the stored "d" wins over
    // whatever default a later call passes.
    EXPECT_EQ(BytesOf(db->GetString("a/b", "d", true)), "d");
    EXPECT_EQ(BytesOf(db->GetString("a/b", "other")), "d");
    EXPECT_EQ(BytesOf(db->GetString("present", "d", true)), "x");

    EXPECT_TRUE(db->GetBoolean("flag", true, true));
    EXPECT_EQ(BytesOf(db->GetString("flag", "")), "true");
    // "x" is not a true value, so the result is false although the default is true, and the entry
    // keeps its text because it exists.
    EXPECT_FALSE(db->GetBoolean("present", true, true));
    EXPECT_EQ(BytesOf(db->GetString("present", "")), "x");
}

// ---------------------------------------------------------------------------
// Merging

struct MergeRow {
    const char* name;
    const char* target;
    const char* other;
    bool append;
    const char* expected;
};

void PrintTo(const MergeRow& row, std::ostream* out)
{
    *out << row.name;
}

class KxDataBaseMerge : public ::testing::TestWithParam<MergeRow> {};

TEST_P(KxDataBaseMerge, GivesTheExpectedTree)
{
    const MergeRow& row = GetParam();
    DBPtr target = Parse(row.target);
    DBPtr other = Parse(row.other);
    // Taken before the merge, so that a change to the source made by the merge shows up in the
    // last check.
    const std::string otherText = Write(other);
    target->MergeDB(other.Get(), row.append, false);
    EXPECT_EQ(Write(target), row.expected);
    EXPECT_EQ(Write(other), otherText) << "the source changed";
}

// Repeated names are paired by occurrence. With target a, b, a and other a = x, y, z, the first
// two values go to the first and second a, and z finds no partner and is added at the end. Names
// are compared whole: an entry named a/b is added beside a and does not reach the b below it. With
// append set, nothing is paired and everything is added.
const MergeRow kMergeRows[] = {
    {"SetsTheFirstOfARepeatedName", "a = 0\na = 5\n", "a = 1\n", false, "a = 1\na = 5\n"},
    {"AppendsEvenWhenTheNameExists", "a = 0\na = 5\n", "a = 1\n", true, "a = 0\na = 5\na = 1\n"},
    {"RepeatedNamesMatchByPosition", "a = 0\nb = 1\na = 5\n", "a = x\na = y\na = z\n", false,
     "a = x\nb = 1\na = y\na = z\n"},
    {"ChildrenGoToTheirOwnEntry", "x = \n", "x = 1\n{\n\tp = 1\n}\nx = 2\n{\n\tq = 2\n}\n", false,
     "x = 1\n{\n\tp = 1\n}\nx = 2\n{\n\tq = 2\n}\n"},
    {"ChildrenGoToTheAppendedEntry", "x = 0\n{\n\tkeep = 1\n}\n",
     "x = 1\n{\n\tp = 1\n}\nx = 2\n{\n\tq = 2\n}\n", true,
     "x = 0\n{\n\tkeep = 1\n}\nx = 1\n{\n\tp = 1\n}\nx = 2\n{\n\tq = 2\n}\n"},
    {"SubDataBasesMergeRecursively", "a = \n{\n\tc = 2\n\tb = 0\n}\n", "a = \n{\n\tb = 1\n}\n",
     false, "a = \n{\n\tc = 2\n\tb = 1\n}\n"},
    {"NamesWithSlashesStayWhole", "a = \n{\n\tb = old\n}\n", "\"a/b\" = 1\n", false,
     "a = \n{\n\tb = old\n}\na/b = 1\n"},
    {"NamesWithBackslashesStayWhole", "a\\/b = old\n", "a\\/b = new\n\"a\\\\\" = 2\n", false,
     "a\\/b = new\na\\ = 2\n"},
    {"EmptyOtherDoesNothing", "a = 1\n", "", true, "a = 1\n"},
    {"IntoACopyOfItselfChangesNothing", "x = 1\n{\n\tp = 1\n}\nx = 2\n{\n\tq = 2\n}\ny = 3\n",
     "x = 1\n{\n\tp = 1\n}\nx = 2\n{\n\tq = 2\n}\ny = 3\n", false,
     "x = 1\n{\n\tp = 1\n}\nx = 2\n{\n\tq = 2\n}\ny = 3\n"},
};

INSTANTIATE_TEST_SUITE_P(Rows, KxDataBaseMerge, ::testing::ValuesIn(kMergeRows),
                         [](const ::testing::TestParamInfo<MergeRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(KxDataBaseMergeSelf, MergingIntoItselfIsANoOp)
{
    const std::string text = "_DBInfo =\n{\n\tT = 1\n}\nx = 1\n{\n\tp = 1\n}\nx = 2\ny = \n{\n}\n";
    for (bool append : {false, true}) {
        for (bool copyInfo : {false, true}) {
            DBPtr db = Parse(text);
            // With append set, a merge that did not notice the shared object would add every entry
            // a second time while walking the same list.
            db->MergeDB(db.Get(), append, copyInfo);
            EXPECT_EQ(Write(db), text) << append << copyInfo;
            // A sub data base shared by both sides is the same case one level down.
            DBPtr other = Parse("x = 1\n");
            other->GetDB("x", true);
            // Copying shares sub data bases, so target and other hold the same object below x and
            // the merge meets it when it goes down one level.
            DBPtr target(new KxDataBase(*other.Get()), true);
            target->MergeDB(other.Get(), false, copyInfo);
            EXPECT_EQ(Write(target), "x = 1\n{\n}\n");
        }
    }
}

TEST(KxDataBaseMergeSelf, NullOtherDoesNothing)
{
    DBPtr db = Parse("a = 1\n");
    db->MergeDB(nullptr, true, true);
    EXPECT_EQ(Write(db), "a = 1\n");
}

TEST(KxDataBaseMergeInfo, CopyInfoReplacesTheInfoWithACopy)
{
    DBPtr target = Parse("_DBInfo =\n{\n\tType = Old\n\tOnlyOld = 1\n}\n");
    DBPtr other = Parse("_DBInfo =\n{\n\tType = New\n}\nk = v\n");

    DBPtr withoutCopy = Parse("");
    withoutCopy->MergeDB(other.Get(), false, false);
    EXPECT_EQ(BytesOf(withoutCopy->GetInfo("Type", "none")), "none");

    // The whole info is replaced, not merged entry by entry: OnlyOld is gone afterwards because
    // other's info does not have it.
    target->MergeDB(other.Get(), false, true);
    EXPECT_EQ(BytesOf(target->GetInfo("Type", "")), "New");
    EXPECT_EQ(BytesOf(target->GetInfo("OnlyOld", "gone")), "gone");
    other->SetInfo("Type", "Changed");  // the copy does not follow
    EXPECT_EQ(BytesOf(target->GetInfo("Type", "")), "New");

    // Nothing at all happens when other has no entries, not even the info.
    DBPtr infoOnly = Parse("_DBInfo =\n{\n\tType = InfoOnly\n}\n");
    target->MergeDB(infoOnly.Get(), false, true);
    EXPECT_EQ(BytesOf(target->GetInfo("Type", "")), "New");
}

TEST(KxDataBaseMergeInfo, AfterClearAMergeCopiesUniqueNames)
{
    const std::string text = "a = 1\nb = \n{\n\tc = 2\n\td = \n\t{\n\t\te = 3\n\t}\n}\n";
    DBPtr other = Parse(text);
    DBPtr target = Parse("old = 1\n");
    // Leaves no entries to pair with, so the merge adds all of them. The LF remembered from "old =
    // 1" survives, and the comparison with the LF text below relies on that.
    target->Clear();
    target->MergeDB(other.Get(), false, false);
    EXPECT_EQ(Write(target), text);
    // The sub data bases are the target's own.
    EXPECT_NE(target->GetDB("b", false), other->GetDB("b", false));
}

}  // namespace
