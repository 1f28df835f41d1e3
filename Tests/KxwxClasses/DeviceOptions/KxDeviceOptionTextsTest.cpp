// What the option dialogs read and write without a window: the option
// records as the stand-in library sends them, the arithmetic of widths and
// scan lengths, the chart texts of the eye-one iO and its corner reports.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KxDeviceOptionTexts.h"

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so callers that
// need the file must check the result themselves.
std::string ReadSourceFile(const std::string& path)
{
    // Binary mode hands the bytes over untranslated. The CR line ends of the records must reach
    // the reader exactly as stored, or the tests would parse a different text.
    std::ifstream in(std::string(ZENTA_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads a stored record and parses it through KxReadOptionRecord. The checks are EXPECT because
// ASSERT can only be used in functions returning void. After a failure the test therefore goes on
// with whatever the record holds, and the checks on its fields may fail as well.
KxDataBase RecordOf(const char* name)
{
    const std::string text = ReadSourceFile(std::string("Platform/KxAppLib/Records/") + name);
    EXPECT_FALSE(text.empty()) << name;
    KxDataBase record;
    EXPECT_TRUE(KxReadOptionRecord("test", KxString(text.c_str()), record)) << name;
    return record;
}

// Copies into standard strings so that a whole list, its order and length included, is compared in
// one EXPECT_EQ and printed in full when it differs.
std::vector<std::string> Texts(const KxArray<KxString>& list)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < list.GetCount(); ++i) texts.emplace_back(list[i].c_str());
    return texts;
}

}  // namespace

// ---------------------------------------------------------------- records

// The stand-in's records arrive with CR line ends, as the library's do.
TEST(KxDeviceOptionRecords, TheTechkonRecordReadsBack)
{
    const KxTechkonOptions options = KxReadTechkonOptions(RecordOf("TechkonOptions.txt"));
    EXPECT_EQ(Texts(options.illuminantNames), (std::vector<std::string>{"D50", "D65", "A", "F11"}));
    EXPECT_EQ(Texts(options.observerNames), (std::vector<std::string>{"2 deg", "10 deg"}));
    // The width stays text here, decimal comma and all; turning it into a number is a separate
    // step.
    EXPECT_STREQ(options.patchWidth.c_str(), "6,5");
    EXPECT_EQ(options.patchCount, 24);
    EXPECT_FALSE(options.polfilterOn);  // "FALSE" is false, not merely non-empty
    EXPECT_STREQ(options.observer.c_str(), "10 deg");
    EXPECT_STREQ(options.illumination.c_str(), "D65");
    EXPECT_FALSE(options.removeScanBoundaries);
}

TEST(KxDeviceOptionRecords, TheExactRecordReadsBack)
{
    const KxExactOptions options = KxReadExactOptions(RecordOf("ExactOptions.txt"));
    EXPECT_EQ(options.conditionNames.GetCount(), 4);
    EXPECT_STREQ(options.conditionNames[1].c_str(), "M1 (D50)");
    EXPECT_EQ(options.dataSet, 1);
    EXPECT_EQ(options.patchCount, 4);
    // This record agrees with the width arithmetic tested below: 4 patches of 23 with a gap of 2
    // each fill a chart of 100.
    EXPECT_DOUBLE_EQ(options.patchWidth, 23);
    EXPECT_DOUBLE_EQ(options.gapsWidth, 2);
    EXPECT_STREQ(options.instrumentation.c_str(), "eXact XT-004511, firmware 1.42, aperture 6 mm");
}

TEST(KxDeviceOptionRecords, TheEyeOneIORecordReadsBack)
{
    const KxIOOptions options = KxReadIOOptions(RecordOf("EyeOneIOOptions.txt"));
    EXPECT_EQ(options.conditionNames.GetCount(), 3);
    EXPECT_STREQ(options.chartDimension.c_str(), "12;1;2");
    // Both chart fields are kept as unsplit text. KxReadChartMeasure and KxReadChartDimension take
    // them apart later, at the semicolons.
    EXPECT_STREQ(options.chartMeasure.c_str(), "6;1;1.5;7");
}

// Missing keys take the defaults the dialogs show for them.
TEST(KxDeviceOptionRecords, AnEmptyRecordGivesTheDefaults)
{
    const KxDataBase empty;
    const KxTechkonOptions techkon = KxReadTechkonOptions(empty);
    EXPECT_EQ(techkon.illuminantNames.GetCount(), 0);
    EXPECT_EQ(techkon.patchCount, 0);
    EXPECT_FALSE(techkon.polfilterOn);
    const KxExactOptions exact = KxReadExactOptions(empty);
    // The patch width falls back to 10, not to 0 like the gap and the count, so a changed default
    // in the reader shows up here.
    EXPECT_DOUBLE_EQ(exact.patchWidth, 10.0);
    EXPECT_DOUBLE_EQ(exact.gapsWidth, 0.0);
    EXPECT_EQ(exact.patchCount, 0);
}

