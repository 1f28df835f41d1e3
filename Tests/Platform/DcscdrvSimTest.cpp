// The simulated instrument driver, loaded with dlopen from the bundle's
// PlugIns folder as the plug-in finds it, and driven through its exports.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/DcscdrvTestSupport.h"

#ifndef DCSCDRV_LIBRARY_PATH
#error "DCSCDRV_LIBRARY_PATH must name libdcscdrv.so in the PlugIns folder"
#endif

namespace {

using dcscdrv_test::Driver;

// Loaded once and kept for the life of the process: its button thread lives there.
const Driver* LoadDriver(std::string& error)
{
    // Both statics are initialised once, so a failed load is not tried again and later callers get
    // the same error text.
    static Driver driver;
    static std::string loadError = [] {
        // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test, and
        // RTLD_LOCAL keeps the driver's symbols from satisfying lookups by other libraries.
        void* handle = dlopen(DCSCDRV_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return std::string(dlerror());
        // An empty string means that the exports were found; otherwise it carries the missing
        // names, which become part of the error.
        const std::string missing = dcscdrv_test::ResolveDriver(handle, driver);
        return missing.empty() ? missing : "missing exports:" + missing;
    }();
    error = loadError;
    return loadError.empty() ? &driver : nullptr;
}

// Set in SetUp. It is a global because the button call-back receives just a status and has no
// other way to reach the driver.
const Driver* gSdk = nullptr;

// What the test call-backs saw, one row per press.
struct Press {
    int32_t status;
    // Compared with the test's own thread id to tell where the call-back ran.
    std::thread::id thread;
    // Stays 0, like x, for presses recorded by RecordPress, which does not measure.
    int32_t measureResult;
    float x;
};
// Guards gPresses, which call-backs may fill from the simulator's thread while the test runs on
// its own.
std::mutex gPressMutex;
std::vector<Press> gPresses;

// Returns a copy made under the lock, so a test can walk through it without holding the mutex.
std::vector<Press> Presses()
{
    std::lock_guard<std::mutex> lock(gPressMutex);
    return gPresses;
}

void RecordPress(int32_t status)
{
    std::lock_guard<std::mutex> lock(gPressMutex);
    gPresses.push_back({status, std::this_thread::get_id(), 0, 0.0f});
}

// Behaves like a scan call-back: re-installs itself and measures from inside
// the call-back, so every call re-enters the driver.
void ScanStep(int32_t status)
{
    // The driver calls come before the lock is taken, so gPressMutex is not held while the driver
    // runs.
    gSdk->DCSC_SetButtonCallBack(ScanStep);
    gSdk->DCSC_SetAutoTrigger(2, 17);
    gSdk->DCSC_SetOutputMode(DCSC_OUTPUT_XYZ_FLOAT);
    // Zeroed, so X reads 0 if the measurement writes nothing.
    DCSC_MeasureRecord record{};
    record.outputMode = DCSC_OUTPUT_XYZ_FLOAT;
    const int32_t result = gSdk->DCSC_Measure(&record);
    std::lock_guard<std::mutex> lock(gPressMutex);
    gPresses.push_back({status, std::this_thread::get_id(), result, record.X});
}

std::vector<dcsim_call> CallLog()
{
    return dcscdrv_test::CallLog(*gSdk);
}

std::vector<std::string> CallNames()
{
    return dcscdrv_test::CallNames(*gSdk);
}

// Reads by byte offset and not by member name, so the tests pin down the record's memory layout.
// The copy avoids alignment and aliasing trouble; offset plus 4 must stay within the record.
float FloatAt(const DCSC_MeasureRecord& record, size_t offset)
{
    float value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof(value));
    return value;
}

class DcscdrvSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        gSdk = LoadDriver(error);
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // gSdk for null.
        ASSERT_NE(gSdk, nullptr) << error;
        // The reset comes first because it delivers pending presses, whose rows the clear below
        // then removes. It must also run before the lock is taken, since those call-backs lock the
        // same mutex.
        gSdk->dcsim_reset();
        std::lock_guard<std::mutex> lock(gPressMutex);
        gPresses.clear();
    }
    void TearDown() override
    {
        if (gSdk)
            gSdk->dcsim_reset();
    }

    // The output mode is lost with the connection, so a test that resets or reconnects has to set
    // it again. A failed assertion leaves this helper but does not stop the calling test.
    void Connect()
    {
        ASSERT_EQ(gSdk->DCSC_OpenConnection(), DCSC_OK);
        ASSERT_EQ(gSdk->DCSC_SetOutputMode(DCSC_OUTPUT_XYZ_FLOAT), DCSC_OK);
    }

    // Returns the record whatever the result was, so a caller can check that a failed call left
    // the zeros in place. EXPECT is used because ASSERT needs a function returning void.
    DCSC_MeasureRecord Measure(int32_t expectedResult)
    {
        DCSC_MeasureRecord record{};
        record.outputMode = DCSC_OUTPUT_XYZ_FLOAT;
        EXPECT_EQ(gSdk->DCSC_Measure(&record), expectedResult);
        return record;
    }
};

