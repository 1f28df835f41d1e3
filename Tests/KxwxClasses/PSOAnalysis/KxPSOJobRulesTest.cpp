// Job processing's navigation and the row list, and the sheet layout
// record and names, without a window.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KxDataBase.h"
#include "KxObject.h"
#include "KxPSOJobRules.h"
#include "KxTestCaseName.h"

namespace {

using kxtest::operator<<;

// Copies into a std::string so that gtest compares and prints the characters.
std::string S(const KxString& text)
{
    return text.c_str();
}

KxDataBase Read(const char* text)
{
    KxDataBase db;
    db.ReadFromString(text);
    return db;
}

// ---------------------------------------------------------------- sheets

TEST(KxPSOJobRulesTest, FewerThanOneSheetCountsAsOne)
{
    // The count is raised to at least 1, so PSORowsPerSheet(7, 0) divides by 1 and gives 7. The
    // division drops the remainder: 7 rows on 2 sheets make 3 per sheet.
    EXPECT_EQ(PSOSheetCount(0), 1);
    EXPECT_EQ(PSOSheetCount(-4), 1);
    EXPECT_EQ(PSOSheetCount(3), 3);
    EXPECT_EQ(PSORowsPerSheet(7, 0), 7);
    EXPECT_EQ(PSORowsPerSheet(7, 2), 3);
    EXPECT_EQ(PSORowsPerSheet(0, 2), 0);
}

// ---------------------------------------------------------------- navigation

struct MoveCase {
    std::string name;
    int32_t rowCount;
    // Counted from 1, unlike the row.
    int32_t sheet;
    // Counted from 0 through the whole job, not within the sheet; -1 means no current row.
    int32_t row;
    PSOMove move;
    // No value means that nothing is requested. A negative number is still a request: going back a
    // page from row 0 asks for -1, and from no current row (-1) for -2.
    std::optional<int32_t> requested;
};

class PSONavigationRequestTest : public testing::TestWithParam<MoveCase> {};

// Page moves change the row by one and sheet moves by the rows per sheet, 3 here. From row 1 the
// next sheet gives 1 + 3 = 4, while the previous one would give -2 and is held at 0. From row 5
// the next sheet would give 8 and is held at the last row, 6.
TEST_P(PSONavigationRequestTest, AsksForTheRow)
{
    const MoveCase& c = GetParam();
    // The fields go by position: number of sheets, current sheet, rows per sheet, number of rows.
    // Seven rows give {2, sheet, 3, 7}.
    const PSOJobPosition position{2, c.sheet, PSORowsPerSheet(c.rowCount, 2), c.rowCount};
    EXPECT_EQ(PSORequestedRow(c.move, position, c.row), c.requested);
}

// Seven rows on two sheets: three rows per sheet, six wedges; the seventh
// row is reached only by a click or by the library.
INSTANTIATE_TEST_SUITE_P(
    SevenRowsTwoSheets, PSONavigationRequestTest,
    testing::Values(MoveCase{"PreviousPageAtRow0OfSheet2", 7, 2, 0, PSOMove::kPreviousPage, -1},
                    MoveCase{"PreviousPageAtRow4", 7, 2, 4, PSOMove::kPreviousPage, 3},
                    MoveCase{"PreviousPageWithoutCurrentRow", 7, 2, -1, PSOMove::kPreviousPage, -2},
                    MoveCase{"NextPageAtRow0", 7, 1, 0, PSOMove::kNextPage, 1},
                    MoveCase{"NextPageAtRow4", 7, 2, 4, PSOMove::kNextPage, 5},
                    MoveCase{"NextPageAtLastWedge", 7, 2, 5, PSOMove::kNextPage, std::nullopt},
                    MoveCase{"NextPageAtSeventhRow", 7, 2, 6, PSOMove::kNextPage, std::nullopt},
                    MoveCase{"PreviousSheetAtRow4", 7, 2, 4, PSOMove::kPreviousSheet, 1},
                    MoveCase{"PreviousSheetAtRow1", 7, 1, 1, PSOMove::kPreviousSheet, 0},
                    MoveCase{"NextSheetAtRow1", 7, 1, 1, PSOMove::kNextSheet, 4},
                    MoveCase{"NextSheetAtRow5", 7, 2, 5, PSOMove::kNextSheet, 6},
                    MoveCase{"NextSheetWithoutRows", 0, 1, -1, PSOMove::kNextSheet, 0},
                    MoveCase{"PreviousSheetWithoutRows", 0, 1, -1, PSOMove::kPreviousSheet, 0}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

struct EnableCase {
    std::string name;
    int32_t rowCount;
    int32_t sheet;
    int32_t row;
    // The four flags are filled by position, so their order in the cases must match the fields of
    // PSONavigation.
    PSONavigation enabled;  // previous page, next page, previous sheet, next sheet
};

class PSONavigationEnabledTest : public testing::TestWithParam<EnableCase> {};

// Compares the buttons one by one, so a failure names the button that is wrong.
TEST_P(PSONavigationEnabledTest, ButtonsFollowRowAndSheet)
{
    const EnableCase& c = GetParam();
    const PSOJobPosition position{2, c.sheet, PSORowsPerSheet(c.rowCount, 2), c.rowCount};
    const PSONavigation state = PSONavigationAt(position, c.row);
    EXPECT_EQ(state.previousPage, c.enabled.previousPage);
    EXPECT_EQ(state.nextPage, c.enabled.nextPage);
    EXPECT_EQ(state.previousSheet, c.enabled.previousSheet);
    EXPECT_EQ(state.nextSheet, c.enabled.nextSheet);
}

// The page buttons follow the row and the sheet buttons the sheet. Two sheets of three wedges end
// at row 5, so the next page is off there and also at row 6, which lies past the last wedge.
INSTANTIATE_TEST_SUITE_P(
    TwoSheets, PSONavigationEnabledTest,
    testing::Values(EnableCase{"FirstRowFirstSheet", 7, 1, 0, {false, true, false, true}},
                    EnableCase{"SecondRowFirstSheet", 7, 1, 1, {true, true, false, true}},
                    EnableCase{"Row4SecondSheet", 6, 2, 4, {true, true, true, false}},
                    EnableCase{"LastRowSecondSheet", 6, 2, 5, {true, false, true, false}},
                    EnableCase{"SeventhRowSecondSheet", 7, 2, 6, {true, false, true, false}}),
    [](const testing::TestParamInfo<EnableCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- row list

TEST(KxPSOJobRulesTest, RowListSkipsEntriesWithoutRowsAndFillsDefaults)
{
    // Entry "a" is complete, "stray" is a plain value instead of a record, and "b" has a sheet and
    // nothing else.
    KxDataBase list;
    list.SetString("a/Sheet", "1");
    list.SetString("a/Page", "2");
    list.SetString("a/TypeName", "Tessaline");
    list.SetString("a/Description", "top");
    list.SetInt("a/Status", 1);
    list.SetString("stray", "no row");
    list.SetString("b/Sheet", "2");
    const std::vector<PSOJobRow> rows = PSOReadJobRows(list);
    // An ASSERT, because the checks below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(S(rows[0].sheet), "1");
    EXPECT_EQ(S(rows[0].page), "2");
    EXPECT_EQ(S(rows[0].typeName), "Tessaline");
    EXPECT_EQ(S(rows[0].description), "top");
    EXPECT_EQ(rows[0].status, 1);
    // The entry after the skipped one becomes row 1 with no gap. Its missing texts read as "-" and
    // its missing status as -1.
    EXPECT_EQ(S(rows[1].sheet), "2");
    EXPECT_EQ(S(rows[1].page), "-");
    EXPECT_EQ(S(rows[1].typeName), "-");
    EXPECT_EQ(S(rows[1].description), "-");
    EXPECT_EQ(rows[1].status, -1);
}

// ---------------------------------------------------------------- sheet layouts

const std::vector<KxString> kTypes = {"Tessaline V3", "--------", "Strip A/B"};

// The second row spells its type "tessaline v3" where the list has "Tessaline V3", to show what is
// stored for a type that is not found.
TEST(KxPSOJobRulesTest, LayoutRecordReadsBackWithItsKeysInOrder)
{
    KxDataBase record;
    PSOWriteSheetLayout(record, "Standard", {{"1", "Strip A/B", "top"}, {"2", "tessaline v3", ""}},
                        kTypes);
    // Goes through the text form and back, so the order of the keys is checked as a file would
    // keep it, not just as it stands in memory.
    KxDataBase back;
    back.ReadFromString(record.WriteToString());
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(S(back.GetIndexedName(0)), "Standard");
    const KxDataBase* rows = back.GetIndexedDB(0);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetCount(), 2);
    const KxDataBase* first = rows->GetIndexedDB(0);
    ASSERT_NE(first, nullptr);
    const char* keys[] = {"Page", "Type", "TypeName", "Description"};
    ASSERT_EQ(first->GetCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(S(first->GetIndexedName(i)), keys[i]);
    // Rows are stored under their index, from "0", one record for each row.
    EXPECT_EQ(S(rows->GetIndexedName(0)), "0");
    // "Strip A/B" is entry 2 of kTypes. The default 99 is no value the record would hold, so a
    // missing key cannot pass for a stored one.
    EXPECT_EQ(first->GetInt("Type", 99), 2);
    EXPECT_EQ(S(first->GetString("TypeName", "")), "Strip A/B");
    // The type list is matched exactly: another case is no type.
    EXPECT_EQ(back.GetInt("Standard/1/Type", 99), -1);
    // The default "x" tells an empty description that was stored from one that was left out.
    EXPECT_EQ(S(back.GetString("Standard/1/Description", "x")), "");

    const PSOSheetLayout layout = PSOReadSheetLayout(back, kTypes);
    ASSERT_TRUE(layout.hasLayout);
    ASSERT_EQ(layout.rows.size(), 2u);
    EXPECT_EQ(S(layout.rows[0].typeName), "Strip A/B");
    EXPECT_EQ(S(layout.rows[1].page), "2");
}

// The rows are named 5, 1, 3 and 4 on purpose: they must come back in the order they were stored,
// not sorted by name.
TEST(KxPSOJobRulesTest, LayoutRowsTakeStoredOrderAndTypeIndex)
{
    KxDataBase record;
    record.SetString("Wide/5/Page", "1");
    record.SetInt("Wide/5/Type", 2);
    // A plain value among the rows is not a row and must be skipped, which leaves four.
    record.SetString("Wide/gap", "no row");
    record.SetString("Wide/1/Page", "2");
    record.SetString("Wide/1/TypeName", "Own");
    // This index points to "Tessaline V3", but the row also has a TypeName, and the name wins.
    record.SetInt("Wide/1/Type", 0);
    // With no name, the type is looked up by index; 99 lies outside the list and gives an empty
    // name.
    record.SetInt("Wide/3/Type", 99);
    // Neither a name nor an index: the index defaults to 0, so this row gets the first type,
    // "Tessaline V3".
    record.SetString("Wide/4/Description", "d");
    const PSOSheetLayout layout = PSOReadSheetLayout(record, kTypes);
    ASSERT_TRUE(layout.hasLayout);
    EXPECT_EQ(S(layout.name), "Wide");
    ASSERT_EQ(layout.rows.size(), 4u);
    EXPECT_EQ(S(layout.rows[0].page), "1");
    EXPECT_EQ(S(layout.rows[0].typeName), "Strip A/B");
    EXPECT_EQ(S(layout.rows[1].typeName), "Own");
    EXPECT_EQ(S(layout.rows[2].typeName), "");
    EXPECT_EQ(S(layout.rows[3].typeName), "Tessaline V3");
    EXPECT_EQ(S(layout.rows[3].description), "d");

    // A record that holds just a plain value has no layout in it, and neither does an empty one.
    EXPECT_FALSE(PSOReadSheetLayout(Read("Flat = \"x\"\n"), kTypes).hasLayout);
    EXPECT_FALSE(PSOReadSheetLayout(KxDataBase(), kTypes).hasLayout);
}

struct NameCase {
    std::string name;
    const char* layoutName;
    // The key of the message to show, or empty if the name is accepted.
    std::string problem;
};

class PSOLayoutNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PSOLayoutNameTest, RefusesNamesTheRecordCannotHold)
{
    const NameCase& c = GetParam();
    const std::string problem = PSOLayoutNameProblem(c.layoutName);
    EXPECT_EQ(problem, c.problem);
    // Each key that can be returned here needs a text of its own, or the person would be refused
    // without a reason.
    if (!problem.empty()) {
        EXPECT_NE(std::string(PSOLayoutProblemText(problem.c_str())), "");
    }
}

// A slash is refused at any place, as it separates the levels of a record path such as
// "Wide/5/Page". The signs #, {, } and < are refused at the start of a name; "Sheet #1" passes.
INSTANTIATE_TEST_SUITE_P(Names, PSOLayoutNameTest,
                         testing::Values(NameCase{"Empty", "", "PSOLayoutNameEmpty"},
                                         NameCase{"Slash", "A/B", "PSOLayoutNameInvalid"},
                                         NameCase{"TrailingSlash", "A/", "PSOLayoutNameInvalid"},
                                         NameCase{"Hash", "#1", "PSOLayoutNameInvalid"},
                                         NameCase{"OpenBrace", "{x", "PSOLayoutNameInvalid"},
                                         NameCase{"CloseBrace", "}x", "PSOLayoutNameInvalid"},
                                         NameCase{"Angle", "<x", "PSOLayoutNameInvalid"},
                                         NameCase{"Reserved", "_DBInfo", "PSOLayoutNameReserved"},
                                         NameCase{"HashInside", "Sheet #1", ""},
                                         NameCase{"Plain", "Standard sheet", ""}),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             return info.param.name;
                         });

// Every name the editor accepts comes back from the record text as the
// layout's name.
TEST(KxPSOJobRulesTest, AcceptedNamesSurviveTheRecordText)
{
    // Quotes, backslashes, braces and an equals sign could be taken for part of the record's own
    // syntax, so these names test that they are written and read back unchanged.
    for (const char* name : {"Sheet #1", "A {b}", "x<y", "Äpfel 2", "a b", "a=b", "a\"b",
                             "Offset\\", "a\\b", "\\\\"}) {
        ASSERT_STREQ(PSOLayoutNameProblem(name), "") << name;
        KxDataBase record;
        PSOWriteSheetLayout(record, name, {{"1", "Tessaline V3", "d"}}, kTypes);
        KxDataBase back;
        // An error while reading is recorded as a failure of this name, and the loop goes on to
        // the others. Without the catch the first one would end the test.
        try {
            back.ReadFromString(record.WriteToString());
        } catch (const KxError& error) {
            ADD_FAILURE() << name << ": " << error.what();
            continue;
        }
        const PSOSheetLayout layout = PSOReadSheetLayout(back, kTypes);
        EXPECT_EQ(S(layout.name), name);
        EXPECT_EQ(layout.rows.size(), 1u) << name;
    }
}

// A data folder a person gives is stored absolute, a relative one taken from
// the folder the program was started in.
TEST(KxPSOJobRulesTest, DataFoldersAreMadeAbsoluteFromTheStartFolder)
{
    // Going up takes one level off the start folder: "../shared/jobs" from /home/p gives
    // /home/shared/jobs. A closing slash is dropped. An empty folder stays empty and does not turn
    // into the start folder.
    const struct {
        const char* given;
        const char* absolute;
    } cases[] = {
        {"jobs", "/home/p/jobs"},
        {"./jobs/", "/home/p/jobs"},
        {"../shared/jobs", "/home/shared/jobs"},
        {"/data/jobs", "/data/jobs"},
        {"", ""},
    };
    for (const auto& folder : cases)
        EXPECT_EQ(S(PSOAbsoluteFolder(folder.given, "/home/p")), folder.absolute) << folder.given;
}

}  // namespace

// A row that names no wedge type would give a job a row without a chart;
// a type the editor's list does not hold is still a type.
TEST(KxPSOJobRulesTest, TheFirstRowWithoutATypeIsFound)
{
    // The result is the row's index from 0, or -1 if no row lacks a type, which includes a layout
    // without rows.
    EXPECT_EQ(PSOLayoutRowWithoutType({}), -1);
    EXPECT_EQ(PSOLayoutRowWithoutType({{"1", "Wedge", ""}, {"", "Not listed", ""}}), -1);
    // Rows 1 and 2 both lack a type and the first of them is reported. An empty page number does
    // not count.
    EXPECT_EQ(PSOLayoutRowWithoutType({{"1", "Wedge", "x"}, {"", "", ""}, {"2", "", "y"}}), 1);
    // The message has to keep its %d, the place for the number of the row.
    EXPECT_NE(std::string(PSOLayoutProblemText(kPSOLayoutRowNoType)).find("%d"), std::string::npos);
}

// The editor disables only what has nothing to offer: the layout choice and
// its delete button without layouts, the type choice without types.
TEST(KxPSOJobRulesTest, TheLayoutEditorDisablesOnlyEmptyLists)
{
    const struct {
        int layoutNames, types;
        bool layouts, typeChoice;
    } cases[] = {
        {0, 0, false, false}, {2, 0, true, false}, {0, 3, false, true}, {2, 3, true, true}};
    for (const auto& c : cases) {
        // The layout choice and its delete button depend on the number of layouts alone, the type
        // choice on the number of types alone. The mixed cases {2, 0} and {0, 3} would fail if the
        // counts were swapped.
        const PSOLayoutEditorEnabled enabled = PSOLayoutEditorEnabling(c.layoutNames, c.types);
        EXPECT_EQ(enabled.layoutChoice, c.layouts) << c.layoutNames << " layouts";
        EXPECT_EQ(enabled.layoutDelete, c.layouts) << c.layoutNames << " layouts";
        EXPECT_EQ(enabled.typeChoice, c.typeChoice) << c.types << " types";
    }
}

// After a delete the fields show the cursor's row within the rows left.
TEST(KxPSOJobRulesTest, TheRowShownAfterADeleteIsTheCursorsWithinTheGrid)
{
    // The cursor is held between 0 and the last row: cursor 2 with 2 rows left shows row 1, and -1
    // shows row 0. With no rows left the result is -1, whatever the cursor.
    const struct {
        int cursor, rows, shown;
    } cases[] = {{1, 3, 1}, {2, 2, 1}, {0, 1, 0}, {-1, 2, 0}, {0, 0, -1}, {3, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(PSORowShownAfterDelete(c.cursor, c.rows), c.shown)
            << "cursor " << c.cursor << " of " << c.rows << " rows";
}
