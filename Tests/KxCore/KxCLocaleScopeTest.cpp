/*
 * Checks that numbers use the point inside nested guards and that the thread's comma-decimal
 * locale, installed first by the test, is back once the outer guard ends.
 */
#include "KxCLocaleScope.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KxTestSupport.h"

namespace {

std::string Formatted(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

TEST(KxCLocaleScopeTest, NumbersUseThePointInsideAndTheThreadsLocaleAgainAfter)
{
    const kxtest::CommaDecimalLocale comma;
    if (!comma.Installed())
        GTEST_SKIP() << "no comma-decimal locale installed";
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
    // With KxCLocale() passed explicitly the comma ends the number, giving 3.0, although the
    // thread's own locale uses the comma again.
    EXPECT_EQ(strtod_l("3,5", nullptr, KxCLocale()), 3.0);
}

}  // namespace
