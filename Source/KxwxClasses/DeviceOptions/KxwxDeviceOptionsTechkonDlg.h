// The option dialog of the TECHKON instruments: polarization filter,
// observer, illuminant and, for the SpectroJet, the scan geometry with the
// scan length that follows from it. Changes go to the library on OK.
#pragma once

#include <wx/spinctrl.h>

#include "KxDeviceOptionTexts.h"
#include "KxwxDeviceOptionsBaseDlg.h"

class KxwxDeviceOptionsTechkonDlg : public KxwxDeviceOptionsBaseDlg {
public:
    KxwxDeviceOptionsTechkonDlg(wxWindow* parent, long refID, const KxString& deviceName);

    // Showing asks the library for the option record first.
    bool Show(bool show = true) override;
    // 4611 names the instrument; the rest goes to the base.
    void DoMessage(const KxMessage& message) override;
    void InitOptions(const KxMessage& message) override;
    void OnCommandEvent(wxCommandEvent& event) override;
    void OnSpinEvent(wxSpinEvent& event);

    void UpdateIlluminantNames(const KxArray<KxString>& names);
    void UpdateObserverNames(const KxArray<KxString>& names);
    void UpdatePatchWidth(const KxString& width);
    void UpdatePatchCount(long count);
    void UpdatePolfilter(bool on);
    void UpdateObserver(const KxString& name);
    void UpdateIlluminant(const KxString& name);
    void UpdateRemoveScanBoundaries(bool remove);
    void CalculateScanLength();

    bool OptionsChanged() const { return mOptionsChanged; }

private:
    // Whether the flow that sent them may go on.
    bool SendOptions();
    void FillNames(int id, const KxArray<KxString>& names);
    // Selects the entry of that name, but never the first one: the refill
    // selected that already.
    void SelectLaterEntry(int id, const KxString& name);
    void ApplyDeviceName(const KxString& name);

    bool mOptionsChanged = false;

    wxDECLARE_EVENT_TABLE();
};
