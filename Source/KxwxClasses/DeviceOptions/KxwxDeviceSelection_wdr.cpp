/*
 * Builds the control trees of three option dialogs in code and draws the pictures that guide the
 * user from corner to corner. A frame function creates the book and the button row, and calls a
 * page function with the new panel as parent before adding that panel to the book. Small helpers
 * create the controls and set their least widths, so the page functions mostly state ids, texts,
 * ranges and order. Page functions also store some group and row sizers in globals, which makes
 * those usable only after the page has been built.
 */
#include "KxwxDeviceSelection_wdr.h"

#include "KxwxTools.h"
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DeviceSelectionBitmaps.h"
#include "KxwxBook.h"

// Null until the layout function concerned runs. Each run overwrites its pointers, so they refer
// to the layout built last, and hold good only as long as the sizers of that layout exist.
wxSizer* TSDMeasurementSizer = nullptr;
wxSizer* MDXScanOptionsSizer = nullptr;
wxSizer* MDXMeasureOptionsSizer = nullptr;
wxSizer* MDXDeviceInfoSizer = nullptr;
wxSizer* MDi1iOScanOptionsSizer = nullptr;
wxSizer* MDi1iORowsSizer = nullptr;
wxSizer* MDi1iOColsSizer = nullptr;
wxSizer* MDi1iOGapSizeSizer = nullptr;
wxSizer* MDi1iOPatchWidthSizer = nullptr;
wxSizer* MDi1iOPageSizer = nullptr;
wxSizer* MDi1iOMeasureOptionsSizer = nullptr;
wxSizer* MDi1iOMeasCondSizer = nullptr;
wxSizer* MDi1iOChartCornersSizer = nullptr;
wxSizer* MDi1iOCorner4Sizer = nullptr;

namespace {

// The lines of text a multi-line status field shows at least.
constexpr int kStatusLines = 4;

// The longest values the fields are to show whole: a length in millimetres
// as the dialogs write it, a scan length, a corner as the library reports
// it.
const char* const kLongestLength = "9999.99";
const char* const kLongestScanLength = "99999";
const char* const kLongestCorner = "X 9999.9 mm  Y 9999.9 mm";

// As with the other control helpers, the parent window owns what is created here and destroys it
// with itself; callers must not delete the result.
wxStaticText* Label(wxWindow* parent, int id, const wxString& text, long style = 0)
{
    return new wxStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize, style);
}

// A positive width also sets the exact-fit style, which drops the platform's usual minimum button
// size. Without it the page buttons "<" and ">", asked for at 20, would come out as wide as an
// ordinary button. The default of -1 keeps the ordinary size.
wxButton* Button(wxWindow* parent, int id, const wxString& text, int width = -1)
{
    const long style = width > 0 ? wxBU_EXACTFIT : 0;
    return KxwxAtLeast(new wxButton(parent, id, text, wxDefaultPosition, wxDefaultSize, style),
                       width);
}

// A field of the design's width that shows at least `longest` whole.
wxTextCtrl* Field(wxWindow* parent, int id, int width, long style = 0,
                  const wxString& longest = wxString())
{
    return KxwxAtLeast(
        new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style), width,
        longest);
}

// The control starts with no item selected, so its selection reads wxNOT_FOUND until code or the
// user picks one.
wxChoice* Choice(wxWindow* parent, int id, int width, const wxArrayString& items)
{
    return KxwxAtLeast(new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, items), width);
}

// The start value is passed twice, as text and as number, because the wxSpinCtrl constructor takes
// both. It has to lie within min and max.
wxSpinCtrl* Spin(wxWindow* parent, int id, int width, int min, int max, int value)
{
    return KxwxAtLeast(new wxSpinCtrl(parent, id, wxString::Format("%d", value), wxDefaultPosition,
                                      wxDefaultSize, wxSP_ARROW_KEYS, min, max, value),
                       width);
}

// A label growing to the left of its control, in a row of its own.
wxBoxSizer* Row(wxWindow* label, wxWindow* control)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The label has proportion 1 and the control 0, so spare width goes to the label. Rows added
    // with wxEXPAND to one vertical sizer therefore have their controls end at the same right
    // edge, and a right-aligned label text stays next to its control.
    row->Add(label, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

// A panel for one page of a book: no border, tab traversal.
wxPanel* Page(wxWindow* book)
{
    return new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxBORDER_NONE);
}

