// String tables and the language object.
//
// Every visible text of the program is looked up by key in string tables:
// files in the data base text form that hold, under each key, one text per
// language short name ("Open/ger = Öffnen"). The language object owns the
// loaded tables, the current language and the output text encoding. It uses
// no toolkit, so the table loader can be exercised on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "KxArray.h"
#include "KxDataBase.h"
#include "KxFileName.h"
#include "KxString.h"
#include "KxTemplates.h"

// Language ids.
enum : int {
    kKxLanguageEnglish = 0,
    kKxLanguageTest = 26,  // shows every key between dashes
    kKxLanguageCount = 27,
};

// Output encodings of translated texts (and of texts crossing the
// application-library boundary).
enum : int {
    kKxEncodingAuto = 0,
    kKxEncodingUTF8 = 1,
    kKxEncodingISO8859_1 = 2,
    kKxEncodingMacRoman = 3,
};

// One string table: a data base whose top-level entries are the keys, each
// holding one entry per language short name.
class KxStringDB {
public:
    KxStringDB();  // empty, language 0 ("eng")
    // A copy shares the entries until one side writes, and the info.
    KxStringDB(const KxStringDB& other);
    KxStringDB& operator=(const KxStringDB& other);
    virtual ~KxStringDB();

    // No effect when the id is the table's already.
    void SetLanguage(int id);

    // The key's text in the table's language, else its "eng" text, else the
    // default. With record, a key answered by the default is stored with empty
    // texts and the default as its "eng" text. Never throws.
    KxString GetString(const KxString& key, const KxString& deflt, bool record);
    // The info entry, or the default when missing or unreadable.
    KxString GetInfo(const KxString& name, const KxString& deflt) const;

    // Reads the file when it exists; a missing file changes nothing. Error 19
    // when the text does not parse.
    void Load(const KxFileSpec& spec, const KxString& lineEnd);
    // Restores a scrambled text, normalises its line ends to lineEnd and reads
    // it (replacing the entries). Error 19 when the text does not parse.
    void LoadFromStr(const KxString& text, const KxString& lineEnd);

private:
    friend class KxLanguage;  // post-translation walks the entry names

    KxString mLanguageName;
    int mLanguage;
    KxFileSpec mSpec;
    bool mModified;   // a missing key was recorded since the last load
    bool mScrambled;  // the last text loaded was in the scrambled form
    // Private to this table: a copy of a table gets its own data base object
    // (sharing the entries copy-on-write), never the same one.
    KxSmartPtr<KxDataBase> mDB;
};

// The process-wide language object.
class KxLanguage {
public:
    static KxLanguage* Instance();  // made on first use
    // The language object when one exists; never makes one (null otherwise).
    static KxLanguage* Existing();
    static void Delete();  // the next Instance() makes a fresh one

    // The two name columns of the language table; "eng" and "English" for an
    // id outside 0..26.
    static KxString GetLanguageShortName(int id);
    static KxString GetLanguageName(int id);
    // The locale whose texts the toolkit shows in that language ("de_DE":
    // language and country, no codeset); English's for an id outside 0..26
    // and for the test language.
    static KxString GetLocaleName(int id);

    KxLanguage(const KxLanguage&) = delete;
    KxLanguage& operator=(const KxLanguage&) = delete;
    virtual ~KxLanguage();  // clears the singleton pointer when it is this one

    // No effect when the id is the current one; otherwise every table learns it.
    void SetLanguage(int id);
    int GetLanguage() const { return mLanguage; }
    // By short or English name (exact), "test"/"tst" for the test language, or
    // "auto" for the language the user's environment asks for; English when
    // nothing matches.
    void SetLanguage(const KxString& name);
    // The start-up choice: Shift forces English, Shift with Option the test
    // language; otherwise the tables' info "Language" (default "auto").
    void AutoSetLanguage();

    // The translation of the key in the output encoding; the default when no
    // table has it (recorded in the missing-strings table with record). An
    // empty key gives an empty text. Never throws.
    KxString GetString(const KxString& key, const KxString& deflt, bool record = true);
    // The translation of the key, the key itself when no table has it.
    KxString Translate(const KxString& key) { return GetString(key, key); }
    // The first non-empty info entry of that name, from the last table loaded
    // to the first; the default when none has it.
    KxString GetInfo(const KxString& name, const KxString& deflt) const;

    int GetEncoding() const;
    int SetEncoding(int encoding);

    // The keys that no table had when they were asked for, in the order of
    // their first lookup (the top-level entries of the missing-strings
    // table); none while every lookup was answered.
    std::vector<KxString> GetMissingKeys() const;

    // Appends one table file (a bare name is looked for in the bundle's
    // resources). A missing file is skipped unless mustExist (then error 12);
    // a file that does not parse is dropped again, error 19 passed on only
    // when mustExist.
    void LoadStringsFile(const KxString& name, bool mustExist);

private:
    KxLanguage();

    // Asks the tables from the last to the first, the post-translation table
    // left out; false when none has a text for the key.
    bool LookUpTables(const KxString& key, KxString& text);
    void RecordMissing(const KxString& key, const KxString& deflt);
    KxString PostTranslate(const KxString& text);
    KxString Encode(const KxString& text) const;

    int mLanguage;
    int mEncoding;
    KxString mLineEnd;
    KxArray<KxStringDB> mTables;
    static constexpr int kNoTable = -1;
    int mMissingTable;        // index in mTables, or kNoTable
    int mPostTranslateTable;  // index in mTables, or kNoTable

    static KxLanguage* mInstance;
};
