// Fuzz target for what the Techkon, eXact and eye-one iO option dialogs read
// from the library: the option records, the chart texts, the page buttons
// and the corner reports. The first byte chooses the reader, the second
// shapes the scan length, the rest is the text. Nothing the readers give may be shown as hundreds of digits or
// overflow the dialogs' arithmetic: lengths stay finite and within their
// limit, counts and page indices within theirs, the page text and the scan
// length text stay short, a requested page stays within the count. A chart
// measure written back from what the dialog shows reads the same, and the
// chart texts of an option record hold to all this too.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "KxDeviceOptionTexts.h"

namespace {

using kxfuzz::Require;

// Longer than any page or scan-length text of numbers within the limits.
constexpr long kShortText = 64;

bool WithinLength(double length)
{
    return std::isfinite(length) && std::fabs(length) <= kKxLengthLimit;
}

bool WithinCount(long count)
{
    return count >= -kKxChartCountLimit && count <= kKxChartCountLimit;
}

// A width read back from its two-decimal text: within half a hundredth, or
// what a float holds of a large one.
bool SameWidth(float back, float shown)
{
    const double allowed = std::max(0.0051, std::fabs(static_cast<double>(shown)) * 1e-6);
    return std::fabs(static_cast<double>(back) - shown) <= allowed;
}

void CheckScanLength(long patches, const KxString& width, bool remove)
{
    const double typed = KxTypedLength(width);
    Require(WithinLength(typed));
    const long length = KxTechkonScanLength(patches, typed, remove);
    Require(KxTechkonScanText(static_cast<double>(length), typed).length() < kShortText);
}

void CheckChartTexts(const KxString& text)
{
    const KxChartDimension dimension = KxReadChartDimension(text);
    Require(dimension.maxRows >= 1 && dimension.maxCols >= 1 && dimension.pages >= 1);
    Require(WithinCount(dimension.maxRows) && WithinCount(dimension.maxCols) &&
            WithinCount(dimension.pages));

    const KxChartMeasure measure = KxReadChartMeasure(text);
    Require(WithinCount(measure.rows) && WithinCount(measure.cols));
    Require(WithinLength(measure.gap) && WithinLength(measure.width));
    Require(KxWidthText(measure.gap).length() < kShortText);
    // What the dialog writes back from its fields reads as what it showed.
    const KxChartMeasure back = KxReadChartMeasure(KxChartMeasureText(
        KxString::printf("%ld", measure.rows), KxString::printf("%ld", measure.cols),
        KxWidthText(measure.gap), KxWidthText(measure.width)));
    Require(back.rows == measure.rows && back.cols == measure.cols);
    Require(SameWidth(back.gap, measure.gap) && SameWidth(back.width, measure.width));

    const KxChartPages pages = KxReadChartPages(text);
    Require(pages.pages >= 1 && WithinCount(pages.pages) && WithinCount(pages.current));
    Require(KxChartPageText("Page %1 of %2", pages.current, pages.pages).length() < kShortText);
    for (const int step : {-1, +1}) {
        const long requested = KxRequestedChartPage(pages.current, pages.pages, step);
        Require(requested >= 0 && requested < pages.pages);
    }
    // Field n reads as empty from the first empty field on.
    for (int n = 0; n < 4; ++n) {
        if (KxChartField(text, n).isEmpty())
            Require(KxChartField(text, n + 1).isEmpty());
    }
}

void CheckRecord(const KxString& text)
{
    KxDataBase record;
    if (!KxReadOptionRecord("fuzz", text, record))
        return;
    const KxTechkonOptions techkon = KxReadTechkonOptions(record);
    double width = 0;
    Require(techkon.patchWidth.isEmpty() || KxReadLibraryLength("fuzz", techkon.patchWidth, width));
    CheckScanLength(techkon.patchCount, techkon.patchWidth, techkon.removeScanBoundaries);

    const KxExactOptions exact = KxReadExactOptions(record);
    Require(WithinLength(exact.patchWidth) && WithinLength(exact.gapsWidth));
    const double chart = KxExactChartWidth(exact.patchWidth, exact.gapsWidth, exact.patchCount);
    Require(std::isfinite(chart));
    Require(std::isfinite(
        KxExactPatchWidth(KxTypedLength(KxWidthText(chart)), exact.gapsWidth, exact.patchCount)));

    // The record's chart texts hold to what any chart text does.
    const KxIOOptions io = KxReadIOOptions(record);
    CheckChartTexts(io.chartDimension);
    CheckChartTexts(io.chartMeasure);
}

void CheckCornerReport(const uint8_t* data, size_t size)
{
    int32_t kind = 0;
    std::memcpy(&kind, data, size < sizeof kind ? size : sizeof kind);
    const int corner = KxCornerOfReport(kind);
    Require(corner >= -1 && corner <= 3);
    Require((corner >= 0) == (kind >= 2 && kind <= 5));
    // A new wizard takes any first report but one of the kind it starts with.
    KxCornerReports reports;
    Require(reports.Accept(kind) == (kind != KxCornerReports::kNone));
    Require(!reports.Accept(kind));
}

void CheckNamesAndScanLength(const kxfuzz::ReaderInput& in)
{
    const KxString& text = in.text;
    CheckScanLength(in.shape, text, in.shape % 2 == 0);
    // Each name takes at least one byte of the text (a quoted empty name
    // two); an unquoted name holds no TAB.
    const KxArray<KxString> names = KxOptionNames(text);
    Require(names.GetCount() <= text.length());
    if (text.find('"', 0) < 0) {
        for (int i = 0; i < names.GetCount(); ++i)
            Require(!names[i].isEmpty() && names[i].find('\t', 0) < 0);
    }
}

// By the first byte of the input.
const kxfuzz::ReaderCheck kChecks[] = {
    [](const kxfuzz::ReaderInput& in) { CheckRecord(in.text); },
    [](const kxfuzz::ReaderInput& in) { CheckChartTexts(in.text); },
    [](const kxfuzz::ReaderInput& in) { CheckCornerReport(in.rest, in.restSize); },
    [](const kxfuzz::ReaderInput& in) { CheckNamesAndScanLength(in); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return kxfuzz::RunReaders(data, size, kChecks);
}
