// Command codes of the message protocol between the user interface and the
// application library, and the instrument status codes that travel in the
// data of the status messages. The comment after each code says which way it
// travels: "to library" through CallApp, "from library" through the user
// interface's receiver, "within UI" through CallUI.
#pragma once

#include <cstdint>

enum eKxMessageCmd : int32_t {
    // General
    CmdIdle = 0,        // both
    CmdItemUpdate = 3,  // from library
    CmdOpenFile = 6,    // to library
    CmdExport = 7,      // to library
    CmdOutputFile = 9,  // to library
    CmdQuit = 12,       // both

    // Framework
    CmdInfoMessage = 1000,        // from library
    CmdAlertMessage = 1001,       // from library
    CmdErrorMessage = 1002,       // from library
    CmdAskYesNo = 1003,           // from library
    CmdAskOkCancel = 1004,        // from library
    CmdGuiSetting = 1005,         // both
    CmdDialogResult = 1006,       // to library
    CmdSaveFileDialog = 1007,     // from library
    CmdOpenFileDialog = 1008,     // from library
    CmdOpenFilesDialog = 1009,    // from library
    CmdShowSplash = 1010,         // from library
    CmdShowSplash2 = 1011,        // from library
    CmdSavePrefs = 1012,          // to library
    CmdPrefValue = 1013,          // both
    CmdTranslate = 1014,          // both
    CmdChoiceDialog = 1015,       // from library
    CmdAppDataValue = 1016,       // both
    CmdMessageBox = 1017,         // from library
    CmdGlobalDataValue = 1018,    // both
    CmdAskYesNoDefaultNo = 1022,  // from library
    CmdCloseWindow = 1101,        // both
    CmdSetTitle = 1103,           // from library
    CmdReconnectDevice = 1104,    // from library
    CmdShowHelp = 1111,           // to library
    CmdUICommand = 1112,          // from library
    CmdRaiseWindow = 1115,        // from library

    // Patch charts
    CmdSecondaryTarget = 3010,    // from library
    CmdPatchColors = 3011,        // from library
    CmdMeasureStatusLine = 3012,  // from library
    CmdPatchEvent = 3013,         // both
    CmdMarkPatches = 3014,        // from library
    CmdReferenceColors = 3021,    // from library

    // Measuring and instruments
    CmdMonitorStartStop = 4101,     // to library
    CmdMonitorInterval = 4105,      // to library
    CmdGraphCommands = 4331,        // from library
    CmdGraphClick = 4332,           // to library
    CmdMeasureMode = 4601,          // both
    CmdDeviceStatus = 4602,         // from library
    CmdCurrentStatusText = 4603,    // from library
    CmdPatchClicked = 4605,         // to library
    CmdMeasurementState = 4607,     // from library
    CmdOverrideMeasureTest = 4609,  // from library
    CmdDeviceMeasuring = 4610,      // both
    CmdDeviceOptionsDialog = 4611,  // both
    CmdDeviceOptions = 4612,        // both
    CmdDeviceOption = 4613,         // both
    CmdHeadMotion = 4614,           // to library
    CmdOptionsDialogShown = 4615,   // to library

    // Start-up and limits
    CmdStartup = 5480,     // both
    CmdMaxPatches = 5481,  // to library

    // Instrument lists
    CmdAddDevice = 7001,        // from library
    CmdSelectDevice = 7002,     // both
    CmdDeviceSubChoice = 7005,  // to library
    CmdConditionList = 7007,    // from library
    CmdSelectCondition = 7008,  // both
    CmdDeviceListDone = 7009,   // from library

    // Main window, evaluation, report, PSO jobs and start
    CmdCreateMainWindow = 8100,  // from library
    CmdJobInfo = 8101,           // both
    CmdEvaluation = 8102,        // both
    CmdReport = 8103,            // both
    CmdSaveReport = 8104,        // to library
    CmdMeasureStartStop = 8105,  // to library
    CmdEvaluationMethod = 8106,  // both
    CmdTestChart = 8107,         // both
    CmdReference = 8108,         // both
    CmdEcho = 8109,              // both
    CmdWhiteMode = 8111,         // to library
    CmdEnableExport = 8112,      // from library
    CmdOutputProfile = 8113,     // both
    CmdProfileList = 8114,       // from library
    CmdPSODialogs = 8120,        // from library, within UI
    CmdPSOLayout = 8121,         // both
    CmdPSOLayoutsSave = 8122,    // to library
    CmdPSOLayoutDelete = 8123,   // to library
    CmdPSOJob = 8124,            // both
    CmdPSOJobSave = 8125,        // to library
    CmdPSOJobOpen = 8127,        // to library
    CmdPSOWedgeSave = 8128,      // to library
    CmdPSOJobHeader = 8129,      // from library
    CmdPSOJobRows = 8130,        // from library
    CmdPSOWedgeRow = 8131,       // both
    CmdPSOWedgeStatus = 8132,    // from library
    CmdPSORowStatus = 8133,      // from library
    CmdPSOAutosave = 8134,       // both
    CmdPSOJobList = 8135,        // to library
    CmdPSOJobDefaults = 8136,    // from library
    CmdPSODrop = 8137,           // to library
    CmdStart = 8190,             // from library

    // Tone-value increase
    CmdTVISelection = 8200,  // both
    CmdTVIResult = 8201,     // from library
    CmdTVIInReport = 8202,   // both
    CmdPolarization = 8203,  // both

    // Instrument fields
    CmdDeviceSerial = 10709,      // from library
    CmdDeviceFilter = 10710,      // from library
    CmdCalibrationState = 10711,  // from library
};

// The data2 of 4615 for an option dialog hidden and shown, and the data of
// 8127 for a job closed.
constexpr int32_t kKxOptionsDialogHidden = 0;
constexpr int32_t kKxOptionsDialogShown = 1;
constexpr int32_t kKxJobClosed = 0;

// What a window tells the library as it goes: an option dialog hidden, a job
// closed. The library's close of the window does not hold it back, as it
// stops the window's own flows: the library hears of the change it made.
// After its quit nothing of it is sent.
constexpr bool KxIsToldOnTheWayOut(int32_t cmd, int32_t data, int32_t data2)
{
    return (cmd == CmdOptionsDialogShown && data2 == kKxOptionsDialogHidden) ||
           (cmd == CmdPSOJobOpen && data == kKxJobClosed);
}

// Instrument status, carried in the data of 1000, 4602 and 10711 (and, for
// kKxDeviceError, of 1001 and 1002).
enum eKxDeviceStatus : int32_t {
    kKxDeviceChangePage = -1,  // the text goes in a box titled "Change page"
    kKxDeviceNotFound = 8,
    kKxDeviceConnected = 34,
    kKxDeviceKeepText = 87,  // the status text stays as it is
    kKxDeviceCalibrated = 204,
    kKxDeviceNotConnected = 403,
    kKxDeviceMeasured = 404,
    kKxDeviceMeasureReset = 405,      // the status text stays
    kKxDeviceMeasuredKept = 406,      // the next reset asks no transfer question
    kKxDeviceMeasureResetText = 407,  // as 405, with a new status text
    kKxDeviceAttached = 409,
    kKxDeviceError = 410,  // with 1001 or 1002; clears the calibrated state
};
