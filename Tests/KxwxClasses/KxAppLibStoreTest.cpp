// The stand-in library's record lists: what the dialogs store is kept for
// the run, listed by name, answered by index and removed again; a record
// that cannot be kept is refused and loses nothing.
#include <algorithm>
#include <optional>

#include "KxAppLibStandInFixture.h"
#include "KxDataBase.h"
#include "KxMessageCmd.h"
#include "KxwxTools.h"

namespace {

using kxtest::ReadFile;
using standin::Arrival;

constexpr int32_t kDialogs = 200;  // the PSO dialogs' reference id
constexpr int32_t kListRequest = -1;
constexpr int32_t kStoreRecord = -2;
constexpr int32_t kOpenJob = 1;
constexpr int32_t kCloseJob = 0;
constexpr int32_t kNone = -1;

// The first arrival of the command (a copy: the arrivals are often a
// temporary), if any.
std::optional<Arrival> Find(const std::vector<Arrival>& arrivals, int32_t cmd)
{
    const auto found = std::find_if(arrivals.begin(), arrivals.end(),
                                    [cmd](const Arrival& arrival) { return arrival.cmd == cmd; });
    return found != arrivals.end() ? std::optional<Arrival>(*found) : std::nullopt;
}

std::string Field(const std::string& record, const char* key)
{
    KxDataBase db;
    db.ReadFromString(KxString(record.c_str()));
    return db.GetString(key, KxString()).c_str();
}

class KxAppLibStoreTest : public standin::StandInTest {
protected:
    // The names that a list request fills in.
    std::string Listed(int32_t cmd)
    {
        const std::optional<Arrival> fill =
            Find(Call(cmd, kDialogs, kListRequest, ""), CmdItemUpdate);
        return fill ? fill->text : "(no list)";
    }

    // The one answer to a request for the entry at the index.
    Arrival Picked(int32_t cmd, int32_t index)
    {
        const std::vector<Arrival> answers = Call(cmd, kDialogs, index, "");
        EXPECT_EQ(answers.size(), 1u) << cmd << " " << index;
        return answers.empty() ? Arrival{0, 0, 0, 0, "", 0} : answers[0];
    }
};

const char* const kLayoutA = "\"A\" =\n{\n\tPage = \"1\"\n}\n";
const char* const kLayoutA2 = "\"A\" =\n{\n\tPage = \"2\"\n}\n";
const char* const kLayoutB = "\"B\" =\n{\n\tPage = \"1\"\n}\n";
const char* const kJob = "Name = \"Job 1\"\nCustomer = \"C\"\n";

// Every rule answers the list's names, then the entry concerned.
const char* const kListRules =
    "records layouts \"\\\"A\\\" =\\n{\\n\\tPage = \\\"1\\\"\\n}\\n\"\n"
    "on 8121 * -2\n"
    "  store layouts put $text\n"
    "  answer 3 $target 8121 -5 $layouts_names\n"
    "  answer 8121 $target $layouts_index 0 $layouts_record\n"
    "on 8121 *\n"
    "  store layouts get $data\n"
    "  answer 3 $target 8121 -5 $layouts_names\n"
    "  answer 8121 $target $layouts_index 0 $layouts_record\n"
    "on 8123 *\n"
    "  store layouts delete $data\n"
    "  answer 3 $target 8121 -5 $layouts_names\n"
    "  answer 8121 $target $layouts_index 0 $layouts_record\n";

TEST_F(KxAppLibStoreTest, StoreLinesKeepReplaceByNameAnswerByIndexAndRemove)
{
    UseRules(kListRules);
    Start("# rules only\n");
    const struct {
        const char* name;
        int32_t cmd, data;
        const char* text;
        const char* names;  // after the message
        int32_t index;      // of the entry answered
        const char* record;
        bool refused;  // said in the transcript
    } steps[] = {
        {"the canned record", CmdPSOLayout, 0, "", "A", 0, kLayoutA, false},
        {"a new name goes last", CmdPSOLayout, kStoreRecord, kLayoutB, "A\nB", 1, kLayoutB, false},
        {"the same name replaces", CmdPSOLayout, kStoreRecord, kLayoutA2, "A\nB", 0, kLayoutA2,
         false},
        {"a record named by its Name", CmdPSOLayout, kStoreRecord, kJob, "A\nB\nJob 1", 2, kJob,
         false},
        {"a record that does not read", CmdPSOLayout, kStoreRecord, "\"C\" =\n{\n\tPage\n",
         "A\nB\nJob 1", kNone, "", true},
        {"a record that names nothing", CmdPSOLayout, kStoreRecord, "Page = \"1\"\n", "A\nB\nJob 1",
         kNone, "", true},
        {"an empty record", CmdPSOLayout, kStoreRecord, "", "A\nB\nJob 1", kNone, "", true},
        {"an index past the end", CmdPSOLayout, 3, "", "A\nB\nJob 1", kNone, "", false},
        {"a negative index", CmdPSOLayout, -7, "", "A\nB\nJob 1", kNone, "", false},
        {"a removal", CmdPSOLayoutDelete, 1, "", "A\nJob 1", kNone, "", false},
        {"the next entry moves up", CmdPSOLayout, 1, "", "A\nJob 1", 1, kJob, false},
        {"a removal past the end", CmdPSOLayoutDelete, 2, "", "A\nJob 1", kNone, "", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const size_t transcriptBefore = ReadFile(mTranscript).size();
        const std::vector<Arrival> answers = Call(step.cmd, kDialogs, step.data, step.text);
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0].cmd, CmdItemUpdate);
        EXPECT_EQ(answers[0].data2, kKxListFill);
        EXPECT_EQ(answers[0].text, step.names);
        EXPECT_EQ(answers[1].data, step.index);
        EXPECT_EQ(answers[1].text, step.record);
        const std::string said = ReadFile(mTranscript).substr(transcriptBefore);
        EXPECT_EQ(said.find("record not kept in layouts: ") != std::string::npos, step.refused)
            << said;
    }
}

