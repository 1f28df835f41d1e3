// Fuzz target for the instrument plug-in's key-value protocol, whose
// arguments all come from the host: the key, the value, the answer buffer
// and its size. The first byte picks a key the plug-in knows (or, past
// them, takes the text as the key); the second leaves the key, the value or
// the buffer out and sets up the device (below); the next two give the
// buffer's size as a signed 16-bit number; the rest is the value text, up
// to its first NUL.
//
// The device is a new one for each input, on the simulated driver. Bits of
// the second byte open it on an instrument of one of the two types (or of a
// type no one knows), switch scanning on and scan a strip, or press the
// button in spot mode; the identity and the number of patches come from the
// size bytes.
//
// Each call answers or is refused exactly as the key's table says, in the
// order the table checks: the error of a buffer that is too small exactly
// when it cannot hold the answer (or the size the table names), the answer
// itself with its NUL and nothing else written, nothing at all written by a
// refusal, which is also the last error. The keys that change the device
// are checked by what it says afterwards: the strip width, scanning, the
// strip data it hands out, the button read once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "KxMeasDeviceDatacolor.h"
#include "KxObject.h"
#include "KxVector.h"
#include "dcscdrv_sim.h"

namespace {

using kxfuzz::Require;

const char* const kKeys[] = {"SerialNumber",
                             "FirmwareVersion",
                             "TileID",
                             "Name",
                             "SupportsMode",
                             "NeedsWhiteCalibration",
                             "NeedsBlackCalibration",
                             "Button",
                             "MeasurementReady",
                             "GetStripData",
                             "ClearStripData",
                             "StripWidth",
                             "EnableScanSupport",
                             "ScanSupportEnabled",
                             "LastError",
                             "Lumimeter",
                             "Version",
                             "SupportsDeviceCalibrations",
                             "SupportsMeasurementConditions"};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// What the second byte leaves out.
constexpr uint8_t kNoKey = 0x01;
constexpr uint8_t kNoValue = 0x02;
constexpr uint8_t kNoBuffer = 0x04;
// How it sets the device up: opened, on which instrument, then a scanned
// strip or a press of the button in spot mode.
constexpr uint8_t kOpen = 0x08;
constexpr uint8_t kTypeBits = 0x30;
constexpr int kTypeShift = 4;
constexpr uint8_t kScan = 0x40;
constexpr uint8_t kSpotPress = 0x80;

// The device types the simulated instrument reports, by the two bits.
constexpr int32_t kTypes[] = {2, 1, 0, 7};
constexpr int32_t kType1005 = 1;
constexpr int32_t kTypeSpyder = 2;
// The instrument's identity numbers, and the button statuses of a spot
// press, by the size bytes.
constexpr int32_t kIdentities[] = {
    12345, -1, 0, 7, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
constexpr int32_t kPressStatuses[] = {1, 2, 9999, 10000, -1, std::numeric_limits<int32_t>::min()};
constexpr int kIdentityCount = sizeof kIdentities / sizeof kIdentities[0];
constexpr int kPressCount = sizeof kPressStatuses / sizeof kPressStatuses[0];
constexpr int kMaxPatches = 4;

// The codes of the table's errors.
constexpr uint32_t kArgErr = KxErr::ArgErr;
constexpr uint32_t kTooSmall = KxErr::BufferTooSmall;
constexpr uint32_t kIndexError = KxErr::IndexError;

// Bytes past the given size that must stay as they were.
constexpr size_t kGuard = 64;
constexpr uint8_t kUntouched = 0xA5;
// A buffer that holds every answer.
constexpr long kRoomy = 256;

// What the device is, as the setup made it.
struct DeviceState {
    bool open = false;
    int32_t type = kType1005;  // a new device names itself "datacolor 1005"
    int32_t unitId = 0;
    int32_t firmware = 0;
    int32_t tileId = 0;
    bool scanSupport = false;
    bool scanMode = false;
    int patches = 0;  // scanned patches, patch i measured as (i + 1, 2 (i + 1), 3 (i + 1))
    bool ready = false;
    int32_t button = 0;
};

// What a call must do: refuse with an error, or write an answer (none for
// the keys that answer nothing). A number beyond 32 bits in the value is
// left open by the tables.
struct Outcome {
    uint32_t error = 0;
    std::optional<std::string> answer;
    bool open = false;
};

const Outcome kOpenOutcome = {0, std::nullopt, true};

Outcome Refused(uint32_t code)
{
    return {code, std::nullopt};
}

Outcome Answered(const std::string& text)
{
    return {0, text};
}

// A table's answer after its own size check: with its NUL it must fit.
Outcome Fitting(const std::string& text, long size, uint32_t tooSmall)
{
    if (static_cast<long>(text.size()) + 1 > size)
        return Refused(tooSmall);
    return Answered(text);
}

// A number of a value as the tables read it; none for one beyond 32 bits,
// where the tables say nothing.
std::optional<int32_t> ValueNumber(const char* value)
{
    char* end = nullptr;
    const long long number = std::strtoll(value, &end, 10);
    if (end == value)
        return 0;
    if (number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(number);
}

std::string DeviceName(int32_t type)
{
    return type == kType1005 ? "datacolor 1005" : "Spyder3Print SR";
}

// The key tables of the device class and of the interface it falls back to.
Outcome Expected(const std::string& key, const char* value, const char* result, long size,
                 const DeviceState& device, const std::string& lastError)
{
    const bool noResult = result == nullptr;
    if (key == "SerialNumber" || key == "FirmwareVersion" || key == "TileID") {
        if (noResult)
            return Refused(kArgErr);
        const int32_t n = key == "SerialNumber"
                              ? device.unitId
                              : (key == "FirmwareVersion" ? device.firmware : device.tileId);
        return Fitting(std::to_string(n), size, kTooSmall);
    }
    if (key == "Name") {
        if (size < 50)
            return Refused(kTooSmall);
        if (noResult)
            return Refused(kArgErr);
        return Answered(DeviceName(device.type));
    }
    if (key == "SupportsMode") {
        if (size < 2)
            return Refused(kTooSmall);
        if (noResult || value == nullptr)
            return Refused(kArgErr);
        const std::optional<int32_t> mode = ValueNumber(value);
        if (!mode)
            return kOpenOutcome;
        const bool spot = *mode == KxMeasDevice::kKxMeasModeSpot;
        const bool scan = *mode == KxMeasDevice::kKxMeasModeScan;
        const bool supported =
            (device.type == kType1005 && spot) || (device.type == kTypeSpyder && (spot || scan));
        return Answered(supported ? "1" : "0");
    }
    if (key == "NeedsWhiteCalibration" || key == "NeedsBlackCalibration" ||
        key == "ScanSupportEnabled") {
        if (noResult)
            return Refused(kArgErr);
        const bool yes =
            key == "NeedsWhiteCalibration" || (key == "ScanSupportEnabled" && device.scanSupport);
        return Fitting(yes ? "1" : "0", size, kTooSmall);
    }
    if (key == "Button" || key == "MeasurementReady") {
        if (size < 5)
            return Refused(kTooSmall);
        if (noResult)
            return Refused(kArgErr);
        const int32_t n = key == "Button" ? device.button : (device.ready ? 1 : 0);
        return Fitting(std::to_string(n), size, kTooSmall);
    }
    if (key == "GetStripData" || key == "StripWidth" || key == "EnableScanSupport") {
        if (value == nullptr)
            return Refused(kArgErr);
        const std::optional<int32_t> n = ValueNumber(value);
        if (!n)
            return kOpenOutcome;
        // A negative strip index in scan mode is the matrix's index error.
        if (key == "GetStripData" && device.scanMode && *n < 0)
            return Refused(kIndexError);
        return {};
    }
    if (key == "ClearStripData")
        return {};
    // The interface's own keys.
    if (key == "LastError") {
        if (noResult)
            return Refused(kArgErr);
        if (size < 1)
            return {};
        return Answered(lastError.substr(0, static_cast<size_t>(size) - 1));
    }
    struct Constant {
        const char* key;
        const char* answer;
    };
    static const Constant kConstants[] = {{"Lumimeter", "0"},
                                          {"Version", "23397"},
                                          {"SupportsDeviceCalibrations", "0"},
                                          {"SupportsMeasurementConditions", "0"}};
    for (const Constant& constant : kConstants)
        if (key == constant.key)
            return noResult ? Refused(kArgErr) : Fitting(constant.answer, size, kArgErr);
    // A key no one knows: the empty text where it fits.
    return noResult || size < 1 ? Outcome{} : Answered("");
}

// The answer of a key with a roomy buffer; "!" for a refusal.
std::string Ask(KxMeasDevice& device, const char* key, const char* value = nullptr)
{
    char answer[kRoomy];
    try {
        device.ReadWrite(key, value, answer, kRoomy);
    } catch (const KxError&) {
        return "!";
    }
    return answer;
}

// The strip data the device hands out for patch `index`: the patch's XYZ, an
// empty vector past the last patch, an index error before the first; outside
// scan mode the result stays what it was.
void CheckStripData(KxMeasDevice& device, const DeviceState& state, const char* value)
{
    const int32_t index = *ValueNumber(value);
    KxVector data(0, 0, nullptr);
    device.GetData(data);
    if (!state.scanMode || index >= state.patches) {
        Require(data.GetDim() == 0);
        return;
    }
    const double n = index + 1;
    Require(data.GetDim() == 3 && data[0] == n && data[1] == 2 * n && data[2] == 3 * n);
}

// Opens, scans and presses as the second byte says.
DeviceState SetUp(KxMeasDeviceDatacolor& device, uint8_t setup, uint8_t pick)
{
    DeviceState state;
    // The process-wide flags back to a new process's.
    KxMeasDeviceDatacolor::mScanSupportEnabled = false;
    Ask(device, "Button");
    Ask(device, "ClearStripData");
    if ((setup & kOpen) != 0) {
        state.open = true;
        state.type = kTypes[(setup & kTypeBits) >> kTypeShift];
        state.unitId = kIdentities[pick % kIdentityCount];
        state.firmware = kIdentities[(pick / kIdentityCount) % kIdentityCount];
        state.tileId = kIdentities[(pick / (kIdentityCount * kIdentityCount)) % kIdentityCount];
        dcsim_set_identity(state.unitId, state.firmware, state.tileId, state.type);
        device.Open();
    }
    if ((setup & kScan) != 0) {
        Ask(device, "EnableScanSupport", "1");
        state.scanSupport = true;
        device.SetMode(KxMeasDevice::kKxMeasModeScan);
        state.scanMode = true;
        if (state.open) {
            state.patches = pick % (kMaxPatches + 1);
            for (int i = 1; i <= state.patches; ++i)
                dcsim_queue_measurement(DCSC_OK, static_cast<float>(i), static_cast<float>(2 * i),
                                        static_cast<float>(3 * i));
            for (int i = 0; i < state.patches; ++i) dcsim_press_button(DCSC_BUTTON_PRESS);
            // An ending press with no patch yet would scan one: a strip of
            // none is left without it.
            if (state.patches > 0) {
                dcsim_press_button(DCSC_BUTTON_END_SCAN);
                state.ready = true;
                state.button = 1;
            } else {
                state.button = 0;
            }
            Require(device.GetScanIndex() == state.patches);
        }
    } else if ((setup & kSpotPress) != 0 && state.open) {
        device.SetMode(KxMeasDevice::kKxMeasModeSpot);
        state.button = kPressStatuses[pick % kPressCount];
        dcsim_press_button(state.button);
    }
    return state;
}

// What the device says after a key that changes it.
void CheckEffect(KxMeasDevice& device, const std::string& key, const char* value,
                 const DeviceState& state, bool thrown)
{
    if (key == "Button") {
        // Answered, the press is forgotten; refused, it stays for a later read.
        Require(Ask(device, "Button") == std::to_string(thrown ? state.button : 0));
        return;
    }
    if (thrown)
        return;
    if (key == "StripWidth") {
        Require(device.GetStripWidth() == *ValueNumber(value));
    } else if (key == "EnableScanSupport") {
        Require(Ask(device, "ScanSupportEnabled") == (*ValueNumber(value) == 1 ? "1" : "0"));
    } else if (key == "ClearStripData") {
        Require(device.GetScanIndex() == 0 && Ask(device, "MeasurementReady") == "0");
    } else if (key == "GetStripData") {
        CheckStripData(device, state, value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const char* text = reinterpret_cast<const char*>(data + 4);
    const std::string value(text, strnlen(text, size - 4));
    const std::string key = data[0] < kKeyCount ? kKeys[data[0]] : value;
    const uint8_t left = data[1];
    const long resultSize = static_cast<int16_t>(static_cast<uint16_t>(data[2] | data[3] << 8));

    dcsim_reset();
    KxMeasDeviceDatacolor* device = new KxMeasDeviceDatacolor();
    const DeviceState state = SetUp(*device, left, static_cast<uint8_t>(data[2] ^ data[3]));

    const size_t room = resultSize > 0 ? static_cast<size_t>(resultSize) : 0;
    std::vector<uint8_t> buffer(room + kGuard, kUntouched);
    char* result = (left & kNoBuffer) != 0 ? nullptr : reinterpret_cast<char*>(buffer.data());
    const char* keyArgument = (left & kNoKey) != 0 ? nullptr : key.c_str();
    const char* valueArgument = (left & kNoValue) != 0 ? nullptr : value.c_str();

    const std::string lastError = KxGetLastError().what();
    const Outcome expected =
        keyArgument == nullptr ? Refused(kArgErr)
                               : Expected(key, valueArgument, result, resultSize, state, lastError);
    uint32_t thrown = 0;
    try {
        device->ReadWrite(keyArgument, valueArgument, result, resultSize);
    } catch (const KxError& error) {
        thrown = error.GetCode();
        Require(thrown != 0 && KxGetLastError().GetCode() == thrown);
    }
    if (!expected.open) {
        Require(thrown == expected.error);
        const std::string written = expected.answer ? *expected.answer + '\0' : std::string();
        for (size_t i = 0; i < buffer.size(); ++i)
            Require(buffer[i] ==
                    (i < written.size() ? static_cast<uint8_t>(written[i]) : kUntouched));
        if (keyArgument != nullptr)
            CheckEffect(*device, key, valueArgument, state, thrown != 0);
    }
    // Every byte beyond the size stays as it was, whatever the call did.
    for (size_t i = room; i < buffer.size(); ++i) Require(buffer[i] == kUntouched);
    KxMeasDevice::Delete(device);
    return 0;
}
