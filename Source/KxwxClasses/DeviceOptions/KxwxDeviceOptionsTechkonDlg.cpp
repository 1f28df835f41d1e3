/*
 * Shows the options of a Techkon instrument and sends the edited ones back to the library. Showing
 * the dialog first requests the options; the record that comes back through the base class ends in
 * InitOptions, which fills the controls and clears the changed flag. Edits recompute the scan
 * length where it depends on them and set the flag. OK sends the options only when the flag is
 * set, then closes. A message with the device name changes the page title and the height.
 */
#include "KxwxDeviceOptionsTechkonDlg.h"

#include <wx/notebook.h>

#include <wx/textctrl.h>

#include "KxDeviceOptionNames.h"
#include "KxMessageCmd.h"
#include "KxwxDeviceSelection_wdr.h"
#include "KxwxItem.h"
#include "KxwxTools.h"

namespace {

// The option indexes of 4613 for these instruments.
enum : int32_t {
    // The numbers are part of the message protocol, so they must not be renumbered to close the
    // gap. Index 0 carries scan length and patch width together in one text.
    kTechkonScanGeometry = 0,
    kTechkonPolfilter = 4,
    kTechkonObserver = 5,
    kTechkonIlluminant = 6,
    kTechkonRemoveScanBoundaries = 7,
};
constexpr int32_t kOptionRequest = 0;
// Heights of the area inside the window frame, in pixels.
constexpr int kTechkonHeight = 350;
constexpr int kSpectroDensHeight = 250;
// Index of the "on" entry in the two-entry choices; index 0 means off.
constexpr int kOn = 1;

}  // namespace

// Buttons and choices need no entry here: the base table already routes them to OnCommandEvent,
// which is virtual and so arrives in this class.
wxBEGIN_EVENT_TABLE(KxwxDeviceOptionsTechkonDlg, KxwxDeviceOptionsBaseDlg)
    EVT_TEXT(wxID_ANY, KxwxDeviceOptionsTechkonDlg::OnCommandEvent)
    EVT_SPINCTRL(wxID_ANY, KxwxDeviceOptionsTechkonDlg::OnSpinEvent)
wxEND_EVENT_TABLE()

KxwxDeviceOptionsTechkonDlg::KxwxDeviceOptionsTechkonDlg(wxWindow* parent, long refID,
                                                         const KxString& deviceName)
    : KxwxDeviceOptionsBaseDlg(parent, refID, deviceName,
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    MDTechkonSpectroDlgFunc(this, true, true);
    // The scan length is calculated from the other fields, never typed.
    KxwxItem(this, MDTechkonScanLengthText).Enable(false);
    RestorePosition(KxString());
    const bool jet = deviceName == kTechkonSpectroJet;
    // Walks a range of ids, so the scan controls must keep consecutive ids between these two; an
    // id inserted in the range is shown and hidden along with them.
    for (int id = MDTechkonPatchCountLabel; id <= MDTechkonScanLengthText; ++id)
        KxwxItem(this, id).Show(jet);
    // This pair stays hidden for every device, yet the choice is still in use: the record fills
    // it, the scan length depends on it and its value is sent.
    KxwxItem(this, MDTechkonScanBoundariesLabel).Show(false);
    KxwxItem(this, MDTechkonScanBoundariesChsr).Show(false);
    if (TSDMeasurementSizer != nullptr)
        TSDMeasurementSizer->Layout();
}

// Asks for the current options before the window appears, so that an answer given within the call
// has filled the controls by then.
bool KxwxDeviceOptionsTechkonDlg::Show(bool show)
{
    if (show) {
        const bool goesOn = SendToLibrary(CmdDeviceOptions, kOptionRequest).GoesOn();
        // Ending a busy cursor that was never begun is an error in wxWidgets, hence the check.
        if (wxIsBusy())
            wxEndBusyCursor();
        // One the library ended while it was asked is not shown.
        if (!goesOn)
            return false;
    }
    return KxwxDeviceOptionsBaseDlg::Show(show);
}

