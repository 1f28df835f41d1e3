// The ids of the main window family: the controls of the main window's
// pages and of the certification label dialog, the main window's menu
// commands and notebook pages, and the indices of the result pictures.
// Free of the toolkit, so that the rules, the layouts, the windows and the
// tests that drive the running program all name the same numbers.
#pragma once

// Control identifiers ---------------------------------------------------

// Shared by the Measure, Info and Report pages (separator line), and by the
// information pictures of the Info, Evaluation and TVI pages.
constexpr int PATStaticLine = 10003;
constexpr int PATInfoPicture = 10036;

// Splash window: its picture, made by the window before its layout.
constexpr int PATSplashPicture = 10041;

// Main window content.
constexpr int PATNotebook = 10000;
constexpr int PATLogoBanner = 10001;
constexpr int PATVersionText = 10002;

// Measure page.
constexpr int PATTessalineV3Radio = 10007;
constexpr int PATTessalineV22Radio = 10008;
constexpr int PATTessalineV21Radio = 10009;
constexpr int PATOtherWedgesRadio = 10010;
constexpr int PATOtherWedgesChsr = 10011;
constexpr int PATTestchartText = 10012;
constexpr int PATDeviceChsr = 10013;
constexpr int PATDeviceMeasCondChsr = 10014;
constexpr int PATDeviceOptionsToggleBtn = 10015;
constexpr int PATMeasureModeChsr = 10016;
constexpr int PATDeviceConnectBtn = 10017;
constexpr int PATDeviceStatusBitmap = 10018;
constexpr int PATDeviceStatusLabel = 10019;
constexpr int PATDeviceStatusText = 10020;
constexpr int PATDeviceSerialLabel = 10021;
constexpr int PATDeviceSerialText = 10022;
constexpr int PATDeviceFilterLabel = 10023;
constexpr int PATDeviceFilterText = 10024;
constexpr int PATDeviceFilterBitmap = 10025;
constexpr int PATDeviceBitmap = 10026;
constexpr int PATMeasuredChartText = 10027;
constexpr int PATMeasureStatusText = 10028;
constexpr int PATEvaluationOptionsBtn = 10029;
constexpr int PATPatchPane = 10030;
constexpr int PATCurrentStatusBitmap = 10031;
constexpr int PATCurrentStatusText = 10032;

// Info page.
constexpr int PATInfoText = 10042;
constexpr int PATInfoJobLabel = 10043;
constexpr int PATInfoJobText = 10044;
constexpr int PATInfoPrinterLabel = 10045;
constexpr int PATInfoPrinterText = 10046;
constexpr int PATInfoPaperLabel = 10047;
constexpr int PATInfoPaperText = 10048;
constexpr int PATInfoInkLabel = 10049;
constexpr int PATInfoInkText = 10050;
constexpr int PATInfoNotesLabel = 10051;
constexpr int PATInfoNotesText = 10052;
constexpr int PATInfoClearBtn = 10053;
constexpr int PATInfoSetsChsr = 10054;
constexpr int PATInfoSaveBtn = 10055;
constexpr int PATInfoDeleteBtn = 10056;

// Report page.
constexpr int PATReportHtml = 18;
constexpr int PATTVIInReportCheck = 10004;
constexpr int PATSaveReportBtn = 10005;
constexpr int PATPrintReportBtn = 10006;

// TVI page.
constexpr int PATTVIReferenceChsr = 10070;
constexpr int PATTVIChannelRadioBox = 10071;
constexpr int PATTVIRefInfoText = 10072;
constexpr int PATTVIGraph = 10073;
constexpr int PATTVIPolarizationCheck = 10074;
constexpr int PATTVIChannelText = 10075;
constexpr int PATTVIReferenceLabel = 10076;
constexpr int PATTVIHeaderText = 10077;
constexpr int PATTVIDotGainLabel = 10078;
constexpr int PATTVIDotGainValues = 10079;
constexpr int PATTVIOptimumLabel = 10080;
constexpr int PATTVIOptimumValues = 10081;
constexpr int PATTVIMaximumLabel = 10082;
constexpr int PATTVIMaximumValues = 10083;
constexpr int PATTVIMinimumLabel = 10084;
constexpr int PATTVIMinimumValues = 10085;
constexpr int PATTVIWarningBitmap = 10086;
constexpr int PATTVIWarningText = 10087;

