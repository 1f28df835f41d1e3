// Layouts of the PSO start, settings and report dialogs: each function
// creates the controls under the parent with their fixed ids and returns
// the top sizer; with `setSizer` it becomes the parent's sizer, and with
// `fit` as well the parent takes its size hints. The groups that the
// dialogs reach later are kept in the sizer variables below.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

#include "KxPSOIds.h"

extern wxSizer* PSOStartNewSizer;
extern wxSizer* PSOExistingJobsSizer;
extern wxSizer* PSOReportJobInfoSizer;
extern wxSizer* PSOReportPaperInfoSizer;
extern wxSizer* PSOReportCreateSizer;

wxSizer* PSOStartDialogFunc(wxWindow* parent, bool fit, bool setSizer);
wxSizer* PSOSettingsDialogFunc(wxWindow* parent, bool fit, bool setSizer);
wxSizer* PSOReportDialogFunc(wxWindow* parent, bool fit, bool setSizer);
