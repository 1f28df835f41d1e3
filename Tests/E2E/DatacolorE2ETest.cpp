// huecatch in its host: the program with the default start-up and rules, a
// person (or the command line) choosing a chart and the "datacolor 1005"
// instrument; the stand-in library loads the plug-in, connects and
// calibrates the simulated instrument and measures the chart patch by patch,
// and the Measure page's patch chart shows the measured colours on the
// screen.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "E2ELauncher.h"
#include "KxColorTrafo.h"
#include "KxColors.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"
#include "KxVector.h"
#include "KxwxTestAgent.h"
#include "dcscdrv_sim.h"

namespace {

using e2e::AgentReport;
using e2e::Crossing;
using e2e::RunOptions;
using e2e::RunProgram;
using e2e::RunResult;

constexpr int32_t kPatches = 16;  // Tessaline V2, one line

// Where each probed patch lies in the patch chart (PATPatchPane), in the
// chart's client coordinates: inside the upper triangle, which shows the
// measured colour. The chart shows one row of 16 patches of 51 pixels, after
// the row labels; each probe lies 10 pixels into its patch.
struct Probe {
    int32_t patch;
    int x;
    int y;
};

const Probe kProbes[] = {
    {0, 55, 29},  {1, 106, 29}, {2, 157, 29},  {3, 208, 29},
    {4, 259, 29}, {7, 412, 29}, {15, 820, 29},
};

// The colours a fresh simulated driver measures, patch by patch, read from
// the bundle's own driver library as the plug-in reads it.
std::vector<KxVector> DriverMeasurements(int32_t count, std::string& error)
{
    const std::string path = e2e::BuildBundle() + "/PlugIns/libdcscdrv.so";
    void* driver = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    std::vector<KxVector> measured;
    if (driver == nullptr) {
        error = dlerror();
        return measured;
    }
    auto reset = reinterpret_cast<decltype(&dcsim_reset)>(dlsym(driver, "dcsim_reset"));
    auto open =
        reinterpret_cast<decltype(&DCSC_OpenConnection)>(dlsym(driver, "DCSC_OpenConnection"));
    auto output =
        reinterpret_cast<decltype(&DCSC_SetOutputMode)>(dlsym(driver, "DCSC_SetOutputMode"));
    auto measure = reinterpret_cast<decltype(&DCSC_Measure)>(dlsym(driver, "DCSC_Measure"));
    if (reset == nullptr || open == nullptr || output == nullptr || measure == nullptr) {
        error = "the driver's exports are missing";
        return measured;
    }
    reset();
    open();
    output(DCSC_OUTPUT_XYZ_FLOAT);
    for (int32_t patch = 0; patch < count; ++patch) {
        DCSC_MeasureRecord record{};
        record.outputMode = DCSC_OUTPUT_XYZ_FLOAT;
        measure(&record);
        measured.emplace_back(3, kKxTypeXYZ, static_cast<double>(record.X),
                              static_cast<double>(record.Y), static_cast<double>(record.Z));
    }
    reset();
    return measured;
}

// "#rrggbb" as the screen shows a patch of this RGB (0..255, truncated).
std::string ScreenColour(const KxVector& rgb)
{
    char text[8];
    int bytes[3];
    for (int channel = 0; channel < 3; ++channel) {
        const double value = rgb[channel];
        bytes[channel] =
            value >= 255.0 ? 255 : (value > 0.0 ? static_cast<int>(static_cast<float>(value)) : 0);
    }
    std::snprintf(text, sizeof text, "#%02x%02x%02x", bytes[0], bytes[1], bytes[2]);
    return text;
}

TEST(Datacolor, MeasuresTheChartThroughThePlugInAndShowsTheMeasuredColours)
{
    std::string error;
    const std::vector<KxVector> measured = DriverMeasurements(kPatches, error);
    ASSERT_EQ(measured.size(), static_cast<size_t>(kPatches)) << error;

    std::string steps =
        e2e::AgentUntilShown(PATTessalineV21Radio) +
        e2e::AgentCommand("click " + std::to_string(PATTessalineV21Radio)) +
        e2e::AgentCommand("choose " + std::to_string(PATDeviceChsr) + " datacolor 1005") +
        // The window acknowledges the complete measurement, which comes
        // after the last patches; the agent's pictures paint what is pending
        // first.
        "expect 8105 100 2\n" + e2e::AgentCommand("shot frame datacolor-measured");
    for (const Probe& probe : kProbes) {
        steps += e2e::AgentCommand("pixel " + std::to_string(PATPatchPane) + " " +
                                   std::to_string(probe.x) + " " + std::to_string(probe.y));
    }
    steps += "send 12 0 0 0\n";

    const RunOptions options = e2e::ProgramRun(steps);
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    ASSERT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_TRUE(run.AgentFailures().empty()) << run.Summary();

    // Connected through the plug-in: attached, the simulated unit's serial,
    // calibrated, connected; then one colour text per patch and completion.
    std::vector<int32_t> statuses;
    std::vector<std::string> serials;
    int32_t calibrated = -1;
    size_t patchTexts = 0;
    bool complete = false;
    bool connecting = false;  // from the choice's last 7002 on
    for (const Crossing& crossing : run.crossings) {
        if (crossing.verb == "expect") {
            connecting = connecting || (crossing.cmd == CmdSelectDevice && crossing.data == -1 &&
                                        crossing.data2 == 1);
            continue;
        }
        if (!connecting)
            continue;
        // The reset of an earlier result when measuring starts is no status
        // of the connection.
        if (crossing.cmd == CmdDeviceStatus && crossing.data != kKxDeviceMeasureReset)
            statuses.push_back(crossing.data);
        else if (crossing.cmd == CmdDeviceSerial)
            serials.push_back(crossing.text);
        else if (crossing.cmd == CmdCalibrationState)
            calibrated = crossing.data;
        else if (crossing.cmd == CmdPatchColors && crossing.verb == "send")
            ++patchTexts;
        else if (crossing.cmd == CmdMeasurementState && crossing.data == 1)
            complete = true;
    }
    EXPECT_EQ(statuses, (std::vector<int32_t>{kKxDeviceAttached, kKxDeviceConnected}))
        << run.Summary();
    EXPECT_EQ(serials, std::vector<std::string>{"12345"});
    EXPECT_EQ(calibrated, 1);
    EXPECT_EQ(patchTexts, static_cast<size_t>(kPatches));
    EXPECT_TRUE(complete);

    std::vector<std::string> pixels;
    for (const AgentReport& report : run.agentReports) {
        if (report.cmd == kKxTestAgentReport && !report.text.empty() && report.text[0] == '#')
            pixels.push_back(report.text);
    }
    ASSERT_EQ(pixels.size(), sizeof kProbes / sizeof kProbes[0]) << run.Summary();
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int32_t patch = kProbes[i].patch;
        const KxVector rgb = KxColorConversion(kKxTypeRGB, measured[static_cast<size_t>(patch)]);
        EXPECT_EQ(pixels[i], ScreenColour(rgb)) << "patch " << patch;
    }
}

