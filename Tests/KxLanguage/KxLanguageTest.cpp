#include "KxLanguage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KxAppLib.h"
#include "KxDataBase.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxLanguage/KxStringTableSupport.h"
#include "KxSystem.h"
#include "KxwxApp.h"

namespace {

using kxtest::BytesOf;

// The three files the program loads at start-up, in their order.
const char* const kBaseTable = "KxStrings-UTF8.txt";
const char* const kExtraTable = "KxStringsX-UTF8.txt";
const char* const kProductTable = "ZENTA-Strings-UTF8.txt";

const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// A fresh language object per test, table files in a temporary folder, the
// locale variables cleared and no key held.
class KxLanguageTest : public testing::Test {
protected:
    void SetUp() override
    {
        KxLanguage::Delete();
        for (const char* variable : kLocaleVariables) mEnvironment.Set(variable, nullptr);
        mPreviousHooks = KxSystem::GetHooks();
        sHeld.clear();
        KxSystemHooks hooks;
        hooks.isKeyDown = [](eKxKey key) { return sHeld.count(key) != 0; };
        KxSystem::SetHooks(hooks);
    }
    void TearDown() override
    {
        KxLanguage::Delete();
        KxSystem::SetHooks(mPreviousHooks);
    }

    static KxLanguage& Language() { return *KxLanguage::Instance(); }

    std::string WriteTable(const std::string& name, const std::string& bytes)
    {
        const std::string path = mFolder / name;
        kxtest::WriteFile(path, bytes);
        return path;
    }
    void LoadTable(const std::string& name, const std::string& bytes)
    {
        Language().LoadStringsFile(WriteTable(name, bytes).c_str(), false);
    }

    // A lookup without recording, as bytes.
    static std::string Look(const char* key, const char* deflt = "(default)")
    {
        return BytesOf(Language().GetString(key, deflt, false));
    }

