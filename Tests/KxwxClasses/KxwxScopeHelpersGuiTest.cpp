// The scope helpers of the windows: the busy cursor.

#include <gtest/gtest.h>
#include <wx/utils.h>

#include "KxwxScopeHelpers.h"

namespace {

TEST(KxwxScopeHelpersGuiTest, AnInnerBusyIndicatorEndsTheOuterCursor)
{
    ASSERT_FALSE(wxIsBusy());
    {
        KxwxBusyIndicator outer;
        EXPECT_TRUE(wxIsBusy());
        {
            KxwxBusyIndicator inner;
            EXPECT_TRUE(wxIsBusy());
        }
        EXPECT_FALSE(wxIsBusy());
    }
    EXPECT_FALSE(wxIsBusy());
}

}  // namespace
