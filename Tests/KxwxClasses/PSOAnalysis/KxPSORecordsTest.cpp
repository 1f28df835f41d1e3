// The PSO records without a window: the new job's record, the summary and
// defaults the start dialog reads, the report request, the grid colour
// setting, the pictures and the dates between records and date pickers.
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KxDataBase.h"
#include "KxObject.h"
#include "KxPSORecords.h"
#include "KxSystem.h"
#include "KxTestCaseName.h"
#include "KxTestSupport.h"
#include "KxwxClasses/KxwxDebugLines.h"
#include "KxwxPSOBitmaps.h"
#include "KxwxPSOShared.h"

namespace {

// Nothing here checks that the text was read to its end, so a slip in a test's literal shows only
// as missing keys or defaults in the expectations that follow.
KxDataBase Read(const KxString& text)
{
    KxDataBase record;
    record.ReadFromString(text);
    return record;
}

// Walks the record by index, so one vector comparison covers the number of keys, their names and
// their order, and a surplus key fails it too.
std::vector<std::string> Keys(const KxDataBase& record)
{
    std::vector<std::string> keys;
    for (int i = 0; i < record.GetCount(); ++i) keys.push_back(record.GetIndexedName(i).c_str());
    return keys;
}

// Copies the characters, so that EXPECT_EQ compares contents and prints them. Two bare c_str()
// pointers would be compared by address, and one taken from a temporary would dangle.
std::string Str(const KxString& text)
{
    return text.c_str();
}

}  // namespace

TEST(PSOJobSpec, NewJobHoldsExactlyTheFiveKeysInOrder)
{
    PSONewJob job;
    job.name = "Job 7";
    // The inner quotes must survive writing and reading back: a writer that left them bare could
    // end the value early.
    job.customer = "Print \"shop\"";
    job.machine = "Press 2";
    job.numberOfSheets = 1000;
    // An empty layout name still has to be written as a key. The "?" default below tells an empty
    // value from a missing one.
    job.sheetSpecName = "";
    const KxDataBase record = Read(PSONewJobSpec(job));
    EXPECT_EQ(Keys(record), (std::vector<std::string>{"Name", "Customer", "Machine",
                                                      "NumberOfSheets", "SheetSpecName"}));
    EXPECT_EQ(Str(record.GetString("Name", "?")), "Job 7");
    EXPECT_EQ(Str(record.GetString("Customer", "?")), "Print \"shop\"");
    EXPECT_EQ(record.GetInt("NumberOfSheets", 0), 1000);
    EXPECT_EQ(Str(record.GetString("SheetSpecName", "?")), "");
}

TEST(PSOJobSpec, SummaryOfAnEmptyRecordShowsItsDefaults)
{
    // The layout line is the sheet count, the caller's word for sheets and the layout name, with 0
    // and "-" standing in for missing keys.
    const PSOJobSummary summary = PSOSummaryOf(KxDataBase(), "Sheets");
    EXPECT_EQ(Str(summary.name), "");
    EXPECT_EQ(Str(summary.layout), "0 Sheets, -");
    EXPECT_FALSE(summary.complete);

    const PSOJobSummary full =
        PSOSummaryOf(Read("NumberOfSheets = 10\nSheetSpecName = Standard\n"), "Bogen");
    EXPECT_EQ(Str(full.layout), "10 Bogen, Standard");
}

TEST(PSOJobSpec, CompleteIsTrueOrOneInAnyCase)
{
    const struct {
        const char* value;
        bool complete;
    } cases[] = {{"true", true}, {"TRUE", true},   {"1", true},
                 {"yes", false}, {"false", false}, {"0", false}};
    for (const auto& c : cases)
        EXPECT_EQ(PSOJobComplete(Read(KxString("Complete = ") + c.value + "\n")), c.complete)
            << c.value;
    // A record without the key counts as not complete.
    EXPECT_FALSE(PSOJobComplete(KxDataBase()));
}

TEST(PSOJobSpec, AMalformedTextKeepsWhatReadBeforeTheFault)
{
    KxDataBase record;
    // A key from an earlier job shows whether reading starts from a cleared record. It has to be
    // gone even though this read fails.
    record.SetString("Stale", "x");
    // The second line has no equals sign, so the call returns false, yet the name read before it
    // stays in the record.
    EXPECT_FALSE(PSOReadJobSpec(record, "Name = A\nCustomer Machine\n"));
    EXPECT_FALSE(record.Exists("Stale"));
    EXPECT_EQ(Str(record.GetString("Name", "?")), "A");
}

using kxtest::operator<<;

