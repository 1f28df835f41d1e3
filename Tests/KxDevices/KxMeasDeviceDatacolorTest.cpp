// The Datacolor device against the simulated instrument driver: its keys,
// connecting and identifying, modes, calibration, spot measurements and strip
// scans driven by button presses on the driver's own thread.

#include <string>
#include <vector>

#include "HuecatchTestSupport.h"

namespace huecatch_test {
namespace {

using DatacolorTest = PluginTest;

// Call stamps in the driver's log are in nanoseconds; this factor lets a wait be written in
// milliseconds, so one second is 1000 * kNsPerMs = 1,000,000,000.
constexpr int64_t kNsPerMs = 1000000;

// Asks the driver itself for the names, so an expected list can be compared directly with
// CallNames() and a mismatch prints readable function names. It calls through Load(), so the
// libraries must have loaded, which SetUp asserts before a test body runs.
std::vector<std::string> Names(std::initializer_list<dcsim_function> functions)
{
    std::vector<std::string> names;
    for (dcsim_function function : functions) names.push_back(Load().dcsim_function_name(function));
    return names;
}

// The host's vector after GetData, starting from a vector that differs from
// any result.
KxVector FetchData(KxMeasDevice& device)
{
    // Five components of type 'RGB ' match neither outcome the tests look for, a three-component
    // XYZ result or an empty vector of type 0. If GetData left the vector as it was, GetDim()
    // would still be 5 and the check would fail.
    KxVector data(5, 0x52474220 /* 'RGB ' */, 1.0, 2.0, 3.0, 4.0);
    device.GetData(data);
    return data;
}

// A wrong dimension returns from this helper before a component is read, while the calling test
// goes on. The comparison is exact: 82.1f widened to double is about 82.0999985, so a result that
// had passed through the decimal text 82.1 would fail.
void ExpectXYZ(const KxVector& v, float x, float y, float z)
{
    ASSERT_EQ(v.GetDim(), 3);
    EXPECT_EQ(v.GetType(), kXYZType);
    // Exactly the driver's floats widened, not a decimal rounding of them.
    EXPECT_EQ(v[0], static_cast<double>(x));
    EXPECT_EQ(v[1], static_cast<double>(y));
    EXPECT_EQ(v[2], static_cast<double>(z));
}

// ---------------------------------------------------------------------------
// Keys

// Every key in the order in which its errors are checked; sizes 0 and 1
// never get a byte written.
TEST_F(DatacolorTest, KeyTableOfAConnectedInstrument)
{
    // OpenDevice gives the instrument the serial number 12345, firmware 214 and tile 8812. A
    // number needs its digits plus the terminator, so the serial number is refused at size 5 and
    // answered at size 6, the firmware at 3 and 4, the tile at 4 and 5.
    Device device = OpenDevice(2);
    // The rows run in order on one device and lean on it: ScanSupportEnabled answers "0" until the
    // row that writes "1". They also pin which check comes first. Without a buffer, SerialNumber
    // of size 5 gives ArgErr although 5 is too small as well, while Name of size 10 gives
    // BufferTooSmall, so there the size is looked at before the buffer.
    ExpectKeys(*device,
               {
                   {"SerialNumber", nullptr, 5, false, KxErr::ArgErr, nullptr},
                   {"SerialNumber", nullptr, 0, true, KxErr::BufferTooSmall, nullptr},
                   {"SerialNumber", nullptr, 1, true, KxErr::BufferTooSmall, nullptr},
                   {"SerialNumber", nullptr, 5, true, KxErr::BufferTooSmall, nullptr},
                   {"SerialNumber", nullptr, 6, true, KxErr::NoErr, "12345"},
                   {"FirmwareVersion", nullptr, 3, true, KxErr::BufferTooSmall, nullptr},
                   {"FirmwareVersion", nullptr, 4, true, KxErr::NoErr, "214"},
                   {"TileID", nullptr, 4, true, KxErr::BufferTooSmall, nullptr},
                   {"TileID", nullptr, 5, true, KxErr::NoErr, "8812"},
                   {"Name", nullptr, 10, false, KxErr::BufferTooSmall, nullptr},
                   {"Name", nullptr, 50, false, KxErr::ArgErr, nullptr},
                   {"Name", nullptr, 1, true, KxErr::BufferTooSmall, nullptr},
                   {"Name", nullptr, 49, true, KxErr::BufferTooSmall, nullptr},
                   {"Name", nullptr, 50, true, KxErr::NoErr, "Spyder3Print SR"},
                   {"SupportsMode", nullptr, 1, false, KxErr::BufferTooSmall, nullptr},
                   {"SupportsMode", "5", 2, false, KxErr::ArgErr, nullptr},
                   {"SupportsMode", nullptr, 2, true, KxErr::ArgErr, nullptr},
                   {"SupportsMode", "5", 0, true, KxErr::BufferTooSmall, nullptr},
                   {"SupportsMode", "5", 1, true, KxErr::BufferTooSmall, nullptr},
                   {"SupportsMode", "5", 2, true, KxErr::NoErr, "1"},
                   {"SupportsMode", "  +5 patches", 2, true, KxErr::NoErr, "1"},
                   {"NeedsWhiteCalibration", nullptr, 2, false, KxErr::ArgErr, nullptr},
                   {"NeedsWhiteCalibration", nullptr, 0, true, KxErr::BufferTooSmall, nullptr},
                   {"NeedsWhiteCalibration", nullptr, 1, true, KxErr::BufferTooSmall, nullptr},
                   {"NeedsWhiteCalibration", nullptr, 2, true, KxErr::NoErr, "1"},
                   {"NeedsBlackCalibration", nullptr, 1, true, KxErr::BufferTooSmall, nullptr},
                   {"NeedsBlackCalibration", nullptr, 2, true, KxErr::NoErr, "0"},
                   {"Button", nullptr, 4, false, KxErr::BufferTooSmall, nullptr},
                   {"Button", nullptr, 5, false, KxErr::ArgErr, nullptr},
                   {"Button", nullptr, 0, true, KxErr::BufferTooSmall, nullptr},
                   {"Button", nullptr, 5, true, KxErr::NoErr, "0"},
                   {"MeasurementReady", nullptr, 4, false, KxErr::BufferTooSmall, nullptr},
                   {"MeasurementReady", nullptr, 5, false, KxErr::ArgErr, nullptr},
                   {"MeasurementReady", nullptr, 1, true, KxErr::BufferTooSmall, nullptr},
                   {"MeasurementReady", nullptr, 5, true, KxErr::NoErr, "0"},
                   {"GetStripData", nullptr, 8, true, KxErr::ArgErr, nullptr},
                   {"GetStripData", "0", 8, true, KxErr::NoErr, nullptr},
                   {"ClearStripData", nullptr, 0, false, KxErr::NoErr, nullptr},
                   {"ClearStripData", nullptr, 8, true, KxErr::NoErr, nullptr},
                   {"StripWidth", nullptr, 8, true, KxErr::ArgErr, nullptr},
                   {"StripWidth", " -12mm", 8, true, KxErr::NoErr, nullptr},
                   {"EnableScanSupport", nullptr, 8, true, KxErr::ArgErr, nullptr},
                   {"ScanSupportEnabled", nullptr, 2, false, KxErr::ArgErr, nullptr},
                   {"ScanSupportEnabled", nullptr, 1, true, KxErr::BufferTooSmall, nullptr},
                   {"ScanSupportEnabled", nullptr, 2, true, KxErr::NoErr, "0"},
                   {"EnableScanSupport", "1", 8, true, KxErr::NoErr, nullptr},
                   {"ScanSupportEnabled", nullptr, 2, true, KxErr::NoErr, "1"},
                   // The base keys the device leaves alone.
                   {"Version", nullptr, 6, true, KxErr::NoErr, "23397"},
                   {"NoSuchKey", nullptr, 0, true, KxErr::NoErr, nullptr},
                   {"NoSuchKey", nullptr, 1, true, KxErr::NoErr, ""},
               });
    // StripWidth writes no answer, so its effect is read through the getter. The text " -12mm"
    // gives -12: the leading blank is skipped, the sign is kept and the trailing letters are
    // ignored.
    EXPECT_EQ(device->GetStripWidth(), -12);
}

TEST_F(DatacolorTest, NewDeviceAnswersAsTheSpotInstrument)
{
    // The device is never opened, so these are its answers before an identity has been read: the
    // spot instrument's name, no scan mode and serial number 0.
    Device device = MakeDevice();
    ExpectKeys(*device, {
                            {"Name", nullptr, 50, true, KxErr::NoErr, "datacolor 1005"},
                            {"SupportsMode", "1", 2, true, KxErr::NoErr, "1"},
                            {"SupportsMode", "5", 2, true, KxErr::NoErr, "0"},
                            {"SerialNumber", nullptr, 2, true, KxErr::NoErr, "0"},
                        });
    EXPECT_EQ(device->GetScanIndex(), -1);
    // SetUp clears the log while its own device still exists, so the empty log also shows that
    // deleting a device that was never opened makes no driver call.
    EXPECT_TRUE(CallLog().empty());  // the constructor never calls the driver
}

TEST_F(DatacolorTest, SupportedModesFollowTheDeviceType)
{
    struct Case {
        int32_t deviceType;
        const char* mode;
        const char* answer;
        const char* name;
    };
    // Type 1 measures spots, type 2 spots and scans, and type 7 neither, although it is still
    // named like type 2. A mode that is not a number, such as "x", answers "0" rather than
    // failing. SetUp has switched scan support off, so the "1" for mode 5 comes from the device
    // type and not from that switch.
    const Case cases[] = {
        {1, "1", "1", "datacolor 1005"},  {1, "5", "0", "datacolor 1005"},
        {2, "1", "1", "Spyder3Print SR"}, {2, "5", "1", "Spyder3Print SR"},
        {2, "3", "0", "Spyder3Print SR"}, {2, "x", "0", "Spyder3Print SR"},
        {7, "1", "0", "Spyder3Print SR"}, {7, "5", "0", "Spyder3Print SR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.deviceType) + " mode " + c.mode);
        // The device of a round is deleted when the round ends, which closes the connection, so
        // the next OpenDevice connects anew and reads the new type.
        Device device = OpenDevice(c.deviceType);
        ExpectKeys(*device, {{"SupportsMode", c.mode, 2, true, KxErr::NoErr, c.answer},
                             {"Name", nullptr, 64, true, KxErr::NoErr, c.name}});
    }
}

TEST_F(DatacolorTest, ScanSupportSwitchIsSharedByEveryDevice)
{
    Device first = MakeDevice();
    Device second = MakeDevice();
    // A value that reads as 1 switches scanning on; 2, 0 and -1 switch it off. The first four rows
    // alternate between on and off, so a write that had no effect would show as the answer of the
    // row before.
    const struct {
        const char* value;
        const char* answer;
    } cases[] = {{"1", "1"}, {"2", "0"}, {" 1", "1"}, {"0", "0"}, {"-1", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Write(*first, "EnableScanSupport", c.value);
        EXPECT_EQ(Read(*second, "ScanSupportEnabled"), c.answer);
    }
}

TEST_F(DatacolorTest, ButtonAnswersAPressOnceAndNeverOverflows)
{
    Device device = OpenDevice();
    // Setting a mode on an open connection hands the driver the button callback, through which the
    // presses below reach the plug-in.
    device->SetMode(KxMeasDevice::kKxMeasModeSpot);
    ASSERT_EQ(sdk->dcsim_press_button(3), 1);
    EXPECT_EQ(Read(*device, "Button", 5), "3");
    // Reading the status consumes it, so the second read finds none and answers "0".
    EXPECT_EQ(Read(*device, "Button", 5), "0");

    // A status whose text does not fit is refused and kept for a larger buffer.
    ASSERT_EQ(sdk->dcsim_press_button(-123456), 1);
    // "-123456" has seven characters and needs 8 bytes with its terminator. Size 7 passes the
    // key's minimum of 5 and must still be refused, without a partial text in the buffer and
    // without losing the status.
    const Answer refused = Ask(*device, "Button", nullptr, 7);
    EXPECT_EQ(refused.error, KxErr::BufferTooSmall);
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.guardIntact);
    EXPECT_EQ(Read(*device, "Button", 8), "-123456");
    EXPECT_EQ(Read(*device, "Button", 8), "0");
}

TEST_F(DatacolorTest, ClearStripDataStartsTheScanIndexBeforeAnyOpen)
{
    Device device = MakeDevice();
    // The scan index doubles as the number of patches taken. It is -1 until Open or ClearStripData
    // starts it at 0, and here no connection is needed for that.
    EXPECT_EQ(device->GetScanIndex(), -1);
    Write(*device, "ClearStripData", nullptr);
    EXPECT_EQ(device->GetScanIndex(), 0);
}

// ---------------------------------------------------------------------------
// Connecting and identifying

struct Script {
    // The next calls of this function return the scripted result in place of the driver's own
    // answer.
    dcsim_function function;
    int32_t result;
    // Counted in calls: with 1 on DCSIM_OPEN_CONNECTION the first attempt fails and the retry
    // succeeds, with 2 both attempts fail.
    int32_t times;
};

TEST_F(DatacolorTest, OpenFollowsTheConnectScripts)
{
    // The four reads that follow a successful connect, in the order the device makes them. The
    // order matters because whole call lists are compared.
    const std::vector<std::string> identity = Names(
        {DCSIM_GET_UNIT_ID, DCSIM_GET_FIRMWARE_VER, DCSIM_GET_TILE_ID, DCSIM_GET_DEVICE_TYPE});
    // Takes the head by value, so a temporary list from Names can be extended while the shared
    // identity list stays unchanged for the next row.
    auto then = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        const char* what;
        std::vector<Script> scripts;
        std::vector<std::string> calls;
        uint32_t error;
        // Null leaves the text unchecked. The temperature literal is split after \x13 and \xB0
        // because a hex escape swallows the hex digits that follow it: joined up, the "40" and the
        // "C" would become part of the escapes.
        const char* text;  // the error's text
        bool connected;
    };
    // A failed first connect is followed by a close and one retry; a failed retry is not closed
    // again, but a failed identity read is. The driver's message is fetched last, after that
    // close. Even when no instrument is found the text names Spyder3Print SR, whereas a device
    // that was never opened answers datacolor 1005.
    const Case cases[] = {
        {"first attempt",
         {},
         then(Names({DCSIM_OPEN_CONNECTION}), identity),
         KxErr::NoErr,
         nullptr,
         true},
        {"second attempt after a reset",
         {{DCSIM_OPEN_CONNECTION, DCSC_ERR_NO_INSTRUMENT, 1}},
         then(Names({DCSIM_OPEN_CONNECTION, DCSIM_CLOSE_CONNECTION, DCSIM_OPEN_CONNECTION}),
              identity),
         KxErr::NoErr,
         nullptr,
         true},
        {"no third attempt",
         {{DCSIM_OPEN_CONNECTION, DCSC_ERR_NO_INSTRUMENT, 2}},
         Names({DCSIM_OPEN_CONNECTION, DCSIM_CLOSE_CONNECTION, DCSIM_OPEN_CONNECTION,
                DCSIM_GET_ERROR_MESSAGE}),
         KxErr::UnexpectedErr,
         "Spyder3Print SR: No instrument found",
         false},
        {"driver text narrowed byte by byte",
         {{DCSIM_OPEN_CONNECTION, DCSC_ERR_TEMPERATURE, 2}},
         Names({DCSIM_OPEN_CONNECTION, DCSIM_CLOSE_CONNECTION, DCSIM_OPEN_CONNECTION,
                DCSIM_GET_ERROR_MESSAGE}),
         KxErr::UnexpectedErr,
         "Spyder3Print SR: Instrument temperature out of range (10\x13"
         "40 \xB0"
         "C)",
         false},
        {"identity read fails and closes",
         {{DCSIM_GET_TILE_ID, DCSC_ERR_COMMUNICATION, 1}},
         Names({DCSIM_OPEN_CONNECTION, DCSIM_GET_UNIT_ID, DCSIM_GET_FIRMWARE_VER, DCSIM_GET_TILE_ID,
                DCSIM_CLOSE_CONNECTION, DCSIM_GET_ERROR_MESSAGE}),
         KxErr::UnexpectedErr,
         "Spyder3Print SR: Communication with the instrument failed",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The device of the round before may have closed its connection on deletion, after that
        // round's checks. The reset starts the log afresh, so that call does not appear in this
        // round's list.
        sdk->dcsim_reset();
        for (const Script& script : c.scripts) {
            ASSERT_EQ(sdk->dcsim_script_result(script.function, script.result, script.times), 0);
        }
        Device device = MakeDevice();
        std::string text;
        EXPECT_EQ(ErrorOf([&] { device->Open(); }, &text), c.error);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(CallNames(), c.calls);
        EXPECT_EQ(sdk->dcsim_is_connected(), c.connected ? 1 : 0);
        // A successful Open starts the scan index at 0; a failed one leaves it at the -1 of a new
        // device.
        EXPECT_EQ(device->GetScanIndex(), c.error == 0 ? 0 : -1);

        // Between the attempts the plug-in waits a second (the driver's
        // clock, not the test's).
        const std::vector<dcsim_call> log = CallLog();
        // Starting at 1 skips the first connect, and writing the bound as i + 1 < size keeps the
        // unsigned arithmetic from wrapping on an empty log. A close followed directly by an open
        // is the retry; the close after a failed identity read is followed by the message call and
        // is passed over.
        for (size_t i = 1; i + 1 < log.size(); ++i) {
            if (log[i].function == DCSIM_CLOSE_CONNECTION &&
                log[i + 1].function == DCSIM_OPEN_CONNECTION) {
                EXPECT_GE(log[i + 1].stampNs - log[i].stampNs, 1000 * kNsPerMs);
            }
        }
    }
}

TEST_F(DatacolorTest, OpenReadsTheIdentityOnceAndAgainAfterAFailedRead)
{
    // The device type is the last of the four identity reads, so the serial number, firmware and
    // tile have been stored by the time it fails.
    ASSERT_EQ(sdk->dcsim_script_result(DCSIM_GET_DEVICE_TYPE, DCSC_ERR_COMMUNICATION, 1), 0);
    sdk->dcsim_set_identity(777, 300, 42, 1);
    Device device = MakeDevice();
    EXPECT_EQ(ErrorOf([&] { device->Open(); }), KxErr::UnexpectedErr);
    EXPECT_EQ(Read(*device, "SerialNumber"), "777");          // read before the failure
    EXPECT_EQ(Read(*device, "Name", 50), "Spyder3Print SR");  // type still unknown

    sdk->dcsim_clear_calls();
    device->Open();  // connects and identifies again
    // The script covered one call, so the type now reads as 1 and the name changes. The connect is
    // in the list because the failed Open had closed the connection.
    EXPECT_EQ(CallNames(), Names({DCSIM_OPEN_CONNECTION, DCSIM_GET_UNIT_ID, DCSIM_GET_FIRMWARE_VER,
                                  DCSIM_GET_TILE_ID, DCSIM_GET_DEVICE_TYPE}));
    EXPECT_EQ(Read(*device, "Name", 50), "datacolor 1005");

    sdk->dcsim_clear_calls();
    device->Open();  // already connected: nothing
    EXPECT_TRUE(CallLog().empty());

    // The second Close finds no connection and must not reach the driver, so the log holds a
    // single close.
    device->Close();
    device->Close();
    EXPECT_EQ(CallNames(), Names({DCSIM_CLOSE_CONNECTION}));
}

TEST_F(DatacolorTest, DeleteClosesTheConnection)
{
    Device device = OpenDevice();
    ASSERT_EQ(sdk->dcsim_is_connected(), 1);
    // Resetting the pointer runs the deleter the plug-in registered, as a host would; no Close
    // comes before it, so the deletion itself has to end the connection.
    device.reset();
    EXPECT_EQ(sdk->dcsim_is_connected(), 0);
}

// ---------------------------------------------------------------------------
// Modes and calibration

TEST_F(DatacolorTest, SetModeMatrix)
{
    // Usable as a mark because the arguments expected in the table are 0, 1, 2, 16 and 17, never
    // -1.
    constexpr int32_t kNone = -1;
    struct Case {
        int32_t mode;
        bool connected;
        bool scanSupport;
        int32_t deviceType;
        uint32_t error;
        const char* text;  // of the error; null: none
        // Checked after refusals too. A refused scan mode leaves the earlier mode 1, while modes 3
        // and 0, refused on an open connection, are kept as the new mode.
        int32_t modeAfter;
        int32_t callback;    // argument of SetButtonCallBack, kNone: not called
        int32_t trigger[2];  // arguments of SetAutoTrigger, kNone: not called
    };
    const char* const noScan1005 =
        "datacolor 1005: The connected device does not support scan modes!";
    const char* const noScanSpyder =
        "Spyder3Print SR: The connected device does not support scan modes!";
    // With scan support on, mode 5 is accepted even on a type 1 instrument. Spot mode sets the
    // auto trigger on type 2 but not on type 1. Mode 3 is accepted while closed and refused once
    // connected. In the closed rows the device type plays no part, since nothing is opened, and
    // the refusal carries the name of a new device.
    const Case cases[] = {
        {1, false, false, 2, KxErr::NoErr, nullptr, 1, kNone, {kNone, kNone}},
        {5, false, false, 2, KxErr::IllegalMeasureMode, noScan1005, 1, kNone, {kNone, kNone}},
        {5, false, true, 2, KxErr::NoErr, nullptr, 5, kNone, {kNone, kNone}},
        {3, false, false, 2, KxErr::NoErr, nullptr, 3, kNone, {kNone, kNone}},
        {1, true, false, 1, KxErr::NoErr, nullptr, 1, 1, {kNone, kNone}},
        {1, true, false, 2, KxErr::NoErr, nullptr, 1, 1, {0, 16}},
        {5, true, false, 2, KxErr::IllegalMeasureMode, noScanSpyder, 1, kNone, {kNone, kNone}},
        {5, true, true, 1, KxErr::NoErr, nullptr, 5, 1, {2, 17}},
        {5, true, true, 2, KxErr::NoErr, nullptr, 5, 1, {2, 17}},
        {3, true, true, 2, KxErr::IllegalMeasureMode, nullptr, 3, kNone, {kNone, kNone}},
        {0, true, true, 2, KxErr::IllegalMeasureMode, nullptr, 0, kNone, {kNone, kNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.connected ? " connected" : " closed") +
                     (c.scanSupport ? " scan on" : " scan off") + " type " +
                     std::to_string(c.deviceType));
        sdk->dcsim_reset();
        Device device = c.connected ? OpenDevice(c.deviceType) : MakeDevice();
        // The switch is shared by the devices and outlives them, so it is written in both
        // directions; otherwise a round would inherit the setting of the one before.
        Write(*device, "EnableScanSupport", c.scanSupport ? "1" : "0");
        // Connecting and reading the identity were logged as well; what remains from here on is
        // what SetMode itself calls.
        sdk->dcsim_clear_calls();

        // ErrorOf touches the text only when it catches a KxError, and turns a missing text into
        // "". The marker thus tells a call that threw nothing from an error without text, which
        // the rows for modes 3 and 0 expect.
        std::string text = "(none)";
        EXPECT_EQ(
            ErrorOf([&] { device->SetMode(static_cast<KxMeasDevice::Modes>(c.mode)); }, &text),
            c.error);
        if (c.error != 0) {
            EXPECT_EQ(text, c.text ? c.text : "");
        }
        EXPECT_EQ(device->GetMode(), c.modeAfter);

        // The callback has to come before the trigger, since the log is compared by position. The
        // function and its two arguments are compared below; the other fields are just filled in.
        std::vector<dcsim_call> expected;
        if (c.callback != kNone)
            expected.push_back({DCSIM_SET_BUTTON_CALLBACK, {c.callback, 0}, DCSC_OK, 0, 0});
        if (c.trigger[0] != kNone)
            expected.push_back(
                {DCSIM_SET_AUTO_TRIGGER, {c.trigger[0], c.trigger[1]}, DCSC_OK, 0, 0});
        const std::vector<dcsim_call> log = CallLog();
        // Equal sizes are required before the loop, which indexes both lists by the length of the
        // log.
        ASSERT_EQ(log.size(), expected.size());
        for (size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(log[i].function, expected[i].function);
            EXPECT_EQ(log[i].args[0], expected[i].args[0]);
            EXPECT_EQ(log[i].args[1], expected[i].args[1]);
        }
    }
}

TEST_F(DatacolorTest, DriverRefusingTheCallBackIsError2AndKeepsTheNewMode)
{
    Device device = OpenDevice();
    Write(*device, "EnableScanSupport", "1");
    // The auto trigger is the second driver call of scan mode, so the button callback has already
    // been set when the failure comes.
    ASSERT_EQ(sdk->dcsim_script_result(DCSIM_SET_AUTO_TRIGGER, DCSC_ERR_COMMUNICATION, 1), 0);
    std::string text;
    EXPECT_EQ(ErrorOf([&] { device->SetMode(KxMeasDevice::kKxMeasModeScan); }, &text),
              KxErr::UnexpectedErr);
    EXPECT_EQ(text, "Spyder3Print SR: Communication with the instrument failed");
    EXPECT_EQ(device->GetMode(), KxMeasDevice::kKxMeasModeScan);
    // Unlike a failed identity read in Open, a failure while setting the mode leaves the
    // connection open.
    EXPECT_EQ(sdk->dcsim_is_connected(), 1);
}

TEST_F(DatacolorTest, CalibrationFailureIsError41)
{
    struct Case {
        const char* what;
        // A member pointer lets one loop body run both calibrations.
        void (KxMeasDevice::*calibrate)();
        int32_t kind;
        int32_t driverResult;
        uint32_t error;
    };
    const Case cases[] = {
        {"white", &KxMeasDevice::WhiteCalibration, DCSC_CALIBRATE_WHITE, DCSC_OK, KxErr::NoErr},
        {"black", &KxMeasDevice::BlackCalibration, DCSC_CALIBRATE_BLACK, DCSC_OK, KxErr::NoErr},
        {"white fails", &KxMeasDevice::WhiteCalibration, DCSC_CALIBRATE_WHITE, DCSC_ERR_CALIBRATION,
         KxErr::CalibrationFailed},
        {"black fails", &KxMeasDevice::BlackCalibration, DCSC_CALIBRATE_BLACK, DCSC_ERR_CALIBRATION,
         KxErr::CalibrationFailed},
    };
    Device device = OpenDevice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.driverResult != DCSC_OK) {
            ASSERT_EQ(sdk->dcsim_script_result(DCSIM_CALIBRATE, c.driverResult, 1), 0);
        }
        sdk->dcsim_clear_calls();
        std::string text = "(none)";
        // The dereference is spelled out because unique_ptr has no ->* operator, and the outer
        // parentheses are needed because a call binds tighter than .*.
        EXPECT_EQ(ErrorOf([&] { ((*device).*c.calibrate)(); }, &text), c.error);
        const std::vector<dcsim_call> log = CallLog();
        // One call even when the calibration fails: the driver is not asked for its message, which
        // is why the error's text is empty.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].args[0], c.kind);
        if (c.error != 0) {
            EXPECT_EQ(text, "");
            // The failed calibration has a name of its own.
            EXPECT_EQ(Read(*device, "LastError").rfind("Error=41 (CalibrationFailed, ", 0), 0u);
        }
    }
}

// ---------------------------------------------------------------------------
// Spot measurement

TEST_F(DatacolorTest, SpotMeasurementGivesTheDriversFloatsAsXYZ)
{
    Device device = OpenDevice();
    sdk->dcsim_queue_measurement(DCSC_OK, 82.1f, 85.3f, 70.7f);
    sdk->dcsim_clear_calls();
    KxVector ignored(2, 0, 9.0, 9.0);
    device->Measure(ignored);
    EXPECT_EQ(ignored.GetDim(), 2);  // Measure never touches its argument
    ExpectXYZ(FetchData(*device), 82.1f, 85.3f, 70.7f);

    const std::vector<dcsim_call> log = CallLog();
    // No mode was set after Open, so Measure first makes the two calls of spot mode. The output
    // mode then has to be set before the measurement is taken.
    EXPECT_EQ(CallNames(), Names({DCSIM_SET_BUTTON_CALLBACK, DCSIM_SET_AUTO_TRIGGER,
                                  DCSIM_SET_OUTPUT_MODE, DCSIM_MEASURE}));
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2].args[0], DCSC_OUTPUT_XYZ_FLOAT);
    EXPECT_EQ(log[3].args[0], DCSC_OUTPUT_XYZ_FLOAT);  // the record's first byte
}

