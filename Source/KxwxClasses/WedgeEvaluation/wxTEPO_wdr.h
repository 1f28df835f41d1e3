// Layouts of the main window's pages and of the certification label dialog,
// and the main window's built-in result pictures.
//
// Each layout function creates its controls as children of the given parent,
// with fixed identifiers and English default texts, and returns its top
// sizer. With set_sizer the parent takes the top sizer (deleting the one it
// had) and, with call_fit as well, the sizer sets the parent's size hints.
// The named group sizers below are overwritten by every call of the function
// that builds them and never cleared, so they always address the latest
// window built. The ids of the controls and the indices of the pictures are
// in KxTEPOIds.h.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include "KxTEPOIds.h"

class KxwxTVIGraphPane;
class wxStaticBitmap;

// Result pictures -----------------------------------------------------

// A new bitmap of the picture; the null bitmap for an index outside the set.
wxBitmap PATResultBitmapsFunc(unsigned long index);

// The same picture as an image (with its mask), needing no display; an
// invalid image for an index outside the set.
wxImage PATResultImageFunc(unsigned long index);

// The one bitmap of the picture that every control showing it shares, made
// at its first use and kept for the life of the program: the toolkit keeps
// what it draws a bitmap from as long as the bitmap lives, so a picture made
// anew for every change of a status would grow the memory with each change.
const wxBitmap& PATResultBitmap(unsigned long index);

// Shows the picture in the control; a control that shows it already is left
// alone (setting it again makes the toolkit size and draw the control anew).
void PATShowResultPicture(wxStaticBitmap* control, unsigned long index);

// Named group sizers ----------------------------------------------------

// Main window content and Measure page.
extern wxSizer* gDATNotebookDialogSizer0;
extern wxSizer* PATMainSizer;
extern wxSizer* PATTestchartSizer;
extern wxSizer* PATMeasDeviceSizer;
extern wxSizer* PATSettingsMeasDeviceSizer;
extern wxSizer* PATDeviceStatusSizer;
extern wxSizer* PATMeasureStatusSizer;
extern wxSizer* PATTVIStatusSizer;

// Info and TVI pages.
extern wxSizer* PATInfoSizer;
extern wxSizer* PATTVIDialogSizer;
extern wxSizer* PATTVIReferenceSizer;
extern wxSizer* PATTVIRefInformationSizer;
extern wxSizer* PATTVIResultSizer;

// Evaluation page and its result panel.
extern wxSizer* PATSummaryDialogSizer;
extern wxSizer* PATSummaryReferenceSizer;
extern wxSizer* PATMediaStandardSizer;
extern wxSizer* PATRefInformationSizer;
extern wxSizer* PATResultMainSizer;
extern wxSizer* PATResultSizer;
extern wxSizer* PATResultTableSizer;
extern wxSizer* PATResultCategorySizer;
extern wxSizer* PATResultOrvoScoreSizer;
extern wxSizer* PATSummaryResultSizer;

// Label dialog.
extern wxSizer* PATPrintLabelSizer;
extern wxSizer* PATPrintLabelDebugSizer;

// Layout functions ------------------------------------------------------

wxSizer* PATNotebookDialogFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* PATMeasureDialogFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* PATInfoDialogFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* PATTVIDialogFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* PATReportDialogFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* PATSummaryDialogFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* PATSummaryResultFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);
wxSizer* PATLabelDialogFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);

// Places the splash picture that the parent already holds (PATSplashPicture).
wxSizer* PATSplashDialogFunc(wxWindow* parent, bool call_fit = true, bool set_sizer = true);

// The TVI graph of the TVI page.
KxwxTVIGraphPane* PATCreateTVIGraph(wxWindow* parent, int id, const wxSize& size, long refID);
