// Fuzz target for reading ISO dates: any text either sets a date that lies
// in the calendar and reads back from its own ISO form, or is a format error
// that leaves the date as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "KxObject.h"
#include "KxSystem.h"
#include "FuzzSupport.h"

namespace {

using kxfuzz::Require;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::QuietErrorLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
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

    // Every field within the calendar: the ISO form has its fixed width.
    const KxString iso = date.GetISOString("-", ":");
    Require(iso.length() == 19);
    KxDate again(1, 1, 1, 1, 1, 1);
    again.SetISOString(iso);
    Require(again.GetISOString("-", ":") == iso);
    return 0;
}
