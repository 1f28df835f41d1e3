// Generated-style layouts of the barbieri set-up wizard: the frame with its
// page book and navigation row, the positioning page and the options page,
// each taking (parent, fit, set sizer) and creating its controls with fixed
// ids (KxDeviceOptionsIds.h). The groups the wizard shows, hides or lays out
// later are kept in the sizer globals below; those that no layout builds
// stay null.
#pragma once

#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include "KxDeviceOptionsIds.h"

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
