// The certification label's rules without a display: its values (texts from
// the library, one row per evaluated category), the OK mark of a row, the
// label's own verdict, the positions of its parts and the shortening of a
// text to a width. The label dialog draws what these describe.
//
// The label's verdict differs from the Evaluation page's on purpose: with the
// certification method, a passing code and a total below 86 the page says
// certified while the label says not accepted.
#pragma once

#include <optional>
#include <vector>

#include "KxDataBase.h"
#include "KxEvaluateColors.h"
#include "KxString.h"
#include "KxScorePanel.h"

// The label's right edge and bottom in its own pixels; they do not scale.
constexpr int kKxLabelRight = 484;
constexpr int kKxLabelBottom = 211;
// The scale in tenths (spin control PATLabelScalingSpin) and the font size in
// pixels that the dialog starts with.
constexpr int kKxLabelDefaultScale = 16;
constexpr int kKxLabelDefaultFontSize = 10;
// The em of the label's letters in pixels for each unit of the font size.
// The table's columns are fixed in the label's pixels (a 40-pixel limit
// column) and its rows are the height of a line: with the toolkit's default
// face, two thirds keep the longest heading and category names of the
// string tables (the German "Grenzwert", "Primärfarben Vollton (dE)") whole
// in their cells, and a line of 9 pixels lets the heading, nine categories
// and the score row stand below the logo and the info block.
constexpr double kKxLabelEmPerFontSize = 2.0 / 3.0;
// A "Passed" code up to this passes; a missing or unreadable one is this.
constexpr int kKxLabelPassedLimit = 100;
constexpr int kKxLabelNotPassed = 999;
// A row's quality up to this is within its limit.
constexpr int kKxLabelQualityLimit = 100;
// The total scores from which the certification method accepts the proof,
// and from which it certifies it.
constexpr double kKxLabelAcceptableScore = 86;
constexpr double kKxLabelCertifiedScore = 93;

// Origin and bottom margin of the drawing: 0 until the label was first
// painted on the screen, then these.
struct KxLabelMargins {
    int left = 0;
    int top = 0;
    int bottom = 0;
};
constexpr KxLabelMargins kKxLabelPaintedMargins{5, 5, 10};

// The room between a left info value and the right column's label, in the
// label's pixels: an em of the default font, clearly more than a blank.
constexpr int kKxLabelColumnGap = 6;

// Where the parts of the label go, in the label's pixels.
struct KxLabelGeometry {
    double s = 0;  // the scale as a factor
    int rowHeight = 0;
    // Rows of the info block.
    int y1 = 0, y2 = 0, y3 = 0, y4 = 0;
    // Columns of the info block: left values, right labels, right values.
    int xv = 0, xr = 0, xrv = 0;
    // The table's top and its four column widths.
    int yT = 0;
    int w1 = 0, w2 = 0, w3 = 0, w4 = 0;

    // The widths that the info values are shortened to. A left value ends a
    // gap before the right column's label, so that the two do not read as
    // one text.
    int LeftValueWidth() const { return xr - xv - kKxLabelColumnGap; }
    int RightValueWidth() const { return kKxLabelRight - xrv; }
};

// lineHeight: the normal font's height of "ABChij"; paddingHeight: the
// cells' vertical padding; logoHeight: 0 without a logo.
KxLabelGeometry KxLabelLayout(int scale, const KxLabelMargins& margins, int lineHeight,
                              int paddingHeight, int logoHeight);

// The eight info fields: label text (also its string-table key), the key of
// its value, the column (left or right) and whether the value is shortened.
struct KxLabelInfoField {
    const char* label;
    const char* key;
    bool right;
    bool shortened;
};
// In drawing order: each left field is followed by the right field of its
// row, rows y1 to y4.
extern const KxLabelInfoField kKxLabelInfoFields[8];
// The value of a field that the library has not sent.
constexpr const char* kKxLabelNoValue = "-";
// An info value on the one line its field has: each run of line breaks (a
// person types them in the notes) becomes one blank.
KxString KxLabelInfoLine(const KxString& value);

// One category row of the evaluation result, its four texts kept apart so
// that a missing or blank-containing text moves nothing into another column.
struct KxLabelRow {
    KxString limit;
    KxString result;
    KxString quality;
    KxString score;
};

// The leading floating-point number of a text; none when the text does not
// begin with one (after white space).
std::optional<double> KxLabelNumber(const KxString& text);

