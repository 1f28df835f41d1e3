// The string tables that the program ships: they read, one of them in the
// scrambled form made reproducibly from its plain source, and they hold an
// English and a German text for every key.
//
// ZENTA_WRITE_STRING_TABLES=1 makes the scrambled table from its source in
// Tools/StringTables before checking it.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "KxDataBase.h"
#include "KxEncryption.h"
#include "KxLanguage.h"
#include "KxLanguage/KxStringTableSupport.h"
#include "KxTestSupport.h"

namespace {

using kxtest::BytesOf;
using kxtest::TextOf;

// The root comes from the build as a macro, so the tests find the files from any working
// directory.
std::string SourceRoot()
{
    return ZENTA_SOURCE_DIR;
}

std::string ResourcePath(const std::string& name)
{
    return SourceRoot() + "/Resources/" + name;
}

// The same file name is used in Resources for the scrambled table and in Tools/StringTables for
// its plain source.
const char* const kScrambledTable = "KxStringsX-UTF8.txt";
const char* const kTables[] = {"KxStrings-UTF8.txt", kScrambledTable, "ZENTA-Strings-UTF8.txt"};

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the line ends as they are, which the byte for byte comparison below needs.
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The plain text of a table as the program reads it.
std::string PlainText(const std::string& name)
{
    KxString text = TextOf(ReadFile(ResourcePath(name)));
    // Changes the text in place and returns whether it was scrambled, so plain and scrambled
    // tables can take the same path.
    KxEncryption::AutoDecrypt(text);
    return BytesOf(text);
}

// The language object is shared by the whole process. It is deleted before loading and again after
// the test, so that no strings or language setting pass from one test to another.
class StringTableFiles : public testing::Test {
protected:
    void SetUp() override
    {
        KxLanguage::Delete();
        for (const char* table : kTables)
            KxLanguage::Instance()->LoadStringsFile(TextOf(ResourcePath(table)), true);
    }
    void TearDown() override { KxLanguage::Delete(); }
};

TEST(StringTableSource, ScrambledTableIsItsSourceScrambled)
{
    const std::string source = ReadFile(SourceRoot() + "/Tools/StringTables/" + kScrambledTable);
    // A missing source reads as empty and, in writing mode, would otherwise replace the table with
    // a scrambled nothing.
    ASSERT_FALSE(source.empty());
    const std::string scrambled = kxtest::ScrambledTable(source);
    // Any value switches writing on, even an empty one, because only the variable's presence is
    // tested.
    if (std::getenv("ZENTA_WRITE_STRING_TABLES") != nullptr) {
        // The stream has to end with this block: its destructor writes out and closes the file
        // before the check below reads it again.
        std::ofstream out(ResourcePath(kScrambledTable), std::ios::binary);
        out << scrambled;
    }
    EXPECT_EQ(ReadFile(ResourcePath(kScrambledTable)), scrambled)
        << "run this test with ZENTA_WRITE_STRING_TABLES=1 after changing the source";
    // The way back is checked too, through the same decryption that the other tests use.
    EXPECT_EQ(PlainText(kScrambledTable), source);
}

TEST(StringTableSource, OnlyOneTableIsScrambled)
{
    for (const char* table : kTables) {
        KxString text = TextOf(ReadFile(ResourcePath(table)));
        // The return value must be true for the one scrambled table and false for the plain ones,
        // so a plain text taken for a scrambled one fails as well.
        EXPECT_EQ(KxEncryption::AutoDecrypt(text), std::string(table) == kScrambledTable) << table;
    }
}

// Every key of every table has a non-empty English and German text.
TEST(StringTableSource, EveryKeyHasEnglishAndGerman)
{
    for (const char* table : kTables) {
        KxDataBase db;
        ASSERT_NO_THROW(db.ReadFromString(TextOf(PlainText(table)))) << table;
        // With no keys the loop would check nothing and the test would pass.
        ASSERT_GT(db.GetCount(), 0) << table;
        for (int i = 0; i < db.GetCount(); ++i) {
            const KxString key = db.GetIndexedName(i);
            for (const char* language : {"eng", "ger"}) {
                const KxString path = key + "/" + language;
                // The default is empty, so a missing text and an empty one both fail.
                EXPECT_FALSE(db.GetString(path, KxString()).isEmpty())
                    << table << ": " << key.c_str() << " has no " << language << " text";
            }
        }
    }
}

TEST_F(StringTableFiles, TheTablesChooseTheLanguageAutomatically)
{
    // The default "none" differs from the expected "auto", so a missing entry cannot pass.
    EXPECT_EQ(BytesOf(KxLanguage::Instance()->GetInfo("Language", "none")), "auto");
}

// A few keys of each table, as the windows ask for them.
struct Lookup {
    const char* key;
    const char* english;
    const char* german;
};
// Blanks and carriage returns count: "Solid density" gains a trailing blank in both languages, and
// "ProofIsAcceptable" breaks its line with \r.
const Lookup kLookups[] = {
    {"appNameStr", "Quillmark", "Quillmark"},
    {"ShowReferenceCheck", "Show Reference Colors", "Referenzfarben anzeigen"},
    {"Measure", "Measure", "Messen"},
    {"PATDeviceConnectBtn", "Connect", "Verbinden"},
    {"File", "File", "Datei"},
    {"Quit", "Quit", "Beenden"},
    {"QuitDlgBtnCap", "Transfer|Continue", "Übertragen|Fortfahren"},
    {"ProofIsAcceptable", "Proof/Print\ris acceptable!", "Proof/Druck\rist akzeptabel!"},
    {"deltaE", " dE", " dE"},
    {"Solid density", "Solid density ", "Volltondichte "},
    {"Date:", "Date:", "Datum:"},
    {"NOT OK", "NOT OK", "NICHT OK"},
    {"Page Setup...", "Page Setup...", "Seite einrichten..."},
};

TEST_F(StringTableFiles, KeysTranslateInEnglishAndGerman)
{
    KxLanguage* language = KxLanguage::Instance();
    // The expected texts are UTF-8, which matters for letters such as the first one of
    // "Übertragen".
    language->SetEncoding(kKxEncodingUTF8);
    for (const Lookup& lookup : kLookups) {
        language->SetLanguage(kKxLanguageEnglish);
        EXPECT_EQ(BytesOf(language->GetString(lookup.key, "?")), lookup.english) << lookup.key;
        // Language 1 is the one that gives the German texts. Switching for each key also shows
        // that a lookup follows the current language.
        language->SetLanguage(1);
        EXPECT_EQ(BytesOf(language->GetString(lookup.key, "?")), lookup.german) << lookup.key;
    }
}

}  // namespace
