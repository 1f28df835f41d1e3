/*
 * Shows the wedges of a PSO job in a grid and walks the user through them, with the library in
 * charge of the current position. Library messages arrive in DoMessage: a header sets the sheet
 * count, a row list fills the grid, and later messages move the selection or update the status.
 * Buttons and cell clicks don't move the selection themselves; they send a row request, and the
 * library's answer selects the row. Calls to the library may be answered by messages before they
 * return, so members are set before calling out. The header has to precede the rows, because the
 * rows per sheet are worked out from the sheet count.
 */
#include "KxwxPSOJobProcessingDialog.h"

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/statbmp.h>

#include "KxDataBase.h"
#include "KxDebug.h"
#include "KxLibraryRecord.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxObject.h"
#include "KxPSORecords.h"
#include "KxwxItem.h"
#include "KxwxPSOBitmaps.h"
#include "KxwxPSOJobLayouts_wdr.h"
#include "KxwxPSOShared.h"
#include "KxwxTools.h"

namespace {

constexpr int kColumns = 4;
// A bit in the flags of CmdPSOWedgeStatus, not a value to compare with: flags 3 contain it, flags
// 1 don't.
constexpr int32_t kWedgeComplete = 2;
// Compared as a whole value, unlike the bit above.
constexpr int32_t kRowOK = 1;
// Second number of an outgoing CmdPSOWedgeRow. In the incoming message of the same name that place
// holds the sheet.
constexpr int32_t kRequestRow = 1;
// Both are picture indices for PSOIndicatorBitmapFunc.
constexpr unsigned long kIndicatorComplete = 1;
constexpr unsigned long kIndicatorIncomplete = 2;

wxColour RowOKColour()
{
    const PSORGBA c = PSOParseColour(
        KxLanguage::Instance()->GetString("PSOJobRowOKBackgroundColour", "90,220,90,200"));
    return wxColour(c.red, c.green, c.blue, c.alpha);
}

KxString LabelText(const char* key)
{
    KxString text = PSOText(key);
    text += ":";
    return text;
}

}  // namespace

// The wxID_ANY entries send all buttons and check boxes to OnDialog, which tells them apart by id.
// It never calls Skip(), so these events end there and don't go on to the base class.
wxBEGIN_EVENT_TABLE(KxwxPSOJobProcessingDialog, KxwxModalDialog)
    EVT_GRID_CELL_LEFT_CLICK(KxwxPSOJobProcessingDialog::OnCellSelect)
    EVT_GRID_LABEL_LEFT_CLICK(KxwxPSOJobProcessingDialog::OnCellSelectIgnore)
    EVT_GRID_RANGE_SELECT(KxwxPSOJobProcessingDialog::OnRangeSelectIgnore)
    EVT_BUTTON(wxID_ANY, KxwxPSOJobProcessingDialog::OnDialog)
    EVT_CHECKBOX(wxID_ANY, KxwxPSOJobProcessingDialog::OnDialog)
wxEND_EVENT_TABLE()

