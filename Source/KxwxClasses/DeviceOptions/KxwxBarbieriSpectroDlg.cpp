/*
 * Runs the set-up wizard for barbieri instruments, turning library messages into control values
 * and user events into messages back. mPages lists the steps, up to three positioning pages
 * followed by the options page; the step index, the chart-page mode and the measuring flag decide
 * what is shown and enabled. A page change stores the typed head position as a corner, sends what
 * the new step needs and only then takes over the new index. The library may end the wizard in its
 * answer to a message, so page changes and the start of a measurement check after sending whether
 * to go on.
 */
#include "KxwxBarbieriSpectroDlg.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include "BarbieriWizardBitmaps.h"
#include "DeviceSelectionBitmaps.h"
#include "KxDebug.h"
#include "KxDeviceOptionNames.h"
#include "KxDeviceOptionTexts.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxBarbieriRecords.h"
#include "KxwxApp.h"
#include "KxwxBarbieri_wdr.h"
#include "KxwxData.h"
#include "KxwxItem.h"
#include "KxwxModalLoops.h"
#include "KxwxScopeHelpers.h"
#include "KxwxTools.h"
#include "KxTemplates.h"

namespace {

// Option indexes of 4613 for this instrument.
enum BarbieriOption : int32_t {
    kOptCorners = 0,
    kOptPosition = 1,
    kOptAutoPositioning = 2,
    // The four options from here to kOptAperture must stay consecutive and in the order of their
    // choice controls, because OnCommandEvent computes the option from the control id.
    kOptObserver = 3,
    kOptIlluminant = 4,
    kOptMeasCondition = 5,
    kOptAperture = 6,
    kOptCalibration = 7,
    kOptMarkers = 9,
    kOptAbort = 10,
    kOptFirstPage = 12,
    kOptLaterPage = 13,
    kOptShow = 14,
};

constexpr int32_t kMeasuringOn = 1;
constexpr int32_t kMeasuringOff = 0;
constexpr int32_t kShowLastPage = 1;
// Entry 1 of the calibration choice. It is sent as the text below, not as its index; entry 0 is
// sent as "0".
constexpr int kCalibrationFast = 1;
const char* const kCalibrationFastText = "999";
const char* const kAutoPositioningSetting = "BarbieriDeviceAutoPositioning";

// Active corner bits of the positioning flags.
constexpr int kCorner1Flag = 8;
// The corners are separate bits so that ChangePosition can clear them together through
// kCornerFlags and leave other bits of the flags alone.
constexpr int kCorner2Flag = 16;
constexpr int kCorner3Flag = 32;
constexpr int kCornerFlags = kCorner1Flag | kCorner2Flag | kCorner3Flag;

// The record fields 2 to 10, by the ids of their controls (most have none).
const int kRecordIds[] = {
    MDBarbieriPagesValue,       MDBarbieriWidthSpin, MDBarbieriHeightValue,
    MDBarbieriColsValue,        MDBarbieriRowsSpin,  MDBarbieriPatchWidthValue,
    MDBarbieriPatchHeightValue, MDBarbieriGapXSpin,  MDBarbieriGapYValue};

KxString Tr(const char* key, const char* english)
{
    return KxLanguage::Instance()->GetString(key, english);
}

const char* Truth(bool on)
{
    return on ? "1" : "0";
}

// Replaces the entries in list order. An empty list leaves the choice empty and disabled, and a
// null pointer, which a failed dynamic_cast at the callers gives, is ignored.
void FillChoiceWithNames(wxChoice* choice, const KxArray<KxString>& names)
{
    if (choice == nullptr)
        return;
    choice->Clear();
    for (int i = 0; i < names.GetCount(); ++i)
        KxwxSelectChoice(choice, static_cast<int>(choice->GetCount()), KxShownName(names[i]));
    choice->Enable(names.GetCount() > 0);
}

void LayoutSizer(wxSizer* sizer)
{
    if (sizer != nullptr)
        sizer->Layout();
}

}  // namespace

// The wxID_ANY entries send every button, choice, check box and radio button to one handler, which
// dispatches by id and skips the ids it does not know. A new control of these types needs a case
// there, not an entry here.
wxBEGIN_EVENT_TABLE(KxwxDeviceOptionsBarbieriSpectroDlg, KxwxDeviceOptionsBaseDlg)
    EVT_BUTTON(wxID_ANY, KxwxDeviceOptionsBarbieriSpectroDlg::OnCommandEvent)
    EVT_CHOICE(wxID_ANY, KxwxDeviceOptionsBarbieriSpectroDlg::OnCommandEvent)
    EVT_CHECKBOX(wxID_ANY, KxwxDeviceOptionsBarbieriSpectroDlg::OnCommandEvent)
    EVT_RADIOBUTTON(wxID_ANY, KxwxDeviceOptionsBarbieriSpectroDlg::OnCommandEvent)
    EVT_SPINCTRL(wxID_ANY, KxwxDeviceOptionsBarbieriSpectroDlg::OnSpinCtrlEvent)
    EVT_TEXT_ENTER(MDBarbieriPositionX, KxwxDeviceOptionsBarbieriSpectroDlg::OnEnterPosition)
    EVT_TEXT_ENTER(MDBarbieriPositionY, KxwxDeviceOptionsBarbieriSpectroDlg::OnEnterPosition)
wxEND_EVENT_TABLE()

void UpdateChoiceBox(wxChoice* choice, const KxString& list)
{
    // Used for observers and illuminants, whose entries get no lookup by code; conditions and
    // apertures are named first and go to FillChoiceWithNames directly.
    FillChoiceWithNames(choice, KxBarbieriCodes(list));
}

