#include "wxTEPO_wdr.h"

wxSizer* gDATNotebookDialogSizer0 = nullptr;
wxSizer* PATMainSizer = nullptr;
wxSizer* PATTestchartSizer = nullptr;
wxSizer* PATMeasDeviceSizer = nullptr;
wxSizer* PATSettingsMeasDeviceSizer = nullptr;
wxSizer* PATDeviceStatusSizer = nullptr;
wxSizer* PATMeasureStatusSizer = nullptr;
wxSizer* PATTVIStatusSizer = nullptr;
wxSizer* PATInfoSizer = nullptr;
wxSizer* PATTVIDialogSizer = nullptr;
wxSizer* PATTVIReferenceSizer = nullptr;
wxSizer* PATTVIRefInformationSizer = nullptr;
wxSizer* PATTVIResultSizer = nullptr;
wxSizer* PATSummaryDialogSizer = nullptr;
wxSizer* PATSummaryReferenceSizer = nullptr;
wxSizer* PATMediaStandardSizer = nullptr;
wxSizer* PATRefInformationSizer = nullptr;
wxSizer* PATResultMainSizer = nullptr;
wxSizer* PATResultSizer = nullptr;
wxSizer* PATResultTableSizer = nullptr;
wxSizer* PATResultCategorySizer = nullptr;
wxSizer* PATResultOrvoScoreSizer = nullptr;
wxSizer* PATSummaryResultSizer = nullptr;
wxSizer* PATPrintLabelSizer = nullptr;
wxSizer* PATPrintLabelDebugSizer = nullptr;

namespace {

wxSizer* Finish(wxWindow* parent, wxSizer* top, bool call_fit, bool set_sizer)
{
    if (set_sizer) {
        parent->SetSizer(top);
        if (call_fit) {
            top->SetSizeHints(parent);
        }
    }
    return top;
}

}  // namespace

wxSizer* PATNotebookDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    gDATNotebookDialogSizer0 = new wxBoxSizer(wxVERTICAL);
    return Finish(parent, gDATNotebookDialogSizer0, call_fit, set_sizer);
}

wxSizer* PATMeasureDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    PATMainSizer = new wxBoxSizer(wxVERTICAL);
    return Finish(parent, PATMainSizer, call_fit, set_sizer);
}

wxSizer* PATInfoDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    PATInfoSizer = new wxBoxSizer(wxHORIZONTAL);
    return Finish(parent, PATInfoSizer, call_fit, set_sizer);
}

wxSizer* PATTVIDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    PATTVIDialogSizer = new wxBoxSizer(wxVERTICAL);
    return Finish(parent, PATTVIDialogSizer, call_fit, set_sizer);
}

wxSizer* PATReportDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    return Finish(parent, new wxBoxSizer(wxVERTICAL), call_fit, set_sizer);
}

wxSizer* PATSummaryDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    PATSummaryDialogSizer = new wxBoxSizer(wxVERTICAL);
    return Finish(parent, PATSummaryDialogSizer, call_fit, set_sizer);
}

wxSizer* PATSummaryResultFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    return Finish(parent, new wxBoxSizer(wxVERTICAL), call_fit, set_sizer);
}

wxSizer* PATLabelDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    return Finish(parent, new wxBoxSizer(wxVERTICAL), call_fit, set_sizer);
}

wxBitmap PATResultBitmapsFunc(unsigned long)
{
    return wxNullBitmap;
}

wxImage PATResultImageFunc(unsigned long)
{
    return wxImage();
}

wxWindow* PATCreateTVIGraph(wxWindow* parent, int id, const wxSize& size, long)
{
    return new wxWindow(parent, id, wxDefaultPosition, size);
}
