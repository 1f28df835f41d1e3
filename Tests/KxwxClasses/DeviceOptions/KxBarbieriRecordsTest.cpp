// What the barbieri wizard reads from and writes to the library, without a
// window, and its pictures as images.
#include <gtest/gtest.h>

#include "BarbieriWizardBitmaps.h"
#include "KxBarbieriRecords.h"

namespace {

// Checks the plain functions that turn option records, code lists, corner lists, typed coordinates
// and head commands into values or text, and then the pictures fetched by index. Table-driven
// cases name the failing input in their message. The option record is also written and read back,
// so that writer and reader stay in step. No test shares state with another, so they may run in
// any order.
TEST(KxBarbieriRecordsTest, TargetOptionsRecordReadsTenWordsMissingOnesAsZero)
{
    // A word that is no number still takes up its place: in "12 x 300" the x reads as 0 and 300
    // stays in field 2. Leading digits count, so "9x" reads as 9, and a run of blanks separates
    // only once.
    const struct {
        const char* record;
        int32_t expected[kBarbieriReceivedOptions];
    } cases[] = {
        {"96 -1 420 -1 -1 4 -1 -1 2 -1", {96, -1, 420, -1, -1, 4, -1, -1, 2, -1}},
        {"12 x 300", {12, 0, 300, 0, 0, 0, 0, 0, 0, 0}},
        {"  7   8 9x", {7, 8, 9, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        int32_t fields[kBarbieriReceivedOptions] = {};
        ASSERT_TRUE(KxBarbieriReadTargetOptions(c.record, fields)) << c.record;
        for (int i = 0; i < kBarbieriReceivedOptions; ++i)
            EXPECT_EQ(fields[i], c.expected[i]) << c.record << " word " << i;
    }
    // Filled with 5 rather than 0, so that a reader clearing the fields before refusing an empty
    // record would be noticed.
    int32_t untouched[kBarbieriReceivedOptions] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_FALSE(KxBarbieriReadTargetOptions(KxString(), untouched));
    EXPECT_EQ(untouched[0], 5);
}

TEST(KxBarbieriRecordsTest, SentRecordHoldsElevenBlankSeparatedFields)
{
    // One field more is sent than is received. The reader accepts the longer text and the final 1
    // has no place in its ten fields, so only those ten are compared.
    const int32_t fields[kBarbieriSentOptions] = {96, -1, 420, -1, -1, 4, -1, -1, 2, -1, 1};
    const KxString text = KxBarbieriTargetOptionsText(fields);
    EXPECT_STREQ(text.c_str(), "96 -1 420 -1 -1 4 -1 -1 2 -1 1");
    int32_t back[kBarbieriReceivedOptions] = {};
    ASSERT_TRUE(KxBarbieriReadTargetOptions(text, back));
    for (int i = 0; i < kBarbieriReceivedOptions; ++i) EXPECT_EQ(back[i], fields[i]);
}

// Each code is one token: a "10" or a translated name with digits in it is
// never taken apart.
TEST(KxBarbieriRecordsTest, CodesMapTokenByToken)
{
    // The double blank yields no empty code, hence five. The 10 matches no known code as a whole
    // and comes back as it is, not as names for 1 and 0.
    const KxArray<KxString> codes = KxBarbieriCodes("0 1  2 3 10");
    ASSERT_EQ(codes.GetCount(), 5);
    const char* names[] = {"M0", "M1", "M2", "Custom", "10"};
    for (int i = 0; i < codes.GetCount(); ++i)
        EXPECT_STREQ(KxBarbieriConditionName(codes[i]).c_str(), names[i]) << i;
    EXPECT_STREQ(KxBarbieriApertureName("-1").c_str(), "Manual");
    EXPECT_STREQ(KxBarbieriApertureName("0").c_str(), "Default");
    EXPECT_STREQ(KxBarbieriApertureName("10mm").c_str(), "10mm");
    EXPECT_EQ(KxBarbieriCodes(KxString()).GetCount(), 0);
}

TEST(KxBarbieriRecordsTest, CornersAreNormalisedToFourLines)
{
    // Numbers pair up in reading order, whether tabs, blanks or line ends part them. A pair with a
    // word or a negative number becomes -1 -1 as a whole but keeps its line, so 50 60 stays third.
    // The fourth line is -1 -1 even when 7 8 was given.
    const struct {
        const char* name;
        const char* corners;
        const char* normal;
    } cases[] = {
        {"none", "", "-1\t-1\n-1\t-1\n-1\t-1\n-1\t-1"},
        {"complete", "10\t20\n30\t40\n50\t60\n-1\t-1", "10\t20\n30\t40\n50\t60\n-1\t-1"},
        {"two, CR line ends", "10\t20\r\n30\t40", "10\t20\n30\t40\n-1\t-1\n-1\t-1"},
        {"fourth corner set", "1 2 3 4 5 6 7 8", "1\t2\n3\t4\n5\t6\n-1\t-1"},
        {"garbage and negative", "a\tb\n-5\t7\n50\t60", "-1\t-1\n-1\t-1\n50\t60\n-1\t-1"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(KxBarbieriNormalCorners(c.corners).c_str(), c.normal) << c.name;
}

// The first corner positioned without any corners from the library is kept.
TEST(KxBarbieriRecordsTest, StoringACornerKeepsTheOthers)
{
    EXPECT_STREQ(KxBarbieriStoreCorner("", 0, 15, 25).c_str(), "15\t25\n-1\t-1\n-1\t-1\n-1\t-1");
    EXPECT_STREQ(KxBarbieriStoreCorner("10\t20\n30\t40\n50\t60\n-1\t-1", 1, 100, 200).c_str(),
                 "10\t20\n100\t200\n50\t60\n-1\t-1");
    int32_t x = 0;
    int32_t y = 0;
    EXPECT_TRUE(KxBarbieriCorner("10\t20\n30\t40", 1, x, y));
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    // A missing corner overwrites the 30 left in x with -1, so a caller can't count on its former
    // value after a false result.
    EXPECT_FALSE(KxBarbieriCorner("10\t20", 1, x, y));
    EXPECT_EQ(x, -1);
}

TEST(KxBarbieriRecordsTest, OnlyIntegersArePositions)
{
    // The whole text must be one number, blanks around it aside: "12a" fails here, though an
    // option record would take its digits. 99999999999 exceeds 32 bits and is refused, not
    // wrapped. The value of a refused row is not compared.
    const struct {
        const char* text;
        bool number;
        int32_t value;
    } cases[] = {{"120", true, 120}, {" -15 ", true, -15}, {"+7", true, 7},
                 {"", false, 0},     {"  ", false, 0},     {"12a", false, 0},
                 {"1.5", false, 0},  {"-", false, 0},      {"99999999999", false, 0}};
    for (const auto& c : cases) {
        int32_t value = 0;
        EXPECT_EQ(KxBarbieriIsCoordinate(c.text, value), c.number) << '"' << c.text << '"';
        if (c.number) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(KxBarbieriRecordsTest, HeadCommandTexts)
{
    EXPECT_STREQ(KxBarbieriAbsCommand(30, 40).c_str(), "ABS\t30\t40");
    EXPECT_STREQ(KxBarbieriRelCommand(-20, 0).c_str(), "REL\t-20\t0");
}

TEST(KxBarbieriRecordsTest, PicturesHaveTheirSizesAndKinds)
{
    const struct {
        unsigned long index;
        int width;
        int height;
        bool alpha;
    } cases[] = {{0, 16, 15, false},   {kBarbieriBlankImageId, 16, 15, false},
                 {1, 180, 120, false}, {2, 180, 120, false},
                 {3, 180, 120, false}, {4, 32, 32, true},
                 {5, 32, 32, true},    {6, 32, 32, true},
                 {7, 32, 32, true},    {8, 32, 32, true}};
    for (const auto& c : cases) {
        const wxImage image = KxBarbieriWizardImage(c.index);
        ASSERT_TRUE(image.IsOk()) << c.index;
        EXPECT_EQ(image.GetWidth(), c.width) << c.index;
        EXPECT_EQ(image.GetHeight(), c.height) << c.index;
        EXPECT_EQ(image.HasAlpha(), c.alpha) << c.index;
    }
    const wxImage blank = KxBarbieriWizardImage(0);
    // This picture has no alpha channel, so its transparency rests on the mask alone.
    ASSERT_TRUE(blank.HasMask());
    for (int y = 0; y < blank.GetHeight(); ++y)
        for (int x = 0; x < blank.GetWidth(); ++x) EXPECT_TRUE(blank.IsTransparent(x, y));
    // The arrows point where they say: the tip's side is painted, the
    // opposite edge's centre is not.
    const wxImage left = KxBarbieriWizardImage(kBarbieriArrowLeftImage);
    // Points are x, y in a 32 by 32 picture: 4, 16 lies near the left edge at half height, and 31,
    // 2 on the right edge near the top. The up arrow uses the same points with x and y swapped.
    EXPECT_GT(left.GetAlpha(4, 16), 0);
    EXPECT_EQ(left.GetAlpha(31, 2), 0);
    const wxImage up = KxBarbieriWizardImage(kBarbieriArrowUpImage);
    EXPECT_GT(up.GetAlpha(16, 4), 0);
    EXPECT_EQ(up.GetAlpha(2, 31), 0);
    // An unknown index gives an invalid image instead of a substitute; 9 is the first past the
    // last picture.
    for (unsigned long other : {9ul, 12ul, 20175ul, 20179ul})
        EXPECT_FALSE(KxBarbieriWizardImage(other).IsOk()) << other;
}

}  // namespace
