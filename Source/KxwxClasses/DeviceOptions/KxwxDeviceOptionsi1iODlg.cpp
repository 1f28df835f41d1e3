/*
 * Leads through a wizard of two pages, the scan options and the corner input, for an instrument
 * that measures charts of one or more pages. The library drives much of it: its messages reach
 * DoDeviceOption, which fills the controls, switches the page, reports corners or closes the
 * dialog. The buttons mostly send requests, and the display follows when the library answers.
 * ChangePage keeps mWizardPage, the book and the Back and Next buttons in step, while
 * mCornersComplete decides whether Start is available. The texts of the condition and the chart
 * measure go out when the options page is left, through PreProcessPage.
 */
#include "KxwxDeviceOptionsi1iODlg.h"

#include <wx/choice.h>
#include <wx/statbmp.h>

#include "DeviceSelectionBitmaps.h"
#include "KxLanguage.h"
#include <wx/textctrl.h>

#include "KxMessageCmd.h"
#include "KxObject.h"
#include "KxwxBook.h"
#include "KxwxDeviceSelection_wdr.h"
#include "KxwxItem.h"
#include "KxwxScopeHelpers.h"
#include "KxwxTools.h"

namespace {

// The option indexes of 4613 for this instrument.
enum : int32_t {
    kIOChartDimension = 0,  // from the library; to it: ChartMeasure (1)
    kIOChartMeasure = 1,
    kIOChartPages = 2,
    kIOCondition = 3,
    kIOGoToPage = 6,
    kIOOptionsPage = 7,
    kIOStatus = 8,  // from the library; to it: the options page was left
    kIOClose = 9,   // from the library; to it: Start
    kIOCornerReport = 10,
    kIOResetCorners = 11,
};
constexpr int32_t kOptionRequest = 0;
constexpr int32_t kCornerPageCode = 8;  // data2 of option 6
constexpr int32_t kStart = 1;           // data2 of option 9
constexpr int kOptionsPage = 0;
constexpr int kCornerPage = 1;
constexpr int32_t kFirstCornerKind = 1;

// What a corner report of kinds 2 to 5 changes.
struct CornerControls {
    int text;
    int icon;
    int picture;  // -1: the picture stays
};
// The index is the result of KxCornerOfReport, so the order of the entries matters. The
// constructor hides the sizer of the fourth corner, but its text and icon are still kept up to
// date here.
const CornerControls kCorners[] = {
    {MDi1iOCorner1Text, MDi1iOCorner1Icon, 1},
    {MDi1iOCorner2Text, MDi1iOCorner2Icon, 2},
    {MDi1iOCorner3Text, MDi1iOCorner3Icon, 3},
    {MDi1iOCorner4Text, MDi1iOCorner4Icon, -1},
};

KxString Translated(const char* key)
{
    return KxLanguage::Instance()->GetString(key, key);
}

}  // namespace

wxBEGIN_EVENT_TABLE(KxwxDeviceOptionsi1iODlg, KxwxModalDialog)
    EVT_BUTTON(wxID_ANY, KxwxDeviceOptionsi1iODlg::OnCommandEvent)
    EVT_CHOICE(wxID_ANY, KxwxDeviceOptionsi1iODlg::OnCommandEvent)
    EVT_TEXT(wxID_ANY, KxwxDeviceOptionsi1iODlg::OnCommandEvent)
    EVT_SPINCTRL(wxID_ANY, KxwxDeviceOptionsi1iODlg::OnSpinEvent)
wxEND_EVENT_TABLE()

KxwxDeviceOptionsi1iODlg::KxwxDeviceOptionsi1iODlg(wxWindow* parent, long refID,
                                                   const KxString& deviceName)
    : KxwxDeviceOptionsBaseDlg(parent, refID, deviceName, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    wxSizer* top = MDi1iODlgFunc(this, false, false);
    // Hidden controls keep working: GetChartMeasureStr still reads the columns and the patch
    // width, which UpdateMeasureDimension fills from the record.
    for (wxSizer* hidden : {MDi1iOColsSizer, MDi1iOPatchWidthSizer, MDi1iOCorner4Sizer})
        KxwxItem(hidden).Show(false);
    DoTranslation();
    KxwxItem(MDi1iOScanOptionsSizer).Layout(0);
    if (wxWindow* book = FindWindow(MDi1iOBook))
        book->Layout();
    Layout();
    // Sets the captions and states of Back and Next for the first page, before the size hints are
    // taken from the sizer.
    ChangePage(kOptionsPage);
    Centre(wxBOTH);
    SetSizer(top);
    top->SetSizeHints(this);
    Refresh();
    Update();
}

