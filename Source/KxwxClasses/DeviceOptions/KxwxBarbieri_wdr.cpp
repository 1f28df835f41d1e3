#include "KxwxBarbieri_wdr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

#include "DeviceSelectionBitmaps.h"
#include "KxwxBook.h"
#include "KxwxCustomButton.h"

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
    return new KxwxBitmapButton(parent, id, wxSize(32, 32), DeviceSelectionBitmapFunc(image),
                                wxNullBitmap, wxNullBitmap, wxNullBitmap);
}

constexpr int kLabelWidth = 150;
constexpr int kControlWidth = 100;
constexpr int kPositionWidth = 40;
// A head position in steps of the table, as wide as the largest tables' go.
const char* const kLongestPosition = "9999";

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

wxWindow* Spin(wxWindow* parent, int id, const wxString& text, int min, int max, int initial)
{
    return KxwxAtLeast(
        new wxSpinCtrl(parent, id, text, wxDefaultPosition, wxDefaultSize, 0, min, max, initial),
        kControlWidth);
}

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
    auto* box = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, label), wxHORIZONTAL);
    box->Add(40, 20, 1, wxALL, 5);
    box->Add(column, 0, wxALIGN_CENTER | wxALL, 5);
    box->Add(40, 20, 1, wxALL, 5);
    return box;
}

wxSizer* AddRow(wxSizer* column, wxSizer* row)
{
    column->Add(row, 0, wxEXPAND, 0);
    return row;
}

}  // namespace

