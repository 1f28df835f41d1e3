/*
 * Checks the KxMac functions on a Linux system: where each folder type leads, how folders and
 * files are created and opened, how links are resolved and how the working directory is set. The
 * fixture points HOME, the XDG variables and TMPDIR into a temporary folder, so the user folders
 * that get looked up and made are the test's own. The cases stand in tables that are run from top
 * to bottom, and a row can rely on what an earlier one left on disk.
 */
#include "KxMacTools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "KxIO/KxFileTestSupport.h"
#include "KxTestSupport.h"

namespace {

using kxtest::BytesOf;

// Works on the text of the path alone. A closing slash counts as an empty last part: "/a/b" gives
// "/a", but "/a/b/" gives "/a/b".
std::string Parent(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

// The folder as a folder part of a full name: with one closing "/".
std::string WithSlash(const std::string& folder)
{
    // The test for empty comes first because back() of an empty string is undefined. An empty
    // folder becomes "/", and "/" stays as it is.
    return folder.empty() || folder.back() != '/' ? folder + "/" : folder;
}

// For expected values that depend on the machine: a system folder that is not installed is
// expected as an empty path.
std::string IfFolder(const std::string& path)
{
    return kxtest::IsFolder(path) ? path : std::string();
}

// User folders below a temporary home; the temporary folder and the
// documents entry set up as the user's session would.
class KxMacToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The config and data folders are not made here, as the functions under test have to cope
        // with user folders that do not exist yet.
        std::filesystem::create_directories(mHome);
        std::filesystem::create_directories(mTmp);
        mEnvironment.Set("HOME", mHome);
        mEnvironment.Set("XDG_CONFIG_HOME", mConfig);
        mEnvironment.Set("XDG_DATA_HOME", mData);
        // The closing slash must not come back: the temporary folder is expected without it.
        mEnvironment.Set("TMPDIR", mTmp + "/");
    }

    void WriteUserDirs(const std::string& content)
    {
        std::filesystem::create_directories(mConfig);
        kxtest::WriteFile(mConfig + "/user-dirs.dirs", content);
    }

    // Declared first because members are initialised in this order and the paths below are built
    // from it. It is also destroyed last, after the environment object.
    kxtest::TempFolder mTemp;
    kxtest::ScopedEnvironment mEnvironment;
    const std::string mHome = mTemp / "home";
    const std::string mConfig = mTemp / "config";
    const std::string mData = mTemp / "data";
    const std::string mTmp = mTemp / "tmp";
};

}  // namespace

TEST_F(KxMacToolsTest, FolderTypesFollowTheUsersFoldersAndTheBundle)
{
    WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    // The link names the running program. For /x/b/bin/prog the bundle is /x/b, its resources are
    // in /x/b/Resources, type 14 is /x/ and type 15 is /x/b/bin/.
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string bundle = Parent(Parent(executable));
    // Without this system folder, type 1 falls back to the user's own profile folder, while type 2
    // gives an empty path.
    const std::string localProfiles = IfFolder("/usr/share/color/icc");

    const struct {
        int type;
        std::string path;
    } cases[] = {
        {0, ""},
        {1, localProfiles.empty() ? mData + "/icc" : localProfiles},
        {2, localProfiles},
        {3, mData + "/icc"},
        {4, mConfig},
        {5, mHome + "/Docs"},
        {6, mTmp},
        {7, ""},
        {8, mData},
        {9, mData},
        {10, mConfig},
        {11, mData + "/Trash/files"},
        {12, bundle + "/Resources"},
        {13, bundle + "/Resources"},
        {14, WithSlash(Parent(bundle))},
        {15, WithSlash(Parent(executable))},
        {16, IfFolder("/usr/share/applications")},
        {17, mConfig + "/Brelvik"},
        {18, mConfig},
    };
    for (const auto& c : cases) {
        const std::string path = BytesOf(KxMacGetPath(static_cast<KxFolderType>(c.type)));
        EXPECT_EQ(path, c.path) << "folder type " << c.type;
        const bool trailingSlash = !path.empty() && path.back() == '/';
        EXPECT_EQ(trailingSlash, c.type == 14 || c.type == 15) << "folder type " << c.type;
    }
    // Missing user folders were made.
    for (const std::string& made : {mData + "/icc", mData + "/Trash/files", mHome + "/Docs"})
        EXPECT_TRUE(kxtest::IsFolder(made)) << made;

    // The first value past the last type, one below the first and one far outside. Types 0 and 7
    // differ from these: they give an empty path without an error.
    for (int type : {19, -1, 1000})
        EXPECT_EQ(kxtest::ErrorOf([&] { KxMacGetPath(static_cast<KxFolderType>(type)); }).code,
                  KxErr::ArgErr)
            << type;
}

