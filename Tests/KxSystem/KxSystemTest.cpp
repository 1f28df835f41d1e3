/*
 * Exercises dates and their text forms, tick arithmetic and delays, key, bell and URL calls, file
 * and folder checks, and the completion of relative paths. Where the platform would act, a call
 * runs through KxSystem into a replaceable hook, and the fixture's hooks record it in static
 * members that the test then reads. The hooks and the working folder belong to the whole process,
 * so a test that changes them saves the old state first and puts it back at the end. Much of the
 * rest is table driven, with each row giving an input and the exact result expected.
 */
#include "KxSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "KxFileInfo.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxObject.h"
#include "KxTestSupport.h"

namespace {

using kxtest::ErrorCodeOf;

// Installs recording hooks and puts the previous ones back afterwards.
class KxSystemHooksTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The old hooks have to be read before SetHooks below replaces them, or TearDown would
        // have nothing to give back.
        mPrevious = KxSystem::GetHooks();
        sHeld.clear();
        sUrls.clear();
        sBells = 0;
        KxSystemHooks hooks;
        hooks.isKeyDown = [](eKxKey key) { return sHeld.count(key) != 0; };
        hooks.bell = [] { ++sBells; };
        hooks.openURL = [](const char* url) { sUrls.push_back(url); };
        KxSystem::SetHooks(hooks);
    }
    void TearDown() override { KxSystem::SetHooks(mPrevious); }

    // Static because the hook lambdas capture nothing and can still reach these members. Their
    // content would otherwise last from one test to the next, so SetUp resets all three.
    static std::set<eKxKey> sHeld;
    static std::vector<std::string> sUrls;
    static int sBells;

private:
    KxSystemHooks mPrevious;
};

std::set<eKxKey> KxSystemHooksTest::sHeld;
std::vector<std::string> KxSystemHooksTest::sUrls;
int KxSystemHooksTest::sBells = 0;

// The KxFileSpec of a name in the temporary folder.
KxFileSpec SpecIn(const kxtest::TempFolder& folder, const std::string& name)
{
    return KxFileSpec(KxString((folder / name).c_str()));
}

}  // namespace

// ------------------------------------------------------------------- dates

TEST(KxDateTest, TextForms)
{
    const KxDate date(2014, 5, 6, 9, 3, 0);
    // GetString pads the time to two digits but leaves month and day unpadded, while GetISOString
    // pads every number and fills the year to four places, so 33 becomes "0033".
    EXPECT_EQ(date.GetString(), "2014-5-6 09:03:00");
    EXPECT_EQ(date.GetISOString("-", ":"), "2014-05-06T09:03:00");
    EXPECT_EQ(date.GetISOString("", ""), "20140506T090300");
    EXPECT_EQ(KxDate(33, 12, 31, 23, 59, 59).GetISOString(".", "h"), "0033.12.31T23h59h59");

    KxDate edited = date;
    // Hour and Minute return references, so an assignment changes the date itself.
    edited.Hour() = 17;
    edited.Minute() = 45;
    EXPECT_EQ(edited.GetString(), "2014-5-6 17:45:00");
}

