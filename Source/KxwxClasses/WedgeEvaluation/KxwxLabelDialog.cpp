#include "KxwxLabelDialog.h"

#include <cstdint>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "KxAppLib.h"
#include "KxArray.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxApp.h"
#include "KxwxItem.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

// Read on every drawing, so that the label shows the bundle's logo as it is.
const char kLabelLogo[] = "../Resources/orvo-logo-small.tif";
constexpr int kRepaintMilliseconds = 1000;
// 1005's data: read a stored setting, or store one.
constexpr int32_t kReadSetting = 1;
constexpr int32_t kStoreSetting = 0;

KxString Translate(const KxString& key, const KxString& deflt)
{
    return KxLanguage::Instance()->GetString(key, deflt);
}

// A font of the label: the toolkit's default font in the weight, with an em
// of kKxLabelEmPerFontSize pixels for each unit of the size.
wxFont LabelFont(int size, wxFontWeight weight)
{
    wxFont font(*wxNORMAL_FONT);
    font.SetWeight(weight);
    font.SetFractionalPointSize(size * kKxLabelEmPerFontSize * 72.0 / wxDisplay::GetStdPPIValue());
    return font;
}

class DCTextMeasurer : public KxTextMeasurer {
public:
    explicit DCTextMeasurer(wxDC& dc) : mDC(dc) {}
    int TextWidth(const KxString& text) const override
    {
        return mDC.GetTextExtent(KxStringTowxString(text)).x;
    }

private:
    wxDC& mDC;
};

// The logo, or the null bitmap when the file is missing or unreadable (the
// label is then drawn without it, its parts moved up to the margin).
wxBitmap ReadLogo()
{
    if (!wxFileExists(kLabelLogo))
        return wxBitmap();
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(kLabelLogo, wxBITMAP_TYPE_TIFF))
        return wxBitmap();
    return wxBitmap(image);
}

}  // namespace

wxBEGIN_EVENT_TABLE(KxwxTEPOPrintLabelDialog, KxwxDialog)
    EVT_BUTTON(wxID_ANY, KxwxTEPOPrintLabelDialog::OnDialogEvent)
    EVT_SPINCTRL(wxID_ANY, KxwxTEPOPrintLabelDialog::OnSpinCtrl)
    EVT_TIMER(wxID_ANY, KxwxTEPOPrintLabelDialog::OnTimer)
wxEND_EVENT_TABLE()

KxwxTEPOPrintLabelDialog::KxwxTEPOPrintLabelDialog(wxWindow* parent, long refID)
    : KxwxDialog(static_cast<int32_t>(refID), parent, wxID_ANY, "Print label dialog",
                 wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU,
                 "dialog")
{
    PATLabelDialogFunc(this, true, true);
    mLabelPanel = FindWindow(PATLabelPanel);
    mFontSize = kKxLabelDefaultFontSize;
    KxwxItem(this, PATLabelFontSizeSpin).SetValue(mFontSize);
    KxwxItem(this, PATLabelPrintModeSpin).SetValue(kKxPrintFitPageMargins);
    KxwxItem(this, PATLabelScalingSpin).SetValue(kKxLabelDefaultScale);
    if (PATPrintLabelDebugSizer != nullptr)
        PATPrintLabelDebugSizer->ShowItems(false);
    // The label is drawn by the panel's own paint event: GTK draws nothing
    // that is painted on a window from outside its paint event.
    if (mLabelPanel != nullptr)
        mLabelPanel->Bind(wxEVT_PAINT, &KxwxTEPOPrintLabelDialog::OnPaint, this);

    mRepaintTimer.SetOwner(this);
    mRepaintTimer.Start(kRepaintMilliseconds);

    // Answers come back inside these calls. The library may quit or close
    // the main window in any of them: the dialog is then left unfinished,
    // without a printer, and its creator does not show it.
    const KxMessage requests[] = {
        KxMessage(CmdGuiSetting, 0, kReadSetting, "PrinterName", 0),
        KxMessage(CmdGuiSetting, 0, kReadSetting, "PaperId", 0),
        KxMessage(CmdReport, 0, 0, KxString(), 0),
    };
    for (const KxMessage& request : requests) {
        if (!Call(request).GoesOn())
            return;
    }

    mPrinter = std::make_unique<KxwxPrinter>(this, "Print label");
    mPrinter->SetPrinterName(KxStringTowxString(mPrinterName));
    mPrinter->SetResolution(mResolution);
    mPrinter->SetPaperType(0);

    KxwxItem(this, PATLabelPrintBtn).SetText("Print Label...", "Print Label...");
    KxwxItem(this, PATLabelPageSetupBtn).SetText("Page Setup...", "Page Setup...");
    if (PATPrintLabelSizer != nullptr)
        PATPrintLabelSizer->Layout();
}