TEST_F(KxMacToolsTest, DocumentsFolderComesFromTheUsersDirectoryList)
{
    const std::string absolute = mTemp / "elsewhere/papers";
    // A closing slash is dropped. "$HOMEWORK" must not be read as "$HOME" with more text after it,
    // so that row falls back to Documents, as do a relative path and a list without the documents
    // entry.
    const struct {
        const char* userDirs;  // null: no list at all
        std::string documents;
    } cases[] = {
        {nullptr, mHome + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My Docs\"\n", mHome + "/My Docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs/\"\n", mHome + "/Docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", mHome + "/Documents"},
        {"XDG_DOCUMENTS_DIR=relative\n", mHome + "/Documents"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desk\"\n", mHome + "/Documents"},
    };
    for (const auto& c : cases) {
        // Keeps a row from reading the list of the row before. A missing file is no error to
        // remove, so the first row passes here too.
        std::filesystem::remove(mConfig + "/user-dirs.dirs");
        if (c.userDirs != nullptr)
            WriteUserDirs(c.userDirs);
        EXPECT_EQ(BytesOf(KxMacGetPath(kKxFolderDocuments)), c.documents)
            << (c.userDirs ? c.userDirs : "none");
    }
    // Comment lines, leading blanks and blanks around the equals sign are accepted, and an
    // absolute path need not lie below the home folder.
    WriteUserDirs("# written by the session\n  XDG_DOCUMENTS_DIR = \"" + absolute + "\"\n");
    EXPECT_EQ(BytesOf(KxMacGetPath(kKxFolderDocuments)), absolute);
}

TEST_F(KxMacToolsTest, RelativeOrMissingVariablesFallBackToTheHomeFolder)
{
    // A relative path, a missing variable and a folder that does not exist each count as no
    // setting, which leads to .config and .local/share below HOME and to /tmp.
    mEnvironment.Set("XDG_CONFIG_HOME", "relative/config");
    mEnvironment.Set("XDG_DATA_HOME", nullptr);
    mEnvironment.Set("TMPDIR", mTemp / "does-not-exist");
    EXPECT_EQ(BytesOf(KxMacGetPath(kKxFolderPreferences)), mHome + "/.config");
    EXPECT_EQ(BytesOf(KxMacGetPath(kKxFolderSharedData)), mHome + "/.local/share");
    EXPECT_EQ(BytesOf(KxMacGetPath(kKxFolderTemporary)), "/tmp");
    EXPECT_TRUE(kxtest::IsFolder(mHome + "/.config"));
}

TEST_F(KxMacToolsTest, CreateDirMakesOneLevel)
{
    kxtest::WriteFile(mTemp / "plain", "x");
    const struct {
        std::string folder;
        bool succeeds;
    } cases[] = {
        {mTemp / "new", true},    {mTemp / "new", true},  // already there
        {mTemp / "slash/", true}, {mTemp / "missing/child", false},
        {mTemp / "plain", false},  // a file is not the folder
    };
    for (const auto& c : cases) {
        const int16_t result = KxMacCreateDir(KxFileSpec(c.folder.c_str()));
        EXPECT_EQ(result == 0, c.succeeds) << c.folder << " gave " << result;
        // Existence has to agree with the result of the creation: a plain file in the folder's
        // place counts as neither made nor there.
        EXPECT_EQ(KxMacDirExists(KxFileSpec(c.folder.c_str())), c.succeeds) << c.folder;
    }
    // The result is the system's error number. Only the last part of a path is created, so a
    // missing parent gives ENOENT.
    EXPECT_EQ(KxMacCreateDir(KxFileSpec((mTemp / "missing/child").c_str())), ENOENT);
    EXPECT_FALSE(KxMacDirExists(KxFileSpec((mTemp / "nothing").c_str())));
}

TEST_F(KxMacToolsTest, NewFoldersTakeTheUmasksModes)
{
    chmod(mTemp.Path().c_str(), 0777);  // nothing is copied from the parent
    const struct {
        mode_t mask;
        mode_t folder;
    } cases[] = {{022, 0755}, {077, 0700}, {027, 0750}};
    for (const auto& c : cases) {
        // Set before anything is created and held until the end of the round, so it covers both
        // the folder and the file.
        kxtest::ScopedUmask mask(c.mask);
        // The mask is written in decimal: 022 gives the name "m18", 077 "m63" and 027 "m23".
        const std::string folder = mTemp / ("m" + std::to_string(c.mask));
        ASSERT_EQ(KxMacCreateDir(KxFileSpec(folder.c_str())), 0);
        EXPECT_EQ(kxtest::PermissionsOf(folder), c.folder) << "umask " << c.mask;

        KxFileSpec file((folder + "/f.txt").c_str());
        FILE* stream = KxMacOpenFile(file, kKxFileWrite);
        ASSERT_NE(stream, nullptr);
        fclose(stream);
        // Files start from 0666, folders from 0777: with umask 027 the file gets 0640 and the
        // folder 0750.
        EXPECT_EQ(kxtest::PermissionsOf(folder + "/f.txt"), 0666 & ~c.mask) << "umask " << c.mask;
    }
}