TEST_F(DcscdrvSimTest, IdentityIsReadOnlyOnAnOpenConnection)
{
    struct Read {
        const char* name;
        // The type is taken from one getter and shared by the four, which have the same signature.
        // Decltype does not evaluate its operand, so the test needs no link to the driver library.
        decltype(&::DCSC_GetUnitID) read;
        int32_t byDefault;
        int32_t afterSet;
    };
    const Read reads[] = {
        {"unit id", gSdk->DCSC_GetUnitID, 12345, 7},
        {"firmware", gSdk->DCSC_GetFirmwareVer, 214, 8},
        {"tile id", gSdk->DCSC_GetTileID, 8812, 9},
        {"device type", gSdk->DCSC_GetDeviceType, 2, 1},
    };
    for (const Read& r : reads) {
        // A value that no read returns, so an unwanted write would show.
        int32_t value = -77;
        EXPECT_EQ(r.read(&value), DCSC_ERR_NOT_CONNECTED) << r.name;
        EXPECT_EQ(value, -77) << r.name;
        // There is no connection yet, so this result shows that the null check comes before the
        // connection check.
        EXPECT_EQ(r.read(nullptr), DCSC_ERR_INVALID_ARGUMENT) << r.name;
    }
    ASSERT_EQ(gSdk->DCSC_OpenConnection(), DCSC_OK);
    EXPECT_EQ(gSdk->dcsim_is_connected(), 1);
    for (const Read& r : reads) {
        int32_t value = -77;
        EXPECT_EQ(r.read(&value), DCSC_OK) << r.name;
        EXPECT_EQ(value, r.byDefault) << r.name;
    }
    // Changed while the connection is open: the new values, in the order unit, firmware, tile and
    // type, must show without reconnecting.
    gSdk->dcsim_set_identity(7, 8, 9, 1);
    for (const Read& r : reads) {
        int32_t value = -77;
        EXPECT_EQ(r.read(&value), DCSC_OK) << r.name;
        EXPECT_EQ(value, r.afterSet) << r.name;
    }
    gSdk->DCSC_CloseConnection();
    EXPECT_EQ(gSdk->dcsim_is_connected(), 0);
}

