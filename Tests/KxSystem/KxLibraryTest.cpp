/*
 * Loads a test library through KxLibrary::New, by file spec and by name, and calls into it to
 * prove that its symbols resolve. A failed load gives null, and the last error tells two kinds
 * apart: LibraryNLoadErr when the loading failed, no new error when the name has no library
 * extension. The failure cases therefore plant a marker error before the call and look at the last
 * error after it. Libraries that did load are given back with Delete.
 */
#include "KxLibrary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "KxIO/KxFileTestSupport.h"
#include "KxObject.h"
#include "KxPlatformFolders.h"

namespace {

// Set by the build. The name needs an extension that KxLibrary::New knows, or the loads give null
// without any error.
const char* const kTestLibrary = KX_TEST_LIBRARY_PATH;

// Leaves a known last error, so a case can tell whether a new one came.
void MarkLastError()
{
    KxError marker;
    marker.Set(42, "marker", nullptr, 1, 0);  // neither logs nor records
    KxSetLastError(marker);
}

bool LastErrorIsMarker()
{
    const KxError last = KxGetLastError();
    // The null test has to come first: building a std::string from a null pointer is undefined.
    return last.GetCode() == 42 && last.GetText() != nullptr &&
           std::string(last.GetText()) == "marker";
}

std::string LastErrorText()
{
    const KxError last = KxGetLastError();
    return last.GetText() != nullptr ? last.GetText() : "";
}

int CallAnswer(KxLibrary* library)
{
    using Answer = int (*)();
    // A missing symbol becomes -1, so the caller's comparison with 42 fails instead of the test
    // crashing on a null call.
    auto answer = reinterpret_cast<Answer>(library->ResolveSymbol("KxTestLibAnswer"));
    return answer != nullptr ? answer() : -1;
}

bool CopyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    // Inserting a stream buffer that yields no bytes sets the fail bit, so an empty or missing
    // source returns false. Both files are closed on return, before anyone loads the copy.
    out << in.rdbuf();
    return in.good() && out.good();
}

}  // namespace

