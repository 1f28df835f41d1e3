/*
 * Checks how a KxFileSpec stores a full name, splits it into path, name and base name, and derives
 * type and creator codes from the extension through KxFileTypeInfoList. Most tests walk a table of
 * inputs and expected results, and print the input when a row fails. The later tests place names
 * in special folders, which depends on process-wide state: the XDG_CONFIG_HOME variable and the
 * static subfolder. A fixture sets both up before each of those tests.
 */
#include "KxFileName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "KxIO/KxFileTestSupport.h"
#include "KxMacTools.h"
#include "KxTestSupport.h"

namespace {

// The type a spec reports when its extension is in no row. As four bytes it would come out as
// three NULs and a "?", so Code() shortens it to "?".
constexpr uint32_t kUnknown = 63;

// Turns a code into text for readable failures, highest byte first, so that KxFourCharCode("prof")
// reads "prof" again. A code of 0 becomes four NUL characters, not an empty string.
std::string Code(uint32_t code)
{
    if (code == kUnknown)
        return "?";
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((code >> shift) & 0xFF);
    return text;
}

using kxtest::BytesOf;

}  // namespace

// Each pair of slashes becomes one in a single pass that does not look at its own result again.
// "///" therefore ends as "//" and "////" as "//", so a stored name may still hold double slashes.
TEST(KxFileSpecTest, FullNameCollapsesDoubleSlashesOnceFromTheLeft)
{
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {
        {"/a//b///c.txt", "/a/b//c.txt"},
        {"////", "//"},
        {"a/b", "a/b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        KxFileSpec spec;
        spec.SetFullName(c.given);
        EXPECT_EQ(BytesOf(spec.GetFullName()), c.stored) << c.given;
        EXPECT_EQ(BytesOf(spec.GetNativeFullName()), c.stored) << c.given;
    }
}

// The path keeps its closing slash, so path plus name gives the full name again. The base name
// loses only an extension that the table knows: "archive.tar.gz" drops "gz" alone, and "data.xyz"
// stays whole. A name ending in a slash has an empty name part and is no file.
TEST(KxFileSpecTest, SplitsPathNameAndBaseName)
{
    const struct {
        const char* fullName;
        const char* path;
        const char* name;
        const char* baseName;
        bool isFile;
    } cases[] = {
        {"x.icc", "", "x.icc", "x", true},
        {"/tmp/photo.JPG", "/tmp/", "photo.JPG", "photo", true},
        {"data.xyz", "", "data.xyz", "data.xyz", true},  // extension not in the table
        {".profile", "", ".profile", ".profile", true},  // a dot only at the start
        {"/a.b/notes", "/a.b/", "notes", "notes", true},
        {"archive.tar.gz", "", "archive.tar.gz", "archive.tar", true},
        {"/some/folder/", "/some/folder/", "", "", false},
    };
    for (const auto& c : cases) {
        const KxFileSpec spec(c.fullName);
        EXPECT_EQ(BytesOf(spec.GetPath()), c.path) << c.fullName;
        EXPECT_EQ(BytesOf(spec.GetName()), c.name) << c.fullName;
        EXPECT_EQ(BytesOf(spec.GetBaseName()), c.baseName) << c.fullName;
        EXPECT_EQ(spec.IsFile(), c.isFile) << c.fullName;
    }
}

// The extension is whatever follows the last dot of the full name, folders included. Without a dot
// both codes stay 0; with an unknown extension the type is kUnknown and the creator 0. A closing
// dot gives the empty extension, which has a row of its own.
TEST(KxFileSpecTest, DerivesTypeAndCreatorFromTheLastExtension)
{
    const struct {
        const char* fullName;
        uint32_t type;
        uint32_t creator;
    } cases[] = {
        {"x.icc", KxFourCharCode("prof"), KxFourCharCode("sync")},
        {"a.cie", KxFourCharCode("TEXT"), KxFourCharCode("ttxt")},  // the first row of TEXT
        {"a.psd", KxFourCharCode("8BPS"), KxFourCharCode("8BIM")},
        {"photo.JPG", KxFourCharCode("JPEG"), KxFourCharCode("8BIM")},  // before the JFIF row
        {"x.db", KxFourCharCode("DB  "), KxFourCharCode("****")},
        {"/my.folder/file", kUnknown, 0},  // "folder/file" is no known extension
        {"data.xyz", kUnknown, 0},
        {"noextension", 0, 0},
        {"trailing.", KxFourCharCode("BINA"), KxFourCharCode("****")},  // the plain-data row
    };
    for (const auto& c : cases) {
        const KxFileSpec spec(c.fullName);
        EXPECT_EQ(Code(spec.GetTypeID()), Code(c.type)) << c.fullName;
        EXPECT_EQ(Code(spec.GetCreatorID()), Code(c.creator)) << c.fullName;
    }
}

// The type follows the new extension, while the creator may survive: 8BIM is still there after
// "a.psd" becomes "b.png", but "a.txt" to "b.pdf" ends with "****".
TEST(KxFileSpecTest, ANewNameKeepsACreatorThatFitsTheNewType)
{
    const struct {
        const char* first;
        const char* second;
        const char* type;
        const char* creator;
    } cases[] = {
        {"a.txt", "b.cie", "TEXT", "ttxt"},
        {"a.psd", "b.png", "PNGf", "8BIM"},
        {"a.txt", "b.pdf", "PDF ", "****"},
        {"a.pdf", "b", "PDF ", "****"},  // no dot: nothing is derived
    };
    for (const auto& c : cases) {
        KxFileSpec spec(c.first);
        spec.SetName(c.second);
        EXPECT_EQ(Code(spec.GetTypeID()), c.type) << c.first << " -> " << c.second;
        EXPECT_EQ(Code(spec.GetCreatorID()), c.creator) << c.first << " -> " << c.second;
    }
}

// Only the last extension is replaced, so "a.data.txt" becomes "a.data.jpf", and a name without
// one gets it appended. Where the kind has no extension, or the id is unknown, the dot goes too.
TEST(KxFileSpecTest, SetTypeGivesTheNameTheKindsFirstExtension)
{
    const struct {
        const char* fullName;
        KxFileType id;
        const char* result;
        uint32_t type;
        uint32_t creator;
    } cases[] = {
        {"/tmp/photo.png", 6, "/tmp/photo.jpg", KxFourCharCode("JPEG"), KxFourCharCode("8BIM")},
        {"/tmp/photo.png", 13, "/tmp/photo", KxFourCharCode("BINA"), KxFourCharCode("****")},
        {"/tmp/scan", 2, "/tmp/scan.icc", KxFourCharCode("prof"), KxFourCharCode("sync")},
        {"/tmp/a.data.txt", 20, "/tmp/a.data.jpf", KxFourCharCode("jpf "), KxFourCharCode("8BIM")},
        {"/tmp/a.txt", 99, "/tmp/a", kUnknown, 0},  // an id outside the table
    };
    for (const auto& c : cases) {
        KxFileSpec spec(c.fullName);
        spec.SetType(c.id);
        EXPECT_EQ(BytesOf(spec.GetFullName()), c.result) << c.fullName << " " << c.id;
        EXPECT_EQ(spec.GetTypeID(), c.type) << c.fullName << " " << c.id;
        EXPECT_EQ(spec.GetCreatorID(), c.creator) << c.fullName << " " << c.id;
    }
}

// The search ignores case and yields 0 for an unknown extension. The way back is ambiguous: id 13
// and ids outside the table both give the empty text.
TEST(KxFileSpecTest, ExtensionTableIsSearchedInOrder)
{
    const struct {
        const char* ext;
        KxFileType id;
    } toType[] = {{"TIFF", 7}, {"tif", 7}, {"JpG", 6},   {"", 13},
                  {"xyz", 0},  {"icm", 2}, {"dylib", 19}};
    for (const auto& c : toType) EXPECT_EQ(KxFileSpec::Extension2Type(c.ext), c.id) << c.ext;

    const struct {
        KxFileType id;
        const char* ext;
    } toExtension[] = {{1, "txt"}, {6, "jpg"}, {20, "jpf"}, {15, "html"},
                       {13, ""},   {0, ""},    {34, ""},    {-1, ""}};
    for (const auto& c : toExtension)
        EXPECT_EQ(BytesOf(KxFileSpec::Type2Extension(c.id)), c.ext) << c.id;
}

// Rows may share an id, and the set folds them together. 33 different ids between 1 and 33 leave
// no gap.
TEST(KxFileSpecTest, TableHasEveryKindAndAClosingRow)
{
    std::set<KxFileType> ids;
    for (int row = 0; row < kKxFileTypeInfoRows; ++row) ids.insert(KxFileTypeInfoList[row].id);
    EXPECT_EQ(ids.size(), 33u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 33);

    // This index lies one past the counted rows, so the array must hold one entry more than
    // kKxFileTypeInfoRows says.
    const KxFileTypeInfo& closing = KxFileTypeInfoList[kKxFileTypeInfoRows];
    EXPECT_EQ(closing.id, 0);
    EXPECT_EQ(closing.macType, kUnknown);
    EXPECT_EQ(closing.macCreator, kUnknown);
    EXPECT_STREQ(closing.extension, "");
}

// A drive letter counts only with a slash or backslash after the colon: "C:/x" is absolute, "C:x"
// and "C:" are not.
TEST(KxFileSpecTest, IsAbsoluteKnowsRootsBackslashesColonsAndDrives)
{
    const struct {
        const char* name;
        bool absolute;
    } cases[] = {
        {"/x", true}, {":x", true},   {"\\x", true},  {"C:/x", true}, {"C:\\x", true},
        {"", false},  {"x/y", false}, {"C:x", false}, {"C:", false},
    };
    for (const auto& c : cases) EXPECT_EQ(KxFileSpec::IsAbsolute(c.name), c.absolute) << c.name;
}

// A slash is added only where the path lacks one, and an empty path adds none, as that would turn
// "x.txt" into an absolute name.
TEST(KxFileSpecTest, ComposeKeepsAbsoluteNames)
{
    const struct {
        const char* path;
        const char* name;
        const char* fullName;
    } cases[] = {
        {"/base", "x.txt", "/base/x.txt"},
        {"/base/", "x.txt", "/base/x.txt"},
        {"/base", "/abs/x.txt", "/abs/x.txt"},
        {"", "x.txt", "x.txt"},
        {"/base", "", "/base/"},
    };
    for (const auto& c : cases) {
        KxFileSpec spec;
        spec.Compose(c.path, c.name);
        EXPECT_EQ(BytesOf(spec.GetFullName()), c.fullName) << c.path << " + " << c.name;
    }
}

class KxFileSpecFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mEnvironment.Set("XDG_CONFIG_HOME", mTemp / "config");
        KxFileSpec::SubFolderForSpecialFolders() = KxString();
    }
    // Runs after a failed test as well, so a subfolder set there cannot leak into other tests.
    void TearDown() override { KxFileSpec::SubFolderForSpecialFolders() = KxString(); }

    // Members are destroyed in reverse order, so the environment goes before the folder its
    // variable points to.
    kxtest::TempFolder mTemp;
    kxtest::ScopedEnvironment mEnvironment;
};

