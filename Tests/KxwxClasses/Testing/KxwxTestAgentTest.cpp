// The test agent's command language, read without a display.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KxTestCaseName.h"
#include "KxWindowIdNames.h"
#include "KxwxTestAgent.h"

namespace {

using kxtest::operator<<;

using Verb = KxTestAgentCommand::Verb;

// One row of the command table: text goes into KxTestAgentCommand::Parse, and verb, window and
// args must equal the result exactly. Rows are filled by position, so the order of the fields must
// match kCommands. The name becomes part of a GoogleTest name and must therefore stay unique once
// its blanks and signs have turned into underscores.
struct CommandCase {
    const char* name;
    const char* text;
    Verb verb;
    const char* window;
    std::vector<std::string> args;
};

const CommandCase kCommands[] = {
    {"click", "click 10013", Verb::kClick, "10013", {}},
    {"click by the id's name", "click PATDeviceChsr", Verb::kClick, "PATDeviceChsr", {}},
    {"choose by text keeps blanks",
     "choose frame/10013 Virtual  Device",
     Verb::kChoose,
     "frame/10013",
     {"Virtual  Device"}},
    {"type rest of line", "type 10040 a b;c", Verb::kType, "10040", {"a b;c"}},
    {"page", "page 10000 3", Verb::kPage, "10000", {"3"}},
    {"menu", "menu 5006", Verb::kMenu, "5006", {}},
    {"drop path with blanks",
     "drop 10030 /tmp/my scan.txt",
     Verb::kDrop,
     "10030",
     {"/tmp/my scan.txt"}},
    {"state", "  state splash  ", Verb::kState, "splash", {}},
    {"check", "check 10000 items Measure|Info", Verb::kCheck, "10000", {"items", "Measure|Info"}},
    {"windows", "windows", Verb::kWindows, "", {}},
    {"place", "place PSOStartDialog", Verb::kPlace, "PSOStartDialog", {}},
    {"shot", "shot frame measure", Verb::kShot, "frame", {"measure"}},
    {"pixel", "pixel 10030 4 5", Verb::kPixel, "10030", {"4", "5"}},
    {"answer", "answer file /a;/b", Verb::kAnswer, "", {"file /a;/b"}},
    {"echo empty", "echo", Verb::kEcho, "", {""}},
    {"activate", "activate PSOStartDialog", Verb::kActivate, "PSOStartDialog", {}},
    {"close", "close PSOStartDialog/12050", Verb::kClose, "PSOStartDialog/12050", {}},
    {"until", "until 10000 enabled 1", Verb::kUntil, "10000", {"enabled", "1"}},
    {"printing", "printing close frame/10057", Verb::kPrinting, "", {"close frame/10057"}},
    {"until bounded", "until frame/1 shown 0 12", Verb::kUntil, "frame/1", {"shown", "0", "12"}},
    {"until text",
     "until 1 value X 1.5 mm  Y 2 mm",
     Verb::kUntil,
     "1",
     {"value", "X 1.5 mm  Y 2 mm"}},
    {"until text ending in a number",
     "until 1 label Score 87  40",
     Verb::kUntil,
     "1",
     {"label", "Score 87", "40"}},
};

class CommandParse : public testing::TestWithParam<CommandCase> {};

// The instantiated cases run as Agent/CommandParse, so the plain TEST further down can use the
// same suite name without a clash.
TEST_P(CommandParse, ReadsVerbWindowAndArguments)
{
    const CommandCase& c = GetParam();
    const KxTestAgentCommand command = KxTestAgentCommand::Parse(c.text);
    // Streams the parser's own reason, so a row that is refused by mistake shows why.
    EXPECT_EQ(command.verb, c.verb) << command.error;
    EXPECT_EQ(command.window, c.window);
    EXPECT_EQ(command.args, c.args);
}

// GoogleTest accepts only letters, digits and underscores in a case name, so the readable row
// names are converted: "click by the id's name" becomes "click_by_the_id_s_name".
INSTANTIATE_TEST_SUITE_P(Agent, CommandParse, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             std::string name = info.param.name;
                             // The cast in this loop matters because std::isalnum is undefined for
                             // negative values, which a plain char can hold.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(CommandParse, RefusesBadCommandsWithAReason)
{
    // Covers an empty line, an unknown verb, missing and surplus arguments, and a negative last
    // number for until. "pixel 1 2" fails because 1 is taken as the window, which leaves only one
    // coordinate.
    const char* const bad[] = {"",
                               "jump 3",
                               "click",
                               "page 10000",
                               "pixel 1 2",
                               "windows now",
                               "click 1 2",
                               "type 10040",
                               "answer",
                               "activate",
                               "close a b",
                               "printing",
                               "until 1 enabled",
                               "until 1 enabled 1 -2",
                               "until 1 enabled  -2"};
    for (const char* text : bad) {
        const KxTestAgentCommand command = KxTestAgentCommand::Parse(text);
        // The invalid verb and a non-empty error belong together: a refusal without a reason fails
        // here too.
        EXPECT_EQ(command.verb, Verb::kInvalid) << text;
        EXPECT_FALSE(command.error.empty()) << text;
    }
}

TEST(WindowRef, NumberNameAndNameWithId)
{
    // One ref serves all the parses, so Parse must also clear what the call before it set:
    // "frame-2" has to turn hasId off again after "10013" turned it on.
    KxTestAgentWindowRef ref;
    ASSERT_TRUE(KxTestAgentWindowRef::Parse("10013", ref));
    EXPECT_TRUE(ref.hasId);
    EXPECT_EQ(ref.id, 10013);
    EXPECT_TRUE(ref.name.empty());

    // A minus inside a word splits nothing; only a slash separates a name from an id, and that id
    // may be negative.
    ASSERT_TRUE(KxTestAgentWindowRef::Parse("frame-2", ref));
    EXPECT_FALSE(ref.hasId);
    EXPECT_EQ(ref.name, "frame-2");

    ASSERT_TRUE(KxTestAgentWindowRef::Parse("frame/-5", ref));
    EXPECT_EQ(ref.name, "frame");
    EXPECT_EQ(ref.id, -5);

    // A slash needs a name before it and an id after it, and an empty text is no reference at all.
    EXPECT_FALSE(KxTestAgentWindowRef::Parse("frame/x", ref));
    EXPECT_FALSE(KxTestAgentWindowRef::Parse("/3", ref));
    EXPECT_FALSE(KxTestAgentWindowRef::Parse("", ref));
}

TEST(WindowRef, AnIdsNameGivesItsId)
{
    // The expected ids are the constants themselves, so renumbering them leaves these rows valid.
    // In "PSOStartDialog/kPSOStartNew" the part before the slash stays a name and the part after
    // it is looked up.
    const struct {
        const char* text;
        const char* name;
        int id;
    } cases[] = {
        {"PATDeviceChsr", "", PATDeviceChsr},
        {"PSOStartDialog/kPSOStartNew", "PSOStartDialog", kPSOStartNew},
        {"MDBarbieriNextBtn", "", MDBarbieriNextBtn},
        // Two families share 20001: each name gives its own family's id.
        {"kTEPOMenuPSOReport", "", kTEPOMenuPSOReport},
        {"kPatchMenuIdDelete", "", kPatchMenuIdDelete},
    };
    for (const auto& c : cases) {
        // A new ref for each row, so that no value of the former row can pass for a result.
        KxTestAgentWindowRef ref;
        ASSERT_TRUE(KxTestAgentWindowRef::Parse(c.text, ref)) << c.text;
        EXPECT_TRUE(ref.hasId) << c.text;
        EXPECT_EQ(ref.id, c.id) << c.text;
        EXPECT_EQ(ref.name, c.name) << c.text;
    }
    // A word that names no id is a window's name; after a slash it is no id.
    KxTestAgentWindowRef ref;
    ASSERT_TRUE(KxTestAgentWindowRef::Parse("PATNoSuchControl", ref));
    EXPECT_FALSE(ref.hasId);
    EXPECT_FALSE(KxTestAgentWindowRef::Parse("frame/PATNoSuchControl", ref));
}

// A header of the framework's folder as text; empty when it does not read.
std::string HeaderText(const std::string& path)
{
    // ZENTA_SOURCE_DIR has to be a string literal, as it is joined to the next literal at compile
    // time.
    std::ifstream file(ZENTA_SOURCE_DIR "/Source/KxwxClasses/" + path);
    std::stringstream text;
    // For a file that did not open this inserts nothing, and str() then returns an empty text
    // instead of raising an error.
    text << file.rdbuf();
    return text.str();
}

// Every code of the agent reads back by its name, as scenarios write it.
TEST(AgentCodeNames, EveryCodeOfTheAgentReadsBackByItsName)
{
    const std::string source = HeaderText("Testing/KxTestAgentCodes.h");
    // Captures the name and the decimal value of a constant that is followed by a comma or a
    // semicolon. A value written in hex or as an expression does not match and would go unchecked.
    const std::regex constant(R"(\b(kKxTestAgent\w+) = (-?\d+)[,;])");
    size_t codes = 0;
    // The iterator refers to source and constant without copying them, so both must be named
    // objects that outlive the loop.
    for (auto it = std::sregex_iterator(source.begin(), source.end(), constant);
         it != std::sregex_iterator(); ++it, ++codes) {
        // A code of -1 would equal this start value even if the lookup wrote nothing, which is why
        // the return value is checked as well.
        int32_t read = -1;
        EXPECT_TRUE(KxTestAgentCodeByName((*it)[1].str(), read)) << (*it)[1];
        EXPECT_EQ(read, std::stoi((*it)[2])) << (*it)[1];
    }
    // Catches a header that could not be read, where the loop above would have checked nothing.
    EXPECT_GT(codes, 0u);
    // Each name of the header was looked up above, so with equal counts the table has no room for
    // a further name.
    EXPECT_EQ(codes, std::size(kKxTestAgentCodeNames)) << "the table holds a name the header lacks";
}

// The ids' names: every id of the ids headers reads back by its name, and the
// table holds no name those headers lack. The indices of pictures and pages
// and the row count in the same headers are no window's id.
TEST(WindowIdNames, EveryIdOfTheIdsHeadersReadsBackByItsName)
{
    // Another header of window ids must be added here, or its names in the table fail the last
    // comparison.
    const char* const headers[] = {
        "KxFrameworkIds.h",
        "WedgeEvaluation/KxTEPOIds.h",
        "DeviceOptions/KxDeviceOptionsIds.h",
        "PSOAnalysis/KxPSOIds.h",
    };
    const std::regex constant(R"(\b(\w+) = (-?\d+)[,;])");
    // Matched against the whole name, so an id that merely contains one of these words is still
    // checked.
    const std::regex noId(R"(kPATBitmap\w+|kPATResultBitmapCount|kTEPOPage\w+|PATResultRowCount)");
    std::set<std::string> names;
    for (const char* header : headers) {
        const std::string source = HeaderText(header);
        // Stops at once and names the header, instead of reporting all its ids as surplus names of
        // the table.
        ASSERT_FALSE(source.empty()) << header;
        for (auto it = std::sregex_iterator(source.begin(), source.end(), constant);
             it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            if (std::regex_match(name, noId))
                continue;
            int read = -1;
            EXPECT_TRUE(KxWindowIdByName(name, read)) << header << ": " << name;
            EXPECT_EQ(read, std::stoi((*it)[2])) << name;
            EXPECT_TRUE(names.insert(name).second) << "twice in the headers: " << name;
        }
    }
    std::set<std::string> table;
    // Duplicates are reported while the set is filled, since the comparison of the two sets below
    // could not show them.
    for (const KxCodeName& entry : kKxWindowIdNames)
        EXPECT_TRUE(table.insert(entry.name).second) << "twice in the table: " << entry.name;
    EXPECT_EQ(table, names) << "the table holds a name the headers lack";
}

TEST(AgentAnswer, ReadsEveryKindAndRefusesTheRest)
{
    // The same answer is filled again and again, so Parse must replace the paths and not add to
    // them: after the two paths of "file", "folder" must leave one.
    KxTestAgentAnswer answer;
    ASSERT_TRUE(KxTestAgentAnswer::Parse("yes", answer));
    EXPECT_EQ(answer.kind, KxTestAgentAnswer::kYes);
    ASSERT_TRUE(KxTestAgentAnswer::Parse("button 5101", answer));
    EXPECT_EQ(answer.kind, KxTestAgentAnswer::kButton);
    EXPECT_EQ(answer.button, 5101);
    ASSERT_TRUE(KxTestAgentAnswer::Parse("file /a b.txt;/c.txt", answer));
    EXPECT_EQ(answer.kind, KxTestAgentAnswer::kFile);
    EXPECT_EQ(answer.paths, (std::vector<std::string>{"/a b.txt", "/c.txt"}));
    // Only file splits its text at semicolons; for folder, "/x;y" is a single path.
    ASSERT_TRUE(KxTestAgentAnswer::Parse("folder /x;y", answer));
    EXPECT_EQ(answer.paths, (std::vector<std::string>{"/x;y"}));
    ASSERT_TRUE(KxTestAgentAnswer::Parse("print /tmp/a label.pdf", answer));
    EXPECT_EQ(answer.kind, KxTestAgentAnswer::kPrint);
    EXPECT_EQ(answer.paths, (std::vector<std::string>{"/tmp/a label.pdf"}));

    for (const char* bad : {"", "maybe", "ok now", "button", "button x", "file", "folder", "print"})
        EXPECT_FALSE(KxTestAgentAnswer::Parse(bad, answer)) << bad;
}

TEST(AgentState, ReportTextAndFields)
{
    KxTestAgentState state;
    state.label = "Measure";
    state.enabled = true;
    state.selection = 1;
    state.count = 2;
    state.items = {"a", "b"};
    // Compares the whole report, which fixes the order of the fields and also the values of those
    // not set above: an empty value, shown=0 and pages=0.
    EXPECT_EQ(state.Text(),
              "label=Measure;value=;enabled=1;shown=0;selection=1;count=2;pages=0;items=a|b");
    std::string text;
    // Field returns a single entry in the form the report uses, here the items joined by "|", and
    // returns false for a name it does not know.
    EXPECT_TRUE(state.Field("items", text));
    EXPECT_EQ(text, "a|b");
    EXPECT_FALSE(state.Field("colour", text));
}

}  // namespace
