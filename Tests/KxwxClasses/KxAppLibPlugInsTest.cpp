// The stand-in library with the instrument plug-in of the bundle, as a
// person meets it through the main window's messages: the plug-in's
// instruments in the list, a chosen one connected and calibrated through the
// plug-in, and the chart measured patch by patch against the simulated
// driver, each measured colour reaching the patch chart as RGB.
#include <algorithm>
#include <cstring>

#include "KxAppLibStandInFixture.h"
#include "KxColorTrafo.h"
#include "KxColors.h"
#include "KxMessageCmd.h"
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
#include "KxVector.h"
#include "KxPatchLayout.h"
#include "Platform/DcscdrvTestSupport.h"

namespace {

using kxtest::operator<<;

using standin::Arrival;

using kxtest::kMainWindow;
constexpr int32_t kOneLineChart = 2;  // Tessaline V2, one line
constexpr int32_t kOneLineFormat = 1;
constexpr int32_t kOneLinePatches = 16;
constexpr int32_t kUnitID = 4711;

// The driver the plug-in loaded beside itself, reached by the same file.
const dcscdrv_test::Driver& Driver()
{
    static const dcscdrv_test::Driver driver = [] {
        dcscdrv_test::Driver d;
        const std::string library = KXAPPLIB_LIBRARY;
        const std::string path =
            library.substr(0, library.rfind('/')) + "/../PlugIns/libdcscdrv.so";
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const std::string missing = dcscdrv_test::ResolveDriver(handle, d);
        EXPECT_TRUE(missing.empty()) << path << ":" << missing;
        return d;
    }();
    return driver;
}

// What patch `index` measures: distinct colours that floats hold exactly.
KxVector PatchXYZ(int32_t index)
{
    return KxVector(3, kKxTypeXYZ, 4.0 + 5.25 * index, 5.0 + 4.5 * index, 60.0 - 3.5 * index);
}

std::vector<Arrival> Only(const std::vector<Arrival>& arrivals, int32_t cmd)
{
    std::vector<Arrival> kept;
    std::copy_if(arrivals.begin(), arrivals.end(), std::back_inserter(kept),
                 [cmd](const Arrival& arrival) { return arrival.cmd == cmd; });
    return kept;
}

class KxAppLibPlugInsTest : public standin::StandInTest {
protected:
    void SetUp() override
    {
        standin::StandInTest::SetUp();
        unsetenv("KXAPPLIB_SCENARIO");
        unsetenv("KXAPPLIB_RULES");
    }

    // The program's start-up with the default scenario and rules; returns
    // the instrument list as it arrived.
    std::vector<Arrival> StartUp()
    {
        Start(nullptr);
        std::vector<Arrival> listed;
        for (int tick = 0; tick < 3; ++tick) {
            for (const Arrival& arrival : Only(Tick(), CmdAddDevice)) listed.push_back(arrival);
        }
        return listed;
    }

    // Chooses the listed instrument as the main window does; returns what
    // the connecting choice got.
    std::vector<Arrival> Choose(const std::vector<Arrival>& listed, const std::string& name)
    {
        const auto entry = std::find_if(listed.begin(), listed.end(),
                                        [&name](const Arrival& a) { return a.text == name; });
        EXPECT_NE(entry, listed.end()) << name;
        const int32_t id = entry != listed.end() ? entry->data : -1;
        for (const int32_t data : {-1, id, -3}) Call(CmdSelectDevice, kMainWindow, data, "");
        return Call(CmdSelectDevice, kMainWindow, -1, "", 1);
    }

    // Ticks until the measurement is complete (at most `limit` ticks);
    // returns everything that arrived.
    std::vector<Arrival> TicksUntilComplete(int limit)
    {
        std::vector<Arrival> arrived;
        for (int tick = 0; tick < limit; ++tick) {
            for (const Arrival& arrival : Tick()) arrived.push_back(arrival);
            if (!Only(arrived, CmdMeasurementState).empty())
                break;
        }
        return arrived;
    }
};

// The list holds the plug-in's instruments under their own names, after the
// canned ones, each once.
TEST_F(KxAppLibPlugInsTest, TheInstrumentListHoldsThePlugInsInstruments)
{
    const std::vector<Arrival> listed = StartUp();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front().data, 0) << "the list begins anew";
    for (const char* name : {"datacolor 1005", "Spyder3Print SR"}) {
        const long count = std::count_if(listed.begin(), listed.end(),
                                         [name](const Arrival& a) { return a.text == name; });
        EXPECT_EQ(count, 1) << name;
    }
    std::vector<int32_t> ids;
    for (const Arrival& arrival : listed) ids.push_back(arrival.data);
    std::vector<int32_t> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "every id once";
    EXPECT_EQ(Transcript().find("# plug-ins:"), std::string::npos) << "every plug-in loaded";
}

// Each instrument of the plug-in, as the driver identifies it: connected,
// calibrated, then every patch measured in turn and shown as the RGB of its
// measured XYZ, then the measurement complete.
struct InstrumentCase {
    const char* listed;
    int32_t deviceType;  // the driver's identification
    const char* reported;
};

