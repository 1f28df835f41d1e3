// Fuzz target for the PSO records: the job record, the new-job defaults,
// the report request, the grid colour, the library's row list and the sheet
// layout record, and the job navigation. The first byte chooses the reader,
// the rest is the text.
//
// A record text from the library may be refused by the reader only;
// what the dialogs write reads back (a new job's fields, a sheet layout's
// name and rows, whatever bytes they hold); the rows read are the entries
// that have rows; a requested row stays within the grid.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "KxPSOJobRules.h"
#include "KxPSORecords.h"

namespace {

using kxfuzz::Require;

const std::vector<KxString> kTypes = {"Tessaline V3", "Ugra/Fogra", ""};

// Reads a record text; a refusal must be the reader's own.
bool Read(KxDataBase& record, const KxString& text)
{
    try {
        record.ReadFromString(text);
        return true;
    } catch (const KxError& error) {
        Require(kxfuzz::IsDataBaseRefusal(error));
        return false;
    }
}

void CheckJobRecord(const KxString& text)
{
    KxDataBase record;
    if (!PSOReadJobSpec(record, text))
        return;
    PSOSummaryOf(record, "Sheets");
    PSOJobComplete(record);
    KxDataBase request;
    Require(Read(request, PSOReportRequest(record, "/reports")));
    Require(request.GetString("ReportDir", KxString()) == "/reports");
    PSOParseColour(text);
}

// Whatever the text, the proposal is read or refused, never thrown; a
// refused one leaves what the dialog had.
void CheckDefaults(const KxString& text)
{
    PSOJobDefaults defaults;
    defaults.name = "kept";
    defaults.numberOfSheets = 7;
    if (!PSOReadJobDefaults(text, defaults))
        Require(defaults.name == "kept" && defaults.numberOfSheets == 7);
}

void CheckRowList(const KxString& text, uint8_t shape)
{
    KxDataBase list;
    if (!Read(list, text))
        return;
    const std::vector<PSOJobRow> rows = PSOReadJobRows(list);
    int withRows = 0;
    for (int i = 0; i < list.GetCount(); ++i) withRows += list.GetIndexedDB(i) != nullptr ? 1 : 0;
    Require(static_cast<int>(rows.size()) == withRows);

    PSOJobPosition position;
    position.sheets = static_cast<int8_t>(shape);
    position.rowCount = static_cast<int32_t>(rows.size());
    position.rowsPerSheet = PSORowsPerSheet(position.rowCount, position.sheets);
    position.sheet = shape % 5;
    for (int32_t row : {0, position.rowCount - 1, position.rowCount / 2}) {
        PSONavigationAt(position, row);
        for (PSOMove move : {PSOMove::kPreviousSheet, PSOMove::kPreviousPage, PSOMove::kNextPage,
                             PSOMove::kNextSheet}) {
            const auto requested = PSORequestedRow(move, position, row);
            if (!requested || move == PSOMove::kNextPage)
                continue;
            Require(*requested >= 0);
            if (move == PSOMove::kPreviousPage)
                Require(*requested <= (row > 0 ? row : 0));
            else
                Require(*requested < (position.rowCount > 0 ? position.rowCount : 1));
        }
    }
}

void CheckLayoutRecord(const KxString& text)
{
    KxDataBase record;
    if (!Read(record, text))
        return;
    const PSOSheetLayout layout = PSOReadSheetLayout(record, kTypes);
    if (layout.hasLayout)
        Require(static_cast<int>(layout.rows.size()) <= record.GetIndexedDB(0)->GetCount());
    else
        Require(layout.rows.empty());
}

// Splits the text at its first three TABs into the fields a person types.
std::vector<KxString> Fields(const KxString& text, int count)
{
    std::vector<KxString> fields;
    long start = 0;
    for (int i = 0; i < count; ++i) {
        long end = start;
        while (end < text.length() && text[end] != '\t') ++end;
        fields.emplace_back(text.c_str() + start, end - start);
        start = end < text.length() ? end + 1 : end;
    }
    return fields;
}

void CheckWrittenBack(const KxString& text, uint8_t shape)
{
    const std::vector<KxString> f = Fields(text, 4);
    PSONewJob job{f[0], f[1], f[2], static_cast<int8_t>(shape), f[3]};
    KxDataBase spec;
    Require(PSOReadJobSpec(spec, PSONewJobSpec(job)));
    Require(spec.GetString("Name", "-") == job.name &&
            spec.GetString("Customer", "-") == job.customer &&
            spec.GetString("Machine", "-") == job.machine &&
            spec.GetInt("NumberOfSheets", 0) == job.numberOfSheets &&
            spec.GetString("SheetSpecName", "-") == job.sheetSpecName);

    if (*PSOLayoutNameProblem(f[0]) != '\0')
        return;
    std::vector<PSOLayoutRow> rows;
    for (int i = 0; i < shape % 4; ++i) rows.push_back(PSOLayoutRow{f[1], f[2], f[3]});
    KxDataBase record;
    PSOWriteSheetLayout(record, f[0], rows, kTypes);
    KxDataBase back;
    Require(Read(back, record.WriteToString()));
    const PSOSheetLayout layout = PSOReadSheetLayout(back, kTypes);
    Require(layout.hasLayout == !rows.empty());
    if (rows.empty())
        return;
    Require(layout.name == f[0] && layout.rows.size() == rows.size());
    for (const PSOLayoutRow& row : layout.rows)
        Require(row.page == f[1] && row.typeName == f[2] && row.description == f[3]);
}

// By the first byte of the input.
const kxfuzz::ReaderCheck kChecks[] = {
    [](const kxfuzz::ReaderInput& in) { CheckJobRecord(in.text); },
    [](const kxfuzz::ReaderInput& in) { CheckDefaults(in.text); },
    [](const kxfuzz::ReaderInput& in) { CheckRowList(in.text, in.shape); },
    [](const kxfuzz::ReaderInput& in) { CheckLayoutRecord(in.text); },
    [](const kxfuzz::ReaderInput& in) { CheckWrittenBack(in.text, in.shape); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return kxfuzz::RunReaders(data, size, kChecks);
}
