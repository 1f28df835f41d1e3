// Layouts of the PSO sheet layout editor and the job processing dialog:
// each function creates the controls under the parent with their fixed ids
// and returns the top sizer; with `setSizer` it becomes the parent's sizer,
// and with `fit` as well the parent takes its size hints. The groups that
// the dialogs reach later are kept in the sizer variables below. Both use
// the shared line id kPSOIdLine for their separators.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

enum ePSOSheetLayoutId : int {
    kPSOLayoutChoice = 12000,
    kPSOLayoutName = 12001,
    kPSOLayoutSave = 12002,
    kPSOLayoutDelete = 12003,
    kPSOLayoutGrid = 12004,
    kPSOLayoutRowUp = 12006,
    kPSOLayoutRowAdd = 12007,
    kPSOLayoutRowDelete = 12008,
    kPSOLayoutRowDown = 12009,
    kPSOLayoutPageLabel = 12010,
    kPSOLayoutPage = 12011,
    kPSOLayoutTypeLabel = 12012,
    kPSOLayoutType = 12013,
    kPSOLayoutDescriptionLabel = 12014,
    kPSOLayoutDescription = 12015,
};

enum ePSOJobProcessingId : int {
    kPSOJobSheetLabel = 12033,
    kPSOJobSheet = 12034,
    kPSOJobWedgeLabel = 12035,
    kPSOJobWedge = 12036,
    kPSOJobPageLabel = 12037,
    kPSOJobPage = 12038,
    kPSOJobDescriptionLabel = 12039,
    kPSOJobDescription = 12040,
    kPSOJobGrid = 12041,
    kPSOJobPreviousSheet = 12042,
    kPSOJobPreviousPage = 12043,
    kPSOJobNextPage = 12044,
    kPSOJobNextSheet = 12045,
    kPSOJobAutosave = 12046,
    kPSOJobSaveAndNext = 12047,
    kPSOJobIndicator = 12048,
    kPSOJobStatus = 12049,
};

extern wxSizer* PSOSheetSelectLayoutSizer;
extern wxSizer* PSOSheetEditLayoutSizer;
extern wxSizer* PSOSheetRowInputSizer;
extern wxSizer* PSOProcSheetInfoSizer;

wxSizer* PSOSheetLayoutDialogFunc(wxWindow* parent, bool fit, bool setSizer);
wxSizer* PSOJobProcessingDialogFunc(wxWindow* parent, bool fit, bool setSizer);
