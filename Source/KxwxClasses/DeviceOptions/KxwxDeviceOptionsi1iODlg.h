// The option dialog of the eye-one iO, a two-page wizard: the chart's rows,
// gap, patch width, pages and measurement condition, then the corners of
// each chart page as the library reports them taken.
#pragma once

#include <wx/bitmap.h>
#include <wx/spinctrl.h>

#include "KxDeviceOptionTexts.h"
#include "KxwxDeviceOptionsBaseDlg.h"

class KxwxDeviceOptionsi1iODlg : public KxwxDeviceOptionsBaseDlg {
public:
    KxwxDeviceOptionsi1iODlg(wxWindow* parent, long refID, const KxString& deviceName);
    ~KxwxDeviceOptionsi1iODlg() override;

    // Showing asks for the option record and tells that the options page
    // is wanted; the library then moves the wizard.
    bool Show(bool show = true) override;
    void DoMessage(const KxMessage& message) override;
    void InitOptions(const KxMessage& message) override;
    void OnCommandEvent(wxCommandEvent& event) override;
    void OnSpinEvent(wxSpinEvent& event);

    void DoTranslation();
    // Page 0 is the options page, 1 the corner page; a negative page is an
    // index error.
    void ChangePage(int page);
    // Whether the flow that leaves the page may go on.
    bool PreProcessPage();
    void PostProcessPage();
    void UpdateMeasConditionNames(const KxArray<KxString>& names);
    void UpdateInstrumentation(const KxString& text);
    void UpdateChartDimension(const KxString& text);
    void UpdateMeasureDimension(const KxString& text);
    void UpdateChartPages(const KxString& text);
    KxString GetChartMeasureStr();
    void UpdateCornerInput(int32_t kind, const KxString& text);
    void ResetCornerInput();
    void SetCornerText(int id, const KxString& text);
    void SetCornerBmp(int id, int set);
    void SetCornerInputImage(const wxBitmap& bitmap);

    bool OptionsChanged() const { return mOptionsChanged; }
    int32_t WizardPage() const { return mWizardPage; }

private:
    void DoDeviceOption(const KxMessage& message);
    void DoConditionList(const KxMessage& message);
    void ShowStatus(const KxString& text);
    void RequestChartPage(int step);
    // A length field takes what the ChartMeasure text can carry: a typed
    // ';' puts the field back to its last text. False then.
    bool KeepLengthText(int id);

    bool mOptionsChanged = false;
    bool mCornersComplete = false;
    int32_t mWizardPage = 0;
    int32_t mChartPageIndex = 0;
    int32_t mChartPageCount = 0;
    // This dialog's corner reports; a reset forgets the last one.
    KxCornerReports mCornerReports;
    // The last text the gap and patch width fields took.
    KxString mGapText;
    KxString mPatchWidthText;

    wxDECLARE_EVENT_TABLE();
};
