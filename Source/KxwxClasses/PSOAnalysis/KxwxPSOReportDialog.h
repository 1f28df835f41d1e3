// The job, paper and report details of one PSO job and its Print- and
// Proof-Report requests (shown modeless). Edits go back to the library in
// the job record as they are made.
#pragma once

#include <vector>

#include <wx/event.h>

#include <wx/datetime.h>

#include "KxDataBase.h"
#include "KxString.h"
#include "Kxwx.h"
#include "KxwxPSOShared.h"

class KxDate;
class wxDatePickerCtrl;
class wxDateEvent;
class wxSpinEvent;

// Sets the picker to the date's wall-clock moment; a date that names no
// day (month 0) shows the current moment.
void KxwxSetDatePicker(wxDatePickerCtrl* picker, const KxDate& date);

class KxwxPSOReportDialog : public KxwxModalDialog {
public:
    KxwxPSOReportDialog(wxWindow* parent, long refID, long replyTarget);
    void Init();

    // Replaces the job record by the text; what read before a fault stays.
    void UpdateSelectedJob(const KxString& text);
    bool Show(bool show = true) override;
    // Takes what the controls show from the job record; each step stands
    // alone, so a date that does not read leaves only its own as it was.
    void UpdateUI();
    // Switches a custom-date group (12089 or 12106) and its check box.
    void EnableDatePicker(int checkBoxId, bool enable);
    // Stores what the dialog shows in the record and sends it; false when
    // the library quit or closed the dialog meanwhile.
    bool SaveJobSpec();
    // Sends the Print- (false) or Proof-Report (true) request.
    void DoAnalyze(bool proof);

    void DoMessage(const KxMessage& message) override;
    void OnClose(wxCloseEvent& event) override;

    const KxDataBase& JobRecord() const { return mJob; }

    // Makes the controls now, filled from what the dialog holds; they are
    // otherwise made when the dialog is first shown.
    void MakeContent();

    // What one custom-date group shows: a day (none until a date read),
    // the hour and minute spins and the custom-date box.
    struct DateShown {
        wxDateTime day;
        int hour = 12;
        int minute = 0;
        bool custom = false;
    };

private:
    void MakeControls();
    // The one place where the controls get what the dialog holds.
    void ShowData();
    void ShowIfMade();
    // What the person changed in the controls becomes the dialog's: first
    // thing where a person's event or a library message comes in, never
    // after the data changed and before it was shown.
    void TakeEdits();
    DateShown& DateOf(int checkBoxId);
    void OnDialog(wxCommandEvent& event);
    void OnSpinCtrl(wxSpinEvent& event);
    void OnDateChange(wxDateEvent& event);

    long mReplyTarget;
    bool mFilling = false;

    // What the library sent and the person chose, whether or not the
    // controls are made yet: the job record and what the controls show of
    // it (texts by the order of the dialog's text table).
    KxDataBase mJob;
    std::vector<KxString> mTexts;
    PSOChoiceData mReferences;
    DateShown mCreation;
    DateShown mReportDate;
    bool mComplete = false;

    wxDECLARE_EVENT_TABLE();
};
