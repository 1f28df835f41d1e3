// Generated-style layouts of the Techkon, eXact and eye-one iO option
// dialogs: one function per dialog frame or page, each taking (parent, fit,
// set sizer) and creating its controls with fixed ids (KxDeviceOptionsIds.h);
// the groups the dialogs reach later are kept in the sizer globals below.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include "KxDeviceOptionsIds.h"

// ---------------------------------------------------------------- Techkon
extern wxSizer* TSDMeasurementSizer;

wxSizer* MDTechkonSpectroDlgFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* MDTechkonSpectroJetDlg(wxWindow* parent, bool call_fit = true, bool set_sizer = true);

// ---------------------------------------------------------------- eXact
extern wxSizer* MDXScanOptionsSizer;
extern wxSizer* MDXMeasureOptionsSizer;
extern wxSizer* MDXDeviceInfoSizer;

wxSizer* MDeXactDlgFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* MDeXactOptionsDlg(wxWindow* parent, bool call_fit = true, bool set_sizer = true);

// ---------------------------------------------------------------- eye-one iO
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
