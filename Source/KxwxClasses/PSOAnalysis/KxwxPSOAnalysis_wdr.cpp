/*
 * Builds the control trees of the start, settings and report dialogs. Each builder creates its
 * controls as children of the given parent, nests them in sizers and passes the outermost sizer
 * with `fit` and `setSizer` to KxwxFinishLayout, whose result it returns. The controls are not
 * handed back, so callers reach them by their ids. A few box sizers are also kept in global
 * pointers, which each new call of their builder overwrites.
 */
#include "KxwxPSOAnalysis_wdr.h"

#include "KxwxTools.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/hyperlink.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "KxwxCustomButton.h"
#include "KxwxPSOBitmaps.h"
#include "KxwxPSOShared.h"

// Null until PSOStartDialogFunc has run, and then the boxes of the start dialog built last. The
// sizer tree owns them, so the pointers must not be used after that dialog is destroyed.
wxSizer* PSOStartNewSizer = nullptr;
wxSizer* PSOExistingJobsSizer = nullptr;
// These three follow the same rule for PSOReportDialogFunc: they are set while it builds and
// belong to the sizer tree.
wxSizer* PSOReportJobInfoSizer = nullptr;
wxSizer* PSOReportPaperInfoSizer = nullptr;
wxSizer* PSOReportCreateSizer = nullptr;