KxwxTEPOPrintLabelDialog::~KxwxTEPOPrintLabelDialog()
{
    mRepaintTimer.Stop();
    if (mLabelPanel != nullptr)
        mLabelPanel->Unbind(wxEVT_PAINT, &KxwxTEPOPrintLabelDialog::OnPaint, this);
    mPrinter.reset();
}

void KxwxTEPOPrintLabelDialog::DoMessage(const KxMessage& message)
{
    // The framework's window commands (close, raise, placement, standard
    // dialogs) are the main window's, whose id this dialog shares.
    switch (message.GetCmd()) {
    case CmdEvaluation:
        mLabelValues.ReadEvaluation(message.GetStr());
        break;
    case CmdGuiSetting:
        if (const std::optional<KxString> name = KxLabelPrinterNameSetting(message.GetStr()))
            mPrinterName = *name;
        break;
    case CmdItemUpdate:
        mLabelValues.SetValue(message.GetStr());
        break;
    default:
        break;
    }
}

void KxwxTEPOPrintLabelDialog::DoPrintLabel()
{
    if (!mPrinter)
        return;
    mPrinter->SetFitMode(KxwxItem(this, PATLabelPrintModeSpin).GetValue());
    const uint64_t ends = EndCount();
    const bool printed = mPrinter->DoPrint(true);
    // The library may have ended the dialog, or the main window, while the
    // print ran (the printout then printed nothing once its dialog was
    // open). A person's close of either, while GTK sent the job, leaves the
    // label printed, and its printer is the next print's all the same.
    if (KxAppHasQuit() || EndCount() != ends)
        return;
    mPrinter->GetSettings();
    // After a cancelled or failed print the library would store a printer
    // that printed nothing.
    if (!printed)
        return;
    const KxMessage store(
        CmdGuiSetting, 0, kStoreSetting,
        KxLabelPrinterNameMessageText(wxStringToKxString(mPrinter->GetPrinterName())), 0);
    // A window closed by a person sends nothing of its own any more: the
    // application object tells the library.
    KxCommObject& sender = IsEnded() ? static_cast<KxCommObject&>(*KxwxApp::Instance()) : *this;
    sender.Call(store).Done();
}

// ---------------------------------------------------------------- drawing

namespace {

// The logo with the program's name beside it in bold, at the top left
// margin.
void PaintHeading(wxDC& dc, const wxBitmap& logo, const KxLabelMargins& margins,
                  const wxFont& normal, const wxFont& bold)
{
    const int x0 = margins.left;
    const int y0 = margins.top;
    const int lw = logo.IsOk() ? logo.GetWidth() : 0;
    if (logo.IsOk())
        dc.DrawBitmap(logo, x0, y0, false);
    dc.SetFont(bold);
    dc.DrawText(KxStringTowxString(Translate("appNameStr", "appNameStr")), x0 + lw, y0);
    dc.SetFont(normal);
}

// The signature line at the bottom right, its caption below it.
void PaintSignature(wxDC& dc, const KxLabelGeometry& g, const KxLabelMargins& margins)
{
    const KxString signature = Translate("Signature", "Signature");
    const int hs = dc.GetTextExtent(KxStringTowxString(signature)).y;
    const int lineY = kKxLabelBottom - hs - margins.bottom;
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(g.xrv, lineY, kKxLabelRight - g.xrv, 2);
    dc.DrawText(KxStringTowxString(signature), g.xrv, lineY + 2);
}

}  // namespace

