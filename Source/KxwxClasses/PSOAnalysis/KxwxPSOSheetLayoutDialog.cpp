/*
 * Lets a person pick, edit, store and delete sheet layouts, working through messages exchanged
 * with the library. Requests go out with Call, and what the library sends comes in through
 * DoMessage, which updates the held lists, name and last layout whether or not the controls exist
 * yet. Once they exist, TakeEdits copies the controls into the held data and ShowData copies it
 * back, so a handler takes first, changes next and shows last. Row edits live in the grid's cells
 * alone: the fields below it work on the row of the grid cursor, and GridToDB turns the cells and
 * the name into a record. That record, compared with mCompareDB, decides whether there are edits
 * to save.
 */
#include "KxwxPSOSheetLayoutDialog.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "KxDebug.h"
#include "KxLibraryRecord.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxObject.h"
#include "KxwxItem.h"
#include "KxwxModalLoops.h"
#include "KxwxPSOBitmaps.h"
#include "KxwxPSOJobLayouts_wdr.h"
#include "KxwxPSOShared.h"
#include "KxwxTools.h"

namespace {

// These two go in the place where RequestSelectedLayout sends a layout index, so they are negative
// to stay apart from the indices of list entries, which start at 0.
constexpr int32_t kListRequest = -1;
constexpr int32_t kStoreLayout = -2;
constexpr int kNameLength = kPSOTypedLayoutNameLength;
// The limit for typing only: a longer description from the library is still shown whole through
// PSOShowLibraryText.
constexpr int kDescriptionLength = 80;
constexpr int kColumns = 3;
constexpr int kPageColumn = 0;
constexpr int kTypeColumn = 1;
constexpr int kDescriptionColumn = 2;
constexpr int kRowLabelWidth = 50;
constexpr int kPageColumnWidth = 50;
// Marks a type list entry that stands between groups and names no type.
constexpr int kSeparatorEntry = 1;

// For keys that are no readable text themselves, such as "PSOSaveQuestion": the English wording is
// handed over beside the key, where PSOText has only the key.
KxString Translated(const char* key, const char* english)
{
    return KxLanguage::Instance()->GetString(key, english);
}

KxString SeparatorText()
{
    return Translated("listSeperator", "--------");
}

}  // namespace

// Text, button and choice events of all ids arrive in OnDialog, which tells them apart by id, so a
// new control needs a case there and no entry here. Clicks on cells and on labels share
// OnCellSelect, which therefore has to cope with a row or column of -1.
wxBEGIN_EVENT_TABLE(KxwxPSOSheetLayoutDialog, KxwxModalDialog)
    EVT_GRID_CELL_LEFT_CLICK(KxwxPSOSheetLayoutDialog::OnCellSelect)
    EVT_GRID_LABEL_LEFT_CLICK(KxwxPSOSheetLayoutDialog::OnCellSelect)
    EVT_TEXT(wxID_ANY, KxwxPSOSheetLayoutDialog::OnDialog)
    EVT_BUTTON(wxID_ANY, KxwxPSOSheetLayoutDialog::OnDialog)
    EVT_CHOICE(wxID_ANY, KxwxPSOSheetLayoutDialog::OnDialog)
wxEND_EVENT_TABLE()

