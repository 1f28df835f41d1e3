// Fuzz target for the string-table loader and the lookups on what it loads.
//
// Each input is read from memory as a table text, plain and in the scrambled
// form: both forms parse or both fail, and a table read from either answers
// every key alike, each with its entry's text in the language (or English).
// An input that is itself a scrambled table (a corrupted
// one, as the fuzzer changes it) reads as its restored text does, and so
// does the scrambled form with one byte changed. The input then goes through
// the language object, which only reads files, as the third of the start-up
// files, after a fixed table and a fixed post-translation table: the
// language is chosen from the tables' "Language" entry as at start-up and
// keys are looked up with recording in it, in German and in the test
// language. A file that fails to parse must leave the fixed post-translation
// table working.
//
// Seeds in Fuzz/corpus/StringTables that catch faults the fuzzer does not
// find on its own in a run of minutes (keep them): plain.txt, with the
// application's name (the one key the test language translates) and a text
// that is "$EMPTY"; language-empty.txt, a "Language" entry that is empty.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "KxAppLib.h"
#include "KxDataBase.h"
#include "KxEncryption.h"
#include "KxLanguage.h"
#include "KxLanguage/KxStringTableSupport.h"
#include "FuzzSupport.h"

// The bridge to the application library is not part of this target; the
// language object's hook into it does nothing here.
void KxSetAppEncodingSource(KxEncodingSource) {}

namespace {

using kxtest::BytesOf;
using kxtest::TextOf;

const char* const kLineEnd = "\r";  // what the language object reads tables with
const int kMaxNamesAsked = 32;
const int kGerman = 1;
const char* const kEnglishName = "eng";
const char* const kTestLanguageName = "tst";
// The one key the test language looks up as any other language does.
const char* const kApplicationKey = "Application";
// What a lookup gives for a key that the table has no text for.
const char* const kDefault = "d";
const double kMaxPostTranslatedLength = 1 << 20;

std::string gFolder;  // made on the first input

// The fixed table, the fixed post-translation table, then the input plain
// and scrambled.
const char* const kTableFiles[] = {"KxStrings-UTF8.txt", "KxStringsX-UTF8.txt",
                                   "ZENTA-Strings-UTF8.txt", "Scrambled-UTF8.txt"};

std::string TablePath(int n)
{
    return gFolder + "/" + kTableFiles[n];
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        std::abort();
    std::fclose(file);
}

bool Reads(KxStringDB& table, const KxString& text)
{
    try {
        table.LoadFromStr(text, kLineEnd);
        return true;
    } catch (const KxError&) {
        return false;
    }
}

bool DataBaseReads(KxDataBase& entries, KxString text)
{
    try {
        entries.ReadFromString(text.adjustLineFeed(kLineEnd));
        return true;
    } catch (const KxError&) {
        return false;
    }
}

// A scrambled input reads as the text it restores to reads; a scrambled
// form with one byte changed either reads or is refused.
void CheckScrambledInput(const std::string& input, const std::string& scrambled)
{
    KxString restored = TextOf(input);
    if (KxEncryption::AutoDecrypt(restored) && BytesOf(restored).find('\0') == std::string::npos) {
        KxStringDB table;
        KxSmartPtr<KxDataBase> entries(new KxDataBase, true);
        if (Reads(table, TextOf(input)) != DataBaseReads(*entries.Get(), restored)) {
            std::fprintf(stderr, "a scrambled table reads otherwise than its plain text\n");
            std::abort();
        }
    }
    if (scrambled.empty())
        return;
    std::string corrupted = scrambled;
    corrupted[input.size() * 7919 % corrupted.size()] ^= static_cast<char>(1 + input.size() % 255);
    KxStringDB table;
    Reads(table, TextOf(corrupted));
}

// The text the table must give for an entry of the reference: its text in
// the language, else its English text, else the default; the test language
// shows the key between dashes, but for the application's name, which it
// looks up in its own texts. None for an entry that a lookup by key does
// not reach (a name that is empty, holds a path's separator or an escape,
// or repeats an earlier name).
std::optional<KxString> ExpectedText(const KxDataBase& entries, int index, const char* language)
{
    const KxString name = entries.GetIndexedName(index);
    if (name.isEmpty() || name.find('/', 0) >= 0 || name.find('\\', 0) >= 0 ||
        entries.GetIndex(name) != index)
        return std::nullopt;
    if (std::strcmp(language, kTestLanguageName) == 0 && name != kApplicationKey)
        return KxString("-") + name + "-";
    const KxDataBase* texts = entries.GetIndexedDB(index);
    if (texts == nullptr)
        return KxString(kDefault);
    for (const char* key : {language, kEnglishName}) {
        const KxString text = texts->GetString(key, KxString());
        if (!text.isEmpty())
            return text;
    }
    return KxString(kDefault);
}

void Fail(const char* what, const KxString& name)
{
    std::fprintf(stderr, "%s \"%s\"\n", what, name.c_str());
    std::abort();
}

// Both forms answer every key alike, in English, German and the test
// language, and each answers a key with its entry's text.
void CompareTables(KxStringDB& plain, KxStringDB& scrambled, const KxDataBase& entries)
{
    const int names = entries.GetCount() < kMaxNamesAsked ? entries.GetCount() : kMaxNamesAsked;
    const struct {
        int id;
        const char* name;
    } languages[] = {
        {kKxLanguageEnglish, kEnglishName}, {kGerman, "ger"}, {kKxLanguageTest, kTestLanguageName}};
    for (const auto& language : languages) {
        plain.SetLanguage(language.id);
        scrambled.SetLanguage(language.id);
        for (int i = 0; i < names; ++i) {
            const KxString name = entries.GetIndexedName(i);
            const KxString text = plain.GetString(name, kDefault, false);
            if (text != scrambled.GetString(name, kDefault, false))
                Fail("scrambled table answers otherwise:", name);
            const std::optional<KxString> expected = ExpectedText(entries, i, language.name);
            if (expected && text != *expected)
                Fail("the table does not answer its entry's text for", name);
        }
    }
}

// Post-translation replaces every name by its text in the result, entry
// after entry, so a table of short names with long texts multiplies the
// length of a result; such inputs skip the lookups through the language
// object (the tables the product ships are its own).
bool PostTranslationStaysSmall(const KxDataBase& entries, size_t inputSize)
{
    if (entries.GetInfo("StringDBType", "") != "PostTranslate")
        return true;
    double length = static_cast<double>(inputSize) + 2;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const int nameLength = entries.GetIndexedName(i).length();
        if (nameLength > 0)
            length *= (static_cast<double>(inputSize) + 2) / nameLength + 1;
        if (length > kMaxPostTranslatedLength)
            return false;
    }
    return true;
}

