/*
 * Carries job data between plain structs and the text form of library records, with a KxDataBase
 * in the middle. Both text readers go through KxReadLibraryRecord but treat a failure differently:
 * the job record fills the caller's record directly, the defaults pass through a local one. The
 * summary and the report request work on a job record that has already been read.
 */
#include "KxPSORecords.h"

#include "KxDebug.h"
#include "KxLibraryRecord.h"
#include "KxObject.h"
#include "KxSystem.h"

KxString PSONewJobSpec(const PSONewJob& job)
{
    KxDataBase record;
    record.SetString("Name", job.name);
    record.SetString("Customer", job.customer);
    record.SetString("Machine", job.machine);
    record.SetInt("NumberOfSheets", job.numberOfSheets);
    record.SetString("SheetSpecName", job.sheetSpecName);
    return record.WriteToString();
}

bool PSOReadJobSpec(KxDataBase& record, const KxString& text)
{
    return KxReadLibraryRecord("PSO job record", text, record, "kept what read");
}

bool PSOJobComplete(const KxDataBase& record)
{
    return record.GetBoolean("Complete", false);
}

PSOJobSummary PSOSummaryOf(const KxDataBase& record, const KxString& sheetsWord)
{
    PSOJobSummary summary;
    summary.name = record.GetString("Name", KxString());
    summary.customer = record.GetString("Customer", KxString());
    summary.machine = record.GetString("Machine", KxString());
    // A record with neither entry gives "0 Sheets, -" when the word is "Sheets".
    summary.layout =
        KxString::printf("%d %s, %s", record.GetInt("NumberOfSheets", 0), sheetsWord.c_str(),
                         record.GetString("SheetSpecName", "-").c_str());
    summary.complete = PSOJobComplete(record);
    return summary;
}

bool PSOReadJobDefaults(const KxString& text, PSOJobDefaults& defaults)
{
    // Read into a local record first, so that a failed text returns before any field of `defaults`
    // is touched.
    KxDataBase record;
    if (!KxReadLibraryRecord("PSO job defaults", text, record, "the new job keeps its fields"))
        return false;
    // Missing keys fall back to a fresh struct and not to what the caller's struct held: without
    // "LastJobNumberOfSheets" the count becomes 10.
    const PSOJobDefaults missing;
    defaults.name = record.GetString("LastJobName", missing.name);
    defaults.customer = record.GetString("LastJobCustomer", missing.customer);
    defaults.machine = record.GetString("LastJobMachine", missing.machine);
    // Read as every record integer is: a count beyond 32 bits stands at the
    // bound, and the sheets field's own range then gives its nearest count.
    defaults.numberOfSheets = record.GetInt("LastJobNumberOfSheets", missing.numberOfSheets);
    defaults.sheetIndex = record.GetInt("LastSheetIndex", missing.sheetIndex);
    return true;
}

KxString PSOReportRequest(const KxDataBase& record, const KxString& reportDir)
{
    KxDataBase request(record);
    // Values are read from `record` and written to `request`, so the order of the copies does not
    // matter. A missing source still sets its target, to an empty text.
    const auto copy = [&](const char* to, const char* from) {
        request.SetString(to, record.GetString(from, KxString()));
    };
    copy("FooterInfo/Date", "CreationDate");
    copy("FooterInfo/Company", "Customer");
    copy("FooterInfo/Unit", "Machine");
    copy("PaperInfo/Method", "PaperName");
    copy("PaperInfo/Type", "PaperType");
    copy("PaperInfo/Result", "PaperGloss");
    copy("PaperInfo/MDev", "PaperMeasDevice");
    copy("PaperInfo/CalDate", "PaperMeasDeviceCalDate");
    copy("RefWedge", "Reference");
    request.SetString("ReportDir", reportDir);
    return request.WriteToString();
}

PSORGBA PSOParseColour(const KxString& text)
{
    uint8_t channels[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const KxString token = text.ReadWord(i, false, ",");
        // An empty token ends the channels: it and all later ones read 0.
        if (token.isEmpty())
            break;
        // Going through uint32_t keeps negative numbers well defined: 300 gives 44 and -1 gives
        // 255.
        channels[i] = static_cast<uint8_t>(static_cast<uint32_t>(token.atol()) & 0xFFu);
    }
    return PSORGBA{channels[0], channels[1], channels[2], channels[3]};
}

KxDate PSOReadRecordDate(const KxDataBase& record, const KxString& key, const KxDate& fallback)
{
    // A key that is present but empty does not take the fallback; its text is parsed like any
    // other.
    if (!record.Exists(key))
        return fallback;
    KxDate date(0, 0, 0, 0, 0, 0);
    date.SetISOString(record.GetString(key, KxString()));
    return date;
}
