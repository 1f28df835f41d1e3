// The test agent's command language, read without a display.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KxwxTestAgent.h"

namespace {

using Verb = KxTestAgentCommand::Verb;

struct CommandCase {
    const char* name;
    const char* text;
    Verb verb;
    const char* window;
    std::vector<std::string> args;
};

const CommandCase kCommands[] = {
    {"click", "click 10013", Verb::kClick, "10013", {}},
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
    {"shot", "shot frame measure", Verb::kShot, "frame", {"measure"}},
    {"pixel", "pixel 10030 4 5", Verb::kPixel, "10030", {"4", "5"}},
    {"answer", "answer file /a;/b", Verb::kAnswer, "", {"file /a;/b"}},
    {"echo empty", "echo", Verb::kEcho, "", {""}},
    {"activate", "activate PSOStartDialog", Verb::kActivate, "PSOStartDialog", {}},
    {"close", "close PSOStartDialog/12050", Verb::kClose, "PSOStartDialog/12050", {}},
    {"until", "until 10000 enabled 1", Verb::kUntil, "10000", {"enabled", "1"}},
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

TEST_P(CommandParse, ReadsVerbWindowAndArguments)
{
    const CommandCase& c = GetParam();
    const KxTestAgentCommand command = KxTestAgentCommand::Parse(c.text);
    EXPECT_EQ(command.verb, c.verb) << command.error;
    EXPECT_EQ(command.window, c.window);
    EXPECT_EQ(command.args, c.args);
}

INSTANTIATE_TEST_SUITE_P(Agent, CommandParse, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(CommandParse, RefusesBadCommandsWithAReason)
{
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
                               "until 1 enabled",
                               "until 1 enabled 1 -2",
                               "until 1 enabled  -2"};
    for (const char* text : bad) {
        const KxTestAgentCommand command = KxTestAgentCommand::Parse(text);
        EXPECT_EQ(command.verb, Verb::kInvalid) << text;
        EXPECT_FALSE(command.error.empty()) << text;
    }
}

TEST(WindowRef, NumberNameAndNameWithId)
{
    KxTestAgentWindowRef ref;
    ASSERT_TRUE(KxTestAgentWindowRef::Parse("10013", ref));
    EXPECT_TRUE(ref.hasId);
    EXPECT_EQ(ref.id, 10013);
    EXPECT_TRUE(ref.name.empty());

    ASSERT_TRUE(KxTestAgentWindowRef::Parse("frame-2", ref));
    EXPECT_FALSE(ref.hasId);
    EXPECT_EQ(ref.name, "frame-2");

    ASSERT_TRUE(KxTestAgentWindowRef::Parse("frame/-5", ref));
    EXPECT_EQ(ref.name, "frame");
    EXPECT_EQ(ref.id, -5);

    EXPECT_FALSE(KxTestAgentWindowRef::Parse("frame/x", ref));
    EXPECT_FALSE(KxTestAgentWindowRef::Parse("/3", ref));
    EXPECT_FALSE(KxTestAgentWindowRef::Parse("", ref));
}

TEST(AgentAnswer, ReadsEveryKindAndRefusesTheRest)
{
    KxTestAgentAnswer answer;
    ASSERT_TRUE(KxTestAgentAnswer::Parse("yes", answer));
    EXPECT_EQ(answer.kind, KxTestAgentAnswer::kYes);
    ASSERT_TRUE(KxTestAgentAnswer::Parse("button 5101", answer));
    EXPECT_EQ(answer.kind, KxTestAgentAnswer::kButton);
    EXPECT_EQ(answer.button, 5101);
    ASSERT_TRUE(KxTestAgentAnswer::Parse("file /a b.txt;/c.txt", answer));
    EXPECT_EQ(answer.kind, KxTestAgentAnswer::kFile);
    EXPECT_EQ(answer.paths, (std::vector<std::string>{"/a b.txt", "/c.txt"}));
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
    EXPECT_EQ(state.Text(),
              "label=Measure;value=;enabled=1;shown=0;selection=1;count=2;pages=0;items=a|b");
    std::string text;
    EXPECT_TRUE(state.Field("items", text));
    EXPECT_EQ(text, "a|b");
    EXPECT_FALSE(state.Field("colour", text));
}

}  // namespace