    kxtest::TempFolder mFolder;
    kxtest::ScopedEnvironment mEnvironment;
    KxSystemHooks mPreviousHooks;
    static std::set<eKxKey> sHeld;
};

std::set<eKxKey> KxLanguageTest::sHeld;

// A post-translation table that turns "Proof" into its German word.
const char* const kPostTable =
    "_DBInfo =\n{\n\tStringDBType = PostTranslate\n}\n"
    "Proof =\n{\n\tger = Andruck\n}\n";

TEST_F(KxLanguageTest, LaterTablesAnswerFirstAndEnglishBeforeTheDefault)
{
    LoadTable(kBaseTable,
              "Everywhere =\n{\n\tger = base\n}\n"
              "OnlyBase =\n{\n\tger = nur Basis\n}\n");
    LoadTable(kExtraTable,
              "Everywhere =\n{\n\tger = extra\n}\n"
              "NoGermanInProduct =\n{\n\tger = aus Extra\n}\n");
    LoadTable(kProductTable,
              "Everywhere =\n{\n\tger = Produkt\n\teng = product\n}\n"
              "NoGermanInProduct =\n{\n\tfra = produit\n}\n"
              "OnlyEnglish =\n{\n\teng = English text\n}\n"
              "Folder/Deep =\n{\n\tger = tief\n}\n"
              "Blank =\n{\n\tger = $EMPTY\n}\n");
    Language().SetLanguage("ger");

    const struct {
        const char* key;
        const char* deflt;
        const char* expected;
    } cases[] = {
        {"Everywhere", "x", "Produkt"},
        {"NoGermanInProduct", "x", "aus Extra"},
        {"OnlyEnglish", "x", "English text"},
        {"OnlyBase", "x", "nur Basis"},
        {"Nowhere", "fallback", "fallback"},
        {"Folder/Deep", "x", "x"},       // the key is a path into the table
        {"Blank", "x", ""},              // "$EMPTY" answers an empty text
        {"Nowhere", "$EMPTY here", ""},  // and so does such a default
        {"", "not for an empty key", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Look(c.key, c.deflt), c.expected) << c.key;
}

TEST_F(KxLanguageTest, FirstDefaultOfAMissingKeyAnswersEveryLaterLookup)
{
    LoadTable(kProductTable, kPostTable);
    Language().SetLanguage(1);

    // Without recording nothing is remembered.
    EXPECT_EQ(Look("Unrecorded", "one"), "one");
    EXPECT_EQ(Look("Unrecorded", "two"), "two");
    EXPECT_TRUE(Language().GetMissingKeys().empty());

    // The default itself is not post-translated...
    EXPECT_EQ(BytesOf(Language().GetString("Missing", "Proof sheet")), "Proof sheet");
    // ...but from now on the missing-strings table answers, in every
    // language, and its answer is post-translated like any other.
    EXPECT_EQ(BytesOf(Language().GetString("Missing", "another default")), "Andruck sheet");
    Language().SetLanguage("fra");
    EXPECT_EQ(Look("Missing", "third"), "Proof sheet");
    EXPECT_EQ(Look("Proof"), "(default)");  // the post-translation table answers no key
    // The keys that no table had, once each.
    const std::vector<KxString> missing = Language().GetMissingKeys();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(BytesOf(missing[0]), "Missing");
}

// The library may ask to translate any key. One whose path is deeper than a
// table can hold answers its default and is not recorded; releasing the
// language afterwards must not walk a tree that deep.
TEST_F(KxLanguageTest, KeysTooDeepForATableAreNotRecorded)
{
    const auto keyOfLevels = [](int levels) {
        std::string key = "k";
        for (int i = 1; i < levels; ++i) key += "/k";
        return key;
    };
    const struct {
        int levels;
        bool recorded;
    } cases[] = {
        {KxDataBase::kMaxReadDepth, true},  // the language name takes the last level
        {KxDataBase::kMaxReadDepth + 1, false},
        {50000, false},
    };
    for (const auto& c : cases) {
        const std::string key = keyOfLevels(c.levels);
        EXPECT_EQ(BytesOf(Language().GetString(key.c_str(), "first")), "first") << c.levels;
        EXPECT_EQ(Look(key.c_str(), "second"), c.recorded ? "first" : "second") << c.levels;
    }
    KxLanguage::Delete();
}

TEST_F(KxLanguageTest, PostTranslationReplacesEachOccurrenceOnce)
{
    LoadTable(kBaseTable, "Title =\n{\n\tger = Quillmark und Quillmark\n}\n");
    LoadTable(kProductTable,
              "_DBInfo =\n{\n\tStringDBType = PostTranslate\n}\n"
              "Quillmark =\n{\n\tger = Quillmark DE\n}\n"
              "und =\n{\n\teng = and\n}\n");
    Language().SetLanguage(1);
    EXPECT_EQ(Look("Title"), "Quillmark DE and Quillmark DE");
}

TEST_F(KxLanguageTest, ALaterPostTranslationTableTakesTheRole)
{
    LoadTable(kBaseTable, "Title =\n{\n\tger = Proof Bogen\n}\n");
    LoadTable(kExtraTable, kPostTable);
    LoadTable(kProductTable,
              "_DBInfo =\n{\n\tStringDBType = PostTranslate\n}\n"
              "Bogen =\n{\n\tger = Blatt\n}\n");
    Language().SetLanguage(1);
    EXPECT_EQ(Look("Title"), "Proof Blatt");
    EXPECT_EQ(Look("Proof"), "Andruck");  // the earlier one is an ordinary table now
}

// A file that fails to parse takes back the tables it added and leaves no
// post-translation table: the one loaded earlier answers as an ordinary table.
TEST_F(KxLanguageTest, FailedLoadEndsPostTranslation)
{
    const std::string broken = WriteTable(kProductTable,
                                          "_DBInfo =\n{\n\tStringDBType = PostTranslate\n}\n"
                                          "Partial =\n{\n\tger = teilweise\n}\n"
                                          "no equals sign here\n");
    for (const bool mustExist : {false, true}) {
        SCOPED_TRACE(mustExist ? "must exist" : "may be missing");
        KxLanguage::Delete();
        LoadTable(kBaseTable, "Title =\n{\n\tger = Proof Bogen\n}\n");
        LoadTable(kExtraTable, kPostTable);
        Language().SetLanguage(1);
        ASSERT_EQ(Look("Title"), "Andruck Bogen");

        const kxtest::CaughtError error =
            kxtest::ErrorOf([&] { Language().LoadStringsFile(broken.c_str(), mustExist); });
        EXPECT_EQ(error.code, mustExist ? uint32_t(KxErr::FormatErr) : 0u);
        EXPECT_EQ(Look("Title"), "Proof Bogen");
        EXPECT_EQ(Look("Proof"), "Andruck");
        EXPECT_EQ(Look("Partial"), "(default)");
    }
}

TEST_F(KxLanguageTest, MissingFilesAreSkippedUnlessTheyMustExist)
{
    Language().LoadStringsFile("", true);
    Language().LoadStringsFile((mFolder / "absent.txt").c_str(), false);
    EXPECT_EQ(kxtest::ErrorOf([&] {
                  Language().LoadStringsFile((mFolder / "absent.txt").c_str(), true);
              }).code,
              KxErr::FileNotOpen);
    // A bare name is looked for in the bundle's resources.
    EXPECT_EQ(kxtest::ErrorOf([&] {
                  Language().LoadStringsFile("NoSuchStringTable-UTF8.txt", true);
              }).code,
              KxErr::FileNotOpen);
}

// Every form in which a table file may come reads as the same table.
TEST_F(KxLanguageTest, TableFormsReadAlike)
{
    const std::string table =
        "_DBInfo =\n{\n\tLanguage = fra\n}\n"
        "Degrees =\n{\n\tfra = 90\xC2\xB0 Celsius\n}\n";
    auto withLineEnd = [&](const std::string& lineEnd) {
        std::string text;
        for (char c : table) text += c == '\n' ? lineEnd : std::string(1, c);
        return text;
    };
    const struct {
        const char* form;
        std::string bytes;
    } forms[] = {
        {"LF", table},
        {"CR LF", withLineEnd("\r\n")},
        {"CR", withLineEnd("\r")},
        {"byte-order mark", "\xEF\xBB\xBF" + withLineEnd("\r\n")},
        {"scrambled", kxtest::ScrambledTable(table)},
        {"scrambled CR LF", kxtest::ScrambledTable(withLineEnd("\r\n"))},
    };
    for (const auto& f : forms) {
        KxLanguage::Delete();
        LoadTable(kProductTable, f.bytes);
        Language().AutoSetLanguage();
        EXPECT_EQ(Look("Degrees"), "90\xC2\xB0 Celsius") << f.form;
        EXPECT_EQ(BytesOf(Language().GetInfo("Type", "")), "StringDB") << f.form;
    }
}

TEST_F(KxLanguageTest, ScrambledPostTranslationTableWorks)
{
    LoadTable(kBaseTable, "Title =\n{\n\tger = Proof Bogen\n}\n");
    LoadTable(kProductTable, kxtest::ScrambledTable(kPostTable));
    Language().SetLanguage(1);
    EXPECT_EQ(Look("Title"), "Andruck Bogen");
}

TEST_F(KxLanguageTest, InfoComesFromTheLastTableThatHasIt)
{
    LoadTable(kBaseTable, "_DBInfo =\n{\n\tLanguage = ger\n\tOwner = base\n}\n");
    LoadTable(kProductTable, "_DBInfo =\n{\n\tLanguage = \"\"\n\tOwner = product\n}\n");
    EXPECT_EQ(BytesOf(Language().GetInfo("Language", "auto")), "ger");
    EXPECT_EQ(BytesOf(Language().GetInfo("Owner", "")), "product");
    EXPECT_EQ(BytesOf(Language().GetInfo("Absent", "deflt")), "deflt");
    EXPECT_EQ(BytesOf(Language().GetInfo("", "deflt")), "");
}

// A table that answers the key "Lang" with the short name of the language.
std::string LanguageProbeTable()
{
    std::string table = "Lang =\n{\n";
    for (int id = 0; id < kKxLanguageCount; ++id)
        table += "\t" + BytesOf(KxLanguage::GetLanguageShortName(id)) + " = " +
                 BytesOf(KxLanguage::GetLanguageShortName(id)) + "\n";
    return table + "}\n";
}

TEST_F(KxLanguageTest, NamesSelectLanguages)
{
    LoadTable(kBaseTable, LanguageProbeTable());
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"German", "ger"},  {"ger", "ger"},       {"GER", "eng"},  // names compare exactly
        {"Bosnian", "bos"}, {"eng_uk", "eng_uk"}, {"TestLanguage", "-Lang-"},
        {"test", "-Lang-"}, {"tst", "-Lang-"},    {"Klingon", "eng"},
        {"auto", "eng"},  // nothing in the environment
    };
    for (const auto& c : cases) {
        Language().SetLanguage(c.name);
        EXPECT_EQ(Look("Lang"), c.expected) << c.name;
    }
    EXPECT_EQ(BytesOf(KxLanguage::GetLanguageName(24)), "Bosnian");
    EXPECT_EQ(BytesOf(KxLanguage::GetLanguageShortName(27)), "eng");
    EXPECT_EQ(BytesOf(KxLanguage::GetLanguageName(-1)), "English");
}

