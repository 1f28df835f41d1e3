/*
 * Checks the description that KxReadScorePanel makes of an evaluation record, without opening a
 * window: bar, picture and unit of each row, and the total's band, colour and verdict. Record
 * turns pairs into the record's text, and Read passes that text on and fails the test if it gives
 * no description. Two tables of cases drive the parameterised tests for the total and for a single
 * row; the other tests check fixed texts, a whole record, and records or scores that cannot be
 * read. Tests that look at the debug channel have to create their capture before they read.
 */
#include "KxScorePanel.h"

#include "KxDataBase.h"
#include "KxDebug.h"
#include "KxEvaluateColors.h"
#include "KxIO/KxCaptureStream.h"
#include "KxTestCaseName.h"
#include "KxwxClasses/GuiHarness.h"
#include "KxTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using kxtest::operator<<;

using kxtest::BytesOf;

// A result record in the data base's text form from (path, value) pairs.
KxString Record(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // An entry set to "" is still written, and the tests rely on that: a row without a score
    // passes as 0, but one with an empty score fails.
    KxDataBase record;
    for (const auto& entry : entries) record.SetString(entry.first, entry.second);
    return record.WriteToString();
}

// The description of a record that must read.
KxScorePanelView Read(const KxString& text, eKxEvaluationMethod method, bool proofRadio = false)
{
    // ADD_FAILURE marks the test as failed without leaving it, which a function that returns a
    // value needs, as the ASSERT macros only work where nothing is returned. The caller then goes
    // on with a default description.
    const std::optional<KxScorePanelView> view = KxReadScorePanel(text, method, proofRadio);
    if (!view)
        ADD_FAILURE() << "the record does not read: " << BytesOf(text);
    return view.value_or(KxScorePanelView());
}

constexpr eKxEvaluationMethod kPrint = kKxMethodIso12647_2;
constexpr eKxEvaluationMethod kProof = kKxMethodIso12647_7;
constexpr eKxEvaluationMethod kCertification = kKxMethodOrvoCertification;
// A method beside the three named ones. Its verdict changes its wording with the total: the proof
// text at 85, the print text at 92 and 93.
constexpr eKxEvaluationMethod kOtherMethod = static_cast<eKxEvaluationMethod>(5);

// Tells an entry that is not in the record from one with an empty text, so it has to be checked
// before SetString.
constexpr const char* kMissing = nullptr;

// The colour of the total text.
struct Rgb {
    // Held as int, like the numbers that the view's three colour parts are compared with in the
    // test.
    int red, green, blue;
};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kOrange{255, 66, 0};
constexpr Rgb kGreen{0, 146, 30};

struct TotalCase {
    const char* name;
    const char* total;    // 12/Score, or kMissing
    const char* verdict;  // 14/Score, or kMissing
    eKxEvaluationMethod method;
    eKxScoreBand band;
    // Falls as the total rises, so 100 gives an empty bar. The values agree with 100 - 33 * t / 86
    // below 86, 67 - 33 * (t - 86) / 7 below 93 and 33 - 33 * (t - 93) / 7 from there, each
    // quotient cut toward zero. For 89 that is 67 - 14 = 53, for 101 it is 33 - 37 = -4.
    int bar;
    ePATResultBitmap bandPicture;
    Rgb colour;
    // Not below "0 %": a total of -5 is shown as 0, although the bar still follows the negative
    // number.
    const char* totalText;
    eKxVerdict expected;
    // Follows the verdict code alone and not the band, so a total of 50 is accepted with code 0
    // and 99 is refused with 101.
    bool accepted;
};

