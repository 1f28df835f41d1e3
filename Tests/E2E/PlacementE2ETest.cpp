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
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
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

// The scenario's lines that wait until the display server shows the window
// where the toolkit has it, as the agent's own connection to the server sees
// it, and then ask where that is: the toolkit's view, then the server's.
std::string PlacedThenPlace(const std::string& window)
{
    return e2e::AgentUntil(window + " standing 1") + AgentCommand("place " + window) +
           AgentCommand("frame " + window);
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

// The rectangle of a stored placement; an empty one for a text that is none.
e2e::ScreenRect FromStored(const std::string& stored)
{
    e2e::ScreenRect rect;
    if (std::sscanf(stored.c_str(), " %d %d %d %d", &rect.x, &rect.y, &rect.width, &rect.height) !=
        4)
        return e2e::ScreenRect();
    return rect;
}

// Whether the stored placement is where the display server showed the
// frame, as the agent's frame report says.
bool StoredAsFramed(const std::string& stored, const e2e::ServerFrame& frame)
{
    return e2e::CoversFrame(FromStored(stored), frame);
}

std::string FrameText(const e2e::ServerFrame* frame)
{
    if (frame == nullptr)
        return "<none>";
    std::ostringstream text;
    text << *frame;
    return text.str();
}

// Every placement the window stored in the run (not only the last) that is
// neither of the frames where the display server showed the window when the
// agent asked just before and just after it, with those: a window that
// stands still between those reports stored a placement it never had.
std::vector<std::string> StoredButNotWhereItStood(const RunResult& run, const std::string& window)
{
    struct Stored {
        std::string value;
        std::optional<e2e::ServerFrame> before;
        std::optional<e2e::ServerFrame> after;
    };
    std::vector<Stored> stored;
    std::optional<e2e::ServerFrame> before;
    for (const Crossing& crossing : run.crossings) {
        if (crossing.cmd == kKxTestAgentReport && crossing.text.rfind("frame=", 0) == 0) {
            before = e2e::ParseFrame(crossing.text);
            for (Stored& earlier : stored)
                if (!earlier.after)
                    earlier.after = before;
        } else if (std::string value = StoredBy(crossing, window); !value.empty()) {
            stored.push_back({value, before, std::nullopt});
        }
    }
    std::vector<std::string> wrong;
    for (const Stored& one : stored) {
        const bool before = one.before && StoredAsFramed(one.value, *one.before);
        const bool after = one.after && StoredAsFramed(one.value, *one.after);
        if (!before && !after)
            wrong.push_back("\"" + one.value + "\" stored between frames " +
                            FrameText(one.before ? &*one.before : nullptr) + " and " +
                            FrameText(one.after ? &*one.after : nullptr));
    }
    return wrong;
}

// One session of the bundle's program, its steps then the library's quit,
// expected to run cleanly.
RunResult RunSession(const std::string& bundle, const std::string& steps, bool framed)
{
    RunOptions options = e2e::ProgramRun(steps + "send 12 0 0 0\n");
    options.bundle = bundle;
    options.windowManager = framed;
    RunResult run = e2e::RunProgram(options);
    e2e::ExpectCleanRun(run);
    return run;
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
        const RunResult run = RunSession(bundle, stored.steps, framed);
        const std::vector<e2e::ServerFrame> frames = e2e::FrameReports(run);
        ASSERT_EQ(frames.size(), 1u) << run.Summary();
        EXPECT_TRUE(StoredAsFramed(restored, frames[0]))
            << "session " << session << ": " << frames[0];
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
    const char* stored;        // the placement stored before the session; "" none
    bool unannounced = false;  // the window manager announces no frame
};

const TwoOptionDialogs kTwoOptionDialogs[] = {
    {"techkon_then_exact_stored_framed", kTechkon, kExact, " 300 200 500 400"},
    {"exact_then_techkon_framed", kExact, kTechkon, ""},
    {"techkon_then_exact_stored_unannounced", kTechkon, kExact, " 300 200 500 400", true},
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
    options.framesUnannounced = dialogs.unannounced;
    const RunResult run = e2e::RunProgram(options);
    // A dialog squeezed into too small an inside makes GTK warn.
    e2e::ExpectCleanRun(run);
    const std::vector<std::string> places = e2e::PlaceReports(run);
    const std::vector<e2e::ServerFrame> frames = e2e::FrameReports(run);
    ASSERT_EQ(places.size(), 2u) << run.Summary();
    ASSERT_EQ(frames.size(), 2u) << run.Summary();
    const e2e::ScreenRect first = frames[0].rect;
    const e2e::ScreenRect second = frames[1].rect;
    EXPECT_EQ(second.x, first.x) << frames[0] << "\n" << frames[1];
    EXPECT_EQ(second.y, first.y) << frames[0] << "\n" << frames[1];
    EXPECT_TRUE(e2e::PlacedRect(places[1], "area").Contains(second)) << places[1];
    EXPECT_TRUE(StoredAsFramed(LastStored(run, kOptionDialog), frames[1]))
        << LastStored(run, kOptionDialog) << " against " << frames[1];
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

namespace {

// ---------------------------------------------------------------- by hand

// A window moved and sized on the desktop by hand, at a window scale of 1
// or 2 (a screen of high density counts two device pixels to each of the
// window's), on a bare display or framed by a window manager, one that
// announces its frames or one that does not. It stores its placement at
// every move, before anything closes it. Every placement it stores is where
// the display server showed its frame, and the last one where it stood at
// the end.
struct ByHand {
    const char* name;
    int scale;
    bool framed;
    const char* window;        // the name its placement is stored under
    std::string steps;         // from the start-up on
    bool unannounced = false;  // the window manager announces no frame
};

// The steps that wait until the frame's corner stands at the device pixel
// and the display server shows the window where the toolkit has it, then
// ask where that is.
std::string UntilCornerAt(const std::string& window, int x, int y)
{
    return e2e::AgentUntil(window + " corner " + std::to_string(x) + "," + std::to_string(y)) +
           PlacedThenPlace(window);
}

// The wait for a placement that the program stores after the last message
// the scenario sent: a window that stores nothing when it is moved holds
// the scenario here, and the run fails.
std::string UntilStored()
{
    return e2e::SeenFromProgram(std::to_string(CmdPrefValue) + " " +
                                std::to_string(kKxSettingsRefID) + " " +
                                std::to_string(kKxSettingWrite));
}

// The frame's corner moved to the device pixel, the size of the inside kept
// or, after it, the sizes given, one after the other; then the wait for the
// store of a placement and for the corner.
std::string MovedTo(const std::string& window, int x, int y, const std::string& sizes = "0 0")
{
    return AgentCommand("move " + window + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                        sizes) +
           UntilStored() + UntilCornerAt(window, x, y);
}

const char* const kStart = "PSOStartDialog";

std::string CloseStartDialog()
{
    return AgentCommand("close PSOStartDialog") + e2e::AgentUntil("PSOStartDialog shown 0");
}

std::string HiddenAndShownAgain()
{
    return CloseStartDialog() + AgentCommand("menu " + std::to_string(kTEPOMenuPSOAnalysis)) +
           PlacedThenPlace(kStart);
}

// TECHKON's option dialog, small enough for the screen at scale 2 (the
// start dialog is wider than the test screen's 640 pixels there).
const std::string kTechkonControl = std::to_string(MDTechkonNotebook);

std::string OpenTechkon()
{
    return e2e::ChooseInstrument(kTechkon.device) + AgentCommand("answer run") +
           e2e::AgentSend("click " + std::to_string(PATDeviceOptionsToggleBtn)) +
           e2e::AgentUntilShown(MDTechkonNotebook) + PlacedThenPlace(kTechkonControl);
}

std::string CloseTechkon()
{
    return AgentCommand("close " + kTechkonControl) + e2e::AgentReported();
}

// To odd device pixels: at scale 2 they lie between two of the window's
// pixels, which GTK and the toolkit each round their own way.
const ByHand kByHand[] = {
    {"moved_bare", 1, false, kStart, OpenStartDialog() + MovedTo(kStart, 137, 91)},
    {"moved_framed", 1, true, kStart, OpenStartDialog() + MovedTo(kStart, 137, 91)},
    {"moved_scale_2_bare", 2, false, kOptionDialog,
     OpenTechkon() + MovedTo(kTechkonControl, 275, 183) + CloseTechkon()},
    {"moved_scale_2_framed", 2, true, kOptionDialog,
     OpenTechkon() + MovedTo(kTechkonControl, 275, 183) + CloseTechkon()},
    // A size held only for a moment, then another.
    {"sized_for_a_moment_bare", 1, false, kStart,
     OpenStartDialog() + MovedTo(kStart, 60, 40, "820 560 60 40 760 480")},
    {"sized_for_a_moment_framed", 1, true, kStart,
     OpenStartDialog() + MovedTo(kStart, 60, 40, "820 560 60 40 760 480")},
    {"sized_for_a_moment_scale_2_bare", 2, false, kOptionDialog,
     OpenTechkon() + MovedTo(kTechkonControl, 61, 41, "900 700 61 41 801 601") + CloseTechkon()},
    // Hidden by its close box and shown again, then moved.
    {"hidden_and_shown_again_framed", 1, true, kStart,
     OpenStartDialog() + HiddenAndShownAgain() + MovedTo(kStart, 101, 77)},
    // Framed by a window manager that announces no frame: moved, then
    // closed by its close box.
    {"moved_and_closed_unannounced", 1, true, kStart,
     OpenStartDialog() + MovedTo(kStart, 137, 91) + CloseStartDialog(), true},
    {"moved_scale_2_unannounced", 2, true, kOptionDialog,
     OpenTechkon() + MovedTo(kTechkonControl, 275, 183) + CloseTechkon(), true},
};

class PlacementByHand : public testing::TestWithParam<ByHand> {};

TEST_P(PlacementByHand, IsStoredWhereTheFrameStood)
{
    const ByHand& hand = GetParam();
    RunOptions options = e2e::ProgramRun(hand.steps + "send 12 0 0 0\n");
    options.windowManager = hand.framed;
    options.framesUnannounced = hand.unannounced;
    options.windowScale = hand.scale;
    const RunResult run = e2e::RunProgram(options);
    e2e::ExpectCleanRun(run);
    const std::vector<e2e::ServerFrame> frames = e2e::FrameReports(run);
    ASSERT_GE(frames.size(), 2u) << run.Summary();
    EXPECT_EQ(frames.back().scale, hand.scale) << frames.back();
    EXPECT_TRUE(StoredAsFramed(LastStored(run, hand.window), frames.back()))
        << LastStored(run, hand.window) << " against " << frames.back() << "\n"
        << run.Summary();
    EXPECT_EQ(StoredButNotWhereItStood(run, hand.window), std::vector<std::string>())
        << run.Summary();
    // A size the server has given and the toolkit not yet heard of: the
    // window does not stand placed yet.
    for (const std::string& report : run.CommandReports()) {
        if (const size_t at = report.find(";placed="); at != std::string::npos) {
            EXPECT_EQ(report.substr(at), ";placed=0") << report;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, PlacementByHand, testing::ValuesIn(kByHand), e2e::CaseName());

// ---------------------------------------------------------------- never shown

// A placement stored before the session, for PSO job processing.
const char* const kJobProcessing = "PSOJobProcessingDialog";
const char* const kJobStored = " 100 80 700 450";

class NeverShown : public testing::TestWithParam<bool> {};

// A session that never shows job processing stores no placement for it, and
// the next session shows it where and as large as the stored placement says.
TEST_P(NeverShown, StoresNothingAndTheNextSessionOpensAtTheStoredPlacement)
{
    const bool framed = GetParam();
    const std::string bundle = e2e::CopyBundle("bundle");
    WriteSettings(bundle, kJobProcessing, kJobStored);
    const RunResult first = RunSession(bundle, e2e::AgentUntilShown(PATNotebook), framed);
    const std::string stored = LastStored(first, kJobProcessing);
    EXPECT_EQ(stored, "<none>") << first.Summary();

    WriteSettings(bundle, kJobProcessing, stored == "<none>" ? kJobStored : stored);
    const std::string show =
        "send " +
        e2e::MessageNumbers(CmdPSODialogs, kxtest::kMainWindow, kxtest::kShowJobProcessing, 1) +
        "\n";
    const RunResult second = RunSession(
        bundle, e2e::AgentUntilShown(PATNotebook) + show + PlacedThenPlace(kJobProcessing), framed);
    const std::vector<e2e::ServerFrame> frames = e2e::FrameReports(second);
    ASSERT_EQ(frames.size(), 1u) << second.Summary();
    EXPECT_TRUE(StoredAsFramed(kJobStored, frames[0])) << frames[0] << "\n" << second.Summary();
    EXPECT_EQ(LastStored(second, kJobProcessing), kJobStored) << second.Summary();
}

INSTANTIATE_TEST_SUITE_P(E2E, NeverShown, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "framed" : "bare");
                         });

}  // namespace
