#include "KxLanguage.h"

#include <cstdlib>

#include "KxEncryption.h"
#include "KxFile.h"
#include "KxObject.h"
#include "KxSystem.h"

namespace {

struct LanguageNames {
    const char* shortName;
    const char* englishName;
    // The locale whose texts the toolkit shows beside the program's (the
    // name message catalogs and the C library know, without a codeset).
    const char* locale;
};

const LanguageNames kLanguages[kKxLanguageCount] = {
    {"eng", "English", "en_US"},
    {"ger", "German", "de_DE"},
    {"fra", "French", "fr_FR"},
    {"spa", "Spanish", "es_ES"},
    {"ita", "Italian", "it_IT"},
    {"dan", "Danish", "da_DK"},
    {"nor", "Norwegian", "nb_NO"},
    {"swe", "Swedish", "sv_SE"},
    {"fin", "Finnish", "fi_FI"},
    {"jap", "Japanese", "ja_JP"},
    {"kor", "Korean", "ko_KR"},
    {"chi", "Chinese", "zh_CN"},
    {"dut", "Dutch", "nl_NL"},
    {"rus", "Russian", "ru_RU"},
    {"grc", "Greek", "el_GR"},
    {"por", "Portuguese", "pt_PT"},
    {"pol", "Polish", "pl_PL"},
    {"cro", "Croatian", "hr_HR"},
    {"tha", "Thai", "th_TH"},
    {"eng_uk", "English(UK)", "en_GB"},
    {"por_br", "Portuguese(BR)", "pt_BR"},
    {"chi_tr", "Chinese(TR)", "zh_TW"},
    {"hew", "Hebrew", "he_IL"},
    {"cze", "Czech", "cs_CZ"},
    {"bos", "Bosnian", "bs_BA"},
    {"srp", "Serbian", "sr_RS"},
    {"tst", "TestLanguage", "en_US"},  // keys between dashes; the toolkit's own texts in English
};

bool IsLanguageId(int id)
{
    return id >= 0 && id < kKxLanguageCount;
}

// Localisation codes in matching order: the first code that a locale name
// begins with (ignoring case) gives the language.
struct LocalisationRow {
    const char* code;
    int language;
};

const int kPortugueseFromModernSystems = -1;  // "pt": 15 before 10.9, else 20
const int kLastVersionBefore10_9 = 0x1008FF;

const LocalisationRow kLocalisations[] = {
    {"en-GB", 19},   {"en", 0},  {"de", 1},     {"es", 3},     {"fr", 2},
    {"it", 4},       {"pl", 16}, {"pt-BR", 20}, {"pt-PT", 15}, {"pt", kPortugueseFromModernSystems},
    {"zh-Hans", 11}, {"zh", 11}, {"cs-CZ", 23}, {"cs", 23},    {"sr", 25},
    {"hr", 24},  // Bosnian, not Croatian: the tables ship the Croatian texts as "bos"
    {"ru", 13},
};

// Key numbers of KxSystem::TestKey.
const int32_t kTestKeyShift = 3;
const int32_t kTestKeyOption = 6;

// The texts recorded for a missing key besides its "eng" default.
const char* const kRecordedLanguages[] = {"ger", "fra", "spa", "ita", "jap"};

const char* const kEmptyMarker = "$EMPTY";
const int kMaxLocaleNameLength = 100;

bool BeginsWith(const KxString& text, const char* prefix, bool ignoreCase)
{
    const KxString start = text.substr(0, static_cast<long>(KxString(prefix).length()));
    return ignoreCase ? start.cmpIgnoreCase(prefix) == 0 : start == prefix;
}

// The locale the user's environment asks messages in, as the gettext
// conventions read it: the first entry of LANGUAGE, else LC_ALL, else
// LC_MESSAGES, else LANG. Empty when none is set.
KxString UserLocale()
{
    const char* const variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == 0)
            continue;
        KxString locale(value);
        const long listEnd = locale.find(':', 0);  // LANGUAGE is a list, "de_AT:de"
        if (listEnd >= 0)
            locale = locale.substr(0, listEnd);
        if (!locale.isEmpty())
            return locale;
    }
    return KxString();
}

// A locale name in the form of the localisation codes: "pt_BR.UTF-8@euro"
// gives "pt-BR" (codeset and modifier dropped, '_' made '-').
KxString LocalisationCodeOf(const KxString& locale)
{
    KxString code = locale;
    for (char end : {'.', '@'}) {
        const long at = code.find(end, 0);
        if (at >= 0)
            code = code.substr(0, at);
    }
    return code.replace('_', '-').substr(0, kMaxLocaleNameLength);
}

// The language of a localisation name by the table, else by an English
// language name inside it (case-sensitive); -1 when neither matches.
int LanguageOfLocalisation(const KxString& name)
{
    if (name.isEmpty())
        return -1;
    for (const LocalisationRow& row : kLocalisations) {
        if (!BeginsWith(name, row.code, true))
            continue;
        if (row.language != kPortugueseFromModernSystems)
            return row.language;
        return KxGetSystemVersion() > kLastVersionBefore10_9 ? 20 : 15;
    }
    for (int id = 0; id < kKxLanguageCount; ++id)
        if (name.find(KxString(kLanguages[id].englishName), 0, false) >= 0)
            return id;
    return -1;
}

