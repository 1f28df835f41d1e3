/*
 * Works out sheet, page and row positions with plain arithmetic, and converts between KxDataBase
 * levels and row structs. The functions keep no state: the caller passes in the position, the rows
 * and the type list each time. Sheet counts go through PSOSheetCount before they divide, bound or
 * multiply, so a count of -1 or 0 acts as one sheet. The layout writer and reader share their
 * keys, and a stored type index has meaning against the same type list alone.
 */
#include "KxPSOJobRules.h"

#include <algorithm>
#include <filesystem>
#include <string>

int32_t PSOSheetCount(int32_t numberOfSheets)
{
    return numberOfSheets < 1 ? 1 : numberOfSheets;
}

int32_t PSORowsPerSheet(int32_t rowCount, int32_t sheets)
{
    // Integer division drops a remainder: 25 rows on 2 sheets give 12 rows each, and 24 rows with
    // a sheet count of -1 give 24.
    return rowCount / PSOSheetCount(sheets);
}

PSONavigation PSONavigationAt(const PSOJobPosition& position, int32_t row)
{
    const int32_t n = PSOSheetCount(position.sheets);
    const int32_t s = position.sheet;
    PSONavigation state;
    // With n = 3, sheet 1 has a next sheet, sheet 2 has both neighbours and sheet 3 has a previous
    // one. A sheet outside 1..n gets neither.
    state.previousSheet = 2 <= s && s <= n;
    state.nextSheet = 1 <= s && s < n;
    // The row matters just at the ends of the job: on the last sheet of a grid of 24 rows, row 22
    // still has a next page and row 23 has none.
    state.previousPage = state.previousSheet || (s <= 1 && row > 0);
    state.nextPage = state.nextSheet || (s >= n && row < position.rowCount - 1);
    return state;
}

namespace {

// A row within the grid; 0 when the grid has none.
int32_t WithinGrid(int64_t row, int32_t rowCount)
{
    // An empty grid has to leave here, because std::clamp is undefined when its upper bound (-1)
    // lies below its lower bound (0).
    if (rowCount <= 0)
        return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(row, 0, rowCount - 1));
}

}  // namespace

std::optional<int32_t> PSORequestedRow(PSOMove move, const PSOJobPosition& position, int32_t row)
{
    // Held in 64 bits so that adding it to or taking it from a row cannot overflow before the
    // clamp. With R = 24 and 30 rows, row 5 back gives -19, clamped to 0, and row 10 forward gives
    // 34, clamped to 29.
    const int64_t r = position.rowsPerSheet;
    switch (move) {
    case PSOMove::kPreviousSheet:
        return WithinGrid(row - r, position.rowCount);
    case PSOMove::kNextSheet:
        return WithinGrid(row + r, position.rowCount);
    case PSOMove::kPreviousPage:
        // Not limited: at row 0 (the button is usable there on a later
        // sheet) the library is asked for row -1 and decides.
        return row - 1;
    case PSOMove::kNextPage:
        break;
    }
    // 3 sheets of 24 rows make 72 wedges, so row 70 asks for 71 and row 71 asks for nothing. While
    // R is still -1 the product is negative and no row from 0 up has a next one.
    const int64_t wedges = static_cast<int64_t>(PSOSheetCount(position.sheets)) * r;
    if (static_cast<int64_t>(row) + 1 >= wedges)
        return std::nullopt;
    return row + 1;
}

std::vector<PSOJobRow> PSOReadJobRows(const KxDataBase& list)
{
    std::vector<PSOJobRow> rows;
    for (int i = 0; i < list.GetCount(); ++i) {
        const KxDataBase* entry = list.GetIndexedDB(i);
        if (entry == nullptr)
            continue;
        PSOJobRow row;
        row.sheet = entry->GetString("Sheet", "-");
        row.page = entry->GetString("Page", "-");
        row.typeName = entry->GetString("TypeName", "-");
        row.description = entry->GetString("Description", "-");
        row.status = entry->GetInt("Status", -1);
        rows.push_back(row);
    }
    return rows;
}

PSOLayoutEditorEnabled PSOLayoutEditorEnabling(int layoutNames, int types)
{
    PSOLayoutEditorEnabled enabled;
    enabled.layoutChoice = layoutNames > 0;
    enabled.layoutDelete = layoutNames > 0;
    enabled.typeChoice = types > 0;
    return enabled;
}

int PSORowShownAfterDelete(int cursorRow, int rowCount)
{
    if (rowCount <= 0)
        return -1;
    // Deleting the last of 5 rows with the cursor on row 4 leaves 4 rows and gives row 3; a cursor
    // of -1 gives row 0.
    return std::clamp(cursorRow, 0, rowCount - 1);
}

