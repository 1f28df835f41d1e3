// The decisions of the main window's user events and flows that need no
// display: the import file chooser's wildcard, completing a measurement
// with or without the transfer question, choosing from the other-chart
// list, what a page change asks of the library, and the evaluation-option
// menu. The window applies them to its controls and messages.
#pragma once

#include <vector>

#include "KxArray.h"
#include "KxString.h"

// ---------------------------------------------------------------- import

// The import chooser's wildcard: five translated description and pattern
// pairs joined by '|'.
KxString KxImportWildcard();

// The wildcard as a file chooser that compares names by case needs it:
// every letter of a pattern becomes a class of its two cases ("*.txt" is
// "*.[tT][xX][tT]"), and empty patterns (a trailing ';') are left out.
// Descriptions stay as they are; a wildcard without '|' is one pattern list.
KxString KxCaseFreeWildcard(const KxString& wildcard);

// ---------------------------------------------------------------- completion

enum class KxCompletionAction {
    kNothing,           // the measurement became incomplete
    kAskTransfer,       // pipe mode: ask whether to transfer and quit
    kRequestEvaluation  // ask the library for the evaluation
};

// What marking the measurement complete or incomplete leads to. The
// transfer question is asked once per complete measurement in pipe mode,
// while `transferQuestionArmed` (an incompletion arms it again).
KxCompletionAction KxCompletionStep(bool completed, bool pipeMode, bool transferQuestionArmed);

// ---------------------------------------------------------------- charts

// The result of a choice in the other-chart list.
struct KxOtherChartChange {
    bool openImport = false;  // entry 0 stands for importing a file
    int select = -1;          // the entry the list shows afterwards
    int chart = -1;           // the chart number for the library; -1 sends none
};

// `selected` is the list's selected entry (-1 none), `separator` whether its
// text is the separator; `lastOtherChart` is the last valid entry (-1 none)
// and is updated.
KxOtherChartChange KxChooseOtherChart(int selected, bool separator, int& lastOtherChart);

// The entry the list selects when "Others" is switched on.
int KxOtherChartToRestore(int lastOtherChart);

// Whether the instrument's option dialog must be released (the library asked
// for device -1) before the chart changes.
bool KxReleasesDeviceOnChartChange(const KxString& deviceName);

// ---------------------------------------------------------------- pages

enum class KxPageAction {
    kSendInfo,        // the five texts of the Info page
    kAckMeasurement,  // 8105 with data 2: the completed measurement was seen
    kRequestReport,   // 8103: the HTML report
    kUpdateUI
};

// The steps of a change from page `lastPage` to `page`, in order; `pages`
// is the notebook's page count. `lastPage` follows only while the report
// pages exist.
std::vector<KxPageAction> KxPageChangeActions(int& lastPage, int page, int pages,
                                              bool measurementCompleted);

// ---------------------------------------------------------------- evaluation option

struct KxMenuEntry {
    int id = 0;
    KxString label;
    bool checked = false;
    bool separator = false;
};

// The evaluation-option menu: "Deactivated" (checked without an output
// profile), then a separator and one entry per profile file name.
std::vector<KxMenuEntry> KxEvaluationOptionMenu(const KxArray<KxString>& profileNames,
                                                const KxString& outputProfile,
                                                const KxString& deactivated);

// For a menu id of the evaluation-option menu, the output profile it chooses
// ("" for "Deactivated"); false for any other id.
bool KxOutputProfileOfMenu(int id, const KxArray<KxString>& profileNames, KxString& profile);