// The bands begin at 86 and 93 and are chosen from the whole number, so 91.7 counts as 91. The two
// extreme totals show that the bar must not overflow: for the largest it stops at INT32_MIN, for
// the smallest it is 100 + 824034423.
const TotalCase kTotalCases[] = {
    // The band boundaries.
    {"86 acceptable", "86", "100", kCertification, eKxScoreBand::Middle, 67, kPATBitmapOrangeDisc,
     kOrange, "86 %", eKxVerdict::ProofIsAcceptable, true},
    // The screen certifies method 2 in the lowest band; the label does not.
    {"85 certification", "85", "100", kCertification, eKxScoreBand::Low, 68, kPATBitmapRedCross,
     kRed, "85 %", eKxVerdict::ProofIsCertified, true},
    {"85 print", "85", "100", kPrint, eKxScoreBand::Low, 68, kPATBitmapRedCross, kRed, "85 %",
     eKxVerdict::PrintIsCertified, true},
    {"85 other method", "85", "0", kOtherMethod, eKxScoreBand::Low, 68, kPATBitmapRedCross, kRed,
     "85 %", eKxVerdict::ProofIsCertified, true},
    {"92 proof", "92", "0", kProof, eKxScoreBand::Middle, 39, kPATBitmapOrangeDisc, kOrange, "92 %",
     eKxVerdict::ProofIsCertified, true},
    {"92 other method", "92", "0", kOtherMethod, eKxScoreBand::Middle, 39, kPATBitmapOrangeDisc,
     kOrange, "92 %", eKxVerdict::PrintIsCertified, true},
    {"93 print", "93", "0", kPrint, eKxScoreBand::High, 33, kPATBitmapGreenTick, kGreen, "93 %",
     eKxVerdict::PrintIsCertified, true},
    {"93 proof", "93", "0", kProof, eKxScoreBand::High, 33, kPATBitmapGreenTick, kGreen, "93 %",
     eKxVerdict::ProofIsCertified, true},
    {"93 certification", "93", "0", kCertification, eKxScoreBand::High, 33, kPATBitmapGreenTick,
     kGreen, "93 %", eKxVerdict::ProofIsOrvoCertified, true},
    {"93 other method", "93", "0", kOtherMethod, eKxScoreBand::High, 33, kPATBitmapGreenTick,
     kGreen, "93 %", eKxVerdict::PrintIsCertified, true},
    // Inside the bands.
    {"50", "50", "0", kPrint, eKxScoreBand::Low, 81, kPATBitmapRedCross, kRed, "50 %",
     eKxVerdict::PrintIsCertified, true},
    {"89", "89", "0", kPrint, eKxScoreBand::Middle, 53, kPATBitmapOrangeDisc, kOrange, "89 %",
     eKxVerdict::PrintIsCertified, true},
    {"96", "96", "0", kPrint, eKxScoreBand::High, 19, kPATBitmapGreenTick, kGreen, "96 %",
     eKxVerdict::PrintIsCertified, true},
    {"91.7 reads as 91", "91.7", "0", kCertification, eKxScoreBand::Middle, 44,
     kPATBitmapOrangeDisc, kOrange, "91 %", eKxVerdict::ProofIsAcceptable, true},
    // Outside 0..100 the bar runs past its ends.
    {"100", "100", "0", kPrint, eKxScoreBand::High, 0, kPATBitmapGreenTick, kGreen, "100 %",
     eKxVerdict::PrintIsCertified, true},
    {"101", "101", "0", kPrint, eKxScoreBand::High, -4, kPATBitmapGreenTick, kGreen, "101 %",
     eKxVerdict::PrintIsCertified, true},
    {"-5", "-5", "0", kProof, eKxScoreBand::Low, 101, kPATBitmapRedCross, kRed, "0 %",
     eKxVerdict::ProofIsCertified, true},
    {"largest total", "2147483647", "0", kPrint, eKxScoreBand::High, INT32_MIN, kPATBitmapGreenTick,
     kGreen, "2147483647 %", eKxVerdict::PrintIsCertified, true},
    {"smallest total", "-2147483648", "0", kPrint, eKxScoreBand::Low, 824034523, kPATBitmapRedCross,
     kRed, "0 %", eKxVerdict::PrintIsCertified, true},
    {"no total", kMissing, "0", kPrint, eKxScoreBand::Low, 100, kPATBitmapRedCross, kRed, "0 %",
     eKxVerdict::PrintIsCertified, true},
    // A verdict code above 100 or none is no acceptance; the band stays.
    {"99 refused, proof", "99", "101", kProof, eKxScoreBand::High, 5, kPATBitmapGreenTick, kGreen,
     "99 %", eKxVerdict::ProofNotCertified, false},
    {"99 refused, certification", "99", "101", kCertification, eKxScoreBand::High, 5,
     kPATBitmapGreenTick, kGreen, "99 %", eKxVerdict::ProofNotCertified, false},
    {"99 refused, print", "99", "101", kPrint, eKxScoreBand::High, 5, kPATBitmapGreenTick, kGreen,
     "99 %", eKxVerdict::PrintNotCertified, false},
    {"no verdict code", "99", kMissing, kProof, eKxScoreBand::High, 5, kPATBitmapGreenTick, kGreen,
     "99 %", eKxVerdict::ProofNotCertified, false},
    // A verdict code that is there but no number does not read as 0.
    {"empty verdict code", "99", "", kProof, eKxScoreBand::High, 5, kPATBitmapGreenTick, kGreen,
     "99 %", eKxVerdict::ProofNotCertified, false},
    {"verdict code -", "99", "-", kPrint, eKxScoreBand::High, 5, kPATBitmapGreenTick, kGreen,
     "99 %", eKxVerdict::PrintNotCertified, false},
    {"verdict code a word", "99", "passed", kCertification, eKxScoreBand::High, 5,
     kPATBitmapGreenTick, kGreen, "99 %", eKxVerdict::ProofNotCertified, false},
    {"verdict code blank", "99", " ", kCertification, eKxScoreBand::High, 5, kPATBitmapGreenTick,
     kGreen, "99 %", eKxVerdict::ProofNotCertified, false},
    {"verdict code signed", "99", "+100", kCertification, eKxScoreBand::High, 5,
     kPATBitmapGreenTick, kGreen, "99 %", eKxVerdict::ProofIsOrvoCertified, true},
};

