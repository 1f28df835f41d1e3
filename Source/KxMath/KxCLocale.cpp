#include "KxCLocale.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

locale_t CLocale()
{
    static const locale_t sLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return sLocale;
}

// Switches the calling thread to the "C" locale for its lifetime.
class CLocaleScope {
public:
    CLocaleScope() : mOld(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(nullptr)) {}
    ~CLocaleScope()
    {
        if (mOld)
            uselocale(mOld);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t mOld;
};

} // namespace

std::string KxCFormatV(const char* format, va_list args)
{
    CLocaleScope scope;
    char buffer[256];
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    if (static_cast<size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<size_t>(n));
    std::string result(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(&result[0], result.size(), format, args);
    result.resize(static_cast<size_t>(n));
    return result;
}

std::string KxCFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = KxCFormatV(format, args);
    va_end(args);
    return result;
}

int KxCScan(const char* text, const char* format, ...)
{
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    int n = vsscanf(text, format, args);
    va_end(args);
    return n;
}
