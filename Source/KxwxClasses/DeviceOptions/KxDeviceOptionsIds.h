// The ids of the instrument option dialogs' controls: the Techkon, eXact
// and eye-one iO dialogs and the barbieri set-up wizard. Free of the
// toolkit, so that the layouts, the dialogs and the tests that drive the
// running program all name the same numbers.
#pragma once

// ---------------------------------------------------------------- Techkon
constexpr int MDTechkonNotebook = 20081;
constexpr int MDTechkonRefreshBtn = 20082;
constexpr int MDTechkonOKBtn = 20083;
constexpr int MDTechkonPolfilterLabel = 20084;
constexpr int MDTechkonPolfilterChsr = 20085;
constexpr int MDTechkonObserverLabel = 20086;
constexpr int MDTechkonObserverChsr = 20087;
constexpr int MDTechkonIlluminantLabel = 20088;
constexpr int MDTechkonIlluminantChsr = 20089;
constexpr int MDTechkonPatchCountLabel = 20090;
constexpr int MDTechkonPatchCountSpin = 20091;
constexpr int MDTechkonPatchWidthLabel = 20092;
constexpr int MDTechkonPatchWidthText = 20093;
constexpr int MDTechkonScanLengthLabel = 20094;
constexpr int MDTechkonScanLengthText = 20095;
constexpr int MDTechkonScanBoundariesLabel = 20096;
constexpr int MDTechkonScanBoundariesChsr = 20097;

// ---------------------------------------------------------------- eXact
constexpr int MDeXactBook = 20124;
constexpr int MDeXactRefreshBtn = 20125;
constexpr int MDeXactApplyBtn = 20126;
constexpr int MDeXactOKBtn = 20127;
constexpr int MDeXactPatchCountLabel = 20128;
constexpr int MDeXactPatchCountSpin = 20129;
constexpr int MDeXactChartWidthLabel = 20130;
constexpr int MDeXactChartWidthText = 20131;
constexpr int MDeXactGapsWidthLabel = 20132;
constexpr int MDeXactGapsWidthText = 20133;
constexpr int MDeXactPatchWidthLabel = 20134;
constexpr int MDeXactPatchWidthText = 20135;
constexpr int MDeXactMeasCondLabel = 20136;
constexpr int MDeXactMeasCondChsr = 20137;
constexpr int MDeXactDeviceInfoText = 20140;
constexpr int MDeXactStatusText = 20141;

// ---------------------------------------------------------------- eye-one iO
constexpr int MDi1iOBook = 20142;
constexpr int MDi1iOStatusText = 20143;
constexpr int MDi1iORefreshBtn = 20144;
constexpr int MDi1iOBackBtn = 20145;
constexpr int MDi1iONextBtn = 20146;
constexpr int MDi1iORowsLabel = 20147;
constexpr int MDi1iORowsSpin = 20148;
constexpr int MDi1iOColsLabel = 20149;
constexpr int MDi1iOColsSpin = 20150;
constexpr int MDi1iOGapSizeLabel = 20151;
constexpr int MDi1iOGapSizeText = 20152;
constexpr int MDi1iOPatchWidthLabel = 20153;
constexpr int MDi1iOPatchWidthText = 20154;
constexpr int MDi1iOPagesLabel = 20155;
constexpr int MDi1iOPagesText = 20156;
constexpr int MDi1iOMeasCondLabel = 20157;
constexpr int MDi1iOMeasCondChsr = 20158;
constexpr int MDi1iOCorner1Label = 20159;
constexpr int MDi1iOCorner1Text = 20160;
constexpr int MDi1iOCorner1Icon = 20161;
constexpr int MDi1iOCorner2Label = 20162;
constexpr int MDi1iOCorner2Text = 20163;
constexpr int MDi1iOCorner2Icon = 20164;
constexpr int MDi1iOCorner3Label = 20165;
constexpr int MDi1iOCorner3Text = 20166;
constexpr int MDi1iOCorner3Icon = 20167;
constexpr int MDi1iOCorner4Label = 20168;
constexpr int MDi1iOCorner4Text = 20169;
constexpr int MDi1iOCorner4Icon = 20170;
constexpr int MDi1iOCornerPicture = 20171;
constexpr int MDi1iODeleteCornersBtn = 20172;
constexpr int MDi1iOPrevPageBtn = 20173;
constexpr int MDi1iOPageText = 20174;
constexpr int MDi1iONextPageBtn = 20175;

