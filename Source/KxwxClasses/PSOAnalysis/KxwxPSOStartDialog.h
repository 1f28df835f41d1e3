// The entry of the PSO workflow (modeless): a new job from name, customer,
// machine, number of sheets and sheet layout; an existing job continued or
// reported; the settings link and the sheet layout editor's button. It
// keeps only the selected job's record; everything else comes from the
// library.
#pragma once

#include <wx/event.h>
#include <wx/hyperlink.h>

#include "KxDataBase.h"
#include "KxString.h"
#include "Kxwx.h"

class KxwxPSOStartDialog : public KxwxDialog {
public:
    KxwxPSOStartDialog(wxWindow* parent, long refID, long uiTarget);
    void Init();

    bool Show(bool show = true) override;
    void DoMessage(const KxMessage& message) override;
    void OnClose(wxCloseEvent& event) override;
    void OnDrop(int dropId, int x, int y, const KxString& path) override;

    // Replaces the job record by the text; what read before a fault stays.
    void UpdateSelectedJob(const KxString& text);
    // Colours, enable states, indicator and summary.
    void UpdateControls();
    // Asks the library again for the job and layout lists.
    void UpdateUI();
    // The JobSpecDB text of a new job from the controls.
    KxString GetCurrentJobSpecString() const;
    // Hands the job record to the report dialog through the main window.
    void DoAnalyze(const KxString& defaultDataSource);

    // While inactive (the sheet layout editor runs) list updates are
    // ignored.
    void SetActive(bool active) { mActive = active; }
    bool IsActive() const { return mActive; }
    const KxDataBase& JobRecord() const { return mJob; }

private:
    // Makes the controls once, where the dialog was placed.
    void MakeContent();
    void MakeControls();
    void DoTranslation();
    void DoJobDefaults(const KxString& text);
    void OnDialog(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnHyperlinkEvent(wxHyperlinkEvent& event);
    void OnActivate(wxActivateEvent& event);
    int32_t SendApp(int32_t cmd, int32_t data, int32_t data2 = 0, const KxString& text = {});

    long mUITarget;
    wxSizer* mNewSizer = nullptr;
    wxSizer* mExistingSizer = nullptr;
    KxDataBase mJob;
    bool mActive = true;

    wxDECLARE_EVENT_TABLE();
};
