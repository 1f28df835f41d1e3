/*
 * Works out the contents and pixel positions of the certification label from texts the library
 * sends. SetValue and ReadEvaluation fill a KxLabelValues; Passed, Total and TableRows read it
 * back, and KxLabelVerdict judges by the pass code, the method and the total. KxLabelLayout yields
 * the geometry that KxLabelTableRowsThatFit and KxLabelPlaceVerdict build on, and KxLabelFitRows
 * cuts the table to the rows that have room. A pass code, limit, result or quality that does not
 * begin with a number counts as missing or failed, not as 0.
 */
#include "KxLabelRules.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "KxDebug.h"
#include "KxLibraryRecord.h"
#include "KxObject.h"

namespace {

// Ends at the terminating zero at the latest, as that is no white space. Without the cast a UTF-8
// byte could reach std::isspace as a negative value, which is undefined.
const char* SkipSpace(const char* p)
{
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    return p;
}

const char* SkipSign(const char* p)
{
    return *p == '+' || *p == '-' ? p + 1 : p;
}

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The texts' own readers turn a text without digits into 0, which would
// pass for a number; whether one is there is told apart first.
bool BeginsWithInteger(const KxString& text)
{
    return IsDigit(*SkipSign(SkipSpace(text.c_str())));
}

// One sign and one decimal point may precede the digit: "-.5" and ",5" count as numbers, "-" and
// "." do not.
bool BeginsWithNumber(const KxString& text)
{
    const char* p = SkipSign(SkipSpace(text.c_str()));
    // The reader takes ',' as the decimal point as well.
    if (*p == '.' || *p == ',')
        ++p;
    return IsDigit(*p);
}

// Truncated towards zero, as the label's columns are.
int Scaled(double factor, double s, int origin)
{
    return static_cast<int>(factor * s + origin);
}

int Scaled(double factor, double s)
{
    return static_cast<int>(factor * s);
}

// The order must match the members of KxLabelRow, because ReadEvaluation fills the row by
// position.
const char* const kEntries[] = {"Limit", "Result", "Quality", "Score"};

}  // namespace

KxLabelGeometry KxLabelLayout(int scale, const KxLabelMargins& margins, int lineHeight,
                              int paddingHeight, int logoHeight)
{
    KxLabelGeometry g;
    g.s = scale / 10.0;
    g.rowHeight = lineHeight + 2 * paddingHeight;
    g.y1 = margins.top + logoHeight + 5;
    g.y2 = g.y1 + g.rowHeight;
    g.y3 = g.y2 + g.rowHeight;
    g.y4 = g.y3 + g.rowHeight;
    // Only the horizontal positions and widths follow the scale; the rows follow the font and the
    // logo. Scale 16 with a left margin of 5 gives xv = 40 * 1.6 + 5 = 69, xr = 245 and xrv = 301.
    g.xv = Scaled(40, g.s, margins.left);
    g.xr = Scaled(150, g.s, margins.left);
    g.xrv = Scaled(185, g.s, margins.left);
    g.yT = g.y4 + g.rowHeight + 5;
    g.w1 = Scaled(70, g.s);
    g.w2 = Scaled(25, g.s);
    g.w3 = Scaled(25, g.s);
    g.w4 = Scaled(35, g.s);
    return g;
}

const KxLabelInfoField kKxLabelInfoFields[8] = {
    {"Date:", "ReportDate", false, false},           {"Printer:", "ReportPrinterInfo", true, true},
    {"Reference:", "PrintingStandard", false, true}, {"Paper:", "ReportPaperInfo", true, true},
    {"Device:", "MeasurementDevice", false, true},   {"Inktype:", "ReportInktypeInfo", true, true},
    {"Job:", "ReportJobInfo", false, true},          {"Notes:", "ReportNotesInfo", true, true},
};

KxString KxLabelInfoLine(const KxString& value)
{
    std::string line;
    bool inBreak = false;
    for (const char* p = value.c_str(); *p != '\0'; ++p) {
        const bool lineBreak = *p == '\n' || *p == '\r';
        if (!lineBreak)
            line += *p;
        else if (!inBreak)
            line += ' ';
        // Remembering the previous character makes "\r\n" one blank. A blank between two breaks
        // ends the run, so "a\n \nb" keeps three blanks.
        inBreak = lineBreak;
    }
    return KxString(line.c_str(), static_cast<long>(line.size()));
}