void KxwxTEPOPrintLabelDialog::DoPaintLabel(wxDC& dc)
{
    if (!dc.IsOk())
        return;
    dc.Clear();

    const wxFont normal = LabelFont(mFontSize, wxFONTWEIGHT_NORMAL);
    dc.SetFont(normal);
    const int lineHeight = dc.GetTextExtent("ABChij").y;
    const wxBitmap logo = ReadLogo();
    const int lh = logo.IsOk() ? logo.GetHeight() : 0;
    const int scale = KxwxItem(this, PATLabelScalingSpin).GetValue();
    const KxLabelGeometry g = KxLabelLayout(scale, mMargins, lineHeight, mCellPaddingHeight, lh);

    // Each phase leaves the normal font set for the next.
    PaintHeading(dc, logo, mMargins, normal, LabelFont(mFontSize, wxFONTWEIGHT_BOLD));
    PaintInfoBlock(dc, g);
    PaintTable(dc, g);
    PaintVerdict(dc, g, normal);
    PaintSignature(dc, g, mMargins);
}

void KxwxTEPOPrintLabelDialog::PaintInfoBlock(wxDC& dc, const KxLabelGeometry& g)
{
    const int rowsY[] = {g.y1, g.y2, g.y3, g.y4};
    int field = 0;
    for (const KxLabelInfoField& info : kKxLabelInfoFields) {
        const int y = rowsY[field++ / 2];
        const int labelX = info.right ? g.xr : mMargins.left;
        const int valueX = info.right ? g.xrv : g.xv;
        KxString value = KxLabelInfoLine(mLabelValues.Get(info.key, kKxLabelNoValue));
        if (info.shortened)
            value = SnipText(dc, value, info.right ? g.RightValueWidth() : g.LeftValueWidth());
        dc.DrawText(KxStringTowxString(Translate(info.label, info.label)), labelX, y);
        dc.DrawText(KxStringTowxString(value), valueX, y);
    }
}

// The grey heading row, then the rows that fit, the last one "..." when
// some are left out.
void KxwxTEPOPrintLabelDialog::PaintTable(wxDC& dc, const KxLabelGeometry& g)
{
    const int x0 = mMargins.left;
    const int widths[] = {g.w1, g.w2, g.w3, g.w4};
    const char* const headings[] = {"Category", "Delta", "Limit", "Result"};
    int x = x0;
    for (int column = 0; column < 4; ++column) {
        const KxString key = mLabelValues.Get(headings[column], kKxLabelNoValue);
        x = DrawCell(dc, Translate(key, key), widths[column], g.rowHeight, x, g.yT, *wxLIGHT_GREY)
                .x;
    }
    const std::vector<KxLabelTableRow> rows =
        KxLabelFitRows(mLabelValues.TableRows(), KxLabelTableRowsThatFit(g, mMargins));
    int y = g.yT;
    for (const KxLabelTableRow& row : rows) {
        y += g.rowHeight;
        const KxString cells[] = {row.more ? row.name : Translate(row.name, row.name), row.result,
                                  row.limit,
                                  row.markIsKey ? Translate(row.mark, row.mark) : row.mark};
        x = x0;
        for (int column = 0; column < 4; ++column)
            x = DrawCell(dc, cells[column], widths[column], g.rowHeight, x, y, wxNullColour).x;
    }
}

// The verdict belongs to the score row: no score row, no verdict. It stands
// beside the table, so it shows even where the row has no room.
void KxwxTEPOPrintLabelDialog::PaintVerdict(wxDC& dc, const KxLabelGeometry& g,
                                            const wxFont& normal)
{
    if (!mLabelValues.HasScoreRow())
        return;
    const eKxVerdict verdict =
        KxLabelVerdict(mLabelValues.Passed(), mEvaluationMethod, mLabelValues.Total());
    const wxBitmap picture = PATResultBitmapsFunc(KxVerdictPicture(verdict));
    if (!picture.IsOk())
        return;
    dc.SetFont(LabelFont(mFontSize + 1, wxFONTWEIGHT_BOLD));
    const KxString text = Translate(KxVerdictKey(verdict), KxLabelVerdictDefaultText(verdict));
    const int textHeight = dc.GetMultiLineTextExtent(KxStringTowxString(text)).y;
    const KxLabelVerdictPlacement place =
        KxLabelPlaceVerdict(g, picture.GetWidth(), picture.GetHeight(), textHeight);
    dc.DrawBitmap(picture, place.pictureX, place.pictureY, true);
    DrawWrappedText(dc, text, place.textX, place.textY);
    dc.SetFont(normal);
}

wxPoint KxwxTEPOPrintLabelDialog::DrawCell(wxDC& dc, const KxString& text, wxSize size, int x,
                                           int y, wxColour colour)
{
    return DrawCell(dc, text, size.GetWidth(), size.GetHeight(), x, y, colour);
}

