// Fuzz target for the Evaluation page's reading of an evaluation result
// (message 8102). The first byte picks the window's method (FuzzMethods.h),
// the second's lowest bit sets the proof radio; the rest is the record's
// text, up to its first NUL.
//
// An empty text and one that is no record give no description; any other
// gives one. The total is the total score's leading integer (0 without one)
// and sets its band: low up to 85, high from 93, middle between, with the
// band's bar range and a text of the total that is never below 0. The proof
// or print is accepted exactly when the verdict code is an integer up to
// 100, and the verdict follows the band and the method; otherwise it is not
// accepted, as a print for the print method and a proof for any other. A
// category row is hidden only for a negative score; an unreadable score
// fails it with a full bar, a readable one shows two thirds of itself, and
// the row shows the result that was sent with its unit (dH for row 4, and
// for row 9 while the proof radio is set; dE otherwise) and the tooltip
// "Limit: " with the limit that was sent. The band sets the total's picture
// and colour: a red cross and red when low, an orange disc and orange in the
// middle, a green tick and green when high.
//
// Seeds in Fuzz/corpus/ScorePanel that catch faults the fuzzer does not find
// on its own in a run of minutes (keep them): total-85 and total-86, a band
// boundary moved by one; unreadable-scores, a score that is no number read
// as 0.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "FuzzMethods.h"
#include "FuzzSupport.h"
#include "KxDataBase.h"
#include "KxEvaluateColors.h"
#include "KxScorePanel.h"

