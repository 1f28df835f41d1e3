// The TVI result text that the library sends with message 8201, read into
// its fields, and the texts of the TVI page's table made from it. Needs no
// display; the TVI graph reads the same fields.
//
// The text is a list of words separated by blanks, line feeds, carriage
// returns or tabs: the channel, the solid density ("-" when there is none),
// the density flag (0 when the tone values come from colorimetric data), a
// count n and n nominal tone values, then four blocks (measured, optimum,
// maximum, minimum), each a count m and m pairs of nominal tone value and
// tone value increase. Decimal numbers take a comma as their point.
#pragma once

#include <vector>

#include "KxString.h"

struct KxTVIPair {
    double nominal = 0;   // per cent
    double increase = 0;  // tone value increase
};

constexpr int kKxTVIBlockCount = 4;

struct KxTVIResult {
    KxString channel;
    KxString density;  // the solid density word as sent
    long densityFlag = 0;
    std::vector<double> nominals;
    std::vector<KxTVIPair> blocks[kKxTVIBlockCount];
    // A count asked for more words than the text holds; reading stopped at
    // the end of the text.
    bool truncated = false;
};

// Reads the fields in order; a word missing at the end reads as 0 (an empty
// word), and no count reads past the end of the text.
KxTVIResult KxReadTVIResult(const KxString& text);

// The columns of the table: the nominal values other than exactly 0 and 100,
// in the text's order.
std::vector<double> KxTVIColumns(const KxTVIResult& result);

// The header: each column rounded to a whole per cent as "  <k>%", with one
// more blank in front of a value below 10; a per cent of more than three
// characters as a bound (KxBoundedNumber).
KxString KxTVIHeaderText(const std::vector<double>& columns);

// One row: per column a blank and the block's value at that nominal value in
// four characters (KxBoundedNumber with one decimal), or "   - " when the
// block has none. A pair whose nominal value is no column is
// dropped; of two pairs for one column the later one counts.
KxString KxTVIRowText(const std::vector<double>& columns, const std::vector<KxTVIPair>& block);

// A number in at most `width` characters, right-aligned: with `decimals`
// decimals where that fits, else without, else ">99..." or "<-9..." for a
// number beyond what the width holds ("?" for no number at all); a width of
// at least 2 leaves room for a digit. A value from the library never widens
// its column.
KxString KxBoundedNumber(double value, int width, int decimals);

// The channel label's solid density: two decimals, at most six characters.
KxString KxTVIDensityText(const KxString& word);

// The table before any result: the nine tenths and a dash in each column.
extern const char* const kKxTVIEmptyHeader;
extern const char* const kKxTVIEmptyRow;
