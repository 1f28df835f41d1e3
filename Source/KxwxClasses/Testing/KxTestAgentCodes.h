// The test agent's message codes, its reference id and its results, with
// their names: a scenario may write "send kKxTestAgentCommand
// kKxTestAgentRefID 0 0 \"windows\"" as the stand-in reads these names
// beside the command codes' names. Free of the toolkit, for the stand-in.
// A unit test reads this header and fails when a code is missing from the
// table.
#pragma once

#include <cstdint>
#include <string_view>

#include "../KxCodeNames.h"

// Message codes and the agent's reference id, which no window uses.
enum eKxTestAgentCmd : int32_t {
    kKxTestAgentCommand = 9900,  // from library: a command in the text
    kKxTestAgentReport = 9901,   // to library: the result of one command
    kKxTestAgentDialog = 9902,   // to library: a dialog the agent answered
    // To the log only, as the program ends: the translation keys that no
    // string table had, separated by tabs.
    kKxTestAgentMissingKeys = 9903,
    // To library: the end of an "until", in place of its command report, so
    // that waiting leaves the reports of what was looked at as they were.
    kKxTestAgentWaited = 9904,
};
constexpr int32_t kKxTestAgentRefID = 99999;

// A message of the agent to the library: a report for the test, which a
// real library never sees.
constexpr bool KxIsTestAgentReport(int32_t cmd, int32_t target)
{
    return target == kKxTestAgentRefID && cmd >= kKxTestAgentReport && cmd <= kKxTestAgentWaited;
}

enum eKxTestAgentResult : int32_t {
    kKxTestAgentOK = 0,
    kKxTestAgentFailed = 1,
};

inline constexpr KxCodeName kKxTestAgentCodeNames[] = {
    KX_CODE_NAME(kKxTestAgentCommand), KX_CODE_NAME(kKxTestAgentReport),
    KX_CODE_NAME(kKxTestAgentDialog),  KX_CODE_NAME(kKxTestAgentMissingKeys),
    KX_CODE_NAME(kKxTestAgentWaited),  KX_CODE_NAME(kKxTestAgentRefID),
    KX_CODE_NAME(kKxTestAgentOK),      KX_CODE_NAME(kKxTestAgentFailed),
};

// The code of a name, or false when no code has that name.
inline bool KxTestAgentCodeByName(std::string_view name, int32_t& code)
{
    return KxCodeByName(kKxTestAgentCodeNames, name, code);
}