// The default rules as the PSO dialogs meet them: a job started with a spec
// is the open job, is listed after the sample job and opens again by its
// index; a layout the editor stores is listed and answered, a deleted one
// leaves the list.
TEST_F(KxAppLibStoreTest, TheDefaultRulesKeepTheJobsAndLayoutsTheDialogsSave)
{
    setenv("KXAPPLIB_RULES", "Default", 1);
    Start("# the default rules alone\n");
    const std::string spec =
        "Name = \"Night run\"\nCustomer = \"Mill\"\nMachine = \"Press 1\"\n"
        "NumberOfSheets = 2\nSheetSpecName = \"Standard sheet\"\n";
    const std::vector<Arrival> opened = Call(CmdPSOJobOpen, kDialogs, kOpenJob, spec.c_str(), 0);
    const std::optional<Arrival> header = Find(opened, CmdPSOJobHeader);
    ASSERT_TRUE(header);
    EXPECT_EQ(Field(header->text, "Name"), "Night run");
    EXPECT_EQ(Field(header->text, "NumberOfSheets"), "2");
    EXPECT_EQ(Field(header->text, "Complete"), "") << "not complete";
    EXPECT_FALSE(Field(header->text, "CreationDate").empty());
    ASSERT_TRUE(Find(opened, CmdPSOJobRows)) << "the rows follow the header";
    Call(CmdPSOJobOpen, kDialogs, kCloseJob, "", 0);

    EXPECT_EQ(Listed(CmdPSOJobList), "Sample job\nNight run");
    const Arrival picked = Picked(CmdPSOJob, 1);
    EXPECT_EQ(picked.data, 1);
    EXPECT_EQ(Field(picked.text, "Customer"), "Mill");
    const std::optional<Arrival> reopened =
        Find(Call(CmdPSOJobOpen, kDialogs, kOpenJob, "", 1), CmdPSOJobHeader);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Field(reopened->text, "Name"), "Night run");
    Call(CmdPSOJobOpen, kDialogs, kCloseJob, "", 0);
    EXPECT_EQ(Picked(CmdPSOJob, 5).data, kNone) << "no such job";

    const char* layout = "\"Narrow web\" =\n{\n\t0 =\n\t{\n\t\tPage = \"1\"\n\t}\n}\n";
    EXPECT_TRUE(Call(CmdPSOLayout, kDialogs, kStoreRecord, layout).empty());
    EXPECT_EQ(Listed(CmdPSOLayout), "Standard sheet\nNarrow web");
    EXPECT_EQ(Picked(CmdPSOLayout, 1).text, layout);
    Call(CmdPSOLayoutDelete, kDialogs, 0, "");
    EXPECT_EQ(Listed(CmdPSOLayout), "Narrow web");
}

// The last wedge saved makes the open job read complete, with its
// measurements as data source, in its place in the list; the other job
// stays as it was kept (no Complete entry reads as not complete).
TEST_F(KxAppLibStoreTest, TheDefaultRulesCompleteTheOpenJobInItsPlace)
{
    const int32_t kLastRow = 7;
    const int32_t kSampleJob = 0;
    const int32_t kNewJob = 1;
    const struct {
        const char* name;
        int32_t opened;
        const char* complete[2];  // of the sample job and the new job after
        const char* dataSource;   // of the completed job
    } cases[] = {
        {"a new job", kNewJob, {"", "true"}, "PSO/Night run"},
        {"the sample job", kSampleJob, {"true", ""}, "PSO/Sample job"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("KXAPPLIB_RULES", "Default", 1);
        Start("# the default rules alone\n");
        Call(CmdPSOJobList, kDialogs, kListRequest, "");
        Call(CmdPSOJobOpen, kDialogs, kOpenJob, "Name = \"Night run\"\n", 0);
        Call(CmdPSOJobOpen, kDialogs, kCloseJob, "", 0);
        Call(CmdPSOJobOpen, kDialogs, kOpenJob, "", c.opened);
        Call(CmdPSOWedgeRow, kDialogs, kLastRow, "");
        Call(CmdPSOWedgeSave, kDialogs, 0, "");
        Call(CmdPSOJobOpen, kDialogs, kCloseJob, "", 0);
        EXPECT_EQ(Listed(CmdPSOJobList), "Sample job\nNight run");
        for (int32_t index : {kSampleJob, kNewJob}) {
            const Arrival picked = Picked(CmdPSOJob, index);
            EXPECT_EQ(Field(picked.text, "Complete"), c.complete[index]) << index;
            if (index == c.opened) {
                EXPECT_EQ(Field(picked.text, "DataSrc"), c.dataSource);
            }
        }
        Stop();
    }
}

}  // namespace