// The command line names the instrument by its text ("-d"), with its place
// in the window's sorted list, which is no id of the library's: the library
// takes the instrument of that name, the choice shows it, and Connect
// connects it through the plug-in.
TEST(Datacolor, ChosenOnTheCommandLineIsShownAndConnected)
{
    constexpr int kTicks = 40;
    const std::string ticks = " " + std::to_string(kTicks);
    const std::string steps =
        e2e::AgentUntil(std::to_string(PATDeviceChsr) + " value datacolor 1005" + ticks) +
        e2e::AgentCommand("click " + std::to_string(PATDeviceConnectBtn)) +
        e2e::AgentUntil(std::to_string(PATDeviceSerialText) + " label 12345" + ticks) +
        e2e::AgentCommand("check " + std::to_string(PATDeviceChsr) + " value datacolor 1005") +
        "send 12 0 0 0\n";
    RunOptions options = e2e::ProgramRun(steps);
    options.arguments = {"-d", "datacolor 1005"};
    const RunResult run = RunProgram(options);
    EXPECT_TRUE(run.ExitedWith(0)) << run.Summary();
    ASSERT_TRUE(run.ScenarioDone()) << run.Summary();
    EXPECT_TRUE(run.AgentFailures().empty()) << run.Summary();
    std::vector<std::string> serials;
    for (const Crossing& crossing : run.crossings) {
        if (crossing.verb != "expect" && crossing.cmd == CmdDeviceSerial)
            serials.push_back(crossing.text);
    }
    EXPECT_EQ(serials, std::vector<std::string>{"12345"}) << run.Summary();
}

}  // namespace
