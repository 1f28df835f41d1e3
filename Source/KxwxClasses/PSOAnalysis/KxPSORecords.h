// The records of the PSO job dialogs without any window: the job record
// (JobSpecDB) and the new-job defaults (JobDefaultsDB) as the start dialog
// writes and reads them, the report request (ReportRequestDB), the grid
// colour setting and the records' dates.
#pragma once

#include <cstdint>

#include "KxDataBase.h"
#include "KxString.h"

class KxDate;

// A new job as the start dialog's controls hold it.
struct PSONewJob {
    KxString name;
    KxString customer;
    KxString machine;
    int32_t numberOfSheets = 1;
    KxString sheetSpecName;  // empty when no layout is selected
};

// The JobSpecDB text of a new job: exactly "Name", "Customer", "Machine",
// "NumberOfSheets" and "SheetSpecName", in this order.
KxString PSONewJobSpec(const PSONewJob& job);

// Replaces the record by the text. A text that does not read keeps what was
// read before the fault; the fault is said on the debug channel. Whether
// the whole text read.
bool PSOReadJobSpec(KxDataBase& record, const KxString& text);

// "Complete": "true" in any case or "1".
bool PSOJobComplete(const KxDataBase& record);

// What the start dialog's summary shows of a job record.
struct PSOJobSummary {
    KxString name;
    KxString customer;
    KxString machine;
    KxString layout;  // "10 Sheets, Standard"
    bool complete = false;
};
// `sheetsWord` is the translated word "Sheets".
PSOJobSummary PSOSummaryOf(const KxDataBase& record, const KxString& sheetsWord);

// The new-job values the library proposes (JobDefaultsDB).
struct PSOJobDefaults {
    KxString name;
    KxString customer;
    KxString machine;
    int32_t numberOfSheets = 10;
    int32_t sheetIndex = 0;
};
// Reads the text into `defaults`, missing keys giving the defaults above and
// numbers read as the record reads integers (clamped to 32 bits). A text
// that does not read leaves `defaults` as it was and gives false, said on
// the debug channel.
bool PSOReadJobDefaults(const KxString& text, PSOJobDefaults& defaults);

// The report request: a copy of the job record with the footer and paper
// entries and the report folder set from it.
KxString PSOReportRequest(const KxDataBase& record, const KxString& reportDir);

// The grid background setting "red,green,blue,alpha": each channel the low
// 8 bits of its decimal number; a missing channel, and every channel from
// an empty one on, read 0.
struct PSORGBA {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
};
PSORGBA PSOParseColour(const KxString& text);

// Dates of the records (the date pickers' side is in KxwxPSOShared.h).
//
// The record's date at `key`, or `fallback` when the key is missing.
// Throws error 19 for a text that is no date.
KxDate PSOReadRecordDate(const KxDataBase& record, const KxString& key, const KxDate& fallback);
