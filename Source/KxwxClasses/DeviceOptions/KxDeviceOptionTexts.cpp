/*
 * Turns library records and separated texts into plain structs, and control values back into text.
 * Lengths and chart counts from the library go through KxLibraryNumber with a limit and a
 * fallback, while typed lengths are clamped instead. The functions keep no state; KxCornerReports
 * alone remembers something, the kind of the last report it took.
 */
#include "KxDeviceOptionTexts.h"

#include <algorithm>
#include <cmath>

namespace {

const KxString kTab("\t");
const KxString kFieldSeparator(";");
// What the eXact dialog shows for widths the record does not give.
constexpr double kExactPatchWidth = 10.0;
constexpr double kExactGapsWidth = 0.0;

}  // namespace

bool KxReadOptionRecord(const char* what, const KxString& text, KxDataBase& record)
{
    return KxReadLibraryRecord(what, text, record, "the dialog keeps what it shows");
}

KxArray<KxString> KxOptionNames(const KxString& list)
{
    KxArray<KxString> names;
    list.ReadStrings(names, kTab);
    return names;
}

// ---------------------------------------------------------------- numbers

bool KxReadLibraryLength(const char* what, const KxString& text, double& length)
{
    // NaN is the fallback because no accepted length equals it, so the test below tells a refusal
    // from a genuine 0.
    const double read = KxLibraryNumber(what, text.atof(), kKxLengthLimit, std::nan(""));
    if (std::isnan(read))
        return false;
    length = read;
    return true;
}

double KxTypedLength(const KxString& text)
{
    const double value = text.atof();
    // This has to come before the clamp, which would turn infinity into the limit and let NaN
    // through. A typed 12000 is finite and becomes 10000.
    if (!std::isfinite(value))
        return 0;
    return std::clamp(value, -kKxLengthLimit, kKxLengthLimit);
}

// ---------------------------------------------------------------- Techkon

KxTechkonOptions KxReadTechkonOptions(const KxDataBase& record)
{
    KxTechkonOptions options;
    const KxString none;
    record.GetString("MeasurementConditionNames", none);  // read, not shown
    options.illuminantNames = KxOptionNames(record.GetString("IlluminantNames", none));
    options.observerNames = KxOptionNames(record.GetString("ObserverNames", none));
    options.patchWidth = record.GetString("PatchWidth", none);
    // The parsed width only decides whether the text is kept. An accepted text stays exactly as it
    // came, a refused one becomes empty.
    double width = 0;
    if (!KxReadLibraryLength("Techkon option PatchWidth", options.patchWidth, width))
        options.patchWidth = none;
    options.patchCount = record.GetString("PatchCount", none).atol();
    options.polfilterOn = KxTechkonFilterOn(record.GetString("Polfilter", none));
    options.observer = record.GetString("Observer", none);
    options.illumination = record.GetString("Illumination", none);
    // Only a text equal to "TRUE" counts here, whereas the filter above is on for anything
    // non-empty but FALSE.
    options.removeScanBoundaries = record.GetString("RemoveScanBoundaries", none) == "TRUE";
    return options;
}

bool KxTechkonFilterOn(const KxString& text)
{
    // A record without the field gives an empty text, so the filter is off; "0" switches it on.
    if (text.isEmpty())
        return false;
    return text.cmpIgnoreCase("FALSE") != 0;
}

long KxTechkonScanLength(long patches, double width, bool removeScanBoundaries)
{
    // Within the limit, 100 patches (the spin's range) and more cannot
    // overflow the conversion below.
    if (!std::isfinite(width))
        width = 0;
    // With both factors limited the largest result is 100000 * 10000 + 4 * 10000 = 1000040000,
    // which still fits a 32-bit long.
    width = std::clamp(width, -kKxLengthLimit, kKxLengthLimit);
    patches = std::clamp(patches, -kKxChartCountLimit, kKxChartCountLimit);
    // Ten patches of 7.5 mm give 75, or 105 with the four extra widths; three of 2.5 mm give 7.5,
    // returned as 7.
    double length = static_cast<double>(patches) * width;
    if (removeScanBoundaries)
        length += 4 * width;
    return static_cast<long>(length);
}

KxString KxTechkonScanText(double scanLength, double patchWidth)
{
    // The semicolon stays the separator because only the points are replaced: 105 and 7.5 become
    // "105,0;7,5000".
    return KxString::printf("%.1f;%.4f", scanLength, patchWidth).replace('.', ',');
}

KxString KxTechkonTruth(bool on)
{
    return on ? KxString("TRUE") : KxString("FALSE");
}

// ---------------------------------------------------------------- eXact

KxExactOptions KxReadExactOptions(const KxDataBase& record)
{
    KxExactOptions options;
    options.conditionNames = KxOptionNames(record.GetString("MeasurementConditionNames", ""));
    options.dataSet = record.GetInt("DataSet", 0);
    options.patchCount = record.GetInt("PatchCount", 0);
    // The default is given twice, once for a record without the field and once for a value over
    // the limit.
    options.patchWidth =
        KxLibraryNumber("eXact option PatchWidth", record.GetDouble("PatchWidth", kExactPatchWidth),
                        kKxLengthLimit, kExactPatchWidth);
    options.gapsWidth =
        KxLibraryNumber("eXact option GapsWidth", record.GetDouble("GapsWidth", kExactGapsWidth),
                        kKxLengthLimit, kExactGapsWidth);
    options.instrumentation = record.GetString("Instrumentation", "");
    return options;
}

