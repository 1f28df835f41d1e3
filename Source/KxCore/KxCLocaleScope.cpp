/*
 * Puts the calling thread on one shared "C" locale, then restores the saved handle, so guards must
 * end in reverse order.
 */
#include "KxCLocaleScope.h"

locale_t KxCLocale()
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return cLocale;
}

KxCLocaleScope::KxCLocaleScope()
    : mPrevious(KxCLocale() != static_cast<locale_t>(nullptr) ? uselocale(KxCLocale())
                                                              : static_cast<locale_t>(nullptr))
{
}

KxCLocaleScope::~KxCLocaleScope()
{
    // The saved handle can be LC_GLOBAL_LOCALE, which makes the thread follow setlocale again.
    if (mPrevious != static_cast<locale_t>(nullptr))
        uselocale(mPrevious);
}