std::optional<double> KxLabelNumber(const KxString& text)
{
    if (!BeginsWithNumber(text))
        return std::nullopt;
    return text.atof();
}

bool KxLabelRowOK(const KxLabelRow& row)
{
    const std::optional<double> limit = KxLabelNumber(row.limit);
    const std::optional<double> result = KxLabelNumber(row.result);
    const std::optional<double> quality = KxLabelNumber(row.quality);
    // The three presence tests must come before the values are read. Both bounds are inclusive:
    // limit 3, result 3 and quality 100 pass, while quality 100.5 fails.
    return limit && result && quality && *limit >= *result && *quality <= kKxLabelQualityLimit;
}

eKxVerdict KxLabelVerdict(int passed, int method, std::optional<double> total)
{
    const bool ok = passed <= kKxLabelPassedLimit;
    const bool certification = method == kKxMethodOrvoCertification;
    // Needs a passing code as well, so a good total cannot rescue a failed one. With the
    // certification method and code 100, a total of 90 is acceptable and 95 goes on to the
    // certified test below.
    if (ok && certification && total && *total >= kKxLabelAcceptableScore &&
        *total < kKxLabelCertifiedScore)
        return eKxVerdict::ProofIsAcceptable;
    if (!ok)
        return method == kKxMethodIso12647_2 ? eKxVerdict::PrintNotCertified
                                             : eKxVerdict::ProofNotCertified;
    if (certification && total && *total >= kKxLabelCertifiedScore)
        return eKxVerdict::ProofIsOrvoCertified;
    // Compares the methods by their numeric value. The certified test has to stand before this
    // one, since a certification total below 86, or none at all, is refused here.
    if (method > kKxMethodIso12647_7)
        return eKxVerdict::ProofNotCertified;
    if (method == kKxMethodIso12647_7)
        return eKxVerdict::ProofIsCertified;
    return eKxVerdict::PrintIsCertified;
}

const char* KxLabelVerdictDefaultText(eKxVerdict verdict)
{
    switch (verdict) {
    case eKxVerdict::PrintIsCertified:
        return "Print is certified!";
    case eKxVerdict::ProofIsCertified:
        return "Proof/Print is certified!";
    case eKxVerdict::ProofIsOrvoCertified:
        return "Proof/Print is Orvo certified!";
    case eKxVerdict::ProofIsAcceptable:
        return "Proof/Print is acceptable!";
    case eKxVerdict::PrintNotCertified:
        return "Print not accepted!";
    case eKxVerdict::ProofNotCertified:
        break;
    }
    // Also reached by a value outside the enumeration, so each path returns a text.
    return "Proof/Print not accepted!";
}

// ---------------------------------------------------------------- values

KxLabelValues::KxLabelValues()
{
    const KxEvaluateMeasurements categories;
    for (int i = 0; i < kKxCategoryCount; ++i) mNames[i] = categories.GetName(i);
}

void KxLabelValues::SetValue(const KxString& text)
{
    const KxString tab("\t");
    const KxString name = text.ReadWord(0, true, tab);
    if (name.isEmpty())
        return;
    // A name the data base refuses is a fault of the text like any other.
    KxReadLibraryText("Label value", text, "ignored",
                      [&] { mTexts.SetString(name, text.ReadWord(1, true, tab)); });
}

bool KxLabelValues::ReadEvaluation(const KxString& text)
{
    KxDataBase record;
    if (!KxReadLibraryRecord("Label evaluation result", text, record, "the label keeps its rows"))
        return false;
    for (int i = 0; i < kKxCategoryCount; ++i) {
        const KxString limitPath = KxString::printf("%d/Limit", i);
        // The default -1 lets one test skip both a missing and a negative limit.
        if (mNames[i].isEmpty() || record.GetDouble(limitPath, -1) < 0)
            continue;
        // Missing entries become empty texts; the row is still stored, and KxLabelRowOK then fails
        // it if the result or the quality is empty.
        KxString fields[4];
        for (int f = 0; f < 4; ++f)
            fields[f] = record.GetString(KxString::printf("%d/%s", i, kEntries[f]), KxString());
        mRows[i] = KxLabelRow{fields[0], fields[1], fields[2], fields[3]};
    }
    return true;
}