TEST_F(DcscdrvSimTest, ScriptedResultsReplaceCallsInTheOrderGiven)
{
    ASSERT_EQ(gSdk->dcsim_script_result(DCSIM_OPEN_CONNECTION, DCSC_ERR_NO_INSTRUMENT, 1), 0);
    // Two results scripted for one function are used up one after the other, a call each, before
    // the real answer returns.
    ASSERT_EQ(gSdk->dcsim_script_result(DCSIM_GET_TILE_ID, DCSC_ERR_COMMUNICATION, 1), 0);
    ASSERT_EQ(gSdk->dcsim_script_result(DCSIM_GET_TILE_ID, DCSC_ERR_TEMPERATURE, 1), 0);

    EXPECT_EQ(gSdk->DCSC_OpenConnection(), DCSC_ERR_NO_INSTRUMENT);
    EXPECT_EQ(gSdk->dcsim_is_connected(), 0) << "a scripted result has no effect";
    EXPECT_EQ(gSdk->DCSC_OpenConnection(), DCSC_OK);
    EXPECT_EQ(gSdk->dcsim_is_connected(), 1);

    int32_t tile = -1;
    EXPECT_EQ(gSdk->DCSC_GetTileID(&tile), DCSC_ERR_COMMUNICATION);
    EXPECT_EQ(gSdk->DCSC_GetTileID(&tile), DCSC_ERR_TEMPERATURE);
    EXPECT_EQ(tile, -1) << "a failed read writes nothing";
    EXPECT_EQ(gSdk->DCSC_GetTileID(&tile), DCSC_OK);
    EXPECT_EQ(tile, 8812);

    // A scripted measurement leaves the queue alone.
    ASSERT_EQ(gSdk->DCSC_SetOutputMode(DCSC_OUTPUT_XYZ_FLOAT), DCSC_OK);
    gSdk->dcsim_queue_measurement(DCSC_OK, 1.0f, 2.0f, 3.0f);
    gSdk->dcsim_script_result(DCSIM_MEASURE, DCSC_ERR_COMMUNICATION, 1);
    // The scripted error wins over the queued measurement and writes no values. The queue still
    // holds its one entry, which the next call delivers.
    EXPECT_EQ(Measure(DCSC_ERR_COMMUNICATION).X, 0.0f);
    EXPECT_EQ(gSdk->dcsim_queued_measurements(), 1);
    EXPECT_EQ(Measure(DCSC_OK).X, 1.0f);

    // A button press is logged like a function but cannot be scripted, and neither can numbers
    // outside the function range.
    for (int32_t function : {-1, int32_t(DCSIM_BUTTON_PRESS), int32_t(DCSIM_FUNCTION_COUNT)})
        EXPECT_EQ(gSdk->dcsim_script_result(function, DCSC_OK, 1), -1) << function;
}

TEST_F(DcscdrvSimTest, MeasurementsComeFromTheQueueThenFromTheDefaultCycle)
{
    Connect();
    struct Queued {
        int32_t result;
        float x, y, z;
    };
    // The values are exact in binary floating point, so they can be compared for equality.
    const Queued queued[] = {
        {DCSC_OK, 41.25f, 42.5f, 43.75f},
        {DCSC_WARN_MOTION, 51.0f, 52.0f, 53.0f},  // a warning that still carries values
        {DCSC_ERR_COMMUNICATION, 61.0f, 62.0f, 63.0f},
    };
    for (const Queued& q : queued) gSdk->dcsim_queue_measurement(q.result, q.x, q.y, q.z);
    EXPECT_EQ(gSdk->dcsim_queued_measurements(), 3);
    for (const Queued& q : queued) {
        // A queued error still fills in its values, unlike an error set with dcsim_script_result,
        // which leaves the record untouched.
        const DCSC_MeasureRecord record = Measure(q.result);
        // X, Y and Z are consecutive 4-byte floats at offsets 48, 52 and 56.
        EXPECT_EQ(FloatAt(record, 48), q.x);
        EXPECT_EQ(FloatAt(record, 52), q.y);
        EXPECT_EQ(FloatAt(record, 56), q.z);
        EXPECT_EQ(record.outputMode, DCSC_OUTPUT_XYZ_FLOAT) << "byte 0 stays the caller's";
    }
    EXPECT_EQ(gSdk->dcsim_queued_measurements(), 0);

    // The default answers are the same sequence after every reset.
    std::vector<float> first;
    for (int i = 0; i < 6; ++i) first.push_back(Measure(DCSC_OK).Y);
    // The reset also drops the connection and output mode, hence the second Connect.
    gSdk->dcsim_reset();
    Connect();
    std::vector<float> second;
    for (int i = 0; i < 6; ++i) second.push_back(Measure(DCSC_OK).Y);
    EXPECT_EQ(first, second);
    // Guards against a constant answer, which would make the comparison of the two sequences pass
    // without proving anything.
    EXPECT_NE(first[0], first[1]);
    EXPECT_GT(first[0], 0.0f);
}