KxwxDeviceOptionsi1iODlg::~KxwxDeviceOptionsi1iODlg() = default;

void KxwxDeviceOptionsi1iODlg::DoTranslation()
{
    KxLanguage* strings = KxLanguage::Instance();
    const auto label = [&](int id, const char* key, const char* text) {
        KxwxItem(this, id).SetText(strings->GetString(key, text), KxString());
    };
    KxwxItem(MDi1iOScanOptionsSizer)
        .SetText(strings->GetString("MDi1iOScanOptionsSizer", "Scan Options"), KxString());
    label(MDi1iORowsLabel, "MDi1iORowsLabel", "Number of Rows");
    label(MDi1iOColsLabel, "MDi1iOColsLabel", "Number of Columns");
    label(MDi1iOPatchWidthLabel, "MDi1iOPatchWidthLabel", "Patch Width (mm)");
    label(MDi1iOGapSizeLabel, "MDi1iOGapSizeLabel", "Gaps Width (mm)");
    KxwxItem(MDi1iOMeasureOptionsSizer)
        .SetText(strings->GetString("MDi1iOMeasureOptionsSizer", "Measure Options"), KxString());
    label(MDi1iOMeasCondLabel, "MDi1iOMeasCondLabel", "Meas. Condition");
    KxwxItem(this, MDi1iOStatusText).ChangeText(KxString(), KxString());
}

bool KxwxDeviceOptionsi1iODlg::Show(bool show)
{
    // One the library ended while it was asked is not shown.
    if (show) {
        KxwxBusyIndicator busy;
        // Two requests go out in this order, the option record and then the options page. If the
        // flow may not go on after either, the dialog stays hidden and Show returns false.
        if (!SendToLibrary(CmdDeviceOptions, kOptionRequest).GoesOn() ||
            !SendToLibrary(CmdDeviceOption, kIOOptionsPage).GoesOn())
            return false;
    }
    return KxwxDeviceOptionsBaseDlg::Show(show);
}

void KxwxDeviceOptionsi1iODlg::DoMessage(const KxMessage& message)
{
    switch (message.GetCmd()) {
    case CmdMessageBox:
        // A message box text from the library appears in the status line, so no second dialog
        // opens on top of this one.
        ShowStatus(message.GetStr());
        break;
    case CmdDeviceOption:
        DoDeviceOption(message);
        break;
    case CmdConditionList:
        DoConditionList(message);
        break;
    case CmdSelectCondition:
        KxwxItem(this, MDi1iOMeasCondChsr).SetValue(message.GetData());
        break;
    default:
        KxwxDeviceOptionsBaseDlg::DoMessage(message);
        break;
    }
}

// Several indexes mean one thing when they arrive and another when they are sent: 9 closes the
// dialog here, while PreProcessPage sends 9 to start. Check both directions before changing an
// index.
void KxwxDeviceOptionsi1iODlg::DoDeviceOption(const KxMessage& message)
{
    const KxString text = message.GetStr();
    switch (message.GetData()) {
    case kIOChartDimension:
        UpdateChartDimension(text);
        break;
    case kIOChartPages:
        UpdateChartPages(text);
        break;
    case kIOGoToPage:
        // Code 8 in data2 selects the corner page; any other value leads back to the options page.
        mWizardPage = message.GetData2() == kCornerPageCode ? kCornerPage : kOptionsPage;
        ChangePage(mWizardPage);
        break;
    case kIOOptionsPage:
        ChangePage(kOptionsPage);
        break;
    case kIOStatus:
        ShowStatus(text);
        mCornersComplete = message.GetData2() != 0;
        // The page stays the same, but ChangePage also sets the state of the Next button. With
        // data2 of 1 on the corner page, mCornersComplete becomes true and Start is enabled by
        // this call; without it the button would keep its old state.
        ChangePage(mWizardPage);
        break;
    case kIOClose:
        DoClose(1);
        break;
    case kIOCornerReport:
        UpdateCornerInput(message.GetData2(), text);
        break;
    case kIOResetCorners:
        ResetCornerInput();
        break;
    default:
        break;
    }
}