KxString KxLabelValues::Get(const char* key, const KxString& deflt) const
{
    return mTexts.GetString(key, deflt);
}

// The pointer leads into this object's own rows: it must not outlive the object, and a later
// ReadEvaluation may overwrite the row behind it.
const KxLabelRow* KxLabelValues::Row(int category) const
{
    if (category < 0 || category >= kKxCategoryCount || !mRows[category])
        return nullptr;
    return &*mRows[category];
}

int KxLabelValues::Passed() const
{
    if (!mTexts.Exists("Passed"))
        return kKxLabelNotPassed;
    const KxString text = mTexts.GetString("Passed", KxString());
    // Only the beginning has to be a number, so "100 x" reads as 100 and passes.
    if (BeginsWithInteger(text))
        return static_cast<int>(text.atol());
    KxDebugPrintfImpl(kKxDebugGeneral, "Label: \"Passed\" \"%s\" is no number; not passed",
                      text.c_str());
    return kKxLabelNotPassed;
}

std::optional<double> KxLabelValues::Total() const
{
    const KxLabelRow* row = Row(kKxCategoryOrvoScore);
    if (row == nullptr)
        return std::nullopt;
    return KxLabelNumber(row->quality);
}

std::vector<KxLabelTableRow> KxLabelValues::TableRows() const
{
    std::vector<KxLabelTableRow> rows;
    // Going up through the categories puts the score row at the end, where KxLabelFitRows looks
    // for it.
    for (int i = 0; i < kKxCategoryCount; ++i) {
        const KxLabelRow* row = Row(i);
        if (row == nullptr || i == kKxCategoryKxScore)
            continue;
        KxLabelTableRow line;
        line.category = static_cast<eKxEvaluationCategory>(i);
        line.name = mNames[i];
        if (i == kKxCategoryOrvoScore) {
            const std::optional<double> total = Total();
            // A score row with an unreadable quality is still drawn, with "-". Rounding affects
            // the text alone: 92.96 shows as 93.0%, yet KxLabelVerdict compares the unrounded
            // total with 93.
            line.mark = total ? KxString::printf("%.1f%%", *total) : KxString(kKxLabelNoValue);
            line.markIsKey = false;
        } else {
            line.result = row->result;
            line.limit = row->limit;
            line.mark = KxLabelRowOK(*row) ? "OK" : "NOT OK";
        }
        rows.push_back(line);
    }
    return rows;
}

// ---------------------------------------------------------------- printer name

namespace {
const char kPrinterNameSetting[] = "PrinterName";
}

std::optional<KxString> KxLabelPrinterNameSetting(const KxString& text)
{
    long pos = 0;
    // ReadString moves pos past the word, so blanks inside the name survive: "PrinterName Office
    // 2" gives "Office 2".
    const KxString word = text.ReadString(pos, false, " \t\r\n");
    if (word != kPrinterNameSetting)
        return std::nullopt;
    // ReadString stops after the separator that ends the word.
    return text.substr(pos, text.length() - pos);
}

KxString KxLabelPrinterNameMessageText(const KxString& printerName)
{
    // The one blank is the separator that KxLabelPrinterNameSetting takes off again, so a name
    // comes back unchanged even if it begins with a blank.
    return KxString(kPrinterNameSetting) + " " + printerName;
}

// ---------------------------------------------------------------- shortening

