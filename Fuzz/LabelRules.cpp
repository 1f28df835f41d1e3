// Fuzz target for the certification label's rules: the values the library
// sends (message 3 lines and the evaluation record of message 8102), the
// rows that fit, the label's verdict, the shortening of texts to a width and
// the printer-name setting. The first byte chooses the reader, the second
// shapes sizes and the evaluation method, the rest is the text (the values'
// texts, then after a NUL their evaluation).
//
// The table never holds more rows than fit: all of them when they fit, else
// the score row kept last and one row that stands for the categories left
// out. "Passed" is the integer the text begins with, or not passed; the total
// is the number the score row's quality begins with, or none; each category
// row's mark follows its limit, result and quality; the verdict follows the
// label's rules for every method the library can send. A shortened text is narrower than its width,
// begins the text and is cut between UTF-8 characters; a printer name
// written as a setting reads back.
//
// Seeds in Fuzz/corpus/LabelRules that catch faults the fuzzer does not find
// on its own in a run of minutes (keep them): verdict-certification-86, a
// proof accepted only above 86 instead of from it; verdict-certification-93,
// one certified only above 93; verdict-certification-85.9, a total rounded
// to a whole number before it is compared; passed-exponent, a "Passed" of
// "1e3" read as a number (1000, not passed) rather than as its integer 1;
// mark-limit-equals-result, a row marked OK only when its limit lies above
// its result; mark-quality-at-limit, a row whose quality is 100 marked NOT
// OK; passed-at-limit, a "Passed" of 100 taken as not passed.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "FuzzMethods.h"
#include "FuzzSupport.h"
#include "KxLabelRules.h"

