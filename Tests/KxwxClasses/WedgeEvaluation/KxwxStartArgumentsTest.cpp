// Paths on the command line made absolute against the start folder.

#include "KxwxStartArguments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KxIO/KxFileTestSupport.h"

namespace {

TEST(KxwxStartArgumentsTest, RelativePathsThatExistBecomeAbsolute)
{
    const kxtest::TempFolder start;
    kxtest::WriteFile(start / "scan.txt", "x");
    std::filesystem::create_directory(start / "sub");
    kxtest::WriteFile(start / "sub/deep.cxf", "x");
    const std::string root = start.Path();
    const struct {
        const char* argument;
        std::string expected;
    } cases[] = {
        {"scan.txt", root + "/scan.txt"},
        {"./sub/../scan.txt", root + "/scan.txt"},
        {"sub", root + "/sub"},
        {"sub/deep.cxf", root + "/sub/deep.cxf"},
        // An analysis request: the source before the first comma.
        {"scan.txt,Company=Acme,Unit=Press 1", root + "/scan.txt,Company=Acme,Unit=Press 1"},
        {"-w", "-w"},
        {"-pW", "-pW"},
        {"Tessaline V3", "Tessaline V3"},
        {"missing.txt", "missing.txt"},
        {"missing.txt,Company=Acme", "missing.txt,Company=Acme"},
        {"/etc/../tmp", "/etc/../tmp"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const KxString result = KxwxAbsoluteArgument(c.argument, root.c_str());
        EXPECT_EQ(std::string(result.c_str()), c.expected) << c.argument;
    }
}

TEST(KxwxStartArgumentsTest, TheProgramPathIsKept)
{
    const kxtest::TempFolder start;
    kxtest::WriteFile(start / "ZENTA", "x");
    kxtest::WriteFile(start / "scan.txt", "x");
    const std::vector<KxString> result =
        KxwxAbsoluteArguments({"ZENTA", "-w", "scan.txt"}, start.Path().c_str());
    ASSERT_EQ(result.size(), 3u);
    EXPECT_STREQ(result[0].c_str(), "ZENTA");
    EXPECT_STREQ(result[1].c_str(), "-w");
    EXPECT_EQ(std::string(result[2].c_str()), start / "scan.txt");
}

}  // namespace
