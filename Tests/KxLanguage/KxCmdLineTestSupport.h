// The program's command-line options, shared by the parser's tests and its
// fuzz target.
#ifndef KXCMDLINETESTSUPPORT_H
#define KXCMDLINETESTSUPPORT_H

#include <cstddef>

#include "KxCmdLineParser.h"

namespace kxtest {

// No id is stored, so Parse answers the letter even for a long name: "--wedge" gives 'w'. Case
// matters, as 'w' and 'W' are different options.
struct CmdLineOptionRow {
    const char* longName;
    char letter;
    KxCmdLineParser::arg_flag_type kind;
};

// In the program's registration order.
inline constexpr CmdLineOptionRow kProgramOptions[] = {
    {"pipe", 'p', KxCmdLineParser::kNoArgument},
    {"wedge", 'w', KxCmdLineParser::kRequiredArgument},
    {"white", 'W', KxCmdLineParser::kNoArgument},
    {"device", 'd', KxCmdLineParser::kRequiredArgument},
    {"output", 'o', KxCmdLineParser::kRequiredArgument},
    {"list-wedges", 'l', KxCmdLineParser::kNoArgument},
    {"list-devices", 'L', KxCmdLineParser::kNoArgument},
    {"max-patches", 'M', KxCmdLineParser::kRequiredArgument},
    {"max-mcpatches", 'm', KxCmdLineParser::kRequiredArgument},
    {"analyze", 'A', KxCmdLineParser::kRequiredArgument},
    {"help", 'h', KxCmdLineParser::kNoArgument},
    {"unlock-charts", 'u', KxCmdLineParser::kNoArgument},
};

// N is deduced from the array itself, so a table needs no count or end marker. Rows are registered
// in order, which matters because the first match wins when a name or letter repeats.
template <size_t N>
void AppendOptions(KxCmdLineParser& parser, const CmdLineOptionRow (&rows)[N])
{
    for (const CmdLineOptionRow& row : rows)
        parser.AppendOpt(KxCmdLineParser::Option(row.longName, row.letter, row.kind));
}

// The tests call this on a fresh parser, before Parse or FindOpt.
inline void AppendProgramOptions(KxCmdLineParser& parser)
{
    AppendOptions(parser, kProgramOptions);
}

}  // namespace kxtest

#endif
