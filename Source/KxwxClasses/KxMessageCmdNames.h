// The names of the command codes, as the stand-in's rules, scenarios and
// transcripts write them: a file that says CmdSelectDevice reads better than
// one that says 7002. Kept beside the enumeration, in its order; a unit test
// reads KxMessageCmd.h and fails when a code is missing here.
#pragma once

#include <cstdint>
#include <string_view>

#include "KxCodeNames.h"
#include "KxMessageCmd.h"

// Translates between command codes and their written names, in both directions, from one constant
// table. Each entry is built from the enumerator itself, so the numeric value stays in the
// enumeration alone and a renumbered command needs no edit here. The two functions below hand this
// same table to the shared lookup helpers, one searching by name and the other by code, so an
// entry added here serves both directions at once. The array takes its length from its entries and
// is fixed at compile time, so nothing has to be set up before the first lookup.
inline constexpr KxCodeName kKxMessageCmdNames[] = {
    KX_CODE_NAME(CmdIdle),
    KX_CODE_NAME(CmdItemUpdate),
    KX_CODE_NAME(CmdOpenFile),
    KX_CODE_NAME(CmdExport),
    KX_CODE_NAME(CmdOutputFile),
    KX_CODE_NAME(CmdQuit),
    KX_CODE_NAME(CmdInfoMessage),
    KX_CODE_NAME(CmdAlertMessage),
    KX_CODE_NAME(CmdErrorMessage),
    KX_CODE_NAME(CmdAskYesNo),
    KX_CODE_NAME(CmdAskOkCancel),
    KX_CODE_NAME(CmdGuiSetting),
    KX_CODE_NAME(CmdDialogResult),
    KX_CODE_NAME(CmdSaveFileDialog),
    KX_CODE_NAME(CmdOpenFileDialog),
    KX_CODE_NAME(CmdOpenFilesDialog),
    KX_CODE_NAME(CmdShowSplash),
    KX_CODE_NAME(CmdShowSplash2),
    KX_CODE_NAME(CmdSavePrefs),
    KX_CODE_NAME(CmdPrefValue),
    KX_CODE_NAME(CmdTranslate),
    KX_CODE_NAME(CmdChoiceDialog),
    KX_CODE_NAME(CmdAppDataValue),
    KX_CODE_NAME(CmdMessageBox),
    KX_CODE_NAME(CmdGlobalDataValue),
    KX_CODE_NAME(CmdAskYesNoDefaultNo),
    KX_CODE_NAME(CmdCloseWindow),
    KX_CODE_NAME(CmdSetTitle),
    KX_CODE_NAME(CmdReconnectDevice),
    KX_CODE_NAME(CmdShowHelp),
    KX_CODE_NAME(CmdUICommand),
    KX_CODE_NAME(CmdRaiseWindow),
    KX_CODE_NAME(CmdSecondaryTarget),
    KX_CODE_NAME(CmdPatchColors),
    KX_CODE_NAME(CmdMeasureStatusLine),
    KX_CODE_NAME(CmdPatchEvent),
    KX_CODE_NAME(CmdMarkPatches),
    KX_CODE_NAME(CmdReferenceColors),
    KX_CODE_NAME(CmdMonitorStartStop),
    KX_CODE_NAME(CmdMonitorInterval),
    KX_CODE_NAME(CmdGraphCommands),
    KX_CODE_NAME(CmdGraphClick),
    KX_CODE_NAME(CmdMeasureMode),
    KX_CODE_NAME(CmdDeviceStatus),
    KX_CODE_NAME(CmdCurrentStatusText),
    KX_CODE_NAME(CmdPatchClicked),
    KX_CODE_NAME(CmdMeasurementState),
    KX_CODE_NAME(CmdOverrideMeasureTest),
    KX_CODE_NAME(CmdDeviceMeasuring),
    KX_CODE_NAME(CmdDeviceOptionsDialog),
    KX_CODE_NAME(CmdDeviceOptions),
    KX_CODE_NAME(CmdDeviceOption),
    KX_CODE_NAME(CmdHeadMotion),
    KX_CODE_NAME(CmdOptionsDialogShown),
    KX_CODE_NAME(CmdStartup),
    KX_CODE_NAME(CmdMaxPatches),
    KX_CODE_NAME(CmdAddDevice),
    KX_CODE_NAME(CmdSelectDevice),
    KX_CODE_NAME(CmdDeviceSubChoice),
    KX_CODE_NAME(CmdConditionList),
    KX_CODE_NAME(CmdSelectCondition),
    KX_CODE_NAME(CmdDeviceListDone),
    KX_CODE_NAME(CmdCreateMainWindow),
    KX_CODE_NAME(CmdJobInfo),
    KX_CODE_NAME(CmdEvaluation),
    KX_CODE_NAME(CmdReport),
    KX_CODE_NAME(CmdSaveReport),
    KX_CODE_NAME(CmdMeasureStartStop),
    KX_CODE_NAME(CmdEvaluationMethod),
    KX_CODE_NAME(CmdTestChart),
    KX_CODE_NAME(CmdReference),
    KX_CODE_NAME(CmdEcho),
    KX_CODE_NAME(CmdWhiteMode),
    KX_CODE_NAME(CmdEnableExport),
    KX_CODE_NAME(CmdOutputProfile),
    KX_CODE_NAME(CmdProfileList),
    KX_CODE_NAME(CmdPSODialogs),
    KX_CODE_NAME(CmdPSOLayout),
    KX_CODE_NAME(CmdPSOLayoutsSave),
    KX_CODE_NAME(CmdPSOLayoutDelete),
    KX_CODE_NAME(CmdPSOJob),
    KX_CODE_NAME(CmdPSOJobSave),
    KX_CODE_NAME(CmdPSOJobOpen),
    KX_CODE_NAME(CmdPSOWedgeSave),
    KX_CODE_NAME(CmdPSOJobHeader),
    KX_CODE_NAME(CmdPSOJobRows),
    KX_CODE_NAME(CmdPSOWedgeRow),
    KX_CODE_NAME(CmdPSOWedgeStatus),
    KX_CODE_NAME(CmdPSORowStatus),
    KX_CODE_NAME(CmdPSOAutosave),
    KX_CODE_NAME(CmdPSOJobList),
    KX_CODE_NAME(CmdPSOJobDefaults),
    KX_CODE_NAME(CmdPSODrop),
    KX_CODE_NAME(CmdStart),
    KX_CODE_NAME(CmdTVISelection),
    KX_CODE_NAME(CmdTVIResult),
    KX_CODE_NAME(CmdTVIInReport),
    KX_CODE_NAME(CmdPolarization),
    KX_CODE_NAME(CmdDeviceSerial),
    KX_CODE_NAME(CmdDeviceFilter),
    KX_CODE_NAME(CmdCalibrationState),
};

// The code of a name, or false when no code has that name.
inline bool KxMessageCmdByName(std::string_view name, int32_t& cmd)
{
    // The helper's result is passed straight on, and the code comes back through cmd. Test the
    // result before using cmd: CmdIdle is 0, so a zero in cmd can't serve as a sign that the name
    // was unknown. For example, CmdSelectDevice gives true and 7002.
    return KxCodeByName(kKxMessageCmdNames, name, cmd);
}

// The name of a code, or null when the code has none.
inline const char* KxMessageCmdNameOf(int32_t cmd)
{
    // The parameter is a plain int32_t, so a number outside the enumeration can be asked for as
    // well. Check for null before printing or building a string from the result. The codes in the
    // table are all different, so a code has at most one name: 7002 gives CmdSelectDevice.
    // Instrument status values are not in the table; 404, a status but no command, gives null.
    return KxNameOfCode(kKxMessageCmdNames, cmd);
}