KxwxPSOJobProcessingDialog::KxwxPSOJobProcessingDialog(wxWindow* parent, long refID)
    : KxwxModalDialog(static_cast<int32_t>(refID), parent, wxID_ANY, PSOTitle("PSO Job Processing"),
                      wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOJobProcessingDialog")
{
    // The controls exist only after this call, so the lookups below have to follow it.
    PSOJobProcessingDialogFunc(this, true, true);
    mGrid = dynamic_cast<wxGrid*>(FindWindow(kPSOJobGrid));
    if (mGrid == nullptr)
        throw KxError(KxErr::UnexpectedErr, "", __FILE__, __LINE__);
    KxwxItem(this, kPSOJobIndicator).Show(false);
}

void KxwxPSOJobProcessingDialog::Init()
{
    // InitGrid appends its columns to those already there, so Init is meant to run once per
    // dialog.
    InitGrid();
    mCustomer = KxString();
    mMachine = KxString();
    // -1 stands for not known yet: the header brings the sheet count, the row list the rows per
    // sheet.
    mSheets = -1;
    mRowsPerSheet = -1;
    mSheet = 1;
    mAutosave = true;
    // The box shows what the dialog does from the start, not only after
    // the library's first word on autosave.
    KxwxItem(this, kPSOJobAutosave).SetBool(mAutosave);
    DoTranslation();
    // Fitting waits for the translation, since the texts decide how wide the controls need to be.
    Fit();
    RestorePosition(KxString());
}

void KxwxPSOJobProcessingDialog::InitGrid()
{
    mGrid->AppendCols(kColumns);
    // Width 0 hides the row labels, although DBToGrid still numbers them.
    mGrid->SetRowLabelSize(0);
    const char* labels[kColumns] = {"Sheet", "Page", "Type", "Description"};
    for (int column = 0; column < kColumns; ++column)
        mGrid->SetColLabelValue(column, KxStringTowxString(PSOText(labels[column])));
    // With true the widths found here also become the columns' minimum, so later fits can't shrink
    // a column below its heading.
    mGrid->AutoSizeColumns(true);
    mGrid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    mGrid->EnableCellEditControl(false);
    mGrid->EnableEditing(false);
    mGrid->EnableDragGridSize(false);
    mGrid->EnableDragColSize(false);
    mGrid->EnableDragRowSize(false);
    // Without the cell frame, the selected row is the only mark of the current position.
    mGrid->SetCellHighlightPenWidth(0);
    mGrid->SetCellHighlightROPenWidth(0);
    mGrid->SetBackgroundColour(GetBGColour());
    mGrid->SetDefaultCellBackgroundColour(GetBGColour());
    mGrid->SetLabelBackgroundColour(GetBGColour());
    // Clears the texts the layout created these fields with, so that none shows before a row is
    // selected.
    for (int id : {kPSOJobSheet, kPSOJobPage, kPSOJobWedge, kPSOJobDescription})
        KxwxItem(this, id).SetText(KxString(), KxString());
    Layout();
}

void KxwxPSOJobProcessingDialog::DoTranslation()
{
    const struct {
        int id;
        const char* key;
    } labels[] = {{kPSOJobSheetLabel, "Sheet"},
                  {kPSOJobWedgeLabel, "Wedge"},
                  {kPSOJobPageLabel, "Page"},
                  {kPSOJobDescriptionLabel, "Description"}},
      tips[] = {{kPSOJobPreviousSheet, "Previous sheet"},
                {kPSOJobPreviousPage, "Previous page"},
                {kPSOJobNextPage, "Next page"},
                {kPSOJobNextSheet, "Next sheet"}};
    for (const auto& label : labels)
        KxwxItem(this, label.id).SetText(LabelText(label.key), KxString());
    for (const auto& tip : tips) KxwxItem(this, tip.id).SetToolTip(tip.key, tip.key);
    KxwxItem(this, kPSOJobAutosave).SetText("Autosave", "Autosave");
    KxwxItem(this, kPSOJobAutosave)
        .SetToolTip("Automatically save data and go to next wedge, after measuring completed",
                    "AutosaveTip");
    KxwxItem(this, kPSOJobSaveAndNext).SetText("Save and go to next", "Save and go to next");
}

PSOJobPosition KxwxPSOJobProcessingDialog::Position() const
{
    // Put together afresh for each navigation decision, with the row count read from the grid
    // itself. The values must stay in the field order of PSOJobPosition.
    return PSOJobPosition{mSheets, mSheet, mRowsPerSheet, mGrid->GetNumberRows()};
}

void KxwxPSOJobProcessingDialog::DoMessage(const KxMessage& message)
{
    switch (message.GetCmd()) {
    // These commands end here and don't reach the base class.
    case CmdInfoMessage:
    case CmdAlertMessage:
    case CmdErrorMessage:
    case CmdTestChart:
        return;
    case CmdPSOJobHeader:
        DoJobHeader(message.GetStr());
        return;
    case CmdPSOJobRows: {
        if (message.GetStr().isEmpty())
            return;
        KxDataBase list;
        if (!KxReadLibraryRecord("PSO job rows", message.GetStr(), list, "ignored"))
            return;
        DBToGrid(list);
        // With an empty list row 0 is out of range, so DoSelectRow does nothing and no row is
        // current.
        DoSelectRow(0, true);
        return;
    }
    case CmdPSOWedgeRow:
        // The message carries a row counted from 0 and a sheet counted from 1. Either may be left
        // out: a sheet of 0 or less keeps the current one, a negative row keeps the selection. The
        // sheet is taken over first because selecting the row updates the navigation buttons,
        // which depend on it. Row 4 with sheet 3 of 10 shows "3/10" and selects the fifth row.
        if (message.GetData2() > 0) {
            mSheet = message.GetData2();
            ShowSheet();
        }
        if (message.GetData() >= 0)
            DoSelectRow(message.GetData(), true);
        return;
    case CmdPSOWedgeStatus:
        DoWedgeStatus(message.GetData());
        return;
    case CmdPSORowStatus:
        UpdateWedgeStatus(message.GetData(), message.GetData2());
        return;
    case CmdPSOAutosave:
        // Comes from the library, so the box is only updated; telling the library is left to
        // OnDialog, when the user clicks.
        mAutosave = message.GetData() == 1;
        KxwxItem(this, kPSOJobAutosave).SetBool(mAutosave);
        return;
    default:
        KxwxWinBase::DoMessage(message);
        return;
    }
}

void KxwxPSOJobProcessingDialog::ShowSheet()
{
    KxwxItem(this, kPSOJobSheet)
        .SetText(KxString::printf("%d/%d", static_cast<int>(mSheet), static_cast<int>(mSheets)),
                 KxString());
}

void KxwxPSOJobProcessingDialog::DoJobHeader(const KxString& text)
{
    // An empty or unreadable header leaves the previous job's data in place.
    if (text.isEmpty())
        return;
    KxDataBase header;
    if (!KxReadLibraryRecord("PSO job header", text, header, "ignored"))
        return;
    const KxString name = header.GetString("Name", KxString());
    mCustomer = header.GetString("Customer", KxString());
    mMachine = header.GetString("Machine", KxString());
    // A job has at least one sheet, whatever the header says.
    mSheets = PSOSheetCount(header.GetInt("NumberOfSheets", 1));
    mSheet = 1;
    // The old figure belongs to the previous job; DBToGrid sets it again when the new rows arrive.
    mRowsPerSheet = -1;
    SetTitle(KxStringTowxString(
        KxString::printf("%s/%s/%s", mCustomer.c_str(), mMachine.c_str(), name.c_str())));
}

void KxwxPSOJobProcessingDialog::DBToGrid(const KxDataBase& list)
{
    // Freezes only if nobody else has, and thaws only its own freeze, so a caller that froze the
    // grid keeps it frozen.
    const bool freeze = !mGrid->IsFrozen();
    if (freeze)
        mGrid->Freeze();
    if (mGrid->GetNumberRows() > 0)
        mGrid->DeleteRows(0, mGrid->GetNumberRows());
    // Entries without rows are skipped, so grid rows are counted apart from
    // the list's entries and stay the library's wedges in order.
    const std::vector<PSOJobRow> rows = PSOReadJobRows(list);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        mGrid->AppendRows(1);
        mGrid->SetRowLabelValue(row, wxString::Format("%d", row + 1));
        const KxString cells[kColumns] = {rows[i].sheet, rows[i].page, rows[i].typeName,
                                          rows[i].description};
        for (int column = 0; column < kColumns; ++column)
            mGrid->SetCellValue(row, column, KxStringTowxString(cells[column]));
        // The row must already be appended, as UpdateWedgeStatus ignores rows outside the grid.
        UpdateWedgeStatus(row, rows[i].status);
    }
    mRowsPerSheet = PSORowsPerSheet(static_cast<int32_t>(rows.size()), mSheets);
    // Drops the current row as well, since its number referred to the old list; a caller has to
    // select a row afterwards.
    UpdateGrid(true, true);
    if (freeze)
        mGrid->Thaw();
}

