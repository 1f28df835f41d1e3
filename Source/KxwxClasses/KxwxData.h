// Settings through the application library: the program keeps no settings
// file; preferences, application data and global data are read and written
// by key, one message per access. A proxy registers while it lives and
// catches the library's answer, which arrives before the request returns.
#pragma once

#include <cstdint>

#include "KxCommObject.h"
#include "KxString.h"

class KxwxData : public KxCommObject {
public:
    // Registers the object under refID; every request and answer carries
    // `command`.
    KxwxData(int32_t command, int32_t refID);

    // The library's value for the key, or the default when it answers with
    // an empty value or not at all.
    KxString GetString(const KxString& key, const KxString& defaultValue);
    void SetString(const KxString& key, const KxString& value);
    // A value read as a boolean (a non-zero number, "true" or "yes").
    bool GetBoolean(const KxString& key, bool defaultValue);

    // Takes any answer of this object's command, whatever key it names.
    void DoMessage(const KxMessage& message) override;

private:
    KxString mAnswer;
    int32_t mCommand;
};

// Preferences (1013); Save asks the library to store them (1012).
class KxwxPrefs : public KxwxData {
public:
    KxwxPrefs();
    void Save();
};

// Application data (1016).
class KxwxAppData : public KxwxData {
public:
    KxwxAppData();
};

// Global data (1018).
class KxwxGlobalData : public KxwxData {
public:
    KxwxGlobalData();
};