TEST(KxDeviceOptionRecords, ARecordThatDoesNotReadIsRefused)
{
    KxDataBase record;
    record.SetString("Kept", "yes");
    // The text opens a block and never closes it. The reader must report that through its return
    // value.
    EXPECT_FALSE(KxReadOptionRecord("test", "PatchCount\r{\r", record));
}

// The default rules take in the option dialogs' rules, so that ./run.sh
// gives each instrument its dialog.
TEST(KxDeviceOptionRecords, TheDefaultRulesIncludeTheOptionDialogRules)
{
    // An include line is of no use if the file it names is absent, so this is an ASSERT and stops
    // the test first.
    ASSERT_FALSE(ReadSourceFile("Platform/KxAppLib/Records/DeviceOptions.rules").empty());
    const std::string all = ReadSourceFile("Platform/KxAppLib/Records/Default.rules");
    // The line breaks on both sides make the include a line of its own, so a longer name or a
    // commented-out line does not match. The file must keep plain LF line ends for this to be
    // found.
    EXPECT_NE(all.find("\ninclude DeviceOptions\n"), std::string::npos);
}

// ---------------------------------------------------------------- Techkon

// A list shows a name of up to kKxShownNameLength characters whole and a
// longer one shortened to that many, counted in characters, not bytes.
TEST(KxOptionNames, ListsShowLongNamesShortened)
{
    const std::string fits(kKxShownNameLength, 'a');
    // The two bytes at the end are one character in UTF-8. This name has exactly the permitted
    // number of characters but one byte more, so a limit counted in bytes would wrongly shorten
    // it.
    const std::string umlauts = std::string(kKxShownNameLength - 1, 'a') + "\xC3\xBC";
    // One character of three bytes. It takes up one of the permitted places, so a shortened name
    // keeps one character less than the limit.
    const std::string ellipsis = "\xE2\x80\xA6";
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"M1 (D50)", "M1 (D50)"},
        {fits, fits},
        {umlauts, umlauts},
        {fits + "b", fits.substr(0, kKxShownNameLength - 1) + ellipsis},
        {"\xC3\xBC" + umlauts, "\xC3\xBC" + std::string(kKxShownNameLength - 2, 'a') + ellipsis},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(KxShownName(c.name.c_str()).c_str()), c.shown) << c.name;
}

TEST(KxTechkonTexts, FilterTextsReadAsTruthValues)
{
    // Only the empty text and "FALSE" in either case are off in this table. Other words, such as
    // "On", count as on, so the test is for falsehood and not for a list of accepted words.
    const struct {
        const char* text;
        bool on;
    } cases[] = {{"", false},    {"FALSE", false}, {"false", false}, {"TRUE", true},
                 {"true", true}, {"On", true},     {"1", true}};
    for (const auto& c : cases) EXPECT_EQ(KxTechkonFilterOn(c.text), c.on) << c.text;
}

TEST(KxTechkonTexts, ScanLengthAndItsText)
{
    // The length is patches times width: 24 x 6.5 = 156. Removing the boundaries adds four patch
    // widths: 28 x 6.5 = 182. The text gives the length with one decimal and the width with four,
    // both with a comma.
    const struct {
        long patches;
        double width;
        bool removeBoundaries;
        long length;
        const char* text;
    } cases[] = {
        {24, 10, false, 240, "240,0;10,0000"},
        {24, 6.5, false, 156, "156,0;6,5000"},
        {24, 6.5, true, 182, "182,0;6,5000"},
        {3, 0, false, 0, "0,0;0,0000"},
    };
    for (const auto& c : cases) {
        const long length = KxTechkonScanLength(c.patches, c.width, c.removeBoundaries);
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_STREQ(KxTechkonScanText(static_cast<double>(length), c.width).c_str(), c.text);
    }
}

// ---------------------------------------------------------------- eXact

TEST(KxExactTexts, WidthsFollowEachOther)
{
    // Chart 100 mm, gaps 2 mm, 4 patches: each patch 23 mm; five such
    // patches make a chart of 125 mm.
    EXPECT_STREQ(KxWidthText(KxExactPatchWidth(100, 2, 4)).c_str(), "23.00");
    // Each patch brings one gap with it, the last one too: 5 x (23 + 2) = 125. Going the other
    // way, (100 - 4 x 2) / 4 = 23. Counting only the gaps between patches would give 23.5, so both
    // functions must keep the same count.
    EXPECT_STREQ(KxWidthText(KxExactChartWidth(23, 2, 5)).c_str(), "125.00");
    EXPECT_STREQ(KxWidthText(KxExactChartWidth(10, 0, 4)).c_str(), "40.00");
    // No patches must give 0 instead of a division by zero; an empty record has exactly this
    // count.
    EXPECT_DOUBLE_EQ(KxExactPatchWidth(100, 2, 0), 0);
    EXPECT_DOUBLE_EQ(KxString("100,5").atof(), 100.5);
}