// Unlike in Compose, a leading slash does not make the name win here: "/x.txt" still lands in the
// executable's folder.
TEST_F(KxFileSpecFolderTest, NamesAreComposedWithTheFoldersPath)
{
    const std::string executableFolder = BytesOf(KxMacGetPath(kKxFolderExecutable));
    const std::string config = mTemp / "config";
    const struct {
        const char* name;
        KxFolderType folder;
        const char* subFolder;
        std::string fullName;
    } cases[] = {
        {"x.txt", kKxFolderNone, "", "x.txt"},
        {"x.txt", kKxFolderExecutable, "", executableFolder + "x.txt"},
        {"/x.txt", kKxFolderExecutable, "", executableFolder + "x.txt"},
        {"", kKxFolderExecutable, "", executableFolder},
        {"x.txt", kKxFolderPreferences, "", config + "/x.txt"},
        {"x.txt", kKxFolderPreferences, "Sub", config + "/Sub/x.txt"},
        {"x.txt", kKxFolderPreferencesPlain, "Sub", config + "/x.txt"},  // only 4, 8 and 9 take it
        {"x.txt", kKxFolderVendorPreferences, "", config + "/Brelvik/x.txt"},
    };
    for (const auto& c : cases) {
        // Set in every round before the spec is built, even to "", or the "Sub" of one row would
        // carry over to the next.
        KxFileSpec::SubFolderForSpecialFolders() = c.subFolder;
        const KxFileSpec spec(c.name, c.folder);
        EXPECT_EQ(BytesOf(spec.GetFullName()), c.fullName) << c.name << " in " << c.folder;
    }
}

// Only the name part moves: "/elsewhere/" is dropped, "x.icc" and its type stay. Folder values
// outside the known ones raise ArgErr, from SetPath and the constructor alike.
TEST_F(KxFileSpecFolderTest, SetPathMovesTheNameAndRefusesUnknownFolders)
{
    KxFileSpec spec("/elsewhere/x.icc");
    spec.SetPath(kKxFolderPreferences);
    EXPECT_EQ(BytesOf(spec.GetFullName()), (mTemp / "config") + "/x.icc");
    EXPECT_EQ(Code(spec.GetTypeID()), "prof");

    EXPECT_EQ(kxtest::ErrorOf([&] { spec.SetPath(static_cast<KxFolderType>(19)); }).code,
              KxErr::ArgErr);
    EXPECT_EQ(kxtest::ErrorOf([] { KxFileSpec("x", static_cast<KxFolderType>(-1)); }).code,
              KxErr::ArgErr);
}
