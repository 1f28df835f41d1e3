// The TVI result text of message 8201 read into its fields, and the header
// and rows of the TVI page's table made from it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KxTestCaseName.h"
#include "KxTVIResultText.h"
#include "KxTestSupport.h"

namespace {

using kxtest::operator<<;

using kxtest::BytesOf;

struct TableCase {
    const char* name;
    const char* text;
    const char* header;
    const char* rows[kKxTVIBlockCount];
};

class KxTVITableTest : public testing::TestWithParam<TableCase> {};

TEST_P(KxTVITableTest, HeaderAndRowsFollowTheText)
{
    const TableCase& c = GetParam();
    const KxTVIResult result = KxReadTVIResult(c.text);
    const std::vector<double> columns = KxTVIColumns(result);
    EXPECT_EQ(BytesOf(KxTVIHeaderText(columns)), c.header);
    for (int block = 0; block < kKxTVIBlockCount; ++block)
        EXPECT_EQ(BytesOf(KxTVIRowText(columns, result.blocks[block])), c.rows[block]) << block;
}

const TableCase kTableCases[] = {
    // 0 and 100 are the scale's ends, not columns; a value below 10 gets one
    // more blank.
    {"EndsOfTheScaleAreNoColumns",
     "Cyan 1.45 1 4 0 5 10 100 1 5 2.5 1 10 3 0 0",
     "   5%  10%",
     {"  2.5   - ", "   -   3.0", "   -    - ", "   -    - "}},
    // A value whose nominal value is no column is dropped; the others keep
    // their dashes.
    {"UnknownNominalValueIsDropped",
     "Black - 1 2 40 80 2 40 12.6 50 9.9 0 0 0",
     "  40%  80%",
     {" 12.6   - ", "   -    - ", "   -    - ", "   -    - "}},
    // A decrease is a value like any other.
    {"NegativeIncreaseShows",
     "Cyan 1.45 1 2 50 70 2 50 -1 70 -3.5 0 0 0",
     "  50%  70%",
     {" -1.0 -3.5", "   -    - ", "   -    - ", "   -    - "}},
    // A comma reads as the decimal point; 49.5 rounds to 50.
    {"CommaIsTheDecimalPoint",
     "Cyan 1,45 1 1 49,5 1 49,5 7,3 0 0 0",
     "  50%",
     {"  7.3", "   - ", "   - ", "   - "}},
    // Counts larger than the words that follow stop at the end of the text.
    {"CountsBeyondTheTextStopThere",
     "Cyan 1.45 1 2147483647 10 20",
     "  10%  20%",
     {"   -    - ", "   -    - ", "   -    - ", "   -    - "}},
    {"PairCountBeyondTheTextKeepsWhatIsThere",
     "Cyan 1.45 1 2 10 20 2147483647 10 4.5 20",
     "  10%  20%",
     {"  4.5   - ", "   -    - ", "   -    - ", "   -    - "}},
    {"NoWordsAfterTheChannel", "Cyan", "", {"", "", "", ""}},
    // A value keeps to its column: without its decimal where that is too
    // wide, as a bound where even that is.
    {"ValuesBeyondTheColumnAreBounded",
     "Cyan 1.45 1 4 10 20 30 40 4 10 1e300 20 -1e300 30 150 40 -15 0 0 0",
     "  10%  20%  30%  40%",
     {" >999 <-99  150  -15", "   -    -    -    - ", "   -    -    -    - ",
      "   -    -    -    - "}},
    {"NominalValuesBeyondTheHeaderAreBounded",
     "Cyan 1.45 1 3 1e300 -1e300 50 0 0 0 0",
     "  >99%   <-9%  50%",
     {"   -    -    - ", "   -    -    - ", "   -    -    - ", "   -    -    - "}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KxTVITableTest, testing::ValuesIn(kTableCases),
                         [](const testing::TestParamInfo<TableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(KxTVIResultTest, FieldsAreReadInOrderAcrossAnyWhiteSpace)
{
    const KxTVIResult result =
        KxReadTVIResult("Magenta\t-\r\n0 2 0 100\n1 100 0.5 0 0 2 0 1 100 2");
    EXPECT_EQ(BytesOf(result.channel), "Magenta");
    EXPECT_EQ(BytesOf(result.density), "-");
    EXPECT_EQ(result.densityFlag, 0);
    EXPECT_EQ(result.nominals, (std::vector<double>{0, 100}));
    ASSERT_EQ(result.blocks[0].size(), 1u);
    EXPECT_EQ(result.blocks[0][0].increase, 0.5);
    EXPECT_TRUE(result.blocks[1].empty());
    ASSERT_EQ(result.blocks[3].size(), 2u);
    EXPECT_EQ(result.blocks[3][1].nominal, 100);
    EXPECT_FALSE(result.truncated);
    EXPECT_TRUE(KxTVIColumns(result).empty());
}

TEST(KxTVIResultTest, ATextShorterThanItsCountsIsMarked)
{
    EXPECT_TRUE(KxReadTVIResult("Cyan 1 1 5 10").truncated);
    EXPECT_TRUE(KxReadTVIResult("Cyan 1 1 1 10 1 10").truncated);
    EXPECT_FALSE(KxReadTVIResult("Cyan 1 1 1 10 1 10 2").truncated);
    // A text that ends before its counts has no counts to exceed.
    EXPECT_FALSE(KxReadTVIResult("Cyan 1").truncated);
}

}  // namespace
