/*
 * Builds the control trees of the sheet layout editor and the job processing dialog. Each of the
 * two functions creates its controls as children of the given parent, nests them in sizers from
 * the outside in, and leaves the fit and setSizer flags to KxwxFinishLayout at the end. The
 * dialogs find single controls by id afterwards, while the groups they need to lay out again are
 * published through the global sizer pointers. Those pointers are set during the build, so they
 * may be used only after it.
 */
#include "KxwxPSOJobLayouts_wdr.h"

#include "KxwxTools.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "KxwxPSOBitmaps.h"
#include "KxwxPSOShared.h"

// These don't own their sizers; the sizer tree of the dialog does. Each build overwrites the
// pointers of its own dialog, so they refer to the one built last and may be used only while it
// exists.
wxSizer* PSOSheetSelectLayoutSizer = nullptr;
wxSizer* PSOSheetEditLayoutSizer = nullptr;
wxSizer* PSOSheetRowInputSizer = nullptr;
wxSizer* PSOProcSheetInfoSizer = nullptr;

namespace {

constexpr int kBorder = 5;

wxBitmapButton* IconButton(wxWindow* parent, int id, unsigned long icon,
                           const char* toolTip = nullptr)
{
    auto* button = new wxBitmapButton(parent, id, PSOSheetLayoutBitmapFunc(icon));
    if (toolTip != nullptr)
        button->SetToolTip(toolTip);
    return button;
}

wxGrid* NewGrid(wxWindow* parent, int id, wxSize size)
{
    // wxWANTS_CHARS lets the grid receive keys such as Tab and Enter, which the dialog would
    // otherwise use for navigation.
    auto* grid = new wxGrid(parent, id, wxDefaultPosition, size, wxWANTS_CHARS);
    // CreateGrid has to run before columns or rows can be added. It starts empty here, and the
    // owner appends what it needs; selection works by whole rows.
    grid->CreateGrid(0, 0, wxGrid::wxGridSelectRows);
    return grid;
}

// `longest`: the longest item it shows whole (a longer one is shortened).
wxChoice* NewChoice(wxWindow* parent, int id, int width, const wxArrayString& items,
                    const wxString& longest = wxString())
{
    return KxwxAtLeast(new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, items), width,
                       longest);
}

}  // namespace