// What the start dialog proposes from a JobDefaultsDB text. A text that does
// not read leaves the proposal as it was (the dialog keeps its fields) and is
// said; numbers read as every record integer, a count beyond 32 bits at its
// bound (the sheets field's range then makes it 1000 or 1).
struct JobDefaultsCase {
    const char* name;
    const char* text;
    bool read;
    // This and the two numbers below are the proposal expected after the call. "kept", 7 and 4 are
    // what the test sets beforehand, so a row with those values expects an untouched proposal.
    const char* jobName;
    int32_t sheets;
    int32_t sheetIndex;
    const char* said;  // on the debug channel; empty for nothing
};

// In the malformed row LastJobName reads well before the fault, yet "J" must not reach the
// proposal: it is taken over whole or not at all. This differs from PSOReadJobSpec, which keeps
// the part it read.
const JobDefaultsCase kJobDefaultsCases[] = {
    {"MissingKeysProposeEmptyTextsTenSheetsAndTheFirstLayout", "", true, "", 10, 0, ""},
    {"KeysAreProposed", "LastJobName = J\nLastJobNumberOfSheets = 3\nLastSheetIndex = 2\n", true,
     "J", 3, 2, ""},
    {"AMalformedTextChangesNothing", "LastJobName = J\nLastJobNumberOfSheets\n", false, "kept", 7,
     4, "does not read"},
    {"SheetsBeyond32BitsStandAtTheUpperBound", "LastJobNumberOfSheets = 99999999999\n", true, "",
     std::numeric_limits<int32_t>::max(), 0, ""},
    {"SheetsBelow32BitsStandAtTheLowerBound", "LastJobNumberOfSheets = -99999999999\n", true, "",
     std::numeric_limits<int32_t>::min(), 0, ""},
    {"SheetsReadAsTheirLeadingDigits", "LastJobNumberOfSheets = 1e12\n", true, "", 1, 0, ""},
    {"AnIndexThatIsNoNumberIsZero", "LastSheetIndex = nan\n", true, "", 10, 0, ""},
};

class PSOJobDefaultsRead : public testing::TestWithParam<JobDefaultsCase> {};

