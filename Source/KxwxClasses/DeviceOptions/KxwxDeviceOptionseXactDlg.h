// The option dialog of the eXact: patches per row, chart, gap and patch
// widths kept consistent while they are edited, the measurement condition
// and the device information; a status line for the library's notes.
#pragma once

#include <wx/spinctrl.h>

#include "KxDeviceOptionTexts.h"
#include "KxwxDeviceOptionsBaseDlg.h"

class KxwxDeviceOptionseXactDlg : public KxwxDeviceOptionsBaseDlg {
public:
    KxwxDeviceOptionseXactDlg(wxWindow* parent, long refID, const KxString& deviceName);

    // Showing asks for the option record; every change of visibility is
    // told to the library (4615).
    bool Show(bool show = true) override;
    // 4613 sets one option, 1000 the status line; the rest goes to the base.
    void DoMessage(const KxMessage& message) override;
    void InitOptions(const KxMessage& message) override;
    void OnCommandEvent(wxCommandEvent& event) override;
    void OnSpinEvent(wxSpinEvent& event);

    void DoTranslation();
    // Whether the flow that sent them may go on.
    bool SendDeviceSettings();
    double CalculatePatchWidth();
    double CalculateChartWidth();
    void UpdatePatchWidth(double width);
    void UpdateGapsWidth(double width);
    void UpdateChartWidth(double width);
    void UpdateMeasConditionNames(const KxArray<KxString>& names);
    void UpdateInstrumentation(const KxString& text);

    bool OptionsChanged() const { return mOptionsChanged; }

private:
    void DoDeviceOption(const KxMessage& message);
    // The library's message in the status line (empty: none).
    void ShowStatus(const KxString& text);
    double Width(int id);
    void SetWidth(int id, double width);

    bool mOptionsChanged = false;

    wxDECLARE_EVENT_TABLE();
};