void KxwxDeviceOptionsi1iODlg::DoConditionList(const KxMessage& message)
{
    auto* choice = dynamic_cast<wxChoice*>(FindWindow(MDi1iOMeasCondChsr));
    if (choice == nullptr)
        return;
    EditChoice(MDi1iOMeasCondChsr, message.GetData(), message.GetStr());
    // The list arrives as a series of edits. Only the truncating one checks whether entries are
    // left and shows or hides the condition row, so the dialog is not laid out again for each
    // entry.
    if (message.GetData() == kKxListTruncate) {
        KxwxItem(MDi1iOMeasCondSizer).Show(choice->GetCount() > 0);
        KxwxItem(MDi1iOMeasCondSizer).Layout(0);
        Layout();
    }
}

void KxwxDeviceOptionsi1iODlg::ShowStatus(const KxString& text)
{
    KxwxItem status(this, MDi1iOStatusText);
    if (status.GetText().cmp(text) != 0)
        status.ChangeText(text, KxString());
}

// An empty message or an unreadable record changes nothing. Otherwise the order counts: the names
// precede the selected condition, and the chart dimension precedes the measure, because it sets
// the limits of the spin controls that the measure then fills. The changed flag is cleared at the
// end, when the controls match the record.
void KxwxDeviceOptionsi1iODlg::InitOptions(const KxMessage& message)
{
    const KxString text = message.GetStr();
    if (text.isEmpty())
        return;
    KxDataBase record;
    if (!KxReadOptionRecord("eye-one iO options", text, record))
        return;
    const KxIOOptions options = KxReadIOOptions(record);
    UpdateMeasConditionNames(options.conditionNames);
    KxwxItem(this, MDi1iOMeasCondChsr).SetValue(options.measurementCondition);
    UpdateInstrumentation(options.instrumentation);
    UpdateChartDimension(options.chartDimension);
    UpdateMeasureDimension(options.chartMeasure);
    mOptionsChanged = false;
}

void KxwxDeviceOptionsi1iODlg::UpdateMeasConditionNames(const KxArray<KxString>& names)
{
    FillChoice(MDi1iOMeasCondChsr, names);
}

void KxwxDeviceOptionsi1iODlg::UpdateInstrumentation(const KxString& text)
{
    ShowStatus(text);
}

void KxwxDeviceOptionsi1iODlg::UpdateChartDimension(const KxString& text)
{
    const KxChartDimension dimension = KxReadChartDimension(text);
    KxwxItem rows(this, MDi1iORowsSpin);
    rows.SetMinValue(1);
    rows.SetMaxValue(static_cast<int>(dimension.maxRows));
    KxwxItem cols(this, MDi1iOColsSpin);
    cols.SetMinValue(1);
    cols.SetMaxValue(static_cast<int>(dimension.maxCols));
    mChartPageCount = static_cast<int32_t>(dimension.pages);
    KxwxItem(this, MDi1iOPagesText).SetText(KxString::printf("%d", mChartPageCount), KxString());
}

void KxwxDeviceOptionsi1iODlg::UpdateMeasureDimension(const KxString& text)
{
    const KxChartMeasure measure = KxReadChartMeasure(text);
    KxwxItem(this, MDi1iORowsSpin).SetValue(static_cast<int>(measure.rows));
    KxwxItem(this, MDi1iOColsSpin).SetValue(static_cast<int>(measure.cols));
    // Both texts are remembered before they are shown, as KeepLengthText falls back on them when a
    // typed length does not fit.
    mGapText = KxWidthText(measure.gap);
    mPatchWidthText = KxWidthText(measure.width);
    KxwxItem(this, MDi1iOGapSizeText).ChangeText(mGapText, KxString());
    KxwxItem(this, MDi1iOPatchWidthText).ChangeText(mPatchWidthText, KxString());
}

KxString KxwxDeviceOptionsi1iODlg::GetChartMeasureStr()
{
    return KxChartMeasureText(KxwxItem(this, MDi1iORowsSpin).GetText(),
                              KxwxItem(this, MDi1iOColsSpin).GetText(),
                              KxwxItem(this, MDi1iOGapSizeText).GetText(),
                              KxwxItem(this, MDi1iOPatchWidthText).GetText());
}