KxwxPSOSheetLayoutDialog::KxwxPSOSheetLayoutDialog(wxWindow* parent, long refID, long)
    : KxwxModalDialog(static_cast<int32_t>(refID), parent, wxID_ANY, PSOTitle("PSO Sheet Layout"),
                      wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOSheetLayoutDialog"),
      mLayoutNames(wxArrayString(1, "ChoiceItem")),
      mTypes(wxArrayString(1, "ChoiceItem"))
{
    // As the grid's set-up leaves the type choice.
    mTypes.Select(0);
}

void KxwxPSOSheetLayoutDialog::Init()
{
    // The controls wait until the editor is first shown: many sessions
    // never open it. What the library sends meanwhile is kept.
    RestorePosition(KxString());
}

void KxwxPSOSheetLayoutDialog::MakeContent()
{
    // The order matters: InitGrid needs the grid pointer and makes the columns that ShowLayout
    // writes into, and DoTranslation sets the typing limits that ShowData may have to widen for a
    // long name.
    MakeContentInPlace([this] {
        PSOSheetLayoutDialogFunc(this, true, true);
        mGrid = dynamic_cast<wxGrid*>(FindWindow(kPSOLayoutGrid));
        if (mGrid == nullptr)
            throw KxError(KxErr::UnexpectedErr, "", __FILE__, __LINE__);
        InitGrid();
        DoTranslation();
        ShowData();
        ShowSelectionState();
        // A layout that came before the controls existed was only kept in mLayout; this is where
        // it reaches the grid.
        if (mLayoutArrived)
            ShowLayout();
        Fit();
    });
}

// Overwrites both choices and the name field from the held data, so anything typed or picked since
// the last TakeEdits is lost. The grid is left alone.
void KxwxPSOSheetLayoutDialog::ShowData()
{
    if (!IsContentMade())
        return;
    mLayoutNames.ShowIn(this, kPSOLayoutChoice);
    mTypes.ShowIn(this, kPSOLayoutType);
    PSOShowLibraryText(this, kPSOLayoutName, mName);
}

// Kept apart from ShowData, which runs after every list edit and would otherwise undo the enabling
// that UpdateControls has set.
void KxwxPSOSheetLayoutDialog::ShowSelectionState()
{
    if (!IsContentMade())
        return;
    KxwxItem choice(this, kPSOLayoutChoice);
    choice.Enable(mSelectionShown);
    choice.Show(mSelectionShown);
}

void KxwxPSOSheetLayoutDialog::TakeEdits()
{
    // Without controls there is nothing to take, and the data the library has sent so far must
    // stay as it is.
    if (!IsContentMade())
        return;
    mLayoutNames.TakeFrom(this, kPSOLayoutChoice);
    mTypes.TakeFrom(this, kPSOLayoutType);
    mName = KxwxItem(this, kPSOLayoutName).GetText();
}

namespace {

// Sized by its cells alone, or left at the default width, a column can be
// narrower than its translated heading, which the header then cuts off.
void FitColumnsToLabels(wxGrid* grid)
{
    // Each column ends up as wide as the larger of its cells and its heading. Sizing to the
    // heading replaces the width, so the earlier one is noted first: cells 120 and heading 80 give
    // 120, cells 30 and heading 80 give 80.
    for (int column = 0; column < grid->GetNumberCols(); ++column) {
        const int byCells = grid->GetColSize(column);
        grid->AutoSizeColLabelSize(column);
        if (grid->GetColSize(column) < byCells)
            grid->SetColSize(column, byCells);
    }
}

}  // namespace

void KxwxPSOSheetLayoutDialog::InitGrid()
{
    // Measured before the columns are added, as their widths would change the virtual size.
    const int width = mGrid->GetVirtualSize().x;
    mGrid->AppendCols(kColumns);
    mGrid->SetRowLabelSize(kRowLabelWidth);
    mGrid->SetColMinimalWidth(0, kPageColumnWidth);
    mGrid->SetColLabelValue(0, KxStringTowxString(PSOText("Page")));
    // The type and description columns share equally what is left of the width: 600 gives (600 -
    // 200) * 0.5 = 200 for each.
    const int grown = static_cast<int>((width - 200) * 0.5);
    mGrid->SetColMinimalWidth(1, grown);
    mGrid->SetColMinimalWidth(2, grown);
    mGrid->SetColLabelValue(1, KxStringTowxString(PSOText("Type")));
    mGrid->SetColLabelValue(2, KxStringTowxString(PSOText("Description")));
    FitColumnsToLabels(mGrid);
    mGrid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    mGrid->EnableCellEditControl(false);
    mGrid->EnableDragGridSize(false);
    // Cells are never typed into directly. Changes go through the fields below the grid and
    // WriteCell, which keeps the fields and the cursor's row in step.
    mGrid->EnableEditing(false);
    KxwxItem(this, kPSOLayoutPage)
        .SetToolTip("Please enter a page label", "Please enter a page label");
    KxwxItem(this, kPSOLayoutDescription)
        .SetToolTip("Please enter a description for the wedge",
                    "Please enter a description for the wedge");
    PSOSheetRowInputSizer->Layout();
}

void KxwxPSOSheetLayoutDialog::DoTranslation()
{
    KxwxItem(PSOSheetSelectLayoutSizer).SetText("Select layout", "Select layout");
    KxwxItem(PSOSheetEditLayoutSizer).SetText("Edit layout", "Edit layout");
    const struct {
        int id;
        const char* text;
    } labels[] = {{kPSOLayoutPageLabel, "Page:"},
                  {kPSOLayoutTypeLabel, "Type:"},
                  {kPSOLayoutDescriptionLabel, "Description:"}},
      tips[] = {{kPSOLayoutSave, "Save current layout"},
                {kPSOLayoutDelete, "Delete current layout"},
                {kPSOLayoutRowUp, "Move row up"},
                {kPSOLayoutRowAdd, "Add new row"},
                {kPSOLayoutRowDelete, "Delete current row"},
                {kPSOLayoutRowDown, "Move row down"}};
    for (const auto& label : labels) KxwxItem(this, label.id).SetText(label.text, label.text);
    for (const auto& tip : tips) KxwxItem(this, tip.id).SetToolTip(tip.text, tip.text);
    // Set before any library text is shown, because PSOShowLibraryText widens the limit for a long
    // text and a later call here would narrow it again.
    KxwxItem(this, kPSOLayoutName).SetMaxValue(kNameLength);
    KxwxItem(this, kPSOLayoutDescription).SetMaxValue(kDescriptionLength);
}

// Each Show(true) asks the library anew and then takes the result as the unedited state, so edits
// still in the grid no longer count as changes. The names are requested before the layout, since
// the layout request sends the index and name selected in that list. False means the library ended
// the editor during a request and it stays hidden.
bool KxwxPSOSheetLayoutDialog::Show(bool show)
{
    if (!show)
        return KxwxModalDialog::Show(false);
    MakeContent();
    // One the library ended while it was asked is not shown.
    if (!Call(KxMessage(CmdPSOLayout, GetRefID(), kListRequest, KxString(), 0)).GoesOn() ||
        !RequestSelectedLayout())
        return false;
    UpdateControls();
    // Only after the answers have filled the grid: a copy taken earlier would make a freshly
    // loaded layout look edited.
    UpdateCompareDB();
    SetTitle(PSOTitle("PSO Sheet Layout"));
    return KxwxModalDialog::Show(true);
}

void KxwxPSOSheetLayoutDialog::ShowSelection(bool show, int index)
{
    // ShowData below rewrites the name field and both choices, so what the person has entered must
    // be taken first.
    TakeEdits();
    if (index >= 0)
        mLayoutNames.Select(index);
    mSelectionShown = show;
    ShowData();
    ShowSelectionState();
}

// Takes three kinds of message: a layout record, an edit of the layout name list and an entry of
// the type list. Any of them may come before the controls are made; the data is then only kept.
void KxwxPSOSheetLayoutDialog::DoMessage(const KxMessage& message)
{
    TakeEdits();
    switch (message.GetCmd()) {
    case CmdPSOLayout: {
        if (message.GetStr().isEmpty())
            return;
        KxDataBase db;
        if (!KxReadLibraryRecord("Sheet layout record", message.GetStr(), db, "ignored"))
            return;
        // Read with the type list of now, as the grid would show it now.
        mLayout = PSOReadSheetLayout(db, TypeNames());
        mLayoutArrived = true;
        // A record without a layout empties the grid in ShowLayout but leaves the name as it was.
        if (mLayout.hasLayout)
            mName = mLayout.name;
        if (IsContentMade()) {
            ShowData();
            ShowLayout();
        }
        return;
    }
    case CmdItemUpdate:
        // List edits carry the command of the list they are meant for; those for other lists are
        // passed over.
        if (message.GetData() != CmdPSOLayout)
            return;
        mLayoutNames.Edit(message.GetData2(), message.GetStr());
        ShowData();
        return;
    case CmdTestChart: {
        // A data value of -2 empties the type list, and any other value adds one entry at its end.
        // A refill is therefore one clearing message followed by one message per entry.
        if (message.GetData() == -2) {
            mTypes.Edit(kKxListClear, KxString());
        } else {
            const bool separator = message.GetStr().cmp("MediaSeparator") == 0;
            // The count before the edit is the index the new entry gets: with three entries
            // present it is 3, and the separator mark goes to that same index.
            const int index = mTypes.Count();
            mTypes.Edit(index, separator ? SeparatorText() : message.GetStr());
            if (separator)
                mTypes.SetItemNumber(index, kSeparatorEntry);
        }
        ShowData();
        // The list comes anew (after a save, for one): the field keeps
        // showing the row's own type, which an edit writes back.
        if (mGrid != nullptr)
            DisplayRowType(mGrid->GetGridCursorRow());
        return;
    }
    default:
        return;
    }
}

// When OfferSave returns false the editor stays open with its edits. The position is stored before
// hiding, while the window is still on screen.
void KxwxPSOSheetLayoutDialog::OnClose(wxCloseEvent&)
{
    TakeEdits();
    if (!OfferSave())
        return;
    if (IsShown()) {
        SavePosition();
        Show(false);
    }
}

// True means the caller may drop the grid's contents: nothing was modified, the person answered
// no, or the save succeeded.
bool KxwxPSOSheetLayoutDialog::OfferSave()
{
    if (!IsModified())
        return true;
    // The guard has to exist before the question is asked, as messages from the library can still
    // come in while the question is open.
    const KxwxFlowGuard flow(this);
    const int answer = KxwxMessageDialog(this, Translated("PSOSaveQuestion", "Save changes?"),
                                         PSOText("PSOSaveQuestionLbl"), wxYES_NO | wxICON_QUESTION,
                                         wxDefaultPosition);
    // Closed or quit by the library meanwhile: nothing is saved.
    if (!flow.GoesOn())
        return false;
    // DoSave runs only on yes, and its false, for a refused name for example, is passed on so that
    // the edits are kept.
    return answer != wxID_YES || DoSave();
}

bool KxwxPSOSheetLayoutDialog::RequestSelectedLayout()
{
    const int index = mLayoutNames.Selected();
    // Noted before the call, as the index to return to when a later pick is called off. With
    // nothing selected it is -1 and the text sent is empty.
    mLoadedIndex = index;
    return Call(KxMessage(CmdPSOLayout, GetRefID(), index, mLayoutNames.ItemText(index), 0))
        .GoesOn();
}

void KxwxPSOSheetLayoutDialog::OnLayoutPicked()
{
    // The name is kept rather than the index, since a save in OfferSave has the list sent again.
    // If "B" is picked at index 1 and the save adds an entry before it, "B" is then at index 2 and
    // index 1 is another layout.
    const KxString pickedName = mLayoutNames.SelectedText();
    if (!OfferSave()) {
        // The grid still holds the layout loaded earlier, so the choice goes back to that one.
        mLayoutNames.Select(mLoadedIndex);
        ShowData();
        return;
    }
    // A save has filled the list anew and selected the saved layout.
    if (!pickedName.isEmpty()) {
        mLayoutNames.SelectText(pickedName, true);
        // Must come before the request: the answer enters through DoMessage, whose TakeEdits reads
        // the selection from the control and would bring back the old one.
        ShowData();
    }
    RequestSelectedLayout();
    UpdateCompareDB();
}

// Separators are included, so that position i in the result is entry i of the type choice.
std::vector<KxString> KxwxPSOSheetLayoutDialog::TypeNames() const
{
    std::vector<KxString> names;
    for (int i = 0; i < mTypes.Count(); ++i) names.push_back(mTypes.ItemText(i));
    return names;
}

// The grid is the only place with the current rows; mLayout keeps what the library last sent and
// does not follow edits.
std::vector<PSOLayoutRow> KxwxPSOSheetLayoutDialog::GridRows() const
{
    std::vector<PSOLayoutRow> rows;
    for (int r = 0; r < mGrid->GetNumberRows(); ++r)
        rows.push_back(PSOLayoutRow{wxStringToKxString(mGrid->GetCellValue(r, 0)),
                                    wxStringToKxString(mGrid->GetCellValue(r, 1)),
                                    wxStringToKxString(mGrid->GetCellValue(r, 2))});
    return rows;
}

// The one way from the editor to a record, used for comparing as well as for saving, so both see
// the same form. The name comes from the field and not from mName. Without a grid the record is
// left untouched.
void KxwxPSOSheetLayoutDialog::GridToDB(KxDataBase* db) const
{
    if (db == nullptr || mGrid == nullptr)
        return;
    KxwxItem name(const_cast<KxwxPSOSheetLayoutDialog*>(this), kPSOLayoutName);
    PSOWriteSheetLayout(*db, name.GetText(), GridRows(), TypeNames());
}

void KxwxPSOSheetLayoutDialog::WriteRow(int row, const PSOLayoutRow& values)
{
    const KxString cells[kColumns] = {values.page, values.typeName, values.description};
    for (int column = 0; column < kColumns; ++column) WriteCell(row, column, cells[column]);
}

void KxwxPSOSheetLayoutDialog::WriteCell(int row, int column, const KxString& text)
{
    mGrid->SetCellValue(row, column, KxStringTowxString(text));
    mGrid->SetCellAlignment(row, column, wxALIGN_LEFT, wxALIGN_CENTRE);
}

// Replaces all rows by those of mLayout. Both callers make sure that the controls exist, as the
// grid is used here without a check.
void KxwxPSOSheetLayoutDialog::ShowLayout()
{
    if (mGrid->GetNumberRows() > 0)
        mGrid->DeleteRows(0, mGrid->GetNumberRows());
    mGrid->SetBackgroundColour(GetBGColour());
    mGrid->SetDefaultCellBackgroundColour(GetBGColour());
    mGrid->SetLabelBackgroundColour(GetBGColour());
    if (mLayout.hasLayout) {
        int row = 0;
        for (const PSOLayoutRow& values : mLayout.rows) {
            mGrid->InsertRows(row, 1);
            mGrid->SetRowLabelValue(row, wxString::Format("%d", row + 1));
            WriteRow(row, values);
            for (int column = 0; column < kColumns; ++column)
                mGrid->SetCellBackgroundColour(row, column, GetBGColour());
            ++row;
        }
        UpdateGrid(true, true);
    }
    // Comes after UpdateGrid, which clears the selection. An empty grid fails the range check in
    // DoSelectRow, and the fields then keep what they showed.
    DoSelectRow(0);
    UpdateControls();
}

// Sets both the selection and the cursor, as they serve different ends: OnDialog writes edits to
// the cursor's row, while deleting a row also requires it to be selected.
void KxwxPSOSheetLayoutDialog::DoSelectRow(int row)
{
    if (row < 0 || row >= mGrid->GetNumberRows())
        return;
    DoDisplayRow(row);
    mGrid->ClearSelection();
    mShiftClicked = false;
    mGrid->SelectRow(row);
    mGrid->SetGridCursor(row, 0);
}

void KxwxPSOSheetLayoutDialog::DoDisplayRow(int row)
{
    if (row < 0 || row >= mGrid->GetNumberRows())
        return;
    const long page = wxStringToKxString(mGrid->GetCellValue(row, 0)).atol();
    // The cell counts pages from 1 and the control from 0: a cell of 3 shows entry 2. A number of
    // 0 or less shows entry 0.
    KxwxItem(this, kPSOLayoutPage).SetValue(page > 0 ? static_cast<int>(page - 1) : 0);
    DisplayRowType(row);
    PSOShowLibraryText(this, kPSOLayoutDescription,
                       wxStringToKxString(mGrid->GetCellValue(row, 2)));
}

void KxwxPSOSheetLayoutDialog::DisplayRowType(int row)
{
    if (row < 0 || row >= mGrid->GetNumberRows())
        return;
    // The search minds case, and a type that is not in the list gives -1, which selects none.
    mTypes.Select(mTypes.FindString(mGrid->GetCellValue(row, 1), true));
    mTypes.ShowIn(this, kPSOLayoutType);
}

bool KxwxPSOSheetLayoutDialog::RowBlockSelected() const
{
    // The toolkit counts a row selected here as a block of its own, so a
    // block is the person's only when Shift was held or it spans rows.
    const wxGridCellCoordsArray tops = mGrid->GetSelectionBlockTopLeft();
    const wxGridCellCoordsArray bottoms = mGrid->GetSelectionBlockBottomRight();
    if (tops.IsEmpty())
        return false;
    if (mShiftClicked)
        return true;
    // A block from row 2 to row 4 counts as the person's, one from row 2 to row 2 does not.
    for (size_t i = 0; i < tops.size() && i < bottoms.size(); ++i)
        if (tops[i].GetRow() != bottoms[i].GetRow())
            return true;
    return false;
}

bool KxwxPSOSheetLayoutDialog::IsModified() const
{
    if (mGrid == nullptr)
        return false;  // never shown nor filled: nothing edited
    // Compares the written text of both records, so a change of name, cell or row order counts,
    // and an edit that was undone by hand does not.
    KxDataBase grid;
    GridToDB(&grid);
    // An empty compare copy counts too: rows added to an empty editor are
    // edits like any other.
    return grid.WriteToString().cmp(mCompareDB.WriteToString()) != 0;
}

void KxwxPSOSheetLayoutDialog::UpdateCompareDB()
{
    // MergeDB adds to what is there, so the old copy is emptied first; rows since deleted would
    // otherwise remain in it.
    mCompareDB.Clear();
    KxDataBase grid;
    GridToDB(&grid);
    mCompareDB.MergeDB(&grid, false, false);
}

// True also when there was nothing to send. The name and the types are checked only when the grid
// has rows. A failed save returns before UpdateCompareDB, so the edits still count as unsaved.
bool KxwxPSOSheetLayoutDialog::DoSave()
{
    const KxString name = KxwxItem(this, kPSOLayoutName).GetText();
    if (mGrid->GetNumberRows() > 0) {
        KxString refusal;
        const char* problem = PSOLayoutNameProblem(name);
        // A row index from 0, negative when every row has a type. The message counts from 1 like
        // the row labels, so index 2 is reported as 3. A problem with the name is reported first.
        const int untyped = PSOLayoutRowWithoutType(GridRows());
        if (*problem != '\0')
            refusal = Translated(problem, PSOLayoutProblemText(problem));
        else if (untyped >= 0)
            refusal = Translated(kPSOLayoutRowNoType, PSOLayoutProblemText(kPSOLayoutRowNoType))
                          .replace("%d", KxString::printf("%d", untyped + 1), false);
        if (!refusal.isEmpty()) {
            KxwxMessageDialog(this, refusal, PSOText("PSO Sheet Layout"), wxOK | wxICON_WARNING,
                              wxDefaultPosition);
            return false;
        }
    }
    KxDataBase record;
    GridToDB(&record);
    if (record.GetCount() > 0 && record.GetIndexedDB(0) != nullptr) {
        // The library may quit or close the editor in its answer to any of
        // these: nothing is saved then, and the editor is left as it was.
        const KxMessage calls[] = {
            KxMessage(CmdPSOLayout, GetRefID(), kStoreLayout, record.WriteToString(), 0),
            KxMessage(CmdPSOLayoutsSave, GetRefID(), 0, KxString(), 0),
            KxMessage(CmdPSOLayout, GetRefID(), kListRequest, KxString(), 0),
        };
        // Sent in this order so that the list requested last already includes the stored layout.
        // The first call after which the flow may not go on ends the save.
        for (const KxMessage& call : calls) {
            if (!Call(call).GoesOn())
                return false;
        }
        // The list has been sent anew, so the saved layout is looked up by name, and its new index
        // becomes the one to return to.
        mLayoutNames.SelectText(name, false);
        mLoadedIndex = mLayoutNames.Selected();
        ShowData();
    }
    UpdateCompareDB();
    return true;
}

// Only asks the library to delete. The list and the grid change when its messages arrive in
// DoMessage, not here.
void KxwxPSOSheetLayoutDialog::DoDelete(int index)
{
    if (!Call(KxMessage(CmdPSOLayoutDelete, GetRefID(), index, KxString(), 0)).GoesOn())
        return;
    UpdateControls();
}

// A row outside the grid, such as the -1 from OnDialog, appends an empty row. Otherwise the
// fields' values go into a new row above the given one: for row 2 the new row is 2 and the old one
// moves to 3.
void KxwxPSOSheetLayoutDialog::DoSaveRow(int row)
{
    if (row < 0 || row >= mGrid->GetNumberRows()) {
        mGrid->AppendRows(1);
        UpdateControls();
        return;
    }
    // Read before the insert, because InputRow may fall back on the type cell of this row, which
    // would then belong to the new, empty row.
    const PSOLayoutRow copy = InputRow(row);
    mGrid->InsertRows(row, 1);
    mGrid->SetRowLabelValue(row, wxString::Format("%d", row + 1));
    WriteRow(row, copy);
    UpdateGrid(true, true);
    mGrid->SelectRow(row);
    mGrid->SetGridCursor(row, 0);
}

void KxwxPSOSheetLayoutDialog::DoDeleteRow(int row)
{
    if (row >= 0 && row < mGrid->GetNumberRows())
        mGrid->DeleteRows(row, 1);
    UpdateGrid(true, true);
    // The fields show the row the cursor has moved to: left showing the
    // deleted one, the next edit would write them into a row they never
    // came from. That row is not selected: a second click on the button
    // deletes nothing until a row is picked.
    const int shown = PSORowShownAfterDelete(mGrid->GetGridCursorRow(), mGrid->GetNumberRows());
    // The cursor and the fields must name the same row, since the next edit is written to the
    // cursor's row.
    if (shown >= 0) {
        mGrid->SetGridCursor(shown, 0);
        DoDisplayRow(shown);
    } else {
        ShowNoRow();
    }
    UpdateControls();
}

void KxwxPSOSheetLayoutDialog::ShowNoRow()
{
    KxwxItem(this, kPSOLayoutPage).SetValue(-1);
    mTypes.Select(-1);
    mTypes.ShowIn(this, kPSOLayoutType);
    KxwxItem(this, kPSOLayoutDescription).ChangeText(KxString(), KxString());
}

// Moves a row by deleting it and inserting its copy at the target. With three rows, row 1 moved by
// +1 goes to 2, which is the end of the two rows left, so the insert appends. Row 2 moved by +1
// has no target and stays; row 0 moved by -1 is put back at 0.
void KxwxPSOSheetLayoutDialog::DoMove(int row, int delta)
{
    const int target = std::max(row + delta, 0);
    if (row >= 0 && row < mGrid->GetNumberRows() && target < mGrid->GetNumberRows()) {
        PSOLayoutRow values{wxStringToKxString(mGrid->GetCellValue(row, 0)),
                            wxStringToKxString(mGrid->GetCellValue(row, 1)),
                            wxStringToKxString(mGrid->GetCellValue(row, 2))};
        mGrid->DeleteRows(row, 1);
        mGrid->InsertRows(target, 1);
        WriteRow(target, values);
        DoSelectRow(target);
    }
    // Clears the selection made above, but the cursor stays on the moved row, so another click on
    // the button moves the same row again.
    UpdateGrid(true, true);
}

void KxwxPSOSheetLayoutDialog::UpdateControls()
{
    // Depends only on how many layouts and types are held, so it has to run again after either
    // list has changed.
    const PSOLayoutEditorEnabled enabled =
        PSOLayoutEditorEnabling(mLayoutNames.Count(), mTypes.Count());
    KxwxItem(this, kPSOLayoutChoice).Enable(enabled.layoutChoice);
    KxwxItem(this, kPSOLayoutDelete).Enable(enabled.layoutDelete);
    KxwxItem(this, kPSOLayoutType).Enable(enabled.typeChoice);
}

void KxwxPSOSheetLayoutDialog::UpdateGrid(bool clearSelection, bool autoSize)
{
    if (clearSelection) {
        mGrid->ClearSelection();
        // Reset together with the selection: a flag left over would make RowBlockSelected take a
        // single selected row for a block.
        mShiftClicked = false;
    }
    if (autoSize) {
        // With false the calculated widths do not become minimum widths, so those from InitGrid
        // remain. The headings are fitted afterwards, as this call sizes the columns anew.
        mGrid->AutoSizeColumns(false);
        FitColumnsToLabels(mGrid);
        mGrid->AutoSizeRows(false);
    }
    PSOSheetSelectLayoutSizer->Layout();
}

void KxwxPSOSheetLayoutDialog::OnCellSelect(wxGridEvent& event)
{
    TakeEdits();
    DoSelectRow(event.GetRow());
    // Set after DoSelectRow, which clears it.
    mShiftClicked = event.ShiftDown();
    // In the order of the grid's columns, as it is indexed by the clicked column. A click on a row
    // label has column -1 and moves no focus.
    static const int kInputOfColumn[kColumns] = {kPSOLayoutPage, kPSOLayoutType,
                                                 kPSOLayoutDescription};
    const int column = event.GetCol();
    if (column >= 0 && column < kColumns)
        KxwxItem(this, kInputOfColumn[column]).SetFocus();
    // Lets the grid handle the click itself as well.
    event.Skip();
}

void KxwxPSOSheetLayoutDialog::OnDialog(wxCommandEvent& event)
{
    // This alone deals with typing in the name field, whose id ends in the default case below.
    TakeEdits();
    const int row = mGrid->GetGridCursorRow();
    switch (event.GetId()) {
    case kPSOLayoutChoice:
        OnLayoutPicked();
        return;
    case kPSOLayoutSave:
        DoSave();
        UpdateControls();
        return;
    case kPSOLayoutDelete:
        DoDelete(mLayoutNames.Selected());
        UpdateControls();
        return;
    case kPSOLayoutRowUp:
        DoMove(row, -1);
        return;
    case kPSOLayoutRowDown:
        DoMove(row, +1);
        return;
    case kPSOLayoutRowAdd:
        // With a block selected the new row is a copy placed above the cursor's row; with -1 an
        // empty row is added at the end.
        DoSaveRow(RowBlockSelected() ? row : -1);
        return;
    case kPSOLayoutRowDelete:
        if (mGrid->IsInSelection(row, 0))
            DoDeleteRow(row);
        return;
    case kPSOLayoutType:
        // A separator names no type, so the choice goes back to the index kept from the last field
        // edit and no cell is written.
        if (mTypes.ItemNumber(mTypes.Selected()) == kSeparatorEntry) {
            mTypes.Select(mLastTypeIndex);
            ShowData();
            return;
        }
        break;
    case kPSOLayoutPage:
    case kPSOLayoutDescription:
        break;
    default:
        return;
    }
    // With an empty grid there is no row to write to, and the input stays in the fields only.
    if (row < 0 || row >= mGrid->GetNumberRows())
        return;
    // Reached only after the separator case has returned, so a pick that was turned down is not
    // what gets kept.
    mLastTypeIndex = mTypes.Selected();
    // Only the edited field: the others may not show the row's own values
    // (a type the list does not hold shows as none).
    const PSOLayoutRow input = InputRow(row);
    if (event.GetId() == kPSOLayoutPage)
        WriteCell(row, kPageColumn, input.page);
    else if (event.GetId() == kPSOLayoutType)
        WriteCell(row, kTypeColumn, input.typeName);
    else
        WriteCell(row, kDescriptionColumn, input.description);
}

// The row must exist, because its type cell is read when no type is selected; both callers check
// the range first.
PSOLayoutRow KxwxPSOSheetLayoutDialog::InputRow(int row) const
{
    auto* self = const_cast<KxwxPSOSheetLayoutDialog*>(this);
    KxwxItem page(self, kPSOLayoutPage);
    // A type the list does not hold shows as none; the row keeps it.
    const int typeIndex = mTypes.Selected();
    const KxString typeName = typeIndex >= 0 ? mTypes.ItemText(typeIndex)
                                             : wxStringToKxString(mGrid->GetCellValue(row, 1));
    return PSOLayoutRow{page.GetIndexedText(page.GetValue()), typeName,
                        KxwxItem(self, kPSOLayoutDescription).GetText()};
}