namespace {

bool IsContinuationByte(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits tell them from the
    // first byte of a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

KxString KxSnipText(const KxTextMeasurer& measurer, const KxString& text, int width)
{
    if (measurer.TextWidth(text) < width)
        return text;
    const char* bytes = text.c_str();
    // Measures one candidate per character from the end. bytes[n] is the first byte dropped, so it
    // must begin a character: "Größe" is tried as "Größ...", then "Grö...". The last try, at n =
    // 0, is "..." alone.
    for (long n = text.length(); n > 0;) {
        // One character shorter: back over its continuation bytes.
        --n;
        while (n > 0 && IsContinuationByte(bytes[n])) --n;
        const KxString candidate = KxString(bytes, n) + "...";
        if (measurer.TextWidth(candidate) < width)
            return candidate;
    }
    return KxString();
}

// A cell 40 wide with padding 2 passes 37 on; KxSnipText wants less than that, so the widest text
// is 36.
KxString KxLabelCellText(const KxTextMeasurer& measurer, const KxString& text, int cellWidth,
                         int paddingWidth)
{
    // The cell centres the text after taking the padding from its width once
    // (rounding down): a text up to cellWidth - paddingWidth - 2 wide starts
    // right of the left border and ends left of the right one.
    return KxSnipText(measurer, text, cellWidth - paddingWidth - 1);
}

int KxLabelTableRowsThatFit(const KxLabelGeometry& geometry, const KxLabelMargins& margins)
{
    // Guards the division below against a zero row height.
    if (geometry.rowHeight <= 0)
        return 0;
    // The last pixel row of the label is kKxLabelBottom - 1; a row's bottom
    // border lies on its y + rowHeight.
    const int lowest = kKxLabelBottom - 1 - margins.bottom;
    const int firstTop = geometry.yT + geometry.rowHeight;
    // Without this, a heading that already reaches below the lowest line could give a negative
    // count.
    if (firstTop + geometry.rowHeight > lowest)
        return 0;
    // With yT 60, row height 13 and bottom margin 10, lowest is 200 and firstTop is 73: 127 / 13
    // gives 9 rows. The ninth ends at 190; a tenth would end at 203.
    return (lowest - firstTop) / geometry.rowHeight;
}

std::vector<KxLabelTableRow> KxLabelFitRows(const std::vector<KxLabelTableRow>& rows, int fit)
{
    if (static_cast<int>(rows.size()) <= fit)
        return rows;
    if (fit <= 0)
        return {};
    // More rows than fit, and fit above 0, mean that rows is not empty here, so back() is valid.
    const bool scoreLast = rows.back().category == kKxCategoryOrvoScore;
    // Ten rows ending with the score and fit 6 leave 5 places: four categories, the "..." row,
    // then the score. With fit 1 the score row stands alone, without "...".
    const int places = fit - (scoreLast ? 1 : 0);
    std::vector<KxLabelTableRow> shown;
    if (places > 0) {
        shown.assign(rows.begin(), rows.begin() + (places - 1));
        KxLabelTableRow more;
        // The row needs some category, as that member has no default; it takes that of the first
        // row left out.
        more.category = rows[static_cast<size_t>(places - 1)].category;
        more.name = kKxLabelMoreRows;
        more.markIsKey = false;
        more.more = true;
        shown.push_back(more);
    }
    if (scoreLast)
        shown.push_back(rows.back());
    return shown;
}

KxLabelVerdictPlacement KxLabelPlaceVerdict(const KxLabelGeometry& geometry, int pictureWidth,
                                            int pictureHeight, int textHeight)
{
    // Centres on the right value column, then moves the picture 5 further left, which leaves a gap
    // before the text. With xrv 301 and a picture 32 wide, px is 285, the picture starts at 280
    // and the text at 317.
    const int px = geometry.xrv - pictureWidth / 2;
    KxLabelVerdictPlacement placement;
    placement.pictureX = px - 5;
    placement.pictureY = geometry.yT;
    placement.textX = px + pictureWidth;
    // textHeight is the height of one line, and two are centred. A picture 32 high with lines of
    // 14 puts the text 2 below yT. Lines of 20 put it 3 above, which the limit below still allows,
    // as that lies 5 above yT in the geometry of KxLabelLayout.
    placement.textY = geometry.yT + static_cast<int>((pictureHeight - 2 * textHeight) * 0.5 + 0.5);
    // A text taller than its picture would reach up into the Notes value,
    // whose row it shares.
    placement.textY = std::max(placement.textY, geometry.y4 + geometry.rowHeight);
    return placement;
}
