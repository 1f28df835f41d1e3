/*
 * Builds the controls of a two-page set-up wizard in nested wxWidgets sizers. The frame layout
 * creates the page book, has the positioning and options layouts fill one panel each, and adds the
 * navigation row, a line and an info text below. Small helpers make the recurring pieces, so that
 * rows and boxes line up. While building, the layouts store the sizers of the groups in globals,
 * and the controls get fixed ids; through these two the wizard reaches the parts later. No event
 * is handled here.
 */
#include "KxwxBarbieri_wdr.h"

#include "KxwxTools.h"
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "BarbieriWizardBitmaps.h"
#include "DeviceSelectionBitmaps.h"
#include "KxwxBook.h"
#include "KxwxCustomButton.h"

// These pointers only borrow: each sizer belongs to the window or outer sizer it was put into.
// Building a layout again overwrites its pointers, so they speak for the wizard built last and
// hold only while its windows live.
wxSizer* MDMainSizer = nullptr;
wxSizer* dTargetPositioningSizer = nullptr;
wxSizer* MDPositioningSizer = nullptr;
wxSizer* MDBitmapSizer = nullptr;
wxSizer* dTargetOptSizer = nullptr;
wxSizer* dTargetOptionsSizer = nullptr;
wxSizer* dTargetDimWidthSizer = nullptr;
wxSizer* dTargetGapHorizontalSizer = nullptr;
wxSizer* dTargetRowsPerPageSizer = nullptr;
wxSizer* dTargetMeasureOptions = nullptr;
wxSizer* dTargetObserverSizer = nullptr;
wxSizer* dTargetIlluminantSizer = nullptr;
wxSizer* dTargetMeasCondSizer = nullptr;
wxSizer* dTargetApertureSizer = nullptr;
wxSizer* dTargetCalibrationFrequencySizer = nullptr;
wxSizer* dInfoSizer = nullptr;
wxSizer* MDManualPositioningSizer = nullptr;
wxSizer* dTargetPagesSizer = nullptr;
wxSizer* dTargetDimHeightSizer = nullptr;
wxSizer* dTargetColsPerPageSizer = nullptr;
wxSizer* dTargetPatchWidthSizer = nullptr;
wxSizer* dTargetPatchHeightSizer = nullptr;
wxSizer* dTargetGapVerticalSizer = nullptr;

namespace {

// ---------------------------------------------------------------- layouts

wxWindow* HeadButton(wxWindow* parent, int id, unsigned long image)
{
    // One picture serves the button in every state: the other three bitmaps are passed as null.
    // The fixed size keeps the buttons with a blank picture as large as those with an arrow.
    return new KxwxBitmapButton(parent, id, wxSize(32, 32), DeviceSelectionBitmapFunc(image),
                                wxNullBitmap, wxNullBitmap, wxNullBitmap);
}

// Pixel widths without borders. With 5 pixels on both sides of label and control, an option row
// asks for at least 5+150+5 + 5+100+5 = 270 pixels, and equal label widths put the controls of all
// rows in one column.
constexpr int kLabelWidth = 150;
constexpr int kControlWidth = 100;
constexpr int kPositionWidth = 40;
// A head position in steps of the table, as wide as the largest tables' go.
const char* const kLongestPosition = "9999";

// wxTE_PROCESS_ENTER makes the field report the Enter key as an event of its own. Without it,
// Enter in a position field would press the dialog's default button, which is Next, instead of
// entering the position.
wxTextCtrl* PositionField(wxWindow* parent, int id)
{
    return KxwxAtLeast(new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxTE_PROCESS_ENTER),
                       kPositionWidth, kLongestPosition);
}

// One row of an option box: a label of width 150 and its control of width
// 100 that takes the spare width.
wxSizer* OptionRow(wxWindow* parent, int labelId, const wxString& label, wxWindow* control)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(KxwxAtLeast(new wxStaticText(parent, labelId, label), kLabelWidth), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

// The text and the initial value are passed separately and have to agree. Style 0 replaces the
// toolkit's default style, so wxSP_ARROW_KEYS is not requested.
wxWindow* Spin(wxWindow* parent, int id, const wxString& text, int min, int max, int initial)
{
    return KxwxAtLeast(
        new wxSpinCtrl(parent, id, text, wxDefaultPosition, wxDefaultSize, 0, min, max, initial),
        kControlWidth);
}

// The items are only the starting entries, added in the given order, and none is selected here.
// UpdateChoiceBox can later replace them with a list of its own.
wxWindow* Choice(wxWindow* parent, int id, std::initializer_list<const char*> items)
{
    wxArrayString strings;
    for (const char* item : items) strings.Add(item);
    return KxwxAtLeast(new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, strings, 0),
                       kControlWidth);
}

