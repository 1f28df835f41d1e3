// The main window as receiver of the library's messages: which messages are
// its own, the dispatch over every command code, and the framework,
// instrument, measuring and device-list messages.
#include <wx/choice.h>

#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxItem.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

bool KxwxTEPODlg::IsTarget(const KxMessage& message) const
{
    return KxwxFrame::IsTarget(message) || message.GetTarget() == mSecondaryRefID;
}

void KxwxTEPODlg::DoMessage(const KxMessage& message)
{
    switch (message.GetCmd()) {
    case CmdItemUpdate:
        DoItemUpdate(message);
        break;
    case CmdInfoMessage:
    case CmdDeviceStatus:
    case CmdCalibrationState:
        DoDeviceStatus(message);
        break;
    case CmdAlertMessage:
    case CmdErrorMessage:
        DoAlertMessage(message);
        break;
    case CmdPrefValue:
        mImportDir = message.GetStr();
        break;
    case CmdCloseWindow:
        if (!IsBeingDeleted())
            KxwxFrame::DoMessage(message);
        break;
    case CmdReconnectDevice:
        ConnectDevice();
        break;
    case CmdUICommand:
        // The frame's "Freeze" and "Thaw" do not apply to the main window.
        break;
    case CmdSecondaryTarget:
        mSecondaryRefID = message.GetData();
        break;
    case CmdPatchColors:
    case CmdReferenceColors:
        DoPatchColors(message);
        break;
    case CmdMeasureStatusLine:
        DoMeasureStatusLine(message);
        break;
    case CmdMeasureMode:
        DoMeasureMode(message);
        break;
    case CmdCurrentStatusText:
        DoCurrentStatusText(message);
        break;
    case CmdMeasurementState:
        DoMeasurementState(message);
        break;
    case CmdOverrideMeasureTest:
        DoOverrideMeasureTest(message);
        break;
    case CmdDeviceOptionsDialog:
        DoDeviceOptionsDialog(message);
        break;
    case CmdStartup:
        EnableReport(message.GetData() == 1);
        break;
    case CmdAddDevice:
        DoAddDevice(message);
        break;
    case CmdSelectDevice:
        DoSelectDevice(message.GetData());
        break;
    case CmdConditionList:
        DoConditionList(message);
        break;
    case CmdSelectCondition:
        DoSelectCondition(message);
        break;
    case CmdDeviceListDone:
        DoDeviceListDone(message);
        break;
    case CmdJobInfo:
        DoJobInfo(message);
        break;
    case CmdEvaluation:
        DoEvaluation(message);
        break;
    case CmdReport:
        DoReport(message);
        break;
    case CmdEvaluationMethod:
        DoEvaluationMethod(message);
        break;
    case CmdTestChart:
        DoTestChart(message);
        break;
    case CmdReference:
        DoReference(message);
        break;
    case CmdEcho:
        DoEcho(message);
        break;
    case CmdEnableExport:
        DoEnableExport(message);
        break;
    case CmdOutputProfile:
        DoOutputProfile(message);
        break;
    case CmdProfileList:
        DoProfileList(message);
        break;
    case CmdPSODialogs:
        DoPSODialogs(message);
        break;
    case CmdTVISelection:
        DoTVISelection(message);
        break;
    case CmdTVIResult:
        DoTVIResult(message);
        break;
    case CmdTVIInReport:
        DoTVIInReport(message);
        break;
    case CmdPolarization:
        DoPolarization(message);
        break;
    case CmdDeviceSerial:
        DoDeviceSerial(message);
        break;
    case CmdDeviceFilter:
        DoDeviceFilter(message);
        break;
    default:
        KxwxFrame::DoMessage(message);
        break;
    }
}

// ---------------------------------------------------------------- device lists

void KxwxTEPODlg::DoAddDevice(const KxMessage& message)
{
    if (message.GetData() == 0)
        mDeviceList.Clear();
    mDeviceList[KxLanguage::Instance()->Translate(message.GetStr())] = message.GetData();
}

void KxwxTEPODlg::DoDeviceListDone(const KxMessage& message)
{
    SortDeviceList();
    KxwxItem devices(this, PATDeviceChsr);
    devices.Clear();
    if (auto* choice = dynamic_cast<wxChoice*>(FindWindow(PATDeviceChsr))) {
        for (int32_t i = 0; i < mDeviceList.GetCount(); ++i)
            choice->Append(KxStringTowxString(mDeviceList.GetKey(i)),
                           new KxwxClientData(mDeviceList.GetValue(i)));
    }
    DoSelectDevice(message.GetData());
}

void KxwxTEPODlg::DoSelectDevice(int32_t deviceId)
{
    KxwxItem conditions(this, PATDeviceMeasCondChsr);
    conditions.Show(false);
    conditions.Enable(false);
    conditions.Layout(0);
    KxwxItem(this, PATDeviceOptionsToggleBtn).Show(false);

    KxwxItem devices(this, PATDeviceChsr);
    const int count = devices.GetCount();
    for (int i = 0; i < count; ++i) {
        if (devices.GetIndexedData(i) == deviceId) {
            devices.SetValue(i);
            break;
        }
    }
    ClearCurrentStatusText();
}

// The handling of the messages below follows with the instrument and
// measuring work of the main window.

void KxwxTEPODlg::DoDeviceStatus(const KxMessage&) {}

void KxwxTEPODlg::DoAlertMessage(const KxMessage& message)
{
    KxwxFrame::DoMessage(message);
}

void KxwxTEPODlg::DoPatchColors(const KxMessage&) {}

void KxwxTEPODlg::DoMeasureStatusLine(const KxMessage&) {}

void KxwxTEPODlg::DoMeasureMode(const KxMessage&) {}

void KxwxTEPODlg::DoCurrentStatusText(const KxMessage&) {}

void KxwxTEPODlg::DoMeasurementState(const KxMessage&) {}

void KxwxTEPODlg::DoOverrideMeasureTest(const KxMessage&) {}

void KxwxTEPODlg::DoDeviceOptionsDialog(const KxMessage&) {}

void KxwxTEPODlg::DoMeasureModeItem(const KxMessage&) {}

void KxwxTEPODlg::DoDeviceSelectionLock(const KxMessage&) {}

void KxwxTEPODlg::DoDeviceSerial(const KxMessage&) {}

void KxwxTEPODlg::DoDeviceFilter(const KxMessage&) {}

void KxwxTEPODlg::DoConditionList(const KxMessage&) {}

void KxwxTEPODlg::DoSelectCondition(const KxMessage&) {}