namespace {

constexpr int kBorder = 5;

wxFlexGridSizer* TwoColumns()
{
    // Cells fill from left to right, so the order of the Add calls decides the layout: a label,
    // then its field. Column 1, the second, takes the spare width and the labels keep their own.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    return grid;
}

void Label(wxWindow* parent, wxSizer* sizer, int id, const char* text)
{
    // Fills one cell. In a two-column grid exactly one more Add must follow, or all later labels
    // and fields change sides.
    sizer->Add(KxwxNewStaticText(parent, id, text), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
}

wxWindow* LargeButton(wxWindow* parent, int id, unsigned long image)
{
    // Just the first bitmap is given; the three other bitmap arguments stay null.
    return new KxwxBitmapButton(parent, id, wxSize(64, 64), PSOButtonBitmapFunc(image),
                                wxNullBitmap, wxNullBitmap, wxNullBitmap);
}

}  // namespace

wxSizer* PSOStartDialogFunc(wxWindow* parent, bool fit, bool setSizer)
{
    // Stacks the box for a new job, the box for existing jobs and the settings row. Controls are
    // created in reading order, which wxWidgets also uses for the Tab key, so moving a block
    // changes the keyboard order too.
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* newBox = new wxStaticBoxSizer(KxwxFrameBox(parent, "New measurement"), wxHORIZONTAL);
    PSOStartNewSizer = newBox;
    // The button is a child of the dialog and not of the static box, like the other controls here;
    // the box sizer merely places it inside the frame.
    newBox->Add(LargeButton(parent, kPSOStartNew, 0), 0, wxALIGN_TOP | wxALL, kBorder);
    auto* newGrid = TwoColumns();
    // Each entry becomes one grid row, in this order from top to bottom, with the label and the
    // field under separate ids.
    const struct {
        int label;
        const char* text;
        int field;
    } texts[] = {{kPSOStartJobLabel, "Job:", kPSOStartJobName},
                 {kPSOStartCustomerLabel, "Customer:", kPSOStartCustomer},
                 {kPSOStartMachineLabel, "Machine:", kPSOStartMachine}};
    for (const auto& row : texts) {
        Label(parent, newGrid, row.label, row.text);
        newGrid->Add(new wxTextCtrl(parent, row.field, wxEmptyString), 0,
                     wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    }
    Label(parent, newGrid, kPSOStartSheetsLabel, "Sheets:");
    // The sheet count, the layout choice and the administer button share one cell, because the
    // grid has just one column beside the labels.
    auto* sheetsRow = new wxBoxSizer(wxHORIZONTAL);
    // The control itself holds the count between kPSOSheetsLeast and kPSOSheetsMost, so a proposed
    // count outside that range ends at the nearer bound.
    sheetsRow->Add(KxwxAtLeast(new wxSpinCtrl(parent, kPSOStartSheets, "1", wxDefaultPosition,
                                              wxDefaultSize, wxSP_ARROW_KEYS, kPSOSheetsLeast,
                                              kPSOSheetsMost, kPSOSheetsLeast),
                               80),
                   0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    auto* layouts = KxwxAtLeast(new wxChoice(parent, kPSOStartLayout), 150,
                                PSOLongestTyped(kPSOTypedLayoutNameLength));
    // The list starts with this one entry. Code that fills in layout names has to clear the list
    // first, or this stays as choice 0 and shifts each index by one.
    layouts->Append("ChoiceItem");
    // Proportion 1 gives the choice the spare width of the row; the spin control and the button
    // keep their size.
    sheetsRow->Add(layouts, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    sheetsRow->Add(new wxBitmapButton(parent, kPSOStartAdminister, PSOSheetLayoutBitmapFunc(0),
                                      wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW),
                   0, wxALIGN_CENTER_VERTICAL);
    newGrid->Add(sheetsRow, 0, wxEXPAND | wxALL, kBorder);
    // The grid takes the width that the 64 by 64 button leaves, so widening the dialog widens the
    // text fields.
    newBox->Add(newGrid, 1, wxEXPAND);
    top->Add(newBox, 0, wxEXPAND | wxALL, kBorder);

    auto* jobsBox =
        new wxStaticBoxSizer(KxwxFrameBox(parent, "Existing measurements"), wxHORIZONTAL);
    PSOExistingJobsSizer = jobsBox;
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // Picture numbers do not follow the order on screen: continue uses 2, report uses 1 and the
    // new measurement above uses 0.
    buttons->Add(LargeButton(parent, kPSOStartContinue, 2), 0, wxALL, kBorder);
    buttons->Add(LargeButton(parent, kPSOStartReport, 1), 0, wxALL, kBorder);
    jobsBox->Add(buttons, 0, wxALIGN_TOP);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* jobRow = new wxBoxSizer(wxHORIZONTAL);
    // Unlike the layout choice, this list starts empty.
    jobRow->Add(
        KxwxAtLeast(new wxChoice(parent, kPSOStartJobs), 100, PSOLongestTyped(kPSOTypedNameLength)),
        1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    // Shows picture 0 of the indicator set until another bitmap is set through this id.
    jobRow->Add(new wxStaticBitmap(parent, kPSOStartComplete, PSOIndicatorBitmapFunc(0)), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    right->Add(jobRow, 0, wxEXPAND);
    auto* summary = TwoColumns();
    // Same scheme as the table above, but the second column is static text, empty at first, so a
    // job's values are shown and cannot be edited.
    const struct {
        int label;
        const char* text;
        int value;
    } sums[] = {{kPSOStartSumJobLabel, "Job:", kPSOStartSumJob},
                {kPSOStartSumCustomerLabel, "Customer:", kPSOStartSumCustomer},
                {kPSOStartSumMachineLabel, "Machine:", kPSOStartSumMachine},
                {kPSOStartSumLayoutLabel, "Layout:", kPSOStartSumLayout}};
    for (const auto& row : sums) {
        Label(parent, summary, row.label, row.text);
        summary->Add(KxwxAtLeast(KxwxNewStaticText(parent, row.value, wxEmptyString), 0,
                                 PSOLongestTyped(kPSOTypedNameLength)),
                     0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    }
    right->Add(summary, 1, wxEXPAND);
    jobsBox->Add(right, 1, wxEXPAND);
    top->Add(jobsBox, 0, wxEXPAND | wxALL, kBorder);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    // Picture 10 comes from the same set that gives the administer button its picture 0.
    bottom->Add(new wxStaticBitmap(parent, kPSOStartGear, PSOSheetLayoutBitmapFunc(10)), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    // Drawn by the toolkit's generic link: the native one keeps the theme's
    // blue whatever colour it is given.
    auto* link = new wxGenericHyperlinkCtrl(parent, kPSOStartSettings, "Settings", wxEmptyString);
    link->SetForegroundColour(*wxBLACK);
    // The link was made with an empty address, so its event needs a handler under
    // kPSOStartSettings; an event nobody handles makes the toolkit try to open an address.
    bottom->Add(link, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    // The stretching spacer takes the rest of the row and keeps the picture and the link at the
    // left.
    bottom->Add(10, 10, 1);
    top->Add(bottom, 0, wxEXPAND | wxALL, kBorder);

    return KxwxFinishLayout(parent, top, fit, setSizer);
}

// The settings dialog translates only its title and its messages: these
// labels and buttons read as they stand in every language, as intended.
wxSizer* PSOSettingsDialogFunc(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // An empty title leaves a plain frame around the label and the folder row.
    auto* box = new wxStaticBoxSizer(KxwxFrameBox(parent, wxEmptyString), wxVERTICAL);
    auto* grid = new wxFlexGridSizer(1, 0, 0);
    grid->AddGrowableCol(0);
    grid->Add(KxwxNewStaticText(parent, kPSOSettingsLabel, "PSO data root directory:"), 0, wxALL,
              kBorder);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The folder field grows with the dialog while the "..." button keeps its width.
    row->Add(KxwxAtLeast(new wxTextCtrl(parent, kPSOSettingsFolder), 300), 1,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    auto* choose = KxwxAtLeast(new wxButton(parent, kPSOSettingsChoose, "...", wxDefaultPosition,
                                            wxDefaultSize, wxBU_EXACTFIT),
                               40);
    // Enter in the folder field therefore presses "...", not "Save".
    choose->SetDefault();
    row->Add(choose, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row, 0, wxEXPAND | wxALL, kBorder);
    box->Add(grid, 1, wxEXPAND);
    // The box takes the extra height, which keeps the button row at the bottom edge.
    top->Add(box, 1, wxEXPAND | wxALL, kBorder);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(parent, kPSOSettingsCancel, "Cancel"), 0, wxALL, kBorder);
    // The spacer grows between the two buttons, holding "Cancel" at the left and "Save" at the
    // right.
    buttons->Add(20, 20, 1);
    buttons->Add(new wxButton(parent, kPSOSettingsSave, "Save"), 0, wxALL, kBorder);
    top->Add(buttons, 0, wxEXPAND | wxALL, kBorder);
    return KxwxFinishLayout(parent, top, fit, setSizer);
}

namespace {

// A date picker, hour and minute spins and the custom-date box in one cell.
wxSizer* DateRow(wxWindow* parent, int picker, int hour, int minute, int custom)
{
    // Returns one sizer, so the whole row counts as a single grid cell. The caller supplies four
    // ids because the report dialog holds two such rows.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(KxwxAtLeast(new wxDatePickerCtrl(parent, picker, wxDefaultDateTime, wxDefaultPosition,
                                              wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY),
                         -1),
             0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    // Hours run from 0 to 23 and start at 12, minutes from 0 to 59 and start at 0, so an untouched
    // row reads 12:00.
    row->Add(KxwxAtLeast(new wxSpinCtrl(parent, hour, "12", wxDefaultPosition, wxDefaultSize,
                                        wxSP_ARROW_KEYS, 0, 23, 12),
                         70),
             0, wxALIGN_CENTER_VERTICAL);
    // Both rows give their colon the same id, so a search by that id cannot tell the two apart.
    row->Add(KxwxNewStaticText(parent, kPSOReportColon, ":"), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    row->Add(KxwxAtLeast(new wxSpinCtrl(parent, minute, "0", wxDefaultPosition, wxDefaultSize,
                                        wxSP_ARROW_KEYS, 0, 59, 0),
                         70),
             0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    // Starts unticked while the picker and the spins start enabled; a dialog that wants them to
    // follow the box has to set their state when it opens.
    row->Add(new wxCheckBox(parent, custom, "Custom date"), 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

void TextRow(wxWindow* parent, wxSizer* grid, int label, const char* text, int field)
{
    // Adds exactly two cells, a label and an empty field, and so keeps a grid from TwoColumns in
    // step.
    Label(parent, grid, label, text);
    grid->Add(new wxTextCtrl(parent, field, wxEmptyString), 0, wxEXPAND | wxALL, kBorder);
}

}  // namespace

wxSizer* PSOReportDialogFunc(wxWindow* parent, bool fit, bool setSizer)
{
    // One growing column lets the boxes stretch to the full width. No row is growable, so extra
    // height is not given to any of them.
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);

    auto* jobBox = new wxStaticBoxSizer(KxwxFrameBox(parent, "Job"), wxVERTICAL);
    PSOReportJobInfoSizer = jobBox;
    auto* job = TwoColumns();
    Label(parent, job, kPSOReportPathLabel, "Path:");
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    // Read-only, so the path cannot be typed, though it can still be selected and copied; the
    // "..." button stands beside it.
    pathRow->Add(new wxTextCtrl(parent, kPSOReportPath, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, wxTE_READONLY),
                 1, wxALIGN_CENTER_VERTICAL);
    pathRow->Add(new wxButton(parent, kPSOReportPathButton, "...", wxDefaultPosition, wxDefaultSize,
                              wxBORDER_NONE | wxBU_EXACTFIT),
                 0, wxALIGN_CENTER_VERTICAL);
    job->Add(pathRow, 0, wxEXPAND | wxALL, kBorder);
    Label(parent, job, kPSOReportJobLabel, "Job:");
    // The job name is read-only too, while customer and machine below can be edited.
    job->Add(new wxTextCtrl(parent, kPSOReportJob, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_READONLY),
             0, wxEXPAND | wxALL, kBorder);
    TextRow(parent, job, kPSOReportCustomerLabel, "Customer:", kPSOReportCustomer);
    // The machine appears here as the printing unit, which matches PSOReportRequest storing
    // "Machine" under "FooterInfo/Unit".
    TextRow(parent, job, kPSOReportMachineLabel, "Printing Unit:", kPSOReportMachine);
    Label(parent, job, kPSOReportCreationLabel, "Job creation:");
    job->Add(DateRow(parent, kPSOReportCreationDate, kPSOReportCreationHour,
                     kPSOReportCreationMinute, kPSOReportCreationCustom),
             0, wxEXPAND | wxALL, kBorder);
    jobBox->Add(job, 1, wxEXPAND);
    top->Add(jobBox, 0, wxEXPAND | wxALL, kBorder);

    auto* paperBox = new wxStaticBoxSizer(KxwxFrameBox(parent, "Paper"), wxVERTICAL);
    PSOReportPaperInfoSizer = paperBox;
    auto* paper = TwoColumns();
    TextRow(parent, paper, kPSOReportPaperNameLabel, "Name:", kPSOReportPaperName);
    TextRow(parent, paper, kPSOReportPaperTypeLabel, "Type:", kPSOReportPaperType);
    TextRow(parent, paper, kPSOReportGlossLabel, "Gloss:", kPSOReportGloss);
    TextRow(parent, paper, kPSOReportGlossDeviceLabel,
            "Gloss measurement device:", kPSOReportGlossDevice);
    // A plain text field and not a date picker, so it accepts any wording; PSOReportRequest
    // likewise copies the calibration date as text.
    TextRow(parent, paper, kPSOReportCalDateLabel, "Calibration date:", kPSOReportCalDate);
    paperBox->Add(paper, 1, wxEXPAND);
    top->Add(paperBox, 0, wxEXPAND | wxALL, kBorder);

    auto* createBox = new wxStaticBoxSizer(KxwxFrameBox(parent, "Report options"), wxVERTICAL);
    PSOReportCreateSizer = createBox;
    auto* create = TwoColumns();
    Label(parent, create, kPSOReportReferenceLabel, "Reference:");
    // The choice is created without entries, so the references have to be filled in before one can
    // be selected.
    create->Add(KxwxAtLeast(new wxChoice(parent, kPSOReportReference), 0,
                            PSOLongestTyped(kPSOTypedNameLength)),
                0, wxEXPAND | wxALL, kBorder);
    Label(parent, create, kPSOReportDateLabel, "Report creation:");
    // Second use of the date row, with ids of its own, so the report date and the job creation
    // date are read separately.
    create->Add(
        DateRow(parent, kPSOReportDate, kPSOReportHour, kPSOReportMinute, kPSOReportDateCustom), 0,
        wxEXPAND | wxALL, kBorder);
    createBox->Add(create, 1, wxEXPAND);
    top->Add(createBox, 0, wxEXPAND | wxALL, kBorder);

    top->Add(new wxStaticLine(parent, kPSOIdLine), 0, wxEXPAND | wxALL, kBorder);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The line break in the label makes this button and the next one two lines high.
    buttons->Add(new wxButton(parent, kPSOReportPrint, "Print-\nReport"), 0, wxALL, kBorder);
    buttons->Add(new wxButton(parent, kPSOReportProof, "Proof-\nReport"), 0, wxALL, kBorder);
    buttons->Add(10, 10, 1);
    // Aligned to the bottom because its one-line label makes it lower than the two report buttons;
    // the spacer before it moves it to the right edge.
    buttons->Add(new wxButton(parent, kPSOReportClose, "Cancel"), 0, wxALIGN_BOTTOM | wxALL,
                 kBorder);
    top->Add(buttons, 0, wxEXPAND | wxALL, kBorder);
    return KxwxFinishLayout(parent, top, fit, setSizer);
}