KxwxDeviceOptionsBarbieriSpectroDlg::KxwxDeviceOptionsBarbieriSpectroDlg(wxWindow* parent,
                                                                         long refID,
                                                                         const KxString& deviceName)
    : KxwxDeviceOptionsBaseDlg(parent, refID, deviceName, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    SetTitle(KxStringTowxString(Tr("Barbieri Setup Wizard", "Barbieri Setup Wizard")));
    // Creates the controls, so it has to run before the lookups by id below.
    MDBarbieriSpectroWizardDlgFunc(this, true, true);
    mBook = FindWindow(MDBarbieriBook);
    // The book then takes the size of the page it shows instead of that of its largest page, which
    // FitToPage relies on.
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(mBook))
        book->SetFitToCurrentPage(true);
    // Home and End can be reached by their keys, and raising and lowering the head share the one
    // toggle button that is shown below.
    for (int id : {MDBarbieriStartAutoPosBtn, MDBarbieriHomeBtn, MDBarbieriEndBtn,
                   MDBarbieriHeadUpBtn, MDBarbieriHeadDownBtn})
        KxwxItem(this, id).Show(false);
    KxwxItem(this, MDBarbieriHeadBtn).Show(true);
    KxwxItem(dInfoSizer).Show(false);
    DoTranslation();
    const bool autoSetting = KxwxGlobalData().GetBoolean(kAutoPositioningSetting, true);
    // Must be set before ShowTargetOptions and ShowMeasureOptions, which choose their rows by it.
    // Only this exact name counts; the combined name "barbieri Spectro LFP/Spectropad" gives
    // false.
    mLFP = deviceName == kBarbieriSpectroLFP;
    KxwxItem autoPositioning(this, MDBarbieriAutoPosCheck);
    autoPositioning.SetBool(false);
    autoPositioning.Enable(mLFP && autoSetting);
    autoPositioning.Show(mLFP && autoSetting);
    ShowTargetOptions(true);
    ShowMeasureOptions(true);
    KxwxItem(this, MDBarbieriBackBtn).Show(mLFP);
    KxwxItem(this, MDBarbieriRecalibrateBtn).Show(false);
    // Comes after the layout because it binds the handler to the children that exist at this
    // moment.
    ConnectKeyDownEvent(this);
}

KxwxDeviceOptionsBarbieriSpectroDlg::~KxwxDeviceOptionsBarbieriSpectroDlg() = default;

void KxwxDeviceOptionsBarbieriSpectroDlg::DoTranslation()
{
    const struct {
        int id;
        const char* key;
        const char* english;
    } labels[] = {
        {MDBarbieriStartAutoPosBtn, "DevOptDlgStartAutoPosLabel", "Start auto positioning"},
        {MDBarbieriAutoPosCheck, "DevOptDlgUseAutoPosLabel", "Use auto positioning"},
        {MDBarbieriBackBtn, "DevOptDlgBackLabel", "Back"},
        {MDBarbieriNextBtn, "DevOptDlgNextLabel", "Next"},
        {MDBarbieriMarkerLabel, "DevOptDlgUseMarkerLabel",
         "Use target markers for head positioning"},
        {MDBarbieriPositionLabel, "DevOptDlgPositionLabel", "Position:"},
        {MDBarbieriWidthLabel, "DevOptDlgTargetWidthLabel", "Chart width (mm)"},
        {MDBarbieriGapXLabel, "DevOptDlgTargetPatchGapXLabel", "Horizontal gap (mm)"},
        {MDBarbieriRowsLabel, "DevOptDlgTargetPatchesXLabel", "Rows per page"},
        {MDBarbieriObserverLabel, "DevOptDlgTargetObserverLabel", "Observer"},
        {MDBarbieriIlluminantLabel, "DevOptDlgTargetIlluminantLabel", "Illuminant"},
        {MDBarbieriMeasCondLabel, "DevOptDlgTargetMeasCondLabel", "Measurement condition"},
        {MDBarbieriApertureLabel, "DevOptDlgTargetApertureLabel", "Aperture size"},
        {MDBarbieriHeightLabel, "DevOptDlgTargetHeightLabel", "Chart height (mm)"},
        {MDBarbieriColsLabel, "DevOptDlgTargetPatchesYLabel", "Columns per page"},
        {MDBarbieriPatchWidthLabel, "DevOptDlgTargetPatchWidthLabel", "Patch width (mm)"},
        {MDBarbieriPatchHeightLabel, "DevOptDlgTargetPatchHeightLabel", "Patch height (mm)"},
        {MDBarbieriGapYLabel, "DevOptDlgTargetPatchGapYLabel", "Vertical gap (mm)"},
    };
    // The table also names fields that have no control in this layout, such as the chart height,
    // so KxwxItem is used with ids that may find nothing.
    for (const auto& label : labels) KxwxItem(this, label.id).SetText(label.english, label.key);
    const struct {
        int id;
        const char* key;
        const char* english;
    } tips[] = {
        {MDBarbieriWidthSpin, "DevOptDlgTargetWidthInfo", "Chart width in mm"},
        {MDBarbieriRowsSpin, "DevOptDlgTargetPatchesYInfo", "Number of patches per column"},
        {MDBarbieriHeightValue, "DevOptDlgTargetHeightInfo", "Chart height in mm"},
        {MDBarbieriColsValue, "DevOptDlgTargetPatchesXInfo", "Number of patches per row"},
    };
    for (const auto& tip : tips) KxwxItem(this, tip.id).SetToolTip(tip.english, tip.key);
    KxwxItem(dTargetPositioningSizer).SetText("Positioning", "DevOptDlgPositioningLabel");
    KxwxItem(dTargetOptionsSizer).SetText("Chart options", "DevOptDlgTargetOptionsLabel");
    KxwxItem(dTargetMeasureOptions)
        .SetText("Measure options", "DevOptDlgTargetMeasureOptionsLabel");
    // Wrap breaks the label as it is at the time of the call, so it has to follow the translation.
    // The changed height then needs the layout below.
    if (auto* marker = dynamic_cast<wxStaticText*>(FindWindow(MDBarbieriMarkerLabel)))
        marker->Wrap(150);
    LayoutSizer(dTargetPositioningSizer);
}

// ---------------------------------------------------------------- showing

bool KxwxDeviceOptionsBarbieriSpectroDlg::Show(bool show)
{
    // Hiding is possible at any time, but a wizard that has been told to end does not come up
    // again.
    if (show && !GoesOn())
        return false;
    if (show) {
        // Ends a busy cursor left from earlier work, so that the user does not meet the wizard
        // with an hourglass.
        if (wxIsBusy())
            wxEndBusyCursor();
        // On the LFP the head is lowered before the wizard appears, as long as no chart page
        // number has come and nothing is being measured. If the library ends the wizard in its
        // answer, the window stays hidden.
        if (mLFP && mPageNumber == 0 && !mMeasuring && !DoMoveCommand(kBarbieriHeadDown))
            return false;
        FitToPage();
    }
    return KxwxDeviceOptionsBaseDlg::Show(show);
}

