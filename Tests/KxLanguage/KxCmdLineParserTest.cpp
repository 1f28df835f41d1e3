/*
 * Checks how a command line joined by line feeds is split and turned into option ids, arguments
 * and error text. The parsing and FindOpt tables give each row a fresh parser, register the
 * options and compare the outcome with the row. Parsing is recorded call by call, so the exact
 * sequence of -1 results is checked too. The error text is read after the last call.
 */
#include "KxCmdLineParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KxLanguage/KxCmdLineTestSupport.h"
#include "KxTestSupport.h"

namespace {

using Parser = KxCmdLineParser;

using kxtest::AppendProgramOptions;

// The arguments as the program joins them: separated by line feeds.
std::string Joined(const std::vector<std::string>& args)
{
    std::string text;
    // An empty argument survives as adjacent line feeds: prog, "", plain becomes "prog\n\nplain".
    // An empty last argument would be lost, because the parser adds nothing after a final
    // separator.
    for (size_t i = 0; i < args.size(); ++i) text += (i > 0 ? "\n" : "") + args[i];
    return text;
}

// One Parse result: the id and the option argument ("" for -1).
struct Step {
    int id;
    std::string optArg;
    bool operator==(const Step& other) const { return id == other.id && optArg == other.optArg; }
};

std::ostream& operator<<(std::ostream& out, const Step& step)
{
    return out << "{" << step.id << ", \"" << step.optArg << "\"}";
}

// Options must be registered first. GetOptArg is read straight after the Parse call it belongs to
// and skipped for -1, so a -1 step always carries empty text.
std::vector<Step> ParseAll(Parser& parser)
{
    std::vector<Step> steps;
    while (parser.ArgsPending()) {
        const int id = parser.Parse();
        steps.push_back({id, id == -1 ? "" : parser.GetOptArg().c_str()});
    }
    return steps;
}

// A short letter without an argument leaves the parser inside its cluster, and one more call
// answers -1 when no letters remain: "-p" gives 'p' then -1, while "-pw" with X gives 'p' then
// 'w'. An unknown letter drops the rest of its cluster, and its error text outlasts later
// successful calls.
TEST(KxCmdLineParserTest, ParsesCallByCall)
{
    const struct {
        std::vector<std::string> args;
        std::vector<Step> steps;
        std::string error;  // the error text left at the end
    } cases[] = {
        {{"prog", "-p", "-w", "X"}, {{-1, ""}, {'p', ""}, {-1, ""}, {'w', "X"}}, ""},
        {{"prog", "-pw", "X"}, {{-1, ""}, {'p', ""}, {'w', "X"}}, ""},
        {{"prog", "-wFile", "-p"}, {{-1, ""}, {'w', "File"}, {'p', ""}, {-1, ""}}, ""},
        {{"prog", "-pW"}, {{-1, ""}, {'p', ""}, {'W', ""}, {-1, ""}}, ""},
        {{"prog", "--wedge", "X"}, {{-1, ""}, {'w', "X"}}, ""},
        {{"prog", "--pipe", "X"}, {{-1, ""}, {'p', ""}, {-1, ""}}, ""},
        {{"prog", "--wedge=X"}, {{-1, ""}, {-1, ""}}, "Unknown option: --wedge=X"},
        {{"prog", "-w"}, {{-1, ""}, {'w', ""}}, "Required argument missing for option -w"},
        {{"prog", "--device"},
         {{-1, ""}, {'d', ""}},
         "Required argument missing for option --device"},
        {{"prog", "--", "-p", "--pipe"}, {{-1, ""}, {-1, ""}, {-1, ""}, {-1, ""}}, ""},
        {{"prog", "-pZ", "-w", "X"},
         {{-1, ""}, {'p', ""}, {-1, ""}, {'w', "X"}},
         "Unknown option: -pZ"},
        {{"prog", "-Zp", "-p"}, {{-1, ""}, {-1, ""}, {'p', ""}, {-1, ""}}, "Unknown option: -Zp"},
        {{"prog", "", "plain"}, {{-1, ""}, {-1, ""}, {-1, ""}}, ""},
        {{"prog", "-"}, {{-1, ""}, {-1, ""}}, ""},
        // A required argument is taken even when it looks like an option.
        {{"prog", "-w", "-p"}, {{-1, ""}, {'w', "-p"}}, ""},
    };
    for (const auto& c : cases) {
        Parser parser(Joined(c.args).c_str(), '\n');
        AppendProgramOptions(parser);
        EXPECT_EQ(ParseAll(parser), c.steps) << Joined(c.args);
        EXPECT_EQ(std::string(parser.GetErrorText().c_str()), c.error) << Joined(c.args);
    }
}

// An optional argument comes from the same argument or from the next one, unless that looks like
// an option; its absence leaves no error. The fourth Option value replaces the letter as the id,
// so "-p" yields 42.
TEST(KxCmdLineParserTest, OptionalArgumentsAndRegistrationOrder)
{
    Parser parser("prog\n-x\n-p\n-x\nvalue\n--extra\n-xinline\n-x", '\n');
    parser.AppendOpt(Parser::Option("extra", 'x', Parser::kOptionalArgument));
    parser.AppendOpt(Parser::Option("pipe", 'p', Parser::kNoArgument, 42));
    parser.AppendOpt(Parser::Option("extra", 'x', Parser::kNoArgument, 7));  // never wins
    const std::vector<Step> expected = {
        {-1, ""},       {'x', ""}, {42, ""},        {-1, ""},  // "-p" was given back
        {'x', "value"}, {'x', ""}, {'x', "inline"}, {'x', ""},
    };
    EXPECT_EQ(ParseAll(parser), expected);
    EXPECT_EQ(std::string(parser.GetErrorText().c_str()), "");
}

// The search needs no earlier Parse call. Only the first letter after the dash counts, so "-pu"
// does not match 'u'.
TEST(KxCmdLineParserTest, FindOptLooksAtLeadingShortLettersBeforeTheEnd)
{
    const struct {
        std::vector<std::string> args;
        bool found;
    } cases[] = {
        {{"prog", "-u", "-w", "X"}, true},
        {{"prog", "-w", "X", "-u"}, true},
        {{"prog", "--unlock-charts"}, false},
        {{"prog", "-pu"}, false},
        {{"prog", "--", "-u"}, false},
        {{"-u"}, false},  // the program path is not an option
        {{"prog", "u"}, false},
    };
    for (const auto& c : cases) {
        Parser parser(Joined(c.args).c_str(), '\n');
        AppendProgramOptions(parser);
        EXPECT_EQ(parser.FindOpt('u', Parser::kNoArgument), c.found) << Joined(c.args);
    }
}

TEST(KxCmdLineParserTest, SplitsTheJoinedText)
{
    const struct {
        const char* text;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"prog", {"prog"}},
        {"prog\n\nX", {"prog", "", "X"}},
        {"prog\nX\n", {"prog", "X"}},
        {"\n", {""}},
    };
    // A separator ends an argument, so "prog\nX\n" holds two, while a lone line feed holds one
    // empty argument that still counts as pending.
    for (const auto& c : cases) {
        const Parser parser(c.text, '\n');
        const KxArray<KxString> args = parser.ArgV();
        std::vector<std::string> got;
        for (int i = 0; i < args.GetCount(); ++i) got.push_back(args[i].c_str());
        EXPECT_EQ(got, c.args) << c.text;
        EXPECT_EQ(parser.ArgsPending(), !c.args.empty());
    }
}

TEST(KxCmdLineParserTest, ParsingPastTheEndIsAnIndexError)
{
    Parser parser("prog", '\n');
    parser.Parse();
    // The path was the only argument; were one left, the next call would not be past the end.
    ASSERT_FALSE(parser.ArgsPending());
    EXPECT_EQ(kxtest::ErrorCodeOf([&] { parser.Parse(); }), KxErr::IndexError);
}

}  // namespace
