// Fuzz target for the instrument plug-in's key-value protocol, whose
// arguments all come from the host: the key, the value, the answer buffer
// and its size. The first byte picks a key the plug-in knows (or, past
// them, takes the text as the key), the second leaves the key, the value or
// the buffer out, the next two give the buffer's size as a signed 16-bit
// number; the rest is the value text, up to its first NUL.
//
// A call either answers or is refused with the plug-in's own error; it
// never writes a byte at or beyond the size it was given; an answer ends
// within the buffer; a missing key is refused; a key that no one knows is
// answered with the empty text where there is room for it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "KxMeasDeviceDatacolor.h"
#include "KxObject.h"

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
constexpr uint8_t kNoKey = 1;
constexpr uint8_t kNoValue = 2;
constexpr uint8_t kNoBuffer = 4;

// Bytes past the given size that must stay as they were.
constexpr size_t kGuard = 64;
constexpr uint8_t kUntouched = 0xA5;

bool KnownKey(const std::string& key)
{
    for (const char* known : kKeys)
        if (key == known)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    static KxMeasDeviceDatacolor device;
    const char* text = reinterpret_cast<const char*>(data + 4);
    const std::string value(text, strnlen(text, size - 4));
    const std::string key = data[0] < kKeyCount ? kKeys[data[0]] : value;
    const uint8_t left = data[1];
    const long resultSize = static_cast<int16_t>(static_cast<uint16_t>(data[2] | data[3] << 8));

    const size_t room = resultSize > 0 ? static_cast<size_t>(resultSize) : 0;
    std::vector<uint8_t> buffer(room + kGuard, kUntouched);
    char* result = (left & kNoBuffer) != 0 ? nullptr : reinterpret_cast<char*>(buffer.data());
    const char* keyArgument = (left & kNoKey) != 0 ? nullptr : key.c_str();
    const char* valueArgument = (left & kNoValue) != 0 ? nullptr : value.c_str();

    bool answered = true;
    try {
        device.ReadWrite(keyArgument, valueArgument, result, resultSize);
    } catch (const KxError& error) {
        answered = false;
        Require(error.GetFile() != nullptr &&
                (std::strcmp(error.GetFile(), "MeasDevice.cpp") == 0 ||
                 std::strcmp(error.GetFile(), "MeasDeviceDatacolor.cpp") == 0));
    }
    if (keyArgument == nullptr)
        Require(!answered);
    for (size_t i = room; i < buffer.size(); ++i) Require(buffer[i] == kUntouched);
    if (answered && result != nullptr && room > 0 && buffer[0] != kUntouched)
        Require(std::memchr(buffer.data(), 0, room) != nullptr);
    if (answered && result != nullptr && room > 0 && keyArgument != nullptr && !KnownKey(key))
        Require(buffer[0] == 0);
    return 0;
}