double KxExactChartWidth(double patchWidth, double gapWidth, long patches)
{
    // Each patch is counted with one gap, so 20 patches of 10 mm with 1 mm gaps make 220 mm.
    // KxExactPatchWidth reverses this: (220 - 20) / 20 = 10.
    return (patchWidth + gapWidth) * static_cast<double>(patches);
}

double KxExactPatchWidth(double chartWidth, double gapWidth, long patches)
{
    if (patches < 1)
        return 0;
    const double n = static_cast<double>(patches);
    return (chartWidth - gapWidth * n) / n;
}

KxString KxWidthText(double width)
{
    return KxString::printf("%.2f", width);
}

// ---------------------------------------------------------------- eye-one iO

KxIOOptions KxReadIOOptions(const KxDataBase& record)
{
    KxIOOptions options;
    options.conditionNames = KxOptionNames(record.GetString("MeasurementConditionNames", ""));
    options.measurementCondition = record.GetInt("MeasurementCondition", 0);
    options.instrumentation = record.GetString("Instrumentation", "");
    options.chartDimension = record.GetString("ChartDimension", "");
    options.chartMeasure = record.GetString("ChartMeasure", "");
    return options;
}

KxString KxChartField(const KxString& text, int n)
{
    return text.ReadWord(n, false, kFieldSeparator);
}

namespace {

// A field of a chart text; a refused one reads 0, as an empty one does.
long ChartCount(const char* what, const KxString& field)
{
    return static_cast<long>(KxLibraryNumber(what, static_cast<double>(field.atol()),
                                             static_cast<double>(kKxChartCountLimit), 0));
}

float ChartLength(const char* what, const KxString& field)
{
    return static_cast<float>(KxLibraryNumber(what, field.atof(), kKxLengthLimit, 0));
}

}  // namespace

KxChartDimension KxReadChartDimension(const KxString& text)
{
    KxChartDimension dimension;
    const long rows = ChartCount("eye-one iO ChartDimension rows", KxChartField(text, 0));
    const long cols = ChartCount("eye-one iO ChartDimension columns", KxChartField(text, 1));
    const long pages = ChartCount("eye-one iO ChartDimension pages", KxChartField(text, 2));
    // An empty text or refused fields therefore end as 1, 1 and 1, and "0;12;0" as 1 row, 12
    // columns and 1 page.
    dimension.maxRows = rows > 1 ? rows : 1;
    dimension.maxCols = cols > 1 ? cols : 1;
    dimension.pages = pages > 0 ? pages : 1;
    return dimension;
}

KxChartMeasure KxReadChartMeasure(const KxString& text)
{
    KxChartMeasure measure;
    measure.rows = ChartCount("eye-one iO ChartMeasure rows", KxChartField(text, 0));
    measure.cols = ChartCount("eye-one iO ChartMeasure columns", KxChartField(text, 1));
    measure.gap = ChartLength("eye-one iO ChartMeasure gap", KxChartField(text, 2));
    measure.width = ChartLength("eye-one iO ChartMeasure width", KxChartField(text, 3));
    return measure;
}

KxString KxChartMeasureText(const KxString& rows, const KxString& cols, const KxString& gap,
                            const KxString& width)
{
    return rows + kFieldSeparator + cols + kFieldSeparator + gap + kFieldSeparator + width;
}

KxChartPages KxReadChartPages(const KxString& text)
{
    KxChartPages pages;
    const long count = ChartCount("eye-one iO ChartPages count", KxChartField(text, 0));
    pages.pages = count > 0 ? count : 1;
    // Unlike the count, the index is not raised to a minimum, but one beyond the limit reads 0.
    pages.current = ChartCount("eye-one iO ChartPages index", KxChartField(text, 1));
    return pages;
}

KxString KxChartPageText(const KxString& pattern, long index, long count)
{
    return pattern.replace("%1", KxString::printf("%ld", index + 1), false)
        .replace("%2", KxString::printf("%ld", count), false);
}

long KxRequestedChartPage(long index, long count, int step)
{
    // The limit in the direction of the step comes first, the other one
    // last: before any count has come, "<" asks for -1 and ">" for 0.
    const long requested = index + step;
    // With three pages, "<" on index 0 asks for -1 and gets 0; ">" on index 2 asks for 3 and gets
    // 2.
    if (step < 0) {
        const long atLeastFirst = requested > 0 ? requested : 0;
        return atLeastFirst < count - 1 ? atLeastFirst : count - 1;
    }
    const long atMostLast = requested < count - 1 ? requested : count - 1;
    return atMostLast > 0 ? atMostLast : 0;
}

bool KxFitsChartMeasure(const KxString& text)
{
    return text.find(kFieldSeparator, 0, false) < 0;
}

int KxCornerOfReport(int32_t kind)
{
    constexpr int32_t kFirstCornerKind = 2;
    constexpr int32_t kLastCornerKind = 5;
    if (kind < kFirstCornerKind || kind > kLastCornerKind)
        return -1;
    // Kind 2 gives corner 0 and kind 5 gives corner 3.
    return static_cast<int>(kind - kFirstCornerKind);
}

bool KxCornerReports::Accept(int32_t kind)
{
    // Only the kind directly before is compared: of the reports 2, 2, 3, 2 the second is dropped
    // and the last is taken again.
    if (kind == mLastKind)
        return false;
    mLastKind = kind;
    return true;
}
