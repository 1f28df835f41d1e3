// The one rule that tells a stored window placement among the program's
// messages.
#include <gtest/gtest.h>

#include "KxSettingsIds.h"
#include "KxStoredPlacementCases.h"

namespace {

TEST(KxSettingsIds, AStoredPlacementIsThePlacementKeyWritten)
{
    for (const KxStoredPlacementCase& c : kKxStoredPlacementCases)
        EXPECT_EQ(KxIsStoredPlacement(c.cmd, c.data, c.text), c.stored) << c.name;
}

}  // namespace