TEST_F(DatacolorTest, FailedSpotMeasurementKeepsThePreviousResult)
{
    struct Case {
        const char* what;
        dcsim_function function;
        int32_t result;
        const char* text;
    };
    // A motion warning counts as a failure for a spot. A refused output mode gives the same error
    // code as a failed measurement, and the text tells them apart.
    const Case cases[] = {
        {"measurement", DCSIM_MEASURE, DCSC_ERR_COMMUNICATION,
         "Spyder3Print SR: Communication with the instrument failed"},
        {"motion warning", DCSIM_MEASURE, DCSC_WARN_MOTION,
         "Spyder3Print SR: Instrument moved during the measurement"},
        {"output mode", DCSIM_SET_OUTPUT_MODE, DCSC_ERR_OUTPUT_MODE,
         "Spyder3Print SR: Output mode not set"},
    };
    Device device = OpenDevice();
    sdk->dcsim_queue_measurement(DCSC_OK, 1.5f, 2.5f, 3.5f);
    // Stores a known good result, which each failure below has to leave in place.
    device->MeasureRemission();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(sdk->dcsim_script_result(c.function, c.result, 1), 0);
        std::string text;
        KxVector scratch;
        EXPECT_EQ(ErrorOf([&] { device->Measure(scratch); }, &text), KxErr::IllegalMeasurementData);
        EXPECT_EQ(text, c.text);
        ExpectXYZ(FetchData(*device), 1.5f, 2.5f, 3.5f);
    }
}

