// The names of the command codes: every code of the enumeration has its
// name in the table, and the name reads back to the code.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "KxMessageCmdNames.h"

namespace {

// Reads the enumeration from the header's source text, so the source tree must be present at run
// time.
TEST(KxMessageCmdNamesTest, EveryCodeOfTheEnumerationReadsBackByItsName)
{
    std::ifstream header(ZENTA_SOURCE_DIR "/Source/KxwxClasses/KxMessageCmd.h");
    ASSERT_TRUE(header.good());
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    // Matches only enumerators with an explicit decimal value and a comma behind it; one written
    // otherwise is not counted.
    const std::regex enumerator(R"(\b(Cmd\w+) = (-?\d+),)");
    int codes = 0;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), enumerator);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        const int32_t code = std::stoi((*it)[2]);
        int32_t read = -1;
        EXPECT_TRUE(KxMessageCmdByName(name, read)) << name;
        EXPECT_EQ(read, code) << name;
        const char* written = KxMessageCmdNameOf(code);
        // A std::string must not be built from a null pointer, so a code without a name is
        // compared as an empty text.
        EXPECT_EQ(written == nullptr ? "" : std::string(written), name) << code;
        ++codes;
    }
    // The loop proves that the enumeration is in the table; equal counts then rule out surplus
    // entries.
    EXPECT_EQ(codes, static_cast<int>(std::size(kKxMessageCmdNames)))
        << "the table holds a name the enumeration lacks";
}

TEST(KxMessageCmdNamesTest, AnUnknownNameOrCodeHasNone)
{
    int32_t read = 0;
    EXPECT_FALSE(KxMessageCmdByName("CmdNoSuchCommand", read));
    // Lookup distinguishes upper and lower case.
    EXPECT_FALSE(KxMessageCmdByName("cmdselectdevice", read));
    EXPECT_EQ(KxMessageCmdNameOf(-5), nullptr);
}

}  // namespace