TEST_F(KxMacToolsTest, OnlyRegularFilesOpenForReading)
{
    kxtest::WriteFile(mTemp / "file.txt", "content");
    ASSERT_EQ(mkfifo((mTemp / "pipe").c_str(), 0600), 0);
    // On Linux, fopen can open a folder for reading and fails only at the first read, so EISDIR
    // for kKxFileRead takes a check before that.
    const struct {
        std::string path;
        eKxFileAccess access;
        int error;  // 0: opens
    } cases[] = {
        {mTemp / "file.txt", kKxFileRead, 0},
        {mTemp / "missing.txt", kKxFileRead, ENOENT},
        {mTemp.Path(), kKxFileRead, EISDIR},
        {mTemp.Path(), kKxFileWrite, EISDIR},
        {mTemp.Path(), kKxFileReadWrite, EISDIR},
        {mTemp / "pipe", kKxFileRead, EINVAL},  // and does not wait for a writer
        {mTemp / "file.txt", static_cast<eKxFileAccess>(0), EINVAL},
    };
    for (const auto& c : cases) {
        KxFileSpec spec(c.path.c_str());
        // Cleared so that an error left by the row before cannot pass for this one's.
        errno = 0;
        FILE* stream = KxMacOpenFile(spec, c.access);
        EXPECT_EQ(stream != nullptr, c.error == 0) << c.path << " " << c.access;
        if (stream != nullptr)
            fclose(stream);
        else
            EXPECT_EQ(errno, c.error) << c.path << " " << c.access;
    }
}

TEST_F(KxMacToolsTest, ReadWriteOpenCreatesButNeverTruncates)
{
    kxtest::WriteFile(mTemp / "kept.txt", "kept");
    // Neither standard mode does both: "r+" refuses a file that does not exist, and "w+" empties
    // one that does.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {{"kept.txt", "kept"}, {"created.txt", ""}};
    for (const auto& c : cases) {
        KxFileSpec spec((mTemp / c.name).c_str());
        FILE* stream = KxMacOpenFile(spec, kKxFileReadWrite);
        ASSERT_NE(stream, nullptr) << c.name;
        // The position is the start of the file, so a first write goes over the old content and
        // not behind it.
        EXPECT_EQ(ftell(stream), 0);
        fclose(stream);
        EXPECT_EQ(kxtest::ReadFile(mTemp / c.name), c.content);
    }
}

TEST_F(KxMacToolsTest, ReadWriteOpenOfAnUnreadableFileLeavesItAlone)
{
    // Not opened, and not emptied by a second try that creates the file.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    kxtest::WriteFile(mTemp / "write-only.txt", "secret");
    // The owner may write but not read, so opening for both must fail with EACCES.
    chmod((mTemp / "write-only.txt").c_str(), 0200);
    KxFileSpec spec((mTemp / "write-only.txt").c_str());
    EXPECT_EQ(KxMacOpenFile(spec, kKxFileReadWrite), nullptr);
    EXPECT_EQ(errno, EACCES);
    // Gives the read permission back, without which the content could not be compared.
    chmod((mTemp / "write-only.txt").c_str(), 0600);
    EXPECT_EQ(kxtest::ReadFile(mTemp / "write-only.txt"), "secret");
}

TEST_F(KxMacToolsTest, ResolveFollowsLinksAndKeepsMissingPaths)
{
    std::filesystem::create_directories(mTemp / "real");
    std::filesystem::create_directory_symlink(mTemp / "real", mTemp / "link");
    // Links are followed in the middle of a path too, and a closing slash is dropped. A path that
    // leads nowhere comes back as it was given, and so does an empty one.
    const struct {
        std::string path;
        std::string resolved;
    } cases[] = {
        {mTemp / "link", mTemp / "real"},
        {mTemp / "real/../link/", mTemp / "real"},
        {mTemp / "gone/x", mTemp / "gone/x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BytesOf(KxMacResolveFullName(c.path.c_str())), c.resolved) << c.path;
}

TEST_F(KxMacToolsTest, WorkingDirectoryMovesToTheProgramsFolders)
{
    // The working directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    const std::string saved = std::filesystem::current_path().string();
    const struct {
        int executableFolder;
        KxFolderType type;
    } cases[] = {{1, kKxFolderExecutable}, {0, kKxFolderApplication}};
    for (const auto& c : cases) {
        EXPECT_EQ(KxMacSetWorkingDir(c.executableFolder), 0);
        // The current path comes without a closing slash, while these two folder types carry one.
        EXPECT_EQ(WithSlash(std::filesystem::current_path().string()),
                  BytesOf(KxMacGetPath(c.type)));
    }
    std::filesystem::current_path(saved);
}
