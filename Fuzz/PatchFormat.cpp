// Fuzz target for the patch chart's grid format: the format and the patch
// count the library sends (two 32-bit integers, least significant byte
// first; missing bytes read 0).
//
// A format of 0 is refused with a mathematics error. A positive format
// gives that many rows, a negative one minus that many columns; the other
// side is the result. For a count from 0 up that the grid's arithmetic
// holds, the grid has room for every patch and no row or column that stays
// empty. Any other pair of integers gives a grid without a fault.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "FuzzSupport.h"
#include "KxObject.h"
#include "KxPatchLayout.h"

namespace {

using kxfuzz::Require;

int32_t IntegerAt(const uint8_t* data, size_t size, size_t offset)
{
    uint8_t bytes[4] = {};
    for (size_t i = 0; i < 4 && offset + i < size; ++i) bytes[i] = data[offset + i];
    return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 |
                                uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24);
}

// The given side and the count within what the grid's arithmetic holds:
// the count plus the given side stays within 32 bits.
bool HeldByTheArithmetic(int32_t format, int32_t count)
{
    const int64_t side = format > 0 ? int64_t{format} : -int64_t{format};
    return count >= 0 && format != std::numeric_limits<int32_t>::min() &&
           int64_t{count} + side - 1 <= std::numeric_limits<int32_t>::max();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int32_t format = IntegerAt(data, size, 0);
    const int32_t count = IntegerAt(data, size, 4);
    KxPatchFormat grid;
    try {
        grid = KxComputePatchFormat(format, count);
    } catch (const KxError& error) {
        Require(format == 0 && error.GetCode() == KxErr::MathErr);
        return 0;
    }
    Require(format != 0);
    Require(grid.rowsGiven == (format > 0));
    Require(grid.result == (grid.rowsGiven ? grid.columns : grid.rows));
    if (format > 0)
        Require(grid.rows == format);
    else if (format != std::numeric_limits<int32_t>::min())
        Require(grid.columns == -format);
    if (!HeldByTheArithmetic(format, count))
        return 0;
    const int64_t rows = grid.rows;
    const int64_t columns = grid.columns;
    Require(rows >= 0 && columns >= 0);
    Require(rows * columns >= count);
    // The side that was worked out is no longer than the patches need.
    const int64_t given = grid.rowsGiven ? rows : columns;
    Require(grid.result == 0 ? count == 0 : given * (grid.result - 1) < count);
    return 0;
}
