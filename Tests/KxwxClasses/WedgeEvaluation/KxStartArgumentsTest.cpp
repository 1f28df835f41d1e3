// Paths made absolute against the folder they mean: one that must exist
// there (a file to read), and one that is yet to be written; the arguments
// as given, bytes and all, without the toolkit's own.

#include "KxStartArguments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

// The toolkit converts the arguments by the locale, dropping those it cannot
// convert (a file name is bytes), and takes its own options out of them.
struct KeptCase {
    const char* name;
    std::vector<const char*> given;
    std::vector<size_t> taken;  // by the toolkit, its own options
    std::vector<const char*> arguments;
};

const KeptCase kKeptCases[] = {
    {"as_given", {"ZENTA", "-o", "a.txt"}, {}, {"ZENTA", "-o", "a.txt"}},
    {"not_utf8",
     {"ZENTA", "-o", "r\xff.txt", "-dr\xfe", "Gr\xc3\xbcn.txt"},
     {},
     {"ZENTA", "-o", "r\xff.txt", "-dr\xfe", "Gr\xc3\xbcn.txt"}},
    {"toolkit_options_taken",
     {"ZENTA", "--display", ":1", "-o", "r\xff.txt", "--name", "x", "-p"},
     {1, 2, 5, 6},
     {"ZENTA", "-o", "r\xff.txt", "-p"}},
    {"program_path_not_utf8", {"/opt/\xe9/ZENTA", "-p"}, {}, {"/opt/\xe9/ZENTA", "-p"}},
};

TEST(KxStartArgumentsTest, ArgumentsReachTheProgramAsGivenThroughTheToolkit)
{
    for (const KeptCase& c : kKeptCases) {
        const std::vector<KxString> given(c.given.begin(), c.given.end());
        const std::vector<std::string> forToolkit = KxArgumentsForToolkit(given);
        ASSERT_EQ(forToolkit.size(), given.size()) << c.name;
        std::vector<KxString> kept;
        for (size_t i = 0; i < forToolkit.size(); ++i) {
            for (const char byte : forToolkit[i])
                ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << c.name << " " << i;
            if (std::find(c.taken.begin(), c.taken.end(), i) == c.taken.end())
                kept.emplace_back(forToolkit[i].c_str());
        }
        std::vector<std::string> arguments;
        for (const KxString& argument : KxKeptArguments(given, kept))
            arguments.emplace_back(argument.c_str());
        EXPECT_EQ(arguments, std::vector<std::string>(c.arguments.begin(), c.arguments.end()))
            << c.name;
    }
}

}  // namespace