int KxwxDeviceOptionsBarbieriSpectroDlg::ShowModal()
{
    // A second request while the wizard is open must not start a nested modal loop. The result is
    // 0 in either case, since the outcome travels in messages.
    if (!IsModal() && !IsShown())
        KxwxDeviceOptionsBaseDlg::ShowModal();
    return 0;
}

void KxwxDeviceOptionsBarbieriSpectroDlg::SetInfoText(const KxString& text)
{
    KxwxItem(this, MDBarbieriInfoText).SetText(text, KxString());
}

// ---------------------------------------------------------------- messages

void KxwxDeviceOptionsBarbieriSpectroDlg::DoMessage(const KxMessage& message)
{
    // Commands that concern the whole dialog are finished in this switch. Only CmdDeviceOption
    // leaves it by break and reaches the second switch, where the data field is the option index.
    switch (message.GetCmd()) {
    case CmdInfoMessage:
    case CmdAlertMessage:
    case CmdErrorMessage:
        // Other messages of these three kinds are dropped here. The call names KxwxModalDialog
        // explicitly, so it goes past the handling in the options base class.
        if (message.GetData2() == -2)
            KxwxModalDialog::DoMessage(message);
        return;
    case CmdDeviceMeasuring: {
        const bool measuring = message.GetData() == kMeasuringOn;
        // A repeated state is ignored. The flag has to change before RefreshPage, which reads it
        // to label the button Start or Stop; the book is locked for as long as the measurement
        // runs.
        if (measuring != mMeasuring) {
            mMeasuring = measuring;
            RefreshPage();
            if (mBook != nullptr)
                mBook->Enable(!mMeasuring);
        }
        return;
    }
    case CmdDeviceOptionsDialog:
        // mLFP is not derived again, so the page sequence stays that of the name given to the
        // constructor.
        mDeviceName = message.GetStr();
        return;
    case CmdDeviceOptions:
        KxwxDeviceOptionsBaseDlg::DoMessage(message);
        // The device name serves both as the key and as the fallback text, so a name without a
        // translation is shown as it is.
        SetInfoText(Tr("DevOptDlgConnectedTo", "Connected to device:") + " " +
                    KxLanguage::Instance()->GetString(mDeviceName, mDeviceName));
        return;
    case CmdDeviceOption:
        break;
    default:
        KxwxDeviceOptionsBaseDlg::DoMessage(message);
        return;
    }
    const KxString text = message.GetStr();
    switch (message.GetData()) {
    case kOptCorners:
        UpdateTargetCorners(text);
        break;
    case kOptPosition:
        UpdateCurrentPosition(text);
        break;
    case kOptAutoPositioning:
        UpdateAutoPositioning(text);
        break;
    case kOptObserver:
        UpdateObserver(message);
        break;
    case kOptIlluminant:
        UpdateIlluminant(message);
        break;
    case kOptMeasCondition:
        UpdateMeasCondition(message);
        break;
    case kOptAperture:
        UpdateApertureSize(message);
        break;
    case kOptCalibration:
        KxwxItem(this, MDBarbieriCalibrationChsr).SetValue(text.atob() ? kCalibrationFast : 0);
        break;
    case kOptMarkers:
        KxwxItem(this, MDBarbieriMarkerCheck).SetBool(text == "1");
        break;
    case kOptFirstPage:
    case kOptLaterPage:
        // The option index itself becomes the page mode, so kFirstChartPage and kLaterChartPage
        // have to match the values 12 and 13.
        mPageMode = message.GetData();
        mPageNumber = message.GetData2();
        UpdatePages();
        break;
    case kOptShow:
        // The list has to be rebuilt first, since the last index depends on it; the last page is
        // the options page. ShowModal comes at the end because it may not return until the wizard
        // closes.
        UpdatePages();
        ChangePage(message.GetData2() == kShowLastPage ? mPages.GetCount() - 1 : 0, true);
        ShowModal();
        break;
    default:
        break;
    }
}

void KxwxDeviceOptionsBarbieriSpectroDlg::InitOptions(const KxMessage& message)
{
    int32_t fields[kBarbieriReceivedOptions];
    if (!KxBarbieriReadTargetOptions(message.GetStr(), fields))
        return;
    SetTotalPatchCount(fields[0]);
    // Field 0 is the patch count above, and field i + 1 belongs to kRecordIds[i]: field 2 goes to
    // the width spin at index 1. The table must keep nine entries in the order of the record.
    for (int i = 0; i < kBarbieriReceivedOptions - 1; ++i)
        KxwxItem(this, kRecordIds[i]).SetValue(fields[i + 1]);
    Layout();
    Refresh();
}

bool KxwxDeviceOptionsBarbieriSpectroDlg::SendTargetOpts()
{
    int32_t fields[kBarbieriSentOptions];
    fields[0] = GetTotalPatchCount();
    // The same mapping as in InitOptions, read the other way, so reordering kRecordIds changes
    // both directions at once.
    for (int i = 0; i < kBarbieriReceivedOptions - 1; ++i)
        fields[i + 1] = KxwxItem(this, kRecordIds[i]).GetValue();
    // The calibration mode exists only in the sent record and takes its last place, index 10.
    fields[kBarbieriSentOptions - 1] = KxwxItem(this, MDBarbieriCalibrationChsr).GetValue();
    return SendToLibrary(CmdDeviceOptions, 0, KxBarbieriTargetOptionsText(fields)).GoesOn();
}

void KxwxDeviceOptionsBarbieriSpectroDlg::UpdateObserver(const KxMessage& message)
{
    // A negative second value marks the text as the list of entries; otherwise the text is the
    // index of the entry to select. An empty list disables the label along with the choice.
    if (message.GetData2() < 0) {
        UpdateChoiceBox(dynamic_cast<wxChoice*>(FindWindow(MDBarbieriObserverChsr)),
                        message.GetStr());
        KxwxItem(this, MDBarbieriObserverLabel).Enable(!message.GetStr().isEmpty());
    } else {
        KxwxItem(this, MDBarbieriObserverChsr).SetValue(message.GetStr().atol());
    }
}

void KxwxDeviceOptionsBarbieriSpectroDlg::UpdateIlluminant(const KxMessage& message)
{
    // The same two forms of message as for the observer: a list when negative, a selection
    // otherwise.
    if (message.GetData2() < 0) {
        UpdateChoiceBox(dynamic_cast<wxChoice*>(FindWindow(MDBarbieriIlluminantChsr)),
                        message.GetStr());
        KxwxItem(this, MDBarbieriIlluminantLabel).Enable(!message.GetStr().isEmpty());
    } else {
        KxwxItem(this, MDBarbieriIlluminantChsr).SetValue(message.GetStr().atol());
    }
}