// The language that a name selects; "auto" detects it from the environment.
int LanguageOfName(const KxString& name)
{
    if (name == "test" || name == "tst")
        return kKxLanguageTest;
    if (name == "auto") {
        const int detected = LanguageOfLocalisation(LocalisationCodeOf(UserLocale()));
        if (detected >= 0)
            return detected;
    }
    for (int id = 0; id < kKxLanguageCount; ++id)
        if (name == kLanguages[id].shortName || name == kLanguages[id].englishName)
            return id;
    return kKxLanguageEnglish;
}

}  // namespace

// ---------------------------------------------------------------------------
// One table

KxStringDB::KxStringDB()
    : mLanguageName(kLanguages[kKxLanguageEnglish].shortName),
      mLanguage(kKxLanguageEnglish),
      mModified(false),
      mScrambled(false),
      mDB(new KxDataBase, true)
{
}

KxStringDB::KxStringDB(const KxStringDB& other)
    : mLanguageName(other.mLanguageName),
      mLanguage(other.mLanguage),
      mSpec(other.mSpec),
      mModified(other.mModified),
      mScrambled(other.mScrambled),
      mDB(new KxDataBase(*other.mDB.Get()), true)
{
}

KxStringDB& KxStringDB::operator=(const KxStringDB& other)
{
    if (this == &other)
        return *this;
    mDB.Set(new KxDataBase(*other.mDB.Get()), true);
    mLanguageName = other.mLanguageName;
    mLanguage = other.mLanguage;
    mSpec = other.mSpec;
    mModified = other.mModified;
    mScrambled = other.mScrambled;
    return *this;
}

KxStringDB::~KxStringDB() = default;

void KxStringDB::SetLanguage(int id)
{
    if (id == mLanguage)
        return;
    mLanguage = id;
    mLanguageName = KxLanguage::GetLanguageShortName(id);
}

KxString KxStringDB::GetString(const KxString& key, const KxString& deflt, bool record)
{
    if (mLanguage == kKxLanguageTest && key != "Application")
        return '-' + key + '-';
    KxString text;
    try {
        text = mDB->GetString(key + "/" + mLanguageName, KxString());
        if (text.isEmpty())
            text = mDB->GetString(key + "/eng", KxString());
    } catch (...) {
        text = KxString();
    }
    if (!text.isEmpty())
        return text;
    if (record) {
        mModified = true;
        try {
            for (const char* language : kRecordedLanguages)
                mDB->SetString(key + "/" + language, KxString());
            mDB->SetString(key + "/eng", deflt);
        } catch (...) {
            // A key that cannot be stored (a path the data base refuses) simply
            // stays unrecorded.
        }
    }
    return deflt;
}

KxString KxStringDB::GetInfo(const KxString& name, const KxString& deflt) const
{
    try {
        return mDB->GetInfo(name, deflt);
    } catch (...) {
        return deflt;
    }
}

void KxStringDB::Load(const KxFileSpec& spec, const KxString& lineEnd)
{
    mSpec = spec;
    mModified = false;
    if (!KxSystem::FileExists(spec))
        return;
    KxFile file;
    file.SetSpec(spec);
    file.Open(kKxFileRead, false, true);
    const KxString text = file.ReadKxString(0);
    file.Close();
    LoadFromStr(text, lineEnd);
}

void KxStringDB::LoadFromStr(const KxString& text, const KxString& lineEnd)
{
    KxString plain = text;
    mScrambled = KxEncryption::AutoDecrypt(plain);
    mDB->ReadFromString(plain.adjustLineFeed(lineEnd));
    mDB->SetInfo("Type", "StringDB");
    mModified = false;
}

// ---------------------------------------------------------------------------
// The language object

KxLanguage* KxLanguage::mInstance = nullptr;

KxLanguage::KxLanguage()
    : mLanguage(kKxLanguageEnglish),
      mEncoding(kKxEncodingAuto),
      mLineEnd("\r"),
      mMissingTable(kNoTable),
      mPostTranslateTable(kNoTable)
{
}

KxLanguage::~KxLanguage()
{
    if (mInstance == this)
        mInstance = nullptr;
}

KxLanguage* KxLanguage::Instance()
{
    if (mInstance == nullptr)
        mInstance = new KxLanguage;
    return mInstance;
}

KxLanguage* KxLanguage::Existing()
{
    return mInstance;
}

void KxLanguage::Delete()
{
    delete mInstance;  // the destructor clears the pointer
}

KxString KxLanguage::GetLanguageShortName(int id)
{
    return IsLanguageId(id) ? kLanguages[id].shortName : kLanguages[kKxLanguageEnglish].shortName;
}

KxString KxLanguage::GetLanguageName(int id)
{
    return IsLanguageId(id) ? kLanguages[id].englishName
                            : kLanguages[kKxLanguageEnglish].englishName;
}

KxString KxLanguage::GetLocaleName(int id)
{
    return IsLanguageId(id) ? kLanguages[id].locale : kLanguages[kKxLanguageEnglish].locale;
}

