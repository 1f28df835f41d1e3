// Where a chooser opens: the caller's folder, else the last one used, else
// the home folder; never the program's own working folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KxChooserFolder.h"
#include "KxTestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(KxChooserFolderTest, OpensWhereTheCallerSaysElseWhereThePersonWasElseAtHome)
{
    // The temp folder stands for a last-used folder that really exists. The paths under /srv and
    // /home are only compared as text, so the test does not depend on them being on the disk.
    const std::string existing = fs::temp_directory_path().string();
    const std::string gone = existing + "/zenta-no-such-folder";
    const std::string file = existing + "/zenta-chooser-file.txt";
    std::ofstream(file) << "not a folder\n";
    const struct {
        const char* name;
        // A named folder comes back as given, even when it is missing. A last-used path counts
        // only if it is an existing folder: both gone and the plain file fall back to
        // /home/operator.
        std::string named;
        std::string lastUsed;
        std::string expected;
    } cases[] = {
        {"named", "/srv/jobs", existing, "/srv/jobs"},
        {"named_even_when_missing", gone, existing, gone},
        {"last_used", "", existing, existing},
        {"last_used_gone", "", gone, "/home/operator"},
        {"last_used_a_file", "", file, "/home/operator"},
        {"nothing", "", "", "/home/operator"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kxtest::BytesOf(
                      KxChooserStartFolder(c.named.c_str(), c.lastUsed.c_str(), "/home/operator")),
                  c.expected)
            << c.name;
    }
    fs::remove(file);
}

TEST(KxChooserFolderTest, AChoiceLeavesItsFolder)
{
    // A file directly in the root keeps "/" as its folder, not an empty string. A bare name such
    // as proof.txt has no folder part and gives an empty one, while a chosen folder is its own
    // answer.
    const struct {
        const char* chosen;
        bool isFolder;
        const char* expected;
    } cases[] = {
        {"/home/operator/scans/strip 1.txt", false, "/home/operator/scans"},
        {"/proof.txt", false, "/"},
        {"proof.txt", false, ""},
        {"/home/operator/jobs", true, "/home/operator/jobs"},
        {"", false, ""},
        {"", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kxtest::BytesOf(KxChosenFolder(c.chosen, c.isFolder)), c.expected) << c.chosen;
}

}  // namespace