TEST(KxDateTest, SetISOStringReadsTheSixNumbers)
{
    struct Case {
        const char* text;
        const char* iso;
    } const cases[] = {
        {"2014-05-06T09:03:00", "2014-05-06T09:03:00"},
        {"2014-05-06T09:03:00Z", "2014-05-06T09:03:00"},  // the zone is not read
        {"2014-05-06T09:03:00+02:00", "2014-05-06T09:03:00"},
        {" 2014-5-6T9:3:7 and more", "2014-05-06T09:03:07"},  // scanf's white space rules
        {"+2014- 05-\t06T 09:+03:00", "2014-05-06T09:03:00"},
        {"2000-02-29T23:59:59", "2000-02-29T23:59:59"},  // a leap day
        {"0000-01-01T00:00:00", "0000-01-01T00:00:00"},
        {"0000000002014-05-06T09:03:00", "2014-05-06T09:03:00"},
        {"0000-00-00T00:00:00", "0000-00-00T00:00:00"},  // "no date": a file without dates
        {"2014-00-01T00:00:00", "2014-00-01T00:00:00"},
        {"2014-05-00T00:00:00", "2014-05-00T00:00:00"},
        {"2016-12-31T23:59:60", "2016-12-31T23:59:60"},  // a leap second
        // Numbers that the calendar lacks read as they stand.
        {"2014-13-01T00:00:00", "2014-13-01T00:00:00"},
        {"2014-02-30T10:00:00", "2014-02-30T10:00:00"},
        {"1900-02-29T00:00:00", "1900-02-29T00:00:00"},
        {"2014-05-06T24:00:00", "2014-05-06T24:00:00"},
        {"2014-05-06T09:03:99", "2014-05-06T09:03:99"},
        {"-5-05-06T09:03:00", "-005-05-06T09:03:00"},
        {"10000-05-06T09:-1:00", "10000-05-06T09:-1:00"},
        {"2147483647-05-06T09:03:00", "2147483647-05-06T09:03:00"},  // the ends of 32 bits
        {"-2147483648-05-06T09:03:00", "-2147483648-05-06T09:03:00"},
    };
    for (const Case& c : cases) {
        // No row expects this date of ones, so a call that succeeds without storing anything still
        // fails the comparison.
        KxDate date(1, 1, 1, 1, 1, 1);
        EXPECT_EQ(ErrorCodeOf([&] { date.SetISOString(c.text); }), KxErr::NoErr) << c.text;
        // The sign counts towards the padding: year -5 fills four places as "-005" and minute -1
        // fills two as "-1". A year with more digits is written in full.
        EXPECT_EQ(date.GetISOString("-", ":"), c.iso) << c.text;
    }
}

TEST(KxDateTest, MalformedISOStringIsAFormatErrorAndChangesNothing)
{
    const char* const cases[] = {
        "",
        "2014-05-06",  // no time
        "2014-05-06T09:03",
        "2014-05-06 09:03:00",  // only "T" separates date and time
        "2014/05/06T09:03:00",
        "2014-05-06t09:03:00",
        "T09:03:00",
        "2147483648-05-06T09:03:00",  // beyond 32 bits
        "-2147483649-05-06T09:03:00",
        "99999999999999999999-05-06T09:03:00",
        "2014-05-4294967302T09:03:00",  // wraps to 6 in 32 bits
        "2014-05-06T09:03:--1",
    };
    for (const char* text : cases) {
        KxDate date(2001, 2, 3, 4, 5, 6);
        EXPECT_EQ(ErrorCodeOf([&] { date.SetISOString(text); }), KxErr::FormatErr) << text;
        // All six old values must survive, even when the text fails late. With
        // "2014-05-06T09:03:--1" five numbers read well before the seconds fail, and none of them
        // may reach the date.
        EXPECT_EQ(date.GetString(), "2001-2-3 04:05:06") << text;
    }
}

// The dates the system writes read back as the same date: the all-zero date
// that file information carries when it has no dates, and the clock's dates
// up to a leap second.
TEST(KxDateTest, WrittenDatesReadBack)
{
    const KxDate cases[] = {
        KxFileInfo(KxString("no dates.txt")).date1,
        KxDate(2016, 12, 31, 23, 59, 60),
        KxDate(2000, 2, 29, 0, 0, 0),
        KxDate(9999, 12, 31, 23, 59, 59),
    };
    for (const KxDate& written : cases) {
        const KxString text = written.GetISOString("-", ":");
        KxDate read(1, 1, 1, 1, 1, 1);
        EXPECT_EQ(ErrorCodeOf([&] { read.SetISOString(text); }), KxErr::NoErr) << text.c_str();
        EXPECT_EQ(read.GetString(), written.GetString()) << text.c_str();
    }
}

TEST(KxDateTest, CurrentDateReadsBack)
{
    // The clock is read once and both comparisons use that value, since a second reading could
    // fall in the next second.
    const KxDate now = KxSystem::GetDate();
    KxDate copy(1, 1, 1, 1, 1, 1);
    copy.SetISOString(now.GetISOString("-", ":"));
    EXPECT_EQ(copy.GetString(), now.GetString());
}

