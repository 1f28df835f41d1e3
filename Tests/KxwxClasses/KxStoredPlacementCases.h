// Messages of the program, each with whether it stores a window's placement:
// the cases for every place that must tell (the shared rule itself, the
// stand-in library's transcript that the sweep reads, the bridge that lets
// only placements and answers through after the library's quit).
#pragma once

#include <cstdint>

#include "KxMessageCmd.h"
#include "KxSettingsIds.h"

struct KxStoredPlacementCase {
    const char* name;
    int32_t cmd;
    int32_t data;
    const char* text;
    bool stored;
};

inline const KxStoredPlacementCase kKxStoredPlacementCases[] = {
    {"placement written", CmdPrefValue, kKxSettingWrite, "GUI/TEPODialog =  1 2 3 4", true},
    {"placement read", CmdPrefValue, kKxSettingRead, "GUI/TEPODialog", false},
    {"other preference written", CmdPrefValue, kKxSettingWrite, "DocumentsPath = /tmp", false},
    {"placement key as application data", CmdAppDataValue, kKxSettingWrite, "GUI/Main = 1", false},
    {"placement key as global data", CmdGlobalDataValue, kKxSettingWrite, "GUI/Main = 1", false},
    {"data that is no write", CmdPrefValue, 2, "GUI/TEPODialog =  1 2 3 4", false},
    {"key that only begins alike", CmdPrefValue, kKxSettingWrite, "GUIDE = 1", false},
    {"no text", CmdPrefValue, kKxSettingWrite, nullptr, false},
};