TEST_P(PSOJobDefaultsRead, ProposesWhatReadAndSaysWhatDidNot)
{
    const JobDefaultsCase& c = GetParam();
    PSOJobDefaults defaults;
    // These starting values differ from the defaults "", 10 and 0, so the rows with missing keys
    // also prove that a successful read overwrites fields the text does not mention.
    defaults.name = "kept";
    defaults.numberOfSheets = 7;
    defaults.sheetIndex = 4;
    bool read = false;
    const std::string said =
        kxtest::DebugLinesOf([&] { read = PSOReadJobDefaults(c.text, defaults); });
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(Str(defaults.name), c.jobName);
    EXPECT_EQ(defaults.numberOfSheets, c.sheets);
    EXPECT_EQ(defaults.sheetIndex, c.sheetIndex);
    // The empty case needs its own comparison, because find("") succeeds in any string and would
    // let unwanted debug lines pass.
    if (*c.said == '\0')
        EXPECT_EQ(said, "");
    else
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(PSOJobDefaults, PSOJobDefaultsRead, testing::ValuesIn(kJobDefaultsCases),
                         [](const testing::TestParamInfo<JobDefaultsCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(PSOReportRequest, CopiesTheJobAndMapsItsFooterAndPaperEntries)
{
    // Each value occurs once, so an entry mapped from the wrong key cannot pass by chance.
    // UnknownKey stands for keys the mapping does not know, which must be carried along.
    const KxDataBase job = Read(
        "Name = J\nCustomer = C\nMachine = M\nCreationDate = 2014-05-07T13:45:00\n"
        "PaperName = PN\nPaperType = PT\nPaperGloss = PG\nPaperMeasDevice = MD\n"
        "Reference = \"Coated paper\"\nUnknownKey = kept\n");
    const KxDataBase request = Read(PSOReportRequest(job, "/home/u/Documents"));
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"Name", "J"},
        {"UnknownKey", "kept"},
        {"FooterInfo/Date", "2014-05-07T13:45:00"},
        {"FooterInfo/Company", "C"},
        {"FooterInfo/Unit", "M"},
        {"PaperInfo/Method", "PN"},
        {"PaperInfo/Type", "PT"},
        {"PaperInfo/Result", "PG"},
        {"PaperInfo/MDev", "MD"},
        {"PaperInfo/CalDate", ""},  // missing in the job: written empty
        {"RefWedge", "Coated paper"},
        {"ReportDir", "/home/u/Documents"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(request.Exists(c.key)) << c.key;
        EXPECT_EQ(Str(request.GetString(c.key, "?")), c.value) << c.key;
    }
}

TEST(PSOGridColour, ChannelsAreLowBytesAndEndAtAnEmptyToken)
{
    // 300 keeps its low byte, 300 - 256 = 44. In "10,,20,30" the empty second token ends the
    // parse, so 20 and 30 are not used and the rest stays 0. A left-out alpha is likewise 0, and "
    // 7x" gives 7 from its digits.
    const struct {
        const char* text;
        int r, g, b, a;
    } cases[] = {
        {"255,255,255,255", 255, 255, 255, 255},
        {"10,20,30", 10, 20, 30, 0},
        {"300,0,0,255", 44, 0, 0, 255},
        {"10,,20,30", 10, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {" 7x,8,9,10", 7, 8, 9, 10},
    };
    for (const auto& c : cases) {
        const PSORGBA rgba = PSOParseColour(c.text);
        EXPECT_EQ(rgba.red, c.r) << c.text;
        EXPECT_EQ(rgba.green, c.g) << c.text;
        EXPECT_EQ(rgba.blue, c.b) << c.text;
        EXPECT_EQ(rgba.alpha, c.a) << c.text;
    }
}

TEST(PSOGridColour, WithoutAStringTableTheGridIsOpaqueWhite)
{
    // An empty text parses to four zeros, as the test above shows, so this opaque white has to
    // come from a default of its own.
    const wxColour colour = GetBGColour();
    EXPECT_EQ(colour, wxColour(255, 255, 255, 255));
}

TEST(PSOPictures, EachIndexHasItsSizeAndAnIndexBeyondIsEmpty)
{
    // The samples take the edges of each range: layouts 0 to 9 share one size, 10 and 11 are
    // larger, and indicator 2 is one pixel narrower than its neighbours.
    const struct {
        wxImage image;
        int width, height;
    } cases[] = {
        {PSOSheetLayoutImage(0), 16, 15},  {PSOSheetLayoutImage(7), 16, 15},
        {PSOSheetLayoutImage(9), 16, 15},  {PSOSheetLayoutImage(10), 20, 20},
        {PSOSheetLayoutImage(11), 20, 20}, {PSOIndicatorImage(0), 20, 19},
        {PSOIndicatorImage(1), 20, 19},    {PSOIndicatorImage(2), 19, 19},
        {PSOIndicatorImage(3), 20, 19},    {PSOButtonImage(0), 64, 64},
        {PSOButtonImage(1), 64, 64},       {PSOButtonImage(2), 64, 64},
    };
    for (const auto& c : cases) {
        // Stops at a picture that did not load, since the size of an invalid wxImage means
        // nothing.
        ASSERT_TRUE(c.image.IsOk());
        EXPECT_EQ(c.image.GetWidth(), c.width);
        EXPECT_EQ(c.image.GetHeight(), c.height);
    }
    // The first index past each set: 12 layouts, 4 indicators and 3 buttons.
    EXPECT_FALSE(PSOSheetLayoutImage(12).IsOk());
    EXPECT_FALSE(PSOIndicatorImage(4).IsOk());
    EXPECT_FALSE(PSOButtonImage(3).IsOk());
}

TEST(PSOPictures, IconsAreTransparentAroundTheirPicture)
{
    const wxImage plus = PSOSheetLayoutImage(0);
    // This picture is transparent through a mask, while the indicators below are checked through
    // their alpha channel.
    ASSERT_TRUE(plus.HasMask());
    EXPECT_TRUE(plus.IsTransparent(0, 0));
    EXPECT_FALSE(plus.IsTransparent(7, 7));  // the plus's centre
    // The last indicator has a size but shows nothing: every pixel must be fully transparent.
    const wxImage blank = PSOIndicatorImage(3);
    for (int y = 0; y < blank.GetHeight(); ++y)
        for (int x = 0; x < blank.GetWidth(); ++x) ASSERT_EQ(blank.GetAlpha(x, y), 0);
    const wxImage complete = PSOIndicatorImage(1);
    const wxImage pending = PSOIndicatorImage(0);
    // The check mark's stroke: black when complete, almost white otherwise.
    EXPECT_EQ(complete.GetAlpha(8, 14), 255);
    EXPECT_LT(complete.GetRed(8, 14), 20);
    EXPECT_GT(pending.GetRed(8, 14), 220);
}

// Dates between record texts and pickers, in a zone whose clocks change.
class PSODates : public testing::TestWithParam<const char*> {
protected:
    // The C library reads the zone from TZ, so tzset() has to follow each change for local times
    // to use it.
    void SetUp() override
    {
        const char* old = std::getenv("TZ");
        // Copied before setenv, which may overwrite or free the text getenv returned.
        mOldZone = old ? old : "";
        mHadZone = old != nullptr;
        setenv("TZ", GetParam(), 1);
        tzset();
    }
    void TearDown() override
    {
        // A variable that was unset must be unset again: an empty TZ is not the same as none,
        // which selects the system's zone. Tests run later in this process depend on it.
        if (mHadZone)
            setenv("TZ", mOldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string mOldZone;
    bool mHadZone = false;
};

TEST_P(PSODates, ARecordDateShowsItsWallClockDayAndComesBackUnchanged)
{
    // The hour and minute must be set as clock time, not added to the start of the day. On 28
    // March in Berlin 02:00 jumps to 03:00, so midnight plus 3 h 30 min would read 04:30. In São
    // Paulo 4 November starts at 01:00, so adding 9 h 30 min would read 10:30.
    const struct {
        KxDate date;
        const char* text;
    } cases[] = {
        {KxDate(2014, 5, 7, 13, 45, 0), "2014-05-07T13:45:00"},
        // Days on which the clocks change: Berlin in spring and autumn, São
        // Paulo at midnight (that day has no 00:00).
        {KxDate(2021, 3, 28, 3, 30, 0), "2021-03-28T03:30:00"},
        {KxDate(2021, 10, 31, 2, 30, 0), "2021-10-31T02:30:00"},
        {KxDate(2018, 11, 4, 9, 30, 0), "2018-11-04T09:30:00"},
    };
    for (const auto& c : cases) {
        const wxDateTime moment = PSOPickerMoment(c.date);
        ASSERT_TRUE(moment.IsValid()) << c.text;
        // The picker holds the day at its start, as a date picker does.
        const wxDateTime day = moment.GetDateOnly();
        // The day alone has lost the time, so hour and minute are handed over separately. Seconds
        // are not, which is why all the cases end in :00.
        KxDate copy = c.date;
        EXPECT_EQ(Str(PSORecordDate(day, copy.Hour(), copy.Minute())), c.text);
        // The moment with its own time must give the same text: that time is replaced, not added
        // to.
        EXPECT_EQ(Str(PSORecordDate(moment, copy.Hour(), copy.Minute())), c.text);
    }
}

// The all-zero date of "no date", and any date the calendar lacks, reads
// from the record as it stands; the picker shows the current day for it.
TEST_P(PSODates, ADateTheCalendarLacksShowsTheCurrentDay)
{
    // Each text has the shape of a date but one part out of range: month 0 or 13, 30 February,
    // hour 24, second 99, a negative year.
    const char* const texts[] = {
        "0000-00-00T00:00:00", "2014-13-01T10:00:00", "2014-02-30T10:00:00",
        "2014-05-06T24:00:00", "2014-05-06T09:03:99", "-5-05-06T09:03:00",
    };
    for (const char* text : texts) {
        const std::string line = std::string("CreationDate = \"") + text + "\"\n";
        const KxDataBase record = Read(line.c_str());
        // A valid date as the fallback: if the reader returned it instead of the record's date,
        // the picker would show 2020 and the check below would fail.
        KxDate date(2020, 1, 2, 3, 4, 0);
        EXPECT_EQ(
            kxtest::ErrorCodeOf([&] { date = PSOReadRecordDate(record, "CreationDate", date); }),
            KxErr::NoErr)
            << text;
        const wxDateTime moment = PSOPickerMoment(date);
        // Midnight may pass between making the moment and this check, so the day of one minute ago
        // is accepted too.
        EXPECT_TRUE(moment.IsSameDate(wxDateTime::Now()) ||
                    moment.IsSameDate(wxDateTime::Now() - wxTimeSpan::Minute()))
            << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, PSODates,
                         testing::Values("UTC", "Europe/Berlin", "America/Sao_Paulo"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Test names allow no slash, so "Europe/Berlin" becomes
                             // "Europe_Berlin". The cast is needed because isalnum is undefined
                             // for negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(PSORecordDates, AMissingKeyGivesTheFallbackAndAMalformedOneIsAnError)
{
    KxDate fallback(2020, 1, 2, 3, 4, 0);
    KxDate missing = PSOReadRecordDate(KxDataBase(), "CreationDate", fallback);
    EXPECT_EQ(Str(missing.GetISOString("-", ":")), "2020-01-02T03:04:00");
    // Text without the shape of a date is an error, unlike the well-formed but impossible dates
    // above, which read without one.
    const KxDataBase bad = Read("CreationDate = \"7 May 2014\"\n");
    try {
        PSOReadRecordDate(bad, "CreationDate", fallback);
        // Without this line a read that throws nothing would leave the try block quietly and the
        // test would pass.
        ADD_FAILURE() << "a malformed date read";
    } catch (const KxError& error) {
        EXPECT_EQ(error.GetCode(), 19u);
    }
}
