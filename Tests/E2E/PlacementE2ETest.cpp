// Where the program's windows go on the screen, and what they store of it.
//
// A window that restores its placement ("GUI/<name>" among the library's
// preferences) stores it again as it closes and as the program quits. A
// library that keeps its preferences from one session to the next, as a
// person's does, then gives the window back the same place and size at
// every start: on a bare display server, and with a window manager that
// draws a frame around the window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "E2ELauncher.h"
#include "KxDeviceOptionsIds.h"
#include "KxMessageCmd.h"
#include "KxPSOIds.h"
#include "KxTEPOIds.h"
#include "KxwxTestAgent.h"

namespace {

namespace fs = std::filesystem;
using e2e::AgentCommand;
using e2e::Crossing;
using e2e::RunOptions;
using e2e::RunResult;

const char* const kPlacementKey = "GUI/";
const char* const kPlacementSeparator = " = ";

// Sessions one after the other, each restoring what the one before stored:
// a window that grew by its frame at every start would be 50 pixels taller
// at the third.
constexpr int kSessions = 3;

// With a frame, the toolkit applies the window's new inside only once the
// window manager has answered, which under load takes a while: the ticks
// a person takes at the least before quitting.
constexpr int kSettleTicks = 8;

// The stored placement " X Y W H" (the library keeps the text as written).
struct Stored {
    const char* name;
    const char* window;  // its name, which names the preference
    std::string steps;   // after the start-up: open, look, close
};

std::string OpenStartDialog()
{
    return e2e::AgentUntilShown(PATNotebook) +
           AgentCommand("menu " + std::to_string(kTEPOMenuPSOAnalysis)) +
           e2e::AgentUntil("PSOStartDialog shown 1") + e2e::WaitTicks(kSettleTicks);
}

const Stored kStored[] = {
    // Its close box saves the placement and hides it; the quit saves again.
    {"start_dialog_closed", "PSOStartDialog",
     OpenStartDialog() + AgentCommand("place PSOStartDialog") +
         AgentCommand("close PSOStartDialog") + e2e::AgentUntil("PSOStartDialog shown 0")},
    // The library's quit while it is open.
    {"start_dialog_open_at_the_quit", "PSOStartDialog",
     OpenStartDialog() + AgentCommand("place PSOStartDialog")},
};

// The preferences the stand-in starts with: the one stored placement.
void WriteSettings(const std::string& bundle, const std::string& window, const std::string& value)
{
    std::ofstream(fs::path(bundle) / "Frameworks" / "KxAppLibRecords" / "Settings.txt")
        << "Prefs =\n{\n\tGUI =\n\t{\n\t\t" << window << " = \"" << value << "\"\n\t}\n}\n"
        << "AppData =\n{\n\tExpertMode = true\n}\n"
        << "GlobalData =\n{\n\tBarbieriDeviceAutoPositioning = false\n}\n";
}

// The last placement the window stored in the run: the text after the key's
// separator, or "<none>".
std::string LastStored(const RunResult& run, const std::string& window)
{
    const std::string key = kPlacementKey + window + kPlacementSeparator;
    std::string last = "<none>";
    for (const Crossing& crossing : run.SentToLibrary(CmdPrefValue)) {
        if (crossing.data != 0 && crossing.text.rfind(key, 0) == 0)
            last = crossing.text.substr(key.size());
    }
    return last;
}

class StoredPlacement : public testing::TestWithParam<std::tuple<Stored, bool>> {};

TEST_P(StoredPlacement, IsStoredAgainUnchanged)
{
    const Stored& stored = std::get<0>(GetParam());
    const bool framed = std::get<1>(GetParam());
    const std::string bundle = e2e::CopyBundle("bundle");
    // Larger than the dialog's own layout, on the screen.
    const std::string restored = " 150 120 760 520";
    std::string value = restored;
    for (int session = 1; session <= kSessions; ++session) {
        WriteSettings(bundle, stored.window, value);
        RunOptions options = e2e::ProgramRun(stored.steps + "send 12 0 0 0\n");
        options.bundle = bundle;
        options.windowManager = framed;
        const RunResult run = e2e::RunProgram(options);
        e2e::ExpectCleanRun(run);
        const std::vector<std::string> places = e2e::PlaceReports(run);
        ASSERT_EQ(places.size(), 1u) << run.Summary();
        EXPECT_EQ(e2e::PlacedRect(places[0], "outer"), (e2e::ScreenRect{150, 120, 760, 520}))
            << "session " << session << ": " << places[0];
        value = LastStored(run, stored.window);
        EXPECT_EQ(value, restored) << "session " << session << "\n" << run.Summary();
        if (value != restored)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, StoredPlacement,
                         testing::Combine(testing::ValuesIn(kStored), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Stored, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_framed" : "_bare");
                         });

}  // namespace

namespace {

// A person's desktop font, larger than the toolkit's default: GTK's
// settings file in a configuration folder of the run's own.
std::string LargeDesktopFont(const std::string& name)
{
    const fs::path config = fs::path(ZENTA_E2E_WORK_DIR) / "LargeDesktopFont" / name;
    fs::create_directories(config / "gtk-3.0");
    std::ofstream(config / "gtk-3.0" / "settings.ini") << "[Settings]\ngtk-font-name=Sans 16\n";
    return config.string();
}

class WorkArea : public testing::TestWithParam<bool> {};

// The main window is laid out for the large font after the library has
// placed it at the start: it still lies inside the screen's work area, frame
// and all, and every text of it can be reached.
TEST_P(WorkArea, HoldsTheMainWindowWithALargeFont)
{
    RunOptions options =
        e2e::ProgramRun(e2e::AgentUntilShown(PATDeviceChsr) +
                        AgentCommand("place " + std::to_string(PATNotebook)) + "send 12 0 0 0\n");
    options.environment["XDG_CONFIG_HOME"] = LargeDesktopFont(GetParam() ? "framed" : "bare");
    options.windowManager = GetParam();
    const RunResult run = e2e::RunProgram(options);
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> places = e2e::PlaceReports(run);
    ASSERT_EQ(places.size(), 1u) << run.Summary();
    const std::string& place = places[0];
    const e2e::ScreenRect area = e2e::PlacedRect(place, "area");
    EXPECT_TRUE(area.Contains(e2e::PlacedRect(place, "outer"))) << place;
    EXPECT_TRUE(area.Contains(e2e::PlacedRect(place, "inside"))) << place;
    // The large font did reach the window: the default's window is smaller.
    EXPECT_GT(e2e::PlacedRect(place, "inside").height, 800) << place;
}

INSTANTIATE_TEST_SUITE_P(E2E, WorkArea, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "framed" : "bare");
                         });

}  // namespace

