// KxDataBase.h - the system's general record: an ordered tree of named string
// entries, addressed by '/'-separated paths, with typed getters and setters,
// an optional info data base and one text form.
//
// Paths: one name per level, separated by '/'; a leading and a trailing '/'
// are ignored. "\/" and "\\" do not separate (the backslash stays part of the
// name that is compared) until the first backslash that starts neither pair.
//
// Text form: one line "name = value" per entry, indented by tabs; a sub data
// base follows its entry between a "{" line and a "}" line, and the info data
// base comes first as the block of the reserved name "_DBInfo". Names and
// values that would not read back as they are get double quotes with
// backslash escapes.
#pragma once

#include <cstddef>

#include "KxArray.h"
#include "KxObject.h"
#include "KxString.h"
#include "KxTemplates.h"

class KxDataBase : public KxObject {
public:
    // One entry: a name (any bytes, not unique), a value and optional children.
    struct Data {
        Data();
        Data(const KxString& name, const KxString& value);
        // With adopt false the entry takes a new reference on sub; with adopt
        // true it takes over the caller's reference.
        Data(const KxString& name, const KxString& value, KxDataBase* sub, bool adopt);

        // The text of the entry, "name = value", without indentation and line
        // end; with quoteAll both sides are always quoted.
        KxString GetString(bool quoteAll) const;
        // Reads one entry from pos, which it advances; error 19 when the name is
        // not followed by a separate "=".
        void SetString(const KxString& text, long& pos);

        KxSmartPtr<KxDataBase> mSub;
        KxString mName;
        KxString mValue;
    };

    KxDataBase();
    // Shares the entry storage until one side writes, copies the line feed and
    // takes a new reference to the same info; sub data bases are shared.
    KxDataBase(const KxDataBase& other);
    KxDataBase& operator=(const KxDataBase&) = delete;
    ~KxDataBase() override;

    void* Cast(const char* name) override;
    const char* GetTypeName() const override;

    // Lookup and creation. GetEntry returns the level holding the entry and
    // its index there, or null with index -1. With create, missing entries on
    // the way get empty sub data bases and a missing last entry is appended;
    // a path that would need levels nested deeper than kMaxReadDepth is error
    // 19 and creates nothing (so does every setter given such a path).
    KxDataBase* GetEntry(const KxString& path, int& index) const;
    KxDataBase* GetEntry(const KxString& path, int& index, bool create);
    bool Exists(const KxString& path) const;
    // First entry of this level whose name equals name exactly (no path rules).
    int GetIndex(const KxString& name) const;
    // The sub data base at the path (borrowed), or null; create makes the
    // entry and the sub data base as needed.
    KxDataBase* GetDB(const KxString& path, bool create);
    // The sub data base of this level's first entry named exactly `name` (no
    // path rules: a name may hold '/' or end in a backslash), made with the
    // entry when missing; borrowed.
    KxDataBase* GetNamedDB(const KxString& name);

    int GetCount() const;
    KxString GetIndexedName(int index) const;   // error 7 outside 0..count-1
    KxDataBase* GetIndexedDB(int index) const;  // borrowed; error 7 as above
    // Removes every entry of this level; the info and the line feed stay.
    void Clear();

    // Values. Setters create what is missing.
    KxString GetString(const KxString& path, const KxString& def) const;
    KxString GetString(const KxString& path, const KxString& def, bool store);
    void SetString(const KxString& path, const KxString& value);
    int GetInt(const KxString& path, int def) const;
    void SetInt(const KxString& path, int value);
    double GetDouble(const KxString& path, double def) const;  // ',' reads as '.'
    // Writes nothing when the stored value already reads as value; a null fmt
    // stores "%f" without trailing zeros.
    void SetDouble(const KxString& path, double value, const char* fmt);
    bool GetBoolean(const KxString& path, bool def) const;  // "true" in any case or "1"
    bool GetBoolean(const KxString& path, bool def, bool store);
    void SetBoolean(const KxString& path, bool value);
    KxString GetInfo(const KxString& key, const KxString& def) const;
    void SetInfo(const KxString& key, const KxString& value);

    // Copies the entries of other into this data base. Each entry of other is
    // merged into the entry that it sets or appends here: without append the
    // n-th entry of a name in other goes to the n-th entry of that exact name
    // here (appended when missing), with append every entry is appended.
    // Sub data bases merge recursively; copyInfo replaces the info by a copy of
    // other's. A null other, and this data base itself, do nothing.
    void MergeDB(const KxDataBase* other, bool append, bool copyInfo);

    // Text form. Reading replaces the entries, keeps the info unless the text
    // brings one, and remembers the text's line end for writing.
    void ReadFromString(const KxString& text);
    KxString WriteToString() const;

    // Would select a bracketed variant of the writer. It stays off: nothing
    // turns it on, and the writer only writes the plain form.
    static bool mSaveControlChars;

    // Blocks nested deeper than this are a format error (19) when reading,
    // and so are paths that would create levels nested deeper.
    static const int kMaxReadDepth = 1000;

private:
    class TextWriter;
    class TextReader;

    // First entry at or after from whose name is exactly the n bytes; -1 when none.
    int IndexOfName(const char* bytes, long n, int from) const;
    const KxDataBase* FindLevel(const KxString& path, int& index) const;
    KxDataBase* SubOf(int index);  // attaches an empty sub data base when none

    // Text form, one level at a time.
    size_t DB2Size(int depth, size_t lineFeedSize) const;
    // Writes one level; the line end is the writer's.
    void DB2String(int depth, TextWriter& out) const;
    void String2DB(TextReader& reader, int depth);
    void AdoptEntries(TextReader& reader, int depth, bool takeInfo);

    KxArray<Data> mEntries;
    KxString mLineFeed;
    KxSmartPtr<KxDataBase> mInfo;
};