TEST_F(DatacolorTest, MeasureRefusesModesItCannotMeasure)
{
    Device device = OpenDevice();
    sdk->dcsim_queue_measurement(DCSC_OK, 4.0f, 5.0f, 6.0f);
    // The stored 4, 5, 6 is what the last check looks for after both refusals.
    device->MeasureRemission();

    // Scan mode whose support was switched off after it was set.
    Write(*device, "EnableScanSupport", "1");
    // Scan mode can be set only while the switch is on, so it is switched on, the mode set, and
    // the switch turned off again to leave the device in a mode it may no longer use.
    device->SetMode(KxMeasDevice::kKxMeasModeScan);
    Write(*device, "EnableScanSupport", "0");
    const size_t callsBefore = CallLog().size();
    KxVector scratch;
    EXPECT_EQ(ErrorOf([&] { device->Measure(scratch); }), KxErr::IllegalMeasureMode);
    // The refusal comes before the driver is touched: no measurement is triggered and no message
    // is fetched.
    EXPECT_EQ(CallLog().size(), callsBefore);
    EXPECT_EQ(device->GetScanIndex(), 0);

    EXPECT_EQ(ErrorOf([&] { device->SetMode(static_cast<KxMeasDevice::Modes>(2)); }),
              KxErr::IllegalMeasureMode);
    EXPECT_EQ(ErrorOf([&] { device->Measure(scratch); }), KxErr::IllegalMeasureMode);
    ExpectXYZ(FetchData(*device), 4.0f, 5.0f, 6.0f);
}

