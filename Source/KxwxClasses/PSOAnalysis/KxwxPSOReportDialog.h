// The job, paper and report details of one PSO job and its Print- and
// Proof-Report requests (shown modeless). Edits go back to the library in
// the job record as they are made.
#pragma once

#include <wx/event.h>

#include "KxDataBase.h"
#include "KxString.h"
#include "Kxwx.h"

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
    // Fills the controls from the job record; each step stands alone, so a
    // date that does not read leaves only its own controls as they were.
    void UpdateUI();
    // Switches a custom-date group (12089 or 12106) and its check box.
    void EnableDatePicker(int checkBoxId, bool enable);
    // Stores the controls in the record and sends it.
    void SaveJobSpec();
    // Sends the Print- (false) or Proof-Report (true) request.
    void DoAnalyze(bool proof);

    void DoMessage(const KxMessage& message) override;
    void OnClose(wxCloseEvent& event) override;

    const KxDataBase& JobRecord() const { return mJob; }

private:
    // Makes the controls once, where the dialog was placed.
    void MakeContent();
    void MakeControls();
    void ShowReferenceUpdate(const KxMessage& update);
    void OnDialog(wxCommandEvent& event);
    void OnSpinCtrl(wxSpinEvent& event);
    void OnDateChange(wxDateEvent& event);

    long mReplyTarget;
    KxDataBase mJob;
    bool mFilling = false;

    wxDECLARE_EVENT_TABLE();
};
