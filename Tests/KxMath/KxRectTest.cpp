/*
 * Checks that a rectangle keeps its four edges as given, even reversed, and that a default one has
 * zero left and bottom edges.
 */
#include "KxRect.h"

#include <gtest/gtest.h>

TEST(KxRect, KeepsEdgesInConstructorOrderWithoutNormalising)
{
    const KxRect r(1, 2, 3, 4);
    EXPECT_EQ(1, r.Left());
    EXPECT_EQ(2, r.Top());
    EXPECT_EQ(3, r.Right());
    EXPECT_EQ(4, r.Bottom());

    const KxRect reversed(10, 20, -5, -6);
    EXPECT_EQ(10, reversed.Left());
    EXPECT_EQ(-6, reversed.Bottom());

    const KxRect empty;
    EXPECT_EQ(0, empty.Left());
    EXPECT_EQ(0, empty.Bottom());
}