// Each code of a list is named on its own, so that a code such as "10" is
// not read as "1" followed by "0". A selection, both ways, is the index of
// the entry in decimal.
void KxwxDeviceOptionsBarbieriSpectroDlg::UpdateMeasCondition(const KxMessage& message)
{
    const KxString text = message.GetStr();
    if (message.GetData2() < 0) {
        // Names keep the order of the codes, because the index is what travels. With the codes "0
        // 2 3", choosing the entry for code 2 sends "1".
        const KxArray<KxString> codes = KxBarbieriCodes(text);
        KxArray<KxString> names;
        for (int i = 0; i < codes.GetCount(); ++i) names.AddBack(KxBarbieriConditionName(codes[i]));
        FillChoiceWithNames(dynamic_cast<wxChoice*>(FindWindow(MDBarbieriMeasCondChsr)), names);
        KxwxItem(this, MDBarbieriMeasCondLabel).Enable(names.GetCount() > 0);
        return;
    }
    KxwxItem(this, MDBarbieriMeasCondChsr).SetValue(text.atol());
}

void KxwxDeviceOptionsBarbieriSpectroDlg::UpdateApertureSize(const KxMessage& message)
{
    const KxString text = message.GetStr();
    if (message.GetData2() < 0) {
        // List order matters here as it does for the conditions, and an empty list likewise
        // disables the choice and its label.
        const KxArray<KxString> codes = KxBarbieriCodes(text);
        KxArray<KxString> names;
        for (int i = 0; i < codes.GetCount(); ++i) names.AddBack(KxBarbieriApertureName(codes[i]));
        FillChoiceWithNames(dynamic_cast<wxChoice*>(FindWindow(MDBarbieriApertureChsr)), names);
        KxwxItem(this, MDBarbieriApertureLabel).Enable(names.GetCount() > 0);
    } else {
        KxwxItem(this, MDBarbieriApertureChsr).SetValue(text.atol());
    }
}

// ---------------------------------------------------------------- pages

int KxwxDeviceOptionsBarbieriSpectroDlg::PageKind(int index) const
{
    // The result -1 stands for no page: GetPageIndex turns it into index 0, and RefreshPage shows
    // the general navigation hint for it.
    if (index < 0 || index >= mPages.GetCount())
        return -1;
    return mPages[index];
}

int KxwxDeviceOptionsBarbieriSpectroDlg::GetPageIndex(int kind) const
{
    if (kind == -1)
        return 0;
    // Returns the first page of the kind, so every positioning step maps to index 0. A kind that
    // is no longer in the list also gives 0.
    for (int i = 0; i < mPages.GetCount(); ++i) {
        if (mPages[i] == kind)
            return i;
    }
    return 0;
}

void KxwxDeviceOptionsBarbieriSpectroDlg::UpdatePages()
{
    const bool autoPositioning = KxwxItem(this, MDBarbieriAutoPosCheck).GetBool();
    // Has to be read before the list is cleared, or the current step could not be found again in
    // the new list.
    const int kind = PageKind(mPageIndex);
    mPages.Clear();
    // The LFP goes through three corners on a first chart page and two on a later one. With auto
    // positioning, and for the other instruments, the options page is the only step.
    if (mLFP && !autoPositioning) {
        const int corners = mPageMode == kLaterChartPage ? 2 : 3;
        for (int i = 0; i < corners; ++i) mPages.AddBack(kPositioningPage);
    }
    mPages.AddBack(kOptionsPage);
    // Keeps the kind of page, not the number: the options page at index 3 after three corners
    // moves to index 2 when the next chart page needs two.
    mPageIndex = GetPageIndex(kind);

    const bool firstPage = mPageMode == kFirstChartPage;
    // The chart and measure options can be changed on the first chart page only; a later one shows
    // the request to put the next page on the table instead.
    ShowTargetOptions(firstPage);
    ShowMeasureOptions(firstPage);
    const KxString hint =
        Tr("DevOptDlgNextChartPage", "Please put page %PAGE% on the measuring table...")
            .replace("%PAGE%", KxString::printf("%d", mPageNumber), false);
    KxwxItem(this, MDBarbieriPageHint).ChangeText(hint, KxString());
    KxwxItem(dInfoSizer).Show(mPageMode == kLaterChartPage);
    if (dTargetOptSizer != nullptr) {
        LayoutSizer(dInfoSizer);
        LayoutSizer(dTargetOptSizer);
        FitToPage();
        Refresh();
    }
}

void KxwxDeviceOptionsBarbieriSpectroDlg::ShowTargetOptions(bool show)
{
    KxwxItem(dTargetOptionsSizer).Show(show);
    // The LFP asks for rows per page, the other instruments for chart width and horizontal gap.
    KxwxItem(dTargetRowsPerPageSizer).Show(show && mLFP);
    KxwxItem(dTargetGapHorizontalSizer).Show(show && !mLFP);
    KxwxItem(dTargetDimWidthSizer).Show(show && !mLFP);
    // These rows stay hidden in every mode and have to be hidden one by one, since showing the
    // parent sizer above may bring them back.
    for (wxSizer* never :
         {dTargetColsPerPageSizer, dTargetPagesSizer, dTargetDimHeightSizer, dTargetPatchWidthSizer,
          dTargetPatchHeightSizer, dTargetGapVerticalSizer})
        KxwxItem(never).Show(false);
    KxwxItem(dTargetOptionsSizer).Layout(0);
}

void KxwxDeviceOptionsBarbieriSpectroDlg::ShowMeasureOptions(bool show)
{
    KxwxItem(dTargetMeasureOptions).Show(show);
    // Other instruments choose a measurement condition here, the LFP an aperture and the
    // calibration frequency.
    KxwxItem(dTargetMeasCondSizer).Show(show && !mLFP);
    KxwxItem(dTargetApertureSizer).Show(show && mLFP);
    KxwxItem(dTargetCalibrationFrequencySizer).Show(show && mLFP);
    KxwxItem(dTargetObserverSizer).Show(false);
    KxwxItem(dTargetIlluminantSizer).Show(false);
    KxwxItem(dTargetMeasureOptions).Layout(0);
}