// ---------------------------------------------------------------- eye-one iO

TEST(KxIOChartTexts, ChartMeasureReadsUpToTheFirstEmptyField)
{
    // The fields are rows, columns, gap and width. In the first case the empty second field ends
    // the reading, so 2.5 and 7 are not taken. The value 1.005 shows as 1.00 because its nearest
    // binary number lies slightly below it. A decimal comma reads like a point.
    const struct {
        const char* text;
        long rows, cols;
        const char *gap, *width;
    } cases[] = {
        {"3;;2.5;7", 3, 0, "0.00", "0.00"},
        {"3;4;1.005;7", 3, 4, "1.00", "7.00"},
        {"", 0, 0, "0.00", "0.00"},
        {"2;1;0,5;6", 2, 1, "0.50", "6.00"},
    };
    for (const auto& c : cases) {
        const KxChartMeasure measure = KxReadChartMeasure(c.text);
        EXPECT_EQ(measure.rows, c.rows) << c.text;
        EXPECT_EQ(measure.cols, c.cols) << c.text;
        EXPECT_STREQ(KxWidthText(measure.gap).c_str(), c.gap) << c.text;
        EXPECT_STREQ(KxWidthText(measure.width).c_str(), c.width) << c.text;
    }
    EXPECT_STREQ(KxChartMeasureText("2", "1", "1.00", "6.00").c_str(), "2;1;1.00;6.00");
}

TEST(KxIOChartTexts, ChartDimensionAndPages)
{
    // Zeros are raised to 1, just as missing fields are below, so at least one column and one page
    // remain.
    const KxChartDimension dimension = KxReadChartDimension("12;0;0");
    EXPECT_EQ(dimension.maxRows, 12);
    EXPECT_EQ(dimension.maxCols, 1);
    EXPECT_EQ(dimension.pages, 1);
    const KxChartDimension none = KxReadChartDimension("");
    EXPECT_EQ(none.maxRows, 1);
    EXPECT_EQ(none.pages, 1);

    // The text holds the page count and then the current page counted from 0, while the shown
    // number counts from 1: "3;2" is page 3 of 3.
    const struct {
        const char* text;
        const char* shown;
    } pages[] = {{"3;0", "Page 1 of 3"}, {"3;2", "Page 3 of 3"}, {"0;0", "Page 1 of 1"}};
    for (const auto& c : pages) {
        const KxChartPages read = KxReadChartPages(c.text);
        EXPECT_STREQ(KxChartPageText("Page %1 of %2", read.current, read.pages).c_str(), c.shown);
    }
}

