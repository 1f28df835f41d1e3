#include "KxScorePanel.h"

#include <cctype>

#include "KxDataBase.h"
#include "KxDebug.h"
#include "KxLibraryRecord.h"
#include "KxEvaluateColors.h"
#include "KxObject.h"
#include "KxSaturate.h"

namespace {

struct VerdictInfo {
    const char* key;
    const char* defaultText;
    ePATResultBitmap picture;
};

// In the order of eKxVerdict.
constexpr VerdictInfo kVerdicts[] = {
    {"PrintIsCertified", "Print is\ncertified!", kPATBitmapLargeGreenTick},
    {"ProofIsCertified", "Proof/Print is\ncertified!", kPATBitmapLargeGreenTick},
    {"ProofIsOrvoCertified", "Proof/Print is\nOrvo certified!", kPATBitmapLargeGreenTick},
    {"ProofIsAcceptable", "Proof/Print\nis acceptable!", kPATBitmapLargeOrangeDisc},
    {"PrintNotCertified", "Print is\nnot accepted!", kPATBitmapLargeRedCross},
    {"ProofNotCertified", "Proof/Print is\nnot accepted!", kPATBitmapLargeRedCross},
};

const VerdictInfo& InfoOf(eKxVerdict verdict)
{
    return kVerdicts[static_cast<int>(verdict)];
}

// A row's score up to this is within the category's limit.
constexpr int kRowScoreWithinLimit = 100;
// A verdict code up to this accepts the proof or print; a missing one does not.
constexpr int kVerdictCodeAccepted = 100;
constexpr int kVerdictCodeMissing = kVerdictCodeAccepted + 1;
// The total score's bands: up to 85 low, from 93 high, between them middle.
constexpr int kLowBandTop = 85;
constexpr int kHighBandBottom = 93;

// A full quality bar.
constexpr int kBarFull = 100;

struct ScoreEntry {
    int value;
    bool present;
    // Present and beginning with a decimal integer.
    bool readable;
};

// The data base reads a text without digits as 0; that must not pass for a
// score, so whether the text holds a number is told apart.
bool BeginsWithInteger(const KxString& text)
{
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (*p == '+' || *p == '-')
        ++p;
    return std::isdigit(static_cast<unsigned char>(*p)) != 0;
}

ScoreEntry ReadScore(const KxDataBase& record, int category, int missing)
{
    const KxString path = KxString::printf("%d/Score", category);
    if (!record.Exists(path))
        return {missing, false, false};
    const KxString text = record.GetString(path, KxString());
    if (BeginsWithInteger(text))
        return {static_cast<int>(text.atol()), true, true};
    KxDebugPrintfImpl(kKxDebugGeneral, "Evaluation result: %s \"%s\" is no number; not accepted",
                      path.c_str(), text.c_str());
    return {0, true, false};
}

KxString ReadText(const KxDataBase& record, int category, const char* entry)
{
    return record.GetString(KxString::printf("%d/%s", category, entry), KxString());
}

eKxScoreUnit UnitOf(int row, bool proofRadioSet)
{
    if (row == kKxCategoryPrimariesSolidTone ||
        (row == kKxCategoryCompositeGrayAvg && proofRadioSet))
        return eKxScoreUnit::DeltaH;
    return eKxScoreUnit::DeltaE;
}

KxScoreRowView ReadRow(const KxDataBase& record, int row, bool proofRadioSet)
{
    KxScoreRowView view;
    view.ids = PATResultRows[row];
    const ScoreEntry S = ReadScore(record, row, 0);
    // A score that is there but unreadable fails the row rather than pass
    // as 0; a missing one is 0.
    view.scoreRead = S.readable || !S.present;
    view.visible = !view.scoreRead || S.value >= 0;
    if (!view.visible)
        return view;
    if (view.scoreRead) {
        // 2·S/3 to the nearest integer (never a tie).
        view.barValue = KxClampToInt32((2 * static_cast<int64_t>(S.value) + 1) / 3);
        view.picture = S.value > kRowScoreWithinLimit ? kPATBitmapRedCross : kPATBitmapGreenTick;
    } else {
        view.barValue = kBarFull;
        view.picture = kPATBitmapRedCross;
    }
    view.tooltip = KxString("Limit: ") + ReadText(record, row, "Limit");
    view.result = ReadText(record, row, "Result");
    view.unit = UnitOf(row, proofRadioSet);
    return view;
}

// Integer division truncating toward zero, in 64 bits so that no score
// overflows; the bar draws anything outside 0..100 as empty or full.
void SetTotal(KxScorePanelView& view, int T)
{
    const int64_t t33 = 33 * static_cast<int64_t>(T);
    int64_t bar;
    if (T <= kLowBandTop) {
        view.band = eKxScoreBand::Low;
        bar = 100 - t33 / 86;
        view.bandPicture = kPATBitmapRedCross;
        view.totalRed = 255, view.totalGreen = 0, view.totalBlue = 0;
    } else if (T < kHighBandBottom) {
        view.band = eKxScoreBand::Middle;
        bar = 67 - (t33 - 33 * 86) / 7;
        view.bandPicture = kPATBitmapOrangeDisc;
        view.totalRed = 255, view.totalGreen = 66, view.totalBlue = 0;
    } else {
        view.band = eKxScoreBand::High;
        bar = 33 - (t33 - 33 * 93) / 7;
        view.bandPicture = kPATBitmapGreenTick;
        view.totalRed = 0, view.totalGreen = 146, view.totalBlue = 30;
    }
    view.totalScore = T;
    view.totalBarValue = KxClampToInt32(bar);
    view.totalText = KxString::printf("%d %%", T < 0 ? 0 : T);
}

// In the low band the screen only tells the print method from the others:
// method 2 shows "certified" there although the label says not accepted.
// The difference is intended: the page judges the evaluation's own entries,
// the label its pass code and the score row's total.
eKxVerdict AcceptedVerdict(eKxScoreBand band, eKxEvaluationMethod m)
{
    switch (band) {
    case eKxScoreBand::Low:
        return m != kKxMethodIso12647_2 ? eKxVerdict::ProofIsCertified
                                        : eKxVerdict::PrintIsCertified;
    case eKxScoreBand::Middle:
        if (m == kKxMethodOrvoCertification)
            return eKxVerdict::ProofIsAcceptable;
        return m == kKxMethodIso12647_7 ? eKxVerdict::ProofIsCertified
                                        : eKxVerdict::PrintIsCertified;
    case eKxScoreBand::High:
        break;
    }
    if (m == kKxMethodIso12647_7)
        return eKxVerdict::ProofIsCertified;
    return m == kKxMethodOrvoCertification ? eKxVerdict::ProofIsOrvoCertified
                                           : eKxVerdict::PrintIsCertified;
}

}  // namespace