void KxwxDeviceOptionsBarbieriSpectroDlg::ChangePage(int page, bool moveHead)
{
    // Callers rely on this check: Back passes the current index minus one without testing it.
    if (page < 0 || page >= mPages.GetCount())
        return;
    const bool autoPositioning = KxwxItem(this, MDBarbieriAutoPosCheck).GetBool();
    KxwxBusyIndicator busy;
    {
        // The inner block ends the freeze before KxwxUpdateUI runs, so the finished page is
        // painted in one go.
        wxWindowUpdateLocker frozen(this);
        const int kind = mPages[page];
        KxwxItem book(this, MDBarbieriBook);
        // Compared with a page kind below, so the kinds must equal the page numbers of the book.
        // Stepping from one corner to the next stays on the same book page and stores the corner
        // too.
        const int before = book.GetValue();
        // The book may switch before the corner is stored, because the position fields and the
        // corner flag still belong to the step being left until ChangePosition runs.
        book.SetValue(kind);
        if (before == kPositioningPage)
            StoreCornerOnLeaving();
        // The library may end the wizard in its answer to any message of the
        // change: the change goes no further then.
        if (!GoesOn())
            return;
        // These pages need the target options at the library first. If the wizard ends in the
        // answer, mPageIndex keeps the old step.
        if (kind == kOptionsPage || autoPositioning) {
            if (!SendTargetOpts())
                return;
        } else {
            // Target markers can be chosen with the first corner only; ticking the box leads back
            // to that page.
            for (int id : {MDBarbieriMarkerCheck, MDBarbieriMarkerLabel}) {
                KxwxItem marker(this, id);
                marker.Show(page == 0);
                marker.Enable(page == 0);
            }
            // The page index doubles as the corner index, which holds because the positioning
            // pages stand first in mPages.
            ChangePosition(page, moveHead);
            // The head's move may have been the message the library ended in.
            if (!GoesOn())
                return;
        }
        // Taken over only after the last message of the change, and before RefreshPage, which
        // derives buttons and texts from it.
        mPageIndex = page;
        RefreshPage();
    }
    KxwxUpdateUI();
}

bool KxwxDeviceOptionsBarbieriSpectroDlg::AutoPositioningOffered()
{
    return mPageIndex == 0 && mLFP && KxwxGlobalData().GetBoolean(kAutoPositioningSetting, true);
}

void KxwxDeviceOptionsBarbieriSpectroDlg::RefreshPage()
{
    const int kind = PageKind(mPageIndex);
    const bool backAllowed = mPageIndex > 0 && !mMeasuring;
    KxwxItem next(this, MDBarbieriNextBtn);
    // The labels here must agree with the Next case of OnCommandEvent, which starts or stops the
    // measurement when no further page follows.
    if (kind == kOptionsPage) {
        if (mMeasuring) {
            SetInfoText(Tr("DevOptDlgStopMeasurementInfo",
                           "Please press <Stop> to cancel the measurement."));
            next.SetText("Stop", "DevOptDlgStopLabel");
        } else {
            SetInfoText(Tr("DevOptDlgStartMeasurementInfo",
                           "Please press <Start> to begin the measurement."));
            next.SetText("Start", "DevOptDlgStartLabel");
        }
    } else {
        next.SetText("Next", "DevOptDlgNextLabel");
        // Positioning pages keep the corner instruction that ChangePosition has set; only a state
        // without a page gets the general hint.
        if (kind < 0)
            SetInfoText(Tr("DevOptDlgNavigationInfo",
                           "Please use <Back> and <Next> to turn the setup pages."));
    }
    KxwxItem back(this, MDBarbieriBackBtn);
    back.Enable(backAllowed);
    next.Enable(true);

    const bool offered = AutoPositioningOffered();
    KxwxItem(this, MDBarbieriAutoPosCheck).Show(offered);
    // On the options page of a later chart page, Recalibrate takes the place of Back. For the LFP
    // with two corners this is index 2, where auto positioning is not offered.
    const bool recalibrate = mPageMode != kFirstChartPage && kind == kOptionsPage && !offered;
    KxwxItem recalibrateButton(this, MDBarbieriRecalibrateBtn);
    recalibrateButton.Show(recalibrate);
    back.Show(!recalibrate);
    // The default button has to be a visible one. Where Recalibrate is shown, Enter therefore goes
    // to it and not to Start.
    const int defaultId = recalibrate ? MDBarbieriRecalibrateBtn : MDBarbieriNextBtn;
    if (auto* button = dynamic_cast<wxButton*>(FindWindow(defaultId))) {
        button->SetDefault();
        button->SetFocus();
    }

    // The inner sizers come first, then the main sizer and the window, because showing and hiding
    // items has changed what they need.
    KxwxItem(this, MDBarbieriAutoPosCheck).Layout(0);
    LayoutSizer(MDBitmapSizer);
    LayoutSizer(dTargetPositioningSizer);
    LayoutSizer(MDMainSizer);
    FitToPage();
    Refresh();
}

void KxwxDeviceOptionsBarbieriSpectroDlg::FitToPage()
{
    // What the shown page and its controls need now.
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(mBook)) {
        // wxWidgets caches best sizes, so without these calls the window would be fitted to what
        // the page needed earlier.
        if (wxWindow* page = book->GetCurrentPage())
            page->InvalidateBestSize();
        book->InvalidateBestSize();
    }
    // SetSizeHints both fits the window to its content and sets that as its minimum size.
    if (wxSizer* sizer = GetSizer())
        sizer->SetSizeHints(this);
    Layout();
}

void KxwxDeviceOptionsBarbieriSpectroDlg::UpdateUI()
{
    KxwxItem(this, MDBarbieriNextBtn).Enable(!mHeadBusy);
    // During a measurement or a head move the positioning controls are locked, so that a second
    // move cannot be started from them.
    KxwxItem(MDPositioningSizer).Enable(!mMeasuring && !mHeadBusy);
    KxwxItem back(this, MDBarbieriBackBtn);
    back.Enable(mPageIndex != 0 && !mMeasuring && !mHeadBusy);
    // RefreshPage may have shown Back, but the other instruments have just the options page and
    // nothing to go back to.
    if (!mLFP)
        back.Show(false);
}

// ---------------------------------------------------------------- user events