TEST_F(KxLanguageTest, AutoFollowsTheLocaleEnvironment)
{
    LoadTable(kBaseTable, LanguageProbeTable());
    const struct {
        const char* language;  // LANGUAGE
        const char* all;       // LC_ALL
        const char* messages;  // LC_MESSAGES
        const char* lang;      // LANG
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "ger"},
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", "eng_uk"},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", "eng"},
        {nullptr, nullptr, nullptr, "pt_BR", "por_br"},
        {nullptr, nullptr, nullptr, "pt_PT.UTF-8", "por"},
        {nullptr, nullptr, nullptr, "pt", "por_br"},  // a modern system's plain "pt"
        {nullptr, nullptr, nullptr, "hr_HR.UTF-8", "bos"},
        {nullptr, nullptr, nullptr, "sr_RS@latin", "srp"},
        {nullptr, nullptr, nullptr, "cs_CZ.UTF-8", "cze"},
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "chi"},
        {nullptr, nullptr, nullptr, "ru_RU.KOI8-R", "rus"},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", "eng"},  // no row, no name: English
        {nullptr, nullptr, nullptr, "C.UTF-8", "eng"},
        {nullptr, nullptr, nullptr, "German", "ger"},  // an English name inside
        {"fr_FR:de_DE", "it_IT.UTF-8", "es_ES", "de_DE", "fra"},
        {"", "it_IT.UTF-8", "es_ES", "de_DE", "ita"},
        {nullptr, nullptr, "es_ES.UTF-8", "de_DE", "spa"},
    };
    for (const auto& c : cases) {
        kxtest::ScopedEnvironment environment;
        environment.Set("LANGUAGE", c.language);
        environment.Set("LC_ALL", c.all);
        environment.Set("LC_MESSAGES", c.messages);
        environment.Set("LANG", c.lang);
        Language().SetLanguage(0);
        Language().SetLanguage("auto");
        EXPECT_EQ(Look("Lang"), c.expected)
            << (c.lang ? c.lang : "") << " " << (c.all ? c.all : "");
    }
}