// Evaluation (summary) page.
constexpr int PATSummaryReferenceChsr = 10088;
constexpr int PATMethodPrintRadio = 10089;
constexpr int PATMethodProofRadio = 10090;
constexpr int PATMethodCertificationRadio = 10091;
constexpr int PATRefInfoText = 10092;
constexpr int PATResultPanel = 10093;
constexpr int PATResultMethodText = 10094;
constexpr int PATResultLine = 10138;
constexpr int PATScoreLabel = 10139;
constexpr int PATScoreBar = 10140;
constexpr int PATScoreBitmap = 10141;
constexpr int PATScoreText = 10142;
constexpr int PATVerdictBitmap = 10143;
constexpr int PATVerdictText = 10144;

// The eleven category rows of the result panel: label, quality bar, picture
// and result text of each row, in grid order.
struct PATResultRowIds {
    int label;
    int bar;
    int picture;
    int result;
};
constexpr int PATResultRowCount = 11;
constexpr PATResultRowIds PATResultRows[PATResultRowCount] = {
    {10095, 10096, 10097, 10098},  // paper
    {10099, 10100, 10101, 10102},  // average
    {10103, 10104, 52, 10105},     // maximum (its picture id is out of sequence)
    {10106, 10107, 10108, 10109},  // primaries dE
    {10110, 10111, 10112, 10113},  // primaries dH
    {10114, 10115, 10116, 10117},  // primaries gradient dE
    {10118, 10119, 10120, 10121},  // primaries gradient dH
    {10122, 10123, 10124, 10125},  // secondary colours
    {10126, 10127, 10128, 10129},  // tertiary colours
    {10130, 10131, 10132, 10133},  // average grey
    {10134, 10135, 10136, 10137},  // maximum grey
};

// Label dialog.
constexpr int PATLabelPanel = 10057;
constexpr int PATLabelScalingLabel = 10058;
constexpr int PATLabelFontSizeLabel = 10059;
constexpr int PATLabelPrintModeLabel = 10060;
constexpr int PATLabelPPILabel = 10061;
constexpr int PATLabelScalingSpin = 10062;
constexpr int PATLabelFontSizeSpin = 10063;
constexpr int PATLabelPrintModeSpin = 10064;
constexpr int PATLabelPPISpin = 10065;
constexpr int PATLabelDebugChsr = 10066;
constexpr int PATLabelPreviewBtn = 10067;
constexpr int PATLabelPrintBtn = 10068;
constexpr int PATLabelPageSetupBtn = 10069;

// Result pictures -----------------------------------------------------

// Indices of the result pictures.
enum ePATResultBitmap : unsigned long {
    kPATBitmapRedCross = 0,
    kPATBitmapGreenTick = 1,
    kPATBitmapQualityScale = 2,
    kPATBitmapDash = 3,
    kPATBitmapEmpty = 4,
    kPATBitmapLargeGreenTick = 5,
    kPATBitmapLargeRedCross = 6,
    kPATBitmapNotConnected = 7,
    kPATBitmapInfo = 8,
    kPATBitmapSmallInfo = 9,
    kPATBitmapOrangeDisc = 10,
    kPATBitmapLargeOrangeDisc = 11,
    kPATBitmapWarning = 12,
    kPATBitmapGear = 13,
    kPATBitmapGearGreen = 14,
    kPATBitmapGearRed = 15,
    kPATResultBitmapCount = 16
};

// Menu commands and pages -----------------------------------------------

// Menu commands of the main window.
enum eKxTEPOMenuId : int {
    kTEPOMenuQuit = 5006,  // the toolkit's exit id: GTK has no application menu, File holds it
    kTEPOMenuPSOReport = 20001,
    kTEPOMenuPSOSheetLayout = 20002,
    kTEPOMenuPSOAnalysis = 20004,
    kTEPOMenuImport = 20100,
    kTEPOMenuExportSpectral = 20101,
    kTEPOMenuExportLab = 20102,
    kTEPOMenuExportTVI = 20103,
    kTEPOMenuExportTVICsv = 20104,
    kTEPOMenuShowReference = 20105,
    // The evaluation-option menu: "Deactivated", then output profile n at
    // kTEPOMenuOutputProfile + 1 + n.
    kTEPOMenuOutputProfile = 22000,
};

// Notebook pages by index; the pages after Measure exist only once the
// library asked for them.
enum eKxTEPOPage : int {
    kTEPOPageMeasure = 0,
    kTEPOPageInfo = 1,
    kTEPOPageEvaluation = 2,
    kTEPOPageTVI = 3,
    kTEPOPageReport = 4,
};