void KxwxDeviceOptionsTechkonDlg::DoMessage(const KxMessage& message)
{
    if (message.GetCmd() == CmdDeviceOptionsDialog)
        ApplyDeviceName(message.GetStr());
    else
        KxwxDeviceOptionsBaseDlg::DoMessage(message);
}

void KxwxDeviceOptionsTechkonDlg::ApplyDeviceName(const KxString& name)
{
    mDeviceName = name;
    if (auto* notebook = dynamic_cast<wxNotebook*>(FindWindow(MDTechkonNotebook))) {
        if (notebook->GetPageCount() > 0)
            notebook->SetPageText(0, KxStringTowxString(name));
    }
    // The new title may need another width. Without this, GetBestSize below could return the
    // cached size of the old one.
    InvalidateBestSize();
    // The height is the inside's, as on a display without a window manager:
    // the frame that a window manager draws comes around it, as around the
    // best width. Before the window manager has framed the dialog, the
    // toolkit's frame is a guess, which the inside must not lose.
    const int height = name == kTechkonSpectroDens ? kSpectroDensHeight : kTechkonHeight;
    // Outer minus client height is the frame's share: with a frame of 28 pixels, an inner height
    // of 250 gives a window of 278. SetInitialSize also makes this the minimum size.
    SetInitialSize(wxSize(GetBestSize().x, height + GetSize().y - GetClientSize().y));
}

// An empty or unreadable record leaves the controls and the changed flag as they are.
void KxwxDeviceOptionsTechkonDlg::InitOptions(const KxMessage& message)
{
    const KxString text = message.GetStr();
    if (text.isEmpty())
        return;
    KxDataBase record;
    if (!KxReadOptionRecord("Techkon options", text, record))
        return;
    const KxTechkonOptions options = KxReadTechkonOptions(record);
    // The lists come before the selections, because filling a choice empties it and selects its
    // first entry.
    UpdateIlluminantNames(options.illuminantNames);
    UpdateObserverNames(options.observerNames);
    UpdatePatchWidth(options.patchWidth);
    UpdatePatchCount(options.patchCount);
    UpdatePolfilter(options.polfilterOn);
    UpdateObserver(options.observer);
    UpdateIlluminant(options.illumination);
    UpdateRemoveScanBoundaries(options.removeScanBoundaries);
    // Needs the width, the count and the boundaries choice, so it follows all three updates.
    CalculateScanLength();
    // Cleared last, so that change events raised by the filling above do not count as edits.
    mOptionsChanged = false;
}

void KxwxDeviceOptionsTechkonDlg::FillNames(int id, const KxArray<KxString>& names)
{
    FillChoice(id, names);
    KxwxItem(this, id).Enable(names.GetCount() > 0);
}

void KxwxDeviceOptionsTechkonDlg::UpdateIlluminantNames(const KxArray<KxString>& names)
{
    FillNames(MDTechkonIlluminantChsr, names);
}

void KxwxDeviceOptionsTechkonDlg::UpdateObserverNames(const KxArray<KxString>& names)
{
    FillNames(MDTechkonObserverChsr, names);
}

void KxwxDeviceOptionsTechkonDlg::UpdatePatchWidth(const KxString& width)
{
    KxwxItem(this, MDTechkonPatchWidthText).ChangeText(width, KxString());
}

void KxwxDeviceOptionsTechkonDlg::UpdatePatchCount(long count)
{
    KxwxItem(this, MDTechkonPatchCountSpin).SetValue(static_cast<int>(count));
}

void KxwxDeviceOptionsTechkonDlg::UpdatePolfilter(bool on)
{
    KxwxItem(this, MDTechkonPolfilterChsr).SetValue(on ? kOn : 0);
}

// Relies on the list having just been filled, which selects entry 0. With the names D50 and D65,
// "D65" gives index 1 and is selected; "D50" gives 0 and an unknown name -1, and both leave the
// first entry selected.
void KxwxDeviceOptionsTechkonDlg::SelectLaterEntry(int id, const KxString& name)
{
    const int index = NameIndex(id, name);
    if (index >= 1)
        KxwxItem(this, id).SetValue(index);
}

