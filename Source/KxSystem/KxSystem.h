// Calendar dates with their text forms, and the static system services:
// waiting, modifier keys, the working directory, files and folders, opening
// URLs and mail, the millisecond tick counter, the local date and alert sounds.
#ifndef KXSYSTEM_H
#define KXSYSTEM_H

#include <cstdint>
#include <string>

#include "KxFileName.h"
#include "KxString.h"

class KxStream;

// A date and time with an optional zone. No field is tested for range.
class KxDate {
public:
    KxDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);

    // The six fields; the zone stays.
    void SetDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                 int32_t second);
    int32_t& Hour() { return mHour; }
    int32_t& Minute() { return mMinute; }

    // "2014-5-6 09:03:00": the date parts are not padded.
    KxString GetString() const;
    // "2014-05-06T09:03:00" with "-" and ":", then the zone when it has one.
    KxString GetISOString(const KxString& dateSeparator, const KxString& timeSeparator) const;
    // Reads "year-month-day" "T" "hour:minute:second" (white space and a
    // sign before each number allowed, text after the seconds ignored) and
    // sets the six fields as they stand, whether or not the calendar has
    // that date; the zone stays. A text that does not read, or a number
    // beyond 32 bits, is error 19 and leaves the date as it was.
    void SetISOString(const KxString& text);

private:
    int32_t mYear;
    int32_t mMonth;
    int32_t mDay;
    int32_t mHour;
    int32_t mMinute;
    int32_t mSecond;
    int32_t mZoneHours;
    int32_t mZoneMinutes;
    char mZoneDesignator;  // 0 none, 'Z' UTC, else the sign before the offset
};

// The keys that the system asks the user interface about. Command and
// Control are both the Ctrl key here, Option is Alt.
enum eKxKey : int32_t {
    kKxKeyEscape = 1,
    kKxKeyCtrl = 2,
    kKxKeyShift = 3,
    kKxKeyCapsLock = 4,
    kKxKeyAlt = 5,
};

// What the user interface installs when it starts. Without it (tests, the
// instrument plug-in) no key is held, no sound plays and URLs go to xdg-open.
struct KxSystemHooks {
    bool (*isKeyDown)(eKxKey key) = nullptr;
    void (*bell)() = nullptr;
    void (*openURL)(const char* url) = nullptr;
};

class KxSystem {
public:
    KxSystem() = delete;

    static void SetHooks(const KxSystemHooks& hooks);
    static KxSystemHooks GetHooks();

    // Waits whole sixtieths of a second, rounded up; nothing for 0 or less.
    static void Delay(int32_t milliseconds);
    // Whether both keys are held; 0 is no key and counts as held. 1 Escape,
    // 2 Command, 3 Shift, 4 right Shift, 5 Caps Lock, 6 and 7 Option,
    // 8 right Option, 9 Control, 10 right Control; other numbers are the
    // virtual key codes themselves. Never throws.
    static bool TestKey(int32_t key1, int32_t key2);
    // Error 68 when the change fails.
    static void SetWorkingDir(const KxFileSpec& folder);
    // The folder the process was started in, taken before start-up moves to
    // the program's own folder: the folder a relative path a person gives
    // is meant in. Empty when it is unknown (the folder was gone).
    static KxString GetStartFolder();
    // Names the start folder in PWD, as a shell keeps it, so that a library
    // loaded after start-up moved to the program's own folder meets relative
    // paths in the same folder; takes PWD away when the start folder is
    // unknown. Only before the toolkit starts threads.
    static void PublishStartFolder();
    // A relative path as the folder the process was started in means it (PWD
    // when it names a folder, as the program publishes it); an empty or
    // absolute path as it stands. When the start folder is unknown, a
    // relative path as it stands too, in the working folder.
    static std::string FromStartFolder(const std::string& path);
    // The same with this process's own start folder (empty: unknown) and
    // the PWD it finds (null: none).
    static std::string FromStartFolder(const std::string& path, const std::string& ownStart,
                                       const char* published);
    // Whether the KxFileSpec names a regular file that can be read; false for a
    // KxFileSpec without a name.
    static bool FileExists(const KxFileSpec& spec);
    // The stream is not used.
    static bool DirExists(const KxFileSpec& folder, KxStream* stream);
    // Makes the last level of the folder; an existing one is fine. Error 69
    // when it cannot be made.
    static void CreateDir(const KxFileSpec& folder);
    // Opens the URL with the system's handler; failures are not reported.
    static void LaunchURL(const KxString& url);
    // Opens a new message; subject and body are encoded so that no character
    // in them ends or adds a field.
    static void LaunchMail(const KxString& address, const KxString& subject, const KxString& body);
    // Milliseconds since the system started, in steps of a sixtieth of a
    // second; wraps after about 16.6 days.
    static uint32_t TickCount();
    // From start to now (0: the current tick count). When now lies before
    // start the counter has wrapped (now is the time since the wrap) or gone
    // back (0): now <= start / 2 tells which.
    static uint32_t TickCountSince(uint32_t start, uint32_t now = 0);
    // The local date and time now, without a zone; error 1 when the clock
    // fails.
    static KxDate GetDate();
    // Kind 1: three alert sounds 200 ms apart; any other kind: one.
    static void Beep(int32_t kind);
};

#endif