TEST_F(DcscdrvSimTest, CallsCheckConnectionAndArguments)
{
    DCSC_MeasureRecord record{};
    EXPECT_EQ(gSdk->DCSC_Measure(&record), DCSC_ERR_NOT_CONNECTED);
    EXPECT_EQ(gSdk->DCSC_Calibrate(DCSC_CALIBRATE_WHITE), DCSC_ERR_NOT_CONNECTED);
    EXPECT_EQ(gSdk->DCSC_SetAutoTrigger(0, 16), DCSC_ERR_NOT_CONNECTED);
    EXPECT_EQ(gSdk->DCSC_SetButtonCallBack(RecordPress), DCSC_ERR_NOT_CONNECTED);
    // A refused installation must not leave the call-back behind.
    EXPECT_EQ(gSdk->dcsim_has_button_callback(), 0);

    ASSERT_EQ(gSdk->DCSC_OpenConnection(), DCSC_OK);
    // Connected, but no output mode has been set on this connection.
    EXPECT_EQ(gSdk->DCSC_Measure(&record), DCSC_ERR_OUTPUT_MODE);
    // The output mode is still unset, so the argument check must come before the mode check.
    EXPECT_EQ(gSdk->DCSC_Measure(nullptr), DCSC_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(gSdk->DCSC_SetOutputMode(16), DCSC_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(gSdk->DCSC_Calibrate(DCSC_CALIBRATE_WHITE), DCSC_OK);
    EXPECT_EQ(gSdk->DCSC_Calibrate(DCSC_CALIBRATE_BLACK), DCSC_OK);
    EXPECT_EQ(gSdk->DCSC_Calibrate(2), DCSC_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(record.X, 0.0f) << "a failed measurement writes nothing";

    // The output mode belongs to the connection.
    ASSERT_EQ(gSdk->DCSC_SetOutputMode(DCSC_OUTPUT_XYZ_FLOAT), DCSC_OK);
    // The record's own mode field is still 0 here; the mode set on the connection is enough for
    // the call to succeed.
    EXPECT_EQ(gSdk->DCSC_Measure(&record), DCSC_OK);
    gSdk->DCSC_CloseConnection();
    ASSERT_EQ(gSdk->DCSC_OpenConnection(), DCSC_OK);
    // Reopening starts without an output mode, although the previous connection had one.
    EXPECT_EQ(gSdk->DCSC_Measure(&record), DCSC_ERR_OUTPUT_MODE);
}

TEST_F(DcscdrvSimTest, ErrorTextsFitTheBufferWithTheirNul)
{
    const std::u32string temperature = U"Instrument temperature out of range (10\u201340 \u00B0C)";
    struct Case {
        int32_t code;
        int32_t count;
        std::u32string text;
    };
    // The count includes the terminating NUL: 5 leaves room for the four characters "Inst", and 1
    // for the NUL alone. An unknown code is shown as eight hexadecimal digits.
    const Case cases[] = {
        {DCSC_ERR_NOT_CONNECTED, 128, U"Instrument not connected"},
        {DCSC_ERR_TEMPERATURE, 128, temperature},
        {DCSC_WARN_MOTION, 128, U"Instrument moved during the measurement"},
        {DCSC_ERR_NOT_CONNECTED, 5, U"Inst"},
        {DCSC_ERR_NOT_CONNECTED, 1, U""},
        {0x12345678, 128, U"Unknown error 0x12345678"},
    };
    for (const Case& c : cases) {
        // Four extra elements behind the stated count act as a guard; a write past the count would
        // replace their '#'.
        std::vector<DCSC_WChar> buffer(static_cast<size_t>(c.count) + 4, U'#');
        EXPECT_EQ(gSdk->DCSC_GetErrorMessage(c.code, buffer.data(), c.count), DCSC_OK);
        EXPECT_EQ(std::u32string(buffer.data()), c.text) << c.code << "/" << c.count;
        for (size_t i = static_cast<size_t>(c.count); i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], U'#') << "written beyond the count at " << i;
    }
    // Checks the test's own data: without a non-ASCII character, the comparison above would not
    // cover wide text.
    EXPECT_NE(temperature.find(U'\u00B0'), std::u32string::npos)
        << "one text carries non-ASCII characters";

    DCSC_WChar buffer[4] = {U'#', U'#', U'#', U'#'};
    EXPECT_EQ(gSdk->DCSC_GetErrorMessage(DCSC_OK, nullptr, 128), DCSC_ERR_INVALID_ARGUMENT);
    // With a count of 0 there is no room even for the NUL, so the call is refused and the buffer
    // stays as it was.
    EXPECT_EQ(gSdk->DCSC_GetErrorMessage(DCSC_OK, buffer, 0), DCSC_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(buffer[0], U'#');

    // Replaced texts, and back to the defaults.
    DCSC_WChar text[128];
    gSdk->dcsim_set_error_text(DCSC_ERR_COMMUNICATION, U"Kabel pr\u00FCfen");
    gSdk->dcsim_set_error_text(0x42, U"Custom");
    gSdk->DCSC_GetErrorMessage(DCSC_ERR_COMMUNICATION, text, 128);
    EXPECT_EQ(std::u32string(text), U"Kabel pr\u00FCfen");
    gSdk->DCSC_GetErrorMessage(0x42, text, 128);
    EXPECT_EQ(std::u32string(text), U"Custom");
    // A null text removes the replacement. The first code returns to its built-in text, while 0x42
    // has none and falls back to the unknown-error form.
    gSdk->dcsim_set_error_text(DCSC_ERR_COMMUNICATION, nullptr);
    gSdk->dcsim_set_error_text(0x42, nullptr);
    gSdk->DCSC_GetErrorMessage(DCSC_ERR_COMMUNICATION, text, 128);
    EXPECT_EQ(std::u32string(text), U"Communication with the instrument failed");
    gSdk->DCSC_GetErrorMessage(0x42, text, 128);
    EXPECT_EQ(std::u32string(text), U"Unknown error 0x00000042");
}

TEST_F(DcscdrvSimTest, CallLogKeepsOrderArgumentsResultsAndMonotonicStamps)
{
    int32_t value = 0;
    DCSC_WChar text[128];
    DCSC_MeasureRecord record{};
    record.outputMode = DCSC_OUTPUT_XYZ_FLOAT;
    // Makes one call in the sequence fail, so the log is seen to keep an error as well as
    // successes. The scripting itself adds no entry.
    gSdk->dcsim_script_result(DCSIM_CALIBRATE, DCSC_ERR_CALIBRATION, 1);

    gSdk->DCSC_OpenConnection();
    gSdk->DCSC_GetUnitID(&value);
    gSdk->DCSC_SetButtonCallBack(RecordPress);
    gSdk->DCSC_SetAutoTrigger(2, 17);
    gSdk->DCSC_SetOutputMode(DCSC_OUTPUT_XYZ_FLOAT);
    gSdk->DCSC_Measure(&record);
    gSdk->DCSC_Calibrate(DCSC_CALIBRATE_BLACK);
    gSdk->DCSC_GetErrorMessage(DCSC_ERR_CALIBRATION, text, 128);
    // RecordPress makes no driver calls, so the press adds a single entry to the log.
    gSdk->dcsim_press_button(DCSC_BUTTON_END_SCAN);
    gSdk->DCSC_CloseConnection();

    struct Expected {
        const char* name;
        int32_t arg0, arg1, result;
    };
    // The arguments are not always those passed in: GetUnitID logs the value it delivered,
    // SetButtonCallBack logs 1 for an installed call-back, and Measure logs the output mode. The
    // result 1 of ButtonPress means that a call-back ran.
    const Expected expected[] = {
        {"DCSC_OpenConnection", 0, 0, DCSC_OK},
        {"DCSC_GetUnitID", 12345, 0, DCSC_OK},
        {"DCSC_SetButtonCallBack", 1, 0, DCSC_OK},
        {"DCSC_SetAutoTrigger", 2, 17, DCSC_OK},
        {"DCSC_SetOutputMode", 32, 0, DCSC_OK},
        {"DCSC_Measure", 32, 0, DCSC_OK},
        {"DCSC_Calibrate", 1, 0, DCSC_ERR_CALIBRATION},
        {"DCSC_GetErrorMessage", DCSC_ERR_CALIBRATION, 128, DCSC_OK},
        {"ButtonPress", DCSC_BUTTON_END_SCAN, 0, 1},
        {"DCSC_CloseConnection", 0, 0, DCSC_OK},
    };
    const std::vector<dcsim_call> log = CallLog();
    ASSERT_EQ(log.size(), std::size(expected));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_STREQ(gSdk->dcsim_function_name(log[i].function), expected[i].name) << i;
        EXPECT_EQ(log[i].args[0], expected[i].arg0) << expected[i].name;
        EXPECT_EQ(log[i].args[1], expected[i].arg1) << expected[i].name;
        EXPECT_EQ(log[i].result, expected[i].result) << expected[i].name;
        EXPECT_EQ(log[i].onButtonThread, 0) << expected[i].name;
        if (i > 0) {
            // Equal stamps are allowed, because two quick calls can fall on the same clock
            // reading.
            EXPECT_GE(log[i].stampNs, log[i - 1].stampNs) << expected[i].name;
        }
    }

    // Stamps follow the monotonic clock, so waits between calls show in them.
    gSdk->dcsim_clear_calls();
    EXPECT_EQ(gSdk->dcsim_call_count(), 0u);
    // The connection is already closed, but the call is still logged and gives the wait its
    // starting stamp.
    gSdk->DCSC_CloseConnection();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    gSdk->DCSC_OpenConnection();
    const std::vector<dcsim_call> waited = CallLog();
    ASSERT_EQ(waited.size(), 2u);
    // sleep_for waits at least the time asked for, so 5 ms gives a lower bound of 5,000,000 ns and
    // no upper one.
    EXPECT_GE(waited[1].stampNs - waited[0].stampNs, 5'000'000);

    dcsim_call call{};
    // The log holds two entries, so index 2 is the first one past the end.
    EXPECT_EQ(gSdk->dcsim_get_call(2, &call), -1);
    EXPECT_EQ(gSdk->dcsim_get_call(0, nullptr), -1);
    EXPECT_STREQ(gSdk->dcsim_function_name(DCSIM_FUNCTION_COUNT), "?");
    EXPECT_STREQ(gSdk->dcsim_function_name(-1), "?");
}

// A program that measures for long keeps the driver loaded for hours: the
// log keeps the latest calls only, which is what the tests read, in order.
TEST_F(DcscdrvSimTest, CallLogStaysBoundedOverManyCyclesAndKeepsTheLatestCalls)
{
    ASSERT_EQ(gSdk->DCSC_OpenConnection(), DCSC_OK);
    ASSERT_EQ(gSdk->DCSC_SetButtonCallBack(ScanStep), DCSC_OK);
    // Each press is one measuring cycle of five calls (ScanStep); three
    // times the log's room and some.
    const size_t cycles = 3 * DCSIM_CALL_LOG_LIMIT / 5 + 7;
    for (size_t i = 0; i < cycles; ++i) gSdk->dcsim_press_button(DCSC_BUTTON_PRESS);
    EXPECT_EQ(gSdk->dcsim_call_count(), static_cast<size_t>(DCSIM_CALL_LOG_LIMIT));

    // The last entry is the last call, and the ones before it come in order.
    gSdk->DCSC_CloseConnection();
    const std::vector<dcsim_call> log = CallLog();
    ASSERT_EQ(log.size(), static_cast<size_t>(DCSIM_CALL_LOG_LIMIT));
    EXPECT_EQ(log.back().function, DCSIM_CLOSE_CONNECTION);
    // The press is logged before the calls made from inside its call-back, so it comes first in a
    // cycle.
    const dcsim_function cycle[] = {DCSIM_BUTTON_PRESS, DCSIM_SET_BUTTON_CALLBACK,
                                    DCSIM_SET_AUTO_TRIGGER, DCSIM_SET_OUTPUT_MODE, DCSIM_MEASURE};
    // The closing call takes the last position, so the final cycle occupies the five before it,
    // from size - 6 to size - 2.
    for (size_t i = 0; i < std::size(cycle); ++i)
        EXPECT_EQ(log[log.size() - 1 - std::size(cycle) + i].function, cycle[i]) << i;
    for (size_t i = 1; i < log.size(); ++i) ASSERT_GE(log[i].stampNs, log[i - 1].stampNs) << i;
    dcsim_call call{};
    // Valid indexes end at the limit minus one, even after many more calls than that were made.
    EXPECT_EQ(gSdk->dcsim_get_call(DCSIM_CALL_LOG_LIMIT, &call), -1);

    // Cleared, it holds what came after.
    gSdk->dcsim_clear_calls();
    gSdk->DCSC_OpenConnection();
    EXPECT_EQ(CallNames(), std::vector<std::string>{"DCSC_OpenConnection"});
}

TEST_F(DcscdrvSimTest, PressOnTheCallersThreadRunsTheInstalledCallbackThere)
{
    // The return value tells whether a call-back ran, and a press needs no open connection.
    EXPECT_EQ(gSdk->dcsim_press_button(DCSC_BUTTON_PRESS), 0) << "no call-back installed";
    ASSERT_EQ(gSdk->DCSC_OpenConnection(), DCSC_OK);
    ASSERT_EQ(gSdk->DCSC_SetButtonCallBack(RecordPress), DCSC_OK);
    EXPECT_EQ(gSdk->dcsim_has_button_callback(), 1);
    EXPECT_EQ(gSdk->dcsim_press_button(DCSC_BUTTON_PRESS), 1);

    // The call-back outlives the connection until it is replaced.
    gSdk->DCSC_CloseConnection();
    EXPECT_EQ(gSdk->dcsim_press_button(DCSC_BUTTON_END_SCAN), 1);
    ASSERT_EQ(gSdk->DCSC_OpenConnection(), DCSC_OK);
    ASSERT_EQ(gSdk->DCSC_SetButtonCallBack(nullptr), DCSC_OK);
    // Installing null removes the call-back, so this press reaches nobody and the rows below stay
    // at two.
    EXPECT_EQ(gSdk->dcsim_press_button(3), 0);

    const std::vector<Press> presses = Presses();
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].status, DCSC_BUTTON_PRESS);
    EXPECT_EQ(presses[1].status, DCSC_BUTTON_END_SCAN);
    for (const Press& press : presses) EXPECT_EQ(press.thread, std::this_thread::get_id());
}

