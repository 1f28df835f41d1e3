// The certification label's rules without a display: row fields and the OK
// mark, the label's own verdict, the label values from the library's
// messages, the geometry of the default scale, the rows that fit the label
// and the shortening of texts.

#include "KxLabelRules.h"

#include <gtest/gtest.h>

#include <string>

#include "KxEvaluationRecordSupport.h"
#include "KxTestCaseName.h"
#include "KxTestSupport.h"
#include "KxwxClasses/GuiHarness.h"
#include "KxwxClasses/KxwxDebugLines.h"

namespace {

using kxtest::operator<<;

using kxtest::BytesOf;
using kxtest::EvaluationRecord;

// Stands for an entry the record or message does not have, unlike "", which is an entry without
// text. The tests compare pointers with it, so it has to stay a null pointer and has to be checked
// before the text is used.
constexpr const char* kMissing = nullptr;

// ---------------------------------------------------------------- rows

struct RowCase {
    const char* name;
    // Must hold a text in each case: it is written and compared without the check for kMissing
    // that result and quality get.
    const char* limit;
    const char* result;
    const char* quality;
    // Expected from KxLabelRowOK, and it also decides whether the table's mark has to be "OK" or
    // "NOT OK".
    bool ok;
};

// The OK mark needs a readable result and quality, both in range. A result equal to the limit and
// a quality of 100 still pass, while 3.01 against 3.0 and a quality of 100.5 fail. The comma in
// "3,5" has to count as a decimal sign, because 3.4 would be over a limit cut down to 3.
const RowCase kRowCases[] = {
    {"equal limit and result, quality 100", "3.0", "3.0", "100", true},
    {"result over the limit", "3.0", "3.01", "100", false},
    {"quality over 100", "3.0", "3.0", "100.5", false},
    {"comma decimal", "3,5", "3.4", "20", true},
    // The four fields are kept apart: a missing result stays missing instead
    // of the quality moving into its place and the score being read as the
    // quality.
    {"result missing", "3.0", kMissing, "20", false},
    {"result no number", "3.0", "-", "20", false},
    {"quality missing", "3.0", "1.0", kMissing, false},
    {"limit blank inside", "3 .0", "1.0", "20", true},
};

// Holds no state of its own; the test body builds the record and the label values anew for each
// RowCase.
class KxLabelRowRule : public testing::TestWithParam<RowCase> {};

TEST_P(KxLabelRowRule, OKMarkFromTheFourFieldsApart)
{
    const RowCase& c = GetParam();
    KxLabelValues values;
    KxDataBase record;
    record.SetString("0/Limit", c.limit);
    // A field is written only when the case has one, so that the record really lacks the path
    // instead of holding an empty text there.
    if (c.result != kMissing)
        record.SetString("0/Result", c.result);
    if (c.quality != kMissing)
        record.SetString("0/Quality", c.quality);
    // No case uses 77 as a limit, result or quality, so a field that takes its neighbour's text
    // shows up in the comparisons below.
    record.SetString("0/Score", "77");
    ASSERT_TRUE(values.ReadEvaluation(record.WriteToString()));

    // Entry 0 of the record is the Paper row. Row gives a null pointer for a category without a
    // row, so the ASSERT has to end the test before the pointer is used.
    const KxLabelRow* row = values.Row(kKxCategoryPaper);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(BytesOf(row->limit), c.limit);
    // A field the record lacks reads as an empty text, and the fields beside it keep their own.
    EXPECT_EQ(BytesOf(row->result), c.result == kMissing ? "" : c.result);
    EXPECT_EQ(BytesOf(row->quality), c.quality == kMissing ? "" : c.quality);
    EXPECT_EQ(BytesOf(row->score), "77");
    EXPECT_EQ(KxLabelRowOK(*row), c.ok);

    const std::vector<KxLabelTableRow> table = values.TableRows();
    // The record names category 0 alone, so one row is expected, and the size has to be certain
    // before table[0] is used.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(BytesOf(table[0].name), "Paper");
    EXPECT_EQ(BytesOf(table[0].result), BytesOf(row->result));
    EXPECT_EQ(BytesOf(table[0].limit), c.limit);
    EXPECT_EQ(BytesOf(table[0].mark), c.ok ? "OK" : "NOT OK");
    // The flag is true for the marks "OK" and "NOT OK" and false for the score row, whose mark is
    // a finished text such as "91.7%".
    EXPECT_TRUE(table[0].markIsKey);
}

// GoogleTest runs the body once for each entry of kRowCases; without this line the TEST_P would
// have no case to run with.
INSTANTIATE_TEST_SUITE_P(Cases, KxLabelRowRule, testing::ValuesIn(kRowCases), gui::CaseName());

TEST(KxLabelValues, RowsOnlyForNamedCategoriesWithALimit)
{
    KxLabelValues values;
    // Rows are expected for 0, 1, 11 and 12. Entry 2 has a result but no limit, 3 has the limit
    // -1, and 13 and 14 get no row in spite of their limits.
    ASSERT_TRUE(values.ReadEvaluation(EvaluationRecord({{"0/Limit", "3"},
                                                        {"0/Result", "1.5"},
                                                        {"1/Limit", "4"},
                                                        {"1/Result", "2"},
                                                        {"11/Limit", "1"},
                                                        {"11/Quality", "5"},
                                                        {"12/Limit", "1"},
                                                        {"12/Quality", "91.7"},
                                                        {"13/Limit", "1"},
                                                        {"14/Limit", "1"},
                                                        {"2/Result", "9"},
                                                        {"3/Limit", "-1"}})));
    // A second evaluation without limits for 0 keeps its earlier row.
    ASSERT_TRUE(values.ReadEvaluation(
        EvaluationRecord({{"0/Result", "8"}, {"1/Limit", "4"}, {"1/Result", "6"}})));

    // The second record's result 8 comes without a limit and is not taken, so 1.5 stays. Category
    // 1 brings its limit again, and its result goes from 2 to 6: records are merged row by row,
    // and a new one does not clear the rows before it.
    EXPECT_EQ(BytesOf(values.Row(kKxCategoryPaper)->result), "1.5");
    EXPECT_EQ(BytesOf(values.Row(kKxCategoryAverage)->result), "6");
    EXPECT_EQ(values.Row(kKxCategoryMaximum), nullptr);
    EXPECT_EQ(values.Row(kKxCategoryPrimariesSolid), nullptr);
    EXPECT_NE(values.Row(kKxCategoryKxScore), nullptr);
    EXPECT_EQ(values.Row(kKxCategoryUnnamed), nullptr);
    EXPECT_EQ(values.Row(kKxCategoryVerdict), nullptr);

    // KxScore is never drawn; the score row comes last with its total.
    const std::vector<KxLabelTableRow> table = values.TableRows();
    // Four rows are stored, but the table has three, because a row that Row can find need not be
    // one that TableRows gives.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].category, kKxCategoryPaper);
    EXPECT_EQ(table[1].category, kKxCategoryAverage);
    EXPECT_EQ(table[2].category, kKxCategoryOrvoScore);
    EXPECT_EQ(BytesOf(table[2].name), "ORVO-Score");
    // The score row shows neither result nor limit, although the record gives it the limit 1. Its
    // mark is made from the quality, 91.7, and a percent sign.
    EXPECT_EQ(BytesOf(table[2].result), "");
    EXPECT_EQ(BytesOf(table[2].limit), "");
    EXPECT_EQ(BytesOf(table[2].mark), "91.7%");
    EXPECT_FALSE(table[2].markIsKey);
}

TEST(KxLabelValues, UnreadableEvaluationKeepsTheRowsAndIsTold)
{
    KxLabelValues values;
    ASSERT_TRUE(values.ReadEvaluation(EvaluationRecord({{"0/Limit", "3"}, {"0/Result", "1"}})));
    // Starts as true so that the false expected below can only come from the call. The text has
    // "Limit 1" without an equals sign, which makes the record unreadable.
    bool read = true;
    const std::string lines =
        kxtest::DebugLinesOf([&] { read = values.ReadEvaluation("0 =\n{\n\tLimit 1\n}\n"); });
    EXPECT_FALSE(read);
    EXPECT_NE(lines.find("does not read"), std::string::npos) << lines;
    // The first record's row has to survive the failed read with its result, so a caller can go on
    // showing the earlier values.
    ASSERT_NE(values.Row(kKxCategoryPaper), nullptr);
    EXPECT_EQ(BytesOf(values.Row(kKxCategoryPaper)->result), "1");
}

// ---------------------------------------------------------------- message texts

TEST(KxLabelValues, ValuesFromMessageThree)
{
    // The name ends at the first TAB after it. TABs before the name are skipped and several in a
    // row count as one separator, while blanks belong to the value, even at its ends.
    const struct {
        const char* name;
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"name and value", "Passed\t50", "Passed", "50"},
        {"no TAB", "Report Date here", "Report Date here", ""},
        {"leading and repeated TABs", "\t\tReportJobInfo\t\tJob 7", "ReportJobInfo", "Job 7"},
        {"blanks kept in the value", "ReportNotesInfo\t two  blanks ", "ReportNotesInfo",
         " two  blanks "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxLabelValues values;
        values.SetValue(c.text);
        // The second argument is what Get returns for a name that was not set. As "unset" differs
        // from "", the case without a TAB proves that its name is stored with an empty value.
        EXPECT_EQ(BytesOf(values.Get(c.key, "unset")), c.value);
    }

    KxLabelValues values;
    // A text of TABs alone and an empty text hold no name, so neither may store a value under the
    // empty name.
    values.SetValue("\t\t");
    values.SetValue("");
    EXPECT_EQ(BytesOf(values.Get("", "unset")), "unset");
    // A name sent twice keeps the later value.
    values.SetValue("ReportDate\tfirst");
    values.SetValue("ReportDate\tsecond");
    EXPECT_EQ(BytesOf(values.Get("ReportDate", "-")), "second");
}

TEST(KxLabelPrinterName, OnlyThePrinterNameSetting)
{
    // The word has to be exactly PrinterName, so "PrinterNames x" is refused. Blanks before it are
    // skipped, and one blank or TAB after it is the separator: of the two blanks in "PrinterName
    // two" the second stays in the name. The bare word is still a printer name setting, with an
    // empty name.
    const struct {
        const char* text;
        const char* name;  // kMissing: not a printer name setting
    } cases[] = {
        {"PrinterName Label Writer 450", "Label Writer 450"},
        {"PrinterName", ""},
        {"PrinterName\tTabbed", "Tabbed"},
        {"  PrinterName  two", " two"},
        {"PaperId 2", kMissing},
        {"dialog 10 20 300 400", kMissing},
        {"PrinterNames x", kMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<KxString> name = KxLabelPrinterNameSetting(c.text);
        // The optional tells an empty printer name from a text that is another setting. A mismatch
        // ends the whole test, so the cases after it are not tried.
        ASSERT_EQ(name.has_value(), c.name != kMissing);
        if (name) {
            EXPECT_EQ(BytesOf(*name), c.name);
        }
    }
    // The way back: the text built from a name has the form that the cases above read, with one
    // blank between word and name.
    EXPECT_EQ(BytesOf(KxLabelPrinterNameMessageText("Label Writer")), "PrinterName Label Writer");
}

// ---------------------------------------------------------------- verdict

struct VerdictCase {
    const char* name;
    const char* passed;  // the "Passed" value, or kMissing
    // An int and not the enumeration, because the cases also try 5 and -1.
    int method;
    const char* total;  // 12/Quality, or kMissing for no score row
    eKxVerdict verdict;
    ePATResultBitmap picture;
};

// Passed counts up to 100; 101, a value that is no number and none at all refuse under every
// method listed with them. The total matters to the certification method alone: below 86 it
// refuses, from 86 it is acceptable, from 93 certified. For the two ISO methods a total of 10 does
// no harm and 99 does not help. Method 5 is refused even when passed, while -1 gives the print
// verdict.
const VerdictCase kVerdictCases[] = {
    {"certification 85.9", "50", kKxMethodOrvoCertification, "85.9", eKxVerdict::ProofNotCertified,
     kPATBitmapLargeRedCross},
    {"certification 86", "50", kKxMethodOrvoCertification, "86", eKxVerdict::ProofIsAcceptable,
     kPATBitmapLargeOrangeDisc},
    {"certification 92.9", "100", kKxMethodOrvoCertification, "92.9", eKxVerdict::ProofIsAcceptable,
     kPATBitmapLargeOrangeDisc},
    {"certification 93", "50", kKxMethodOrvoCertification, "93", eKxVerdict::ProofIsOrvoCertified,
     kPATBitmapLargeGreenTick},
    {"certification not passed", "101", kKxMethodOrvoCertification, "99",
     eKxVerdict::ProofNotCertified, kPATBitmapLargeRedCross},
    {"certification without a readable total", "50", kKxMethodOrvoCertification, "-",
     eKxVerdict::ProofNotCertified, kPATBitmapLargeRedCross},
    {"print passed", "100", kKxMethodIso12647_2, "10", eKxVerdict::PrintIsCertified,
     kPATBitmapLargeGreenTick},
    {"print Passed missing", kMissing, kKxMethodIso12647_2, "99", eKxVerdict::PrintNotCertified,
     kPATBitmapLargeRedCross},
    {"proof passed", "0", kKxMethodIso12647_7, "10", eKxVerdict::ProofIsCertified,
     kPATBitmapLargeGreenTick},
    {"proof Passed missing", kMissing, kKxMethodIso12647_7, "99", eKxVerdict::ProofNotCertified,
     kPATBitmapLargeRedCross},
    {"proof Passed empty", "", kKxMethodIso12647_7, "99", eKxVerdict::ProofNotCertified,
     kPATBitmapLargeRedCross},
    {"print Passed no number", "yes", kKxMethodIso12647_2, "99", eKxVerdict::PrintNotCertified,
     kPATBitmapLargeRedCross},
    {"other method passed", "10", 5, "99", eKxVerdict::ProofNotCertified, kPATBitmapLargeRedCross},
    {"negative method passed", "10", -1, "99", eKxVerdict::PrintIsCertified,
     kPATBitmapLargeGreenTick},
};

class KxLabelVerdictRule : public testing::TestWithParam<VerdictCase> {};

TEST_P(KxLabelVerdictRule, FromPassedMethodAndTotal)
{
    const VerdictCase& c = GetParam();
    KxLabelValues values;
    // Without a "Passed" value the message is not sent at all, which is another case than "Passed"
    // with an empty value.
    if (c.passed != kMissing)
        values.SetValue(KxString("Passed\t") + c.passed);
    // The limit is there so that the score row exists. The total has to come from the quality;
    // result 0 and score 7 would give other verdicts if they were read in its place.
    ASSERT_TRUE(values.ReadEvaluation(EvaluationRecord(
        {{"12/Limit", "1"}, {"12/Result", "0"}, {"12/Quality", c.total}, {"12/Score", "7"}})));

    const eKxVerdict verdict = KxLabelVerdict(values.Passed(), c.method, values.Total());
    // One side is made a std::string so that the characters are compared and not the addresses of
    // two C strings. A failure then prints the verdict's key instead of a number.
    EXPECT_EQ(KxVerdictKey(verdict), std::string(KxVerdictKey(c.verdict)));
    EXPECT_EQ(KxVerdictPicture(verdict), c.picture);
}

INSTANTIATE_TEST_SUITE_P(Cases, KxLabelVerdictRule, testing::ValuesIn(kVerdictCases),
                         gui::CaseName());

TEST(KxLabelVerdict, PassedMissingIs999AndAnUnreadableOneIsTold)
{
    KxLabelValues values;
    // 999 lies above 100, the highest value that passes, so label values that were never told
    // "Passed" refuse by themselves.
    EXPECT_EQ(values.Passed(), kKxLabelNotPassed);
    EXPECT_EQ(kKxLabelNotPassed, 999);
    values.SetValue("Passed\t100");
    EXPECT_EQ(values.Passed(), 100);
    values.SetValue("Passed\tnone");
    // Only the call of Passed is captured, so the debug line has to be written when the value is
    // read, not when SetValue stores it.
    const std::string lines = kxtest::DebugLinesOf([&] { EXPECT_EQ(values.Passed(), 999); });
    EXPECT_NE(lines.find("Passed"), std::string::npos) << lines;
}

TEST(KxLabelVerdict, LabelTextsAreOneLine)
{
    // These texts hold no line break, unlike those of KxVerdictDefaultText, which are split over
    // two lines.
    const struct {
        eKxVerdict verdict;
        const char* text;
    } cases[] = {
        {eKxVerdict::PrintIsCertified, "Print is certified!"},
        {eKxVerdict::ProofIsCertified, "Proof/Print is certified!"},
        {eKxVerdict::ProofIsOrvoCertified, "Proof/Print is Orvo certified!"},
        {eKxVerdict::ProofIsAcceptable, "Proof/Print is acceptable!"},
        {eKxVerdict::PrintNotCertified, "Print not accepted!"},
        {eKxVerdict::ProofNotCertified, "Proof/Print not accepted!"},
    };
    for (const auto& c : cases) EXPECT_STREQ(KxLabelVerdictDefaultText(c.verdict), c.text);
}

TEST(KxLabelVerdict, NoScoreRowNoTotal)
{
    KxLabelValues values;
    // Without entry 12 the total is absent rather than 0, so a caller has to check the optional
    // before using it.
    ASSERT_TRUE(values.ReadEvaluation(EvaluationRecord({{"0/Limit", "3"}})));
    EXPECT_FALSE(values.HasScoreRow());
    EXPECT_FALSE(values.Total().has_value());
}

// ---------------------------------------------------------------- geometry

TEST(KxLabelGeometry, DefaultScaleAfterTheFirstPaint)
{
    // With a logo 36 high and rows of 13 the vertical places are 46, 59, 72 and 85, and yT is 85 +
    // 13 + 5 = 103. The tests further down use the same sizes, so these numbers hold there too.
    const int lineHeight = 13;
    const int logoHeight = 36;
    const KxLabelGeometry g =
        KxLabelLayout(kKxLabelDefaultScale, kKxLabelPaintedMargins, lineHeight, 0, logoHeight);
    EXPECT_EQ(g.xv, 69);
    EXPECT_EQ(g.xr, 245);
    EXPECT_EQ(g.xrv, 301);
    EXPECT_EQ(g.w1, 112);
    EXPECT_EQ(g.w2, 40);
    EXPECT_EQ(g.w3, 40);
    EXPECT_EQ(g.w4, 56);
    // A left value ends 6 pixels before the right column's label.
    EXPECT_EQ(g.LeftValueWidth(), 170);
    // Together with xrv this ends the right column's values at 301 + 183 = 484.
    EXPECT_EQ(g.RightValueWidth(), 183);
    EXPECT_EQ(g.rowHeight, 13);
    EXPECT_EQ(g.y1, 5 + 36 + 5);
    EXPECT_EQ(g.y2, g.y1 + 13);
    EXPECT_EQ(g.y3, g.y2 + 13);
    EXPECT_EQ(g.y4, g.y3 + 13);
    EXPECT_EQ(g.yT, g.y4 + 13 + 5);

    // Before the first paint the margins are 0; the padding adds to the row
    // height twice.
    const KxLabelGeometry unpainted = KxLabelLayout(kKxLabelDefaultScale, {}, lineHeight, 1, 0);
    EXPECT_EQ(unpainted.xv, 64);
    EXPECT_EQ(unpainted.rowHeight, 15);
    EXPECT_EQ(unpainted.y1, 5);
    // From a scale of 26 the right column has no width left.
    EXPECT_LE(KxLabelLayout(26, kKxLabelPaintedMargins, 13, 0, 36).RightValueWidth(), 0);
}

TEST(KxLabelGeometry, VerdictBesideItsPictureBelowTheNotes)
{
    const KxLabelGeometry g =
        KxLabelLayout(kKxLabelDefaultScale, kKxLabelPaintedMargins, 13, 0, 36);
    // The lower edge of the last text line, 85 + 13 = 98. The verdict's text may not start above
    // it.
    const int notesBottom = g.y4 + g.rowHeight;
    const struct {
        const char* name;
        int pictureHeight;
        int textHeight;
        int textY;
    } cases[] = {
        {"centred for two lines", 64, 13, g.yT + 19},  // (64 - 26) / 2, rounded
        {"text as tall as the picture", 32, 32, notesBottom},
        {"three lines beside a small picture", 16, 39, notesBottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is taken as two lines. Beside a picture 32 high, two lines of 32 would be
        // centred at 103 - 16 = 87, inside the notes, so they start at 98 instead.
        const KxLabelVerdictPlacement place =
            KxLabelPlaceVerdict(g, 64, c.pictureHeight, c.textHeight);
        // The picture is 64 wide and begins at 264, so it ends at 328; the text begins at 333, 5
        // pixels further on.
        EXPECT_EQ(place.pictureX, 301 - 32 - 5);
        EXPECT_EQ(place.pictureY, g.yT);
        EXPECT_EQ(place.textX, 301 - 32 + 64);
        EXPECT_EQ(place.textY, c.textY);
    }
}

// ---------------------------------------------------------------- SnipText

// Every character (not byte) is 10 pixels wide.
class FakeMeasurer : public KxTextMeasurer {
public:
    int TextWidth(const KxString& text) const override
    {
        // Counts the bytes that begin a UTF-8 character. Continuation bytes have the top bits 10
        // and are passed over: in "\xC3\xBC" the first byte counts and the second does not, which
        // makes 10 pixels and not 20.
        ++calls;
        int characters = 0;
        for (const char* p = text.c_str(); *p != '\0'; ++p)
            if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
                ++characters;
        return 10 * characters;
    }
    // Mutable because TextWidth is const in the interface and still has to count its calls.
    mutable int calls = 0;
};

TEST(KxLabelInfoLine, LineBreaksBecomeOneBlank)
{
    // Any run of carriage returns and line feeds becomes a single blank, also at the ends of the
    // text, where it is not trimmed away.
    const struct {
        const char* name;
        const char* value;
        const char* line;
    } cases[] = {
        {"one line kept", "Gloss 250", "Gloss 250"},
        {"line feed", "Skin tones\nGrey balance", "Skin tones Grey balance"},
        {"carriage return and line feed", "a\r\nb", "a b"},
        {"empty lines between", "a\n\n\rb", "a b"},
        {"at both ends", "\na\n", " a "},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BytesOf(KxLabelInfoLine(c.value)), c.line) << c.name;
}

TEST(KxLabelSnipText, ShortenedUntilNarrowerThanTheWidth)
{
    // A text has to be narrower than the width, not equal to it. In 75 pixels "abcd..." takes 70
    // and fits, while "abcde..." would take 80. Where not even the dots' 30 pixels are narrower,
    // nothing is left: 31 still gives "...", 30 gives an empty text.
    const struct {
        const char* name;
        const char* text;
        int width;
        const char* snipped;
    } cases[] = {
        {"exactly as wide is shortened", "abcd", 40, "..."},
        {"one narrower is kept", "abcd", 41, "abcd"},
        {"cut to fit", "abcdefghij", 75, "abcd..."},
        {"only dots fit", "abcdefghij", 31, "..."},
        {"not even the dots fit", "abcdefghij", 30, ""},
        {"no width at all", "abc", 0, ""},
        {"negative width", "abc", -20, ""},
        {"empty text in no width", "", 0, ""},
        {"cut before a two-byte character", "M\xC3\xBCller", 51, "M\xC3\xBC..."},
        {"cut before a three-byte character",
         "a\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 51, "a\xE2\x82\xAC..."},
        {"never inside a character", "\xC3\xBC\xC3\xBC\xC3\xBC", 30, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new measurer for each case, so that the count of calls starts at 0. The bound below
        // counts bytes and therefore leaves room to spare for texts with longer characters.
        FakeMeasurer measurer;
        EXPECT_EQ(BytesOf(KxSnipText(measurer, c.text, c.width)), c.snipped);
        // Each candidate is measured once: it ends.
        EXPECT_LE(measurer.calls, static_cast<int>(std::string(c.text).size()) + 2);
    }
}

// ---------------------------------------------------------------- table

// n category rows named c0, c1, ..., and the score row last when asked.
std::vector<KxLabelTableRow> CategoryRows(int n, bool score)
{
    std::vector<KxLabelTableRow> rows;
    for (int i = 0; i < n; ++i) {
        KxLabelTableRow row;
        // The remainder keeps the categories below the score categories however many rows are
        // asked for. Without it a list of 19 would reach 12, the number of the ORVO-Score row. The
        // names stay distinct, the categories repeat.
        row.category = static_cast<eKxEvaluationCategory>(i % kKxCategoryKxScore);
        row.name = KxString::printf("c%d", i);
        rows.push_back(row);
    }
    if (score) {
        KxLabelTableRow row;
        row.category = kKxCategoryOrvoScore;
        row.name = "ORVO-Score";
        row.markIsKey = false;
        rows.push_back(row);
    }
    return rows;
}

std::string Names(const std::vector<KxLabelTableRow>& rows)
{
    std::string names;
    for (const KxLabelTableRow& row : rows) names += (names.empty() ? "" : " ") + BytesOf(row.name);
    return names;
}

// The label has a fixed height: the rows below the heading stop above its
// bottom margin, the score row keeps its place and "..." stands for the
// categories left out.
TEST(KxLabelTable, RowsStayInsideTheLabel)
{
    // With rows of 13, six rows end at 103 + 7 * 13 = 194 and fit, while a seventh would end at
    // 207. So of eight categories and a score four are shown, then "..." and the score. If only
    // one row fits, the score is preferred to the dots. A row height of 0 gives no rows rather
    // than endlessly many.
    const KxLabelMargins painted = kKxLabelPaintedMargins;
    const struct {
        const char* name;
        int categories;
        bool score;
        int lineHeight;
        KxLabelMargins margins;
        const char* shown;
    } cases[] = {
        {"three rows fit", 2, true, 13, painted, "c0 c1 ORVO-Score"},
        {"nine rows", 8, true, 13, painted, "c0 c1 c2 c3 ... ORVO-Score"},
        {"twenty rows", 19, true, 13, painted, "c0 c1 c2 c3 ... ORVO-Score"},
        {"twenty rows without a score", 20, false, 13, painted, "c0 c1 c2 c3 c4 ..."},
        {"exactly as many as fit", 5, true, 13, painted, "c0 c1 c2 c3 c4 ORVO-Score"},
        {"before the first paint", 19, true, 13, {}, "c0 c1 c2 c3 c4 ... ORVO-Score"},
        {"room for one row: the score", 8, true, 24, painted, "ORVO-Score"},
        {"room for one row, no score", 8, false, 24, painted, "..."},
        {"no room below the heading", 8, true, 40, painted, ""},
        {"no height", 8, true, 0, painted, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KxLabelGeometry g =
            KxLabelLayout(kKxLabelDefaultScale, c.margins, c.lineHeight, 0, 36);
        // The number of rows that fit leaves out the heading, and the "..." row takes one of the
        // places counted.
        const std::vector<KxLabelTableRow> shown = KxLabelFitRows(
            CategoryRows(c.categories, c.score), KxLabelTableRowsThatFit(g, c.margins));
        EXPECT_EQ(Names(shown), c.shown);
        // The heading is one row above the first.
        const int lastBottom = g.yT + g.rowHeight * (static_cast<int>(shown.size()) + 1);
        // With no rows the heading alone may reach below the margin: at a line height of 40 it
        // would end at 211 + 40 = 251.
        if (!shown.empty()) {
            EXPECT_LE(lastBottom, kKxLabelBottom - 1 - c.margins.bottom);
        }
        // The flag has to be set on the "..." row and on no other.
        for (const KxLabelTableRow& row : shown)
            EXPECT_EQ(row.more, BytesOf(row.name) == kKxLabelMoreRows);
    }
}

TEST(KxLabelTable, CellTextsStayBetweenTheBorders)
{
    // A text has to leave 4 pixels of the cell free. "abcdefghij" is 100 wide and kept in 104; in
    // 103 it is cut to "abcdef...", 90 wide, since one character more would make 100 again.
    const struct {
        const char* name;
        const char* text;
        int cellWidth;
        const char* shown;
    } cases[] = {
        {"short name kept", "Paper", 112, "Paper"},
        {"long name shortened", "Primaries Gradient (dE)", 112, "Primari..."},
        {"cut between UTF-8 characters", "Prim\xC3\xA4rfarben", 112, "Prim\xC3\xA4rf..."},
        {"inside both borders", "abcdefghij", 104, "abcdefghij"},
        {"would cover the left border", "abcdefghij", 103, "abcdef..."},
        {"no room at all", "OK", 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMeasurer measurer;
        EXPECT_EQ(BytesOf(KxLabelCellText(measurer, c.text, c.cellWidth, 2)), c.shown);
    }
}

}  // namespace