void KxwxDeviceOptionsBarbieriSpectroDlg::OnCommandEvent(wxCommandEvent& event)
{
    const int id = event.GetId();
    switch (id) {
    case MDBarbieriAutoPosCheck:
        // The library hears of the choice first. The page list depends on the check box, so it is
        // rebuilt before the wizard starts again at its first page.
        if (!SendToLibrary(CmdDeviceOption, kOptAutoPositioning,
                           Truth(KxwxItem(this, id).GetBool()))
                 .GoesOn())
            break;
        UpdatePages();
        ChangePage(0, true);
        break;
    case MDBarbieriRecalibrateBtn:
        ChangePage(0, true);
        DoMoveCommand(kBarbieriHeadDown);
        break;
    case MDBarbieriBackBtn:
        ChangePage(mPageIndex - 1, true);
        break;
    case MDBarbieriNextBtn:
        // Next has three meanings: go to the following page, stop a running measurement or, on the
        // last page, start one.
        if (mPageIndex + 1 < mPages.GetCount()) {
            ChangePage(mPageIndex + 1, true);
        } else if (mMeasuring) {
            // The abort goes out before measuring is switched off. If either message ends the
            // wizard, the page mode and the list are left alone.
            if (!SendToLibrary(CmdDeviceOption, kOptAbort).GoesOn() ||
                !SendToLibrary(CmdDeviceMeasuring, kMeasuringOff).GoesOn())
                break;
            // Returning to the first-page mode brings back the chart and measure options for a new
            // measurement.
            mPageMode = kFirstChartPage;
            UpdatePages();
        } else {
            // The options are sent before the start, so the measurement begins with the values
            // shown. The wizard closes only when it still goes on after both messages.
            if (SendTargetOpts() && SendToLibrary(CmdDeviceMeasuring, kMeasuringOn).GoesOn())
                DoClose(1);
        }
        break;
    case MDBarbieriMarkerCheck:
        if (!SendToLibrary(CmdDeviceOption, kOptMarkers, Truth(KxwxItem(this, id).GetBool()))
                 .GoesOn())
            break;
        ChangePage(0, true);
        break;
    case MDBarbieriObserverChsr:
    case MDBarbieriIlluminantChsr:
    case MDBarbieriMeasCondChsr:
    case MDBarbieriApertureChsr: {
        // A label id lies between each two choices, hence the division by two: the illuminant
        // gives 3 + (20061 - 20059) / 2 = 4 and the aperture 3 + (20065 - 20059) / 2 = 6.
        const int32_t option = kOptObserver + (id - MDBarbieriObserverChsr) / 2;
        SendToLibrary(CmdDeviceOption, option,
                      KxString::printf("%d", KxwxItem(this, id).GetValue()))
            .Done();
        break;
    }
    case MDBarbieriCalibrationChsr:
        SendToLibrary(CmdDeviceOption, kOptCalibration,
                      KxwxItem(this, id).GetValue() > 0 ? kCalibrationFastText : "0")
            .Done();
        break;
    case MDBarbieriUpBtn:
    case MDBarbieriDownBtn:
    case MDBarbieriLeftBtn:
    case MDBarbieriRightBtn:
        DoMoveHead(id, GetMoveDistance());
        break;
    case MDBarbieriHeadBtn:
        // One button for both directions; mHeadUp holds the last head command sent.
        DoMoveCommand(mHeadUp ? kBarbieriHeadDown : kBarbieriHeadUp);
        break;
    case MDBarbieriStep1Radio:
    case MDBarbieriStep5Radio:
    case MDBarbieriStep20Radio:
    case MDBarbieriStep100Radio:
        // Nothing is sent for a new step size; GetMoveDistance reads the radio buttons when the
        // head is next moved.
        DoSetFocus(MDBarbieriPositionX);
        break;
    case MDBarbieriHomeBtn:
        DoMoveCommand(kBarbieriHome);
        break;
    case MDBarbieriEndBtn:
        DoMoveCommand(kBarbieriEnd);
        break;
    case MDBarbieriHeadUpBtn:
        DoMoveCommand(kBarbieriHeadUp);
        break;
    case MDBarbieriHeadDownBtn:
        DoMoveCommand(kBarbieriHeadDown);
        break;
    default:
        event.Skip();
        break;
    }
}

// ---------------------------------------------------------------- closing

void KxwxDeviceOptionsBarbieriSpectroDlg::OnClose(wxCloseEvent& event)
{
    // On the first chart page the wizard closes without a question, and a close that cannot be
    // vetoed is not held up by one.
    if (mPageMode == kFirstChartPage || !event.CanVeto()) {
        KxwxDeviceOptionsBaseDlg::OnClose(event);
        return;
    }
    if (mAskingToAbort) {
        // The question of the first request is still open: it decides.
        event.Veto();
        return;
    }
    AskToAbort(event);
}

// The wizard's own reference keeps it alive while the question is open and
// while its answer goes to the library, which may have the owner delete it;
// the owner's release then waits for this one.
void KxwxDeviceOptionsBarbieriSpectroDlg::AskToAbort(wxCloseEvent& event)
{
    // Taken before the question opens and given back by ReleaseAfterQuestion, which the guard
    // below runs on every way out.
    NewRef();
    mAskingToAbort = true;
    KxScopeGuard answered([this] {
        mAskingToAbort = false;
        ReleaseAfterQuestion();
    });
    // Declared after the scope guard, so it is destroyed first, while the wizard is certain to
    // exist.
    const KxwxFlowGuard flow(this);
    const int answer = KxwxMessageDialog(
        this,
        Tr("DevOptDlgAbortWarningText",
           "Closing the dialog at this point will abort the current measurement! Proceed?"),
        Tr("DevOptDlgAbortWarningCaption", "Warning"), wxYES_NO | wxICON_EXCLAMATION,
        wxDefaultPosition);
    // Any answer but Yes keeps the wizard open, including a question that was closed without a
    // choice.
    if (answer != wxID_YES) {
        event.Veto();
    } else if (flow.GoesOn()) {
        // A library that closed the wizard or quit meanwhile is told nothing.
        if (!SendToLibrary(CmdDeviceOption, kOptAbort).GoesOn())
            return;
        UpdatePages();
        // The answer closes the wizard only, not the main window that
        // shares its id.
        RequestClose();
    }
}

