// Number text never follows the desktop locale: printf output and atof/atol
// input of the whole system use the "C" conventions ('.' as the decimal
// point, no grouping), whatever LC_NUMERIC the toolkit or a later setlocale
// call has chosen for the process.
#ifndef KXCLOCALESCOPE_H
#define KXCLOCALESCOPE_H

#include <locale.h>

// The "C" locale object, made on first use and kept for the life of the
// process (for the *_l conversions such as strtod_l).
locale_t KxCLocale();

// Switches the calling thread to the "C" locale for the life of the guard
// and then back to whatever it used before; other threads are not touched.
class KxCLocaleScope {
public:
    KxCLocaleScope();
    ~KxCLocaleScope();
    KxCLocaleScope(const KxCLocaleScope&) = delete;
    KxCLocaleScope& operator=(const KxCLocaleScope&) = delete;

private:
    locale_t mPrevious;  // null when the switch failed
};

#endif
