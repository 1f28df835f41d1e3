// The entry of the PSO workflow (modeless): a new job from name, customer,
// machine, number of sheets and sheet layout; an existing job continued or
// reported; the settings link and the sheet layout editor's button. It
// keeps only the selected job's record; everything else comes from the
// library.
#pragma once

#include <wx/event.h>
#include <wx/hyperlink.h>

#include "KxDataBase.h"
#include "KxPSORecords.h"
#include "KxString.h"
#include "Kxwx.h"
#include "KxwxPSOShared.h"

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
    // Works out colours, enable states, indicator and summary, and shows
    // them.
    void UpdateControls();
    // Asks the library again for the job and layout lists.
    void UpdateUI();
    // The JobSpecDB text of the new job the dialog holds.
    KxString GetCurrentJobSpecString() const;
    // Hands the job record to the report dialog through the main window.
    void DoAnalyze(const KxString& defaultDataSource);

    // While inactive (the sheet layout editor runs) list updates are
    // ignored.
    void SetActive(bool active) { mActive = active; }
    bool IsActive() const { return mActive; }
    const KxDataBase& JobRecord() const { return mJob; }

    // Makes the controls now, filled from what the dialog holds; they are
    // otherwise made when the dialog is first shown.
    void MakeContent();

private:
    // What UpdateControls last worked out.
    struct ControlState {
        bool worked = false;  // UpdateControls has not run yet: as made
        bool empty[3] = {};   // the new job's name, customer and machine
        bool layouts = false;
        bool canStart = false;
        bool jobs = false;
        PSOJobSummary summary;
    };

    void MakeControls();
    void DoTranslation();
    // The one place where the controls get what the dialog holds.
    void ShowData();
    void ShowIfMade();
    // What the person changed in the controls becomes the dialog's: first
    // thing where a person's event or a library message comes in, never
    // after the data changed and before it was shown.
    void TakeEdits();
    void DoJobDefaults(const KxString& text);
    void OnDialog(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnHyperlinkEvent(wxHyperlinkEvent& event);
    void OnActivate(wxActivateEvent& event);
    // Whether the flow that sent it may go on: the library may quit or close
    // the dialog in its answer.
    bool SendApp(int32_t cmd, int32_t data, int32_t data2 = 0, const KxString& text = {});

    long mUITarget;
    wxSizer* mNewSizer = nullptr;
    wxSizer* mExistingSizer = nullptr;
    bool mActive = true;
    // The controls are being made or filled: their events are no edits.
    bool mFilling = false;

    // What the library sent and the person chose, whether or not the
    // controls are made yet.
    KxDataBase mJob;
    PSOChoiceData mLayouts;
    PSOChoiceData mJobs;
    PSONewJob mNewJob;
    ControlState mState;

    wxDECLARE_EVENT_TABLE();
};