// A failed case names its instrument as the list shows it.
void PrintTo(const InstrumentCase& row, std::ostream* out)
{
    *out << row.listed;
}

class KxAppLibPlugInsMeasure : public KxAppLibPlugInsTest,
                               public ::testing::WithParamInterface<InstrumentCase> {};

TEST_P(KxAppLibPlugInsMeasure, ConnectsCalibratesAndMeasuresEachPatch)
{
    const dcscdrv_test::Driver& driver = Driver();
    ASSERT_NE(driver.dcsim_reset, nullptr);
    driver.dcsim_reset();
    driver.dcsim_set_identity(kUnitID, 214, 8812, GetParam().deviceType);
    for (int32_t patch = 0; patch < kOneLinePatches; ++patch) {
        const KxVector xyz = PatchXYZ(patch);
        driver.dcsim_queue_measurement(DCSC_OK, static_cast<float>(xyz[0]),
                                       static_cast<float>(xyz[1]), static_cast<float>(xyz[2]));
    }

    const std::vector<Arrival> listed = StartUp();
    Call(CmdTestChart, kMainWindow, kOneLineChart, "");
    const std::vector<Arrival> connected = Choose(listed, GetParam().listed);

    // Attached, serial, filter, calibrated, connected: in this order.
    const std::vector<int32_t> order = {CmdDeviceStatus, CmdDeviceSerial, CmdDeviceFilter,
                                        CmdCalibrationState, CmdDeviceStatus};
    std::vector<Arrival> fields;
    for (const Arrival& arrival : connected) {
        if (std::find(order.begin(), order.end(), arrival.cmd) != order.end())
            fields.push_back(arrival);
    }
    ASSERT_EQ(fields.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(fields[i].cmd, order[i]) << i;
    EXPECT_EQ(fields[0].data, kKxDeviceAttached);
    EXPECT_EQ(fields[1].text, std::to_string(kUnitID));
    EXPECT_EQ(fields[3].data, 1) << fields[3].text;
    EXPECT_EQ(fields[4].data, kKxDeviceConnected) << fields[4].text;
    EXPECT_NE(Transcript().find("# device connect: " + std::string(GetParam().reported) + " " +
                                std::to_string(kUnitID)),
              std::string::npos)
        << "the instrument as the driver identifies it";
    const std::vector<Arrival> dialog = Only(connected, CmdDeviceOptionsDialog);
    ASSERT_EQ(dialog.size(), 1u);
    EXPECT_EQ(dialog[0].text, GetParam().listed);
    const std::vector<std::string> calls = dcscdrv_test::CallNames(driver);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "DCSC_Calibrate"), calls.end());

    const std::vector<Arrival> arrived = TicksUntilComplete(60);
    const std::vector<Arrival> colours = Only(arrived, CmdPatchColors);
    ASSERT_EQ(colours.size(), static_cast<size_t>(kOneLinePatches));
    for (int32_t patch = 0; patch < kOneLinePatches; ++patch) {
        SCOPED_TRACE("patch " + std::to_string(patch));
        const Arrival& message = colours[static_cast<size_t>(patch)];
        EXPECT_EQ(message.data, kOneLineFormat);
        int32_t count = 0;
        const std::unique_ptr<uint8_t[]> rgb =
            KxDecodePatchColors(message.text.data(), message.text.size(), count);
        ASSERT_EQ(count, kOneLinePatches);
        // The patch just measured, and the one before it, which stays.
        for (int32_t shown = std::max(0, patch - 1); shown <= patch; ++shown) {
            const KxVector expected = KxColorConversion(kKxTypeRGB, PatchXYZ(shown));
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_EQ(rgb[static_cast<size_t>(3 * shown + channel)],
                          KxPatchChannelByte(static_cast<float>(expected[channel])))
                    << "patch " << shown << " channel " << channel;
            }
        }
    }
    EXPECT_EQ(driver.dcsim_queued_measurements(), 0) << "one measurement per patch";

    // Status texts while measuring, and the completion after the last patch.
    EXPECT_FALSE(Only(arrived, CmdCurrentStatusText).empty());
    EXPECT_GE(Only(arrived, CmdMeasureStatusLine).size(), static_cast<size_t>(kOneLinePatches));
    ASSERT_EQ(arrived.back().cmd, CmdMeasurementState);
    EXPECT_EQ(arrived.back().data, 1) << "complete";
    EXPECT_EQ(arrived.back().data2, 1) << "results available";
    const auto lastColours = std::find_if(arrived.rbegin(), arrived.rend(),
                                          [](const Arrival& a) { return a.cmd == CmdPatchColors; });
    EXPECT_EQ(lastColours->text, colours.back().text);
}

const InstrumentCase kInstruments[] = {
    {"datacolor 1005", 1, "datacolor 1005"},
    {"Spyder3Print SR", 2, "Spyder3Print SR"},
};