void KxwxPSOJobProcessingDialog::UpdateGrid(bool clearSelection, bool autoSize)
{
    if (clearSelection) {
        mGrid->ClearSelection();
        mCurrentRow = -1;
    }
    if (autoSize) {
        // False leaves the minimum widths alone, so a long entry in one list doesn't keep the
        // columns wide for the next.
        mGrid->AutoSizeColumns(false);
        mGrid->AutoSizeRows(false);
    }
    Layout();
}

void KxwxPSOJobProcessingDialog::UpdateWedgeStatus(int row, int status)
{
    // The row number can come straight from a library message, so it is checked against the grid.
    if (row < 0 || row >= mGrid->GetNumberRows())
        return;
    // SetRowAttr takes over this reference, so it isn't released here, and each row gets an
    // attribute of its own. It replaces the one the row had before.
    auto* attribute = new wxGridCellAttr();
    attribute->SetBackgroundColour(status == kRowOK ? RowOKColour() : GetBGColour());
    mGrid->SetRowAttr(row, attribute);
    mGrid->Refresh();
}

void KxwxPSOJobProcessingDialog::DoSelectRow(int row, bool notify)
{
    if (row < 0 || row >= mGrid->GetNumberRows())
        return;
    DoDisplayRow(row);
    mGrid->ClearSelection();
    // Set before the library is called below, because its answer may arrive inside that call and
    // use the current row.
    mCurrentRow = row;
    mGrid->SetGridCursor(row, 0);
    mGrid->MakeCellVisible(row, 0);
    mGrid->SelectRow(row);
    // Selected text takes the row's own background colour, so a row that is done can still be told
    // from an open one while selected.
    mGrid->SetSelectionForeground(mGrid->GetCellBackgroundColour(row, 0));
    // If the library doesn't let the call go on, the buttons keep their previous state.
    if (notify && !Call(KxMessage(CmdTestChart, GetRefID(), 0, KxString(), 0)).GoesOn())
        return;
    UpdateControls(row);
}

