// The settings messages (1013 preferences, 1016 application data, 1018
// global data): what their data says, and the key under which a window's
// placement is kept. Shared by the program, the stand-in library and the
// tests, so that all of them tell a stored placement the same way.
#pragma once

#include <cstdint>
#include <cstring>

#include "KxMessageCmd.h"

// The target of the settings messages: the library's preferences and data,
// no window's.
constexpr int32_t kKxSettingsRefID = -1;

// The data of a settings message: a read asks for the key's value (the text
// is the key), a write sets it (the text is the key, " = " and the value).
// The library answers a read with the write form.
constexpr int32_t kKxSettingRead = 0;
constexpr int32_t kKxSettingWrite = 1;

// A window's placement is the preference "GUI/" followed by its name.
constexpr char kKxPlacementKeyPrefix[] = "GUI/";

// Whether a message the program sends stores a window's placement: the
// preference "GUI/<name>" written (1013 with data 1). A read of it is not
// one: a window that reads its placement is being made.
inline bool KxIsStoredPlacement(int32_t cmd, int32_t data, const char* text)
{
    return cmd == CmdPrefValue && data == kKxSettingWrite && text != nullptr &&
           std::strncmp(text, kKxPlacementKeyPrefix, sizeof kKxPlacementKeyPrefix - 1) == 0;
}
