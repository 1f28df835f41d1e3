// Fuzz target for the PSO records: the job record, the new-job defaults,
// the report request, the grid colour, the records' dates, the library's
// row list and the sheet layout record, and the job navigation. The first
// byte chooses the reader, the second shapes counts, the rest is the text.
//
// A record text from the library may be refused by the reader only; the
// summary shows the record's entries and its completeness, which only
// "true" (any case) or "1" gives; the report request is the job record with
// the footer and paper entries copied from it; each colour channel is the
// low byte of its number, and an empty one ends the channels; a record's
// date is the fallback when missing, the text's date when it reads, else
// error 19. What the dialogs write reads back (a new job's fields, a sheet
// layout's name and rows, whatever bytes they hold); the rows read are the
// entries that have rows; the navigation offers the moves its sheet allows,
// for any count of sheets, and a requested row stays within the grid.
//
// The seeds job-record and sample-job in Fuzz/corpus/PSORecords hold dates
// that read: a reader that gives the fallback for a date that is there is
// caught only with them (the fuzzer does not write a whole date by itself in
// a run of minutes); keep them.
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "KxPSOJobRules.h"
#include "KxPSORecords.h"
#include "KxSystem.h"

namespace {

using kxfuzz::Require;

const std::vector<KxString> kTypes = {"Tessaline V3", "Strip A/B", ""};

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

// "Complete" is true for "true" in any case or "1" only.
bool SaysComplete(const KxDataBase& record)
{
    const KxString complete = record.GetString("Complete", KxString());
    return strcasecmp(complete.c_str(), "true") == 0 || complete == "1";
}

void CheckSummary(const KxDataBase& record)
{
    const PSOJobSummary summary = PSOSummaryOf(record, "Sheets");
    Require(summary.name == record.GetString("Name", KxString()) &&
            summary.customer == record.GetString("Customer", KxString()) &&
            summary.machine == record.GetString("Machine", KxString()));
    // "<sheets> Sheets, <layout>": the count the record gives (0 without
    // one), the layout's name ("-" without one).
    const std::string layout = summary.layout.c_str();
    const size_t word = layout.find(" Sheets, ");
    Require(word != std::string::npos);
    Require(layout.substr(0, word) == std::to_string(record.GetInt("NumberOfSheets", 0)));
    Require(layout.substr(word + std::strlen(" Sheets, ")) ==
            record.GetString("SheetSpecName", "-").c_str());
    Require(summary.complete == SaysComplete(record) && PSOJobComplete(record) == summary.complete);
}

// The report request keeps the job's entries and copies these from it.
void CheckReportRequest(const KxDataBase& record)
{
    KxDataBase request;
    Require(Read(request, PSOReportRequest(record, "/reports")));
    Require(request.GetString("ReportDir", KxString()) == "/reports");
    const char* const copies[][2] = {
        {"FooterInfo/Date", "CreationDate"},
        {"FooterInfo/Company", "Customer"},
        {"FooterInfo/Unit", "Machine"},
        {"PaperInfo/Method", "PaperName"},
        {"PaperInfo/Type", "PaperType"},
        {"PaperInfo/Result", "PaperGloss"},
        {"PaperInfo/MDev", "PaperMeasDevice"},
        {"PaperInfo/CalDate", "PaperMeasDeviceCalDate"},
        {"RefWedge", "Reference"},
    };
    for (const auto& copy : copies)
        Require(request.GetString(copy[0], "<none>") == record.GetString(copy[1], KxString()));
    for (const char* kept : {"Name", "Customer", "Machine", "NumberOfSheets", "SheetSpecName",
                             "Complete", "DataSrc", "CreationDate"})
        Require(request.GetString(kept, "<none>") == record.GetString(kept, "<none>"));
}

// The colour's channels as the setting's comma-separated numbers give them.
void CheckColour(const KxString& text)
{
    const PSORGBA colour = PSOParseColour(text);
    const uint8_t channels[4] = {colour.red, colour.green, colour.blue, colour.alpha};
    const std::string setting = text.c_str();
    size_t start = 0;
    bool ended = false;
    for (uint8_t channel : channels) {
        std::string number;
        if (!ended && start <= setting.size()) {
            const size_t comma = std::min(setting.find(',', start), setting.size());
            number = setting.substr(start, comma - start);
            start = comma + 1;
        }
        ended = number.empty();
        const auto value = static_cast<uint32_t>(kxfuzz::LeadingInt32(number.c_str()).value_or(0));
        Require(channel == (ended ? 0 : (value & 0xFFu)));
    }
}

KxString DateText(const KxDate& date)
{
    return date.GetISOString("-", ":");
}

// The record's date: the fallback when the key is missing, else the date
// its text reads as, or error 19 when it is no date.
void CheckRecordDate(const KxDataBase& record, const char* key)
{
    const KxDate fallback(2001, 2, 3, 4, 5, 6);
    KxDate expected(1999, 9, 9, 9, 9, 9);
    bool isDate = true;
    if (record.Exists(key)) {
        try {
            expected.SetISOString(record.GetString(key, KxString()));
        } catch (const KxError&) {
            isDate = false;
        }
    } else {
        expected = fallback;
    }
    try {
        const KxDate date = PSOReadRecordDate(record, key, fallback);
        Require(isDate && DateText(date) == DateText(expected));
    } catch (const KxError& error) {
        Require(!isDate && error.GetCode() == KxErr::FormatErr);
    }
}

void CheckJobRecord(const KxString& text)
{
    CheckColour(text);
    KxDataBase record;
    if (!PSOReadJobSpec(record, text))
        return;
    CheckSummary(record);
    CheckReportRequest(record);
    for (const char* key : {"CreationDate", "ReportDate", "LastModifiedDate"})
        CheckRecordDate(record, key);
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

// A job's count of sheets, from a byte's worth to the 32-bit limits: the
// header may say anything.
int32_t SheetsOf(uint8_t shape)
{
    const int32_t step = shape >> 2;
    switch (shape % 4) {
    case 0:
        return static_cast<int8_t>(shape);
    case 1:
        return step << 16;
    case 2:
        return std::numeric_limits<int32_t>::max() - step;
    default:
        return std::numeric_limits<int32_t>::min() + step;
    }
}

// The moves a sheet allows: within the job, the sheets before and after it
// and the rows before and after the current one; outside it, no sheet move.
void CheckNavigation(const PSOJobPosition& position, int32_t row)
{
    const PSONavigation state = PSONavigationAt(position, row);
    const int64_t sheets = PSOSheetCount(position.sheets);
    const int64_t sheet = position.sheet;
    if (sheet < 1 || sheet > sheets) {
        Require(!state.previousSheet && !state.nextSheet);
        return;
    }
    Require(state.previousSheet == (sheet >= 2) && state.nextSheet == (sheet < sheets));
    Require(state.previousPage == (sheet >= 2 || row > 0));
    Require(state.nextPage == (sheet < sheets || row < position.rowCount - 1));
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
    position.sheets = SheetsOf(shape);
    position.rowCount = static_cast<int32_t>(rows.size());
    position.rowsPerSheet = PSORowsPerSheet(position.rowCount, position.sheets);
    const int32_t sheets = PSOSheetCount(position.sheets);
    const int32_t after = sheets < std::numeric_limits<int32_t>::max() ? sheets + 1 : sheets;
    for (int32_t sheet : {0, 1, 2, sheets - 1, sheets, after}) {
        position.sheet = sheet;
        for (int32_t row : {0, position.rowCount - 1, position.rowCount / 2}) {
            CheckNavigation(position, row);
            for (PSOMove move : {PSOMove::kPreviousSheet, PSOMove::kPreviousPage,
                                 PSOMove::kNextPage, PSOMove::kNextSheet}) {
                const auto requested = PSORequestedRow(move, position, row);
                if (!requested || move == PSOMove::kNextPage)
                    continue;
                // Previous page is not held at row 0: the library is asked
                // for the row before and decides what that means.
                if (move == PSOMove::kPreviousPage) {
                    Require(*requested == row - 1);
                    continue;
                }
                Require(*requested >= 0);
                Require(*requested < (position.rowCount > 0 ? position.rowCount : 1));
            }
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
