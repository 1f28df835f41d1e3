// The command-line run on the real (hidden) main window: the "white" setting
// reaches its patch chart and leaves the window thawed, and an instrument is
// looked up in the window's own instrument choice.

#include "KxwxCommandLineHost.h"

#include <gtest/gtest.h>

#include "KxMessageCmd.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxPatchLayout.h"
#include "KxwxTEPODlgGuiFixture.h"

namespace {

using CommandLineHostGuiTest = gui::TEPODlgFixture;

bool RunCommandLine(KxwxTEPODlg& window, const std::vector<KxString>& arguments)
{
    KxwxCommandLineHost host(gui::App(), window);
    return KxRunCommandLine(KxJoinCommandLine(arguments), host);
}

TEST_F(CommandLineHostGuiTest, WhiteSettingShapesThePatchChartAndThawsTheWindow)
{
    EXPECT_TRUE(RunCommandLine(*mWindow, {"ZENTA", "-W"}));
    auto* pane = Find<KxwxCmpColorPatchesPane>(PATPatchPane);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetPatchShape(), kPatchShapeCentered);
    EXPECT_FALSE(mWindow->IsFrozen());
    EXPECT_EQ(gui::SentToLibrary(CmdWhiteMode).size(), 1u);
}

TEST_F(CommandLineHostGuiTest, InstrumentIsTheEntryOfTheWindowsChoice)
{
    Send(CmdAddDevice, 0, 0, "Virtual instrument");
    Send(CmdAddDevice, 1, 0, "eXact");
    Send(CmdDeviceListDone);
    const int shown = KxwxItem(mWindow, PATDeviceChsr).GetIndex("eXact");
    ASSERT_NE(shown, -1);
    RunCommandLine(*mWindow, {"ZENTA", "-d", "eXact"});
    const std::vector<gui::Crossing> sent = gui::SentToLibrary(CmdSelectDevice);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].target, 0);
    EXPECT_EQ(sent[1].data, shown);
    EXPECT_EQ(sent[1].text, "eXact");
}

}  // namespace
