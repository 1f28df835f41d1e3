// What the sheet layout editor and the job processing dialog decide without
// a window: the job's sheets and rows per sheet, which navigation buttons
// are usable and which row each asks the library for, the row list and the
// sheet layout record read and written, which layout names can be stored,
// and the settings' data folder.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "KxDataBase.h"
#include "KxString.h"

// ---------------------------------------------------------------- job processing

// A job header may say 0 sheets or fewer (or nothing readable); such a job
// still has one sheet, so rows per sheet never divide by zero.
int32_t PSOSheetCount(int32_t numberOfSheets);

// Where job processing stands: N sheets (as the header said, -1 before a
// header), the current sheet s (1-based), R rows per sheet (-1 before a row
// list) and the grid's row count.
struct PSOJobPosition {
    int32_t sheets = -1;
    int32_t sheet = 1;
    int32_t rowsPerSheet = -1;
    int32_t rowCount = 0;
};

// R of a row list: every sheet has the same number of rows.
int32_t PSORowsPerSheet(int32_t rowCount, int32_t sheets);

struct PSONavigation {
    bool previousPage = true;
    bool nextPage = true;
    bool previousSheet = true;
    bool nextSheet = true;
};
// The buttons usable at `row` of the position.
PSONavigation PSONavigationAt(const PSOJobPosition& position, int32_t row);

enum class PSOMove { kPreviousSheet, kPreviousPage, kNextPage, kNextSheet };
// The row to ask the library for (8131) when the button is pressed at
// `row`; none for "next page" at the job's last wedge (row + 1 >= N x R).
// Sheets move by R rows within the grid (0 without rows); "previous page"
// asks for the row before, unlimited: -1 at row 0, -2 without a current row.
std::optional<int32_t> PSORequestedRow(PSOMove move, const PSOJobPosition& position, int32_t row);

// One wedge row of the library's row list (JobRowsDB).
struct PSOJobRow {
    KxString sheet;
    KxString page;
    KxString typeName;
    KxString description;
    int32_t status = -1;  // 1: measured and OK
};
// The rows in their order; an entry without a sub data base is no row and
// is skipped, so the grid's rows stay the library's wedges in order.
std::vector<PSOJobRow> PSOReadJobRows(const KxDataBase& list);

// ---------------------------------------------------------------- sheet layouts

// One row of a sheet layout as the editor's grid shows it.
struct PSOLayoutRow {
    KxString page;
    KxString typeName;
    KxString description;
};

// What the sheet layout editor enables: the layout choice and its delete
// button while the library lists a layout, the type choice while its list
// holds an entry. Nothing else is ever disabled: without a row the page and
// description fields stay usable, and an edit reaches no row.
struct PSOLayoutEditorEnabled {
    bool layoutChoice = false;
    bool layoutDelete = false;
    bool typeChoice = false;
};
PSOLayoutEditorEnabled PSOLayoutEditorEnabling(int layoutNames, int types);

// The row the editor's fields show once a row is deleted: the row the grid
// cursor stands on, within the rows left (an edit writes into it); -1 when
// no row is left.
int PSORowShownAfterDelete(int cursorRow, int rowCount);

// The SheetLayoutDB record of a layout: entry "<name>/<i>/" per row with
// "Page", "Type" (index of the type name in `types`, -1 when none is
// exactly it), "TypeName" and "Description", in this order.
void PSOWriteSheetLayout(KxDataBase& record, const KxString& name,
                         const std::vector<PSOLayoutRow>& rows, const std::vector<KxString>& types);

struct PSOSheetLayout {
    bool hasLayout = false;  // the first entry has rows (a sub data base)
    KxString name;
    std::vector<PSOLayoutRow> rows;
};
// The first entry of the record; rows in their stored order, entries
// without a sub data base skipped. A row without "TypeName" takes the type
// list's entry "Type" (empty outside the list).
PSOSheetLayout PSOReadSheetLayout(const KxDataBase& record, const std::vector<KxString>& types);

// Why a layout name cannot be stored: the translation key of the message,
// or empty when it can. The name is a path of the record, so it can be
// neither empty nor hold '/', and the record text gives '#', '{', '}' and
// '<' at the start of a name, and the name "_DBInfo", meanings of their own.
const char* PSOLayoutNameProblem(const KxString& name);
// The first row that names no wedge type, -1 when every row names one: a
// job made from such a layout would have a row without a chart. A type
// that the editor's list does not hold is still a type.
int PSOLayoutRowWithoutType(const std::vector<PSOLayoutRow>& rows);
// The translation key of the message on such a row; the text holds "%d"
// for the row's number from 1.
constexpr const char* kPSOLayoutRowNoType = "PSOLayoutRowNoType";
// The English text of a key of the two above.
const char* PSOLayoutProblemText(const char* key);

// ---------------------------------------------------------------- settings

// The data folder a person gave, as an absolute path: a relative one is
// taken below `startFolder` (the folder the program was started in, not
// the one it works in). Empty stays empty.
KxString PSOAbsoluteFolder(const KxString& folder, const KxString& startFolder);
