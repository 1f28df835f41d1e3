// The command-line run on the real (hidden) main window: the "white" setting
// reaches its patch chart and leaves the window thawed, and an instrument is
// looked up in the window's own instrument choice.

#include "KxwxCommandLineHost.h"

#include <gtest/gtest.h>
#include <wx/choice.h>

#include <string>

#include "KxMessageCmd.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxPatchLayout.h"
#include "KxShownName.h"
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

// A name longer than the choice shows is shown shortened, found and sent
// whole.
TEST_F(CommandLineHostGuiTest, InstrumentIsTheEntryOfTheWindowsChoice)
{
    const std::string longName = "eXact" + std::string(kKxShownNameLength, '.');
    for (const std::string& name : {std::string("eXact"), longName}) {
        SCOPED_TRACE(name);
        Send(CmdAddDevice, 0, 0, "Virtual instrument");
        Send(CmdAddDevice, 1, 0, name.c_str());
        Send(CmdDeviceListDone);
        const int shown = KxwxItem(mWindow, PATDeviceChsr).GetIndex(name.c_str());
        ASSERT_NE(shown, -1);
        auto* choice = Find<wxChoice>(PATDeviceChsr);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->GetString(static_cast<unsigned>(shown)).utf8_string(),
                  KxShownName(name.c_str()).c_str());
        const size_t before = gui::SentToLibrary(CmdSelectDevice).size();
        RunCommandLine(*mWindow, {"ZENTA", "-d", name.c_str()});
        const std::vector<gui::Crossing> sent = gui::SentToLibrary(CmdSelectDevice);
        ASSERT_EQ(sent.size(), before + 3);
        EXPECT_EQ(sent[before + 1].target, 0);
        EXPECT_EQ(sent[before + 1].data, shown);
        EXPECT_EQ(sent[before + 1].text, name);
    }
}

}  // namespace