namespace {

// ---------------------------------------------------------------- option dialogs

// The option dialogs share one stored placement, under their name "dialog".
const char* const kOptionDialog = "dialog";

// An instrument's option dialog as a person meets it: the instrument chosen,
// the dialog opened by the options button, looked at where it shows, and
// closed by its close box.
struct OptionDialog {
    const char* device;
    int control;  // one of its controls, shown once the dialog is
};

const OptionDialog kTechkon = {"TECHKON SpectroDens", MDTechkonNotebook};
const OptionDialog kExact = {"eXact", MDeXactChartWidthText};

std::string OpenLookClose(const OptionDialog& dialog)
{
    const std::string control = std::to_string(dialog.control);
    return e2e::ChooseInstrument(dialog.device) + AgentCommand("answer run") +
           e2e::AgentSend("click " + std::to_string(PATDeviceOptionsToggleBtn)) +
           e2e::AgentUntilShown(dialog.control) + e2e::WaitTicks(kSettleTicks) +
           AgentCommand("place " + control) + AgentCommand("close " + control) +
           e2e::AgentReported();
}

struct TwoOptionDialogs {
    const char* name;
    OptionDialog first;
    OptionDialog second;
    const char* stored;  // the placement stored before the session; "" none
};

const TwoOptionDialogs kTwoOptionDialogs[] = {
    {"techkon_then_exact_stored_framed", kTechkon, kExact, " 300 200 500 400"},
    {"exact_then_techkon_framed", kExact, kTechkon, ""},
};

// " X Y W H" of a place report's outer rectangle, as a window stores it.
std::string AsStored(const e2e::ScreenRect& rect)
{
    return " " + std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + " " + std::to_string(rect.height);
}

class OptionDialogsOneAfterTheOther : public testing::TestWithParam<TwoOptionDialogs> {};

// Two option dialogs of one session, each laid out to its own controls
// after the shared placement was restored, under a window manager: the
// second opens where the first was, whole, and what is stored last is where
// and how large it was.
TEST_P(OptionDialogsOneAfterTheOther, TheSecondOpensWhereTheFirstWasAndIsStoredAsShown)
{
    const TwoOptionDialogs& dialogs = GetParam();
    const std::string bundle = e2e::CopyBundle("bundle");
    if (*dialogs.stored != '\0')
        WriteSettings(bundle, kOptionDialog, dialogs.stored);
    RunOptions options = e2e::ProgramRun(OpenLookClose(dialogs.first) +
                                         OpenLookClose(dialogs.second) + "send 12 0 0 0\n");
    options.bundle = bundle;
    options.windowManager = true;
    const RunResult run = e2e::RunProgram(options);
    // A dialog squeezed into too small an inside makes GTK warn.
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> places = e2e::PlaceReports(run);
    ASSERT_EQ(places.size(), 2u) << run.Summary();
    const e2e::ScreenRect first = e2e::PlacedRect(places[0], "outer");
    const e2e::ScreenRect second = e2e::PlacedRect(places[1], "outer");
    EXPECT_EQ(second.x, first.x) << places[0] << "\n" << places[1];
    EXPECT_EQ(second.y, first.y) << places[0] << "\n" << places[1];
    EXPECT_TRUE(e2e::PlacedRect(places[1], "area").Contains(second)) << places[1];
    EXPECT_EQ(LastStored(run, kOptionDialog), AsStored(second)) << places[1];
}

INSTANTIATE_TEST_SUITE_P(E2E, OptionDialogsOneAfterTheOther, testing::ValuesIn(kTwoOptionDialogs),
                         e2e::CaseName());

}  // namespace
