// Generated-style layouts of the Techkon, eXact and eye-one iO option
// dialogs: one function per dialog frame or page, each taking (parent, fit,
// set sizer) and creating its controls with fixed ids; the groups the
// dialogs reach later are kept in the sizer globals below.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/window.h>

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

extern wxSizer* TSDMeasurementSizer;

wxSizer* MDTechkonSpectroDlgFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* MDTechkonSpectroJetDlg(wxWindow* parent, bool call_fit = true, bool set_sizer = true);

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

extern wxSizer* MDXScanOptionsSizer;
extern wxSizer* MDXMeasureOptionsSizer;
extern wxSizer* MDXDeviceInfoSizer;

wxSizer* MDeXactDlgFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* MDeXactOptionsDlg(wxWindow* parent, bool call_fit = true, bool set_sizer = true);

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

extern wxSizer* MDi1iOScanOptionsSizer;
extern wxSizer* MDi1iORowsSizer;
extern wxSizer* MDi1iOColsSizer;
extern wxSizer* MDi1iOGapSizeSizer;
extern wxSizer* MDi1iOPatchWidthSizer;
extern wxSizer* MDi1iOPageSizer;
extern wxSizer* MDi1iOMeasureOptionsSizer;
extern wxSizer* MDi1iOMeasCondSizer;
extern wxSizer* MDi1iOChartCornersSizer;
extern wxSizer* MDi1iOCorner4Sizer;

wxSizer* MDi1iODlgFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* MDi1iOOptionsDlg(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* MDi1iOCornerSetupDlg(wxWindow* parent, bool call_fit = true, bool set_sizer = true);

// The corner guidance pictures, 160 x 120 RGB: 0 before corner 1 is taken,
// 1 and 2 after corners 1 and 2, 3 (a large green check) after corner 3.
// Any other index gives the null bitmap.
constexpr int kMDi1iOPictureWidth = 160;
constexpr int kMDi1iOPictureHeight = 120;
wxImage MDi1iOImage(unsigned long index);
wxBitmap MDi1iOBitmapFunc(unsigned long index);