wxPoint KxwxTEPOPrintLabelDialog::DrawCell(wxDC& dc, const KxString& text, int width, int height,
                                           int x, int y, wxColour colour)
{
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(colour.IsOk() ? wxBrush(colour, wxBRUSHSTYLE_SOLID) : *wxTRANSPARENT_BRUSH);
    const wxPoint outline[] = {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
    dc.DrawPolygon(5, outline, x, y, wxODDEVEN_RULE);
    // GTK's printer device context gives cairo a colour only when it differs
    // from the last one it gave, and its polygon restores cairo's colour from
    // before (this cell's fill, or none) while it still takes the pen's black
    // for the last: the cell's text, and everything drawn in black after it,
    // would print in the fill's grey or not at all. A transparent brush is
    // always given to cairo, so the next colour is given again.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetTextForeground(*wxBLACK);
    const std::pair<int, int> padding = GetCellPadding();
    const wxString shown =
        KxStringTowxString(KxLabelCellText(DCTextMeasurer(dc), text, width, padding.first));
    const wxSize extent = dc.GetTextExtent(shown);
    dc.DrawText(shown, x + (width - extent.x - padding.first) / 2,
                y + (height - extent.y - padding.second) / 2);
    return wxPoint(x + width, y + height);
}

wxPoint KxwxTEPOPrintLabelDialog::DrawWrappedText(wxDC& dc, const KxString& text, int x, int y)
{
    KxArray<KxString> lines;
    text.Split(lines, '\n');
    for (int i = 0; i < lines.GetCount(); ++i) {
        const wxString line = KxStringTowxString(lines[i]);
        dc.DrawText(line, x, y);
        y += dc.GetTextExtent(line).y;
    }
    return wxPoint(x, y);
}

KxString KxwxTEPOPrintLabelDialog::SnipText(wxDC& dc, const KxString& text, int width)
{
    return KxSnipText(DCTextMeasurer(dc), text, width);
}

// ---------------------------------------------------------------- drawer

void KxwxTEPOPrintLabelDialog::Draw(wxDC& dc, int /*page*/)
{
    DoPaintLabel(dc);
}

void KxwxTEPOPrintLabelDialog::Size(int* width, int* height)
{
    const wxSize size = mLabelPanel != nullptr ? mLabelPanel->GetSize() : wxSize();
    if (width != nullptr)
        *width = size.GetWidth();
    if (height != nullptr)
        *height = size.GetHeight();
}

// ---------------------------------------------------------------- events

void KxwxTEPOPrintLabelDialog::OnClose(wxCloseEvent& /*event*/)
{
    // Freed only once nothing runs on it: its print may still run.
    Destroy();
}

void KxwxTEPOPrintLabelDialog::OnDialogEvent(wxCommandEvent& event)
{
    // One print or page setup at a time in the whole program, this dialog's
    // or another label dialog's: GTK holds no grab while it sends a job, so
    // a click can come inside a print. Nothing opens for a dialog that has
    // ended (closed, or its main window closed), which stays until the
    // print it runs has returned.
    if (!mPrinter || KxwxPrinter::IsRunning() || !GoesOn())
        return;
    switch (event.GetId()) {
    case PATLabelPreviewBtn:
        mPrinter->DoPrintPreview();
        break;
    case PATLabelPrintBtn:
        DoPrintLabel();
        break;
    case PATLabelPageSetupBtn:
        mPrinter->DoPageSetup();
        break;
    default:
        break;
    }
}

void KxwxTEPOPrintLabelDialog::OnSpinCtrl(wxSpinEvent& event)
{
    const int id = event.GetId();
    if (id != PATLabelScalingSpin && id != PATLabelFontSizeSpin && id != PATLabelPPISpin)
        return;
    mFontSize = KxwxItem(this, PATLabelFontSizeSpin).GetValue();
    mResolution = KxwxItem(this, PATLabelPPISpin).GetValue();
    if (mPrinter)
        mPrinter->SetResolution(mResolution);
    if (mLabelPanel != nullptr)
        mLabelPanel->Refresh();
}

void KxwxTEPOPrintLabelDialog::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(mLabelPanel);
    mMargins = kKxLabelPaintedMargins;
    DoPaintLabel(dc);
}

void KxwxTEPOPrintLabelDialog::OnTimer(wxTimerEvent& /*event*/)
{
    if (mLabelPanel != nullptr)
        mLabelPanel->Refresh(false);
}
