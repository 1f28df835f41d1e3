// The main window: one frame with a notebook. Its first page, "Measure",
// holds the chart (wedge) choice, the instrument choice and status, and the
// patch chart; the pages "Info", "Evaluation", "TVI" and "Report" are
// inserted once, when the library asks for them. Almost everything the
// window shows comes from the library's messages, and the user's actions go
// back as messages. The library creates the window hidden (message 8100) and
// decides when it is shown.
//
// The operations are spread over one source per handler group:
//   KxwxTEPODlg.cpp             construction, menus, event table, destructor
//   KxwxTEPODlgMessages.cpp     messages from the library: framework codes,
//                               instrument, measuring and device lists
//   KxwxTEPODlgResults.cpp      messages about charts, the Info page, the
//                               evaluation, references, report, TVI, PSO
//   KxwxTEPODlgEvents.cpp       the user's events, menu update, status line
//   KxwxTEPODlgFlows.cpp        the flows the handlers share, freeze groups
//   KxwxTEPODlgScore.cpp        the score panel and verdict
//   KxwxTEPODlgTranslation.cpp  the texts of the string tables
#pragma once

#include <cstdint>
#include <vector>

#include <wx/bookctrl.h>

#include "KxArray.h"
#include "KxProfileList.h"
#include "KxString.h"
#include "KxTEPOIds.h"
#include "Kxwx.h"
#include "KxwxScopeHelpers.h"

class wxBitmap;
class wxChoice;
class wxNotebook;
class wxPanel;
class KxwxCmpColorPatchesPane;
class KxwxDeviceOptionsBaseDlg;
class KxwxPSOJobProcessingDialog;
class KxwxPSOReportDialog;
class KxwxPSOSheetLayoutDialog;
class KxwxPSOStartDialog;

// The four chart radios.
class KxwxFreezeTestChartSelection : public KxwxFreezeHelper {
public:
    KxwxFreezeTestChartSelection(wxWindow* parent, bool freeze);
};

// The device choice, the Connect button, the condition choice and the
// options button.
class KxwxFreezeDeviceSelection : public KxwxFreezeHelper {
public:
    KxwxFreezeDeviceSelection(wxWindow* parent, bool freeze);
};

class KxwxTEPODlg : public KxwxFrame {
public:
    // Builds the window hidden; refId is the data of message 8100.
    KxwxTEPODlg(wxWindow* parent, long refId);
    ~KxwxTEPODlg() override;

    // ---- messages from the library
    void DoMessage(const KxMessage& message) override;
    // Target 0, the reference id, or the second id of message 3010.
    bool IsTarget(const KxMessage& message) const override;

    // ---- user events
    void OnClose(wxCloseEvent& event) override;
    void OnMenu(wxCommandEvent& event) override;
    virtual void OnNotebookEvent(wxBookCtrlEvent& event);
    void OnDrop(int dropId, int x, int y, const KxString& path) override;
    virtual void UpdateMenu();
    virtual void UpdateUI();
    virtual void UpdateCurrentStatusText(const wxBitmap& picture);
    virtual void ClearCurrentStatusText();
    // A text as the status line shows it, and the hint it shows for a TVI
    // wedge.
    static KxString StatusLineText(const KxString& text);
    static KxString TVIWedgeHint();
    void ShowHelp(const KxString& topic) override;

    // ---- flows shared by the handlers
    int GetTestChartSelection();
    // False when the flow that asked must stop.
    bool UpdateTestChartSelection(int selection, bool enable);
    void UpdateItemLayout(int id);
    void Import(const KxString& path);
    static bool AskImportOverwriteMsg();
    void DoOpen();
    // False when the library's answer ended the flow.
    bool StartMeasuring(bool start);
    void ConnectDevice();
    void DeleteDeviceOptionsDialog();
    void SortDeviceList();
    void SetMeasurementCompleted(bool completed);
    bool ShowTransferDlg();
    void EnableReport(bool enable);
    void EnableSummaryPage(bool enable);
    void UpdateEvalOptButtonState(bool enable);
    // False when the flow that sent it must stop.
    bool SendInfoToApp();
    void UpdateInfoControls();
    void ShowPSOStartDlg(bool show);
    void ShowPSOSheetLayoutDlg(bool withSelection);
    void ShowPSOJobProcDlg(bool show);
    void ShowPSOReportDlg(const KxString& job);

    // ---- score panel and translation
    // Whether the text was an evaluation result that could be read.
    bool UpdateScorePanel(const KxString& text);
    void DoTranslation();

    // Set by the command-line run.
    void SetPipeMode(bool pipeMode) { mPipeMode = pipeMode; }
    // Locks the chart selection at once, before the window shows.
    void SetChartLocked(bool locked);

    // Clears the choice, enables it exactly when the list has texts and
    // appends them in order, a long one shown shortened (KxwxShortenEntries;
    // nothing for a null choice).
    static void AddList2Choice(wxChoice* choice, KxArray<KxString>& list);

private:
    void Init();
    void DoCreateMenu();
    // Grows the window, never shrinks it, until its sizer and the menu bar
    // fit: its minimum is the smallest window that holds every page.
    void FitWindowToPages();

