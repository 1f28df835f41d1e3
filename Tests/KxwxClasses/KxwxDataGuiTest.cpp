// Settings read and written through the stand-in library: its answers come
// back within the request, addressed to the settings proxies (-1).

#include <gtest/gtest.h>

#include "GuiHarness.h"
#include "KxMessageCmd.h"
#include "KxwxData.h"

namespace {

TEST(KxwxDataGuiTest, SettingsGoThroughTheLibrary)
{
    gui::RestartLibrary();
    KxwxPrefs().SetString("Demo/Path", "/home/ü/Reports");
    EXPECT_STREQ(KxwxPrefs().GetString("Demo/Path", "none").c_str(), "/home/ü/Reports");
    EXPECT_STREQ(KxwxPrefs().GetString("Demo/Missing", "none").c_str(), "none");
    // The library starts with its canned settings.
    EXPECT_TRUE(KxwxAppData().GetBoolean("ExpertMode", false));
    EXPECT_STREQ(KxwxAppData().GetString("ApplicationName", "").c_str(), "ZENTA window tests");

    const std::vector<gui::Crossing> answers = gui::SentByLibrary(CmdPrefValue);
    ASSERT_EQ(answers.size(), 2u);
    for (const gui::Crossing& answer : answers) {
        EXPECT_TRUE(answer.automatic);
        EXPECT_EQ(answer.target, -1);
        EXPECT_EQ(answer.depth, 1);  // within the request
    }
    EXPECT_EQ(answers[0].text, "Demo/Path = /home/ü/Reports");

    const std::vector<gui::Crossing> requests = gui::SentToLibrary(CmdPrefValue);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].data, 1);
    EXPECT_EQ(requests[1].data, 0);
    EXPECT_EQ(requests[1].text, "Demo/Path");
}

}  // namespace
