/*
 * Builds the contents of the windows and pages: each dialog function creates controls as children
 * of the given parent, nests them in sizers and ends by handing its root sizer to KxwxFinishLayout
 * with the caller's call_fit and set_sizer. Items go in through PATAdd and PATAddSpacer, so a flag
 * written here may name an alignment that the sizer never receives. On the way the functions store
 * sizers in the globals below, while the controls are told apart by their ids. The notebook
 * function also builds the Measure page. Small helpers make the controls and boxes that recur.
 */
#include "wxTEPO_wdr.h"

#include <algorithm>

#include "KxwxCmpColorPatchesPane.h"
#include "KxwxQualityPane.h"
#include "KxwxTVIGraphPane.h"
#include "KxwxTools.h"
#include "PATSizerFlags.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/html/htmlwin.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// These pointers are borrowed: the sizers belong to the layouts they are part of. Each is null
// until the function that builds its page has run, and a second run of that function points it at
// the newer layout. A pointer must not be used after its window and layout are gone.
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

// A lower bound in pixels: PATSummaryResultFunc raises it when a label's text is wider than this.
constexpr int kResultLabelWidth = 140;

wxFont PixelFont(int pixels, wxFontFamily family, wxFontWeight weight)
{
    return KxwxPointsAsPixelsFont(pixels, family, weight);
}

// A picture file of the bundle, by a path relative to the working folder;
// a file that is missing or unreadable gives an empty picture.
wxBitmap PictureFile(const wxString& path)
{
    if (!wxFileExists(path))
        return wxNullBitmap;
    // Suppresses wx log output until the function returns, so it has to stand before LoadFile.
    wxLogNull quiet;  // a broken file is not worth a message box
    // The lookup keeps later calls from registering a second PNG handler. wxImage takes ownership
    // of the handler, hence no delete.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG))
        return wxNullBitmap;
    return wxBitmap(image);
}

// A text of a design width (height -1) gets at least that width; one of a
// whole design size keeps it.
wxStaticText* Text(wxWindow* parent, int id, const wxString& text, long style = 0,
                   const wxSize& size = wxDefaultSize, const wxFont& font = wxNullFont)
{
    // wxDefaultSize (-1, -1) and a whole size such as (200, 60) are passed on as they are. A size
    // such as (300, -1) fails both tests: the text is then created at its natural size and 300
    // becomes its least width.
    if (size.y >= 0 || size.x <= 0)
        return KxwxNewStaticText(parent, id, text, size, style, font);
    return KxwxAtLeast(KxwxNewStaticText(parent, id, text, wxDefaultSize, style, font), size.x);
}

// Gives the control a bitmap from PATResultBitmapsFunc, not the shared one that PATResultBitmap
// keeps. The default size lets the picture decide how large the control is.
wxStaticBitmap* Picture(wxWindow* parent, int id, unsigned long picture)
{
    return new wxStaticBitmap(parent, id, PATResultBitmapsFunc(picture), wxDefaultPosition,
                              wxDefaultSize, 0, "staticBitmap");
}

// Its lines share the id PATStaticLine, so a search by that id cannot tell two of them in one
// window apart. The width of 20 is just a minimum, which the callers stretch with wxEXPAND; the
// height is left to the platform.
wxStaticLine* Line(wxWindow* parent)
{
    return new wxStaticLine(parent, PATStaticLine, wxDefaultPosition, wxSize(20, -1),
                            wxLI_HORIZONTAL, "staticLine");
}

// Starts with the plain gear. The gears with a status dot have the same 16 by 14 pixels, so
// showing one of them later needs no other button size.
wxBitmapButton* GearButton(wxWindow* parent, int id)
{
    return new wxBitmapButton(parent, id, PATResultBitmapsFunc(kPATBitmapGear), wxDefaultPosition,
                              wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "button");
}

// A choice showing one placeholder item until its list is filled.
wxChoice* PlaceholderChoice(wxWindow* parent, int id, int width)
{
    // The item count 1 passed below has to match this array.
    const wxString placeholder[] = {"ChoiceItem"};
    return KxwxAtLeast(new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, 1, placeholder),
                       width);
}