void KxLanguage::SetLanguage(int id)
{
    if (id == mLanguage)
        return;
    mLanguage = id;
    for (int i = 0; i < mTables.GetCount(); ++i) mTables[i].SetLanguage(id);
}

void KxLanguage::SetLanguage(const KxString& name)
{
    SetLanguage(LanguageOfName(name));
}

void KxLanguage::AutoSetLanguage()
{
    if (KxSystem::TestKey(kTestKeyShift, 0)) {
        SetLanguage(KxSystem::TestKey(kTestKeyOption, 0) ? kKxLanguageTest : kKxLanguageEnglish);
        return;
    }
    SetLanguage(GetInfo("Language", "auto"));
}

KxString KxLanguage::GetString(const KxString& key, const KxString& deflt, bool record)
{
    if (key.isEmpty())
        return KxString();
    try {
        KxString text;
        if (LookUpTables(key, text)) {
            if (mPostTranslateTable >= 0)
                text = PostTranslate(text);
        } else {
            text = deflt;
            if (record)
                RecordMissing(key, deflt);
        }
        text = Encode(text);
        return BeginsWith(text, kEmptyMarker, false) ? KxString() : text;
    } catch (...) {
        return deflt;
    }
}

bool KxLanguage::LookUpTables(const KxString& key, KxString& text)
{
    for (int i = mTables.GetCount() - 1; i >= 0; --i) {
        if (i == mPostTranslateTable)
            continue;
        text = mTables[i].GetString(key, KxString(), false);
        if (!text.isEmpty())
            return true;
    }
    return false;
}

void KxLanguage::RecordMissing(const KxString& key, const KxString& deflt)
{
    if (mMissingTable < 0) {
        mTables.AddBack(KxStringDB());
        mMissingTable = mTables.GetCount() - 1;
    }
    mTables[mMissingTable].GetString(key, deflt, true);
}

std::vector<KxString> KxLanguage::GetMissingKeys() const
{
    std::vector<KxString> keys;
    if (mMissingTable < 0)
        return keys;
    const KxDataBase& entries = *mTables[mMissingTable].mDB.Get();
    for (int i = 0; i < entries.GetCount(); ++i) keys.push_back(entries.GetIndexedName(i));
    return keys;
}

// Replaces every entry name of the post-translation table inside the text by
// that name's own translation; the inserted text is not searched again for
// the same name. The table is asked without recording: a recorded entry
// would only hold the name itself as its "eng" text, which is what the
// lookup answers for it anyway. Every visible text passes here, so a name
// is looked up only when the text holds it.
KxString KxLanguage::PostTranslate(const KxString& text)
{
    KxStringDB& table = mTables[mPostTranslateTable];
    const KxDataBase& entries = *table.mDB.Get();
    KxString result = text;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const KxString name = entries.GetIndexedName(i);
        if (result.find(name, 0, false) < 0)
            continue;
        result = result.replace(name, table.GetString(name, name, false), false);
    }
    return result;
}

// Automatic encoding leaves texts as they are here: this system's text
// encoding is UTF-8, so its round trip through a system string changes
// nothing.
KxString KxLanguage::Encode(const KxString& text) const
{
    switch (mEncoding) {
    case kKxEncodingMacRoman:
        return text.UTF8ToMacRoman();
    case kKxEncodingISO8859_1:
        return text.UTF8ToISO8859_1();
    default:
        return text;
    }
}

KxString KxLanguage::GetInfo(const KxString& name, const KxString& deflt) const
{
    if (name.isEmpty())
        return KxString();
    for (int i = mTables.GetCount() - 1; i >= 0; --i) {
        const KxString value = mTables[i].GetInfo(name, KxString());
        if (!value.isEmpty())
            return value;
    }
    return deflt;
}

int KxLanguage::GetEncoding() const
{
    return mEncoding;
}

int KxLanguage::SetEncoding(int encoding)
{
    mEncoding = encoding;
    return mEncoding;
}

// A failed load takes back the tables it added, and leaves no table in the
// post-translation role: one loaded earlier stays in the list as an
// ordinary table.
void KxLanguage::LoadStringsFile(const KxString& name, bool mustExist)
{
    if (name.isEmpty())
        return;
    const int tablesBefore = mTables.GetCount();
    try {
        KxFileSpec spec;
        spec.SetFullName(name);
        if (spec.GetPath().isEmpty())
            spec.SetPath(kKxFolderResources);
        if (KxSystem::FileExists(spec)) {
            mTables.AddBack(KxStringDB());
            KxStringDB& table = mTables.Back();
            table.Load(spec, mLineEnd);
            if (table.GetInfo("StringDBType", KxString()) == "PostTranslate")
                mPostTranslateTable = tablesBefore;
        } else if (mustExist) {
            throw KxError(KxErr::FileNotOpen, name.c_str(), __FILE__, __LINE__, 0);
        }
    } catch (...) {
        mPostTranslateTable = kNoTable;
        while (mTables.GetCount() > tablesBefore) mTables.RmvBack();
        if (mustExist)
            throw;
    }
}