// ---------------------------------------------------------------- barbieri frame
constexpr int MDBarbieriInfoText = 11;
constexpr int MDBarbieriBook = 20007;
constexpr int MDBarbieriStartAutoPosBtn = 20008;
constexpr int MDBarbieriAutoPosCheck = 20009;
constexpr int MDBarbieriRecalibrateBtn = 20010;
constexpr int MDBarbieriBackBtn = 20011;
constexpr int MDBarbieriNextBtn = 20012;
constexpr int MDBarbieriLine = 20013;

// ---------------------------------------------------------------- barbieri positioning page
// The corner buttons of the head grid are created hidden by the wizard; their
// ids also serve as its internal commands HOME, END, HEADUP and HEADDOWN.
constexpr int MDBarbieriHomeBtn = 20030;
constexpr int MDBarbieriUpBtn = 20031;
constexpr int MDBarbieriEndBtn = 20032;
constexpr int MDBarbieriLeftBtn = 20033;
constexpr int MDBarbieriRightBtn = 20034;
constexpr int MDBarbieriHeadUpBtn = 20035;
constexpr int MDBarbieriDownBtn = 20036;
constexpr int MDBarbieriHeadDownBtn = 20037;
constexpr int MDBarbieriPositionLabel = 20038;
constexpr int MDBarbieriCornerPicture = 20040;
constexpr int MDBarbieriMarkerCheck = 20041;
constexpr int MDBarbieriMarkerLabel = 20042;
constexpr int MDBarbieriHeadBtn = 20043;
constexpr int MDBarbieriStepLabel = 20044;
constexpr int MDBarbieriStep1Radio = 20045;
constexpr int MDBarbieriStep5Radio = 20046;
constexpr int MDBarbieriStep20Radio = 20047;
constexpr int MDBarbieriStep100Radio = 20048;
constexpr int MDBarbieriPositionX = 20049;
constexpr int MDBarbieriPositionSlash = 20050;
constexpr int MDBarbieriPositionY = 20051;
// Ids with no control: the wizard's commands that move the head to the
// stored corner 1, 2 or 3.
constexpr int MDBarbieriGotoCorner1 = 20017;
constexpr int MDBarbieriGotoCorner2 = 20021;
constexpr int MDBarbieriGotoCorner3 = 20025;

// ---------------------------------------------------------------- barbieri options page
constexpr int MDBarbieriWidthLabel = 20052;
constexpr int MDBarbieriWidthSpin = 20053;
constexpr int MDBarbieriGapXLabel = 20054;
constexpr int MDBarbieriGapXSpin = 20055;
constexpr int MDBarbieriRowsLabel = 20056;
constexpr int MDBarbieriRowsSpin = 20057;
constexpr int MDBarbieriObserverLabel = 20058;
constexpr int MDBarbieriObserverChsr = 20059;
constexpr int MDBarbieriIlluminantLabel = 20060;
constexpr int MDBarbieriIlluminantChsr = 20061;
constexpr int MDBarbieriMeasCondLabel = 20062;
constexpr int MDBarbieriMeasCondChsr = 20063;
constexpr int MDBarbieriApertureLabel = 20064;
constexpr int MDBarbieriApertureChsr = 20065;
constexpr int MDBarbieriCalibrationLabel = 20066;
constexpr int MDBarbieriCalibrationChsr = 20067;
constexpr int MDBarbieriPageHint = 20068;
// Fields of the target options record without a control in this layout.
constexpr int MDBarbieriPagesValue = 20070;
constexpr int MDBarbieriHeightLabel = 20071;
constexpr int MDBarbieriHeightValue = 20072;
constexpr int MDBarbieriColsLabel = 20073;
constexpr int MDBarbieriColsValue = 20074;
constexpr int MDBarbieriPatchWidthLabel = 20075;
constexpr int MDBarbieriPatchWidthValue = 20076;
constexpr int MDBarbieriPatchHeightLabel = 20077;
constexpr int MDBarbieriPatchHeightValue = 20078;
constexpr int MDBarbieriGapYLabel = 20079;
constexpr int MDBarbieriGapYValue = 20080;

// ---------------------------------------------------------------- barbieri ids without a control
// No layout makes a control with these: the positioning page's corner
// fields (among them the three go-to-corner commands), one more id of that
// page, and the option fields above with the one before them.
constexpr int MDBarbieriCornerFieldsFirst = 20014;
constexpr int MDBarbieriCornerFieldsLast = 20029;
constexpr int MDBarbieriPositioningUnused = 20039;
constexpr int MDBarbieriOptionFieldsFirst = 20069;
constexpr int MDBarbieriOptionFieldsLast = MDBarbieriGapYValue;