namespace {

using kxfuzz::Require;

// The total's bands: low up to this, high from that, middle between.
constexpr int32_t kLowBandTop = 85;
constexpr int32_t kHighBandBottom = 93;
// What each band's bar shows of a total from 0 to 100: the low band from
// full down to two thirds, the middle one down to a third, the high one to
// empty.
constexpr int kBarEmpty = 0;
constexpr int kBarThird = 33;
constexpr int kBarTwoThirds = 67;
constexpr int kBarFull = 100;
// A score or verdict code up to this is within its limit.
constexpr int32_t kWithinLimit = 100;

// A score entry of the record as this target reads it: none when missing,
// the integer its text begins with after blanks, or unreadable.
struct Score {
    bool present = false;
    std::optional<int32_t> value;
};

Score ScoreOf(const KxDataBase& record, int category)
{
    const KxString path = KxString::printf("%d/Score", category);
    if (!record.Exists(path))
        return {};
    std::string text = record.GetString(path, KxString()).c_str();
    // An integer, not "-" or a sign alone: a digit follows the sign.
    const size_t start = text.find_first_not_of(" \t\n\r\f\v");
    size_t digit = start == std::string::npos ? text.size() : start;
    if (digit < text.size() && (text[digit] == '+' || text[digit] == '-'))
        ++digit;
    if (digit >= text.size() || text[digit] < '0' || text[digit] > '9')
        return {true, std::nullopt};
    return {true, kxfuzz::LeadingInt32(text.c_str())};
}

// The verdict of an accepted evaluation by the total's band and the method.
struct AcceptedRule {
    eKxScoreBand band;
    int32_t method;
    eKxVerdict verdict;
};
const AcceptedRule kAccepted[] = {
    {eKxScoreBand::Low, kKxMethodIso12647_2, eKxVerdict::PrintIsCertified},
    {eKxScoreBand::Middle, kKxMethodOrvoCertification, eKxVerdict::ProofIsAcceptable},
    {eKxScoreBand::Middle, kKxMethodIso12647_7, eKxVerdict::ProofIsCertified},
    {eKxScoreBand::High, kKxMethodIso12647_7, eKxVerdict::ProofIsCertified},
    {eKxScoreBand::High, kKxMethodOrvoCertification, eKxVerdict::ProofIsOrvoCertified},
};

eKxVerdict AcceptedVerdict(eKxScoreBand band, int32_t method)
{
    for (const AcceptedRule& rule : kAccepted)
        if (rule.band == band && rule.method == method)
            return rule.verdict;
    // The low band tells only the print method from the others.
    if (band == eKxScoreBand::Low)
        return eKxVerdict::ProofIsCertified;
    return eKxVerdict::PrintIsCertified;
}

// What each band shows beside the total: the picture and the text's colour.
struct BandLook {
    eKxScoreBand band;
    ePATResultBitmap picture;
    uint8_t red, green, blue;
};
const BandLook kBandLooks[] = {
    {eKxScoreBand::Low, kPATBitmapRedCross, 255, 0, 0},
    {eKxScoreBand::Middle, kPATBitmapOrangeDisc, 255, 66, 0},
    {eKxScoreBand::High, kPATBitmapGreenTick, 0, 146, 30},
};

void CheckTotal(const KxScorePanelView& view, const Score& total)
{
    const int32_t T = total.value.value_or(0);
    Require(view.totalScore == T);
    const eKxScoreBand band =
        T <= kLowBandTop ? eKxScoreBand::Low
                         : (T < kHighBandBottom ? eKxScoreBand::Middle : eKxScoreBand::High);
    Require(view.band == band);
    for (const BandLook& look : kBandLooks)
        if (look.band == band)
            Require(view.bandPicture == look.picture && view.totalRed == look.red &&
                    view.totalGreen == look.green && view.totalBlue == look.blue);
    Require(view.totalText == KxString::printf("%d %%", T < 0 ? 0 : T));
    // Within the score's own range the bar fills less as the band rises.
    if (T < 0 || T > kWithinLimit)
        return;
    const int bar = view.totalBarValue;
    if (band == eKxScoreBand::Low)
        Require(bar >= kBarTwoThirds && bar <= kBarFull);
    else if (band == eKxScoreBand::Middle)
        Require(bar > kBarThird && bar <= kBarTwoThirds);
    else
        Require(bar >= kBarEmpty && bar <= kBarThird);
}

// The rows whose results are hue differences: always, and while the proof
// radio is set.
constexpr int kHueRow = 4;
constexpr int kHueRowOfProofs = 9;

void CheckRows(const KxScorePanelView& view, const KxDataBase& record, bool proofRadio)
{
    for (int row = 0; row < PATResultRowCount; ++row) {
        const KxScoreRowView& shown = view.rows[row];
        const Score score = ScoreOf(record, row);
        const bool unreadable = score.present && !score.value;
        const int64_t value = score.value.value_or(0);
        Require(shown.visible == (unreadable || value >= 0));
        Require(shown.scoreRead == !unreadable);
        if (!shown.visible)
            continue;
        if (unreadable) {
            Require(shown.barValue == kBarFull && shown.picture == kPATBitmapRedCross);
        } else {
            // Two thirds of the score to the nearest integer.
            const int64_t off = 3 * int64_t{shown.barValue} - 2 * value;
            Require(off >= -1 && off <= 1);
            Require((shown.picture == kPATBitmapRedCross) == (value > kWithinLimit));
        }
        Require(shown.result == record.GetString(KxString::printf("%d/Result", row), KxString()));
        const bool hue = row == kHueRow || (row == kHueRowOfProofs && proofRadio);
        Require(shown.unit == (hue ? eKxScoreUnit::DeltaH : eKxScoreUnit::DeltaE));
        Require(shown.tooltip ==
                KxString("Limit: ") +
                    record.GetString(KxString::printf("%d/Limit", row), KxString()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int32_t method = kxfuzz::MethodOf(data[0]);
    const bool proofRadio = (data[1] & 1) != 0;
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const KxString text(bytes, static_cast<long>(strnlen(bytes, size - 2)));

    const std::optional<KxScorePanelView> view =
        KxReadScorePanel(text, static_cast<eKxEvaluationMethod>(method), proofRadio);
    KxDataBase record;
    bool reads = !text.isEmpty();
    if (reads) {
        try {
            record.ReadFromString(text);
        } catch (const KxError& error) {
            Require(kxfuzz::IsDataBaseRefusal(error));
            reads = false;
        }
    }
    Require(view.has_value() == reads);
    if (!view)
        return 0;

    CheckTotal(*view, ScoreOf(record, kKxCategoryOrvoScore));
    const Score code = ScoreOf(record, kKxCategoryVerdict);
    Require(view->accepted == (code.value && *code.value <= kWithinLimit));
    if (view->accepted)
        Require(view->verdict == AcceptedVerdict(view->band, method));
    else
        Require(view->verdict == (method == kKxMethodIso12647_2 ? eKxVerdict::PrintNotCertified
                                                                : eKxVerdict::ProofNotCertified));
    CheckRows(*view, record, proofRadio);
    return 0;
}