// The box "Reference" with its placeholder choice, at the head of a column.
wxSizer* ReferenceBox(wxWindow* parent, int choiceId, wxSizer* column)
{
    wxStaticBoxSizer* box = new wxStaticBoxSizer(KxwxFrameBox(parent, "Reference"), wxVERTICAL);
    PATAdd(box, PlaceholderChoice(parent, choiceId, 300), 0, wxEXPAND | wxALL, 5);
    PATAdd(column, box, 0, wxEXPAND | wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Returns the box, not the column, so that a page can add more under the choice, as the TVI
    // page does with its channel buttons.
    return box;
}

// The box "Printing Standard Information" of the Evaluation and TVI pages:
// the small information sign and the reference's text, added to the row.
wxSizer* RefInformationBox(wxWindow* parent, int textId, const wxString& text, wxSizer* row)
{
    // The row is expected to be a horizontal box: the proportion of 1 then takes the width left
    // beside the reference column. There is no wxLEFT because the boxes in that column already
    // keep a border of 5 on their right.
    wxStaticBoxSizer* box =
        new wxStaticBoxSizer(KxwxFrameBox(parent, "Printing Standard Information"), wxHORIZONTAL);
    PATAdd(box, Picture(parent, PATInfoPicture, kPATBitmapSmallInfo), 0, wxTOP, 5);
    // wxST_NO_AUTORESIZE keeps the control at the size the sizer gave it when another text is set;
    // without it the label would resize itself to each new text.
    PATAdd(box, Text(parent, textId, text, wxST_NO_AUTORESIZE), 1, wxEXPAND | wxALL, 5);
    PATAdd(row, box, 1, wxEXPAND | wxALIGN_CENTER_HORIZONTAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
    return box;
}

// The four columns of the result rows: label, bar, picture, result.
wxFlexGridSizer* ResultGrid()
{
    // The grid fills its cells row by row, so a row must be added as exactly four items in this
    // order; one item too few shifts everything after it. Columns count from 0: spare width goes
    // to the bar (1) and the result (3), while label and picture keep their widths.
    wxFlexGridSizer* grid = new wxFlexGridSizer(4, 0, 0);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    return grid;
}

// The size equals that of the scale picture, 282 by 16 pixels, so a change to one calls for the
// same change to the other.
KxwxPATQualityPane* QualityBar(wxWindow* parent, int id)
{
    return new KxwxPATQualityPane(parent, id, PATResultBitmapsFunc(kPATBitmapQualityScale),
                                  wxSize(282, 16));
}

}  // namespace

// Stacks the notebook, which takes the spare height through its proportion of 1, above a banner
// row of fixed height. The Measure page is the one page added here.
wxSizer* PATNotebookDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    wxBoxSizer* root = new wxBoxSizer(wxVERTICAL);
    gDATNotebookDialogSizer0 = root;

    wxNotebook* notebook =
        new wxNotebook(parent, PATNotebook, wxDefaultPosition, wxSize(900, 600), 0, "notebook");
    // A page must be a child of the notebook, hence the panel's parent. The page is built with
    // call_fit false, since the notebook sets the size of its pages, and it is built before
    // AddPage, so it is complete when it joins the notebook.
    wxPanel* measure = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    PATMeasureDialogFunc(measure, false, true);
    notebook->AddPage(measure, "Measure", false);
    PATAdd(root, notebook, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* banner = new wxBoxSizer(wxHORIZONTAL);
    // This spacer and the version text both have proportion 1 and so share the free width on
    // either side of the logo, which keeps the logo near the middle.
    PATAddSpacer(banner, 20, 20, 1, wxALIGN_CENTER | wxALL, 5);
    wxStaticBitmap* logo =
        new wxStaticBitmap(parent, PATLogoBanner, PictureFile("../Resources/LogoBanner.png"),
                           wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    PATAdd(banner, logo, 0, wxALIGN_CENTER | wxALL, 5);
    // Starts empty and is found by its id when there is a text to show. In this horizontal row
    // wxALIGN_BOTTOM lies across the box, so it survives PATAdd and puts the text at the foot of
    // the banner.
    wxStaticText* version = Text(parent, PATVersionText, wxEmptyString);
    version->SetForegroundColour(*wxLIGHT_GREY);
    PATAdd(banner, version, 1, wxALIGN_BOTTOM | wxALL, 10);
    PATAdd(root, banner, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 0);

    return KxwxFinishLayout(parent, root, call_fit, set_sizer);
}

// Lays the page out from top to bottom: wedge types and instrument beside the device picture, a
// line, the measuring status, the patch pane and the current status. It sets seven of the global
// sizers, PATTVIStatusSizer among them.
wxSizer* PATMeasureDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    wxBoxSizer* root = new wxBoxSizer(wxVERTICAL);
    PATMainSizer = root;

    wxBoxSizer* topRow = new wxBoxSizer(wxHORIZONTAL);
    wxFlexGridSizer* groups = new wxFlexGridSizer(2, 0, 0);
    groups->AddGrowableCol(1);

    // Wedge types.
    wxStaticBoxSizer* charts =
        new wxStaticBoxSizer(KxwxFrameBox(parent, "Wedge Types"), wxVERTICAL);
    PATTestchartSizer = charts;
    // wxRB_GROUP on the first button opens a group that the later buttons join by parent and order
    // of creation, not by sizer. "Others" therefore belongs to it although it sits in a nested
    // sizer. A new radio button made between these would join as well.
    const int radioFlags = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL;
    PATAdd(charts,
           new wxRadioButton(parent, PATTessalineV3Radio, "Tessaline V3", wxDefaultPosition,
                             wxDefaultSize, wxRB_GROUP),
           0, radioFlags, 5);
    PATAdd(charts, new wxRadioButton(parent, PATTessalineV22Radio, "Tessaline V2, two lines"), 0,
           radioFlags, 5);
    PATAdd(charts, new wxRadioButton(parent, PATTessalineV21Radio, "Tessaline V2, one line"), 0,
           radioFlags, 5);
    wxBoxSizer* others = new wxBoxSizer(wxVERTICAL);
    PATAdd(others, new wxRadioButton(parent, PATOtherWedgesRadio, "Others"), 0, radioFlags, 5);
    wxChoice* otherCharts = KxwxAtLeast(new wxChoice(parent, PATOtherWedgesChsr), 300);
    // The list starts disabled and without items; nothing in this function enables it, so that is
    // up to the code that handles the "Others" button.
    otherCharts->Disable();
    PATAdd(others, otherCharts, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM,
           5);
    PATAdd(charts, others, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);
    // Takes up the spare height when the instrument box beside it is taller, which holds the chart
    // text at the bottom of the box.
    PATAddSpacer(charts, 10, 10, 1, wxALIGN_CENTER, 0);
    PATAdd(charts, Text(parent, PATTestchartText, wxEmptyString, 0, wxSize(300, -1)), 0,
           wxALIGN_CENTER | wxALL, 5);
    PATAdd(groups, charts, 0, wxEXPAND | wxALL, 5);

    // Measurement instrument.
    wxStaticBoxSizer* device =
        new wxStaticBoxSizer(KxwxFrameBox(parent, "Measurement Instrument"), wxVERTICAL);
    PATMeasDeviceSizer = device;
    // The device choice has the only proportion in this row and takes the spare width; the
    // condition choice and the gear button keep their own. Of wxALIGN_CENTER just the vertical
    // half remains in a horizontal box.
    wxBoxSizer* settings = new wxBoxSizer(wxHORIZONTAL);
    PATSettingsMeasDeviceSizer = settings;
    wxChoice* deviceChoice = new wxChoice(parent, PATDeviceChsr);
    deviceChoice->SetToolTip("Select measurement device");
    PATAdd(settings, deviceChoice, 1, wxALIGN_CENTER | wxLEFT | wxTOP | wxBOTTOM, 5);
    wxChoice* condition = new wxChoice(parent, PATDeviceMeasCondChsr);
    condition->SetToolTip("Select measurement condition");
    PATAdd(settings, condition, 0, wxALIGN_CENTER | wxLEFT, 5);
    PATAdd(settings, GearButton(parent, PATDeviceOptionsToggleBtn), 0, wxALIGN_CENTER | wxLEFT, 5);
    PATAdd(device, settings, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    PATAdd(device, new wxChoice(parent, PATMeasureModeChsr), 0,
           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    PATAdd(device, KxwxAtLeast(new wxButton(parent, PATDeviceConnectBtn, "Connect"), 310), 0,
           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    PATAddSpacer(device, 20, 20, 0, wxALIGN_CENTER, 5);

    wxBoxSizer* status = new wxBoxSizer(wxHORIZONTAL);
    PATDeviceStatusSizer = status;
    PATAdd(status, Picture(parent, PATDeviceStatusBitmap, kPATBitmapNotConnected), 0,
           wxEXPAND | wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Two columns with a gap of 3 pixels between the rows. Labels and values must alternate as
    // they are added; the labels are set to the right and the value column takes the spare width.
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 3, 0);
    grid->AddGrowableCol(1);
    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT;
    const int valueFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT;
    PATAdd(grid, Text(parent, PATDeviceStatusLabel, "Status:", wxALIGN_RIGHT), 0, labelFlags, 5);
    PATAdd(grid, Text(parent, PATDeviceStatusText, "No device connected!"), 0, valueFlags, 5);
    PATAdd(grid, Text(parent, PATDeviceSerialLabel, "Serial:", wxALIGN_RIGHT), 0, labelFlags, 5);
    PATAdd(grid, Text(parent, PATDeviceSerialText, "-"), 0, valueFlags, 5);
    PATAdd(grid, Text(parent, PATDeviceFilterLabel, "Filter:", wxALIGN_RIGHT), 0, labelFlags, 5);
    // A grid cell holds one item, so the filter's text and picture are joined in a sizer of their
    // own. The picture starts as the transparent one, which keeps its place free.
    wxBoxSizer* filter = new wxBoxSizer(wxHORIZONTAL);
    PATAdd(filter, Text(parent, PATDeviceFilterText, "-"), 0, valueFlags, 5);
    PATAdd(filter, Picture(parent, PATDeviceFilterBitmap, kPATBitmapEmpty), 0, wxALIGN_CENTER, 5);
    PATAdd(grid, filter, 0, wxALIGN_CENTER_VERTICAL, 5);
    PATAdd(status, grid, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);
    PATAdd(device, status, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    PATAdd(groups, device, 1, wxEXPAND | wxALL, 5);

    // Nothing else in this row has a proportion, so 10 works like 1: the groups take all the width
    // that the device picture leaves.
    PATAdd(topRow, groups, 10, wxALIGN_CENTER, 5);
    PATAdd(topRow,
           new wxStaticBitmap(parent, PATDeviceBitmap, PictureFile("../Resources/Device.png"),
                              wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
           0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    PATAdd(root, topRow, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    PATAdd(root, Line(parent), 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The chart text stands above a row in which the status text takes the spare width and pushes
    // the options button to the right edge.
    wxBoxSizer* measureStatus = new wxBoxSizer(wxVERTICAL);
    PATMeasureStatusSizer = measureStatus;
    PATAdd(measureStatus, Text(parent, PATMeasuredChartText, wxEmptyString), 0,
           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    wxBoxSizer* statusRow = new wxBoxSizer(wxHORIZONTAL);
    PATAdd(statusRow, Text(parent, PATMeasureStatusText, wxEmptyString, wxALIGN_RIGHT), 1,
           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
    PATAdd(statusRow, GearButton(parent, PATEvaluationOptionsBtn), 0, wxALIGN_CENTER | wxLEFT, 5);
    PATAdd(measureStatus, statusRow, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);
    PATAdd(root, measureStatus, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);

    // The only item of the root sizer with a proportion: whatever height the window gains goes to
    // the patches.
    PATAdd(root, new KxwxCmpColorPatchesPane(parent, PATPatchPane, wxSize(400, 200), 0), 1,
           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 15);

    // Despite the global's name this row belongs to the Measure page. Its picture starts
    // transparent and its text empty, to be filled in through their ids.
    wxBoxSizer* current = new wxBoxSizer(wxHORIZONTAL);
    PATTVIStatusSizer = current;
    PATAdd(current, Picture(parent, PATCurrentStatusBitmap, kPATBitmapEmpty), 0,
           wxALIGN_CENTER | wxALL, 5);
    PATAdd(current, Text(parent, PATCurrentStatusText, wxEmptyString), 1,
           wxALIGN_CENTER_VERTICAL | wxALL, 5);
    PATAdd(root, current, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);

    return KxwxFinishLayout(parent, root, call_fit, set_sizer);
}

// Centres an introduction and the job form in a column, with spacers of unequal weight above and
// below. It stores just the root sizer in a global; the fields are reached through their ids.
wxSizer* PATInfoDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    wxBoxSizer* root = new wxBoxSizer(wxHORIZONTAL);
    PATInfoSizer = root;

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    PATAddSpacer(column, 20, 20, 1, wxALIGN_CENTER | wxALL, 5);

    // The instruction in the second cell is created directly, not through Text: for a height of -1
    // that helper creates the text with the default size and uses the width as a minimum, so the
    // 500 pixels would no longer reach KxwxNewStaticText as the width to wrap at.
    wxFlexGridSizer* intro = new wxFlexGridSizer(2, 0, 0);
    intro->AddGrowableCol(1);
    intro->AddGrowableRow(0);
    PATAdd(intro, Picture(parent, PATInfoPicture, kPATBitmapInfo), 0,
           wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The toolkit wraps the instruction into lines of the design's width.
    PATAdd(intro,
           KxwxNewStaticText(parent, PATInfoText,
                             "A valid proof print requires information about the job name, "
                             "printer type, the selected paper, the ink type and the profiles "
                             "used. All information you are writing down will be transferred to "
                             "the report and will be printed in the label.",
                             wxSize(500, -1)),
           0, wxEXPAND | wxALL, 5);
    PATAdd(column, intro, 3, wxALIGN_CENTER, 5);

    wxFlexGridSizer* form = new wxFlexGridSizer(2, 0, 0);
    form->AddGrowableCol(1);
    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int fieldFlags = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL;
    // One entry makes one row of the form. The widths are minimums: the fields expand to their
    // column, and as the job field asks for 400, the ones that ask for 80 become at least as wide.
    const struct {
        int label;
        const char* text;
        int field;
        int width;
    } fields[] = {
        {PATInfoJobLabel, "Job:", PATInfoJobText, 400},
        {PATInfoPrinterLabel, "Printer:", PATInfoPrinterText, 80},
        {PATInfoPaperLabel, "Paper:", PATInfoPaperText, 80},
        {PATInfoInkLabel, "Inktype:", PATInfoInkText, 80},
    };
    // The label is created before its field and the fields in the order of the table, because the
    // Tab key follows the order of creation.
    for (const auto& f : fields) {
        PATAdd(form, Text(parent, f.label, f.text), 0, labelFlags, 5);
        PATAdd(form, KxwxAtLeast(new wxTextCtrl(parent, f.field), f.width), 0, fieldFlags, 5);
    }
    // Has no vertical centring, unlike the labels above, so it stands beside the first line of the
    // tall notes field.
    PATAdd(form, Text(parent, PATInfoNotesLabel, "Notes:"), 0, wxALIGN_RIGHT | wxALL, 5);
    PATAdd(form,
           new wxTextCtrl(parent, PATInfoNotesText, wxEmptyString, wxDefaultPosition,
                          wxSize(80, 80), wxTE_MULTILINE | wxVSCROLL),
           0, fieldFlags, 5);
    // Fills the label cell of the last row. Without it the buttons added next would land in the
    // label column, since the grid takes its items in the order they are added.
    PATAddSpacer(form, 20, 10, 0, wxALIGN_CENTER | wxALL, 5);
    wxBoxSizer* actions = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* clearRow = new wxBoxSizer(wxHORIZONTAL);
    const int buttonFlags = wxALIGN_CENTER_VERTICAL | wxALL;
    PATAdd(clearRow, new wxButton(parent, PATInfoClearBtn, "Clear form"), 0, buttonFlags, 5);
    PATAdd(actions, clearRow, 0, wxALIGN_RIGHT, 5);
    PATAdd(actions, Line(parent), 0, wxEXPAND, 5);
    wxBoxSizer* setsRow = new wxBoxSizer(wxHORIZONTAL);
    // The choice has the row's only proportion and grows, while the two buttons keep their size.
    PATAdd(setsRow, PlaceholderChoice(parent, PATInfoSetsChsr, 100), 1, wxALIGN_CENTER | wxALL, 5);
    PATAdd(setsRow, new wxButton(parent, PATInfoSaveBtn, "Save"), 0, buttonFlags, 5);
    PATAdd(setsRow, new wxButton(parent, PATInfoDeleteBtn, "Delete"), 0, buttonFlags, 5);
    PATAdd(actions, setsRow, 0, wxEXPAND, 5);
    PATAdd(form, actions, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);
    // The column shares its height as 1 : 3 : 10 : 2 between upper spacer, introduction, form and
    // lower spacer. Of 1600 pixels they get 100, 300, 1000 and 200, borders included, unless an
    // item needs more as its minimum. Without wxEXPAND the form keeps its least width and is
    // centred.
    PATAdd(column, form, 10, wxALIGN_CENTER | wxALL, 5);

    PATAddSpacer(column, 20, 20, 2, wxALIGN_CENTER | wxALL, 5);
    PATAdd(root, column, 1, wxEXPAND | wxALL, 5);

    return KxwxFinishLayout(parent, root, call_fit, set_sizer);
}

// Gives the HTML view all the spare height and puts one row of controls beneath it. It sets no
// global sizer.
wxSizer* PATReportDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    wxBoxSizer* root = new wxBoxSizer(wxVERTICAL);
    PATAdd(root,
           new wxHtmlWindow(parent, PATReportHtml, wxDefaultPosition, wxDefaultSize,
                            wxHW_SCROLLBAR_AUTO, "htmlWindow"),
           1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    PATAdd(root, Line(parent), 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    PATAdd(row, new wxCheckBox(parent, PATTVIInReportCheck, "Include TVI results in report"), 1,
           wxALIGN_CENTER | wxALL, 5);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    PATAdd(buttons, KxwxAtLeast(new wxButton(parent, PATSaveReportBtn, "Save Report..."), 150), 0,
           wxALIGN_CENTER | wxALL, 5);
    PATAdd(buttons, KxwxAtLeast(new wxButton(parent, PATPrintReportBtn, "Print Label..."), 150), 0,
           wxALIGN_CENTER | wxALL, 5);
    PATAdd(row, buttons, 0, wxALIGN_CENTER, 5);
    // Balances the checkbox, which also has proportion 1, so the buttons between them stand near
    // the middle as long as the checkbox text does not need more than its share.
    PATAddSpacer(row, 20, 20, 1, wxALIGN_CENTER, 5);
    PATAdd(root, row, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);

    return KxwxFinishLayout(parent, root, call_fit, set_sizer);
}

// Puts the reference, the channel selection and the standard's information on top, and the graph
// with its table of values below, where the spare height goes.
wxSizer* PATTVIDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    wxBoxSizer* root = new wxBoxSizer(wxVERTICAL);
    PATTVIDialogSizer = root;

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    wxSizer* reference = ReferenceBox(parent, PATTVIReferenceChsr, left);
    PATTVIReferenceSizer = reference;
    // A channel's place in this array is its selection index in the radio box, from 0 for Cyan to
    // 3 for Black, so reordering the names changes what an index means. The 1 with
    // wxRA_SPECIFY_COLS puts them in a single column.
    const wxString channels[] = {"Cyan", "Magenta", "Yellow", "Black"};
    PATAdd(reference,
           new wxRadioBox(parent, PATTVIChannelRadioBox, "TVI Evaluation", wxDefaultPosition,
                          wxDefaultSize, WXSIZEOF(channels), channels, 1, wxRA_SPECIFY_COLS,
                          wxDefaultValidator, "radioBox"),
           0, wxEXPAND | wxALL, 5);
    PATAdd(top, left, 0, wxEXPAND, 5);
    PATTVIRefInformationSizer =
        RefInformationBox(parent, PATTVIRefInfoText, "Instrumentation info", top);
    PATAdd(root, top, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);

    wxBoxSizer* result = new wxBoxSizer(wxVERTICAL);
    PATTVIResultSizer = result;
    wxBoxSizer* graphRow = new wxBoxSizer(wxHORIZONTAL);
    // The graph takes the spare width; the column beside it has proportion 0 and stays at the
    // width of its widest item.
    PATAdd(graphRow, PATCreateTVIGraph(parent, PATTVIGraph, wxDefaultSize, 0), 1, wxEXPAND | wxALL,
           5);

    wxBoxSizer* side = new wxBoxSizer(wxVERTICAL);
    PATAddSpacer(side, 20, 20, 0, wxALIGN_CENTER, 10);
    PATAdd(side, new wxCheckBox(parent, PATTVIPolarizationCheck, "Use Polarization Correction"), 0,
           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The spare height of this column is divided 1 : 1 : 3 between this spacer, the one after the
    // table and the warning, so the table moves down as the window grows.
    PATAddSpacer(side, 20, 20, 1, wxALIGN_CENTER, 5);
    PATAdd(side, Text(parent, PATTVIChannelText, "Magenta"), 0,
           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxFlexGridSizer* table = new wxFlexGridSizer(2, 0, 0);
    table->AddGrowableCol(0);
    // Nine groups of five characters, 45 in all, just like the header line with its percentages:
    // each dash stands under the second digit of its heading. A text that replaces it has to keep
    // this spacing or the columns no longer line up.
    const char* const noValues = "   -    -    -    -    -    -    -    -    - ";
    const struct {
        int label;
        const char* text;
        int values;
        const char* content;
        long style;
    } rows[] = {
        {PATTVIReferenceLabel, "Reference", PATTVIHeaderText,
         "  10%  20%  30%  40%  50%  60%  70%  80%  90%", 0},
        {PATTVIDotGainLabel, "Dot Gain", PATTVIDotGainValues, noValues, wxALIGN_RIGHT},
        {PATTVIOptimumLabel, "Optimum", PATTVIOptimumValues, noValues, wxALIGN_RIGHT},
        {PATTVIMaximumLabel, "Maximum", PATTVIMaximumValues, noValues, wxALIGN_RIGHT},
        {PATTVIMinimumLabel, "Minimum", PATTVIMinimumValues, noValues, wxALIGN_RIGHT},
    };
    // wxFONTFAMILY_MODERN asks for a fixed-pitch font. The columns are made with spaces inside one
    // text, so with a proportional font the values would not stand under their headings. The
    // labels keep the default font.
    const wxFont fixed = PixelFont(8, wxFONTFAMILY_MODERN, wxFONTWEIGHT_NORMAL);
    for (const auto& r : rows) {
        PATAdd(table, Text(parent, r.label, r.text), 0,
               wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        wxStaticText* values = Text(parent, r.values, r.content, r.style, wxDefaultSize, fixed);
        PATAdd(table, values, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    PATAdd(side, table, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    PATAddSpacer(side, 20, 20, 1, wxALIGN_CENTER, 5);
    // The alignment of the picture runs along this row and is dropped, so the picture stays at the
    // top beside a text of several lines. The text gets a least width of 350 and does not resize
    // itself when a warning is set.
    wxBoxSizer* warning = new wxBoxSizer(wxHORIZONTAL);
    PATAdd(warning, Picture(parent, PATTVIWarningBitmap, kPATBitmapEmpty), 0,
           wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    PATAdd(warning,
           Text(parent, PATTVIWarningText, wxEmptyString, wxST_NO_AUTORESIZE, wxSize(350, -1)), 0,
           wxEXPAND | wxALL, 5);
    PATAdd(side, warning, 3, wxALIGN_CENTER | wxALL, 5);
    PATAdd(graphRow, side, 0, wxEXPAND | wxALL, 5);

    PATAdd(result, graphRow, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);
    PATAdd(root, result, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);

    return KxwxFinishLayout(parent, root, call_fit, set_sizer);
}

// Builds the reference box, the evaluation methods and the standard's information, and under them
// a panel for the results. The rows of results themselves are laid out by PATSummaryResultFunc.
wxSizer* PATSummaryDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    wxBoxSizer* root = new wxBoxSizer(wxVERTICAL);
    PATSummaryDialogSizer = root;

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    PATSummaryReferenceSizer = ReferenceBox(parent, PATSummaryReferenceChsr, left);

    // The three methods form one radio group, opened by wxRB_GROUP on the first. They must be
    // created one after the other under the same parent to exclude each other.
    wxStaticBoxSizer* method =
        new wxStaticBoxSizer(KxwxFrameBox(parent, "Evaluation Method"), wxVERTICAL);
    PATMediaStandardSizer = method;
    const int radioFlags = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL;
    PATAdd(method,
           new wxRadioButton(parent, PATMethodPrintRadio, "ISO 12647-2 (Print)", wxDefaultPosition,
                             wxDefaultSize, wxRB_GROUP),
           0, radioFlags, 5);
    PATAdd(method, new wxRadioButton(parent, PATMethodProofRadio, "ISO 12647-7 (Proof)"), 0,
           radioFlags, 5);
    PATAdd(method,
           new wxRadioButton(parent, PATMethodCertificationRadio, "Orvo Proof Certification"), 0,
           radioFlags, 5);
    PATAdd(left, method, 0, wxEXPAND | wxALL, 5);
    PATAdd(top, left, 0, wxEXPAND, 5);
    PATRefInformationSizer = RefInformationBox(parent, PATRefInfoText, wxEmptyString, top);
    PATAdd(root, top, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);

    PATAddSpacer(root, 10, 5, 0, wxALIGN_CENTER | wxALL, 5);
    // Created without contents. No item of the root sizer has a proportion, so spare height stays
    // free below the panel.
    PATAdd(root, new wxPanel(parent, PATResultPanel, wxDefaultPosition, wxDefaultSize, 0), 0,
           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    return KxwxFinishLayout(parent, root, call_fit, set_sizer);
}

// Builds the table of results and, to its right, the overall verdict. The category rows and the
// score row are separate grids with a line between them; they line up because both come from
// ResultGrid and use the same label width. The crosses, the dashes and "100 %" are starting
// contents.
wxSizer* PATSummaryResultFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    wxBoxSizer* root = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    PATResultMainSizer = main;
    PATAdd(main,
           Text(parent, PATResultMethodText, wxEmptyString, wxALIGN_CENTRE | wxST_NO_AUTORESIZE), 0,
           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    PATAddSpacer(main, 10, 10, 0, wxALIGN_CENTER | wxALL, 5);

    wxBoxSizer* result = new wxBoxSizer(wxHORIZONTAL);
    PATResultSizer = result;
    PATAddSpacer(result, 20, 20, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* table = new wxBoxSizer(wxVERTICAL);
    PATResultTableSizer = table;
    wxFlexGridSizer* categories = ResultGrid();
    PATResultCategorySizer = categories;
    // Indexed by the same row number as PATResultRows, so the order has to match there. More
    // labels than PATResultRowCount do not compile; fewer would leave null pointers that the loops
    // below go on to use.
    static const char* const labels[PATResultRowCount] = {
        "Paper",
        "Average",
        "Maximum",
        "Primaries (dE)",
        "Primaries (dH)",
        "Primaries Gradient (dE)",
        "Primaries Gradient (dH)",
        "Secondary Colors (dE)",
        "Tertiary Colors (dE)",
        "Average Gray (dH)",
        "Maximum Gray (dE)",
    };
    // The category labels and the score label share one column width, so
    // that the score's bar stands under the categories' bars.
    int labelWidth = kResultLabelWidth;
    // Measures in the parent's current font, so a font for the parent has to be set before this
    // call. If the widest text takes 165 pixels, all labels get 165; if none exceeds 140, the
    // starting value stays.
    for (const char* text : labels)
        labelWidth = std::max(labelWidth, parent->GetTextExtent(text).x);
    // Adds label, bar, picture and result in the order of the grid's columns, with the four ids of
    // the row taken from PATResultRows.
    for (int row = 0; row < PATResultRowCount; ++row) {
        const PATResultRowIds& ids = PATResultRows[row];
        PATAdd(categories, Text(parent, ids.label, labels[row], 0, wxSize(labelWidth, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
        PATAdd(categories, QualityBar(parent, ids.bar), 0, wxEXPAND | wxALL, 5);
        PATAdd(categories, Picture(parent, ids.picture, kPATBitmapRedCross), 0,
               wxALIGN_CENTER | wxALL, 5);
        // The first row's width sets the column for all.
        const wxSize resultSize = row == 0 ? wxSize(75, -1) : wxDefaultSize;
        // The other results need no width of their own, as a column of a flexible grid is as wide
        // as its widest cell.
        PATAdd(categories, Text(parent, ids.result, "-", 0, resultSize), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    PATAdd(table, categories, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Not made with Line, because this line has an id of its own and can be found apart from the
    // others.
    PATAdd(
        table,
        new wxStaticLine(parent, PATResultLine, wxDefaultPosition, wxSize(20, -1), wxLI_HORIZONTAL),
        0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Needs the same columns, label width and borders as the category grid; a change to one of the
    // two moves the bars out of line.
    wxFlexGridSizer* score = ResultGrid();
    PATResultOrvoScoreSizer = score;
    PATAdd(score, Text(parent, PATScoreLabel, "Orvo-Score", 0, wxSize(labelWidth, -1)), 0,
           wxALIGN_CENTER_VERTICAL | wxALL, 5);
    PATAdd(score, QualityBar(parent, PATScoreBar), 0, wxEXPAND | wxALL, 5);
    PATAdd(score, Picture(parent, PATScoreBitmap, kPATBitmapRedCross), 0, wxALIGN_CENTER | wxALL,
           5);
    // The least width of 75 is that of the category results, so the last columns start from the
    // same minimum despite the larger font.
    wxStaticText* total = Text(parent, PATScoreText, "100 %", 0, wxSize(75, -1),
                               PixelFont(16, wxFONTFAMILY_ROMAN, wxFONTWEIGHT_BOLD));
    PATAdd(score, total, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT, 5);
    PATAdd(table, score, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    PATAdd(result, table, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 0);

    wxBoxSizer* verdict = new wxBoxSizer(wxVERTICAL);
    PATSummaryResultSizer = verdict;
    // The verdict is added to its row without wxEXPAND and so keeps its least height. The
    // proportion then has nothing to share out, and the spacer just moves the picture down by its
    // 30 pixels.
    PATAddSpacer(verdict, 20, 30, 1, wxALIGN_CENTER, 5);
    // The first picture has 16 by 16 pixels; the control's 40 by 40 leave room for the large
    // pictures of 32.
    PATAdd(verdict,
           new wxStaticBitmap(parent, PATVerdictBitmap, PATResultBitmapsFunc(kPATBitmapRedCross),
                              wxDefaultPosition, wxSize(40, 40)),
           0, wxALIGN_CENTER | wxALL, 5);
    // A whole size, so Text keeps it, and wxST_NO_AUTORESIZE holds it when the verdict is set: the
    // layout around it does not move with the length of the text.
    wxStaticText* verdictText =
        Text(parent, PATVerdictText, wxEmptyString, wxALIGN_CENTRE | wxST_NO_AUTORESIZE,
             wxSize(200, 60), PixelFont(14, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD));
    PATAdd(verdict, verdictText, 0, wxALIGN_CENTER | wxALL, 5);
    PATAdd(result, verdict, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    PATAddSpacer(result, 20, 20, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    PATAdd(main, result, 0, wxALIGN_CENTER, 5);
    PATAdd(root, main, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);

    return KxwxFinishLayout(parent, root, call_fit, set_sizer);
}

// Shows the white label panel above a row of settings, with the print buttons at the bottom. The
// settings row is kept in PATPrintLabelDebugSizer, so it can be addressed as a whole.
wxSizer* PATLabelDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    wxBoxSizer* root = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* label = new wxBoxSizer(wxVERTICAL);
    PATPrintLabelSizer = label;
    // This spacer and the one after the panel share the spare height equally and centre the panel
    // in the space above the settings row.
    PATAddSpacer(label, 10, 10, 1, wxALIGN_CENTER, 5);
    wxPanel* panel =
        new wxPanel(parent, PATLabelPanel, wxDefaultPosition, wxSize(488, 211), wxRAISED_BORDER);
    panel->SetBackgroundColour(*wxWHITE);
    PATAdd(label, panel, 0, wxALIGN_CENTER | wxALL, 5);
    PATAddSpacer(label, 10, 10, 1, wxALIGN_CENTER, 5);

    wxBoxSizer* debug = new wxBoxSizer(wxHORIZONTAL);
    PATPrintLabelDebugSizer = debug;
    // With four arguments the first is the number of rows, not of columns: two rows, and 0 lets
    // the grid work out the columns from its items. Four settings make eight items and thus four
    // columns; a fifth would give five.
    wxFlexGridSizer* settings = new wxFlexGridSizer(2, 0, 0, 0);
    const struct {
        int label;
        const char* text;
        int spin;
        int width;
        int min;
        int max;
        int initial;
    } rows[] = {
        {PATLabelScalingLabel, "Scaling", PATLabelScalingSpin, 50, 1, 99, 10},
        {PATLabelFontSizeLabel, "Font size", PATLabelFontSizeSpin, 50, 1, 99, 8},
        {PATLabelPrintModeLabel, "Print mode", PATLabelPrintModeSpin, 50, 0, 6, 0},
        {PATLabelPPILabel, "PPI", PATLabelPPISpin, 60, 0, 300, 150},
    };
    // The grid is filled row by row, so all labels have to be added before the first spin control.
    // A single loop adding label and control in turn would mix them within the rows.
    for (const auto& r : rows)
        PATAdd(settings, Text(parent, r.label, r.text), 0, wxALIGN_BOTTOM, 5);
    for (const auto& r : rows) {
        PATAdd(settings,
               KxwxAtLeast(new wxSpinCtrl(parent, r.spin, wxString::Format("%d", r.initial),
                                          wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, r.min,
                                          r.max, r.initial, "wxSpinCtrl"),
                           r.width),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    PATAdd(debug, settings, 0, wxALIGN_CENTER, 5);
    // wxALIGN_BOTTOM lies across this horizontal row and is kept, which sets the choice and the
    // button level with the spin controls rather than their labels.
    PATAdd(debug, PlaceholderChoice(parent, PATLabelDebugChsr, 150), 0,
           wxALIGN_BOTTOM | wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    PATAdd(debug, new wxButton(parent, PATLabelPreviewBtn, "Print Preview..."), 0,
           wxALIGN_BOTTOM | wxALL, 5);
    PATAdd(label, debug, 0, wxALIGN_CENTER | wxALL, 5);
    PATAdd(root, label, 1, wxEXPAND | wxALL, 5);

    // A plain grid gives its cells one common size, and wxEXPAND fills them: both buttons become
    // as wide as the wider one, at least 100 pixels.
    wxGridSizer* buttons = new wxGridSizer(2, 0, 0);
    PATAdd(buttons, KxwxAtLeast(new wxButton(parent, PATLabelPrintBtn, "Print Label..."), 100), 0,
           wxEXPAND | wxALL, 5);
    PATAdd(buttons, new wxButton(parent, PATLabelPageSetupBtn, "Page Setup..."), 0,
           wxEXPAND | wxALL, 5);
    PATAdd(root, buttons, 0, wxALIGN_CENTER, 5);

    return KxwxFinishLayout(parent, root, call_fit, set_sizer);
}

// Creates no control: it centres a picture that is already there.
wxSizer* PATSplashDialogFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    wxBoxSizer* root = new wxBoxSizer(wxVERTICAL);
    // The window with the id PATSplashPicture must exist among the parent's descendants before
    // this call, as FindWindow gives null otherwise.
    PATAdd(root, parent->FindWindow(PATSplashPicture), 0, wxALIGN_CENTER | wxALL, 5);
    return KxwxFinishLayout(parent, root, call_fit, set_sizer);
}

// Returns the pane by its own type, so a caller can use its methods without a cast. As a child
// window the pane is destroyed with its parent.
KxwxTVIGraphPane* PATCreateTVIGraph(wxWindow* parent, int id, const wxSize& size, long refID)
{
    return new KxwxTVIGraphPane(parent, id, size, refID);
}