wxSizer* PSOSheetLayoutDialogFunc(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    // The frame is created before the controls it surrounds, because they are its siblings under
    // the same parent and the stacking order follows creation.
    auto* select = new wxStaticBoxSizer(KxwxFrameBox(parent, "Select layout"), wxHORIZONTAL);
    PSOSheetSelectLayoutSizer = select;
    // The choice and the name field both have proportion 1 and share spare width equally; the two
    // icon buttons keep their size.
    select->Add(NewChoice(parent, kPSOLayoutChoice, 100, wxArrayString(1, "ChoiceItem"),
                          PSOLongestTyped(kPSOTypedLayoutNameLength)),
                1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    select->Add(KxwxAtLeast(new wxTextCtrl(parent, kPSOLayoutName), 100), 1,
                wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    select->Add(IconButton(parent, kPSOLayoutSave, 7), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    select->Add(IconButton(parent, kPSOLayoutDelete, 1), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                kBorder);
    top->Add(select, 0, wxEXPAND | wxALL, kBorder);

    auto* edit = new wxStaticBoxSizer(KxwxFrameBox(parent, "Edit layout"), wxVERTICAL);
    PSOSheetEditLayoutSizer = edit;
    auto* gridRow = new wxBoxSizer(wxHORIZONTAL);
    gridRow->Add(NewGrid(parent, kPSOLayoutGrid, wxSize(200, 160)), 1, wxEXPAND | wxALL, kBorder);
    gridRow->Add(
        new wxStaticLine(parent, kPSOIdLine, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
        wxEXPAND | wxALL, kBorder);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // A stretching spacer: the column is expanded to the grid's height, so this pushes the buttons
    // to its lower end.
    buttons->Add(10, 10, 1);
    buttons->Add(IconButton(parent, kPSOLayoutRowUp, 9, "Add wedge to a new row"), 0, wxALL, 2);
    buttons->Add(IconButton(parent, kPSOLayoutRowAdd, 0), 0, wxALL, 2);
    buttons->Add(IconButton(parent, kPSOLayoutRowDelete, 1), 0, wxALL, 2);
    buttons->Add(IconButton(parent, kPSOLayoutRowDown, 8, "Add wedge"), 0, wxALL, 2);
    gridRow->Add(buttons, 0, wxEXPAND | wxALL, kBorder);
    edit->Add(gridRow, 1, wxEXPAND);
    edit->Add(
        new wxStaticLine(parent, kPSOIdLine, wxDefaultPosition, wxSize(20, -1), wxLI_HORIZONTAL), 0,
        wxEXPAND | wxALL, kBorder);

    // Cells fill row by row, three to a row, so the order of the Add calls decides the place:
    // first the three labels, then the three fields in the same order.
    auto* input = new wxFlexGridSizer(3, 0, 0);
    PSOSheetRowInputSizer = input;
    // Columns count from 0, so type and description take the spare width and the page column stays
    // narrow.
    input->AddGrowableCol(1);
    input->AddGrowableCol(2);
    input->Add(KxwxNewStaticText(parent, kPSOLayoutPageLabel, "Page"), 0, wxLEFT | wxRIGHT | wxTOP,
               kBorder);
    input->Add(KxwxNewStaticText(parent, kPSOLayoutTypeLabel, "Type"), 0, wxLEFT | wxRIGHT | wxTOP,
               kBorder);
    input->Add(KxwxNewStaticText(parent, kPSOLayoutDescriptionLabel, "Description"), 0,
               wxLEFT | wxRIGHT | wxTOP, kBorder);
    wxArrayString pages;
    // Pages are listed from 1 without gaps, so item n of the choice is page n + 1: item 0 reads
    // "1" and item 15 reads "16".
    for (int page = 1; page <= 16; ++page) pages.Add(wxString::Format("%d", page));
    input->Add(NewChoice(parent, kPSOLayoutPage, 100, pages), 0, wxALL, kBorder);
    input->Add(NewChoice(parent, kPSOLayoutType, 200, wxArrayString(1, "ChoiceItem"),
                         PSOLongestTyped(kPSOTypedNameLength)),
               1, wxEXPAND | wxALL, kBorder);
    input->Add(KxwxAtLeast(new wxTextCtrl(parent, kPSOLayoutDescription), 200), 1, wxEXPAND | wxALL,
               kBorder);
    // Proportion 0 here against 1 for the grid row: extra height goes to the grid alone.
    edit->Add(input, 0, wxEXPAND);
    top->Add(edit, 1, wxEXPAND | wxALL, kBorder);

    return KxwxFinishLayout(parent, top, fit, setSizer);
}

wxSizer* PSOJobProcessingDialogFunc(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* sheet = new wxStaticBoxSizer(KxwxFrameBox(parent, wxEmptyString), wxVERTICAL);
    // Four columns make two rows of label, value, label, value. The last column grows, since it
    // holds the wedge and the description, whose length varies.
    auto* info = new wxFlexGridSizer(4, 0, 0);
    PSOProcSheetInfoSizer = info;
    info->AddGrowableCol(3);
    // The counters hold the largest sheet and page a job can have.
    const struct {
        int id;
        const char* text;
        int width;
        // Text the cell must have room for, whatever it shows at first. "1000/1000" has the
        // "sheet/sheets" form that the dialog writes into the counter.
        const char* longest;
    } cells[] = {
        {kPSOJobSheetLabel, "Sheet:", -1, ""},
        {kPSOJobSheet, "1", 40, "1000/1000"},
        {kPSOJobWedgeLabel, "Wedge:", -1, ""},
        {kPSOJobWedge, "Tessaline", -1, ""},
        {kPSOJobPageLabel, "Page:", -1, ""},
        {kPSOJobPage, "1", 40, "16"},
        {kPSOJobDescriptionLabel, "Description:", -1, ""},
        {kPSOJobDescription, "Description Text", -1, ""},
    };
    for (const auto& cell : cells)
        info->Add(KxwxAtLeast(KxwxNewStaticText(parent, cell.id, cell.text), cell.width,
                              wxString::FromUTF8(cell.longest)),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    sheet->Add(info, 0, wxEXPAND);
    sheet->Add(
        new wxStaticLine(parent, kPSOIdLine, wxDefaultPosition, wxSize(20, -1), wxLI_HORIZONTAL), 0,
        wxEXPAND | wxALL, kBorder);
    // The dialog's constructor looks this grid up by its id and throws if it isn't there.
    sheet->Add(NewGrid(parent, kPSOJobGrid, wxSize(400, 160)), 1, wxEXPAND | wxALL, kBorder);
    top->Add(sheet, 1, wxEXPAND | wxALL, kBorder);

    auto* navigation = new wxFlexGridSizer(3, 0, 0);
    // The middle column takes the spare width, and the check box is aligned right in it, so it
    // stays next to the save button when the dialog widens.
    navigation->AddGrowableCol(1);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    // Sheet moves are on the outside and page moves inside. The dialog's DoTranslation sets the
    // tips of all four buttons again.
    arrows->Add(IconButton(parent, kPSOJobPreviousSheet, 3, "Previous Sheet"), 0, wxRIGHT, 2);
    arrows->Add(IconButton(parent, kPSOJobPreviousPage, 4), 0, wxRIGHT, 2);
    arrows->Add(IconButton(parent, kPSOJobNextPage, 5), 0, wxRIGHT, 2);
    arrows->Add(IconButton(parent, kPSOJobNextSheet, 2, "Next Sheet"), 0);
    navigation->Add(arrows, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    navigation->Add(new wxCheckBox(parent, kPSOJobAutosave, "Autosave"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, kBorder);
    navigation->Add(new wxButton(parent, kPSOJobSaveAndNext, "Save and go to next"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    top->Add(navigation, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);

    top->Add(
        new wxStaticLine(parent, kPSOIdLine, wxDefaultPosition, wxSize(20, -1), wxLI_HORIZONTAL), 0,
        wxEXPAND | wxALL, kBorder);
    auto* status = new wxBoxSizer(wxHORIZONTAL);
    // The dialog finds this control by id and exchanges its picture with the wedge status. The
    // given 30 x 20 leaves room for the 20 x 19 check mark as well as the 19 x 19 ring.
    status->Add(new wxStaticBitmap(parent, kPSOJobIndicator, PSOIndicatorBitmapFunc(3),
                                   wxDefaultPosition, wxSize(30, 20)),
                0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    status->Add(KxwxNewStaticText(parent, kPSOJobStatus, wxEmptyString), 1,
                wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    top->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);

    return KxwxFinishLayout(parent, top, fit, setSizer);
}
