// How every window takes a record or a number from the library. A text that
// does not read, or a number beyond what it can mean, is a fault of the
// text, never of the program: it is said on the debug channel (what it was
// for, its length, why it failed, what the window does instead) and the
// window keeps what it shows.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "KxDataBase.h"
#include "KxObject.h"
#include "KxString.h"

// The one debug line for a text that does not read: "<what>: a <kind> of
// <n> characters does not read (<why>); <outcome>". `kind` is "record" for
// the data base's text form. `outcome` says what the window does instead;
// empty for nothing more to say.
void KxReportMalformedText(const char* what, const KxString& text, const char* why,
                           const char* outcome, const char* kind = "text");

// Runs `read`, which reads `text`; a fault it throws is reported as above and
// gives false.
template <class Read>
bool KxReadLibraryText(const char* what, const KxString& text, const char* outcome, Read&& read,
                       const char* kind = "text")
{
    std::string why;  // a copy: the error is gone after its handler
    try {
        std::forward<Read>(read)();
        return true;
    } catch (const KxError& error) {
        why = error.what();
    } catch (const std::exception& error) {
        why = error.what();
    }
    KxReportMalformedText(what, text, why.c_str(), outcome, kind);
    return false;
}

// Reads a record (the data base's text form) into `record`; false, with the
// fault reported, when it does not read. What read before the fault stays.
bool KxReadLibraryRecord(const char* what, const KxString& text, KxDataBase& record,
                         const char* outcome);

// `value` when it is a finite number within -limit .. limit; otherwise
// `missing`, and the refusal is said on the debug channel with `what`.
double KxLibraryNumber(const char* what, double value, double limit, double missing);