wxSizer* MDBarbieriSpectroWizardDlgFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    MDMainSizer = top;

    auto* book = new KxwxBook(parent, MDBarbieriBook, wxDefaultPosition, wxDefaultSize, 0);
    auto* positioning = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxNO_BORDER);
    MDBarbieriSpectroPositioningDlgFunc(positioning, false, true);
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
    navigation->Add(10, 10, 1, wxALL, 5);
    navigation->Add(new wxButton(parent, MDBarbieriRecalibrateBtn, "Recalibrate"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    navigation->Add(new wxButton(parent, MDBarbieriBackBtn, "Back"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* next = new wxButton(parent, MDBarbieriNextBtn, "Next");
    next->SetDefault();
    navigation->Add(next, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(navigation, 0, wxEXPAND | wxALL, 0);

    top->Add(new wxStaticLine(parent, MDBarbieriLine, wxDefaultPosition, wxSize(20, -1),
                              wxLI_HORIZONTAL),
             0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(new wxStaticText(parent, MDBarbieriInfoText, "text"), 0, wxEXPAND | wxALL, 5);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}

wxSizer* MDBarbieriSpectroPositioningDlgFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, "Positioning"), wxVERTICAL);
    dTargetPositioningSizer = box;
    top->Add(box, 1, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    MDPositioningSizer = row;
    box->Add(row, 1, wxEXPAND | wxALL, 0);

    auto* picture = new wxBoxSizer(wxVERTICAL);
    MDBitmapSizer = picture;
    picture->Add(new wxStaticBitmap(parent, MDBarbieriCornerPicture,
                                    DeviceSelectionBitmapFunc(kBarbieriCorner1Image)),
                 0, wxALIGN_CENTER | wxALL, 5);
    auto* marker = new wxBoxSizer(wxHORIZONTAL);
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
    auto* grid = new wxGridSizer(3, 2, 2);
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
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(parent, MDBarbieriStepLabel, "Step:", wxDefaultPosition,
                                 wxDefaultSize, wxALIGN_RIGHT),
                0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 5);
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    steps->Add(new wxRadioButton(parent, MDBarbieriStep1Radio, "1", wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    steps->Add(new wxRadioButton(parent, MDBarbieriStep5Radio, "5"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 2);
    steps->Add(new wxRadioButton(parent, MDBarbieriStep20Radio, "20"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 2);
    steps->Add(new wxRadioButton(parent, MDBarbieriStep100Radio, "100"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 2);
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

wxSizer* MDBarbieriSpectroTargetDlgFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    dTargetOptSizer = top;

    auto* chart = new wxBoxSizer(wxVERTICAL);
    dTargetDimWidthSizer =
        AddRow(chart, OptionRow(parent, MDBarbieriWidthLabel, "Chart width (mm)",
                                Spin(parent, MDBarbieriWidthSpin, "0", 1, 1000, 0)));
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
    parent->FindWindow(MDBarbieriApertureLabel)->Enable(false);
    parent->FindWindow(MDBarbieriApertureChsr)->Enable(false);
    dTargetCalibrationFrequencySizer =
        AddRow(measure, OptionRow(parent, MDBarbieriCalibrationLabel, "Calibration Mode",
                                  Choice(parent, MDBarbieriCalibrationChsr, {"Accurate", "Fast"})));
    dTargetMeasureOptions = OptionBox(parent, "Measure Options", measure);
    top->Add(dTargetMeasureOptions, 0, wxEXPAND | wxALL, 5);

    auto* info = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, wxEmptyString), wxVERTICAL);
    dInfoSizer = info;
    info->Add(20, 20, 1, wxALL, 5);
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

// ---------------------------------------------------------------- pictures

namespace {

struct Rgb {
    unsigned char r, g, b;
};

void Fill(wxImage& image, int left, int top, int right, int bottom, Rgb colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.GetWidth());
    bottom = std::min(bottom, image.GetHeight());
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            image.SetRGB(x, y, colour.r, colour.g, colour.b);
            if (image.HasAlpha())
                image.SetAlpha(x, y, 255);
        }
}

double Edge(double ax, double ay, double bx, double by, double px, double py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// A filled triangle, sampled at the pixel centres.
void Triangle(wxImage& image, double ax, double ay, double bx, double by, double cx, double cy,
              Rgb colour)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double e0 = Edge(ax, ay, bx, by, px, py);
            const double e1 = Edge(bx, by, cx, cy, px, py);
            const double e2 = Edge(cx, cy, ax, ay, px, py);
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                Fill(image, x, y, x + 1, y + 1, colour);
        }
}

void Disc(wxImage& image, double cx, double cy, double radius, Rgb colour)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius)
                Fill(image, x, y, x + 1, y + 1, colour);
}

const Rgb kArrowColour = {40, 72, 140};

// An arrow pointing up in a 32 x 32 square, turned a quarter `turns` times
// clockwise; transparent around it.
wxImage Arrow(int turns)
{
    wxImage image(kBarbieriArrowImageSize, kBarbieriArrowImageSize);
    image.InitAlpha();
    memset(image.GetAlpha(), 0, kBarbieriArrowImageSize * kBarbieriArrowImageSize);
    Triangle(image, 16, 3, 4, 16, 28, 16, kArrowColour);
    Fill(image, 12, 16, 20, 29, kArrowColour);
    for (int i = 0; i < turns; ++i) image = image.Rotate90(true);
    return image;
}

wxImage UpDownArrow()
{
    wxImage image(kBarbieriArrowImageSize, kBarbieriArrowImageSize);
    image.InitAlpha();
    memset(image.GetAlpha(), 0, kBarbieriArrowImageSize * kBarbieriArrowImageSize);
    Triangle(image, 16, 2, 6, 12, 26, 12, kArrowColour);
    Triangle(image, 16, 30, 6, 20, 26, 20, kArrowColour);
    Fill(image, 13, 12, 19, 20, kArrowColour);
    return image;
}

// A colour chart on the measuring table and the head above one of its
// corners (0 top left, 1 top right, 2 bottom right), with a red cross where
// the head's aperture meets the corner.
wxImage HeadOverCorner(int corner)
{
    wxImage image(kBarbieriCornerImageWidth, kBarbieriCornerImageHeight);
    Fill(image, 0, 0, image.GetWidth(), image.GetHeight(), {214, 216, 220});
    const int left = 24, top = 30, columns = 8, rows = 5, patch = 16;
    const int right = left + columns * patch, bottom = top + rows * patch;
    Fill(image, left - 4, top - 4, right + 4, bottom + 4, {250, 250, 250});
    const Rgb inks[] = {{0, 158, 224}, {226, 0, 122}, {255, 237, 0}, {35, 31, 32},
                        {230, 50, 40}, {0, 150, 70},  {50, 50, 150}, {160, 160, 160}};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            Rgb ink = inks[(row * 3 + column) % 8];
            const int tint = row * 30;
            ink = {static_cast<unsigned char>(std::min(255, ink.r + tint)),
                   static_cast<unsigned char>(std::min(255, ink.g + tint)),
                   static_cast<unsigned char>(std::min(255, ink.b + tint))};
            Fill(image, left + column * patch + 1, top + row * patch + 1,
                 left + (column + 1) * patch - 1, top + (row + 1) * patch - 1, ink);
        }
    const int cx = corner == 0 ? left : right;
    const int cy = corner == 2 ? bottom : top;
    // The head's carriage comes in from the top edge; the head sits on it.
    Fill(image, cx - 3, 0, cx + 3, cy - 10, {90, 94, 100});
    Fill(image, cx - 14, cy - 22, cx + 14, cy - 8, {60, 64, 70});
    Disc(image, cx, cy, 9, {60, 64, 70});
    Disc(image, cx, cy, 5, {235, 235, 235});
    const Rgb red = {220, 20, 20};
    Fill(image, cx - 12, cy - 1, cx + 13, cy + 1, red);
    Fill(image, cx - 1, cy - 12, cx + 1, cy + 13, red);
    return image;
}

const char* const kBlankXpm[] = {"16 15 1 1",        "  c None",         "                ",
                                 "                ", "                ", "                ",
                                 "                ", "                ", "                ",
                                 "                ", "                ", "                ",
                                 "                ", "                ", "                ",
                                 "                ", "                "};

}  // namespace

wxImage KxBarbieriWizardImage(unsigned long index)
{
    switch (index) {
    case kBarbieriBlankImage:
    case kBarbieriBlankImageId:
        return wxImage(kBlankXpm);
    case kBarbieriCorner1Image:
        return HeadOverCorner(0);
    case kBarbieriCorner2Image:
        return HeadOverCorner(1);
    case kBarbieriCorner3Image:
        return HeadOverCorner(2);
    case kBarbieriArrowLeftImage:
        return Arrow(3);
    case kBarbieriArrowUpImage:
        return Arrow(0);
    case kBarbieriArrowRightImage:
        return Arrow(1);
    case kBarbieriArrowDownImage:
        return Arrow(2);
    case kBarbieriArrowUpDownImage:
        return UpDownArrow();
    default:
        return wxImage();
    }
}