// When the owner let go of the wizard while the question was open, this is
// the last reference: the wizard leaves the bus at once, and is destroyed as
// a window the library closed is, once control is back at the top of the
// main loop; never inside the close event that asked, nor in a yield under
// it.
void KxwxDeviceOptionsBarbieriSpectroDlg::ReleaseAfterQuestion()
{
    // With the owner's reference still held the count is at least 2, and Delete gives back just
    // the one taken for the question. At 1 the owner has let go and the destruction is left to the
    // steps below.
    if (RefCount() > 1) {
        Delete();
        return;
    }
    Unregister(this);
    KxwxApp::DestroyWhenSafe(this);
}

// ---------------------------------------------------------------- positioning

void KxwxDeviceOptionsBarbieriSpectroDlg::ChangePosition(int corner, bool moveHead)
{
    Refresh();
    auto* picture = dynamic_cast<wxStaticBitmap*>(FindWindow(MDBarbieriCornerPicture));
    // With auto positioning there is no corner for the user to approach, so neither the flags nor
    // the picture change.
    if (picture == nullptr || KxwxItem(this, MDBarbieriAutoPosCheck).GetBool())
        return;
    const struct {
        int flag;
        unsigned long image;
        const char* key;
        const char* english;
    } corners[kBarbieriSetCorners] = {
        {kCorner1Flag, kBarbieriCorner1Image, "DevOptDlgCorner1Info",
         "Please move the measurement head to the top left corner of the chart area."},
        {kCorner2Flag, kBarbieriCorner2Image, "DevOptDlgCorner2Info",
         "Please move the measurement head to the top right corner of the chart area."},
        {kCorner3Flag, kBarbieriCorner3Image, "DevOptDlgCorner3Info",
         "Please move the measurement head to the bottom right corner of the chart area."},
    };
    // At most one corner bit is set after this, and StoreCornerOnLeaving depends on that. An index
    // outside 0 to 2 leaves none set, so nothing is stored for it.
    mPositioningFlags &= ~kCornerFlags;
    if (corner >= 0 && corner < kBarbieriSetCorners) {
        mPositioningFlags |= corners[corner].flag;
        SetInfoText(Tr(corners[corner].key, corners[corner].english));
        int32_t x = 0;
        int32_t y = 0;
        // A corner that was never set has no place to go to.
        if (moveHead && KxBarbieriCorner(mCorners, corner, x, y) && x >= 0 && y >= 0)
            DoMoveCommand(KxBarbieriAbsCommand(x, y));
        // The answer to the move is not looked at here; ChangePage asks afterwards whether the
        // wizard goes on.
        picture->SetBitmap(DeviceSelectionBitmapFunc(corners[corner].image));
    } else {
        picture->SetBitmap(wxNullBitmap);
    }
    picture->Refresh();
    picture->Update();
    LayoutSizer(MDBitmapSizer);
}

bool KxwxDeviceOptionsBarbieriSpectroDlg::TypedPosition(int32_t& x, int32_t& y)
{
    const KxString xText = KxwxItem(this, MDBarbieriPositionX).GetText();
    const KxString yText = KxwxItem(this, MDBarbieriPositionY).GetText();
    // When the first field fails, the second is not read, and x may be set even though the result
    // is false. The values may be used only when the result is true.
    if (KxBarbieriIsCoordinate(xText, x) && KxBarbieriIsCoordinate(yText, y))
        return true;
    KxDebugPrintfImpl(kKxDebugGeneral, "barbieri wizard: position \"%s\" / \"%s\" is no number",
                      xText.c_str(), yText.c_str());
    return false;
}

// Leaving the positioning page: the position in the fields becomes the
// active corner, and the corners go to the library as four lines. Fields that
// hold no numbers store nothing.
void KxwxDeviceOptionsBarbieriSpectroDlg::StoreCornerOnLeaving()
{
    int32_t x = 0;
    int32_t y = 0;
    // With 120 and 45 in the fields and the second corner active, corner index 1 becomes 120, 45.
    // Unreadable fields skip this block, but the corners already stored are still sent below.
    if (TypedPosition(x, y)) {
        mPosition = KxBarbieriPositionText(x, y);
        int corner = -1;
        if (mPositioningFlags & kCorner3Flag)
            corner = 2;
        else if (mPositioningFlags & kCorner2Flag)
            corner = 1;
        else if (mPositioningFlags & kCorner1Flag)
            corner = 0;
        if (corner >= 0)
            UpdateTargetCorner(corner, &x, &y);
    }
    // The corner's own message may have been the one the library ended in.
    if (GoesOn())
        SetTargetCorners(true);
}

void KxwxDeviceOptionsBarbieriSpectroDlg::UpdateTargetCorner(int corner, int32_t* x, int32_t* y)
{
    if (corner < 0 || corner >= kBarbieriSetCorners || x == nullptr || y == nullptr)
        return;
    // Negative coordinates mark an unset corner, so they must not replace a stored one and are not
    // sent.
    if (*x >= 0 && *y >= 0) {
        mCorners = KxBarbieriStoreCorner(mCorners, corner, *x, *y);
        SendToLibrary(CmdDeviceOption, kOptCorners, mCorners).Done();
    }
    // Hands the caller what is stored now: after a refused -5, 10 that is the earlier corner, or
    // -1, -1 if there is none.
    KxBarbieriCorner(mCorners, corner, *x, *y);
}

void KxwxDeviceOptionsBarbieriSpectroDlg::SetTargetCorners(bool send)
{
    // Normalised before sending, so the library gets four lines even when no corner has been set.
    mCorners = KxBarbieriNormalCorners(mCorners);
    if (send)
        SendToLibrary(CmdDeviceOption, kOptCorners, mCorners).Done();
}

void KxwxDeviceOptionsBarbieriSpectroDlg::UpdateTargetCorners(const KxString& corners)
{
    mCorners = KxBarbieriNormalCorners(corners);
    // A text that had to be changed is logged with both versions. An empty one is left out, as it
    // simply means that no corner has been set.
    if (!corners.isEmpty() && mCorners != corners)
        KxDebugPrintfImpl(kKxDebugGeneral,
                          "barbieri wizard: corners \"%s\" read as four corners \"%s\"",
                          corners.c_str(), mCorners.c_str());
    Layout();
    KxwxUpdateUI();
}

