// Helpers shared by the test programs.
#ifndef KXTESTSUPPORT_H
#define KXTESTSUPPORT_H

#include <locale.h>

#include <cstdint>
#include <string>
#include <utility>

#include "KxObject.h"

namespace kxtest {

// The bytes of a string, for comparisons and failure messages.
inline std::string BytesOf(const KxString& text)
{
    return std::string(text.c_str(), static_cast<size_t>(text.length()));
}

// A string of exactly these bytes, NULs included.
inline KxString TextOf(const std::string& bytes)
{
    return KxString(bytes.data(), static_cast<long>(bytes.size()));
}

// The code of the KxError that body throws; 0 when it throws none.
template <class Body>
uint32_t ErrorCodeOf(Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (const KxError& error) {
        return error.GetCode();
    }
    return 0;
}

// Switches the calling thread's number format (LC_NUMERIC) to one with a
// decimal comma for the life of the guard, and back afterwards. Installed()
// is false, and nothing changes, when the system has no such locale.
class CommaDecimalLocale {
public:
    CommaDecimalLocale()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8"}) {
            mLocale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
            if (mLocale != static_cast<locale_t>(nullptr))
                break;
        }
        if (Installed())
            mPrevious = uselocale(mLocale);
    }
    ~CommaDecimalLocale()
    {
        if (!Installed())
            return;
        uselocale(mPrevious);
        freelocale(mLocale);
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool Installed() const { return mLocale != static_cast<locale_t>(nullptr); }

private:
    locale_t mLocale = static_cast<locale_t>(nullptr);
    locale_t mPrevious = static_cast<locale_t>(nullptr);
};

}  // namespace kxtest

#endif
