// Fuzz target for how the Measure page follows the instrument's status: a
// run of status messages (each two bytes: the message, then the status,
// picked from what the library sends or taken as a raw number) applied one
// after the other to the instrument flags.
//
// After each message: a "Change page" status brings the box and nothing
// else; connecting, losing and finding the instrument set the connected flag
// and the calibration follows; the measurement modes are never offered
// without a connected, calibrated instrument, and a connected one says it is
// ready exactly when calibrated; a measurement is completed or undone, never
// both, and a reset right after a measurement kept without its question is
// only absorbed; a status the page does not know changes no flag and nothing
// but the measured-chart text. Each status brings exactly its own texts,
// picture, enabled states and what it does to the measured-chart text
// (the table below).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "FuzzSupport.h"
#include "KxDeviceStatusRules.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"

namespace {

using kxfuzz::Require;

const int32_t kCommands[] = {CmdInfoMessage, CmdDeviceStatus, CmdCalibrationState};
const int32_t kStatuses[] = {
    kKxDeviceChangePage,   kKxDeviceNotFound,         kKxDeviceConnected, kKxDeviceKeepText,
    kKxDeviceCalibrated,   kKxDeviceNotConnected,     kKxDeviceMeasured,  kKxDeviceMeasureReset,
    kKxDeviceMeasuredKept, kKxDeviceMeasureResetText, kKxDeviceAttached,  kKxDeviceError};
// 10711's data when the calibration is done.
constexpr int32_t kCalibrationDone = 1;
constexpr size_t kCount = sizeof kStatuses / sizeof kStatuses[0];

bool Known(int32_t status)
{
    for (int32_t known : kStatuses)
        if (known == status)
            return true;
    return false;
}

bool Is(int32_t status, std::initializer_list<int32_t> among)
{
    for (int32_t one : among)
        if (one == status)
            return true;
    return false;
}

// A byte picks a known status, or stands for itself read as a signed number
// or as one far away.
int32_t StatusOf(uint8_t byte)
{
    if (byte < kCount)
        return kStatuses[byte];
    if (byte >= 0xF0)
        return static_cast<int32_t>(0x80000000u | byte);
    return static_cast<int32_t>(byte) - 128;
}

// What a known status shows, whatever the flags: the connect button's label
// and enabled state, the status text's key and picture, the instrument
// fields emptied, the Evaluation pages disabled, and the measured-chart text.
constexpr unsigned long kNoPicture = ~0ul;
struct StatusLook {
    int32_t status;
    const char* connectLabel;  // a key, or null for none
    int connectEnabled;        // -1 none, 0 disabled, 1 enabled
    const char* statusKey;     // null for none; 34's depends on the calibration
    unsigned long picture;
    bool clearFields;
    bool disableSummary;
    KxMeasureTextChange measureText;
};
const StatusLook kLooks[] = {
    {kKxDeviceNotFound, "PATDeviceConnectBtn", 0, "PATDeviceNotFoundStr", kPATBitmapNotConnected,
     true, false, KxMeasureTextChange::kShowMessage},
    {kKxDeviceConnected, "PATDeviceDisconnectBtn", -1, nullptr, kPATBitmapLargeGreenTick, false,
     false, KxMeasureTextChange::kShowMessage},
    {kKxDeviceKeepText, nullptr, -1, nullptr, kNoPicture, false, false, KxMeasureTextChange::kKeep},
    {kKxDeviceCalibrated, nullptr, -1, nullptr, kNoPicture, false, false,
     KxMeasureTextChange::kShowMessage},
    {kKxDeviceNotConnected, "PATDeviceConnectBtn", -1, "PATDeviceNotConnectedStr",
     kPATBitmapNotConnected, false, false, KxMeasureTextChange::kClear},
    {kKxDeviceMeasured, nullptr, -1, nullptr, kNoPicture, false, false,
     KxMeasureTextChange::kShowMessage},
    {kKxDeviceMeasureReset, nullptr, -1, nullptr, kNoPicture, false, true,
     KxMeasureTextChange::kKeep},
    {kKxDeviceMeasuredKept, nullptr, -1, nullptr, kNoPicture, false, false,
     KxMeasureTextChange::kShowMessage},
    {kKxDeviceMeasureResetText, nullptr, -1, nullptr, kNoPicture, false, true,
     KxMeasureTextChange::kShowMessage},
    {kKxDeviceAttached, nullptr, 1, "PATDeviceAttachedStr", kNoPicture, false, false,
     KxMeasureTextChange::kShowMessage},
    {kKxDeviceError, nullptr, -1, nullptr, kNoPicture, false, false,
     KxMeasureTextChange::kShowMessage},
};

bool SameKey(const std::optional<KxKeyedText>& shown, const char* key)
{
    return shown ? key != nullptr && std::strcmp(shown->key, key) == 0 : key == nullptr;
}

void CheckLook(const KxDeviceStatusChange& change, int32_t status)
{
    for (const StatusLook& look : kLooks) {
        if (look.status != status)
            continue;
        Require(SameKey(change.connectLabel, look.connectLabel));
        Require(look.connectEnabled < 0 ? !change.connectEnabled
                                        : change.connectEnabled &&
                                              *change.connectEnabled == (look.connectEnabled == 1));
        if (status != kKxDeviceConnected)
            Require(SameKey(change.statusText, look.statusKey));
        Require(look.picture == kNoPicture
                    ? !change.statusPicture
                    : change.statusPicture && *change.statusPicture == look.picture);
        Require(change.clearInstrumentFields == look.clearFields);
        Require(change.disableSummary == look.disableSummary);
        Require(change.measureText == look.measureText);
        // Losing the instrument takes the measurement modes and the option
        // dialog with it; no other status but a connection touches them.
        const bool lost = Is(status, {kKxDeviceNotConnected, kKxDeviceNotFound});
        Require(change.releaseOptionsDialog == lost);
        if (status != kKxDeviceConnected)
            Require(lost ? change.modesEnabled && !*change.modesEnabled : !change.modesEnabled);
        return;
    }
}

// Whether a status leaves every control of the page, the measurement and
// the option dialog as they are (the measured-chart text aside).
bool NoControlChanges(const KxDeviceStatusChange& change)
{
    return !change.connectLabel && !change.connectEnabled && !change.statusText &&
           !change.statusPicture && !change.modesEnabled && !change.completed &&
           !change.resetCompleted && !change.clearInstrumentFields &&
           !change.releaseOptionsDialog && !change.disableSummary;
}

void CheckStep(KxDeviceFlags& flags, int32_t cmd, int32_t status)
{
    const KxDeviceFlags before = flags;
    const KxDeviceStatusChange change = KxDeviceStatusStep(flags, cmd, status);
    const bool calibrationReport = cmd == CmdCalibrationState;

    Require(change.changePageBox == (status == kKxDeviceChangePage));
    if (change.changePageBox) {
        Require(NoControlChanges(change) && change.measureText == KxMeasureTextChange::kKeep);
        Require(flags.connected == before.connected &&
                flags.ignoreNextReset == before.ignoreNextReset);
        return;
    }

    // The connection.
    if (status == kKxDeviceConnected)
        Require(flags.connected);
    else if (Is(status, {kKxDeviceNotConnected, kKxDeviceNotFound}))
        Require(!flags.connected && !flags.calibrated && change.releaseOptionsDialog);
    else
        Require(flags.connected == before.connected);

    // The calibration.
    if (status == kKxDeviceCalibrated)
        Require(flags.calibrated);
    else if (!Is(status, {kKxDeviceNotConnected, kKxDeviceNotFound}))
        Require(flags.calibrated ==
                (calibrationReport ? status == kCalibrationDone : before.calibrated));

    // What the page offers.
    if (change.modesEnabled && *change.modesEnabled)
        Require(flags.connected && flags.calibrated);
    if (status == kKxDeviceConnected) {
        Require(change.modesEnabled && *change.modesEnabled == flags.calibrated);
        Require(change.statusText &&
                (std::strcmp(change.statusText->key, "PATDeviceCalibratedStr") == 0) ==
                    flags.calibrated);
    }

    // The measurement.
    Require(!(change.completed && change.resetCompleted));
    Require(change.completed == Is(status, {kKxDeviceMeasured, kKxDeviceMeasuredKept}));
    const bool reset = Is(status, {kKxDeviceMeasureReset, kKxDeviceMeasureResetText});
    Require(change.resetCompleted == (reset && !before.ignoreNextReset));
    if (status == kKxDeviceMeasuredKept)
        Require(flags.ignoreNextReset);
    else if (reset)
        Require(!flags.ignoreNextReset);
    else
        Require(flags.ignoreNextReset == before.ignoreNextReset);

    CheckLook(change, status);

    // A status the page does not know.
    if (!Known(status)) {
        Require(flags.connected == before.connected);
        Require(NoControlChanges(change));
        Require(change.measureText == KxMeasureTextChange::kShowMessage);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxDeviceFlags flags;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t which = data[i];
        const int32_t cmd =
            which < 3 ? kCommands[which] : static_cast<int32_t>(which) * 1000 + data[i + 1];
        CheckStep(flags, cmd, StatusOf(data[i + 1]));
    }
    return 0;
}
