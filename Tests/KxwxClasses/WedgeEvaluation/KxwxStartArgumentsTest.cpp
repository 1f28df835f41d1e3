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

// The output file does not exist before the run writes it, yet a relative
// path must still name the folder the program was started in.
TEST(KxwxStartArgumentsTest, TheOutputFileBecomesAbsoluteBeforeItExists)
{
    const kxtest::TempFolder start;
    const std::string root = start.Path();
    const struct {
        std::vector<KxString> arguments;
        std::vector<std::string> expected;
    } cases[] = {
        {{"ZENTA", "-o", "results.txt"}, {"ZENTA", "-o", root + "/results.txt"}},
        {{"ZENTA", "--output", "out/r.txt"}, {"ZENTA", "--output", root + "/out/r.txt"}},
        {{"ZENTA", "-po", "results.txt"}, {"ZENTA", "-po", root + "/results.txt"}},
        {{"ZENTA", "-o", "/abs/r.txt"}, {"ZENTA", "-o", "/abs/r.txt"}},
        // Not an output file: a chart name after -w, an option's own letter.
        {{"ZENTA", "-w", "results.txt"}, {"ZENTA", "-w", "results.txt"}},
        {{"ZENTA", "-wo", "results.txt"}, {"ZENTA", "-wo", "results.txt"}},
    };
    for (const auto& c : cases) {
        const std::vector<KxString> result = KxwxAbsoluteArguments(c.arguments, root.c_str());
        ASSERT_EQ(result.size(), c.expected.size());
        for (size_t i = 0; i < result.size(); ++i)
            EXPECT_EQ(std::string(result[i].c_str()), c.expected[i]) << i;
    }
}

}  // namespace