const char* KxVerdictKey(eKxVerdict verdict)
{
    return InfoOf(verdict).key;
}

const char* KxVerdictDefaultText(eKxVerdict verdict)
{
    return InfoOf(verdict).defaultText;
}

ePATResultBitmap KxVerdictPicture(eKxVerdict verdict)
{
    return InfoOf(verdict).picture;
}

const char* KxScoreUnitKey(eKxScoreUnit unit)
{
    return unit == eKxScoreUnit::DeltaH ? "deltaH" : "deltaE";
}

const char* KxScoreUnitDefaultText(eKxScoreUnit unit)
{
    return unit == eKxScoreUnit::DeltaH ? " dH" : " dE";
}

std::optional<KxScorePanelView> KxReadScorePanel(const KxString& text, eKxEvaluationMethod method,
                                                 bool proofRadioSet)
{
    if (text.length() == 0)
        return std::nullopt;
    KxDataBase record;
    // The window then disables the pages of the evaluation rather than leave
    // the previous one showing as if it were this one's.
    if (!KxReadLibraryRecord("Evaluation result", text, record,
                             "the Evaluation, TVI and Report pages are disabled until a "
                             "result reads"))
        return std::nullopt;

    KxScorePanelView view;
    for (int row = 0; row < PATResultRowCount; ++row)
        view.rows[row] = ReadRow(record, row, proofRadioSet);
    SetTotal(view, ReadScore(record, kKxCategoryOrvoScore, 0).value);

    const ScoreEntry V = ReadScore(record, kKxCategoryVerdict, kVerdictCodeMissing);
    view.accepted = V.readable && V.value <= kVerdictCodeAccepted;
    if (view.accepted)
        view.verdict = AcceptedVerdict(view.band, method);
    else
        view.verdict = method != kKxMethodIso12647_2 ? eKxVerdict::ProofNotCertified
                                                     : eKxVerdict::PrintNotCertified;
    return view;
}
