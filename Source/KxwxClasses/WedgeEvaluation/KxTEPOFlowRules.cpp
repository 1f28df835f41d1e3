/*
 * Decides what the window does next from plain values and returns the decision, leaving controls
 * and messages to the caller. The functions keep no state of their own: KxChooseOtherChart and
 * KxPageChangeActions write the last entry and the last page back through a reference, so the
 * caller has to hold these between calls. KxEvaluationOptionMenu and KxOutputProfileOfMenu share
 * one id arithmetic and agree only when given the same profile list.
 */
#include "KxTEPOFlowRules.h"

#include <cctype>

#include "KxLanguage.h"
#include "KxTEPOIds.h"

namespace {

// Chart numbers of the other-chart list begin after the three wedges.
constexpr int kFirstOtherChart = 3;
// The entry "Others" shows when none was chosen before: the first chart
// after the import entry and the separator.
constexpr int kDefaultOtherChart = 2;

// Instruments whose option dialog holds the device through a chart change.
const char* const kReleasingDevices[] = {"barbieri Spectro LFP/Spectropad", "barbieri Spectro LFP",
                                         "barbieri Spectropad"};

KxString CaseFreePattern(const KxString& pattern)
{
    // A pattern with classes of its own is left as its author wrote it.
    if (pattern.find('[', 0) >= 0)
        return pattern;
    KxString result;
    for (int i = 0; i < pattern.length(); ++i) {
        const auto c = static_cast<unsigned char>(pattern[i]);
        // The range test keeps the letters to ASCII in any locale, so the bytes of a multi-byte
        // character are copied unchanged and not split into classes.
        if (c < 0x80 && std::isalpha(c)) {
            result += '[';
            result += static_cast<char>(std::tolower(c));
            result += static_cast<char>(std::toupper(c));
            result += ']';
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

KxString CaseFreePatterns(const KxString& patterns)
{
    KxArray<KxString> parts;
    patterns.Split(parts, ';');
    KxString result;
    for (int32_t i = 0; i < parts.GetCount(); ++i) {
        if (parts[i].isEmpty())
            continue;
        // Testing the result and not the index keeps a skipped empty part from leaving a stray
        // ';': "*.a;;*.b;" becomes "*.[aA];*.[bB]".
        if (!result.isEmpty())
            result += ";";
        result += CaseFreePattern(parts[i]);
    }
    return result;
}

}  // namespace

// ---------------------------------------------------------------- import

KxString KxImportWildcard()
{
    static const char* const kPieces[] = {
        "Measurement Files (*.txt;*.cxf;*.cie;*.it8)|*.txt;*.cxf;*.cie;*.it8;",
        "Text Files (*.txt)|*.txt", "CXF Files (*.cxf)|*.cxf", "CIE Files (*.cie)|*.cie",
        "IT8 Files (*.it8)|*.it8"};
    KxString wildcard;
    for (const char* piece : kPieces) {
        if (!wildcard.isEmpty())
            wildcard += "|";
        wildcard += KxLanguage::Instance()->Translate(piece);
    }
    return wildcard;
}

KxString KxCaseFreeWildcard(const KxString& wildcard)
{
    KxArray<KxString> parts;
    wildcard.Split(parts, '|');
    if (parts.GetCount() <= 1)
        return CaseFreePatterns(wildcard);
    KxString result;
    for (int32_t i = 0; i < parts.GetCount(); ++i) {
        if (i > 0)
            result += "|";
        // Descriptions and patterns alternate, so odd parts are patterns: in "Text Files
        // (*.txt)|*.txt" part 0 is kept and only part 1 is rewritten.
        result += i % 2 == 1 ? CaseFreePatterns(parts[i]) : parts[i];
    }
    return result;
}

// ---------------------------------------------------------------- completion

KxCompletionAction KxCompletionStep(bool completed, bool pipeMode, bool transferQuestionArmed)
{
    if (!completed)
        return KxCompletionAction::kNothing;
    // Once the question is disarmed, a completion in pipe mode requests the evaluation just as it
    // does outside pipe mode.
    if (pipeMode && transferQuestionArmed)
        return KxCompletionAction::kAskTransfer;
    return KxCompletionAction::kRequestEvaluation;
}

// ---------------------------------------------------------------- charts

KxOtherChartChange KxChooseOtherChart(int selected, bool separator, int& lastOtherChart)
{
    KxOtherChartChange change;
    // Returns before lastOtherChart is written, so the chart chosen earlier can still be restored
    // after an import.
    if (selected == 0) {
        change.openImport = true;
        return change;
    }
    // An empty list has nothing to choose: no chart number would be right.
    if (selected < 0)
        return change;
    // The separator is no chart, so the selection goes back to the last entry. With none chosen
    // yet (-1) that is entry 2, which is also remembered and gives chart 5.
    change.select = separator ? KxOtherChartToRestore(lastOtherChart) : selected;
    lastOtherChart = change.select;
    change.chart = change.select + kFirstOtherChart;
    return change;
}

int KxOtherChartToRestore(int lastOtherChart)
{
    return lastOtherChart < 0 ? kDefaultOtherChart : lastOtherChart;
}

bool KxReleasesDeviceOnChartChange(const KxString& deviceName)
{
    for (const char* name : kReleasingDevices) {
        if (deviceName.cmp(name) == 0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- pages

std::vector<KxPageAction> KxPageChangeActions(int& lastPage, int page, int pages,
                                              bool measurementCompleted)
{
    std::vector<KxPageAction> actions;
    if (page == lastPage)
        return actions;
    // With a single page lastPage stays as it is and the only action is the closing kUpdateUI.
    if (pages > 1) {
        if (lastPage == kTEPOPageInfo)
            actions.push_back(KxPageAction::kSendInfo);
        if (lastPage == kTEPOPageMeasure && measurementCompleted)
            actions.push_back(KxPageAction::kAckMeasurement);
        // The checks for the page being left need the old value, so this assignment must stay
        // below them. Going from Measure to Report with a completed measurement yields
        // kAckMeasurement, kSendInfo, kRequestReport, kUpdateUI.
        lastPage = page;
        if (page == kTEPOPageReport) {
            actions.push_back(KxPageAction::kSendInfo);
            actions.push_back(KxPageAction::kRequestReport);
        } else if (page == kTEPOPageEvaluation || page == kTEPOPageTVI) {
            actions.push_back(KxPageAction::kUpdateUI);
        }
    }
    actions.push_back(KxPageAction::kUpdateUI);
    return actions;
}

// ---------------------------------------------------------------- evaluation option

std::vector<KxMenuEntry> KxEvaluationOptionMenu(const KxArray<KxString>& profileNames,
                                                const KxString& outputProfile,
                                                const KxString& deactivated)
{
    std::vector<KxMenuEntry> entries;
    entries.push_back({kTEPOMenuOutputProfile, deactivated, outputProfile.isEmpty(), false});
    if (profileNames.GetCount() > 0)
        entries.push_back({0, KxString(), false, true});
    // An output profile that is not in the list leaves every entry unchecked, since "Deactivated"
    // is checked only for an empty one.
    for (int32_t n = 0; n < profileNames.GetCount(); ++n)
        entries.push_back({kTEPOMenuOutputProfile + 1 + static_cast<int>(n), profileNames[n],
                           profileNames[n].cmp(outputProfile) == 0, false});
    return entries;
}

bool KxOutputProfileOfMenu(int id, const KxArray<KxString>& profileNames, KxString& profile)
{
    // Reverses the menu's numbering: 22000 gives -1 for "Deactivated", 22001 gives 0 for the first
    // profile. An id outside the list returns false and leaves `profile` untouched.
    const int n = id - kTEPOMenuOutputProfile - 1;
    if (n < -1 || n >= profileNames.GetCount())
        return false;
    profile = n < 0 ? KxString() : profileNames[n];
    return true;
}
