// Paths made absolute against the folder they mean: one that must exist
// there (a file to read), and one that is yet to be written.

#include "KxStartArguments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KxIO/KxFileTestSupport.h"

namespace {

struct PathCase {
    const char* path;
    const char* existing;  // KxAbsoluteArgument; "$" stands for the folder
    const char* output;    // KxAbsoluteOutputPath
};

const PathCase kPathCases[] = {
    {"scan.txt", "$/scan.txt", "$/scan.txt"},
    {"./sub/../scan.txt", "$/scan.txt", "$/scan.txt"},
    {"sub", "$/sub", "$/sub"},
    {"sub/deep.cxf", "$/sub/deep.cxf", "$/sub/deep.cxf"},
    // A file may be named like an option or hold commas.
    {"-x,y", "$/-x,y", "$/-x,y"},
    {"missing.txt", "missing.txt", "$/missing.txt"},
    {"out/../r.txt", "out/../r.txt", "$/r.txt"},
    {"Tessaline V3", "Tessaline V3", "$/Tessaline V3"},
    {"/etc/../tmp", "/etc/../tmp", "/etc/../tmp"},
    {"", "", ""},
};

std::string InFolder(const std::string& expected, const std::string& folder)
{
    return !expected.empty() && expected[0] == '$' ? folder + expected.substr(1) : expected;
}

TEST(KxStartArgumentsTest, RelativePathsBecomeAbsoluteBelowTheFolder)
{
    const kxtest::TempFolder start;
    kxtest::WriteFile(start / "scan.txt", "x");
    kxtest::WriteFile(start / "-x,y", "x");
    std::filesystem::create_directory(start / "sub");
    kxtest::WriteFile(start / "sub/deep.cxf", "x");
    const KxString folder = start.Path().c_str();
    for (const PathCase& c : kPathCases) {
        EXPECT_EQ(std::string(KxAbsoluteArgument(c.path, folder).c_str()),
                  InFolder(c.existing, start.Path()))
            << c.path;
        EXPECT_EQ(std::string(KxAbsoluteOutputPath(c.path, folder).c_str()),
                  InFolder(c.output, start.Path()))
            << c.path;
        // Without a folder nothing is known to be meant.
        EXPECT_STREQ(KxAbsoluteArgument(c.path, "").c_str(), c.path);
        EXPECT_STREQ(KxAbsoluteOutputPath(c.path, "").c_str(), c.path);
    }
}

}  // namespace