void AskKeys(KxLanguage& language, const KxDataBase& entries)
{
    const int names = entries.GetCount() < kMaxNamesAsked ? entries.GetCount() : kMaxNamesAsked;
    for (int i = 0; i < names; ++i) {
        const KxString name = entries.GetIndexedName(i);
        language.GetString(name, name, true);
        language.GetString(name, name, true);
    }
}

void LookUpThroughTheLanguage(const std::string& plain, const std::string& scrambled,
                              const KxDataBase* entries, bool askKeys)
{
    WriteFile(TablePath(2), plain);
    WriteFile(TablePath(3), scrambled);

    KxLanguage::Delete();
    KxLanguage& language = *KxLanguage::Instance();
    for (int n = 0; n < 4; ++n) language.LoadStringsFile(TablePath(n).c_str(), false);
    // The language the tables' "Language" entry names, as at start-up.
    language.AutoSetLanguage();
    if (entries != nullptr && askKeys)
        AskKeys(language, *entries);
    language.SetLanguage(1);

    // Nothing of a text that does not parse stays behind, and the failed load
    // ends post-translation: the earlier tables answer as they stand.
    if (entries == nullptr && BytesOf(language.GetString("Probe", "", false)) != "Proof") {
        std::fprintf(stderr, "a failed load changed the earlier tables or kept post-translation\n");
        std::abort();
    }
    if (entries == nullptr || !askKeys)
        return;
    const int languages[] = {1, kKxLanguageTest};  // German and the test language
    for (int id : languages) {
        language.SetLanguage(id);
        AskKeys(language, *entries);
    }
}

void RemoveFolder()
{
    for (int n = 0; n < 4; ++n) std::remove(TablePath(n).c_str());
    rmdir(gFolder.c_str());
}

// The folder of the table files, in memory where the machine allows.
void MakeFolder()
{
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    pattern += "/fuzz-stringtables-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr)
        std::abort();
    gFolder = pattern;
    std::atexit(RemoveFolder);
    WriteFile(TablePath(0), "Probe =\n{\n\tger = Proof\n}\n");
    WriteFile(TablePath(1),
              "_DBInfo =\n{\n\tStringDBType = PostTranslate\n}\nProof =\n{\n\tger = Andruck\n}\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (gFolder.empty())
        MakeFolder();
    const std::string plain(reinterpret_cast<const char*>(data), size);
    const std::string scrambled = kxtest::ScrambledTable(plain);

    KxStringDB fromPlain;
    KxStringDB fromScrambled;
    const bool plainReads = Reads(fromPlain, TextOf(plain));
    const bool scrambledReads = Reads(fromScrambled, TextOf(scrambled));

    // The reference: the plain text read as a data base, as the loader does.
    // An input that is itself a scrambled table reads as its plain form, and
    // the texts of the system end at a NUL: neither is compared.
    KxString probe = TextOf(plain);
    const bool comparable =
        !KxEncryption::AutoDecrypt(probe) && plain.find('\0') == std::string::npos;
    KxSmartPtr<KxDataBase> entries(new KxDataBase, true);
    const bool referenceReads = DataBaseReads(*entries.Get(), probe);
    CheckScrambledInput(plain, scrambled);

    if (comparable) {
        if (plainReads != referenceReads || scrambledReads != plainReads) {
            std::fprintf(stderr, "plain %d, scrambled %d, data base %d\n", plainReads,
                         scrambledReads, referenceReads);
            std::abort();
        }
        if (plainReads)
            CompareTables(fromPlain, fromScrambled, *entries.Get());
    }

    const bool neitherReads = comparable && !plainReads;
    const bool askKeys =
        comparable && plainReads && PostTranslationStaysSmall(*entries.Get(), size);
    LookUpThroughTheLanguage(plain, scrambled, neitherReads ? nullptr : entries.Get(), askKeys);
    return 0;
}
