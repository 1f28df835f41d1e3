// The names of the command codes, as the stand-in's rules, scenarios and
// transcripts write them: a file that says CmdSelectDevice reads better than
// one that says 7002. Kept beside the enumeration, in its order; a unit test
// reads KxMessageCmd.h and fails when a code is missing here.
#pragma once

#include <cstdint>
#include <string_view>

#include "KxMessageCmd.h"

struct KxMessageCmdName {
    const char* name;
    int32_t cmd;
};

// clang-format off
#define KX_CMD_NAME(cmd) KxMessageCmdName{#cmd, cmd}
// clang-format on
inline constexpr KxMessageCmdName kKxMessageCmdNames[] = {
    KX_CMD_NAME(CmdIdle),
    KX_CMD_NAME(CmdItemUpdate),
    KX_CMD_NAME(CmdOpenFile),
    KX_CMD_NAME(CmdExport),
    KX_CMD_NAME(CmdOutputFile),
    KX_CMD_NAME(CmdQuit),
    KX_CMD_NAME(CmdInfoMessage),
    KX_CMD_NAME(CmdAlertMessage),
    KX_CMD_NAME(CmdErrorMessage),
    KX_CMD_NAME(CmdAskYesNo),
    KX_CMD_NAME(CmdAskOkCancel),
    KX_CMD_NAME(CmdGuiSetting),
    KX_CMD_NAME(CmdDialogResult),
    KX_CMD_NAME(CmdSaveFileDialog),
    KX_CMD_NAME(CmdOpenFileDialog),
    KX_CMD_NAME(CmdOpenFilesDialog),
    KX_CMD_NAME(CmdShowSplash),
    KX_CMD_NAME(CmdShowSplash2),
    KX_CMD_NAME(CmdSavePrefs),
    KX_CMD_NAME(CmdPrefValue),
    KX_CMD_NAME(CmdTranslate),
    KX_CMD_NAME(CmdChoiceDialog),
    KX_CMD_NAME(CmdAppDataValue),
    KX_CMD_NAME(CmdMessageBox),
    KX_CMD_NAME(CmdGlobalDataValue),
    KX_CMD_NAME(CmdAskYesNoDefaultNo),
    KX_CMD_NAME(CmdCloseWindow),
    KX_CMD_NAME(CmdSetTitle),
    KX_CMD_NAME(CmdReconnectDevice),
    KX_CMD_NAME(CmdShowHelp),
    KX_CMD_NAME(CmdUICommand),
    KX_CMD_NAME(CmdRaiseWindow),
    KX_CMD_NAME(CmdSecondaryTarget),
    KX_CMD_NAME(CmdPatchColors),
    KX_CMD_NAME(CmdMeasureStatusLine),
    KX_CMD_NAME(CmdPatchEvent),
    KX_CMD_NAME(CmdMarkPatches),
    KX_CMD_NAME(CmdReferenceColors),
    KX_CMD_NAME(CmdMonitorStartStop),
    KX_CMD_NAME(CmdMonitorInterval),
    KX_CMD_NAME(CmdGraphCommands),
    KX_CMD_NAME(CmdGraphClick),
    KX_CMD_NAME(CmdMeasureMode),
    KX_CMD_NAME(CmdDeviceStatus),
    KX_CMD_NAME(CmdCurrentStatusText),
    KX_CMD_NAME(CmdPatchClicked),
    KX_CMD_NAME(CmdMeasurementState),
    KX_CMD_NAME(CmdOverrideMeasureTest),
    KX_CMD_NAME(CmdDeviceMeasuring),
    KX_CMD_NAME(CmdDeviceOptionsDialog),
    KX_CMD_NAME(CmdDeviceOptions),
    KX_CMD_NAME(CmdDeviceOption),
    KX_CMD_NAME(CmdHeadMotion),
    KX_CMD_NAME(CmdOptionsDialogShown),
    KX_CMD_NAME(CmdStartup),
    KX_CMD_NAME(CmdMaxPatches),
    KX_CMD_NAME(CmdAddDevice),
    KX_CMD_NAME(CmdSelectDevice),
    KX_CMD_NAME(CmdDeviceSubChoice),
    KX_CMD_NAME(CmdConditionList),
    KX_CMD_NAME(CmdSelectCondition),
    KX_CMD_NAME(CmdDeviceListDone),
    KX_CMD_NAME(CmdCreateMainWindow),
    KX_CMD_NAME(CmdJobInfo),
    KX_CMD_NAME(CmdEvaluation),
    KX_CMD_NAME(CmdReport),
    KX_CMD_NAME(CmdSaveReport),
    KX_CMD_NAME(CmdMeasureStartStop),
    KX_CMD_NAME(CmdEvaluationMethod),
    KX_CMD_NAME(CmdTestChart),
    KX_CMD_NAME(CmdReference),
    KX_CMD_NAME(CmdEcho),
    KX_CMD_NAME(CmdWhiteMode),
    KX_CMD_NAME(CmdEnableExport),
    KX_CMD_NAME(CmdOutputProfile),
    KX_CMD_NAME(CmdProfileList),
    KX_CMD_NAME(CmdPSODialogs),
    KX_CMD_NAME(CmdPSOLayout),
    KX_CMD_NAME(CmdPSOLayoutsSave),
    KX_CMD_NAME(CmdPSOLayoutDelete),
    KX_CMD_NAME(CmdPSOJob),
    KX_CMD_NAME(CmdPSOJobSave),
    KX_CMD_NAME(CmdPSOJobOpen),
    KX_CMD_NAME(CmdPSOWedgeSave),
    KX_CMD_NAME(CmdPSOJobHeader),
    KX_CMD_NAME(CmdPSOJobRows),
    KX_CMD_NAME(CmdPSOWedgeRow),
    KX_CMD_NAME(CmdPSOWedgeStatus),
    KX_CMD_NAME(CmdPSORowStatus),
    KX_CMD_NAME(CmdPSOAutosave),
    KX_CMD_NAME(CmdPSOJobList),
    KX_CMD_NAME(CmdPSOJobDefaults),
    KX_CMD_NAME(CmdPSODrop),
    KX_CMD_NAME(CmdStart),
    KX_CMD_NAME(CmdTVISelection),
    KX_CMD_NAME(CmdTVIResult),
    KX_CMD_NAME(CmdTVIInReport),
    KX_CMD_NAME(CmdPolarization),
    KX_CMD_NAME(CmdDeviceSerial),
    KX_CMD_NAME(CmdDeviceFilter),
    KX_CMD_NAME(CmdCalibrationState),
};
#undef KX_CMD_NAME

// The code of a name, or false when no code has that name.
inline bool KxMessageCmdByName(std::string_view name, int32_t& cmd)
{
    for (const KxMessageCmdName& entry : kKxMessageCmdNames) {
        if (name == entry.name) {
            cmd = entry.cmd;
            return true;
        }
    }
    return false;
}

// The name of a code, or null when the code has none.
inline const char* KxMessageCmdNameOf(int32_t cmd)
{
    for (const KxMessageCmdName& entry : kKxMessageCmdNames) {
        if (entry.cmd == cmd)
            return entry.name;
    }
    return nullptr;
}