void KxwxDeviceOptionsTechkonDlg::UpdateObserver(const KxString& name)
{
    SelectLaterEntry(MDTechkonObserverChsr, name);
}

void KxwxDeviceOptionsTechkonDlg::UpdateIlluminant(const KxString& name)
{
    SelectLaterEntry(MDTechkonIlluminantChsr, name);
}

void KxwxDeviceOptionsTechkonDlg::UpdateRemoveScanBoundaries(bool remove)
{
    KxwxItem(this, MDTechkonScanBoundariesChsr).SetValue(remove ? kOn : 0);
}

void KxwxDeviceOptionsTechkonDlg::CalculateScanLength()
{
    const long patches = KxwxItem(this, MDTechkonPatchCountSpin).GetValue();
    const double width = KxTypedLength(KxwxItem(this, MDTechkonPatchWidthText).GetText());
    const bool remove = KxwxItem(this, MDTechkonScanBoundariesChsr).GetValue() == kOn;
    const long length = KxTechkonScanLength(patches, width, remove);
    KxwxItem(this, MDTechkonScanLengthText).ChangeText(KxString::printf("%ld", length), KxString());
}

// Sends five options in a fixed order and stops at the first call after which the flow may not go
// on; true only when all five went through. The names come from ChosenName because the choice may
// show them shortened.
bool KxwxDeviceOptionsTechkonDlg::SendOptions()
{
    // Reads back the whole number that CalculateScanLength wrote, so the length sent is the one
    // shown. The patch count is not sent itself; it counts only through this length.
    const double length = KxwxItem(this, MDTechkonScanLengthText).GetText().atof();
    const double width = KxTypedLength(KxwxItem(this, MDTechkonPatchWidthText).GetText());
    return SendToLibrary(CmdDeviceOption, kTechkonScanGeometry, KxTechkonScanText(length, width))
               .GoesOn() &&
           SendToLibrary(CmdDeviceOption, kTechkonPolfilter,
                         KxTechkonTruth(KxwxItem(this, MDTechkonPolfilterChsr).GetValue() == kOn))
               .GoesOn() &&
           SendToLibrary(CmdDeviceOption, kTechkonObserver, ChosenName(MDTechkonObserverChsr))
               .GoesOn() &&
           SendToLibrary(CmdDeviceOption, kTechkonIlluminant, ChosenName(MDTechkonIlluminantChsr))
               .GoesOn() &&
           SendToLibrary(
               CmdDeviceOption, kTechkonRemoveScanBoundaries,
               KxTechkonTruth(KxwxItem(this, MDTechkonScanBoundariesChsr).GetValue() == kOn))
               .GoesOn();
}

void KxwxDeviceOptionsTechkonDlg::OnCommandEvent(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case MDTechkonRefreshBtn:
        // The record that answers this overwrites unsaved edits and clears the changed flag.
        SendToLibrary(CmdDeviceOptions, kOptionRequest).Done();
        break;
    case MDTechkonOKBtn:
        if (mOptionsChanged) {
            // When the library ended the flow, the dialog is left alone: no second close, and the
            // flag stays set.
            if (!SendOptions())
                break;
            mOptionsChanged = false;
        }
        EndDialog(wxID_OK);
        break;
    case MDTechkonPatchWidthText:
    case MDTechkonScanBoundariesChsr:
        CalculateScanLength();
        mOptionsChanged = true;
        break;
    // Covers all other controls, whose values do not enter the scan length.
    default:
        mOptionsChanged = true;
        break;
    }
}

void KxwxDeviceOptionsTechkonDlg::OnSpinEvent(wxSpinEvent& event)
{
    if (event.GetId() != MDTechkonPatchCountSpin)
        return;
    CalculateScanLength();
    mOptionsChanged = true;
}