namespace {

using kxfuzz::Require;

// Every byte as wide as any other: what matters is where the text is cut.
class ByteMeasurer : public KxTextMeasurer {
public:
    int TextWidth(const KxString& text) const override { return 7 * text.length(); }
};

bool SameRow(const KxLabelTableRow& a, const KxLabelTableRow& b)
{
    return a.category == b.category && a.more == b.more && a.name == b.name && a.mark == b.mark;
}

void CheckFit(const std::vector<KxLabelTableRow>& rows, int fit)
{
    const std::vector<KxLabelTableRow> shown = KxLabelFitRows(rows, fit);
    const size_t places = fit > 0 ? static_cast<size_t>(fit) : 0;
    Require(shown.size() <= places);
    if (rows.size() <= places) {
        Require(std::equal(rows.begin(), rows.end(), shown.begin(), shown.end(), SameRow));
        return;
    }
    // Rows were left out: every place is used, the score row keeps its place
    // at the end, and the category rows that fit are the first ones, then
    // one row for the rest.
    Require(shown.size() == places);
    if (places == 0)
        return;
    const bool scoreLast = rows.back().category == kKxCategoryOrvoScore;
    if (scoreLast)
        Require(SameRow(shown.back(), rows.back()));
    const size_t categoryRows = places - (scoreLast ? 1 : 0);
    for (size_t i = 0; i < categoryRows; ++i) {
        if (i + 1 < categoryRows)
            Require(SameRow(shown[i], rows[i]));
        else
            Require(shown[i].more && shown[i].name == kKxLabelMoreRows);
    }
}

// The number a text begins with, as the C library reads it (',' as the
// decimal point); none when no digit is read.
std::optional<double> LeadingNumber(const KxString& text)
{
    std::string decimal(text.c_str());
    const size_t comma = decimal.find(',');
    if (comma != std::string::npos)
        decimal[comma] = '.';
    char* end = nullptr;
    const double value = std::strtod(decimal.c_str(), &end);
    if (!std::any_of(decimal.c_str(), static_cast<const char*>(end),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return std::nullopt;
    return value;
}

// "Passed" is the decimal integer its text begins with (within 32 bits), or
// not passed; the total is the score row's quality, when that is a number.
void CheckPassedAndTotal(const KxLabelValues& values)
{
    const std::optional<int32_t> code =
        kxfuzz::LeadingInt32(values.Get("Passed", KxString()).c_str());
    Require(values.Passed() == code.value_or(kKxLabelNotPassed));

    const KxLabelRow* score = values.Row(kKxCategoryOrvoScore);
    const std::optional<double> total = values.Total();
    if (score == nullptr) {
        Require(!total);
        return;
    }
    const std::optional<double> quality = LeadingNumber(score->quality);
    Require(total.has_value() == quality.has_value());
    if (total)
        Require(*total == *quality);
}

// The label's verdict: the first of these rules that holds, with P the
// "Passed" code, m the method and S the total score (none without a score
// row or a number there).
struct VerdictInputs {
    int passed;
    int method;
    std::optional<double> total;
    bool Passed() const { return passed <= kKxLabelPassedLimit; }
    bool TotalFrom(double score) const { return total && *total >= score; }
};
struct VerdictRule {
    bool (*holds)(const VerdictInputs&);
    eKxVerdict verdict;
};
const VerdictRule kVerdictRules[] = {
    {[](const VerdictInputs& v) {
         return v.Passed() && v.method == kKxMethodOrvoCertification &&
                v.TotalFrom(kKxLabelAcceptableScore) && !v.TotalFrom(kKxLabelCertifiedScore);
     },
     eKxVerdict::ProofIsAcceptable},
    {[](const VerdictInputs& v) { return !v.Passed() && v.method == kKxMethodIso12647_2; },
     eKxVerdict::PrintNotCertified},
    {[](const VerdictInputs& v) { return !v.Passed(); }, eKxVerdict::ProofNotCertified},
    {[](const VerdictInputs& v) {
         return v.method == kKxMethodOrvoCertification && v.TotalFrom(kKxLabelCertifiedScore);
     },
     eKxVerdict::ProofIsOrvoCertified},
    {[](const VerdictInputs& v) { return v.method > kKxMethodIso12647_7; },
     eKxVerdict::ProofNotCertified},
    {[](const VerdictInputs& v) { return v.method == kKxMethodIso12647_7; },
     eKxVerdict::ProofIsCertified},
    // Any other method, negative ones too, passed.
    {[](const VerdictInputs&) { return true; }, eKxVerdict::PrintIsCertified},
};

eKxVerdict ExpectedVerdict(int passed, int method, std::optional<double> total)
{
    const VerdictInputs inputs{passed, method, total};
    for (const VerdictRule& rule : kVerdictRules)
        if (rule.holds(inputs))
            return rule.verdict;
    Require(false);
    return eKxVerdict::ProofNotCertified;
}

void CheckVerdict(const KxLabelValues& values, int method)
{
    const std::optional<double> total = values.Total();
    Require(KxLabelVerdict(values.Passed(), method, total) ==
            ExpectedVerdict(values.Passed(), method, total));
}

// A category row is OK when its limit is at least its result and its quality
// at most 100, each read as the number its text begins with; a text that is
// no number makes it NOT OK. The score row shows the total.
void CheckMarks(const KxLabelValues& values, const std::vector<KxLabelTableRow>& rows)
{
    for (const KxLabelTableRow& row : rows) {
        const KxLabelRow* sent = values.Row(row.category);
        Require(sent != nullptr);
        if (row.category == kKxCategoryOrvoScore) {
            Require(!row.markIsKey);
            continue;
        }
        const std::optional<double> limit = LeadingNumber(sent->limit);
        const std::optional<double> result = LeadingNumber(sent->result);
        const std::optional<double> quality = LeadingNumber(sent->quality);
        const bool ok =
            limit && result && quality && *limit >= *result && *quality <= kKxLabelQualityLimit;
        Require(row.markIsKey && row.mark == (ok ? "OK" : "NOT OK"));
        Require(row.result == sent->result && row.limit == sent->limit);
    }
}

// The evaluation record of an input: the text after its first NUL, as the
// library sends it apart from the message 3 texts; without a NUL, the text.
KxString EvaluationOf(const kxfuzz::ReaderInput& in)
{
    const size_t end = static_cast<size_t>(in.text.length());
    if (end >= in.restSize)
        return in.text;
    const char* bytes = reinterpret_cast<const char*>(in.rest) + end + 1;
    return KxString(bytes, static_cast<long>(strnlen(bytes, in.restSize - end - 1)));
}

void CheckValues(const kxfuzz::ReaderInput& in)
{
    const KxString& text = in.text;
    const uint8_t shape = in.shape;
    KxLabelValues values;
    // Message 3 texts, one per line, then the evaluation.
    long start = 0;
    for (long i = 0; i <= text.length(); ++i) {
        if (i == text.length() || text[i] == '\n') {
            values.SetValue(KxString(text.c_str() + start, i - start));
            start = i + 1;
        }
    }
    values.ReadEvaluation(EvaluationOf(in));
    CheckPassedAndTotal(values);
    CheckVerdict(values, kxfuzz::MethodOf(shape));
    const std::vector<KxLabelTableRow> rows = values.TableRows();
    Require(rows.size() <= static_cast<size_t>(kKxCategoryCount));
    CheckMarks(values, rows);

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
    [](const kxfuzz::ReaderInput& in) { CheckValues(in); },
    [](const kxfuzz::ReaderInput& in) { CheckSnip(in.text, in.shape); },
    [](const kxfuzz::ReaderInput& in) { CheckPrinterName(in.text); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return kxfuzz::RunReaders(data, size, kChecks);
}
