// Fuzz target for the ISO dates: whatever the system writes, it reads back,
// and any text either sets a date that reads back from its own ISO form
// (six numbers, whether or not the calendar has that date), or is a format
// error that leaves the date as it was.
//
// The system writes calendar dates, seconds up to 60 (a leap second) and
// its zero date "0000-00-00T00:00:00"; the input's first bytes choose one.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "KxObject.h"
#include "KxSystem.h"

namespace {

using kxfuzz::Require;

const int32_t kLastYear = 9999;
const int32_t kLastSecond = 60;

bool IsLeapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t DaysInMonth(int32_t year, int32_t month)
{
    static const int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A date the system may write, from six bytes; month 0 stands for the zero date.
KxDate WrittenDate(const uint8_t* bytes)
{
    const int32_t year = (bytes[0] << 8 | bytes[1]) % (kLastYear + 1);
    const int32_t month = bytes[2] % 13;
    if (month == 0)
        return KxDate(0, 0, 0, 0, 0, 0);
    const int32_t day = 1 + bytes[3] % DaysInMonth(year, month);
    return KxDate(year, month, day, bytes[4] % 24, bytes[5] % 60,
                  bytes[5] / 60 % (kLastSecond + 1));
}

void RequireReadsBack(const KxString& iso)
{
    KxDate again(1, 1, 1, 1, 1, 1);
    again.SetISOString(iso);
    Require(again.GetISOString("-", ":") == iso);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    if (size >= 6)
        RequireReadsBack(WrittenDate(data).GetISOString("-", ":"));

    const size_t textSize = strnlen(reinterpret_cast<const char*>(data), size);
    const KxString text(reinterpret_cast<const char*>(data), static_cast<long>(textSize));
    KxDate date(1999, 12, 31, 23, 59, 58);
    try {
        date.SetISOString(text);
    } catch (const KxError& error) {
        Require(error.GetCode() == KxErr::FormatErr);
        Require(date.GetString() == "1999-12-31 23:59:58");
        return 0;
    }
    RequireReadsBack(date.GetISOString("-", ":"));
    return 0;
}
