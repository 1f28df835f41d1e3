/*
 * Turns one status message of the instrument into a set of changes for the Measure page and
 * updates the flags that carry over to the next message. A calibration message sets its flag
 * first, because the connected case reads it. One switch then fills in labels, pictures and
 * enabled states, and separate tests on the same status handle completion, resets and the
 * measured-chart text.
 */
#include "KxDeviceStatusRules.h"

#include "KxMessageCmd.h"
#include "KxTEPOIds.h"

namespace {

// 10711 reports the calibration itself in its data.
constexpr int32_t kCalibrationDone = 1;

const KxKeyedText kConnectLabel = {"PATDeviceConnectBtn", "Connect"};
const KxKeyedText kDisconnectLabel = {"PATDeviceDisconnectBtn", "Disconnect"};

}  // namespace

KxDeviceStatusChange KxDeviceStatusStep(KxDeviceFlags& flags, int32_t cmd, int32_t status)
{
    KxDeviceStatusChange change;
    if (cmd == CmdCalibrationState)
        flags.calibrated = status == kCalibrationDone;

    switch (status) {
    case kKxDeviceChangePage:
        change.changePageBox = true;
        // Returning here leaves measureText at kKeep; the end of the function would set it to
        // kShowMessage.
        return change;
    case kKxDeviceConnected:
        flags.connected = true;
        change.connectLabel = kDisconnectLabel;
        change.statusText = flags.calibrated
                                ? KxKeyedText{"PATDeviceCalibratedStr", "Ready to measure"}
                                : KxKeyedText{"PATDeviceConnectedStr", "Connected"};
        change.statusPicture = kPATBitmapLargeGreenTick;
        // connected was set just above, so calibration alone decides here.
        change.modesEnabled = flags.calibrated && flags.connected;
        break;
    case kKxDeviceNotConnected:
    case kKxDeviceNotFound:
        flags.connected = false;
        flags.calibrated = false;
        change.connectLabel = kConnectLabel;
        if (status == kKxDeviceNotFound) {
            change.statusText = KxKeyedText{"PATDeviceNotFoundStr", "Not found"};
            change.clearInstrumentFields = true;
            // The button stays disabled until kKxDeviceAttached enables it again;
            // kKxDeviceNotConnected does not touch it.
            change.connectEnabled = false;
        } else {
            change.statusText = KxKeyedText{"PATDeviceNotConnectedStr", "Not connected"};
            change.measureText = KxMeasureTextChange::kClear;
        }
        change.statusPicture = kPATBitmapNotConnected;
        // connected has just been cleared, so this disables the choices.
        change.modesEnabled = flags.connected;
        change.releaseOptionsDialog = true;
        break;
    case kKxDeviceAttached:
        change.statusText = KxKeyedText{"PATDeviceAttachedStr", "Device attached"};
        change.connectEnabled = true;
        break;
    default:
        break;
    }

    if (status == kKxDeviceMeasured || status == kKxDeviceMeasuredKept)
        change.completed = true;
    if (status == kKxDeviceMeasureReset || status == kKxDeviceMeasureResetText) {
        // After a 406, a 405 leaves the completion standing and uses up the flag; a second 405
        // undoes it. The summary is disabled both times.
        if (flags.ignoreNextReset)
            flags.ignoreNextReset = false;
        else
            change.resetCompleted = true;
        change.disableSummary = true;
    }
    if (status == kKxDeviceMeasuredKept)
        flags.ignoreNextReset = true;
    else if (status == kKxDeviceMeasureResetText)
        flags.ignoreNextReset = false;
    if (status == kKxDeviceCalibrated)
        flags.calibrated = true;

    // 87 and 405 leave the measured-chart text as it is; 403 has emptied it.
    if (status != kKxDeviceKeepText && status != kKxDeviceNotConnected &&
        status != kKxDeviceMeasureReset)
        change.measureText = KxMeasureTextChange::kShowMessage;
    return change;
}