// The page index counts from 0. With 3 pages and index 2, Previous is enabled since 2 > 0, and
// Next is disabled since 2 + 1 is not below 3. With index 0 and a single page, both are disabled.
void KxwxDeviceOptionsi1iODlg::UpdateChartPages(const KxString& text)
{
    const KxChartPages pages = KxReadChartPages(text);
    mChartPageCount = static_cast<int32_t>(pages.pages);
    mChartPageIndex = static_cast<int32_t>(pages.current);
    KxwxItem(this, MDi1iOPagesText).SetText(KxString::printf("%d", mChartPageCount), KxString());
    KxwxItem pageText(this, MDi1iOPageText);
    pageText.SetText(
        KxChartPageText(KxLanguage::Instance()->GetString("Page %1 of %2", "Page %1 of %2"),
                        mChartPageIndex, mChartPageCount),
        KxString());
    pageText.Layout(0);
    KxwxItem(this, MDi1iOPrevPageBtn).Enable(mChartPageIndex > 0);
    KxwxItem(this, MDi1iONextPageBtn).Enable(mChartPageIndex + 1 < mChartPageCount);
}

// Only asks for the page. The index and the buttons stay as they are until the library sends
// option 2 and UpdateChartPages takes over its values.
void KxwxDeviceOptionsi1iODlg::RequestChartPage(int step)
{
    const long page = KxRequestedChartPage(mChartPageIndex, mChartPageCount, step);
    SendToLibrary(CmdDeviceOption, kIOChartPages, KxString(), static_cast<int32_t>(page)).Done();
}

// Takes any page but the first as the corner page and throws on a negative one. It is also called
// for the current page, to bring the buttons up to date.
void KxwxDeviceOptionsi1iODlg::ChangePage(int page)
{
    if (page < 0)
        throw KxError(KxErr::IndexError, "eye-one iO wizard page", __FILE__, __LINE__);
    mWizardPage = page;
    KxwxItem back(this, MDi1iOBackBtn);
    KxwxItem next(this, MDi1iONextBtn);
    if (page == kOptionsPage) {
        back.Enable(false);
        next.SetText(Translated("Next"), KxString());
        next.Enable(true);
    } else {
        back.Enable(true);
        next.SetText(Translated("Start"), KxString());
        next.Enable(mCornersComplete);
    }
    KxwxItem book(this, MDi1iOBook);
    // The book is set only when it shows another page, so a mere update of the buttons does not
    // touch it.
    if (book.GetValue() != mWizardPage)
        book.SetValue(mWizardPage);
}

// Tells the library that the current page is being completed and returns whether the wizard may
// move on. On the options page, edits go first, the condition before the chart measure, and only
// then the notice that the page was left. The flag is cleared after both were sent, so an
// interrupted attempt sends them again. On the corner page the start request goes out instead.
bool KxwxDeviceOptionsi1iODlg::PreProcessPage()
{
    if (mWizardPage == kOptionsPage) {
        if (mOptionsChanged) {
            if (!SendToLibrary(
                     CmdDeviceOption, kIOCondition,
                     KxString::printf("%d", KxwxItem(this, MDi1iOMeasCondChsr).GetValue()))
                     .GoesOn() ||
                !SendToLibrary(CmdDeviceOption, kIOChartMeasure, GetChartMeasureStr()).GoesOn())
                return false;
            mOptionsChanged = false;
        }
        return SendToLibrary(CmdDeviceOption, kIOStatus).GoesOn();
    }
    return SendToLibrary(CmdDeviceOption, kIOClose, KxString(), kStart).GoesOn();
}

void KxwxDeviceOptionsi1iODlg::PostProcessPage()
{
    // Relies on mWizardPage being the page arrived at, so ChangePage has to run before this.
    if (mWizardPage == kOptionsPage)
        SendToLibrary(CmdDeviceOption, kIOOptionsPage).Done();
}

void KxwxDeviceOptionsi1iODlg::UpdateCornerInput(int32_t kind, const KxString& text)
{
    // Repeated reports are dropped here, before any control is touched.
    if (!mCornerReports.Accept(kind))
        return;
    // The first kind belongs to no corner; it only brings back the starting picture.
    if (kind == kFirstCornerKind) {
        SetCornerInputImage(MDi1iOBitmapFunc(0));
        return;
    }
    const int corner = KxCornerOfReport(kind);
    if (corner < 0)
        return;
    const CornerControls& controls = kCorners[corner];
    // An unchanged text ends the report here, so icon and picture are not drawn again. In a reset
    // this skips the corners that are already empty.
    if (KxwxItem(this, controls.text).GetText().cmp(text) == 0)
        return;
    SetCornerText(controls.text, text);
    // An empty text means the corner is not set, any other text that it is.
    SetCornerBmp(controls.icon, text.isEmpty() ? 0 : 1);
    if (controls.picture >= 0)
        SetCornerInputImage(MDi1iOBitmapFunc(static_cast<unsigned long>(controls.picture)));
}

