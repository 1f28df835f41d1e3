// Generated-style layouts of the barbieri set-up wizard: the frame with its
// page book and navigation row, the positioning page and the options page,
// each taking (parent, fit, set sizer) and creating its controls with fixed
// ids. The groups the wizard shows, hides or lays out later are kept in the
// sizer globals below; those that no layout builds stay null.
#pragma once

#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/window.h>

// ---------------------------------------------------------------- frame
constexpr int MDBarbieriInfoText = 11;
constexpr int MDBarbieriBook = 20007;
constexpr int MDBarbieriStartAutoPosBtn = 20008;
constexpr int MDBarbieriAutoPosCheck = 20009;
constexpr int MDBarbieriRecalibrateBtn = 20010;
constexpr int MDBarbieriBackBtn = 20011;
constexpr int MDBarbieriNextBtn = 20012;
constexpr int MDBarbieriLine = 20013;

// ---------------------------------------------------------------- positioning page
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

// ---------------------------------------------------------------- options page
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

// ---------------------------------------------------------------- group sizers
extern wxSizer* MDMainSizer;
extern wxSizer* dTargetPositioningSizer;
extern wxSizer* MDPositioningSizer;
extern wxSizer* MDBitmapSizer;
extern wxSizer* dTargetOptSizer;
extern wxSizer* dTargetOptionsSizer;
extern wxSizer* dTargetDimWidthSizer;
extern wxSizer* dTargetGapHorizontalSizer;
extern wxSizer* dTargetRowsPerPageSizer;
extern wxSizer* dTargetMeasureOptions;
extern wxSizer* dTargetObserverSizer;
extern wxSizer* dTargetIlluminantSizer;
extern wxSizer* dTargetMeasCondSizer;
extern wxSizer* dTargetApertureSizer;
extern wxSizer* dTargetCalibrationFrequencySizer;
extern wxSizer* dInfoSizer;
// No layout builds these: they stay null.
extern wxSizer* MDManualPositioningSizer;
extern wxSizer* dTargetPagesSizer;
extern wxSizer* dTargetDimHeightSizer;
extern wxSizer* dTargetColsPerPageSizer;
extern wxSizer* dTargetPatchWidthSizer;
extern wxSizer* dTargetPatchHeightSizer;
extern wxSizer* dTargetGapVerticalSizer;

wxSizer* MDBarbieriSpectroWizardDlgFunc(wxWindow* parent, bool call_fit = true,
                                        bool set_sizer = true);
wxSizer* MDBarbieriSpectroPositioningDlgFunc(wxWindow* parent, bool call_fit = true,
                                             bool set_sizer = true);
wxSizer* MDBarbieriSpectroTargetDlgFunc(wxWindow* parent, bool call_fit = true,
                                        bool set_sizer = true);
