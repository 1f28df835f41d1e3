#include "KxTVIResultText.h"

#include <cmath>
#include <optional>
#include <string>

#include "KxSaturate.h"

const char* const kKxTVIEmptyHeader = " 10%  20%  30%  40%  50%  60%  70%  80%  90%";
const char* const kKxTVIEmptyRow = "  -    -    -    -    -    -    -    -    - ";

namespace {

// The nominal values that are the ends of the scale, not columns.
constexpr double kTVIScaleStart = 0;
constexpr double kTVIScaleEnd = 100;

// Header values below this get one more blank, so the columns line up.
constexpr int kTVIHeaderOneDigit = 9;

// Characters of a value in the table after its blank, and of the density.
constexpr int kTVIValueWidth = 4;
constexpr int kTVIDensityWidth = 6;

// Characters of a column's per cent in the header, beyond which it is
// shown as a bound.
constexpr int kTVIHeaderWidth = 3;

// A right-aligned number without the blanks in front.
KxString LeftAligned(KxString text)
{
    while (text.length() > 0 && text.c_str()[0] == ' ') text = text.substr(1, -1);
    return text;
}

class WordReader {
public:
    explicit WordReader(const KxString& text) : mText(text) {}

    // The next word; empty at the end of the text.
    KxString Word()
    {
        if (mAtEnd)
            return KxString();
        KxString word = mText.ReadString(mPos, false, " \n\r\t");
        mAtEnd = word.isEmpty();
        return word;
    }
    long Count() { return Word().atol(); }
    double Number() { return Word().atof(); }
    bool AtEnd() const { return mAtEnd; }

private:
    const KxString& mText;
    long mPos = 0;
    bool mAtEnd = false;
};

}  // namespace

KxTVIResult KxReadTVIResult(const KxString& text)
{
    KxTVIResult result;
    WordReader words(text);
    result.channel = words.Word();
    result.density = words.Word();
    result.densityFlag = words.Count();

    const long nominals = words.Count();
    for (long i = 0; i < nominals; ++i) {
        const double value = words.Number();
        if (words.AtEnd()) {
            result.truncated = true;
            break;
        }
        result.nominals.push_back(value);
    }
    for (std::vector<KxTVIPair>& block : result.blocks) {
        const long pairs = words.Count();
        for (long i = 0; i < pairs; ++i) {
            KxTVIPair pair;
            pair.nominal = words.Number();
            pair.increase = words.Number();
            if (words.AtEnd()) {
                result.truncated = true;
                break;
            }
            block.push_back(pair);
        }
    }
    return result;
}

std::vector<double> KxTVIColumns(const KxTVIResult& result)
{
    std::vector<double> columns;
    for (double value : result.nominals) {
        if (value != kTVIScaleStart && value != kTVIScaleEnd)
            columns.push_back(value);
    }
    return columns;
}

KxString KxTVIHeaderText(const std::vector<double>& columns)
{
    KxString header;
    for (double value : columns) {
        const int32_t percent = KxTruncateToInt32(value + 0.5);
        if (percent <= kTVIHeaderOneDigit)
            header += " ";
        header += "  " + LeftAligned(KxBoundedNumber(percent, kTVIHeaderWidth, 0)) + "%";
    }
    return header;
}

KxString KxTVIRowText(const std::vector<double>& columns, const std::vector<KxTVIPair>& block)
{
    // Whether a column was matched stays apart from its value, so that a
    // negative tone value increase shows as a number.
    std::vector<std::optional<double>> values(columns.size());
    for (const KxTVIPair& pair : block) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] == pair.nominal) {
                values[i] = pair.increase;
                break;
            }
        }
    }
    KxString row;
    for (const std::optional<double>& value : values)
        row += value ? " " + KxBoundedNumber(*value, kTVIValueWidth, 1) : KxString("   - ");
    return row;
}

KxString KxBoundedNumber(double value, int width, int decimals)
{
    if (std::isnan(value))
        return KxString::printf("%*s", width, "?");
    if (std::isfinite(value)) {
        for (int shown : {decimals, 0}) {
            const KxString text = KxString::printf("%*.*f", width, shown, value);
            if (text.length() <= width)
                return text;
        }
    }
    const auto nines = [](int n) { return KxString(std::string(n > 0 ? n : 0, '9').c_str()); };
    return value > 0 ? ">" + nines(width - 1) : "<-" + nines(width - 2);
}

KxString KxTVIDensityText(const KxString& word)
{
    return LeftAligned(KxBoundedNumber(word.atof(), kTVIDensityWidth, 2));
}