void KxwxDeviceOptionsi1iODlg::ResetCornerInput()
{
    // The filter of repeated reports starts afresh, before and after: the
    // reset empties every corner, and the next report is taken.
    mCornerReports.Reset();
    for (int32_t kind = 5; kind >= 2; --kind) UpdateCornerInput(kind, KxString());
    // Must follow the loop: a corner that is emptied there puts its own picture on display, and
    // the starting picture has to be the last one set.
    SetCornerInputImage(MDi1iOBitmapFunc(0));
    mCornerReports.Reset();
}

void KxwxDeviceOptionsi1iODlg::SetCornerText(int id, const KxString& text)
{
    KxwxItem(this, id).ChangeText(text, KxString());
}

void KxwxDeviceOptionsi1iODlg::SetCornerBmp(int id, int set)
{
    if (auto* icon = dynamic_cast<wxStaticBitmap*>(FindWindow(id)))
        icon->SetBitmap(DeviceSelectionBitmapFunc(set != 0 ? kDeviceSelectionCornerSetId
                                                           : kDeviceSelectionCornerNotSetId));
}

void KxwxDeviceOptionsi1iODlg::SetCornerInputImage(const wxBitmap& bitmap)
{
    auto* picture = dynamic_cast<wxStaticBitmap*>(FindWindow(MDi1iOCornerPicture));
    // A bitmap that is not valid leaves the present picture in place.
    if (picture == nullptr || !bitmap.IsOk())
        return;
    picture->SetBitmap(bitmap);
    Refresh();
    // Update paints at once instead of waiting for the next paint event, so the picture changes
    // while messages are still being handled.
    Update();
}

// Accepts a typed length or puts the last accepted one back. If the gap field held 12 and the new
// text does not fit the chart measure, the field shows 12 again and false is returned, so the
// caller does not mark a change. A fitting text becomes the new fallback. Restoring with
// ChangeText raises no event that would lead back here.
bool KxwxDeviceOptionsi1iODlg::KeepLengthText(int id)
{
    KxString& last = id == MDi1iOGapSizeText ? mGapText : mPatchWidthText;
    KxwxItem field(this, id);
    const KxString text = field.GetText();
    if (KxFitsChartMeasure(text)) {
        last = text;
        return true;
    }
    field.ChangeText(last, KxString());
    return false;
}

void KxwxDeviceOptionsi1iODlg::OnCommandEvent(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case MDi1iORefreshBtn:
        SendToLibrary(CmdDeviceOptions, kOptionRequest).Done();
        break;
    case MDi1iOBackBtn:
        mWizardPage = kOptionsPage;
        ChangePage(mWizardPage);
        PostProcessPage();
        break;
    case MDi1iONextBtn:
        if (!PreProcessPage())
            break;
        // From page 0 the wizard goes to page 1. From page 1 the sum is 2, which is cut back to 1,
        // so after Start the corner page stays until the library sends something else.
        mWizardPage = mWizardPage + 1 > kCornerPage ? kCornerPage : mWizardPage + 1;
        if (mWizardPage < 0)
            mWizardPage = kOptionsPage;
        ChangePage(mWizardPage);
        break;
    case MDi1iOGapSizeText:
    case MDi1iOPatchWidthText:
        if (KeepLengthText(event.GetId()))
            mOptionsChanged = true;
        break;
    case MDi1iOMeasCondChsr:
        mOptionsChanged = true;
        break;
    case MDi1iODeleteCornersBtn:
        // The corners are not cleared here; that happens in ResetCornerInput when the library
        // sends option 11 in return.
        SendToLibrary(CmdDeviceOption, kIOResetCorners).Done();
        break;
    case MDi1iOPrevPageBtn:
        RequestChartPage(-1);
        break;
    case MDi1iONextPageBtn:
        RequestChartPage(+1);
        break;
    default:
        break;
    }
}

void KxwxDeviceOptionsi1iODlg::OnSpinEvent(wxSpinEvent& event)
{
    // Rows and columns go to the library at once, without raising the changed flag. The text sent
    // also holds the gap and patch width as they stand in their fields, while a changed condition
    // waits for Next.
    if (event.GetId() == MDi1iORowsSpin || event.GetId() == MDi1iOColsSpin)
        SendToLibrary(CmdDeviceOption, kIOChartMeasure, GetChartMeasureStr()).Done();
}