void KxwxDeviceOptionsBarbieriSpectroDlg::UpdateCurrentPosition(const KxString& position)
{
    // An empty report keeps the last known position in the fields.
    if (position.isEmpty())
        return;
    // The words are shown without a check for numbers; TypedPosition makes that check when the
    // fields are used.
    KxwxItem(this, MDBarbieriPositionX)
        .ChangeText(position.ReadWord(0, false, KxString()), KxString());
    KxwxItem(this, MDBarbieriPositionY)
        .ChangeText(position.ReadWord(1, false, KxString()), KxString());
    mPosition = position;
}

void KxwxDeviceOptionsBarbieriSpectroDlg::UpdateAutoPositioning(const KxString& text)
{
    KxwxItem check(this, MDBarbieriAutoPosCheck);
    check.SetBool(text == "1");
    KxwxItem positioning(MDPositioningSizer);
    // Any text but "0" and "1" both clears the box and locks the manual controls. The page list is
    // not rebuilt here; UpdatePages picks up the box the next time it runs.
    positioning.Enable(text == "0");
    check.Layout(0);
    positioning.Layout(0);
}

int KxwxDeviceOptionsBarbieriSpectroDlg::GetMoveDistance()
{
    if (KxwxItem(this, MDBarbieriStep100Radio).GetBool())
        return 100;
    if (KxwxItem(this, MDBarbieriStep20Radio).GetBool())
        return 20;
    if (KxwxItem(this, MDBarbieriStep5Radio).GetBool())
        return 5;
    // Covers the smallest step and also the case that no radio button is set.
    return 1;
}

// The head's x runs against the screen's: left is a positive step.
void KxwxDeviceOptionsBarbieriSpectroDlg::DoMoveHead(int buttonId, int distance)
{
    int32_t dx = 0;
    int32_t dy = 0;
    switch (buttonId) {
    // With a step of 5, Up sends 0, -5 and Left sends 5, 0.
    case MDBarbieriUpBtn:
        dy = -distance;
        break;
    case MDBarbieriDownBtn:
        dy = distance;
        break;
    case MDBarbieriLeftBtn:
        dx = distance;
        break;
    case MDBarbieriRightBtn:
        dx = -distance;
        break;
    default:
        break;
    }
    // An id that is no arrow button leaves both steps at 0, and then no command goes out.
    if (dx == 0 && dy == 0)
        return;
    SendHeadCommand(KxBarbieriRelCommand(dx, dy));
}

// While a head command goes out the head is busy: Next, Back and the
// positioning controls wait for it.
bool KxwxDeviceOptionsBarbieriSpectroDlg::SendHeadCommand(const KxString& command)
{
    KxwxBusyIndicator busy;
    // Set before UpdateUI, which reads it to disable the controls; the guard below resets both on
    // every way out.
    mHeadBusy = true;
    UpdateUI();
    KxScopeGuard idle([this] {
        mHeadBusy = false;
        UpdateUI();
    });
    const bool goesOn = SendToLibrary(CmdHeadMotion, 0, command).GoesOn();
    // The state follows the command sent and not a report from the instrument. Other moves leave
    // it as it is, so the toggle button keeps its meaning.
    if (command == kBarbieriHeadUp)
        mHeadUp = true;
    else if (command == kBarbieriHeadDown)
        mHeadUp = false;
    return goesOn;
}

bool KxwxDeviceOptionsBarbieriSpectroDlg::DoMoveCommand(const KxString& command)
{
    return SendHeadCommand(command);
}

void KxwxDeviceOptionsBarbieriSpectroDlg::DoSendPosition()
{
    int32_t x = 0;
    int32_t y = 0;
    // Fields that hold no numbers send nothing. Negative numbers are sent, unlike when a corner is
    // stored.
    if (TypedPosition(x, y))
        SendHeadCommand(KxBarbieriAbsCommand(x, y));
}

void KxwxDeviceOptionsBarbieriSpectroDlg::DoSetFocus(int id)
{
    // The position fields are on the positioning page, so on any other page the focus stays where
    // it is.
    if (PageKind(mPageIndex) != kPositioningPage)
        return;
    if (id == MDBarbieriPositionX || id == MDBarbieriPositionY)
        KxwxItem(this, id).SetFocus();
}

void KxwxDeviceOptionsBarbieriSpectroDlg::ConnectKeyDownEvent(wxWindow* window)
{
    // Key events do not travel up to the parent window, so each child needs its own binding. A
    // control created later would have to be bound separately.
    window->Bind(wxEVT_KEY_DOWN, &KxwxDeviceOptionsBarbieriSpectroDlg::OnKeyEvent, this);
    for (wxWindow* child : window->GetChildren()) ConnectKeyDownEvent(child);
}

void KxwxDeviceOptionsBarbieriSpectroDlg::OnKeyEvent(wxKeyEvent& event)
{
    // Outside the positioning page the keys keep their normal effect, because a skipped event goes
    // on to the control.
    if (PageKind(mPageIndex) != kPositioningPage) {
        event.Skip();
        return;
    }
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    // Remembered so that the focus can return to the position field in which the key was pressed;
    // DoSetFocus ignores other controls.
    const int id = window != nullptr ? window->GetId() : wxID_ANY;
    switch (event.GetKeyCode()) {
    case WXK_TAB:
        // Tab sends the typed position and is then skipped, so it still moves to the next control.
        DoSendPosition();
        event.Skip();
        return;
    case WXK_HOME:
        DoMoveCommand(kBarbieriHome);
        break;
    case WXK_END:
        DoMoveCommand(kBarbieriEnd);
        break;
    // The arrow cases end without Skip, so the key moves the head and not the cursor in a position
    // field.
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        DoMoveHead(MDBarbieriLeftBtn, GetMoveDistance());
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        DoMoveHead(MDBarbieriUpBtn, GetMoveDistance());
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        DoMoveHead(MDBarbieriRightBtn, GetMoveDistance());
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        DoMoveHead(MDBarbieriDownBtn, GetMoveDistance());
        break;
    default:
        // Without this, digits and editing keys would never reach the position fields.
        event.Skip();
        return;
    }
    DoSetFocus(id);
}

void KxwxDeviceOptionsBarbieriSpectroDlg::OnEnterPosition(wxCommandEvent& event)
{
    DoSendPosition();
    // The focus stays in the field where Enter was pressed, so the value can be corrected and sent
    // again.
    DoSetFocus(event.GetId());
}

// The spins' values go out with the next target options record.
void KxwxDeviceOptionsBarbieriSpectroDlg::OnSpinCtrlEvent(wxSpinEvent&) {}
