// How a record or a number from the library is taken: a text that reads,
// one that does not, and a fault of the reading step that is no data base
// error; numbers beyond their limit are taken as missing. Every refusal is
// one debug line naming what it was for.

#include "KxLibraryRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "KxTestCaseName.h"
#include "KxwxClasses/KxwxDebugLines.h"

namespace {

using kxtest::operator<<;

struct RecordCase {
    const char* name;
    const char* text;
    bool reads;
    const char* value;  // of entry "k" when the text reads
};

class KxLibraryRecordRead : public ::testing::TestWithParam<RecordCase> {};

TEST_P(KxLibraryRecordRead, ReadsOrSaysWhyAndWhatIsKept)
{
    const RecordCase& c = GetParam();
    KxDataBase record;
    bool read = !c.reads;
    const std::string lines = kxtest::DebugLinesOf(
        [&] { read = KxReadLibraryRecord("Test record", c.text, record, "the pane keeps it"); });
    EXPECT_EQ(read, c.reads);
    if (c.reads) {
        EXPECT_EQ(lines, "");
        EXPECT_STREQ(record.GetString("k", "").c_str(), c.value);
        return;
    }
    const std::string expected = "Test record: a record of " +
                                 std::to_string(std::string(c.text).size()) +
                                 " characters does not read (";
    EXPECT_NE(lines.find(expected), std::string::npos) << lines;
    EXPECT_NE(lines.find("); the pane keeps it"), std::string::npos) << lines;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KxLibraryRecordRead,
    ::testing::Values(RecordCase{"good", "k = w\n", true, "w"},
                      RecordCase{"unclosedBlock", "k =\n{\n\tv 1\n", false, nullptr},
                      RecordCase{"unclosedBracket", "<k = w\n", false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A reading step that fails with an index fault of its own (not a data base
// error) is refused the same way, without a word of outcome when none is
// given, and the caller's recovery decides what is kept.
TEST(KxLibraryRecord, AnyFaultOfTheReadingStepIsReported)
{
    bool read = true;
    const std::string lines = kxtest::DebugLinesOf([&] {
        read = KxReadLibraryText("Patch colours", "abc", "",
                                 [] { throw std::out_of_range("patch 7 of 3"); });
    });
    EXPECT_FALSE(read);
    EXPECT_NE(lines.find("Patch colours: a text of 3 characters does not read (patch 7 of 3)\n"),
              std::string::npos)
        << lines;
}

struct NumberCase {
    double value;
    double expected;
};

TEST(KxLibraryRecord, NumbersBeyondTheirLimitAreMissing)
{
    const NumberCase cases[] = {{0, 0},       {-10, -10},     {10, 10},          {10.5, -1},
                                {-1e300, -1}, {HUGE_VAL, -1}, {std::nan(""), -1}};
    for (const NumberCase& c : cases) {
        double got = 0;
        const std::string lines =
            kxtest::DebugLinesOf([&] { got = KxLibraryNumber("Width", c.value, 10, -1); });
        EXPECT_EQ(got, c.expected) << c.value;
        EXPECT_EQ(lines.find("Width: ") != std::string::npos, c.expected != c.value) << c.value;
    }
}

}  // namespace
