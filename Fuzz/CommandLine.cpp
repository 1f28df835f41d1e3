// Fuzz target for the command-line parser. The input is the command line as
// the program joins it (arguments separated by line feeds), parsed with the
// program's options plus an optional-argument option and a shadowed one.
// Parsing ends after at most one call per letter and two per argument, every
// call returns -1 or a registered id, an option without argument leaves no
// option argument, and looking for an option consumes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "KxCmdLineParser.h"
#include "KxLanguage/KxCmdLineTestSupport.h"
#include "FuzzSupport.h"

namespace {

using Parser = KxCmdLineParser;
using kxtest::CmdLineOptionRow;

// Beyond the program's options: one with an optional argument, and a second
// "-p" that the first one always shadows.
const CmdLineOptionRow kExtraOptions[] = {
    {"extra", 'x', Parser::kOptionalArgument},
    {"pipe", 'p', Parser::kRequiredArgument},
};

template <size_t N>
bool FindKind(const CmdLineOptionRow (&rows)[N], int id, Parser::arg_flag_type& kind)
{
    for (const CmdLineOptionRow& row : rows) {
        if (row.letter == id) {
            kind = row.kind;
            return true;
        }
    }
    return false;
}

// The kind of the option that answers an id first; false for an unknown id.
bool KindOfId(int id, Parser::arg_flag_type& kind)
{
    return FindKind(kxtest::kProgramOptions, id, kind) || FindKind(kExtraOptions, id, kind);
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const KxString text(reinterpret_cast<const char*>(data), static_cast<long>(size));
    Parser parser(text, '\n');
    kxtest::AppendProgramOptions(parser);
    kxtest::AppendOptions(parser, kExtraOptions);

    const KxArray<KxString> args = parser.ArgV();
    long callLimit = 0;
    for (int i = 0; i < args.GetCount(); ++i) callLimit += args[i].length() + 2;

    const bool unlock = parser.FindOpt('u', Parser::kNoArgument);
    if (parser.FindOpt('u', Parser::kNoArgument) != unlock)
        Fail("FindOpt changed the parser");

    long calls = 0;
    while (parser.ArgsPending()) {
        if (++calls > callLimit)
            Fail("parsing does not end");
        const int id = parser.Parse();
        if (id == -1)
            continue;
        Parser::arg_flag_type kind;
        if (!KindOfId(id, kind))
            Fail("Parse returned an id that no option has");
        if (kind == Parser::kNoArgument && !parser.GetOptArg().isEmpty())
            Fail("an option without argument has one");
        if (kind == Parser::kOptionalArgument && parser.GetOptArg().c_str()[0] == '-')
            Fail("an optional argument that is an option was kept");
    }
    return 0;
}
