/*
 * Turns unreadable library input into a debug line and a fallback: record reading leaves catching
 * to KxReadLibraryText, which reports through KxReportMalformedText, while the number check
 * reports directly.
 */
#include "KxLibraryRecord.h"

#include <cmath>

#include "KxDebug.h"

void KxReportMalformedText(const char* what, const KxString& text, const char* why,
                           const char* outcome, const char* kind)
{
    // Null and empty both drop the "; " separator, and a null never reaches "%s".
    const bool said = outcome != nullptr && outcome[0] != '\0';
    KxDebugPrintfImpl(kKxDebugGeneral, "%s: a %s of %d characters does not read (%s)%s%s", what,
                      kind, static_cast<int>(text.length()), why, said ? "; " : "",
                      said ? outcome : "");
}

bool KxReadLibraryRecord(const char* what, const KxString& text, KxDataBase& record,
                         const char* outcome)
{
    return KxReadLibraryText(
        what, text, outcome, [&] { record.ReadFromString(text); }, "record");
}

double KxLibraryNumber(const char* what, double value, double limit, double missing)
{
    // The bound is inclusive: with limit 100, -100 is returned, while 100.5 or a NaN gives
    // missing.
    if (std::isfinite(value) && std::fabs(value) <= limit)
        return value;
    KxDebugPrintfImpl(kKxDebugGeneral, "%s: %g from the library is beyond %g; taken as missing",
                      what, value, limit);
    return missing;
}