// OK when the limit is at least the result and the quality at most 100; a
// text that is no number fails the row.
bool KxLabelRowOK(const KxLabelRow& row);

// The label's verdict from the "Passed" code, the evaluation method and the
// total score (none when the label has no readable total).
eKxVerdict KxLabelVerdict(int passed, int method, std::optional<double> total);
// The label's default texts (one line each; the string tables may wrap them).
const char* KxLabelVerdictDefaultText(eKxVerdict verdict);

// One drawn row of the table.
struct KxLabelTableRow {
    eKxEvaluationCategory category;
    KxString name;    // translated for the first cell
    KxString result;  // second cell, as sent
    KxString limit;   // third cell, as sent
    // Fourth cell: "OK" or "NOT OK" (keys, translated), or the total score.
    KxString mark;
    bool markIsKey = true;
    // The row that stands for the rows left out; its name is no key.
    bool more = false;
};

// The label's values: the texts the library sends by message 3 and the
// category rows of its evaluation result (message 8102).
class KxLabelValues {
public:
    KxLabelValues();

    // Message 3: "name<TAB>value" (leading and repeated TABs skipped,
    // quoting on). An empty name is ignored.
    void SetValue(const KxString& text);
    // Message 8102: one row for each named category with a limit of 0 or
    // more; a category without one leaves its earlier row. A text that is no
    // data base text changes nothing and is told on the debug channel; false
    // then.
    bool ReadEvaluation(const KxString& text);

    // A value sent by message 3, or the default.
    KxString Get(const char* key, const KxString& deflt) const;
    // The row of a category; null when none was sent.
    const KxLabelRow* Row(int category) const;

    // "Passed": missing, empty or not beginning with a decimal integer is
    // kKxLabelNotPassed.
    int Passed() const;
    // The total score: the quality of the "ORVO-Score" row; none without
    // that row or when its quality is no number.
    std::optional<double> Total() const;
    bool HasScoreRow() const { return Row(kKxCategoryOrvoScore) != nullptr; }

    // The table's rows in drawing order: the categories that have a row,
    // without "KxScore", the score row last (it is category 12).
    std::vector<KxLabelTableRow> TableRows() const;

private:
    KxDataBase mTexts;
    std::optional<KxLabelRow> mRows[kKxCategoryCount];
    KxString mNames[kKxCategoryCount];
};

// Message 1005: the printer name of a "PrinterName" setting (the rest of the
// text after the word and the one separator that ends it); none for any
// other setting.
std::optional<KxString> KxLabelPrinterNameSetting(const KxString& text);
// The setting the dialog stores after a print.
KxString KxLabelPrinterNameMessageText(const KxString& printerName);

// How wide a text is drawn.
class KxTextMeasurer {
public:
    virtual int TextWidth(const KxString& text) const = 0;

protected:
    ~KxTextMeasurer() = default;
};

// The text when it is narrower than the width; else its longest beginning,
// cut between UTF-8 characters, followed by "..." that is narrower; the
// empty text when not even "..." is.
KxString KxSnipText(const KxTextMeasurer& measurer, const KxString& text, int width);

// The text of a table cell: shortened to stay clear of the cell's borders
// where the cell centres it.
KxString KxLabelCellText(const KxTextMeasurer& measurer, const KxString& text, int cellWidth,
                         int paddingWidth);

// How many rows fit below the table's heading with their bottom border above
// the label's bottom margin: the label has a fixed height, so a large font,
// a large logo or many evaluated categories leave room for fewer rows.
int KxLabelTableRowsThatFit(const KxLabelGeometry& geometry, const KxLabelMargins& margins);

// The rows drawn in `fit` places. When they are more, the score row (which
// carries the total) keeps its place at the end and the category rows that
// have no room give way to one row marked kKxLabelMoreRows, so that the label
// never seems to have shown every category.
std::vector<KxLabelTableRow> KxLabelFitRows(const std::vector<KxLabelTableRow>& rows, int fit);
constexpr const char* kKxLabelMoreRows = "...";

// Where the verdict goes: its picture at (pictureX, pictureY) and its text at
// (textX, textY), about centred beside the picture for two lines and never
// above the Notes row's bottom.
struct KxLabelVerdictPlacement {
    int pictureX, pictureY;
    int textX, textY;
};
KxLabelVerdictPlacement KxLabelPlaceVerdict(const KxLabelGeometry& geometry, int pictureWidth,
                                            int pictureHeight, int textHeight);