// A static box whose rows stand in a centred column between two stretching
// spacers.
wxStaticBoxSizer* OptionBox(wxWindow* parent, const wxString& label, wxSizer* column)
{
    // Both spacers have proportion 1 and the column 0, so a wider page widens only the margins and
    // the column keeps its width. For a column of 270 pixels the inside asks for 50 + 280 + 50 =
    // 380 pixels, borders included.
    auto* box = new wxStaticBoxSizer(KxwxFrameBox(parent, label), wxHORIZONTAL);
    box->Add(40, 20, 1, wxALL, 5);
    box->Add(column, 0, wxALIGN_CENTER | wxALL, 5);
    box->Add(40, 20, 1, wxALL, 5);
    return box;
}

// Hands the row back so that the caller can add it and keep it in its global in one expression. As
// the row holds both label and control, hiding that one sizer hides the two together.
wxSizer* AddRow(wxSizer* column, wxSizer* row)
{
    column->Add(row, 0, wxEXPAND, 0);
    return row;
}

}  // namespace

// Builds the frame around the pages. The book has proportion 1 and takes the spare height; the
// navigation row, the line and the info text keep theirs and stay at the bottom.
wxSizer* MDBarbieriSpectroWizardDlgFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    MDMainSizer = top;

    auto* book = new KxwxBook(parent, MDBarbieriBook, wxDefaultPosition, wxDefaultSize, 0);
    auto* positioning = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxNO_BORDER);
    // The page sets its sizer but is not fitted, because the book decides the size of its pages.
    // The options page below is built in the same way.
    MDBarbieriSpectroPositioningDlgFunc(positioning, false, true);
    // The order of the AddPage calls fixes the page indexes: 0 for positioning and 1 for options,
    // the same values as kPositioningPage and kOptionsPage. Swapping the calls would break that
    // match.
    book->AddPage(positioning, "Positioning", false);
    auto* options = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    MDBarbieriSpectroTargetDlgFunc(options, false, true);
    book->AddPage(options, "Options", false);
    top->Add(book, 1, wxEXPAND | wxALL, 5);

    auto* navigation = new wxBoxSizer(wxHORIZONTAL);
    navigation->Add(new wxButton(parent, MDBarbieriStartAutoPosBtn, "Start AutoPos..."), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    navigation->Add(new wxCheckBox(parent, MDBarbieriAutoPosCheck, "Use auto positioning"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The stretching spacer splits the row: the auto positioning controls stay at the left edge,
    // while Recalibrate, Back and Next move to the right edge as the wizard widens.
    navigation->Add(10, 10, 1, wxALL, 5);
    navigation->Add(new wxButton(parent, MDBarbieriRecalibrateBtn, "Recalibrate"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    navigation->Add(new wxButton(parent, MDBarbieriBackBtn, "Back"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* next = new wxButton(parent, MDBarbieriNextBtn, "Next");
    // Enter presses this button unless the focused control takes the key itself, as the two
    // position fields do.
    next->SetDefault();
    navigation->Add(next, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(navigation, 0, wxEXPAND | wxALL, 0);

    top->Add(new wxStaticLine(parent, MDBarbieriLine, wxDefaultPosition, wxSize(20, -1),
                              wxLI_HORIZONTAL),
             0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(new wxStaticText(parent, MDBarbieriInfoText, "text"), 0, wxEXPAND | wxALL, 5);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}

// Builds the positioning page in two halves of equal proportion with a vertical line between them:
// the corner picture and the marker option on the left, the head buttons, step sizes and position
// fields on the right.
wxSizer* MDBarbieriSpectroPositioningDlgFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(KxwxFrameBox(parent, "Positioning"), wxVERTICAL);
    dTargetPositioningSizer = box;
    top->Add(box, 1, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    MDPositioningSizer = row;
    box->Add(row, 1, wxEXPAND | wxALL, 0);

    auto* picture = new wxBoxSizer(wxVERTICAL);
    MDBitmapSizer = picture;
    // The picture of corner 1 is only the starting one; the fixed id lets the wizard find the
    // bitmap control and change it.
    picture->Add(new wxStaticBitmap(parent, MDBarbieriCornerPicture,
                                    DeviceSelectionBitmapFunc(kBarbieriCorner1Image)),
                 0, wxALIGN_CENTER | wxALL, 5);
    auto* marker = new wxBoxSizer(wxHORIZONTAL);
    // The box has no label of its own; its text is a separate control beside it. A click on the
    // text therefore does not toggle the box, and hiding or disabling the option has to cover both
    // ids.
    marker->Add(new wxCheckBox(parent, MDBarbieriMarkerCheck, wxEmptyString), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 5);
    marker->Add(new wxStaticText(parent, MDBarbieriMarkerLabel, "Use markers for head positioning"),
                0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    picture->Add(marker, 0, wxALIGN_CENTER | wxALL, 0);
    row->Add(picture, 1, wxEXPAND | wxALL, 5);

    row->Add(
        new wxStaticLine(parent, MDBarbieriLine, wxDefaultPosition, wxSize(-1, 20), wxLI_VERTICAL),
        0, wxEXPAND | wxALL, 5);

    auto* controls = new wxBoxSizer(wxVERTICAL);
    // Three columns with gaps of 2 pixels; the rows follow from the number of buttons. Nine
    // buttons of 32 pixels make a square of 3*32 + 2*2 = 100 pixels.
    auto* grid = new wxGridSizer(3, 2, 2);
    // The grid fills row by row, so the place in this table is the place on the screen: entry 4,
    // the head button, lands in the centre with the four arrows around it, and the blank-pictured
    // buttons take the corners. The order is also the creation order, which Tab follows. Inserting
    // an entry shifts all that come after it.
    const struct {
        int id;
        unsigned long image;
    } buttons[] = {{MDBarbieriHomeBtn, kBarbieriBlankImage},
                   {MDBarbieriUpBtn, kBarbieriArrowUpImage},
                   {MDBarbieriEndBtn, kBarbieriBlankImage},
                   {MDBarbieriLeftBtn, kBarbieriArrowLeftImage},
                   {MDBarbieriHeadBtn, kBarbieriArrowUpDownImage},
                   {MDBarbieriRightBtn, kBarbieriArrowRightImage},
                   {MDBarbieriHeadUpBtn, kBarbieriBlankImage},
                   {MDBarbieriDownBtn, kBarbieriArrowDownImage},
                   {MDBarbieriHeadDownBtn, kBarbieriBlankImage}};
    for (const auto& button : buttons)
        grid->Add(HeadButton(parent, button.id, button.image), 0, wxALIGN_CENTER | wxALL, 0);
    controls->Add(grid, 0, wxALIGN_CENTER | wxALL, 5);

    auto* fields = new wxFlexGridSizer(2, 0, 0);
    // Column indexes count from 0: the second column, with the controls, takes the spare width and
    // the labels keep theirs.
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(parent, MDBarbieriStepLabel, "Step:", wxDefaultPosition,
                                 wxDefaultSize, wxALIGN_RIGHT),
                0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 5);
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP opens the group, and the radio buttons created after it join until another one
    // carries the flag. The four steps must therefore be created directly one after the other, or
    // they would no longer exclude each other.
    steps->Add(new wxRadioButton(parent, MDBarbieriStep1Radio, "1", wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    steps->Add(new wxRadioButton(parent, MDBarbieriStep5Radio, "5"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 2);
    steps->Add(new wxRadioButton(parent, MDBarbieriStep20Radio, "20"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 2);
    steps->Add(new wxRadioButton(parent, MDBarbieriStep100Radio, "100"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // Starts with the smallest step, 1. The lookup works because the button is already a child of
    // the page, although the page has no sizer yet.
    static_cast<wxRadioButton*>(parent->FindWindow(MDBarbieriStep1Radio))->SetValue(true);
    fields->Add(steps, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    fields->Add(new wxStaticText(parent, MDBarbieriPositionLabel, "Position:"), 0,
                wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 5);
    auto* position = new wxBoxSizer(wxHORIZONTAL);
    position->Add(PositionField(parent, MDBarbieriPositionX), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                  2);
    position->Add(new wxStaticText(parent, MDBarbieriPositionSlash, "/"), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 2);
    position->Add(PositionField(parent, MDBarbieriPositionY), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                  2);
    fields->Add(position, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    controls->Add(fields, 0, wxEXPAND | wxALL, 5);
    row->Add(controls, 1, wxEXPAND | wxALL, 5);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}

// Builds the options page from three boxes stacked vertically: chart data, measuring options and a
// hint for the next page. The globals hold every row as well as the whole boxes, so a single
// option or a complete group can be shown or hidden.
wxSizer* MDBarbieriSpectroTargetDlgFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    dTargetOptSizer = top;

    auto* chart = new wxBoxSizer(wxVERTICAL);
    dTargetDimWidthSizer =
        AddRow(chart, OptionRow(parent, MDBarbieriWidthLabel, "Chart width (mm)",
                                Spin(parent, MDBarbieriWidthSpin, "0", 1, 1000, 0)));
    // Unlike the width and the row count, the gap may be 0, for patches that touch.
    dTargetGapHorizontalSizer =
        AddRow(chart, OptionRow(parent, MDBarbieriGapXLabel, "Horiz. Patch Gap (mm):",
                                Spin(parent, MDBarbieriGapXSpin, "1", 0, 10, 1)));
    dTargetRowsPerPageSizer =
        AddRow(chart, OptionRow(parent, MDBarbieriRowsLabel, "Rows per page",
                                Spin(parent, MDBarbieriRowsSpin, "1", 1, 999, 1)));
    dTargetOptionsSizer = OptionBox(parent, "Target Options", chart);
    top->Add(dTargetOptionsSizer, 0, wxEXPAND | wxALL, 5);

    auto* measure = new wxBoxSizer(wxVERTICAL);
    dTargetObserverSizer =
        AddRow(measure, OptionRow(parent, MDBarbieriObserverLabel, "Observer",
                                  Choice(parent, MDBarbieriObserverChsr, {"2", "10"})));
    dTargetIlluminantSizer =
        AddRow(measure, OptionRow(parent, MDBarbieriIlluminantLabel, "Illuminant",
                                  Choice(parent, MDBarbieriIlluminantChsr, {"D50", "D65", "A"})));
    dTargetMeasCondSizer = AddRow(
        measure, OptionRow(parent, MDBarbieriMeasCondLabel, "Meas. Condition",
                           Choice(parent, MDBarbieriMeasCondChsr, {"M0", "M1", "M2", "User"})));
    dTargetApertureSizer =
        AddRow(measure, OptionRow(parent, MDBarbieriApertureLabel, "Aperture",
                                  Choice(parent, MDBarbieriApertureChsr,
                                         {"Default", "Manual", "2mm", "6mm", "8mm"})));
    // Label and choice both start disabled. The lookups have to follow the creation of the row:
    // before it FindWindow would return null, and the result is used unchecked.
    parent->FindWindow(MDBarbieriApertureLabel)->Enable(false);
    parent->FindWindow(MDBarbieriApertureChsr)->Enable(false);
    dTargetCalibrationFrequencySizer =
        AddRow(measure, OptionRow(parent, MDBarbieriCalibrationLabel, "Calibration Mode",
                                  Choice(parent, MDBarbieriCalibrationChsr, {"Accurate", "Fast"})));
    dTargetMeasureOptions = OptionBox(parent, "Measure Options", measure);
    top->Add(dTargetMeasureOptions, 0, wxEXPAND | wxALL, 5);

    auto* info = new wxStaticBoxSizer(KxwxFrameBox(parent, wxEmptyString), wxVERTICAL);
    dInfoSizer = info;
    // This spacer and its twin below the text keep the hint in the vertical middle of the box. The
    // box is the only item of the page with proportion 1, so it takes all the height that the two
    // option boxes leave.
    info->Add(20, 20, 1, wxALL, 5);
    // %PAGE% is a literal marker in the text, not a format the control knows: it shows as it
    // stands until the text is set again with a page number in its place.
    info->Add(new wxStaticText(parent, MDBarbieriPageHint,
                               "Please put page %PAGE% on the measuring table,\n"
                               "check the chart position and if necessary recalibrate \n"
                               "the chart corners again.\n"
                               "\n"
                               "Then click <Start> to measure the next page."),
              0, wxALIGN_CENTER | wxALL, 5);
    info->Add(20, 20, 1, wxALL, 5);
    top->Add(info, 1, wxEXPAND | wxALL, 5);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}