// The order of the texts matters: a choice reports an item by its position, so with "M0" to "M3"
// position 2 means M2, and with "Off", "On" position 1 means On.
wxArrayString Items(std::initializer_list<const char*> texts)
{
    wxArrayString items;
    for (const char* text : texts) items.Add(text);
    return items;
}

// The chart outline the corner pictures show, the corners to take marked.
void PaintChart(wxImage& image)
{
    const wxColour back(226, 226, 226), paper(255, 255, 255), patch(120, 150, 190);
    for (int y = 0; y < kMDi1iOPictureHeight; ++y)
        for (int x = 0; x < kMDi1iOPictureWidth; ++x) {
            // The paper covers x 20 to 139 and y 15 to 104, which is 120 x 90 pixels. The corner
            // positions in MDi1iOImage are taken from these edges and must change along with them.
            const bool onPaper = x >= 20 && x < 140 && y >= 15 && y < 105;
            // Patches repeat every 20 pixels across, 16 of them coloured, and every 14 down, 10
            // coloured, giving five by five. For example x = 45 leaves 15 and is patch, 46 leaves
            // 16 and is gap, 50 starts the next patch. The lower bounds are needed too: left of 30
            // the remainder is zero or negative and would pass the test.
            const bool onPatch = onPaper && x >= 30 && x < 130 && y >= 25 && y < 95 &&
                                 (x - 30) % 20 < 16 && (y - 25) % 14 < 10;
            // A patch pixel is also a paper pixel, so the patch colour has to be tested first.
            const wxColour& c = onPatch ? patch : onPaper ? paper : back;
            image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        }
}

// Draws a red dot inside a red ring. There is no clipping, so the centre must lie at least 6
// pixels inside the picture: cx from 6 to 153 and cy from 6 to 113 for the 160 x 120 pictures.
void PaintMarker(wxImage& image, int cx, int cy)
{
    for (int y = cy - 6; y <= cy + 6; ++y)
        for (int x = cx - 6; x <= cx + 6; ++x) {
            // Squared distances avoid a square root. An offset of (2, 0) gives 4 and belongs to
            // the dot, (3, 0) gives 9 and leaves the chart visible, (4, 0) gives 16 and belongs to
            // the ring, which ends at radius 6.
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 <= 36 && d2 >= 12)
                image.SetRGB(x, y, 220, 0, 0);
            else if (d2 <= 4)
                image.SetRGB(x, y, 220, 0, 0);
        }
}

}  // namespace

// ---------------------------------------------------------------- Techkon
// The dialog shows these texts as they stand, in every language: it has no
// translation step, unlike the other instruments' dialogs.

wxSizer* MDTechkonSpectroDlgFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* notebook = new wxNotebook(parent, MDTechkonNotebook);
    wxPanel* page = Page(notebook);
    // The page gets its sizer but is not fitted, since a book sets the size of its pages. The
    // caller's own flags apply to the frame around it.
    MDTechkonSpectroJetDlg(page, false, true);
    notebook->AddPage(page, "SpectroJet");
    top->Add(notebook, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(Button(parent, MDTechkonRefreshBtn, "Refresh"), 0, wxALL, 5);
    // The spacer takes all spare width, which keeps Refresh at the left edge and OK at the right.
    buttons->AddStretchSpacer(1);
    wxButton* ok = Button(parent, MDTechkonOKBtn, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    top->Add(buttons, 0, wxEXPAND);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}

wxSizer* MDTechkonSpectroJetDlg(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(KxwxFrameBox(parent, "Measurement"), wxVERTICAL);
    TSDMeasurementSizer = box;
    // Two columns with 5 pixels between rows and 10 between columns. Spare width goes to column 1,
    // but the controls are added without wxEXPAND and so keep their own width at the left of the
    // cell.
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    grid->AddGrowableCol(1);
    // Places a label and its control as the next two cells, so one call fills one row. The control
    // is an argument and thus already exists when the label is made. Tab order follows creation,
    // so the order of the calls below is also the order in which Tab visits the controls.
    const auto add = [&](int labelId, const char* label, wxWindow* control) {
        grid->Add(Label(parent, labelId, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    };
    add(MDTechkonPolfilterLabel,
        "Polarization Filter:", Choice(parent, MDTechkonPolfilterChsr, 80, Items({"Off", "On"})));
    // This list and the illuminant list are created empty; items must be appended before one can
    // be selected.
    add(MDTechkonObserverLabel,
        "Observer:", Choice(parent, MDTechkonObserverChsr, 80, wxArrayString()));
    add(MDTechkonIlluminantLabel,
        "Illuminant:", Choice(parent, MDTechkonIlluminantChsr, 80, wxArrayString()));
    add(MDTechkonPatchCountLabel,
        "Number of Patches:", Spin(parent, MDTechkonPatchCountSpin, 80, 1, 100, 24));
    add(MDTechkonPatchWidthLabel,
        "Patch Width:", Field(parent, MDTechkonPatchWidthText, 80, 0, kLongestLength));
    add(MDTechkonScanLengthLabel,
        "Scan Length:", Field(parent, MDTechkonScanLengthText, 80, 0, kLongestScanLength));
    add(MDTechkonScanBoundariesLabel, "Remove Scan Boundaries:",
        Choice(parent, MDTechkonScanBoundariesChsr, 80, Items({"No", "Yes"})));
    box->Add(grid, 1, wxEXPAND | wxALL, 5);
    top->Add(box, 1, wxEXPAND | wxALL, 5);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}

// ---------------------------------------------------------------- eXact

wxSizer* MDeXactDlgFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* book = new KxwxBook(parent, MDeXactBook);
    wxPanel* page = Page(book);
    MDeXactOptionsDlg(page, false, true);
    book->AddPage(page, "eXact", true);
    top->Add(book, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(Button(parent, MDeXactRefreshBtn, "Refresh"), 0, wxALL, 5);
    buttons->AddStretchSpacer(1);
    buttons->Add(Button(parent, MDeXactApplyBtn, "Apply"), 0, wxALL, 5);
    wxButton* ok = Button(parent, MDeXactOKBtn, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    top->Add(buttons, 0, wxEXPAND);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}

wxSizer* MDeXactOptionsDlg(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);

    auto* scan = new wxStaticBoxSizer(KxwxFrameBox(parent, "Scan Options"), wxVERTICAL);
    MDXScanOptionsSizer = scan;
    // The spin control's range starts at 2, so a smaller count cannot be entered.
    scan->Add(Row(Label(parent, MDeXactPatchCountLabel, "Number of Patches:", wxALIGN_RIGHT),
                  Spin(parent, MDeXactPatchCountSpin, 100, 2, 100, 2)),
              0, wxEXPAND | wxALL, 3);
    scan->Add(Row(Label(parent, MDeXactChartWidthLabel, "Chart Width (mm):", wxALIGN_RIGHT),
                  Field(parent, MDeXactChartWidthText, 100, 0, kLongestLength)),
              0, wxEXPAND | wxALL, 3);
    scan->Add(Row(Label(parent, MDeXactGapsWidthLabel, "Gaps Width (mm):", wxALIGN_RIGHT),
                  Field(parent, MDeXactGapsWidthText, 100, 0, kLongestLength)),
              0, wxEXPAND | wxALL, 3);
    // Read-only blocks typing alone; the program can still write the value into the field.
    scan->Add(Row(Label(parent, MDeXactPatchWidthLabel, "Calc. Patch width (mm):", wxALIGN_RIGHT),
                  Field(parent, MDeXactPatchWidthText, 100, wxTE_READONLY, kLongestLength)),
              0, wxEXPAND | wxALL, 3);
    left->Add(scan, 0, wxEXPAND | wxALL, 5);

    auto* measure = new wxStaticBoxSizer(KxwxFrameBox(parent, "Measure Options"), wxVERTICAL);
    MDXMeasureOptionsSizer = measure;
    measure->Add(Row(Label(parent, MDeXactMeasCondLabel, "Meas. Condition:", wxALIGN_RIGHT),
                     Choice(parent, MDeXactMeasCondChsr, 100, Items({"M0", "M1", "M2", "M3"}))),
                 0, wxEXPAND | wxALL, 3);
    left->Add(measure, 0, wxEXPAND | wxALL, 5);
    columns->Add(left, 0, wxEXPAND);

    auto* info = new wxStaticBoxSizer(KxwxFrameBox(parent, "Device Info"), wxVERTICAL);
    MDXDeviceInfoSizer = info;
    // Both this field and its column have proportion 1 while the left column has 0, so any extra
    // width of the page goes to the device information. The field also grows in height with the
    // page.
    info->Add(Field(parent, MDeXactDeviceInfoText, 250, wxTE_MULTILINE | wxTE_READONLY), 1,
              wxEXPAND | wxALL, 3);
    columns->Add(info, 1, wxEXPAND | wxALL, 5);
    top->Add(columns, 1, wxEXPAND);

    // The library's messages: one line as wide as the page, a longer one
    // shortened at its end (its whole text in the tooltip).
    wxStaticText* status =
        Label(parent, MDeXactStatusText, wxEmptyString, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    // A minimum width of 0 keeps a long message from widening the page when it is laid out;
    // wxEXPAND then stretches the line to the width available. The -1 leaves the height at what
    // the font needs.
    status->SetMinSize(wxSize(0, -1));
    top->Add(status, 0, wxEXPAND | wxALL, 5);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}

// ---------------------------------------------------------------- eye-one iO

wxSizer* MDi1iODlgFunc(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* book = new KxwxBook(parent, MDi1iOBook);
    wxPanel* options = Page(book);
    MDi1iOOptionsDlg(options, false, true);
    // The order of the two AddPage calls sets the page numbers the wizard works with: options 0,
    // corners 1. The options page is the one selected at the start.
    book->AddPage(options, "i1iO", true);
    wxPanel* corners = Page(book);
    MDi1iOCornerSetupDlg(corners, false, true);
    book->AddPage(corners, "Corners", false);
    top->Add(book, 1, wxEXPAND | wxALL, 5);

    // The library's messages; a long one wraps and scrolls, in lines enough
    // for the field's scroll bar.
    wxTextCtrl* status = Field(parent, MDi1iOStatusText, -1, wxTE_MULTILINE | wxTE_READONLY);
    // With a character height of 16 pixels, for instance, the minimum height is 64. The width
    // stays unset, so the field follows the width of the dialog.
    status->SetMinSize(wxSize(-1, kStatusLines * status->GetCharHeight()));
    top->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(Button(parent, MDi1iORefreshBtn, "Refresh"), 0, wxALL, 5);
    buttons->AddStretchSpacer(1);
    buttons->Add(Button(parent, MDi1iOBackBtn, "Back"), 0, wxALL, 5);
    wxButton* next = Button(parent, MDi1iONextBtn, "Next");
    next->SetDefault();
    buttons->Add(next, 0, wxALL, 5);
    top->Add(buttons, 0, wxEXPAND);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}

wxSizer* MDi1iOOptionsDlg(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* scan = new wxStaticBoxSizer(KxwxFrameBox(parent, "Scan Options"), wxVERTICAL);
    MDi1iOScanOptionsSizer = scan;
    // The global is taken by reference, so each call stores the row it builds in the pointer named
    // at the call. A stored row covers label and control together, which lets later code address
    // the pair through one sizer.
    const auto row = [&](wxSizer*& global, int labelId, const char* label, wxWindow* control) {
        global = Row(Label(parent, labelId, label, wxALIGN_RIGHT), control);
        scan->Add(global, 0, wxEXPAND | wxALL, 3);
    };
    row(MDi1iORowsSizer, MDi1iORowsLabel, "Rows:", Spin(parent, MDi1iORowsSpin, 100, 1, 100, 1));
    row(MDi1iOColsSizer, MDi1iOColsLabel, "Columns:", Spin(parent, MDi1iOColsSpin, 100, 1, 100, 1));
    row(MDi1iOGapSizeSizer, MDi1iOGapSizeLabel,
        "Gap size (mm):", Field(parent, MDi1iOGapSizeText, 100, 0, kLongestLength));
    row(MDi1iOPatchWidthSizer, MDi1iOPatchWidthLabel,
        "Patch width (mm):", Field(parent, MDi1iOPatchWidthText, 100, 0, kLongestLength));
    // The page count is a static text and not an input; it shows 0 until a value is written to it.
    row(MDi1iOPageSizer, MDi1iOPagesLabel, "Number of Pages:", Label(parent, MDi1iOPagesText, "0"));
    top->Add(scan, 0, wxEXPAND | wxALL, 5);

    auto* measure = new wxStaticBoxSizer(KxwxFrameBox(parent, "Measure Options"), wxVERTICAL);
    MDi1iOMeasureOptionsSizer = measure;
    // Built by hand because the row helper above adds to the scan group, while this row belongs to
    // the measure group.
    MDi1iOMeasCondSizer =
        Row(Label(parent, MDi1iOMeasCondLabel, "Meas. Condition", wxALIGN_RIGHT),
            Choice(parent, MDi1iOMeasCondChsr, 100, Items({"M0", "M1", "M2", "M3"})));
    measure->Add(MDi1iOMeasCondSizer, 0, wxEXPAND | wxALL, 3);
    top->Add(measure, 0, wxEXPAND | wxALL, 5);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}

wxSizer* MDi1iOCornerSetupDlg(wxWindow* parent, bool call_fit, bool set_sizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(KxwxFrameBox(parent, "Chart Corners"), wxVERTICAL);
    MDi1iOChartCornersSizer = box;
    // The grid fills row by row, so the order of the Add calls places its four parts: corner rows
    // and picture above, delete button and page buttons below. Both columns share spare width.
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);

    auto* rows = new wxBoxSizer(wxVERTICAL);
    // The ids of each corner are listed one by one, so nothing here depends on them being
    // consecutive numbers.
    const struct {
        int label, text, icon;
        const char* name;
    } corners[] = {
        {MDi1iOCorner1Label, MDi1iOCorner1Text, MDi1iOCorner1Icon, "Corner 1"},
        {MDi1iOCorner2Label, MDi1iOCorner2Text, MDi1iOCorner2Icon, "Corner 2"},
        {MDi1iOCorner3Label, MDi1iOCorner3Text, MDi1iOCorner3Icon, "Corner 3"},
        {MDi1iOCorner4Label, MDi1iOCorner4Text, MDi1iOCorner4Icon, "Corner 4"},
    };
    for (const auto& corner : corners) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(Label(parent, corner.label, corner.name), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        row->Add(Field(parent, corner.text, 120, wxTE_READONLY, kLongestCorner), 1,
                 wxALIGN_CENTER_VERTICAL);
        // Every corner starts with the icon for not set, matching its empty text field.
        row->Add(new wxStaticBitmap(parent, corner.icon,
                                    DeviceSelectionBitmapFunc(kDeviceSelectionCornerNotSet)),
                 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
        // The fourth row alone is kept in a global, so that its label, field and icon can be
        // reached as a group.
        if (corner.label == MDi1iOCorner4Label)
            MDi1iOCorner4Sizer = row;
        rows->Add(row, 0, wxEXPAND | wxALL, 3);
    }
    grid->Add(rows, 1, wxEXPAND);
    // Picture 0 marks the top left corner, the right guidance while no corner has been taken.
    grid->Add(new wxStaticBitmap(parent, MDi1iOCornerPicture, MDi1iOBitmapFunc(0)), 0,
              wxALIGN_CENTER);

    grid->Add(Button(parent, MDi1iODeleteCornersBtn, "Delete Corner Points"), 0, wxALIGN_CENTER);
    auto* pages = new wxBoxSizer(wxHORIZONTAL);
    pages->Add(Button(parent, MDi1iOPrevPageBtn, "<", 20), 0, wxALIGN_CENTER_VERTICAL);
    // The page text starts empty and takes all the width between the two buttons. The buttons
    // therefore keep their places when the text changes, and the text stays centred between them.
    pages->Add(Label(parent, MDi1iOPageText, wxEmptyString, wxALIGN_CENTER_HORIZONTAL), 1,
               wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    pages->Add(Button(parent, MDi1iONextPageBtn, ">", 20), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(pages, 1, wxEXPAND);

    box->Add(grid, 1, wxEXPAND | wxALL, 5);
    top->Add(box, 1, wxEXPAND | wxALL, 5);
    return KxwxFinishLayout(parent, top, call_fit, set_sizer);
}

wxImage MDi1iOImage(unsigned long index)
{
    // An image made without a size is not valid, so callers can test IsOk. The index is unsigned:
    // a negative number converted to it becomes very large and ends here as well.
    if (index > 3)
        return wxImage();
    wxImage image(kMDi1iOPictureWidth, kMDi1iOPictureHeight);
    // Sets every pixel of the picture, so it has to run before a marker or check is drawn.
    PaintChart(image);
    // The corner to take next: top left, top right, bottom right.
    static const int kCorners[3][2] = {{20, 15}, {139, 15}, {139, 104}};
    // The table holds the outermost paper pixels, for example 139 = 20 + 120 - 1 and 104 = 15 + 90
    // - 1. It has three entries, so index 3 must not reach it and gets the green check instead.
    if (index < 3)
        PaintMarker(image, kCorners[index][0], kCorners[index][1]);
    else
        DeviceSelectionPaintCheck(image, 40, 20, 80, 12, wxColour(0, 160, 0));
    return image;
}

// Drawing is kept apart in MDi1iOImage because a wxImage needs no display connection, whereas a
// wxBitmap does.
wxBitmap MDi1iOBitmapFunc(unsigned long index)
{
    const wxImage image = MDi1iOImage(index);
    // An invalid image must not be turned into a bitmap, hence the test before the conversion.
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}
