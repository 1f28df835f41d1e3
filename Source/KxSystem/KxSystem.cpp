#include "KxSystem.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "KxMacTools.h"
#include "KxObject.h"

extern char** environ;

namespace {

// Taken while the process loads, before anything changes the working folder.
const std::string gStartFolder = [] {
    char* folder = getcwd(nullptr, 0);
    const std::string result = folder != nullptr ? folder : "";
    std::free(folder);
    return result;
}();

// ------------------------------------------------------------ date parsing

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One number as scanf's "%d" takes it (white space, a sign, digits), but
// refused when it does not fit 32 bits: scanf's overflow is undefined, and
// such a run of digits is a malformed date rather than a number.
bool ReadNumber(const char*& p, int32_t& value)
{
    while (IsCSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return false;
    constexpr int64_t kBeyond = int64_t{INT32_MAX} + 2;  // past both ends once signed
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (magnitude < kBeyond)
            magnitude = magnitude * 10 + (*p - '0');
    }
    const int64_t number = negative ? -magnitude : magnitude;
    if (number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool ReadLiteral(const char*& p, char c)
{
    if (*p != c)
        return false;
    ++p;
    return true;
}

// ------------------------------------------------------------------- hooks

std::atomic<bool (*)(eKxKey)> gIsKeyDown{nullptr};
std::atomic<void (*)()> gBell{nullptr};
std::atomic<void (*)(const char*)> gOpenURL{nullptr};

// The virtual key code that a key number of TestKey stands for.
int32_t VirtualKeyCode(int32_t number)
{
    static const int32_t kCodes[10] = {53, 55, 56, 60, 57, 58, 58, 61, 59, 62};
    return number >= 1 && number <= 10 ? kCodes[number - 1] : number;
}

// The key of this platform for a virtual key code; false when there is none.
bool KeyOfVirtualCode(int32_t code, eKxKey& key)
{
    switch (code) {
    case 53:
        key = kKxKeyEscape;
        return true;
    case 55:
        key = kKxKeyCtrl;
        return true;  // Command
    case 56:
        key = kKxKeyShift;
        return true;
    case 57:
        key = kKxKeyCapsLock;
        return true;
    case 58:
        key = kKxKeyAlt;
        return true;  // Option
    case 59:
        key = kKxKeyCtrl;
        return true;  // Control
    case 60:
        key = kKxKeyShift;
        return true;  // right Shift
    case 61:
        key = kKxKeyAlt;
        return true;  // right Option
    case 62:
        key = kKxKeyCtrl;
        return true;  // right Control
    default:
        return false;
    }
}

bool IsKeyHeld(int32_t number)
{
    if (number == 0)
        return true;
    eKxKey key;
    bool (*isKeyDown)(eKxKey) = gIsKeyDown.load();
    if (isKeyDown == nullptr || !KeyOfVirtualCode(VirtualKeyCode(number), key))
        return false;
    return isKeyDown(key);
}

// Hands the URL to xdg-open as one argument (no shell) and reaps the child
// in the background.
void OpenWithXdgOpen(const char* url)
{
    // A leading '-' would read as an option; no URL starts with one.
    if (url == nullptr || url[0] == 0 || url[0] == '-')
        return;
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(url), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
        return;
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// Percent-escapes what a URL cannot carry as it is, and '#' and '?', which
// would end the address part of a mail link.
KxString EscapeMailAddress(const KxString& address)
{
    static const char kHex[] = "0123456789ABCDEF";
    KxString result;
    const auto* bytes = reinterpret_cast<const unsigned char*>(address.c_str());
    const int32_t n = address.length();
    for (int32_t i = 0; i < n; ++i) {
        const unsigned char byte = bytes[i];
        if (byte <= 0x20 || byte >= 0x7F || std::strchr("\"%<>\\^`{|}#?", byte) != nullptr) {
            result += '%';
            result += kHex[byte >> 4];
            result += kHex[byte & 15];
        } else {
            result += static_cast<char>(byte);
        }
    }
    return result;
}

}  // namespace

// ------------------------------------------------------------------ KxDate

KxDate::KxDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
               int32_t second)
    : mYear(year),
      mMonth(month),
      mDay(day),
      mHour(hour),
      mMinute(minute),
      mSecond(second),
      mZoneHours(0),
      mZoneMinutes(0),
      mZoneDesignator(0)
{
}

void KxDate::SetDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                     int32_t second)
{
    mYear = year;
    mMonth = month;
    mDay = day;
    mHour = hour;
    mMinute = minute;
    mSecond = second;
}

KxString KxDate::GetString() const
{
    return KxString::printf("%d-%d-%d %02d:%02d:%02d", mYear, mMonth, mDay, mHour, mMinute,
                            mSecond);
}

KxString KxDate::GetISOString(const KxString& dateSeparator, const KxString& timeSeparator) const
{
    const char* ds = dateSeparator.c_str();
    const char* ts = timeSeparator.c_str();
    KxString text = KxString::printf("%04d%s%02d%s%02d", mYear, ds, mMonth, ds, mDay);
    text += KxString::printf("T%02d%s%02d%s%02d", mHour, ts, mMinute, ts, mSecond);
    if (mZoneDesignator != 0) {
        text += mZoneDesignator;
        if (mZoneDesignator != 'Z')
            text += KxString::printf("%02d%s%02d", mZoneHours, ts, mZoneMinutes);
    }
    return text;
}

void KxDate::SetISOString(const KxString& text)
{
    const char* p = text.c_str();
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Any six numbers, as scanf reads them: whether they make a calendar
    // date is for whoever shows the date (the toolkit's date parser refuses
    // one that does not, and a date picker then shows the current day).
    const bool read = ReadNumber(p, year) && ReadLiteral(p, '-') && ReadNumber(p, month) &&
                      ReadLiteral(p, '-') && ReadNumber(p, day) && ReadLiteral(p, 'T') &&
                      ReadNumber(p, hour) && ReadLiteral(p, ':') && ReadNumber(p, minute) &&
                      ReadLiteral(p, ':') && ReadNumber(p, second);
    if (!read)
        KX_THROW(KxErr::FormatErr);
    SetDate(year, month, day, hour, minute, second);
}

// ---------------------------------------------------------------- KxSystem

void KxSystem::SetHooks(const KxSystemHooks& hooks)
{
    gIsKeyDown.store(hooks.isKeyDown);
    gBell.store(hooks.bell);
    gOpenURL.store(hooks.openURL);
}

KxSystemHooks KxSystem::GetHooks()
{
    KxSystemHooks hooks;
    hooks.isKeyDown = gIsKeyDown.load();
    hooks.bell = gBell.load();
    hooks.openURL = gOpenURL.load();
    return hooks;
}

void KxSystem::Delay(int32_t milliseconds)
{
    if (milliseconds <= 0)
        return;
    const int64_t ticks = (static_cast<int64_t>(milliseconds) * 60 + 999) / 1000;
    const int64_t nanoseconds = ticks * 1000000000 / 60;

    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const int64_t total = deadline.tv_nsec + nanoseconds;
    deadline.tv_sec += static_cast<time_t>(total / 1000000000);
    deadline.tv_nsec = static_cast<long>(total % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

bool KxSystem::TestKey(int32_t key1, int32_t key2)
{
    try {
        return IsKeyHeld(key1) && IsKeyHeld(key2);
    } catch (...) {
        return false;
    }
}

void KxSystem::SetWorkingDir(const KxFileSpec& folder)
{
    if (chdir(folder.GetNativeFullName().c_str()) != 0)
        KX_THROW(KxErr::SystemError);
}

KxString KxSystem::GetStartFolder()
{
    return KxString(gStartFolder.c_str());
}

void KxSystem::PublishStartFolder()
{
    // A PWD left from before the start folder went is not taken for it.
    if (gStartFolder.empty())
        unsetenv("PWD");
    else
        setenv("PWD", gStartFolder.c_str(), 1);
}

std::string KxSystem::FromStartFolder(const std::string& path)
{
    return FromStartFolder(path, gStartFolder, std::getenv("PWD"));
}

std::string KxSystem::FromStartFolder(const std::string& path, const std::string& ownStart,
                                      const char* published)
{
    if (path.empty() || path.front() == '/' || ownStart.empty())
        return path;
    const std::string folder = published != nullptr && published[0] == '/' ? published : ownStart;
    return folder + "/" + path;
}

bool KxSystem::FileExists(const KxFileSpec& spec)
{
    if (!spec.IsFile())
        return false;
    try {
        KxFileSpec probe(spec);
        FILE* file = KxMacOpenFile(probe, kKxFileRead);  // regular files only
        if (file == nullptr)
            return false;
        fclose(file);
        return true;
    } catch (...) {
        return false;
    }
}

bool KxSystem::DirExists(const KxFileSpec& folder, KxStream*)
{
    try {
        return KxMacDirExists(folder);
    } catch (...) {
        return false;
    }
}

void KxSystem::CreateDir(const KxFileSpec& folder)
{
    if (KxMacCreateDir(folder) != 0)
        KX_THROW(KxErr::DirCreationError);
}

void KxSystem::LaunchURL(const KxString& url)
{
    try {
        void (*openURL)(const char*) = gOpenURL.load();
        if (openURL != nullptr)
            openURL(url.c_str());
        else
            OpenWithXdgOpen(url.c_str());
    } catch (...) {
        // The system's handler reports nothing back.
    }
}

void KxSystem::LaunchMail(const KxString& address, const KxString& subject, const KxString& body)
{
    LaunchURL(KxString("mailto:") + EscapeMailAddress(address) + "?subject=" + subject.URIEncode() +
              "&body=" + body.URIEncode());
}

uint32_t KxSystem::TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Sixtieths of a second since the start, wrapping at 32 bits like the
    // product below.
    const uint32_t ticks =
        static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 60u +
                              static_cast<uint64_t>(now.tv_nsec) * 60u / 1000000000u);
    return ticks * 50u / 3u;
}

uint32_t KxSystem::TickCountSince(uint32_t start, uint32_t now)
{
    if (now == 0)
        now = TickCount();
    if (now >= start)
        return now - start;
    return now <= start / 2 ? now : 0;
}

KxDate KxSystem::GetDate()
{
    const time_t now = time(nullptr);
    tm local{};
    if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr)
        KX_THROW(KxErr::UndefProc);
    return KxDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
}

void KxSystem::Beep(int32_t kind)
{
    void (*bell)() = gBell.load();
    const int times = kind == 1 ? 3 : 1;
    for (int i = 0; i < times; ++i) {
        try {
            if (bell != nullptr)
                bell();
        } catch (...) {
        }
        if (kind == 1)
            Delay(200);
    }
}
