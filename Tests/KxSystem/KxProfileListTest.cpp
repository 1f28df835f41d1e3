/*
 * Checks a profile list that holds one entry per file name, the last part of the path, unless
 * duplicates are allowed. Entries go in as file specs or as whole info records. When a name is
 * already present, the full name that sorts first stays, in the slot of the old entry. The tests
 * read the result back by index and by name, so they fix the order of the entries as well as their
 * content.
 */
#include "KxProfileList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KxTestSupport.h"

namespace {

std::vector<std::string> FullNames(const KxProfileList& list)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetProfile(i).GetFullName().c_str());
    return names;
}

}  // namespace

TEST(KxProfileListTest, KeepsTheFirstSortingFullNameOfEachFileName)
{
    const struct {
        std::vector<const char*> added;
        bool allowDuplicates;
        std::vector<std::string> kept;
    } cases[] = {
        {{"/b/x.icc", "/a/x.icc"}, false, {"/a/x.icc"}},
        {{"/a/x.icc", "/b/x.icc"}, false, {"/a/x.icc"}},
        {{"/a/x.icc", "/a/y.icc", "/0/x.icc"}, false, {"/0/x.icc", "/a/y.icc"}},
        {{"/b/x.icc", "/a/x.icc"}, true, {"/b/x.icc", "/a/x.icc"}},
        {{"/a/x.icc", "/a/X.icc"}, false, {"/a/x.icc", "/a/X.icc"}},  // names differ in case
        {{"/a/x.icc", "/a/b/x.icc"},
         false,
         {"/a/b/x.icc"}},  // a prefix sorts first: "/a/b" < "/a/x"
        {{"/z\xE9/x.icc", "/za/x.icc"}, false, {"/za/x.icc"}},  // bytes compare unsigned
    };
    for (const auto& c : cases) {
        KxProfileList list;
        // The order of the calls matters. In the third case "/0/x.icc" comes last, finds x.icc at
        // index 0 and takes that slot because "/0" sorts before "/a", which leaves y.icc at index
        // 1.
        for (const char* name : c.added) list.AddProfile(KxFileSpec(name), c.allowDuplicates);
        EXPECT_EQ(FullNames(list), c.kept) << c.added.front() << " ... " << c.added.back();
    }
}

TEST(KxProfileListTest, ReplacingAnEntryTakesTheWholeRecord)
{
    KxProfileList list;
    list.AddProfile(KxFileSpec("/b/x.icc"), false);
    KxFileInfo info(KxFileSpec("/a/x.icc"));
    info.number1 = 7;
    info.flag = false;
    // The record replaces the entry because "/a/x.icc" sorts before "/b/x.icc". An append would
    // make the count 2.
    list.AddProfileInfo(info, false);

    ASSERT_EQ(list.GetCount(), 1);
    const KxFileSpec kept = list.GetProfile(0);
    EXPECT_EQ(std::string(kept.GetFullName().c_str()), "/a/x.icc");
    EXPECT_EQ(kept.GetTypeID(), KxFourCharCode("prof"));
    EXPECT_EQ(kept.GetCreatorID(), KxFourCharCode("sync"));
}

TEST(KxProfileListTest, LookupsAndBounds)
{
    KxProfileList list;
    EXPECT_EQ(list.FindName("x.icc"), -1);
    list.AddProfile(KxFileSpec("/a/x.icc"), false);
    list.AddProfile(KxFileSpec("/a/y.icc"), false);
    EXPECT_EQ(list.FindName("y.icc"), 1);
    EXPECT_EQ(list.FindName("Y.icc"), -1);

    // Two entries make 0 and 1 valid, so -1 and 2 are the nearest indexes outside on either side.
    for (int32_t index : {-1, 2})
        EXPECT_EQ(kxtest::ErrorCodeOf([&] { list.GetProfile(index); }), KxErr::IndexError) << index;

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(kxtest::ErrorCodeOf([&] { list.GetProfile(0); }), KxErr::IndexError);
}

TEST(KxFileInfoTest, KeepsTheSpecsTypeAndCreatorAsTheyAre)
{
    KxFileSpec spec("/p/x.icc");
    spec.SetName("renamed");  // no extension: prof and sync stay
    const KxFileInfo fromSpec(spec);
    EXPECT_EQ(std::string(fromSpec.GetFullName().c_str()), "/p/renamed");
    EXPECT_EQ(fromSpec.GetTypeID(), KxFourCharCode("prof"));
    EXPECT_EQ(fromSpec.GetCreatorID(), KxFourCharCode("sync"));

    const KxFileInfo fromName("x.icc");
    EXPECT_EQ(fromName.GetTypeID(), KxFourCharCode("prof"));
    EXPECT_TRUE(fromName.flag);
    EXPECT_EQ(fromName.number1, 0u);
    EXPECT_EQ(fromName.number2, 0u);
}
