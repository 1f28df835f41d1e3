// Fuzz target for the certification label's rules: the values the library
// sends (message 3 lines and the evaluation record of message 8102), the
// rows that fit, the shortening of texts to a width and the printer-name
// setting. The first byte chooses the reader, the second shapes sizes, the
// rest is the text.
//
// The table never holds more rows than fit and keeps the score row last; a
// shortened text is narrower than its width, begins the text and is cut
// between UTF-8 characters; a printer name written as a setting reads back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "KxLabelRules.h"

namespace {

using kxfuzz::Require;

// Every byte as wide as any other: what matters is where the text is cut.
class ByteMeasurer : public KxTextMeasurer {
public:
    int TextWidth(const KxString& text) const override { return 7 * text.length(); }
};

void CheckFit(const std::vector<KxLabelTableRow>& rows, int fit)
{
    const std::vector<KxLabelTableRow> shown = KxLabelFitRows(rows, fit);
    Require(static_cast<int>(shown.size()) <= (fit > 0 ? fit : 0) || shown.size() == rows.size());
    if (!rows.empty() && !shown.empty() && rows.back().category == kKxCategoryOrvoScore)
        Require(shown.back().category == kKxCategoryOrvoScore && !shown.back().more);
}

void CheckValues(const KxString& text, uint8_t shape)
{
    KxLabelValues values;
    // Message 3 texts, one per line, then the same text as an evaluation.
    long start = 0;
    for (long i = 0; i <= text.length(); ++i) {
        if (i == text.length() || text[i] == '\n') {
            values.SetValue(KxString(text.c_str() + start, i - start));
            start = i + 1;
        }
    }
    values.ReadEvaluation(text);
    values.Passed();
    values.Total();
    const std::vector<KxLabelTableRow> rows = values.TableRows();
    Require(rows.size() <= static_cast<size_t>(kKxCategoryCount));
    for (const KxLabelTableRow& row : rows) Require(values.Row(row.category) != nullptr);

    const KxLabelGeometry geometry =
        KxLabelLayout(1 + shape % 40, kKxLabelPaintedMargins, shape % 30, shape % 7, shape % 50);
    const int fit = KxLabelTableRowsThatFit(geometry, kKxLabelPaintedMargins);
    Require(fit >= 0);
    CheckFit(rows, fit);
    CheckFit(rows, shape % 12);
}

void CheckSnip(const KxString& text, uint8_t shape)
{
    const ByteMeasurer measurer;
    const int width = shape;
    const KxString snipped = KxSnipText(measurer, text, width);
    if (measurer.TextWidth(text) < width) {
        Require(snipped == text);
        return;
    }
    if (snipped.isEmpty())
        return;
    Require(measurer.TextWidth(snipped) < width);
    const long kept = snipped.length() - 3;
    Require(kept >= 0 && std::strcmp(snipped.c_str() + kept, "...") == 0);
    Require(std::memcmp(snipped.c_str(), text.c_str(), static_cast<size_t>(kept)) == 0);
    Require(kept == 0 || (static_cast<unsigned char>(text[kept]) & 0xC0) != 0x80);
}

void CheckPrinterName(const KxString& text)
{
    const std::optional<KxString> name = KxLabelPrinterNameSetting(text);
    const KxString written = KxLabelPrinterNameMessageText(name ? *name : text);
    const std::optional<KxString> back = KxLabelPrinterNameSetting(written);
    Require(back.has_value() && *back == (name ? *name : text));
}

// By the first byte of the input.
const kxfuzz::ReaderCheck kChecks[] = {
    [](const kxfuzz::ReaderInput& in) { CheckValues(in.text, in.shape); },
    [](const kxfuzz::ReaderInput& in) { CheckSnip(in.text, in.shape); },
    [](const kxfuzz::ReaderInput& in) { CheckPrinterName(in.text); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return kxfuzz::RunReaders(data, size, kChecks);
}