TEST_F(DcscdrvSimTest, AsynchronousPressesRunInOrderOnTheSimulatorsThread)
{
    ASSERT_EQ(gSdk->DCSC_OpenConnection(), DCSC_OK);
    ASSERT_EQ(gSdk->DCSC_SetButtonCallBack(RecordPress), DCSC_OK);
    const int32_t statuses[] = {1, 2, 5, DCSC_BUTTON_END_SCAN};
    for (int32_t status : statuses) gSdk->dcsim_press_button_async(status);
    // The presses run on another thread, so the rows are complete only after this wait.
    gSdk->dcsim_wait_presses();

    const std::vector<Press> presses = Presses();
    ASSERT_EQ(presses.size(), std::size(statuses));
    for (size_t i = 0; i < presses.size(); ++i) {
        EXPECT_EQ(presses[i].status, statuses[i]);
        EXPECT_NE(presses[i].thread, std::this_thread::get_id());
        // Order is guaranteed by one thread working through the presses, not by a thread for each.
        EXPECT_EQ(presses[i].thread, presses[0].thread) << "one button thread";
    }
    for (const dcsim_call& call : CallLog()) {
        if (call.function == DCSIM_BUTTON_PRESS) {
            EXPECT_EQ(call.onButtonThread, 1);
        }
    }

    // A reset delivers what is still pending before it clears the state.
    gSdk->dcsim_press_button_async(9);
    gSdk->dcsim_reset();
    // The reset clears the driver's state and not gPresses, which belongs to the test, so the four
    // earlier rows remain and the pending press makes five.
    EXPECT_EQ(Presses().size(), std::size(statuses) + 1);
}