INSTANTIATE_TEST_SUITE_P(PlugIn, KxAppLibPlugInsMeasure, ::testing::ValuesIn(kInstruments),
                         [](const ::testing::TestParamInfo<InstrumentCase>& info) {
                             return std::string(info.param.deviceType == 1 ? "Datacolor1005"
                                                                           : "Spyder3PrintSR");
                         });

// Disconnect lets the instrument go, Connect opens and calibrates it again,
// and the chart is measured anew.
TEST_F(KxAppLibPlugInsTest, DisconnectAndConnectGoThroughThePlugIn)
{
    const dcscdrv_test::Driver& driver = Driver();
    ASSERT_NE(driver.dcsim_reset, nullptr);
    driver.dcsim_reset();
    const std::vector<Arrival> listed = StartUp();
    Call(CmdTestChart, kMainWindow, kOneLineChart, "");
    Choose(listed, "datacolor 1005");
    ASSERT_EQ(driver.dcsim_is_connected(), 1);
    for (int tick = 0; tick < 3; ++tick) Tick();  // the person takes up the instrument

    const std::vector<Arrival> disconnected = Call(CmdMeasureStartStop, kMainWindow, 0, "");
    ASSERT_EQ(Only(disconnected, CmdDeviceStatus).size(), 1u);
    EXPECT_EQ(Only(disconnected, CmdDeviceStatus)[0].data, kKxDeviceNotConnected);
    EXPECT_EQ(driver.dcsim_is_connected(), 0);
    const std::vector<Arrival> idle = TicksUntilComplete(30);
    EXPECT_TRUE(Only(idle, CmdPatchColors).empty()) << "nothing is measured";
    EXPECT_TRUE(Only(idle, CmdCurrentStatusText).empty()) << "nor asked for";

    driver.dcsim_clear_calls();
    const std::vector<Arrival> reconnected = Call(CmdMeasureStartStop, kMainWindow, 1, "");
    const std::vector<Arrival> statuses = Only(reconnected, CmdDeviceStatus);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].data, kKxDeviceConnected);
    ASSERT_EQ(Only(reconnected, CmdCalibrationState).size(), 1u);
    EXPECT_EQ(Only(reconnected, CmdCalibrationState)[0].data, 1);
    EXPECT_EQ(driver.dcsim_is_connected(), 1);
    const std::vector<std::string> calls = dcscdrv_test::CallNames(driver);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "DCSC_Calibrate"), calls.end());
    const std::vector<Arrival> arrived = TicksUntilComplete(60);
    EXPECT_EQ(Only(arrived, CmdPatchColors).size(), static_cast<size_t>(kOneLinePatches));
    EXPECT_EQ(Only(arrived, CmdMeasurementState).size(), 1u);
}

// An instrument that cannot be reached or calibrated is reported as not
// connected, with the driver's text, and nothing is measured.
struct FailureCase {
    const char* name;
    int32_t function;  // the driver function that fails
    int32_t result;
    int32_t times;
    int32_t calibrated;  // 10711's data
    const char* text;    // in the final status text
};

class KxAppLibPlugInsFailure : public KxAppLibPlugInsTest,
                               public ::testing::WithParamInterface<FailureCase> {};

TEST_P(KxAppLibPlugInsFailure, IsReportedAsNotConnectedAndMeasuresNothing)
{
    const dcscdrv_test::Driver& driver = Driver();
    ASSERT_NE(driver.dcsim_reset, nullptr);
    driver.dcsim_reset();
    driver.dcsim_script_result(GetParam().function, GetParam().result, GetParam().times);

    const std::vector<Arrival> listed = StartUp();
    Call(CmdTestChart, kMainWindow, kOneLineChart, "");
    const std::vector<Arrival> connected = Choose(listed, "Spyder3Print SR");
    const std::vector<Arrival> statuses = Only(connected, CmdDeviceStatus);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().data, kKxDeviceNotConnected);
    EXPECT_NE(statuses.back().text.find(GetParam().text), std::string::npos)
        << statuses.back().text;
    const std::vector<Arrival> calibration = Only(connected, CmdCalibrationState);
    ASSERT_EQ(calibration.size(), 1u);
    EXPECT_EQ(calibration[0].data, GetParam().calibrated);

    std::vector<Arrival> later;
    for (int tick = 0; tick < 30; ++tick) {
        for (const Arrival& arrival : Tick()) later.push_back(arrival);
    }
    EXPECT_TRUE(Only(later, CmdPatchColors).empty());
    EXPECT_TRUE(Only(later, CmdMeasurementState).empty());
    EXPECT_EQ(driver.dcsim_is_connected(), 0) << "the instrument is let go";
}

const FailureCase kFailures[] = {
    // The plug-in tries twice before it gives up.
    {"no_instrument", DCSIM_OPEN_CONNECTION, DCSC_ERR_NO_INSTRUMENT, 2, 0, "No instrument found"},
    {"calibration", DCSIM_CALIBRATE, DCSC_ERR_CALIBRATION, 1, 0, "Calibration failed"},
};

INSTANTIATE_TEST_SUITE_P(PlugIn, KxAppLibPlugInsFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