TEST(KxLibraryTest, LoadsByFileSpecAndByName)
{
    KxLibrary* bySpec = KxLibrary::New(KxFileSpec(kTestLibrary));
    ASSERT_NE(bySpec, nullptr);
    EXPECT_EQ(CallAnswer(bySpec), 42);
    // Data symbols resolve the same way as functions; the address is that of the variable itself.
    auto* value = static_cast<int*>(bySpec->ResolveSymbol("gKxTestLibValue"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 7);
    EXPECT_EQ(bySpec->ResolveSymbol("NotExported"), nullptr);

    // Opened while the first one is still open: both objects must work side by side, and each
    // needs its own Delete.
    KxLibrary* byName = KxLibrary::New(KxString(kTestLibrary), 0);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(CallAnswer(byName), 42);

    byName->Delete();
    bySpec->Delete();
}

TEST(KxLibraryTest, BareNameFollowsTheLoadersSearch)
{
    // Without a slash the name is left to the dynamic loader's search path. It also shows that
    // ".so" need not end the name, as a version may follow it.
    KxLibrary* libc = KxLibrary::New(KxString("libc.so.6"), 0);
    ASSERT_NE(libc, nullptr);
    EXPECT_NE(libc->ResolveSymbol("strlen"), nullptr);
    libc->Delete();
}

TEST(KxLibraryTest, CloseForgetsTheSymbolsAndOpenReopens)
{
    KxLibrary* library = KxLibrary::New(KxFileSpec(kTestLibrary));
    ASSERT_NE(library, nullptr);
    // Close and Open are called on the derived class, while symbols are still resolved through the
    // base pointer to the same object.
    auto* dyLib = dynamic_cast<KxMacDyLib*>(library);
    ASSERT_NE(dyLib, nullptr);

    dyLib->Close();
    EXPECT_EQ(library->ResolveSymbol("KxTestLibAnswer"), nullptr);
    dyLib->Close();  // closing a closed library does nothing

    dyLib->Open(KxFileSpec(kTestLibrary));
    EXPECT_EQ(CallAnswer(library), 42);
    library->Delete();
}

TEST(KxLibraryTest, FailureIsNullWithError26AsTheLastError)
{
    kxtest::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // Exists and has the right extension, so here it is the loader that refuses the content, not a
    // search that finds nothing.
    const std::string notALibrary = folder / "text.so";
    kxtest::WriteFile(notALibrary, "not a library\n");

    const std::string names[] = {
        "/no/such/folder/libmissing.so",
        "/no/such/folder/libmissing.dylib",
        notALibrary,
    };
    for (const std::string& name : names) {
        // Marked anew before each call; otherwise the error left by the call before would satisfy
        // the check.
        MarkLastError();
        EXPECT_EQ(KxLibrary::New(KxFileSpec(name.c_str())), nullptr) << name;
        EXPECT_EQ(KxGetLastError().GetCode(), KxErr::LibraryNLoadErr) << name;
        EXPECT_NE(LastErrorText().find(name), std::string::npos) << LastErrorText();

        MarkLastError();
        EXPECT_EQ(KxLibrary::New(KxString(name.c_str()), 0), nullptr) << name;
        EXPECT_EQ(KxGetLastError().GetCode(), KxErr::LibraryNLoadErr) << name;
    }
}

TEST(KxLibraryTest, NameWithoutALibraryExtensionGivesNullSilently)
{
    // Extensions are matched by case, so ".DYLIB" and ".SO" count as none.
    const char* const names[] = {"libfoo", "MyLib.DYLIB", "Thing.SO", "", "plain.txt"};
    for (const char* name : names) {
        MarkLastError();
        EXPECT_EQ(KxLibrary::New(KxString(name), 0), nullptr) << name;
        EXPECT_EQ(KxLibrary::New(KxFileSpec(name)), nullptr) << name;
        EXPECT_TRUE(LastErrorIsMarker()) << name;
    }
}

TEST(KxLibraryTest, BundleNamesAreLookedForInTheFrameworksFolder)
{
    const std::string frameworks = KxPlatformBundleFolder() + "/Frameworks/";
    struct Case {
        KxFileSpec spec;
        std::string expected;
    } const cases[] = {
        // ".bundle" is tested before ".dylib".
        {KxFileSpec("Plugins.bundle.dylib"), frameworks + "Plugins.bundle.dylib"},
        // The KxFileSpec's own folder is not used.
        {KxFileSpec("/some/where/Missing.framework"), frameworks + "Missing.framework"},
    };
    for (const Case& c : cases) {
        MarkLastError();
        EXPECT_EQ(KxLibrary::New(c.spec), nullptr);
        EXPECT_EQ(KxGetLastError().GetCode(), KxErr::LibraryNLoadErr);
        // There is no such bundle to load, so the path in the error text is what shows where it
        // was looked for.
        EXPECT_NE(LastErrorText().find(c.expected), std::string::npos) << LastErrorText();
        EXPECT_EQ(LastErrorText().find("/some/where"), std::string::npos);
    }
}

TEST(KxLibraryTest, LoadsABundleFromTheFrameworksFolder)
{
    const std::string frameworks = KxPlatformBundleFolder() + "/Frameworks";
    // True only when this test made the folder; one that was already there must survive the
    // cleanup.
    const bool madeFolder = mkdir(frameworks.c_str(), 0777) == 0;
    // The process id keeps test runs at the same time from using each other's copy.
    const std::string name = "KxTestLib" + std::to_string(getpid()) + ".bundle";
    const std::string path = frameworks + "/" + name;
    ASSERT_TRUE(CopyFile(kTestLibrary, path)) << path;

    KxLibrary* byName = KxLibrary::New(KxString(name.c_str()), 0);
    // The folder "/elsewhere" plays no part: only the last part of the name is looked for among
    // the frameworks.
    KxLibrary* bySpec = KxLibrary::New(KxFileSpec(("/elsewhere/" + name).c_str()));
    ASSERT_NE(byName, nullptr);
    ASSERT_NE(bySpec, nullptr);
    EXPECT_NE(dynamic_cast<KxMacFramework*>(byName), nullptr);
    EXPECT_EQ(CallAnswer(byName), 42);
    EXPECT_EQ(CallAnswer(bySpec), 42);
    byName->Delete();
    bySpec->Delete();

    unlink(path.c_str());
    // rmdir removes only an empty folder, so a copy that another run still has there is kept.
    if (madeFolder)
        rmdir(frameworks.c_str());
}
