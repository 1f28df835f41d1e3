#include "KxCLocaleScope.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Formatted(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The thread runs under a comma-decimal locale for the life of the guard.
class CommaDecimalThread {
public:
    CommaDecimalThread()
        : mGerman(newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr)))
    {
        if (mGerman != static_cast<locale_t>(nullptr))
            mPrevious = uselocale(mGerman);
    }
    ~CommaDecimalThread()
    {
        if (mGerman == static_cast<locale_t>(nullptr))
            return;
        uselocale(mPrevious);
        freelocale(mGerman);
    }
    CommaDecimalThread(const CommaDecimalThread&) = delete;
    CommaDecimalThread& operator=(const CommaDecimalThread&) = delete;

    bool Installed() const { return mGerman != static_cast<locale_t>(nullptr); }

private:
    locale_t mGerman;
    locale_t mPrevious = static_cast<locale_t>(nullptr);
};

TEST(KxCLocaleScopeTest, NumbersUseThePointInsideAndTheThreadsLocaleAgainAfter)
{
    CommaDecimalThread german;
    if (!german.Installed())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    ASSERT_EQ(Formatted(1.5), "1,50");
    {
        KxCLocaleScope outer;
        EXPECT_EQ(Formatted(1.5), "1.50");
        {
            KxCLocaleScope inner;
            EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
        }
        EXPECT_EQ(Formatted(1.5), "1.50");  // the inner guard gave back the "C" locale
    }
    EXPECT_EQ(Formatted(1.5), "1,50");
    EXPECT_EQ(strtod_l("3,5", nullptr, KxCLocale()), 3.0);
}

}  // namespace