TEST_F(KxLanguageTest, StartUpChoiceHonoursShiftAndOption)
{
    LoadTable(kBaseTable, "_DBInfo =\n{\n\tLanguage = Italian\n}\n" + LanguageProbeTable());
    mEnvironment.Set("LANG", "de_DE.UTF-8");
    const struct {
        std::set<eKxKey> held;
        const char* expected;
    } cases[] = {
        {{}, "ita"},
        {{kKxKeyShift}, "eng"},
        {{kKxKeyShift, kKxKeyAlt}, "-Lang-"},
        {{kKxKeyAlt}, "ita"},
    };
    for (const auto& c : cases) {
        sHeld = c.held;
        Language().SetLanguage(5);
        Language().AutoSetLanguage();
        EXPECT_EQ(Look("Lang"), c.expected) << c.held.size();
    }
    // Without a table naming one, the start-up language is "auto".
    KxLanguage::Delete();
    sHeld.clear();
    LoadTable(kExtraTable, LanguageProbeTable());
    Language().AutoSetLanguage();
    EXPECT_EQ(Look("Lang"), "ger");
}

TEST_F(KxLanguageTest, TestLanguageShowsKeysBetweenDashes)
{
    LoadTable(kBaseTable, "Application =\n{\n\teng = Quillmark\n}\n");
    Language().SetLanguage(kKxLanguageTest);
    EXPECT_EQ(Look("Open"), "-Open-");
    EXPECT_EQ(Look("Application"), "Quillmark");
}

