// Named codes, as the stand-in's files and the test agent's commands write
// them: a file that says CmdDeviceSelect or PATDeviceConnectBtn reads better,
// and stays right when the numbers change, where 7002 or 10017 would not.
// Each table stands beside its enumeration; a unit test reads the
// enumeration's header and fails when a code is missing from the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct KxCodeName {
    const char* name;
    int32_t code;
};

// clang-format off
#define KX_CODE_NAME(code) KxCodeName{#code, code}
// clang-format on

// The code of a name, or false when no code of the table has that name.
template <size_t N>
bool KxCodeByName(const KxCodeName (&table)[N], std::string_view name, int32_t& code)
{
    for (const KxCodeName& entry : table) {
        if (name == entry.name) {
            code = entry.code;
            return true;
        }
    }
    return false;
}

// The name of a code, or null when the table names none.
template <size_t N>
const char* KxNameOfCode(const KxCodeName (&table)[N], int32_t code)
{
    for (const KxCodeName& entry : table) {
        if (entry.code == code)
            return entry.name;
    }
    return nullptr;
}