TEST(KxIOChartTexts, PageButtonsRequestWithinTheCount)
{
    // A request stays between 0 and count - 1, so stepping past either end asks for the same page
    // again. Without a count, a step back from 0 gives -1 and a step forward gives 0.
    const struct {
        long index, count;
        int step;
        long requested;
    } cases[] = {
        {0, 0, -1, -1}, {0, 0, +1, 0},  // no count yet
        {0, 3, -1, 0},  {0, 3, +1, 1}, {2, 3, +1, 2}, {2, 3, -1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxRequestedChartPage(c.index, c.count, c.step), c.requested)
            << c.index << " of " << c.count << " step " << c.step;
}

// A length goes to the library as typed, numbers or not; only the field
// separator would shift the ChartMeasure fields after it.
TEST(KxIOChartTexts, LengthFieldsRefuseOnlyTheFieldSeparator)
{
    // With "1;2" as the gap, the joined text would be "2;1;1;2;6.00", and reading it back would
    // give a gap of 1 and a width of 2. A comma does no harm, since it is a decimal sign here.
    const struct {
        const char* typed;
        bool fits;
    } cases[] = {
        {"", true},      {"0.5", true},  {"1,25", true}, {"-2", true},    {"12.", true},
        {"1.5mm", true}, {"2 mm", true}, {"a", true},    {"1.2.3", true}, {"\"x\"", true},
        {"1;2", false},  {";", false},   {"5;", false},  {";5", false},
    };
    for (const auto& c : cases) EXPECT_EQ(KxFitsChartMeasure(c.typed), c.fits) << c.typed;
}

// A repeated report of one kind is dropped; a reset, and every new wizard,
// takes the next report whatever its kind.
TEST(KxIOCornerReports, RepeatsAreDroppedUntilAReset)
{
    // Only the kind accepted last matters: 3 passes after 2, and passes again once Reset has
    // cleared the memory.
    KxCornerReports reports;
    EXPECT_TRUE(reports.Accept(2));
    EXPECT_FALSE(reports.Accept(2));
    EXPECT_TRUE(reports.Accept(3));
    reports.Reset();
    EXPECT_TRUE(reports.Accept(3));
    // The memory belongs to the object. Were it shared, this second object would drop the 3
    // accepted just before.
    KxCornerReports another;
    EXPECT_TRUE(another.Accept(3));
}

// ---------------------------------------------------------------- hostile numbers

// A number beyond its limit is refused where it is read: the dialogs then
// show and send what they would for a missing value.
TEST(KxHostileNumbers, RecordsRefuseNumbersBeyondTheirLimits)
{
    // The limit holds in both directions, hence the negative value. 1e308 still fits a double, but
    // multiplying it by a patch count could overflow.
    for (const char* width : {"1e99", "1e308", "inf", "-1e20"}) {
        KxDataBase record;
        record.SetString("PatchWidth", width);
        record.SetString("GapsWidth", width);
        EXPECT_STREQ(KxReadTechkonOptions(record).patchWidth.c_str(), "") << width;
        const KxExactOptions exact = KxReadExactOptions(record);
        EXPECT_DOUBLE_EQ(exact.patchWidth, 10.0) << width;
        EXPECT_DOUBLE_EQ(exact.gapsWidth, 0.0) << width;
    }
    KxDataBase usual;
    // An ordinary width with a decimal comma must still come through unchanged, so the check must
    // not refuse too much.
    usual.SetString("PatchWidth", "6,5");
    EXPECT_STREQ(KxReadTechkonOptions(usual).patchWidth.c_str(), "6,5");
}

TEST(KxHostileNumbers, ChartTextsRefuseNumbersBeyondTheirLimits)
{
    const KxChartMeasure measure = KxReadChartMeasure("2147483647;1;1e99;inf");
    EXPECT_EQ(measure.rows, 0);
    EXPECT_STREQ(KxWidthText(measure.gap).c_str(), "0.00");
    EXPECT_STREQ(KxWidthText(measure.width).c_str(), "0.00");
    EXPECT_EQ(KxReadChartDimension("2147483647;2147483647;2147483647").pages, 1);

    // A current page out of range goes to 0, not to the last page. The fields are judged
    // separately: in the last case the count of 5 survives the refused page.
    const struct {
        const char* text;
        long pages, current;
    } cases[] = {{"1;2147483647", 1, 0}, {"2147483647;2147483647", 1, 0}, {"5;-2147483648", 5, 0}};
    for (const auto& c : cases) {
        const KxChartPages pages = KxReadChartPages(c.text);
        EXPECT_EQ(pages.pages, c.pages) << c.text;
        EXPECT_EQ(pages.current, c.current) << c.text;
    }
}

// What a person types may be anything; the arithmetic stays defined.
TEST(KxHostileNumbers, TypedLengthsKeepTheArithmeticDefined)
{
    // Unlike numbers in records, a typed number that is too large is held at the limit with its
    // sign kept. Infinity, nan and text without a number become 0.
    const struct {
        const char* text;
        double length;
    } cases[] = {{"6,5", 6.5},
                 {"1e308", kKxLengthLimit},
                 {"-1e308", -kKxLengthLimit},
                 {"inf", 0},
                 {"nan", 0},
                 {"x", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(KxTypedLength(c.text), c.length) << c.text;
    // The width is held to 10000 before multiplying: 24 x 10000 = 240000, and 28 x 10000 = 280000
    // with the boundaries removed.
    EXPECT_EQ(KxTechkonScanLength(24, 1e99, false), 240000);
    EXPECT_EQ(KxTechkonScanLength(24, 1e308, true), 280000);
    EXPECT_EQ(KxTechkonScanLength(24, -1e308, false), -240000);
}

TEST(KxHostileNumbers, CornerReportsOutsideTheirKindsSetNoCorner)
{
    // Kinds 2 to 5 stand for corners 0 to 3, that is kind - 2, and others give -1. The range has
    // to be checked before subtracting, because INT32_MIN - 2 overflows.
    const struct {
        int32_t kind;
        int corner;
    } cases[] = {{INT32_MIN, -1}, {-1, -1}, {1, -1}, {2, 0}, {5, 3}, {6, -1}, {INT32_MAX, -1}};
    for (const auto& c : cases) EXPECT_EQ(KxCornerOfReport(c.kind), c.corner) << c.kind;
}
