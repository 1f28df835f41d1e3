// What the Evaluation page's result panel shows for an evaluation result
// record (message 8102): the eleven category rows, the total score with its
// band, and the verdict. Plain rules without a window: the main window reads
// the record here and only sets its controls from the description.
//
// The record is a data base text with one sub data base per evaluation
// category (eKxEvaluationCategory), each with the entries "Score", "Result",
// "Limit" and "Quality". Integers are the leading decimal integer of the text
// (91.7 reads as 91).
#pragma once

#include <cstdint>
#include <optional>

#include "KxString.h"
#include "KxTEPOIds.h"

// The evaluation method of the main window (any stored number is kept; the
// rules name the three methods).
enum eKxEvaluationMethod : int32_t {
    kKxMethodIso12647_2 = 0,
    kKxMethodIso12647_7 = 1,
    kKxMethodOrvoCertification = 2,
};

// The verdicts, named by their string-table keys.
enum class eKxVerdict {
    PrintIsCertified,
    ProofIsCertified,
    ProofIsOrvoCertified,
    ProofIsAcceptable,
    PrintNotCertified,
    ProofNotCertified,
};

// The verdict's string-table key, its default text (two lines) and picture.
const char* KxVerdictKey(eKxVerdict verdict);
const char* KxVerdictDefaultText(eKxVerdict verdict);
ePATResultBitmap KxVerdictPicture(eKxVerdict verdict);

// The unit after a row's result; both texts begin with a blank.
enum class eKxScoreUnit { DeltaE, DeltaH };
const char* KxScoreUnitKey(eKxScoreUnit unit);          // "deltaE", "deltaH"
const char* KxScoreUnitDefaultText(eKxScoreUnit unit);  // " dE", " dH"

// The three bands of the total score.
enum class eKxScoreBand { Low, Middle, High };

struct KxScoreRowView {
    PATResultRowIds ids;
    // Hidden rows: the category is not evaluated; nothing else is set.
    bool visible = false;
    // Value of the quality bar (0 or less draws empty, 100 or more full).
    int barValue = 0;
    // Pass or fail picture.
    ePATResultBitmap picture = kPATBitmapGreenTick;
    // The tooltip of the bar and of the picture.
    KxString tooltip;
    // The measured difference as sent; the result text is this followed by
    // the unit's translated text.
    KxString result;
    eKxScoreUnit unit = eKxScoreUnit::DeltaE;
    // False when the row's score is present but unreadable ("-", empty).
    bool scoreRead = true;
};

struct KxScorePanelView {
    KxScoreRowView rows[PATResultRowCount];

    // The total score (for the window's mTotalScore) and what it sets: the
    // bar PATScoreBar, the picture PATScoreBitmap, the text PATScoreText and
    // that text's colour.
    int totalScore = 0;
    eKxScoreBand band = eKxScoreBand::Low;
    int totalBarValue = 0;
    ePATResultBitmap bandPicture = kPATBitmapRedCross;
    KxString totalText;
    uint8_t totalRed = 0;
    uint8_t totalGreen = 0;
    uint8_t totalBlue = 0;

    // The verdict: picture PATVerdictBitmap (KxVerdictPicture) and text
    // PATVerdictText (the translation of KxVerdictKey, KxVerdictDefaultText
    // as the default). accepted is false when the verdict code is missing,
    // unreadable or above 100.
    eKxVerdict verdict = eKxVerdict::PrintNotCertified;
    bool accepted = false;
};

// The description of the panel for a record. method is the window's
// evaluation method; proofRadioSet whether the method radio
// PATMethodProofRadio reads as set (row 9 then shows its result in dH).
// No description for an empty text; none either for a text that is no data
// base text, which is written to the debug channel.
std::optional<KxScorePanelView> KxReadScorePanel(const KxString& text, eKxEvaluationMethod method,
                                                 bool proofRadioSet);