// Holds no state; each TotalCase makes its own record in the test body.
class KxScorePanelTotal : public testing::TestWithParam<TotalCase> {};

TEST_P(KxScorePanelTotal, BandAndVerdict)
{
    const TotalCase& c = GetParam();
    KxDataBase record;
    // An entry left out is another case than an empty one. Without a total the panel counts 0,
    // which gives the low band and a bar of 100.
    if (c.total != kMissing)
        record.SetString("12/Score", c.total);
    if (c.verdict != kMissing)
        record.SetString("14/Score", c.verdict);
    // The record has no entries for the category rows and still has to read, since the total does
    // not depend on them.
    const KxScorePanelView view = Read(record.WriteToString(), c.method);

    EXPECT_EQ(view.band, c.band);
    EXPECT_EQ(view.totalBarValue, c.bar);
    EXPECT_EQ(view.bandPicture, c.bandPicture);
    // The colour belongs to the band and not to the verdict, so a refused total of 99 stays green.
    EXPECT_EQ(view.totalRed, c.colour.red);
    EXPECT_EQ(view.totalGreen, c.colour.green);
    EXPECT_EQ(view.totalBlue, c.colour.blue);
    EXPECT_EQ(BytesOf(view.totalText), c.totalText);
    EXPECT_EQ(view.verdict, c.expected);
    EXPECT_EQ(view.accepted, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, KxScorePanelTotal, testing::ValuesIn(kTotalCases), gui::CaseName());

TEST(KxScorePanel, TotalScoreIsKeptAsRead)
{
    // The number keeps its sign although the text for it is "0 %", so the two must not be derived
    // from each other. The fraction of 91.7 is dropped, not rounded.
    EXPECT_EQ(Read(Record({{"12/Score", "-5"}}), kPrint).totalScore, -5);
    EXPECT_EQ(Read(Record({{"12/Score", "91.7"}}), kPrint).totalScore, 91);
}

TEST(KxScorePanel, VerdictTexts)
{
    struct Case {
        eKxVerdict verdict;
        const char* key;
        const char* text;
        ePATResultBitmap picture;
    };
    // The line break is part of each text. Both refusals share the red cross, and of the accepted
    // verdicts only the acceptable one has the orange disc instead of the green tick.
    const Case cases[] = {
        {eKxVerdict::PrintIsCertified, "PrintIsCertified", "Print is\ncertified!",
         kPATBitmapLargeGreenTick},
        {eKxVerdict::ProofIsCertified, "ProofIsCertified", "Proof/Print is\ncertified!",
         kPATBitmapLargeGreenTick},
        {eKxVerdict::ProofIsOrvoCertified, "ProofIsOrvoCertified",
         "Proof/Print is\nOrvo certified!", kPATBitmapLargeGreenTick},
        {eKxVerdict::ProofIsAcceptable, "ProofIsAcceptable", "Proof/Print\nis acceptable!",
         kPATBitmapLargeOrangeDisc},
        {eKxVerdict::PrintNotCertified, "PrintNotCertified", "Print is\nnot accepted!",
         kPATBitmapLargeRedCross},
        {eKxVerdict::ProofNotCertified, "ProofNotCertified", "Proof/Print is\nnot accepted!",
         kPATBitmapLargeRedCross},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(KxVerdictKey(c.verdict), c.key);
        EXPECT_STREQ(KxVerdictDefaultText(c.verdict), c.text) << c.key;
        EXPECT_EQ(KxVerdictPicture(c.verdict), c.picture) << c.key;
    }
}

struct RowCase {
    const char* name;
    // Used three ways: as the path's first part in the record, as the index into the view's rows
    // and as the index into PATResultRows. The three have to keep the same order.
    int row;
    const char* score;  // "<row>/Score", or kMissing
    bool proofRadio;
    // For a hidden row the test stops here, so the bar, picture and unit given in such a case are
    // not compared.
    bool visible;
    // Two thirds of the score, rounded, so that 150 fills the bar: 1 gives 1, 2 gives 1, 100 gives
    // 67. It is not cut off at 100, as the largest score shows.
    int bar;
    ePATResultBitmap picture;
    // False only for a score that is there but is no number. A score that is not in the record
    // counts as 0 and as read.
    bool scoreRead;
    eKxScoreUnit unit;
};

// The tick holds up to and including 100 and the cross starts at 101, although both scores give
// the same bar of 67. An unreadable score gets a full bar and the cross, so it cannot be taken for
// a perfect 0.
const RowCase kRowCases[] = {
    {"-1 hides", kKxCategoryPaper, "-1", false, false, 0, kPATBitmapGreenTick, true,
     eKxScoreUnit::DeltaE},
    {"0", kKxCategoryPaper, "0", false, true, 0, kPATBitmapGreenTick, true, eKxScoreUnit::DeltaE},
    {"1 rounds up", kKxCategoryAverage, "1", false, true, 1, kPATBitmapGreenTick, true,
     eKxScoreUnit::DeltaE},
    {"2 rounds down", kKxCategoryAverage, "2", false, true, 1, kPATBitmapGreenTick, true,
     eKxScoreUnit::DeltaE},
    {"100 within", kKxCategoryMaximum, "100", false, true, 67, kPATBitmapGreenTick, true,
     eKxScoreUnit::DeltaE},
    {"101 over", kKxCategoryMaximum, "101", false, true, 67, kPATBitmapRedCross, true,
     eKxScoreUnit::DeltaE},
    {"150 full", kKxCategoryPrimariesSolid, "150", false, true, 100, kPATBitmapRedCross, true,
     eKxScoreUnit::DeltaE},
    {"largest score", kKxCategoryPrimariesSolid, "2147483647", false, true, 1431655765,
     kPATBitmapRedCross, true, eKxScoreUnit::DeltaE},
    {"missing score is 0", kKxCategoryPrimariesSolid, kMissing, false, true, 0, kPATBitmapGreenTick,
     true, eKxScoreUnit::DeltaE},
    // A score that is no number fails the row instead of passing as 0.
    {"- fails", kKxCategoryPrimariesSolid, "-", false, true, 100, kPATBitmapRedCross, false,
     eKxScoreUnit::DeltaE},
    {"empty fails", kKxCategorySecondaryColors, "", false, true, 100, kPATBitmapRedCross, false,
     eKxScoreUnit::DeltaE},
    {"a word fails", kKxCategoryTertiaryColors, "n/a", false, true, 100, kPATBitmapRedCross, false,
     eKxScoreUnit::DeltaE},
    // Units.
    {"solid tone in dH", kKxCategoryPrimariesSolidTone, "10", false, true, 7, kPATBitmapGreenTick,
     true, eKxScoreUnit::DeltaH},
    {"solid tone in dH, proof", kKxCategoryPrimariesSolidTone, "10", true, true, 7,
     kPATBitmapGreenTick, true, eKxScoreUnit::DeltaH},
    {"gradient tone in dE", kKxCategoryPrimariesGradientTone, "10", true, true, 7,
     kPATBitmapGreenTick, true, eKxScoreUnit::DeltaE},
    {"grey average in dH for proof", kKxCategoryCompositeGrayAvg, "10", true, true, 7,
     kPATBitmapGreenTick, true, eKxScoreUnit::DeltaH},
    {"grey average in dE otherwise", kKxCategoryCompositeGrayAvg, "10", false, true, 7,
     kPATBitmapGreenTick, true, eKxScoreUnit::DeltaE},
    {"grey maximum in dE", kKxCategoryCompositeGrayMax, "10", true, true, 7, kPATBitmapGreenTick,
     true, eKxScoreUnit::DeltaE},
};

class KxScorePanelRow : public testing::TestWithParam<RowCase> {};

TEST_P(KxScorePanelRow, VisibilityBarPictureAndUnit)
{
    const RowCase& c = GetParam();
    KxDataBase record;
    const KxString prefix = KxString::printf("%d/", c.row);
    // With kMissing the row still has its result and limit, so the case tests a row without a
    // score and not an absent category.
    if (c.score != kMissing)
        record.SetString(prefix + "Score", c.score);
    record.SetString(prefix + "Result", "1.05");
    record.SetString(prefix + "Limit", "3.00");
    // The method is the same for every case, so the change of the grey average from dE to dH comes
    // from the proofRadio argument alone.
    const KxScorePanelView view = Read(record.WriteToString(), kProof, c.proofRadio);
    const KxScoreRowView& row = view.rows[c.row];

    // Compares with the fixed table at the same index, which fails if the view's rows are filled
    // in another order.
    EXPECT_EQ(row.ids.label, PATResultRows[c.row].label);
    EXPECT_EQ(row.visible, c.visible);
    // Nothing more is asked of a hidden row, because the score -1 means that it is not shown.
    if (!c.visible)
        return;
    EXPECT_EQ(row.barValue, c.bar);
    EXPECT_EQ(row.picture, c.picture);
    EXPECT_EQ(row.scoreRead, c.scoreRead);
    EXPECT_EQ(row.unit, c.unit);
    EXPECT_EQ(BytesOf(row.result), "1.05");
    // The tooltip takes the limit's text as it stands, with both decimals, and does not format a
    // number again.
    EXPECT_EQ(BytesOf(row.tooltip), "Limit: 3.00");
}

INSTANTIATE_TEST_SUITE_P(Cases, KxScorePanelRow, testing::ValuesIn(kRowCases), gui::CaseName());

// Every row of a record that names none: visible, empty bar, tick, only the unit.
TEST(KxScorePanel, RowsWithoutEntries)
{
    // Only the total and the verdict code are given, so whatever the rows hold comes from their
    // defaults.
    const KxScorePanelView view = Read(Record({{"12/Score", "90"}, {"14/Score", "0"}}), kPrint);
    // The view has one entry for each row of PATResultRows, whatever the record names. The index
    // is printed so that a failure tells which row it was.
    for (int i = 0; i < PATResultRowCount; ++i) {
        const KxScoreRowView& row = view.rows[i];
        EXPECT_EQ(row.ids.picture, PATResultRows[i].picture) << i;
        EXPECT_TRUE(row.visible) << i;
        EXPECT_EQ(row.barValue, 0) << i;
        EXPECT_EQ(row.picture, kPATBitmapGreenTick) << i;
        EXPECT_EQ(BytesOf(row.result), "") << i;
        EXPECT_EQ(BytesOf(row.tooltip), "Limit: ") << i;
    }
}

TEST(KxScorePanel, UnitTexts)
{
    EXPECT_STREQ(KxScoreUnitKey(eKxScoreUnit::DeltaE), "deltaE");
    // The leading blank belongs to the text; the comparison fails without it.
    EXPECT_STREQ(KxScoreUnitDefaultText(eKxScoreUnit::DeltaE), " dE");
    EXPECT_STREQ(KxScoreUnitKey(eKxScoreUnit::DeltaH), "deltaH");
    EXPECT_STREQ(KxScoreUnitDefaultText(eKxScoreUnit::DeltaH), " dH");
}

// The record the library sends, read as a whole: hidden categories, a
// failing row and the total.
TEST(KxScorePanel, CertificationRecord)
{
    // Written out by hand and not built by Record, so the reader is held to this text form itself:
    // a name, an equals sign, then braces around one entry per line.
    const KxString text =
        "0 =\n{\n\tScore = 35\n\tResult = 1.05\n\tLimit = 3.00\n\tQuality = good\n}\n"
        "1 =\n{\n\tScore = -1\n}\n"
        "5 =\n{\n\tScore = 120\n\tResult = 6.10\n\tLimit = 5.00\n}\n"
        "12 =\n{\n\tScore = 91\n\tQuality = 91\n}\n"
        "14 =\n{\n\tScore = 0\n}\n";
    const KxScorePanelView view = Read(text, kCertification);
    EXPECT_TRUE(view.rows[kKxCategoryPaper].visible);
    // 35 * 2 / 3 is 23.3, rounded to 23. The quality "good" in the same entry is no number and
    // does not disturb the row.
    EXPECT_EQ(view.rows[kKxCategoryPaper].barValue, 23);
    EXPECT_EQ(BytesOf(view.rows[kKxCategoryPaper].result), "1.05");
    EXPECT_FALSE(view.rows[kKxCategoryAverage].visible);
    // The cross follows from the score 120, which is over 100.
    EXPECT_EQ(view.rows[kKxCategoryPrimariesGradient].picture, kPATBitmapRedCross);
    EXPECT_EQ(BytesOf(view.rows[kKxCategoryPrimariesGradient].tooltip), "Limit: 5.00");
    EXPECT_EQ(view.totalScore, 91);
    // Code 0 accepts, and 91 lies between 86 and 93, which the certification method calls
    // acceptable.
    EXPECT_EQ(view.verdict, eKxVerdict::ProofIsAcceptable);
}

// A record that does not read gives no description, so the window keeps its
// values and does not make the summary available; the reason goes to the
// debug channel. An empty text is no record and no fault.
TEST(KxScorePanel, UnreadableRecordGivesNoDescription)
{
    struct Case {
        const char* what;
        const char* text;
        bool logged;
    };
    // An equals sign is left out in three places: in a plain line, after an entry's number and
    // inside the braces. Each one spoils the whole record, not just its own line.
    const Case cases[] = {
        {"empty", "", false},
        {"no equals sign", "12/Score 91\n", true},
        {"entry without =", "12\n{\n\tScore = 91\n}\n", true},
        {"inner line without =", "12 =\n{\n\tScore 91\n}\n", true},
    };
    for (const Case& c : cases) {
        // Created anew for each case and before the reading, so that a line logged for one case
        // cannot count for the next.
        kxtest::DebugCapture debug(kKxDebugGeneral);
        EXPECT_FALSE(KxReadScorePanel(c.text, kPrint, false).has_value()) << c.what;
        EXPECT_EQ(debug.Text().find("Evaluation result: a record of") != std::string::npos,
                  c.logged)
            << c.what << ": " << debug.Text();
    }
}

TEST(KxScorePanel, UnreadableScoresAreLogged)
{
    // Has to exist before Read, or the lines written while reading would be missed.
    kxtest::DebugCapture debug(kKxDebugGeneral);
    // The record itself is well formed, so Read must succeed; only the two scores in it are no
    // numbers.
    Read(Record({{"3/Score", "-"}, {"14/Score", ""}}), kPrint);
    // The line names the path and quotes the text found, so that an empty score can be seen as "".
    EXPECT_NE(debug.Text().find("3/Score \"-\" is no number"), std::string::npos) << debug.Text();
    EXPECT_NE(debug.Text().find("14/Score \"\" is no number"), std::string::npos) << debug.Text();
}

}  // namespace