TEST_F(KxLanguageTest, OutputEncodingConvertsTexts)
{
    LoadTable(kBaseTable, "Degrees =\n{\n\teng = 90\xC2\xB0\n}\n");
    const struct {
        int encoding;
        const char* expected;
    } cases[] = {
        {kKxEncodingAuto, "90\xC2\xB0"},  // this system's encoding is UTF-8
        {kKxEncodingUTF8, "90\xC2\xB0"}, {kKxEncodingISO8859_1, "90\xB0"},
        {kKxEncodingMacRoman, "90\xA1"}, {7, "90\xC2\xB0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Language().SetEncoding(c.encoding), c.encoding);
        EXPECT_EQ(Language().GetEncoding(), c.encoding);
        EXPECT_EQ(Look("Degrees"), c.expected) << c.encoding;
        EXPECT_EQ(Look("Absent", "90\xC2\xB0"), c.expected) << c.encoding;  // defaults too
    }
}

// The bridge converts texts by the language object's encoding while one
// exists, and passes them as UTF-8 otherwise.
TEST_F(KxLanguageTest, BridgeReadsTheLanguageEncoding)
{
    // What the application object installs when it is made.
    KxSetAppEncodingSource(&KxwxLanguageEncoding);
    Language().SetEncoding(kKxEncodingISO8859_1);
    EXPECT_EQ(KxGetAppEncoding(), kKxEncodingISO8859_1);
    Language().SetEncoding(kKxEncodingMacRoman);
    EXPECT_EQ(KxGetAppEncoding(), kKxEncodingMacRoman);
    KxLanguage::Delete();
    EXPECT_EQ(KxGetAppEncoding(), kKxEncodingUTF8);
    KxSetAppEncodingSource(nullptr);
}

TEST(KxStringDBTest, RecordsAMissingKeyWithItsDefault)
{
    KxStringDB table;
    table.SetLanguage(1);
    EXPECT_EQ(BytesOf(table.GetString("Save", "Save", true)), "Save");
    EXPECT_EQ(BytesOf(table.GetString("Save", "other", false)), "Save");

    // A copy records on its own.
    KxStringDB copy(table);
    EXPECT_EQ(BytesOf(copy.GetString("Close", "Close", true)), "Close");
    EXPECT_EQ(BytesOf(table.GetString("Close", "", false)), "");
    copy = table;
    EXPECT_EQ(BytesOf(copy.GetString("Close", "", false)), "");
    EXPECT_EQ(BytesOf(copy.GetString("Save", "", false)), "Save");
}

}  // namespace