// A call-back that calls back into the driver must not deadlock, on either thread.
TEST_F(DcscdrvSimTest, CallbackMayCallBackIntoTheDriver)
{
    for (bool onButtonThread : {false, true}) {
        SCOPED_TRACE(onButtonThread ? "simulator's thread" : "caller's thread");
        // The first pass must leave nothing behind for the second. As in SetUp, the reset runs
        // before the rows are cleared and without the mutex held.
        gSdk->dcsim_reset();
        {
            std::lock_guard<std::mutex> lock(gPressMutex);
            gPresses.clear();
        }
        ASSERT_EQ(gSdk->DCSC_OpenConnection(), DCSC_OK);
        ASSERT_EQ(gSdk->DCSC_SetButtonCallBack(ScanStep), DCSC_OK);
        const float xs[] = {10.0f, 20.0f, 30.0f};
        gSdk->dcsim_queue_measurement(DCSC_OK, xs[0], 0.0f, 0.0f);
        gSdk->dcsim_queue_measurement(DCSC_WARN_MOTION, xs[1], 0.0f, 0.0f);
        gSdk->dcsim_queue_measurement(DCSC_OK, xs[2], 0.0f, 0.0f);
        // Drops the opening and installing calls from the log but keeps the queued measurements,
        // so the log will hold the three cycles alone.
        gSdk->dcsim_clear_calls();
        for (int i = 0; i < 3; ++i) {
            if (onButtonThread)
                gSdk->dcsim_press_button_async(DCSC_BUTTON_PRESS);
            else
                gSdk->dcsim_press_button(DCSC_BUTTON_PRESS);
        }
        // Needed for the pass on the simulator's thread; in the other pass the presses have
        // already finished.
        gSdk->dcsim_wait_presses();

        const std::vector<Press> presses = Presses();
        ASSERT_EQ(presses.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // The values match in order, so each press took exactly one measurement from the
            // queue.
            EXPECT_EQ(presses[i].x, xs[i]);
            EXPECT_EQ(presses[i].measureResult, i == 1 ? DCSC_WARN_MOTION : DCSC_OK);
        }
        const std::vector<std::string> step = {"ButtonPress", "DCSC_SetButtonCallBack",
                                               "DCSC_SetAutoTrigger", "DCSC_SetOutputMode",
                                               "DCSC_Measure"};
        std::vector<std::string> expected;
        // Three presses of five entries give 15 names, and an extra or missing driver call would
        // break the comparison.
        for (int i = 0; i < 3; ++i) expected.insert(expected.end(), step.begin(), step.end());
        EXPECT_EQ(CallNames(), expected);
        // Calls made inside the call-back carry the mark of the thread it runs on, not just the
        // press itself.
        for (const dcsim_call& call : CallLog())
            EXPECT_EQ(call.onButtonThread, onButtonThread ? 1 : 0)
                << gSdk->dcsim_function_name(call.function);
    }
}

}  // namespace