// ------------------------------------------------------------------- ticks

TEST(KxSystemTest, TickCountSinceAcrossTheWrap)
{
    // The rows follow one rule. With now at or above start the result is the difference. With now
    // below start it is now itself up to half of start, rounded down, and 0 beyond that. For start
    // 1000 the half is 500, so 500 gives 500 and 501 gives 0; for 1001 the half is still 500. No
    // row passes 0 as now, because that asks for the current count.
    struct Case {
        uint32_t start;
        uint32_t now;
        uint32_t elapsed;
    } const cases[] = {
        {1000, 1500, 500},
        {1000, 1000, 0},
        {0, UINT32_MAX, UINT32_MAX},
        {4000000000u, 100, 100},  // wrapped: the time since the wrap
        {UINT32_MAX, UINT32_MAX / 2, UINT32_MAX / 2},
        {UINT32_MAX, UINT32_MAX / 2 + 1, 0},  // gone back rather than wrapped
        {1000, 900, 0},
        {1000, 500, 500},
        {1001, 500, 500},
        {1000, 501, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxSystem::TickCountSince(c.start, c.now), c.elapsed) << c.start << " " << c.now;

    const uint32_t start = KxSystem::TickCount();
    EXPECT_LT(KxSystem::TickCountSince(start), 60000u);  // now = 0: the current count
}

TEST(KxSystemTest, DelayWaitsWholeSixtieths)
{
    using Clock = std::chrono::steady_clock;
    KxSystem::Delay(0);
    // Read as an unsigned number, -100 would be 4294967196 milliseconds, about 49 days, so a
    // mistake here shows as a test that hangs.
    KxSystem::Delay(-100);

    const auto before = Clock::now();
    KxSystem::Delay(17);  // rounds up to two sixtieths
    const auto waited = Clock::now() - before;
    // One sixtieth is about 16.7 milliseconds, so 17 needs two of them, 33333 microseconds in this
    // integer division. There is no upper bound, because the scheduler may wake the thread later.
    EXPECT_GE(waited, std::chrono::microseconds(2 * 1000000 / 60));
}

// -------------------------------------------------------------------- keys

TEST(KxSystemTest, WithoutHooksNoKeyIsHeld)
{
    const KxSystemHooks previous = KxSystem::GetHooks();
    KxSystem::SetHooks(KxSystemHooks());
    // Number 0 asks for no key, so it passes even when no hook can report one as held.
    EXPECT_TRUE(KxSystem::TestKey(0, 0));
    for (int32_t key = 1; key <= 10; ++key) EXPECT_FALSE(KxSystem::TestKey(key, 0)) << key;
    KxSystem::Beep(2);  // no sound, no failure
    KxSystem::SetHooks(previous);
}

TEST_F(KxSystemHooksTest, KeyNumbersMapToThisPlatformsKeys)
{
    struct Case {
        eKxKey held;
        std::vector<int32_t> numbers;  // the numbers that test that key
    } const cases[] = {
        {kKxKeyEscape, {1, 53}},
        {kKxKeyCtrl, {2, 9, 10, 55, 59, 62}},  // Command and Control
        {kKxKeyShift, {3, 4, 56, 60}},
        {kKxKeyCapsLock, {5, 57}},
        {kKxKeyAlt, {6, 7, 8, 58, 61}},  // Option
    };
    for (const Case& c : cases) {
        sHeld = {c.held};
        // The range goes beyond the listed numbers on both sides, so numbers that map to no key
        // are checked too. Each number is tried in either argument with 0 in the other, which
        // leaves the result to that number alone.
        for (int32_t number = -1; number <= 70; ++number) {
            bool tests = false;
            for (int32_t n : c.numbers) tests = tests || n == number;
            const bool expected = tests || number == 0;
            EXPECT_EQ(KxSystem::TestKey(number, 0), expected) << c.held << " " << number;
            EXPECT_EQ(KxSystem::TestKey(0, number), expected) << c.held << " " << number;
        }
    }
    sHeld = {kKxKeyShift, kKxKeyCtrl};
    EXPECT_TRUE(KxSystem::TestKey(3, 2));
    // Both arguments must be held. Number 3 is Shift, which is down, but 6 is Alt, which is not,
    // so the pair fails.
    EXPECT_FALSE(KxSystem::TestKey(3, 6));
}

TEST_F(KxSystemHooksTest, BeepRingsOnceOrThreeTimes)
{
    KxSystem::Beep(2);
    EXPECT_EQ(sBells, 1);
    KxSystem::Beep(1);
    // The counter runs on from the first call: one ring, then three more, makes 4.
    EXPECT_EQ(sBells, 4);
}

// ------------------------------------------------------------ URLs and mail

TEST_F(KxSystemHooksTest, LaunchURLHandsTheTextOn)
{
    KxSystem::LaunchURL("https://example.com/a b?x=1#top");
    ASSERT_EQ(sUrls.size(), 1u);
    // The space, "?" and "#" arrive as they were given. Unlike LaunchMail, LaunchURL takes a
    // complete URL and must not escape it.
    EXPECT_EQ(sUrls[0], "https://example.com/a b?x=1#top");
}

TEST_F(KxSystemHooksTest, LaunchMailEncodesEveryField)
{
    struct Case {
        const char* address;
        const char* subject;
        const char* body;
        // The comparison is exact, so the case of the hex digits counts. The address keeps "@" and
        // "=" and turns "?" into "%3F". In the subject "=" and "@" become "%3d" and "%40", and in
        // the body "?" becomes "%3f", yet UTF-8 bytes come out in upper case, as in "%C3%A9". A CR
        // LF pair becomes a single "%0a", and empty fields are still written.
        const char* url;
    } const cases[] = {
        {"someone@example.com", "Proof 7", "Hello",
         "mailto:someone@example.com?subject=Proof%207&body=Hello"},
        // '#', '&' and '?' cannot end a field or start a new one.
        {"a@b.c", "x&cc=evil@d.e", "y#z?w",
         "mailto:a@b.c?subject=x%26cc%3devil%40d.e&body=y%23z%3fw"},
        {"a?cc=e@d#x", "", "", "mailto:a%3Fcc=e@d%23x?subject=&body="},
        {"J\xc3\xb6rg <j@k.l>", "\xc3\xa9", "l1\r\nl2",
         "mailto:J%C3%B6rg%20%3Cj@k.l%3E?subject=%C3%A9&body=l1%0al2"},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so the size check below counts the URLs of this call only.
        sUrls.clear();
        KxSystem::LaunchMail(c.address, c.subject, c.body);
        ASSERT_EQ(sUrls.size(), 1u);
        EXPECT_EQ(sUrls[0], c.url);
    }
}

// --------------------------------------------------------- files and folders

TEST(KxSystemTest, FileExistsOnlyForReadableRegularFiles)
{
    kxtest::TempFolder temp;
    // With an empty path the names below would start at the root, as in "/present.txt", so the
    // test stops here.
    ASSERT_FALSE(temp.Path().empty());
    FILE* file = fopen((temp.Path() + "/present.txt").c_str(), "w");
    ASSERT_NE(file, nullptr);
    fclose(file);
    ASSERT_EQ(mkdir((temp.Path() + "/folder").c_str(), 0777), 0);

    EXPECT_TRUE(KxSystem::FileExists(SpecIn(temp, "present.txt")));
    EXPECT_FALSE(KxSystem::FileExists(SpecIn(temp, "missing.txt")));
    EXPECT_FALSE(KxSystem::FileExists(SpecIn(temp, "folder")));   // a folder is no file
    EXPECT_FALSE(KxSystem::FileExists(SpecIn(temp, "folder/")));  // no name at all
    EXPECT_FALSE(KxSystem::FileExists(KxFileSpec()));

    // The trailing slash makes the text name a folder. Without it the last part counts as a file
    // name, and DirExists is false for present.txt even though the folder that holds it exists.
    EXPECT_TRUE(KxSystem::DirExists(SpecIn(temp, "folder/"), nullptr));
    EXPECT_FALSE(KxSystem::DirExists(SpecIn(temp, "present.txt"), nullptr));
}

TEST(KxSystemTest, CreateDirMakesTheLastLevel)
{
    kxtest::TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    EXPECT_EQ(ErrorCodeOf([&] { KxSystem::CreateDir(SpecIn(temp, "new/")); }), KxErr::NoErr);
    EXPECT_TRUE(KxSystem::DirExists(SpecIn(temp, "new/"), nullptr));
    EXPECT_EQ(ErrorCodeOf([&] { KxSystem::CreateDir(SpecIn(temp, "new/")); }),
              KxErr::NoErr);  // already there
    // The parent "no" is absent and CreateDir makes one level only, so this fails instead of
    // creating both.
    EXPECT_EQ(ErrorCodeOf([&] { KxSystem::CreateDir(SpecIn(temp, "no/such/")); }),
              KxErr::DirCreationError);
}

TEST(KxSystemTest, SetWorkingDir)
{
    kxtest::TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    char saved[PATH_MAX];
    // Saved so that the last line can change back. Later tests would otherwise run in the
    // temporary folder.
    ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);

    KxSystem::SetWorkingDir(SpecIn(temp, ""));
    char now[PATH_MAX];
    ASSERT_NE(getcwd(now, sizeof(now)), nullptr);
    // getcwd reports a path without symbolic links, while the temporary path may lead through one,
    // so the links are resolved before the comparison. Given a null buffer, realpath allocates the
    // result, hence the free below.
    char* real = realpath(temp.Path().c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    EXPECT_STREQ(now, real);
    free(real);

    EXPECT_EQ(ErrorCodeOf([&] { KxSystem::SetWorkingDir(SpecIn(temp, "missing/")); }),
              KxErr::SystemError);
    ASSERT_EQ(chdir(saved), 0);
}

// A relative path keeps meaning the start folder after the working folder
// moved, also in a library that only has the environment to go by.
TEST(KxSystemTest, RelativePathsAreMeantInTheStartFolder)
{
    kxtest::TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    char saved[PATH_MAX];
    ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
    kxtest::ScopedEnvironment environment;
    // A wrong value is put in place first, so the check of PWD below proves that
    // PublishStartFolder overwrites it.
    environment.Set("PWD", "/stale/shell/folder");
    KxSystem::PublishStartFolder();
    const std::string start = KxSystem::GetStartFolder().c_str();
    ASSERT_EQ(start, saved);
    ASSERT_STREQ(getenv("PWD"), saved);

    KxSystem::SetWorkingDir(SpecIn(temp, ""));
    EXPECT_EQ(KxSystem::FromStartFolder("kept/transcript.txt"), start + "/kept/transcript.txt");
    ASSERT_EQ(chdir(saved), 0);
}

// The folder a relative path is completed from: the published start folder,
// else the process's own; none when the process's start folder is unknown
// (the folder was gone), whatever PWD a shell left.
TEST(KxSystemTest, ARelativePathIsCompletedFromAKnownStartFolder)
{
    // The path, this process's start folder, the PWD it finds and the path
    // completed.
    struct Case {
        // An empty ownStart stands for an unknown start folder and a null published for an unset
        // PWD. An absolute PWD goes before ownStart, so "/start" is used rather than
        // "/bundle/bin", while a relative one is passed over. With ownStart empty the path comes
        // back unchanged.
        const char *name, *path, *ownStart, *published, *completed;
    } const cases[] = {
        {"published", "kept/transcript.txt", "/start", "/start", "/start/kept/transcript.txt"},
        {"library loaded after the move", "kept/transcript.txt", "/bundle/bin", "/start",
         "/start/kept/transcript.txt"},
        {"nothing published", "shots", "/start", nullptr, "/start/shots"},
        {"a relative PWD", "shots", "/start", "relative", "/start/shots"},
        {"start folder gone", "kept/transcript.txt", "", "/stale/shell/folder",
         "kept/transcript.txt"},
        {"start folder gone, nothing published", "shots", "", nullptr, "shots"},
        {"absolute", "/abs/transcript.txt", "/start", "/start", "/abs/transcript.txt"},
        {"empty", "", "/start", "/start", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxSystem::FromStartFolder(c.path, c.ownStart, c.published), c.completed)
            << c.name;
}