// ---------------------------------------------------------------------------
// Strip scans

TEST_F(DatacolorTest, ScanOfThreePatchesByPressesOnTheDriversThread)
{
    Device device = ScanningDevice();
    sdk->dcsim_queue_measurement(DCSC_OK, 10.25f, 11.5f, 12.75f);
    sdk->dcsim_queue_measurement(DCSC_WARN_MOTION, 20.1f, 21.2f, 22.3f);  // accepted in a scan
    sdk->dcsim_queue_measurement(DCSC_OK, 30.0f, 31.0f, 32.0f);
    // The counter belongs to the sound library, which stays loaded for the whole process, so
    // earlier tests may have raised it and the difference is what counts.
    const uint32_t soundsBefore = sdk->SoundCallCount();
    sdk->dcsim_clear_calls();

    for (int32_t status :
         {DCSC_BUTTON_PRESS, DCSC_BUTTON_PRESS, DCSC_BUTTON_PRESS, DCSC_BUTTON_END_SCAN})
        sdk->dcsim_press_button_async(status);
    // The presses run on another thread; the checks below hold only after they have all been
    // delivered.
    sdk->dcsim_wait_presses();

    EXPECT_EQ(Read(*device, "MeasurementReady", 5), "1");
    EXPECT_EQ(Read(*device, "Button", 5), "1");
    EXPECT_EQ(sdk->SoundCallCount() - soundsBefore, 3u);  // one per patch, none at the end
    ASSERT_EQ(device->GetScanIndex(), 3);

    size_t measures = 0;
    for (const dcsim_call& call : CallLog()) {
        // The patches are measured inside the button callback, on the driver's thread, and not
        // later when the host asks for them.
        EXPECT_EQ(call.onButtonThread, 1) << sdk->dcsim_function_name(call.function);
        measures += call.function == DCSIM_MEASURE ? 1 : 0;
    }
    EXPECT_EQ(measures, 3u);

    const float expected[3][3] = {
        {10.25f, 11.5f, 12.75f}, {20.1f, 21.2f, 22.3f}, {30.0f, 31.0f, 32.0f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // GetStripData answers nothing itself: it makes the patch the current result, which
        // GetData then returns. The temporary string lives until the call has returned.
        Write(*device, "GetStripData", std::to_string(i).c_str());
        ExpectXYZ(FetchData(*device), expected[i][0], expected[i][1], expected[i][2]);
    }
    // Indices run from 0 to 2, so 3 is one beyond the last patch. That is no error but empties the
    // result, whereas a negative index throws.
    Write(*device, "GetStripData", "3");
    const KxVector beyond = FetchData(*device);
    EXPECT_EQ(beyond.GetDim(), 0);
    EXPECT_EQ(beyond.GetType(), 0u);
    EXPECT_EQ(ErrorOf([&] { device->GetStripData(-1); }), KxErr::IndexError);

    // In spot mode the strip data leaves the result alone.
    device->SetMode(KxMeasDevice::kKxMeasModeSpot);
    // The result is still the empty one left by index 3. Had patch 1 been taken over, the
    // dimension would be 3.
    device->GetStripData(1);
    EXPECT_EQ(FetchData(*device).GetDim(), 0);
}

TEST_F(DatacolorTest, EndingPressWithoutPatchesMeasuresOne)
{
    Device device = ScanningDevice();
    // With no patch taken yet, the ending press is treated as a measuring one: the index goes to 1
    // and the scan is not ready. The second ending press finds a patch, adds none and finishes the
    // scan.
    ASSERT_EQ(sdk->dcsim_press_button(DCSC_BUTTON_END_SCAN), 1);
    EXPECT_EQ(device->GetScanIndex(), 1);
    EXPECT_EQ(Read(*device, "MeasurementReady", 5), "0");
    ASSERT_EQ(sdk->dcsim_press_button(DCSC_BUTTON_END_SCAN), 1);
    EXPECT_EQ(device->GetScanIndex(), 1);
    EXPECT_EQ(Read(*device, "MeasurementReady", 5), "1");
}

TEST_F(DatacolorTest, FailedScanStepStaysInThePlugin)
{
    Device device = ScanningDevice();
    // The single queued failure is used up by the first press, so the second press measures
    // normally.
    sdk->dcsim_queue_measurement(DCSC_ERR_COMMUNICATION, 0.0f, 0.0f, 0.0f);
    const uint32_t soundsBefore = sdk->SoundCallCount();
    sdk->dcsim_press_button_async(DCSC_BUTTON_PRESS);
    sdk->dcsim_wait_presses();
    EXPECT_EQ(device->GetScanIndex(), 0);
    EXPECT_EQ(sdk->SoundCallCount(), soundsBefore);  // no sound: press again
    // rfind with position 0 can match only at the start, so this checks the beginning of the text
    // and leaves the rest open. The error did not cross into the driver's thread but was kept for
    // the host to read.
    EXPECT_EQ(Read(*device, "LastError").rfind("Error=28 (Spyder3Print SR: Communication", 0), 0u);

    sdk->dcsim_press_button_async(DCSC_BUTTON_PRESS);
    sdk->dcsim_wait_presses();
    EXPECT_EQ(device->GetScanIndex(), 1);
}

// The scan belongs to the device that set scan mode, not to the newest one.
TEST_F(DatacolorTest, ScanStaysWithTheDeviceThatInstalledIt)
{
    Device scanning = ScanningDevice();
    Device newer = MakeDevice();
    // The newer device exists before the press, so a plug-in that sent presses to the last device
    // made would raise the wrong index.
    ASSERT_EQ(sdk->dcsim_press_button(DCSC_BUTTON_PRESS), 1);
    EXPECT_EQ(scanning->GetScanIndex(), 1);
    EXPECT_EQ(newer->GetScanIndex(), -1);
}

// A press after Delete must reach no freed device (AddressSanitizer checks).
TEST_F(DatacolorTest, PressAfterDeleteReachesNoDevice)
{
    Device device = ScanningDevice();
    device.reset();
    // Made after the deletion, so it may be given the freed memory. Its index staying at -1 shows
    // that it did not inherit the scan.
    Device other = MakeDevice();
    sdk->dcsim_press_button_async(DCSC_BUTTON_PRESS);
    sdk->dcsim_wait_presses();
    EXPECT_EQ(other->GetScanIndex(), -1);
    EXPECT_EQ(Read(*other, "Button", 5), "1");  // the status is still delivered
    EXPECT_EQ(Read(*other, "MeasurementReady", 5), "0");
}

// Presses on the driver's thread race with the host's reads; the
// ThreadSanitizer build checks them.
TEST_F(DatacolorTest, PressesRaceWithHostReads)
{
    constexpr int kPresses = 50;
    Device device = ScanningDevice();
    // Each press is delivered on the driver's thread while the host polls,
    // as a host waiting for the operator does.
    for (int i = 0; i < kPresses; ++i) {
        // One press per round, without waiting for its delivery, so the polling below overlaps the
        // callback on the driver's thread.
        sdk->dcsim_press_button_async(DCSC_BUTTON_PRESS);
        int scanned = device->GetScanIndex();
        // Before this press the index is i, and it becomes i + 1 once the patch is in. The spin
        // limit ends the wait if the press never arrives, and the check after the loop then fails
        // instead of the test hanging.
        for (long spins = 0; scanned <= i && spins < 100000000; ++spins)
            scanned = device->GetScanIndex();
        ASSERT_EQ(scanned, i + 1);
        Read(*device, "Button", 8);
        Read(*device, "MeasurementReady", 5);
        // As soon as the index shows i + 1, patch i must be readable, so the plug-in has to store
        // a patch no later than it raises the index.
        Write(*device, "GetStripData", std::to_string(i).c_str());
        EXPECT_EQ(FetchData(*device).GetDim(), 3);
    }
    // Lets the last press finish before the count is checked and before the ending press is sent.
    sdk->dcsim_wait_presses();
    EXPECT_EQ(device->GetScanIndex(), kPresses);
    sdk->dcsim_press_button_async(DCSC_BUTTON_END_SCAN);
    sdk->dcsim_wait_presses();
    EXPECT_EQ(Read(*device, "MeasurementReady", 5), "1");
}

}  // namespace
}  // namespace huecatch_test
