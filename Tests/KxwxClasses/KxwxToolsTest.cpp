// Helper functions that need no display: text and path conversions, the
// file-request string and the standard-dialog codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <iterator>

#include "KxIO/KxCaptureStream.h"
#include "KxTestSupport.h"
#include "KxwxApp.h"
#include "KxwxTools.h"
#include "KxwxTypingLimit.h"

namespace {

TEST(KxwxToolsTest, ConvertsTextAsUtf8WhateverTheLocale)
{
    // The toolkit leaves the C library in the "C" locale, where a
    // conversion through the locale's multibyte encoding loses every
    // non-ASCII text.
    const char* const saved = std::setlocale(LC_CTYPE, nullptr);
    const std::string restore = saved != nullptr ? saved : "C";
    std::setlocale(LC_CTYPE, "C");
    const char* const samples[] = {"", "plain", "Grün – Weiß ✓", "\xF0\x9F\x8E\xA8 palette"};
    for (const char* sample : samples) {
        const wxString wide = KxStringTowxString(sample);
        EXPECT_EQ(wide, wxString::FromUTF8(sample)) << sample;
        EXPECT_STREQ(wxStringToKxString(wide).c_str(), sample);
    }
    // A file name is bytes: what does not read is shown, not dropped.
    EXPECT_EQ(KxStringTowxString("/data/r\xff\xfe.txt"), wxString("/data/r\\377\\376.txt"));
    std::setlocale(LC_CTYPE, restore.c_str());
}

TEST(KxwxToolsTest, FilePathsTakeTheProgramsForm)
{
    EXPECT_STREQ(KxwxFilePath2KxString("/tmp//dir/a b.txt").c_str(), "/tmp/dir/a b.txt");
    EXPECT_STREQ(KxwxFilePath2KxString(wxString::FromUTF8("/home/ü/x.cxf")).c_str(),
                 "/home/ü/x.cxf");
}

TEST(KxwxToolsTest, SplitsTheFileRequest)
{
    const struct {
        const char* request;
        const char* message;
        const char* file;
        const char* wildcard;
        const char* dir;
    } cases[] = {
        {"Open\tm.txt\tText|*.txt\t/data", "Open", "m.txt", "Text|*.txt", "/data"},
        {"Open\tm.txt", "Open", "m.txt", "", ""},
        {"Only a message", "Only a message", "", "", ""},
        {"\t\t\t/dir", "", "", "", "/dir"},
        {"", "", "", "", ""},
        {"a\tb\tc\td\te", "", "", "", ""},  // more than four fields: none
    };
    for (const auto& c : cases) {
        const KxwxFileRequest fields = KxwxParseFileRequest(c.request);
        EXPECT_STREQ(fields.message.c_str(), c.message) << c.request;
        EXPECT_STREQ(fields.defaultFile.c_str(), c.file) << c.request;
        EXPECT_STREQ(fields.wildcard.c_str(), c.wildcard) << c.request;
        EXPECT_STREQ(fields.defaultDir.c_str(), c.dir) << c.request;
    }
}

TEST(KxwxToolsTest, PreselectsTheFilterOfTheDefaultFile)
{
    const struct {
        const char* wildcard;
        const char* file;
        int index;
    } cases[] = {
        {"Text|*.txt|HTML|*.htm", "report.htm", 1},
        {"Text|*.txt|HTML|*.htm", "report.HTM", -1},  // case-sensitive
        {"Text|*.txt|HTML|*.htm", "report", -1},
        {"Text|*.txt|HTML|*.htm", "", -1},
        {"HTML|*.htm", "report.htm", -1},            // a single pair never
        {"All|*.txt;*.htm|HTML|*.htm", "r.htm", 0},  // the first that holds it
        {"Text|*.txt|HTML", "r.txt", 0},
        {"Text|*.txt|HTML|*.htm", "archive.tar.htm", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxwxFindFilterIndex(c.wildcard, c.file), c.index) << c.wildcard << " " << c.file;
}

// Wildcards the file chooser can take pass; ones with bars that do not make
// pairs are replaced by none (all files) and reported.
TEST(KxwxToolsTest, MalformedWildcardsBecomeAllFiles)
{
    const struct {
        const char* wildcard;
        const char* usable;
        bool reported;
    } cases[] = {
        {"", "", false},
        {"*.txt", "*.txt", false},
        {"Text|*.txt", "Text|*.txt", false},
        {"Text||HTML|*.htm", "Text||HTML|*.htm", false},
        {"|", "|", false},
        {"Text|*.txt|HTML", "", true},
        {"Text|*.txt|", "", true},
        {"|Text|*.txt", "", true},
        {"||", "", true},
    };
    for (const auto& c : cases) {
        kxtest::DebugCapture debug(kKxDebugGeneral);
        EXPECT_EQ(kxtest::BytesOf(KxwxUsableWildcard(c.wildcard)), c.usable) << c.wildcard;
        EXPECT_EQ(debug.Text().find("File request: the wildcard") != std::string::npos, c.reported)
            << c.wildcard << ": " << debug.Text();
    }
}

TEST(KxwxToolsTest, TheStandardDialogCodes)
{
    const int32_t inSet[] = {1000, 1001, 1002, 1003, 1004, 1007, 1008, 1009, 1015, 1017, 1022};
    for (int32_t cmd = 990; cmd < 1040; ++cmd) {
        const bool expected = std::find(std::begin(inSet), std::end(inSet), cmd) != std::end(inSet);
        EXPECT_EQ(KxwxApp::IsStdDialogCmd(cmd), expected) << cmd;
    }
}

}  // namespace

namespace {

// An edit of a limited text field: the text before and after it, and what
// the field may keep.
struct TypingCase {
    const char* name;
    const char* before;
    const char* after;
    const char* kept;
};

// A limit of 5 characters throughout.
constexpr size_t kTypingLimit = 5;

const TypingCase kTypingCases[] = {
    {"typed within the limit", "abc", "abcd", "abcd"},
    {"typed past the limit at the end", "abcde", "abcdef", "abcde"},
    {"a paste cut to what fits", "ab", "abXYZW", "abXYZ"},
    {"typed inside a long program text", "0123456789", "01234X56789", "0123456789"},
    {"removed from a long program text", "0123456789", "012346789", "012346789"},
    {"a long program text replaced at once", "0123456789", "abcdefghij", "abcde"},
    {"a selection replaced by less", "0123456789", "01X789", "01789"},
    {"a repeated letter typed", "aaaaa", "aaaaaa", "aaaaa"},
};

TEST(KxwxToolsTest, TypingKeepsToTheLimitButNotTheProgramsTexts)
{
    for (const TypingCase& c : kTypingCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KxwxTypingLimited(wxString(c.before), wxString(c.after), kTypingLimit),
                  wxString(c.kept));
    }
}

}  // namespace