void KxwxPSOJobProcessingDialog::DoDisplayRow(int row)
{
    // Reads back columns 1 to 3 in the order InitGrid gave them. Column 0 is left out because the
    // sheet counter is written by ShowSheet.
    KxwxItem(this, kPSOJobPage)
        .SetText(wxStringToKxString(mGrid->GetCellValue(row, 1)), KxString());
    KxwxItem(this, kPSOJobWedge)
        .SetText(wxStringToKxString(mGrid->GetCellValue(row, 2)), KxString());
    KxwxItem(this, kPSOJobDescription)
        .SetText(wxStringToKxString(mGrid->GetCellValue(row, 3)), KxString());
    // The new texts differ in width, so the group is arranged again.
    PSOProcSheetInfoSizer->Layout();
}

void KxwxPSOJobProcessingDialog::UpdateControls(int row)
{
    const PSONavigation state = PSONavigationAt(Position(), row);
    KxwxItem(this, kPSOJobPreviousPage).Enable(state.previousPage);
    KxwxItem(this, kPSOJobNextPage).Enable(state.nextPage);
    KxwxItem(this, kPSOJobPreviousSheet).Enable(state.previousSheet);
    KxwxItem(this, kPSOJobNextSheet).Enable(state.nextSheet);
    Layout();
}

void KxwxPSOJobProcessingDialog::RequestRow(int32_t row)
{
    if (!Call(KxMessage(CmdPSOWedgeRow, GetRefID(), row, KxString(), kRequestRow)).GoesOn())
        return;
    // The library may have answered inside the call and moved the
    // selection already; either way the current row is shown again.
    DoSelectRow(mCurrentRow, true);
}

