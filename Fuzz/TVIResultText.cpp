// The TVI result text of message 8201 and the TVI table made from it: any
// text reads without running past its end, every count is bounded by the
// words the text holds, and the table has one column per marked value.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "KxTVIResultText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxString text;
    text.Set(data, static_cast<long>(size));
    const KxTVIResult result = KxReadTVIResult(text);

    // A word takes at least one byte and one delimiter after it.
    size_t numbers = result.nominals.size();
    for (const std::vector<KxTVIPair>& block : result.blocks) numbers += 2 * block.size();
    kxfuzz::Require(numbers <= size / 2 + 1);

    const std::vector<double> columns = KxTVIColumns(result);
    kxfuzz::Require(columns.size() <= result.nominals.size());
    const KxString header = KxTVIHeaderText(columns);
    long percents = 0;
    for (long at = header.find('%', 0); at >= 0; at = header.find('%', at + 1)) ++percents;
    kxfuzz::Require(percents == static_cast<long>(columns.size()));
    for (const std::vector<KxTVIPair>& block : result.blocks) {
        const KxString row = KxTVIRowText(columns, block);
        // Five characters at least per column, a dash or a number.
        kxfuzz::Require(static_cast<size_t>(row.length()) >= 5 * columns.size());
    }
    return 0;
}
