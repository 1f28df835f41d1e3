// Job processing (modeless), made once by the main window with the PSO
// dialogs' shared reference id; shown while a job is open. It shows the
// job's wedge rows and the current one; every move is a request to the
// library, and the selection follows the library's answer (8131).
#pragma once

#include <wx/event.h>

#include "KxPSOJobRules.h"
#include "KxString.h"
#include "Kxwx.h"

class KxDataBase;
class wxGrid;
class wxGridEvent;
class wxGridRangeSelectEvent;

class KxwxPSOJobProcessingDialog : public KxwxModalDialog {
public:
    KxwxPSOJobProcessingDialog(wxWindow* parent, long refID);
    void Init();

    void DoMessage(const KxMessage& message) override;

    // Tells the library that the job closes (8127 data 0), then, while
    // shown, saves the placement and hides the dialog; never destroys it.
    // Hidden, it tells the library all the same: the library's 1101 hides
    // the dialog and leaves its job open. The library may answer with a
    // close request of its own (8120 -3) before the message returns; that
    // request is the close already under way and does nothing.
    void OnClose(wxCloseEvent& event) override;
    bool IsClosing() const { return mClosing; }

    // Where the job stands: sheets, current sheet, rows per sheet, rows.
    PSOJobPosition Position() const;
    int CurrentRow() const { return mCurrentRow; }
    bool Autosave() const { return mAutosave; }

private:
    void InitGrid();
    void DoTranslation();
    void DoJobHeader(const KxString& text);
    void DBToGrid(const KxDataBase& list);
    void UpdateGrid(bool clearSelection, bool autoSize);
    void DoSelectRow(int row, bool notify);
    void DoDisplayRow(int row);
    void UpdateControls(int row);
    void DoWedgeStatus(int32_t flags);
    void GotoNextWedge(bool save);
    void UpdateWedgeStatus(int row, int status);
    void RequestRow(int32_t row);
    void ShowSheet();

    void OnCellSelect(wxGridEvent& event);
    void OnCellSelectIgnore(wxGridEvent& event);
    void OnRangeSelectIgnore(wxGridRangeSelectEvent& event);
    void OnDialog(wxCommandEvent& event);

    wxGrid* mGrid = nullptr;
    KxString mCustomer;
    KxString mMachine;
    int32_t mRowsPerSheet = -1;
    int32_t mSheets = -1;
    int32_t mSheet = 1;
    int32_t mCurrentRow = -1;
    int32_t mStatusFlags = 0;
    bool mAutosave = true;
    bool mClosing = false;

    wxDECLARE_EVENT_TABLE();
};
