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
#include <utility>
#include <vector>

#include "E2ELauncher.h"
#include "KxDeviceOptionsIds.h"
#include "KxMessageCmd.h"
#include "KxPSOIds.h"
#include "KxSettingsIds.h"
#include "KxTEPOIds.h"
#include "KxTestAgentCodes.h"
#include "KxTestCaseName.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

namespace fs = std::filesystem;
using e2e::AgentCommand;
using e2e::Crossing;
using e2e::RunOptions;
using e2e::RunResult;

const char* const kPlacementSeparator = " = ";

// Sessions one after the other, each restoring what the one before stored:
// a window that grew by its frame at every start would be 50 pixels taller
// at the third.
constexpr int kSessions = 3;

// The stored placement " X Y W H" (the library keeps the text as written).
struct Stored {
    const char* name;
    const char* window;  // its name, which names the preference
    std::string steps;   // after the start-up: open, look, close
};

// The scenario's lines that wait until the window stands where the window
// manager put it, and then ask where that is.
std::string PlacedThenPlace(const std::string& window)
{
    return e2e::AgentUntil(window + " placed 1") + AgentCommand("place " + window);
}

std::string OpenStartDialog()
{
    return e2e::AgentUntilShown(PATNotebook) +
           AgentCommand("menu " + std::to_string(kTEPOMenuPSOAnalysis)) +
           PlacedThenPlace("PSOStartDialog");
}

const Stored kStored[] = {
    // Its close box saves the placement and hides it; the quit saves again.
    {"start_dialog_closed", "PSOStartDialog",
     OpenStartDialog() + AgentCommand("close PSOStartDialog") +
         e2e::AgentUntil("PSOStartDialog shown 0")},
    // The library's quit while it is open.
    {"start_dialog_open_at_the_quit", "PSOStartDialog", OpenStartDialog()},
};

// The preferences the stand-in starts with: the one stored placement.
void WriteSettings(const std::string& bundle, const std::string& window, const std::string& value)
{
    std::ofstream(fs::path(bundle) / "Frameworks" / "KxAppLibRecords" / "Settings.txt")
        << "Prefs =\n{\n\tGUI =\n\t{\n\t\t" << window << " = \"" << value << "\"\n\t}\n}\n"
        << "AppData =\n{\n\tExpertMode = true\n}\n"
        << "GlobalData =\n{\n\tBarbieriDeviceAutoPositioning = false\n}\n";
}

// The placement that the crossing stores for the window: the text after the
// key's separator; empty when it stores none (the library's answer to a
// read has the same form).
std::string StoredBy(const Crossing& crossing, const std::string& window)
{
    const std::string key = kKxPlacementKeyPrefix + window + kPlacementSeparator;
    if (crossing.verb != "expect" ||
        !KxIsStoredPlacement(crossing.cmd, crossing.data, crossing.text.c_str()) ||
        crossing.text.rfind(key, 0) != 0)
        return std::string();
    return crossing.text.substr(key.size());
}

// The last placement the window stored in the run, or "<none>".
std::string LastStored(const RunResult& run, const std::string& window)
{
    std::string last = "<none>";
    for (const Crossing& crossing : run.crossings) {
        if (const std::string stored = StoredBy(crossing, window); !stored.empty())
            last = stored;
    }
    return last;
}

// " X Y W H" of a place report's outer rectangle, as a window stores it.
std::string AsStored(const e2e::ScreenRect& rect)
{
    return " " + std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + " " + std::to_string(rect.height);
}

// Every placement the window stored in the run (not only the last) that is
// neither of the outer rectangles where the agent found the window standing
// just before and just after it, with those: a window that stands still
// between its place reports stored a placement it never had.
std::vector<std::string> StoredButNotWhereItStood(const RunResult& run, const std::string& window)
{
    struct Stored {
        std::string value;
        std::string before;
        std::string after;
    };
    std::vector<Stored> stored;
    std::string before = "<no place yet>";
    for (const Crossing& crossing : run.crossings) {
        if (crossing.cmd == kKxTestAgentReport && crossing.text.rfind("outer=", 0) == 0) {
            before = AsStored(e2e::PlacedRect(crossing.text, "outer"));
            for (Stored& earlier : stored)
                if (earlier.after.empty())
                    earlier.after = before;
        } else if (std::string value = StoredBy(crossing, window); !value.empty()) {
            stored.push_back({value, before, std::string()});
        }
    }
    std::vector<std::string> wrong;
    for (const Stored& one : stored) {
        if (one.value != one.before && one.value != one.after)
            wrong.push_back("\"" + one.value + "\" stored between places \"" + one.before +
                            "\" and \"" + one.after + "\"");
    }
    return wrong;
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
           e2e::AgentUntilShown(dialog.control) + PlacedThenPlace(control) +
           AgentCommand("close " + control) + e2e::AgentReported();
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

// A failed case names its dialogs.
void PrintTo(const TwoOptionDialogs& dialogs, std::ostream* out)
{
    *out << dialogs.name;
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
    EXPECT_EQ(StoredButNotWhereItStood(run, kOptionDialog), std::vector<std::string>())
        << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, OptionDialogsOneAfterTheOther, testing::ValuesIn(kTwoOptionDialogs),
                         e2e::CaseName());

}  // namespace

namespace {

// TECHKON's option dialog, the first option dialog of a session, sets its
// own height: framed by a window manager, it has the inside it has on a
// bare display, and its buttons lie as far inside its edges.
TEST(OptionDialogInside, IsAsBare_framed)
{
    // Placed by its OK button, whose rectangle the place report gives too.
    const OptionDialog techkon = {kTechkon.device, MDTechkonOKBtn};
    std::vector<std::string> places;
    for (const bool framed : {false, true}) {
        RunOptions options = e2e::ProgramRun(OpenLookClose(techkon) + "send 12 0 0 0\n");
        options.windowManager = framed;
        const RunResult run = e2e::RunProgram(options);
        e2e::ExpectCleanRun(run);
        const std::vector<std::string> reported = e2e::PlaceReports(run);
        ASSERT_EQ(reported.size(), 1u) << run.Summary();
        places.push_back(reported[0]);
    }
    const e2e::ScreenRect bare = e2e::PlacedRect(places[0], "inside");
    const e2e::ScreenRect framed = e2e::PlacedRect(places[1], "inside");
    EXPECT_EQ(framed.width, bare.width) << places[0] << "\n" << places[1];
    EXPECT_EQ(framed.height, bare.height) << places[0] << "\n" << places[1];
    // The OK button's gaps to the inside's right and bottom edges.
    const auto gaps = [](const std::string& place) {
        const e2e::ScreenRect inside = e2e::PlacedRect(place, "inside");
        const e2e::ScreenRect button = e2e::PlacedRect(place, "control");
        EXPECT_TRUE(inside.Contains(button)) << place;
        return std::make_pair(inside.x + inside.width - button.x - button.width,
                              inside.y + inside.height - button.y - button.height);
    };
    EXPECT_EQ(gaps(places[1]), gaps(places[0])) << places[0] << "\n" << places[1];
}

}  // namespace
