// The PSO job dialogs that the main window creates once (message 8120) and
// shows on the library's requests. All four share the reference id of that
// message. Their contents are not built yet: each is an empty window with
// its title, so the main window can create, show and destroy it.
#pragma once

#include <cstdint>

#include "KxString.h"
#include "Kxwx.h"

// Start a new job, continue or report an existing one (modeless).
class KxwxPSOStartDialog : public KxwxDialog {
public:
    KxwxPSOStartDialog(wxWindow* parent, long refID, long uiTarget);
    void Init();
    // Read by the dialog's own handlers.
    void SetActive(bool active) { mActive = active; }
    bool IsActive() const { return mActive; }

private:
    long mUITarget;
    bool mActive = true;
};

// The sheet layout editor (modal).
class KxwxPSOSheetLayoutDialog : public KxwxModalDialog {
public:
    KxwxPSOSheetLayoutDialog(wxWindow* parent, long refID, long unused);
    void Init();
    // Selects layout `index` when it is 0 or more; the layout choice is
    // enabled and shown exactly when `show`.
    void ShowSelection(bool show, int index);
};

// Job processing (modeless).
class KxwxPSOJobProcessingDialog : public KxwxModalDialog {
public:
    KxwxPSOJobProcessingDialog(wxWindow* parent, long refID);
    void Init();
};

// Reports of a finished job (modeless).
class KxwxPSOReportDialog : public KxwxModalDialog {
public:
    KxwxPSOReportDialog(wxWindow* parent, long refID, long replyTarget);
    void Init();
    // Takes the job record text; a record that does not read is ignored.
    void UpdateSelectedJob(const KxString& job);

private:
    long mReplyTarget;
    KxString mJob;
};
