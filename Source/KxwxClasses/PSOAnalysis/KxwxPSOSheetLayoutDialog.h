// The sheet layout editor (modal), made once by the main window with the
// PSO dialogs' shared reference id. It shows the library's layout names,
// loads one layout into its grid, edits its rows and name, and stores or
// deletes layouts through the library; it keeps nothing but the grid and a
// copy of it to tell whether closing or picking another layout drops
// edits.
#pragma once

#include <vector>

#include <wx/event.h>

#include "KxDataBase.h"
#include "KxPSOJobRules.h"
#include "KxString.h"
#include "Kxwx.h"
#include "KxwxPSOShared.h"

class wxGrid;
class wxGridEvent;

class KxwxPSOSheetLayoutDialog : public KxwxModalDialog {
public:
    // The third argument is not used.
    KxwxPSOSheetLayoutDialog(wxWindow* parent, long refID, long unused);
    void Init();
    // Shown: asks the library for the layout names and the selected layout
    // first, so that the grid and the compare copy hold what it sent.
    bool Show(bool show = true) override;
    // Selects layout `index` when it is 0 or more; the layout choice is
    // enabled and shown exactly when `show`.
    void ShowSelection(bool show, int index);

    void DoMessage(const KxMessage& message) override;
    // Asks whether to store unsaved edits, then hides; never destroys.
    void OnClose(wxCloseEvent& event) override;

    // Whether the grid differs from what it held at the last show, save or
    // load of a picked layout.
    bool IsModified() const;

    // Makes the controls now, filled from what the editor holds; they are
    // otherwise made when the editor is first shown.
    void MakeContent();

private:
    // The one place where the controls get what the editor holds: the
    // lists and the layout name (ShowData), and the last layout the
    // library sent (ShowLayout, which the person then edits in the grid).
    void ShowData();
    void ShowLayout();
    // Whether the layout choice is shown and enabled (ShowSelection); the
    // editor's own enabling (UpdateControls) stands until the next call.
    void ShowSelectionState();
    // What the person changed in the controls becomes the editor's: first
    // thing where a person's event or a library message comes in, never
    // after the data changed and before it was shown.
    void TakeEdits();
    void InitGrid();
    void DoTranslation();
    void GridToDB(KxDataBase* db) const;
    std::vector<PSOLayoutRow> GridRows() const;
    std::vector<KxString> TypeNames() const;
    void DoSelectRow(int row);
    void DoDisplayRow(int row);
    // The fields empty: no row to show.
    void ShowNoRow();
    // The type choice shows the type of grid row `row` (none when the list
    // has no such entry).
    void DisplayRowType(int row);
    // Whether the person extended the selection to a block of rows (a
    // Shift-click or a drag), as against one row picked or selected here.
    bool RowBlockSelected() const;
    void UpdateCompareDB();
    // Stores the grid under the name field's text; false when the name was
    // refused (the person was told why) and nothing was sent.
    bool DoSave();
    void DoDelete(int index);
    void DoSaveRow(int row);
    void DoDeleteRow(int row);
    void DoMove(int row, int delta);
    void UpdateControls();
    void UpdateGrid(bool clearSelection, bool autoSize);
    void WriteRow(int row, const PSOLayoutRow& values);
    void WriteCell(int row, int column, const KxString& text);
    // What the input controls show, for grid row `row`.
    PSOLayoutRow InputRow(int row) const;
    // The load request of the layout choice's selection.
    // Whether the flow that asked may go on.
    bool RequestSelectedLayout();
    // A layout was picked: unsaved edits are offered for saving first.
    void OnLayoutPicked();
    // "Save changes?" when modified; false when the edits must stay (a
    // refused name).
    bool OfferSave();

    void OnCellSelect(wxGridEvent& event);
    void OnDialog(wxCommandEvent& event);

    wxGrid* mGrid = nullptr;
    // What the library sent and the person chose, whether or not the
    // controls are made yet.
    PSOChoiceData mLayoutNames;
    PSOChoiceData mTypes;
    KxString mName;
    bool mSelectionShown = true;
    bool mLayoutArrived = false;
    PSOSheetLayout mLayout;
    KxDataBase mCompareDB;
    int32_t mLastTypeIndex = 0;
    // The layout choice's selection when the last layout was loaded, so a
    // pick whose edits must stay can go back to it.
    int mLoadedIndex = -1;
    // The last click on the grid held Shift.
    bool mShiftClicked = false;

    wxDECLARE_EVENT_TABLE();
};
