// Generated-style layouts of the barbieri set-up wizard: the frame with its
// page book and navigation row, the positioning page and the options page,
// each taking (parent, fit, set sizer) and creating its controls with fixed
// ids (KxDeviceOptionsIds.h). The groups the wizard shows, hides or lays out
// later are kept in the sizer globals below; those that no layout builds
// stay null. Also the wizard's own pictures (the head over a chart corner,
// the arrows).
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

// ---------------------------------------------------------------- pictures
// The wizard's pictures by their index among the device pictures: 0 (also
// 20176) blank 16 x 15, fully transparent; 1, 2, 3 the head over the top
// left, top right and bottom right corner of a chart, 180 x 120 RGB; 4 to 8
// the arrows left, up, right, down and up-and-down, 32 x 32 RGB with alpha.
// Any other index gives an invalid image.
constexpr unsigned long kBarbieriBlankImage = 0;
constexpr unsigned long kBarbieriBlankImageId = 20176;
constexpr unsigned long kBarbieriCorner1Image = 1;
constexpr unsigned long kBarbieriCorner2Image = 2;
constexpr unsigned long kBarbieriCorner3Image = 3;
constexpr unsigned long kBarbieriArrowLeftImage = 4;
constexpr unsigned long kBarbieriArrowUpImage = 5;
constexpr unsigned long kBarbieriArrowRightImage = 6;
constexpr unsigned long kBarbieriArrowDownImage = 7;
constexpr unsigned long kBarbieriArrowUpDownImage = 8;
constexpr int kBarbieriCornerImageWidth = 180;
constexpr int kBarbieriCornerImageHeight = 120;
constexpr int kBarbieriArrowImageSize = 32;
wxImage KxBarbieriWizardImage(unsigned long index);