    // The user's events: one handler per group of controls, each control of
    // its group in the event table, and the steps they share.
    void OnWedgeRadio(wxCommandEvent& event);
    void OnOtherChart(wxCommandEvent& event);
    void OnInstrumentEvent(wxCommandEvent& event);
    void OnInfoEvent(wxCommandEvent& event);
    void OnEvaluationEvent(wxCommandEvent& event);
    void OnReportEvent(wxCommandEvent& event);
    int32_t ControlValue(int id);
    // False when the library's answer ended the change.
    bool LeaveChart();
    void ChangeChart(int32_t chart);
    void SendCondition();
    void ClearInfoForm();
    void ShowEvaluationOptionMenu();
    void ShowLabelDialog();

    // One handler per group of library messages: DoMessage looks the command
    // code up in the table; codes without an entry go to the frame.
    using MessageHandler = void (KxwxTEPODlg::*)(const KxMessage& message);
    struct MessageEntry {
        int32_t cmd;
        MessageHandler handler;
    };
    static const MessageEntry kMessageHandlers[];
    // Messages: framework, instrument, measuring and device lists.
    void DoImportFolder(const KxMessage& message);
    void DoCloseWindow(const KxMessage& message);
    void DoReconnectDevice(const KxMessage& message);
    void DoIgnore(const KxMessage& message);
    void DoSecondaryTarget(const KxMessage& message);
    void DoStartup(const KxMessage& message);
    void DoDeviceStatus(const KxMessage& message);
    void DoAlertMessage(const KxMessage& message);
    void DoPatchColors(const KxMessage& message);
    void DoMeasureStatusLine(const KxMessage& message);
    void DoMeasureMode(const KxMessage& message);
    void DoCurrentStatusText(const KxMessage& message);
    void DoMeasurementState(const KxMessage& message);
    void DoOverrideMeasureTest(const KxMessage& message);
    void DoDeviceOptionsDialog(const KxMessage& message);
    void DoMeasureModeItem(const KxMessage& message);
    void DoDeviceSelectionLock(const KxMessage& message);
    void DoDeviceSerial(const KxMessage& message);
    void DoDeviceFilter(const KxMessage& message);
    void DoAddDevice(const KxMessage& message);
    void DoDeviceListDone(const KxMessage& message);
    void DoSelectDeviceMessage(const KxMessage& message);
    void DoSelectDevice(int32_t deviceId);
    void DoConditionList(const KxMessage& message);
    void DoSelectCondition(const KxMessage& message);
    // Charts, Info page, evaluation, references, report, TVI, PSO.
    void DoItemUpdate(const KxMessage& message);
    void DoReportButtonsItem(const KxMessage& message);
    void DoTestChartItem(const KxMessage& message);
    void DoPolarizationItem(const KxMessage& message);
    void DoJobInfo(const KxMessage& message);
    void DoEvaluation(const KxMessage& message);
    void DoReport(const KxMessage& message);
    void DoEvaluationMethod(const KxMessage& message);
    void DoTestChart(const KxMessage& message);
    void DoReference(const KxMessage& message);
    void DoEcho(const KxMessage& message);
    void DoEnableExport(const KxMessage& message);
    void DoOutputProfile(const KxMessage& message);
    void DoProfileList(const KxMessage& message);
    void DoPSODialogs(const KxMessage& message);
    void DoTVISelection(const KxMessage& message);
    void DoTVIInReport(const KxMessage& message);
    void DoPolarization(const KxMessage& message);
    void DoTVIResult(const KxMessage& message);
    // The patch chart's shape follows its patch count; then it repaints.
    void UpdatePatchShape();

    // Sends a message to the library with this window's id as target; the
    // flow that sent it goes on only while the result says so.
    KxCallResult SendToLibrary(int32_t cmd, int32_t data, const KxString& text = KxString(),
                               int32_t data2 = 0);

    KxwxPSOReportDialog* mPSOReportDlg = nullptr;
    KxwxPSOSheetLayoutDialog* mPSOSheetLayoutDlg = nullptr;
    KxwxPSOJobProcessingDialog* mPSOJobProcDlg = nullptr;
    KxwxPSOStartDialog* mPSOStartDlg = nullptr;
    KxwxDeviceOptionsBaseDlg* mDeviceOptionsDlg = nullptr;
    // Translated device name to the library's device id.
    KxDictionary<KxString, int> mDeviceList;
    // The device ids of the instrument choice's entries, in its order: kept
    // here, since client data on each entry costs the toolkit a count of the
    // whole list per entry.
    std::vector<int32_t> mShownDeviceIds;
    wxPanel* mSummaryResultPanel = nullptr;
    KxwxCmpColorPatchesPane* mPatchPane = nullptr;
    wxNotebook* mNotebook = nullptr;
    bool mDeviceConnected = false;
    bool mMeasurementCompleted = false;
    bool mPipeMode = false;
    bool mDeviceCalibrated = false;
    bool mTVIWedge = false;
    // The result labels' texts that their shared column width was worked
    // out for (DoTranslation).
    wxString mResultLabelTexts;
    // Set by status 406: the next 405 or 407 only clears it.
    bool mIgnoreNextReset = false;
    bool mChartLocked = false;
    bool mComparePatches = true;
    bool mSummaryAvailable = false;
    KxArray<KxString> mReferenceList;
    KxProfileList mProfileList;
    int mLastPage = 0;
    int mLastOtherChart = -1;
    int mEvaluationMethod = 0;
    int mTotalScore = 0;
    long mSecondaryRefID = 0;
    KxString mImportDir;
    KxString mCurrentStatusText;
    KxString mOutputProfile;

    wxDECLARE_EVENT_TABLE();
};
