// Layouts of the PSO sheet layout editor and the job processing dialog:
// each function creates the controls under the parent with their fixed ids
// and returns the top sizer; with `setSizer` it becomes the parent's sizer,
// and with `fit` as well the parent takes its size hints. The groups that
// the dialogs reach later are kept in the sizer variables below. Both use
// the shared line id kPSOIdLine for their separators.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

#include "KxPSOIds.h"

extern wxSizer* PSOSheetSelectLayoutSizer;
extern wxSizer* PSOSheetEditLayoutSizer;
extern wxSizer* PSOSheetRowInputSizer;
extern wxSizer* PSOProcSheetInfoSizer;

wxSizer* PSOSheetLayoutDialogFunc(wxWindow* parent, bool fit, bool setSizer);
wxSizer* PSOJobProcessingDialogFunc(wxWindow* parent, bool fit, bool setSizer);