void PSOWriteSheetLayout(KxDataBase& record, const KxString& name,
                         const std::vector<PSOLayoutRow>& rows, const std::vector<KxString>& types)
{
    // The layout's level is found by its exact name: as part of a path, a
    // name ending in a backslash would take the '/' after it into itself.
    if (rows.empty())
        return;
    KxDataBase& layout = *record.GetNamedDB(name);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The number comes from the position in the vector, so rows are stored from 0 without
        // gaps, for example "2/Page" for the third row.
        const KxString prefix = KxString::printf("%d/", static_cast<int>(i));
        const PSOLayoutRow& row = rows[i];
        auto type = std::find_if(types.begin(), types.end(),
                                 [&](const KxString& t) { return t.cmp(row.typeName) == 0; });
        KxString key = prefix;
        key += "Page";
        layout.SetString(key, row.page);
        key = prefix;
        key += "Type";
        // The index is a second way to the type beside its name: the second of the types gives 1.
        // PSOReadSheetLayout prefers "TypeName" and turns to the index when that is empty.
        layout.SetInt(key, type == types.end() ? -1 : static_cast<int>(type - types.begin()));
        key = prefix;
        key += "TypeName";
        layout.SetString(key, row.typeName);
        key = prefix;
        key += "Description";
        layout.SetString(key, row.description);
    }
}

PSOSheetLayout PSOReadSheetLayout(const KxDataBase& record, const std::vector<KxString>& types)
{
    PSOSheetLayout layout;
    if (record.GetCount() < 1 || record.GetIndexedDB(0) == nullptr)
        return layout;
    layout.hasLayout = true;
    layout.name = record.GetIndexedName(0);
    const KxDataBase* rows = record.GetIndexedDB(0);
    for (int i = 0; i < rows->GetCount(); ++i) {
        const KxDataBase* entry = rows->GetIndexedDB(i);
        if (entry == nullptr)
            continue;
        PSOLayoutRow row;
        row.page = entry->GetString("Page", KxString());
        row.typeName = entry->GetString("TypeName", KxString());
        if (row.typeName.isEmpty()) {
            // A missing "Type" counts as 0 and takes the first type. With three types, 2 takes the
            // third, while 3 or the writer's -1 leaves the name empty, which
            // PSOLayoutRowWithoutType then reports.
            const long index = entry->GetString("Type", "0").atol();
            if (index >= 0 && index < static_cast<long>(types.size()))
                row.typeName = types[static_cast<size_t>(index)];
        }
        row.description = entry->GetString("Description", KxString());
        layout.rows.push_back(row);
    }
    return layout;
}

const char* PSOLayoutNameProblem(const KxString& name)
{
    // The empty name leaves first, so that name[0] below reads a character of the name.
    if (name.isEmpty())
        return "PSOLayoutNameEmpty";
    const char first = name[0];
    // A '/' is refused at any position, the other four at the start alone: "A#1" passes and "#A1"
    // does not.
    if (name.find('/', 0) >= 0 || first == '#' || first == '{' || first == '}' || first == '<')
        return "PSOLayoutNameInvalid";
    // The record's text form takes a level of this name for the info of the
    // level above: the layout's rows would not come back.
    if (name == "_DBInfo")
        return "PSOLayoutNameReserved";
    return "";
}

int PSOLayoutRowWithoutType(const std::vector<PSOLayoutRow>& rows)
{
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].typeName.isEmpty())
            return static_cast<int>(row);
    return -1;
}

const char* PSOLayoutProblemText(const char* key)
{
    // Keys are compared by their text, not by pointer. An unknown key, and the empty one of a
    // storable name, ends in an empty text.
    const KxString problem(key);
    if (problem.cmp(kPSOLayoutRowNoType) == 0)
        return "Row %d has no wedge type. Please choose its type or delete the row.";
    if (problem.cmp("PSOLayoutNameEmpty") == 0)
        return "Please enter a name for the sheet layout.";
    if (problem.cmp("PSOLayoutNameInvalid") == 0)
        return "A sheet layout name cannot contain '/' or begin with '#', '{', '}' or '<'.";
    if (problem.cmp("PSOLayoutNameReserved") == 0)
        return "_DBInfo is a reserved name. Please choose another name for the sheet layout.";
    return "";
}

KxString PSOAbsoluteFolder(const KxString& folder, const KxString& startFolder)
{
    const std::string text(folder.c_str(), static_cast<size_t>(folder.length()));
    if (text.empty() || text[0] == '/')
        return folder;
    // The path is joined and tidied as text, without looking at the disk: "../data" below
    // "/opt/app" becomes "/opt/data", and symbolic links are not resolved.
    std::string absolute =
        (std::filesystem::path(startFolder.c_str()) / text).lexically_normal().string();
    // Normalising keeps a final slash, so "data/" and "data" would give two spellings of one
    // folder. The length test spares the root "/".
    if (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    return KxString(absolute.data(), static_cast<long>(absolute.size()));
}
