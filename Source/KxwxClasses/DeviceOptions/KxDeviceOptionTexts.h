// What the instrument option dialogs read from and write to the library,
// without a window: the option records, the chart texts of the eye-one iO,
// the width and scan-length arithmetic and the texts the dialogs send. Every
// number text here is written with '.' (or the comma the Techkon option
// asks for) whatever the process's locale.
#pragma once

#include <cstdint>

#include "KxArray.h"
#include "KxDataBase.h"
#include "KxLibraryRecord.h"
#include "KxShownName.h"
#include "KxString.h"

// Reads an option record into `record` as every library record is read,
// with `what` naming the dialog; false when it does not read.
bool KxReadOptionRecord(const char* what, const KxString& text, KxDataBase& record);

// The names of a TAB-separated list (runs of TABs give no empty name).
KxArray<KxString> KxOptionNames(const KxString& list);

// ---------------------------------------------------------------- numbers
// Numbers from the library are read through these and nowhere else: one
// beyond its limit (or none at all, as "inf" and "nan" are) is a fault of
// the text. It is refused where it is read, said on the debug channel, and
// the dialog goes on as if the value were missing, so it is never shown as
// hundreds of digits, never enters arithmetic it would overflow and never
// goes back to the library.
//
// No chart these instruments measure comes near ten metres; a length in
// millimetres beyond it is no chart's.
constexpr double kKxLengthLimit = 10000;
// Rows, columns and pages of a chart, and a page index: far beyond any
// chart, and far from the 32-bit limit that their arithmetic must not reach.
constexpr long kKxChartCountLimit = 100000;

// A length the library sent as text (KxString::atof): false, with the
// refusal said, when it is beyond kKxLengthLimit; `length` is then untouched.
bool KxReadLibraryLength(const char* what, const KxString& text, double& length);
// A length a person typed, for the arithmetic: KxString::atof kept within
// -kKxLengthLimit .. kKxLengthLimit, 0 for no finite number. The text itself
// is the person's and goes to the library as typed.
double KxTypedLength(const KxString& text);

// ---------------------------------------------------------------- Techkon

struct KxTechkonOptions {
    KxArray<KxString> illuminantNames;
    KxArray<KxString> observerNames;
    KxString patchWidth;  // as it comes
    long patchCount = 0;
    bool polfilterOn = false;
    KxString observer;
    KxString illumination;
    bool removeScanBoundaries = false;
};

KxTechkonOptions KxReadTechkonOptions(const KxDataBase& record);
// "TRUE" and "FALSE" (in any case) are truth values; any other non-empty
// text switches the filter on, as the instruments' older records did.
bool KxTechkonFilterOn(const KxString& text);
// Patches times width, with four widths more when the scan boundaries are
// removed, truncated toward zero. A width beyond kKxLengthLimit counts as
// the limit (the field may hold what a person typed).
long KxTechkonScanLength(long patches, double width, bool removeScanBoundaries);
// Option 0: "%.1f;%.4f" of scan length and patch width, with decimal commas.
KxString KxTechkonScanText(double scanLength, double patchWidth);
KxString KxTechkonTruth(bool on);

// ---------------------------------------------------------------- eXact

struct KxExactOptions {
    KxArray<KxString> conditionNames;
    int dataSet = 0;
    int patchCount = 0;
    double patchWidth = 10.0;
    double gapsWidth = 0.0;
    KxString instrumentation;
};

KxExactOptions KxReadExactOptions(const KxDataBase& record);
double KxExactChartWidth(double patchWidth, double gapWidth, long patches);
// 0 for fewer than one patch.
double KxExactPatchWidth(double chartWidth, double gapWidth, long patches);
// A width as the fields show it: "%.2f".
KxString KxWidthText(double width);

// ---------------------------------------------------------------- eye-one iO

struct KxIOOptions {
    KxArray<KxString> conditionNames;
    int measurementCondition = 0;
    KxString instrumentation;
    KxString chartDimension;
    KxString chartMeasure;
};

KxIOOptions KxReadIOOptions(const KxDataBase& record);

// Field n of a ";" text: reading stops at the first empty field, so it and
// every later one read as empty.
KxString KxChartField(const KxString& text, int n);

// "maxRows;maxCols;pages": the spin ranges end at least at 1, and there is
// at least one page.
struct KxChartDimension {
    long maxRows = 1;
    long maxCols = 1;
    long pages = 1;
};
KxChartDimension KxReadChartDimension(const KxString& text);

// "rows;cols;gap;width", the lengths in millimetres.
struct KxChartMeasure {
    long rows = 0;
    long cols = 0;
    float gap = 0;
    float width = 0;
};
KxChartMeasure KxReadChartMeasure(const KxString& text);
// The four fields as the controls hold them, joined by ";".
KxString KxChartMeasureText(const KxString& rows, const KxString& cols, const KxString& gap,
                            const KxString& width);

// "pages;current": at least one page; the current index as it comes.
struct KxChartPages {
    long pages = 1;
    long current = 0;
};
KxChartPages KxReadChartPages(const KxString& text);
// "Page %1 of %2" with the 1-based index and the count put in.
KxString KxChartPageText(const KxString& pattern, long index, long count);
// The index "<" (step -1) or ">" (step +1) asks for: within 0 .. count - 1,
// or -1 / 0 while no page count has come.
long KxRequestedChartPage(long index, long count, int step);

// Whether a typed length can stand in the ChartMeasure text as it is: the
// library gets it as typed, so anything goes but the text's field separator
// ';', which would shift the fields after it.
bool KxFitsChartMeasure(const KxString& text);

// The corner (0 to 3) that a corner report of kind 2 to 5 sets; -1 for any
// other kind.
int KxCornerOfReport(int32_t kind);

// The corner reports of one corner wizard: a report of the kind processed
// last is a repetition and is dropped. A reset forgets the last kind, so the
// first report after it is taken.
class KxCornerReports {
public:
    // Whether the report is new; takes its kind as the last one.
    bool Accept(int32_t kind);
    void Reset() { mLastKind = kNone; }
    int32_t LastKind() const { return mLastKind; }

    static constexpr int32_t kNone = -1;

private:
    int32_t mLastKind = kNone;
};
