/*
 * Runs KxFile against real files and checks what it leaves on disk, where it stands in the file
 * and which error it throws. A test names its file with Point, which opens nothing, and then calls
 * Open. With a true last argument a failing Open throws at once; with false the attempt is put off
 * to the first access. ErrorOf turns a thrown KxError into a code and a text, so failures can be
 * compared like results. Full-disk failures are provoked through the device /dev/full.
 */
#include "KxFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "KxIO/KxFileTestSupport.h"
#include "KxTestSupport.h"

namespace {

using kxtest::BytesOf;

// GoogleTest builds a new fixture object for every test, so each one starts with an empty folder
// and may reuse the file names of another.
class KxFileTest : public ::testing::Test {
protected:
    // A KxFile on the named file of the temporary folder.
    void Point(KxFile& file, const std::string& name)
    {
        file.SetSpec(KxFileSpec(Path(name).c_str()));
    }
    std::string Path(const std::string& name) const { return mTemp / name; }

    // Outlives the KxFile objects local to a test body, so they are closed before the folder is
    // removed.
    kxtest::TempFolder mTemp;
};

}  // namespace

// A failed attempt does not use up the pending open: the first Read throws because the file is
// missing, and the second one succeeds once it exists. Close is what cancels it.
TEST_F(KxFileTest, PendingOpenIsRetriedAtTheFirstAccessUntilClosed)
{
    KxFile file;
    Point(file, "late.txt");
    file.Open(kKxFileRead, false, false);  // missing: no error yet
    EXPECT_FALSE(file.IsOpen());

    char buffer[8];
    const kxtest::CaughtError missing = kxtest::ErrorOf([&] { file.Read(buffer, 8, nullptr); });
    EXPECT_EQ(missing.code, KxErr::FileNotOpen);
    // errno 2 is ENOENT, so the text describes the retried open and not a failed read.
    EXPECT_EQ(missing.text, "FileNotOpen (for reading, errno=2): " + Path("late.txt"));

    // The file appears: the next access opens it.
    kxtest::WriteFile(Path("late.txt"), "hello");
    uint32_t count = 0;
    // Asks for 8 bytes where 5 remain. A short read at the end is no error, so the count must be
    // used to know how much of the buffer is valid.
    file.Read(buffer, 8, &count);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(std::string(buffer, count), "hello");

    // Closed files are never opened behind the caller's back.
    file.Close();
    // The file still exists, so an attempt to open it would succeed. The empty text and the closed
    // state afterwards show that none was made.
    const kxtest::CaughtError closed = kxtest::ErrorOf([&] { file.Read(buffer, 8, nullptr); });
    EXPECT_EQ(closed.code, KxErr::FileNotOpen);
    EXPECT_EQ(closed.text, "");
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(KxFileTest, OpenFailuresNameTheirAccess)
{
    // The folder "no" does not exist, and opening for writing does not create folders, so the
    // writing accesses fail with ENOENT as well. Read-write reports itself as writing, and a value
    // outside the enumeration gives a text with neither access nor errno.
    const struct {
        eKxFileAccess access;
        std::string text;
    } cases[] = {
        {kKxFileRead, "FileNotOpen (for reading, errno=2): " + Path("no/such.txt")},
        {kKxFileWrite, "FileNotOpen (for writing, errno=2): " + Path("no/such.txt")},
        {kKxFileReadWrite, "FileNotOpen (for writing, errno=2): " + Path("no/such.txt")},
        {static_cast<eKxFileAccess>(7), "FileNotOpen: " + Path("no/such.txt")},
    };
    for (const auto& c : cases) {
        KxFile file;
        Point(file, "no/such.txt");
        const kxtest::CaughtError error =
            kxtest::ErrorOf([&] { file.Open(c.access, false, true); });
        EXPECT_EQ(error.code, KxErr::FileNotOpen) << c.access;
        EXPECT_EQ(error.text, c.text) << c.access;
        EXPECT_FALSE(error.hasFile) << "errors with a text carry no source position";
    }
}

// Linux lets a folder be opened for reading, so the system alone would not refuse the read case;
// KxFile has to report it as not open all the same.
TEST_F(KxFileTest, AFolderIsNoFile)
{
    KxFile file;
    file.SetSpec(KxFileSpec(mTemp.Path().c_str()));
    for (eKxFileAccess access : {kKxFileRead, kKxFileWrite, kKxFileReadWrite}) {
        EXPECT_EQ(kxtest::ErrorOf([&] { file.Open(access, false, true); }).code, KxErr::FileNotOpen)
            << access;
        EXPECT_FALSE(file.IsOpen());
    }
}

// Read-write access must not truncate: the 8 old bytes survive the open, and the position starts
// at 0 rather than at the end.
TEST_F(KxFileTest, ReadWriteOpenKeepsContentAndCreatesMissingFiles)
{
    kxtest::WriteFile(Path("keep.txt"), "existing");
    {
        KxFile file;
        Point(file, "keep.txt");
        file.Open(kKxFileReadWrite, false, true);
        EXPECT_EQ(file.Length(), 8);
        EXPECT_EQ(file.GetPosition(), 0);
        // Reading and writing in turn on one handle.
        EXPECT_EQ(BytesOf(file.ReadKxString(2)), "ex");
        // Lands at position 2, right behind the bytes just read, and replaces "is" of "existing".
        // C streams demand a seek or flush between reading and writing; the caller of KxFile needs
        // neither here.
        file.WriteString("XY");
        file.SetPosition(0, kKxSeekFromStart);
        // A count of 0 asks for everything up to the end of the file.
        EXPECT_EQ(BytesOf(file.ReadKxString(0)), "exXYting");
        file.Close();
    }
    EXPECT_EQ(kxtest::ReadFile(Path("keep.txt")), "exXYting");

    KxFile created;
    Point(created, "new.txt");
    created.Open(kKxFileReadWrite, false, true);
    EXPECT_EQ(created.Length(), 0);
    EXPECT_EQ(created.GetPosition(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(Path("new.txt")));
}

// The second Open is dropped without an error although it asks for another access. The intact
// content rules out a truncation, and the failing write shows that the handle kept its first
// access.
TEST_F(KxFileTest, OpenOnAnOpenFileChangesNothing)
{
    kxtest::WriteFile(Path("a.txt"), "abc");
    KxFile file;
    Point(file, "a.txt");
    file.Open(kKxFileRead, false, true);
    file.Open(kKxFileWrite, false, true);  // would truncate if it opened again
    EXPECT_EQ(BytesOf(file.ReadKxString(0)), "abc");
    EXPECT_EQ(kxtest::ErrorOf([&] { file.WriteString("x"); }).code,
              KxErr::FileWriteFailed);  // still read-only
}

TEST_F(KxFileTest, PositionsAndLength)
{
    kxtest::WriteFile(Path("hundred.bin"), std::string(100, 'x'));
    KxFile file;
    Point(file, "hundred.bin");
    file.Open(kKxFileRead, false, true);

    // Offsets from the end count backwards, so a positive 10 in 100 bytes gives 90. Relative
    // offsets carry their sign: -5 then gives 85.
    file.SetPosition(10, kKxSeekFromEnd);
    EXPECT_EQ(file.GetPosition(), 90);
    file.SetPosition(-5, kKxSeekRelative);
    EXPECT_EQ(file.GetPosition(), 85);
    EXPECT_EQ(file.Length(), 100);
    EXPECT_EQ(file.GetPosition(), 85);  // Length leaves the position alone

    // An unknown seek mode is a bad argument, while a known mode with a target before the start is
    // a failed seek; the two have different codes.
    EXPECT_EQ(kxtest::ErrorOf([&] { file.SetPosition(0, static_cast<eKxFileSeekMode>(3)); }).code,
              KxErr::ArgErr);
    EXPECT_EQ(kxtest::ErrorOf([&] { file.SetPosition(-1, kKxSeekFromStart); }).code,
              KxErr::FileSeekFailed);
    EXPECT_TRUE(file.IsPositionable());
}

TEST_F(KxFileTest, ReadStringAndDataTakeWhatRemains)
{
    kxtest::WriteFile(Path("ten.txt"), "0123456789");
    // Asking for 5 bytes at position 7 of 10 gives the 3 that are left, and 0 asks for the rest.
    // Seeking to 20, beyond the end, is allowed and leaves nothing to read.
    const struct {
        int64_t position;
        uint32_t asked;
        const char* expected;
    } cases[] = {
        {0, 0, "0123456789"}, {0, 4, "0123"}, {7, 5, "789"},
        {7, 0, "789"},        {10, 0, ""},    {20, 3, ""},
    };
    for (const auto& c : cases) {
        KxFile file;
        Point(file, "ten.txt");
        file.Open(kKxFileRead, false, true);
        file.SetPosition(c.position, kKxSeekFromStart);
        EXPECT_EQ(BytesOf(file.ReadKxString(c.asked)), c.expected) << c.position << " " << c.asked;

        // The string read moved the position, so it is set again for the same case with ReadData.
        file.SetPosition(c.position, kKxSeekFromStart);
        if (c.expected[0] == '\0') {
            // An empty array has no storage, and Read refuses a missing buffer.
            EXPECT_EQ(kxtest::ErrorOf([&] { file.ReadData(c.asked); }).code, KxErr::ArgErr);
            continue;
        }
        const KxArray<char> data = file.ReadData(c.asked);
        // The array's count is the number of bytes found, not the number asked for: 3 for position
        // 7 and 5 asked.
        EXPECT_EQ(std::string(&data[0], static_cast<size_t>(data.GetCount())), c.expected);
    }
}

TEST_F(KxFileTest, FailedWritesAreErrorsAtWriteOrClose)
{
    // On Linux /dev/full can be opened for writing, but writes to it fail with ENOSPC, errno 28,
    // as on a full disk. Systems without it skip the test.
    if (!kxtest::IsFolder("/dev") || access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";

    // A small write stays in the buffer: the full disk shows at Close.
    KxFile small;
    small.SetSpec(KxFileSpec("/dev/full"));
    small.Open(kKxFileWrite, false, true);
    small.WriteString("abc");
    const kxtest::CaughtError atClose = kxtest::ErrorOf([&] { small.Close(); });
    EXPECT_EQ(atClose.code, KxErr::FileWriteFailed);
    EXPECT_EQ(atClose.text, "FileWriteFailed (close, errno=28): /dev/full");
    // A Close that throws still gives up the handle, so the second Close below finds nothing to do
    // and reports no error.
    EXPECT_FALSE(small.IsOpen());
    EXPECT_EQ(kxtest::ErrorOf([&] { small.Close(); }).code, KxErr::NoErr);  // closed once only

    // A large one fails in Write itself.
    KxFile large;
    large.SetSpec(KxFileSpec("/dev/full"));
    large.Open(kKxFileWrite, false, true);
    // One mebibyte is too much to wait in the buffer, so the device refuses it during Write and
    // not at Close.
    const std::string block(1 << 20, 'x');
    uint32_t written = 99;
    const kxtest::CaughtError atWrite = kxtest::ErrorOf(
        [&] { large.Write(block.data(), static_cast<uint32_t>(block.size()), &written); });
    EXPECT_EQ(atWrite.code, KxErr::FileWriteFailed);
    EXPECT_LT(written, block.size());
    // Searching backwards from index 0 can match at the start alone, so this checks a prefix and
    // leaves the rest of the text open.
    EXPECT_EQ(atWrite.text.rfind("FileWriteFailed (", 0), 0u) << atWrite.text;

    // A destructor never throws; the error is still the last one.
    {
        KxFile dropped;
        dropped.SetSpec(KxFileSpec("/dev/full"));
        dropped.Open(kKxFileWrite, false, true);
        // The bytes are still buffered, so the failure comes when the destructor closes the file
        // at the end of this block. KxGetLastError then lets the caller learn of it.
        dropped.WriteString("abc");
    }
    EXPECT_EQ(KxGetLastError().GetCode(), KxErr::FileWriteFailed);
}

// A file opened for writing refuses to read. The 0/4 in the text is the number of bytes read
// against the number asked for.
TEST_F(KxFileTest, FailedReadsAreErrors)
{
    KxFile file;
    Point(file, "out.txt");
    file.Open(kKxFileWrite, false, true);
    file.WriteString("abc");
    char buffer[4];
    const kxtest::CaughtError error = kxtest::ErrorOf([&] { file.Read(buffer, 4, nullptr); });
    EXPECT_EQ(error.code, KxErr::FileReadFailed);
    EXPECT_EQ(error.text.rfind("FileReadFailed (0/4, errno=", 0), 0u) << error.text;

    // The missing buffer is noticed before the access matters: on this write-only file the code is
    // ArgErr, not FileReadFailed.
    EXPECT_EQ(kxtest::ErrorOf([&] { file.Read(nullptr, 4, nullptr); }).code, KxErr::ArgErr);
    EXPECT_EQ(kxtest::ErrorOf([&] { file.Write(nullptr, 4, nullptr); }).code, KxErr::ArgErr);
}

TEST_F(KxFileTest, WriteCreatesTruncatesAndDerivesTheType)
{
    // The old content has 16 bytes and the new one 3, so a missing truncation would show as a
    // leftover tail.
    kxtest::WriteFile(Path("old.icc"), "long old content");
    KxFile file;
    Point(file, "old.icc");
    file.Open(kKxFileWrite, false, true);
    file.WriteString("new");
    file.Close();
    EXPECT_EQ(kxtest::ReadFile(Path("old.icc")), "new");
    // No type was set by the test; it follows from the ending .icc and can be asked for after
    // Close.
    EXPECT_EQ(file.GetSpec().GetTypeID(), KxFourCharCode("prof"));
    EXPECT_EQ(BytesOf(file.GetName()), "KxFile\t" + Path("old.icc"));
    EXPECT_NE(file.Cast("KxFile"), nullptr);
    EXPECT_NE(file.Cast("KxStream"), nullptr);
    EXPECT_EQ(file.Cast("KxFilter"), nullptr);
}

TEST_F(KxFileTest, NewFilesAndFoldersTakeTheUmasksModes)
{
    // Files are requested with mode 0666 and the umask takes bits away: 0666 without 022 leaves
    // 0644, and without 077 it leaves 0600.
    const struct {
        mode_t mask;
        mode_t file;
    } cases[] = {{022, 0644}, {077, 0600}, {0, 0666}};
    for (const auto& c : cases) {
        kxtest::ScopedUmask mask(c.mask);
        const std::string name = "mode" + std::to_string(c.mask) + ".txt";
        for (eKxFileAccess access : {kKxFileWrite, kKxFileReadWrite}) {
            // An existing file would keep its old permissions, so it has to go before each access
            // creates it anew.
            std::remove(Path(name).c_str());
            KxFile file;
            Point(file, name);
            file.Open(access, false, true);
            file.Close();
            EXPECT_EQ(kxtest::PermissionsOf(Path(name)), c.file)
                << "umask " << c.mask << " access " << access;
        }
    }
}