void KxwxPSOJobProcessingDialog::GotoNextWedge(bool save)
{
    // When saving doesn't go through, the dialog stays on the wedge instead of moving past unsaved
    // data.
    if (save && !Call(KxMessage(CmdPSOWedgeSave, GetRefID(), 0, KxString(), 0)).GoesOn())
        return;
    const std::optional<int32_t> next =
        PSORequestedRow(PSOMove::kNextPage, Position(), mCurrentRow);
    // No next row means the end has been reached; the selection then stays where it is.
    if (next)
        RequestRow(*next);
}

void KxwxPSOJobProcessingDialog::DoWedgeStatus(int32_t flags)
{
    mStatusFlags = flags;
    const bool complete = (flags & kWedgeComplete) != 0;
    const char* key = complete ? "PSOStatusWedgeDataComplete" : "PSOStatusWedgeDataIncomplete";
    KxwxItem(this, kPSOJobStatus).SetText(key, key);
    auto* indicator = dynamic_cast<wxStaticBitmap*>(FindWindow(kPSOJobIndicator));
    if (indicator != nullptr)
        indicator->SetBitmap(
            PSOIndicatorBitmapFunc(complete ? kIndicatorComplete : kIndicatorIncomplete));
    KxwxItem(this, kPSOJobSaveAndNext).Enable(complete);
    Layout();
    // Comes last because the move can bring in messages for the next wedge, whose display must not
    // be overwritten by this one's. With flags 3 and autosave on, the wedge is saved and the next
    // one requested; with flags 1 the dialog waits.
    if (mAutosave && complete)
        GotoNextWedge(true);
}

void KxwxPSOJobProcessingDialog::OnDialog(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kPSOJobPreviousSheet:
        RequestRow(*PSORequestedRow(PSOMove::kPreviousSheet, Position(), mCurrentRow));
        return;
    case kPSOJobPreviousPage:
        RequestRow(*PSORequestedRow(PSOMove::kPreviousPage, Position(), mCurrentRow));
        return;
    case kPSOJobNextSheet:
        RequestRow(*PSORequestedRow(PSOMove::kNextSheet, Position(), mCurrentRow));
        return;
    case kPSOJobNextPage:
        // The same path as the save button, only without saving.
        GotoNextWedge(false);
        return;
    case kPSOJobSaveAndNext:
        GotoNextWedge(true);
        return;
    case kPSOJobAutosave:
        mAutosave = KxwxItem(this, kPSOJobAutosave).GetBool();
        Call(KxMessage(CmdPSOAutosave, GetRefID(), mAutosave ? 1 : 0, KxString(), 0)).Done();
        return;
    default:
        return;
    }
}

void KxwxPSOJobProcessingDialog::OnCellSelect(wxGridEvent& event)
{
    // Vetoed whatever the library did: the row it names is the one selected.
    Call(KxMessage(CmdPSOWedgeRow, GetRefID(), event.GetRow(), KxString(), kRequestRow)).Done();
    event.Veto();
}

void KxwxPSOJobProcessingDialog::OnCellSelectIgnore(wxGridEvent& event)
{
    // Keeps a click on a heading from selecting a column.
    event.Veto();
}

void KxwxPSOJobProcessingDialog::OnRangeSelectIgnore(wxGridRangeSelectEvent& event)
{
    event.Veto();
}

void KxwxPSOJobProcessingDialog::OnClose(wxCloseEvent&)
{
    // A library that answers the job's close with a close of the dialog
    // (8120 -3 0) finds it closing already. A hidden dialog tells it too:
    // hidden by the library's 1101, its job is still open.
    if (mClosing)
        return;
    // Clears the flag however the function is left, even by an exception, so the dialog can be
    // closed again later.
    struct Scope {
        bool& flag;
        explicit Scope(bool& f) : flag(f) { flag = true; }
        ~Scope() { flag = false; }
    } scope(mClosing);
    Call(KxMessage(CmdPSOJobOpen, GetRefID(), kKxJobClosed, KxString(), 0)).Done();
    // The dialog is hidden, not destroyed. One that is hidden already has no new position to
    // store.
    if (IsShown()) {
        SavePosition();
        Hide();
    }
}
