#include "KxDataBase.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char kInfoName[] = "_DBInfo";

// ---------------------------------------------------------------------------
// Byte classes of the text form

bool IsDelimiter(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// What a byte asks of a name or value that holds it: quoting (the white
// space that ends an unquoted name, and the quote character) and, inside the
// quotes, a backslash before it (the quote character and the backslash).
enum : unsigned char { kForcesQuotes = 1, kTakesEscape = 2 };

struct ByteClasses {
    unsigned char of[256] = {};
    constexpr ByteClasses()
    {
        of[static_cast<unsigned char>(' ')] = kForcesQuotes;
        of[static_cast<unsigned char>('\t')] = kForcesQuotes;
        of[static_cast<unsigned char>('\r')] = kForcesQuotes;
        of[static_cast<unsigned char>('\n')] = kForcesQuotes;
        of[static_cast<unsigned char>('"')] = kForcesQuotes | kTakesEscape;
        of[static_cast<unsigned char>('\\')] = kTakesEscape;
    }
};
constexpr ByteClasses kByteClasses;

// The UTF-8 byte-order mark, which the reader skips at the start of a text.
bool StartsWithByteOrderMark(const char* bytes, long n)
{
    return n >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0;
}

// An unquoted name beginning with one of these would read back as a comment,
// a block, the end of the level or a bracketed entry; one beginning with the
// UTF-8 byte-order mark would lose it when it stands first in the text.
bool StartsLikeMarkup(const char* bytes, long n)
{
    const char c = bytes[0];
    if (c == '#' || c == '{' || c == '}' || c == '<')
        return true;
    return StartsWithByteOrderMark(bytes, n);
}

// How a name or value is written: as it is, or quoted (a quote before and
// after, a backslash before every quote and backslash), and its size then.
struct Layout {
    bool quoted;
    size_t size;
};

// Whether any byte forces quotes or takes an escape. Most names and values
// hold none, so this scan decides for nearly all of them; 16 bytes at a time
// where the processor allows.
bool HoldsSpecialByte(const char* bytes, long n)
{
    long i = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, tab));
        const __m128i lineEnd = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
        const __m128i escaped =
            _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(blank, lineEnd), escaped)) != 0)
            return true;
    }
#endif
    unsigned classes = 0;
    for (; i < n; ++i) classes |= kByteClasses.of[static_cast<unsigned char>(bytes[i])];
    return classes != 0;
}

Layout LayoutOf(const char* bytes, long n, bool isName, bool quoteAll)
{
    const size_t size = static_cast<size_t>(n);
    if (n == 0)
        return quoteAll || isName ? Layout{true, 2} : Layout{false, 0};
    const bool markup = isName && StartsLikeMarkup(bytes, n);
    if (!HoldsSpecialByte(bytes, n))
        return quoteAll || markup ? Layout{true, size + 2} : Layout{false, size};
    unsigned classes = 0;
    size_t escapes = 0;
    for (long i = 0; i < n; ++i) {
        const unsigned char byteClass = kByteClasses.of[static_cast<unsigned char>(bytes[i])];
        classes |= byteClass;
        escapes += (byteClass & kTakesEscape) != 0;
    }
    const bool quoted = quoteAll || markup || (classes & kForcesQuotes) != 0;
    return quoted ? Layout{true, size + 2 + escapes} : Layout{false, size};
}

bool NameEquals(const KxString& name, const char* bytes, long n)
{
    return name.length() == n && std::memcmp(name.c_str(), bytes, static_cast<size_t>(n)) == 0;
}

// ---------------------------------------------------------------------------
// Scanning the text form. The whole text is in memory; every step works on
// its bytes and a position.

struct TextView {
    explicit TextView(const KxString& text) : bytes(text.c_str()), size(text.length()) {}
    const char* bytes;
    long size;
};

// Past the next CR or LF; a CR LF or LF CR pair counts as one line end.
void SkipLine(const TextView& t, long& pos)
{
    while (pos < t.size) {
        const char c = t.bytes[pos++];
        if (IsLineEnd(c)) {
            if (pos < t.size && IsLineEnd(t.bytes[pos]) && t.bytes[pos] != c)
                ++pos;
            return;
        }
    }
}

// Skips whole lines until one that begins with "#}"; reading goes on right
// after those two bytes. Block comments do not nest.
void SkipBlockComment(const TextView& t, long& pos)
{
    while (pos < t.size) {
        if (t.bytes[pos] == '#' && pos + 1 < t.size && t.bytes[pos + 1] == '}') {
            pos += 2;
            return;
        }
        SkipLine(t, pos);
    }
}

// The next byte that is neither white space nor part of a comment; 0 at the
// end of the text. pos stands after the byte returned.
char GetNextChar(const TextView& t, long& pos)
{
    while (pos < t.size) {
        const char c = t.bytes[pos++];
        switch (c) {
        case '\0':
        case '\t':
        case '\n':
        case '\r':
        case ' ':
            break;
        case '#': {
            const bool block = pos < t.size && t.bytes[pos] == '{';
            SkipLine(t, pos);
            if (block)
                SkipBlockComment(t, pos);
            break;
        }
        default:
            return c;
        }
    }
    return 0;
}

// A token as the string tokenizer reads it with the default delimiters
// (SPACE, TAB, LF, CR): [begin, end) of the text; empty when begin == end.
struct Token {
    long begin = 0;
    long end = 0;
    long size() const { return end - begin; }
};

// In quote mode a token that begins with '"' runs to the closing unescaped
// quote (or a NUL, or the end) and keeps its quotes and backslashes; in plain
// mode it runs to the next delimiter, which is consumed.
Token ReadToken(const TextView& t, long& pos, bool quotes)
{
    Token token;
    for (;;) {
        if (pos >= t.size)
            return token;
        const char c = t.bytes[pos++];
        if (IsDelimiter(c))
            continue;
        if (c == '\0')
            return token;
        break;
    }
    token.begin = pos - 1;
    if (quotes && t.bytes[token.begin] == '"') {
        pos = KxQuotedTokenEnd(t.bytes, t.size, pos);
        token.end = pos;
        return token;
    }
    while (pos < t.size) {
        if (IsDelimiter(t.bytes[pos])) {
            token.end = pos++;
            return token;
        }
        ++pos;
    }
    token.end = pos;
    return token;
}

// A name or value read from the text: a span of the text itself, or, for a
// quoted token with escapes, the unquoted copy.
class ReadText {
public:
    void SetSpan(const TextView& t, long begin, long end)
    {
        mBytes = t.bytes + begin;
        mSize = end - begin;
        if (mIsUnquoted) {
            mUnquoted = KxString();
            mIsUnquoted = false;
        }
    }

    // Tokens that begin with '"' lose their quotes and escapes; a token
    // without escapes is its inner bytes, anything else goes through the
    // string's own unquoting.
    void SetToken(const TextView& t, const Token& token)
    {
        const char* bytes = t.bytes + token.begin;
        const long n = token.size();
        if (n == 0 || bytes[0] != '"') {
            SetSpan(t, token.begin, token.end);
            return;
        }
        if (n >= 2 && bytes[n - 1] == '"' &&
            !std::memchr(bytes + 1, '\\', static_cast<size_t>(n - 2))) {
            SetSpan(t, token.begin + 1, token.end - 1);
            return;
        }
        mUnquoted = KxString(bytes, n).UnQuoteString();
        mIsUnquoted = true;
    }

    const char* bytes() const { return mIsUnquoted ? mUnquoted.c_str() : mBytes; }
    long size() const { return mIsUnquoted ? mUnquoted.length() : mSize; }

    void StoreIn(KxString& target) const
    {
        if (mIsUnquoted)
            target = mUnquoted;
        else if (mSize == 0)
            target = KxString();
        else
            target.Set(mBytes, mSize);
    }

    KxString ToString() const { return KxString(bytes(), size()); }

private:
    const char* mBytes = "";
    long mSize = 0;
    bool mIsUnquoted = false;
    KxString mUnquoted;
};

// Reads one entry at pos: a name, a separate "=" and a value.
void ReadEntry(const TextView& t, long& pos, ReadText& name, ReadText& value)
{
    name.SetToken(t, ReadToken(t, pos, true));

    const Token equals = ReadToken(t, pos, false);
    if (equals.size() != 1 || t.bytes[equals.begin] != '=') {
        const KxString message = KxString("Missing \"=\" after \"") + name.ToString() + '"';
        throw KxError(KxErr::FormatErr, message.c_str(), __FILE__, __LINE__, 0);
    }

    // Back onto the delimiter that ended "=", then over spaces and tabs.
    value.SetSpan(t, pos, pos);
    if (equals.end >= t.size)
        return;
    pos = equals.end;
    while (pos < t.size && (t.bytes[pos] == ' ' || t.bytes[pos] == '\t')) ++pos;
    if (pos >= t.size || IsLineEnd(t.bytes[pos]))
        return;
    if (t.bytes[pos] == '"') {
        value.SetToken(t, ReadToken(t, pos, true));
        return;
    }
    // An unquoted value is the rest of the line; its line end is consumed.
    const long begin = pos;
    while (pos < t.size && !IsLineEnd(t.bytes[pos])) ++pos;
    value.SetSpan(t, begin, pos);
    if (pos < t.size)
        ++pos;
}

// ---------------------------------------------------------------------------
// Paths

// End of the name that starts at start: the first separating '/', or the
// end of the path. "\/" and "\\" are skipped only while every backslash met
// belongs to such a pair.
long NameEnd(const char* path, long size, long start)
{
    bool pairs = true;
    long i = start;
    while (i < size) {
        const char c = path[i];
        if (c == '/')
            return i;
        if (c == '\\' && pairs) {
            if (i + 1 < size && (path[i + 1] == '/' || path[i + 1] == '\\')) {
                i += 2;
                continue;
            }
            pairs = false;
        }
        ++i;
    }
    return size;
}

// The number of levels below the first that the path's names take; a
// leading and a trailing '/' are ignored, as by the lookups.
long LevelsBelow(const char* path, long size)
{
    long levels = 0;
    long start = size > 0 && path[0] == '/' ? 1 : 0;
    for (;;) {
        const long end = NameEnd(path, size, start);
        if (end >= size - 1)
            return levels;
        ++levels;
        start = end + 1;
    }
}

// Creating from a path stops where the text reader would: a tree deeper than
// it reads could not be stored and read back, and every recursive walk of
// the tree (writing, merging, releasing) would follow it down. `extra` counts
// a sub data base made below the path's last entry.
void CheckCreatableDepth(const KxString& path, long extra)
{
    const long size = path.length();
    // A name per level and a '/' between two: shorter paths cannot be too deep.
    if (size + extra <= KxDataBase::kMaxReadDepth)
        return;
    if (LevelsBelow(path.c_str(), size) + extra > KxDataBase::kMaxReadDepth)
        throw KxError(KxErr::FormatErr, "Data base path nested too deep", __FILE__, __LINE__, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Writing: straight into the buffer of the resulting string, reserved once
// from the text's size without quotes (quoting is rare and only adds a
// little, which the margin usually covers).

class KxDataBase::TextWriter {
public:
    TextWriter(size_t estimate, const KxString& lineFeed) : mLineFeed(lineFeed)
    {
        Reserve(estimate + estimate / 16 + 16);
    }

    void Append(const char* bytes, size_t n)
    {
        if (n > mCapacity - mSize)
            Grow(n);
        std::memcpy(mBuffer + mSize, bytes, n);
        mSize += n;
    }
    void AppendTabs(int n)
    {
        const size_t count = static_cast<size_t>(n);
        if (count > mCapacity - mSize)
            Grow(count);
        std::memset(mBuffer + mSize, '\t', count);
        mSize += count;
    }
    void AppendLineFeed() { Append(mLineFeedBytes, mLineFeedSize); }
    void AppendLine(int tabs, char c)
    {
        AppendTabs(tabs);
        Append(&c, 1);
        AppendLineFeed();
    }

    void AppendText(const KxString& text, bool isName, bool quoteAll)
    {
        const char* bytes = text.c_str();
        const long n = text.length();
        const Layout layout = LayoutOf(bytes, n, isName, quoteAll);
        if (layout.quoted)
            AppendQuoted(bytes, n, layout.size);
        else
            Append(bytes, static_cast<size_t>(n));
    }

    // The text as KxString::QuoteString makes it, written in place (the
    // writer quotes thousands of values and needs no string for each).
    void AppendQuoted(const char* bytes, long n, size_t quotedSize)
    {
        if (quotedSize > mCapacity - mSize)
            Grow(quotedSize);
        char* out = mBuffer + mSize;
        *out++ = '"';
        for (long i = 0; i < n; ++i) {
            if (kByteClasses.of[static_cast<unsigned char>(bytes[i])] & kTakesEscape)
                *out++ = '\\';
            *out++ = bytes[i];
        }
        *out++ = '"';
        mSize += quotedSize;
    }

    void AppendEntry(const Data& entry, bool quoteAll)
    {
        AppendText(entry.mName, true, quoteAll);
        Append(" = ", 3);
        AppendText(entry.mValue, false, quoteAll);
    }

    // The size of an entry's text when nothing needs quotes.
    static size_t PlainEntrySize(const Data& entry)
    {
        return static_cast<size_t>(entry.mName.length()) + 3 +
               static_cast<size_t>(entry.mValue.length());
    }

    KxString Text()
    {
        if (mSize == 0)
            return KxString();
        mText.Set(mBuffer, static_cast<long>(mSize));  // in place: only the length is taken
        return mText;
    }

private:
    // A string buffer for `capacity` bytes (and the NUL), written directly.
    void Reserve(size_t capacity)
    {
        if (capacity >= static_cast<size_t>(INT32_MAX))
            KX_THROW(KxErr::BufferTooSmall);  // longer than any string can be
        KxString text;
        text.Set(nullptr, static_cast<long>(capacity));  // a buffer reserved for a later fill
        char* buffer = text.Get(nullptr);
        if (!buffer)
            KX_THROW(KxErr::GeneralErr);
        if (mSize)
            std::memcpy(buffer, mBuffer, mSize);
        mText = text;
        mBuffer = buffer;
        mCapacity = capacity;
    }
    void Grow(size_t n)
    {
        Reserve(mSize + n > mCapacity + mCapacity / 2 ? mSize + n : mCapacity + mCapacity / 2);
    }

    const KxString mLineFeed;
    const char* const mLineFeedBytes = mLineFeed.c_str();
    const size_t mLineFeedSize = static_cast<size_t>(mLineFeed.length());
    KxString mText;
    char* mBuffer = nullptr;
    size_t mSize = 0;
    size_t mCapacity = 0;
};

// ---------------------------------------------------------------------------
// Entries

KxDataBase::Data::Data() = default;

KxDataBase::Data::Data(const KxString& name, const KxString& value) : mName(name), mValue(value) {}

KxDataBase::Data::Data(const KxString& name, const KxString& value, KxDataBase* sub, bool adopt)
    : mSub(sub, adopt), mName(name), mValue(value)
{
}

KxString KxDataBase::Data::GetString(bool quoteAll) const
{
    TextWriter out(TextWriter::PlainEntrySize(*this) + (quoteAll ? 4 : 0), KxString());
    out.AppendEntry(*this, quoteAll);
    return out.Text();
}

void KxDataBase::Data::SetString(const KxString& text, long& pos)
{
    if (pos < 0)
        KX_THROW(KxErr::IndexError);
    ReadText name;
    ReadText value;
    ReadEntry(TextView(text), pos, name, value);
    name.StoreIn(mName);
    value.StoreIn(mValue);
}

// ---------------------------------------------------------------------------
// Object

bool KxDataBase::mSaveControlChars = false;

KxDataBase::KxDataBase() = default;

KxDataBase::KxDataBase(const KxDataBase& other)
    : KxObject(other), mEntries(other.mEntries), mLineFeed(other.mLineFeed), mInfo(other.mInfo)
{
}

KxDataBase::~KxDataBase() = default;

void* KxDataBase::Cast(const char* name)
{
    if (StringsEqual(name, "KxDataBase"))
        return this;
    return KxObject::Cast(name);
}

const char* KxDataBase::GetTypeName() const
{
    return "KxDataBase";
}

// ---------------------------------------------------------------------------
// Lookup and creation

int KxDataBase::IndexOfName(const char* bytes, long n, int from) const
{
    const int count = GetCount();
    for (int i = from; i < count; ++i)
        if (NameEquals(mEntries[i].mName, bytes, n))
            return i;
    return -1;
}

const KxDataBase* KxDataBase::FindLevel(const KxString& path, int& index) const
{
    index = -1;
    const char* bytes = path.c_str();
    const long size = path.length();
    const KxDataBase* level = this;
    long start = size > 0 && bytes[0] == '/' ? 1 : 0;
    for (;;) {
        const long end = NameEnd(bytes, size, start);
        const int found = level->IndexOfName(bytes + start, end - start, 0);
        if (found < 0)
            return nullptr;
        if (end >= size - 1) {  // the last name: a trailing '/' is ignored
            index = found;
            return level;
        }
        level = level->mEntries[found].mSub.Get();
        if (!level)
            return nullptr;
        start = end + 1;
    }
}

KxDataBase* KxDataBase::GetEntry(const KxString& path, int& index) const
{
    // Lookups never write; the non-const pointer is what callers go on with.
    return const_cast<KxDataBase*>(FindLevel(path, index));
}

KxDataBase* KxDataBase::GetEntry(const KxString& path, int& index, bool create)
{
    if (!create)
        return GetEntry(path, index);
    CheckCreatableDepth(path, 0);
    const char* bytes = path.c_str();
    const long size = path.length();
    KxDataBase* level = this;
    long start = size > 0 && bytes[0] == '/' ? 1 : 0;
    for (;;) {
        const long end = NameEnd(bytes, size, start);
        int found = level->IndexOfName(bytes + start, end - start, 0);
        if (found < 0) {
            found = level->GetCount();
            level->mEntries.AddBack(Data(KxString(bytes + start, end - start), KxString()));
        }
        if (end >= size - 1) {
            index = found;
            return level;
        }
        level = level->SubOf(found);
        start = end + 1;
    }
}

KxDataBase* KxDataBase::SubOf(int index)
{
    Data& entry = mEntries[index];
    if (!entry.mSub.Get())
        entry.mSub.Set(new KxDataBase, true);
    return entry.mSub.Get();
}

bool KxDataBase::Exists(const KxString& path) const
{
    int index;
    return FindLevel(path, index) != nullptr;
}

int KxDataBase::GetIndex(const KxString& name) const
{
    return IndexOfName(name.c_str(), name.length(), 0);
}

KxDataBase* KxDataBase::GetNamedDB(const KxString& name)
{
    int index = GetIndex(name);
    if (index < 0) {
        mEntries.AddBack(Data(name, KxString()));
        index = mEntries.GetCount() - 1;
    }
    return SubOf(index);
}

KxDataBase* KxDataBase::GetDB(const KxString& path, bool create)
{
    int index;
    if (create) {
        CheckCreatableDepth(path, 1);
        return GetEntry(path, index, true)->SubOf(index);
    }
    const KxDataBase* level = FindLevel(path, index);
    return level ? level->mEntries[index].mSub.Get() : nullptr;
}

int KxDataBase::GetCount() const
{
    return mEntries.GetCount();
}

KxString KxDataBase::GetIndexedName(int index) const
{
    return mEntries[index].mName;
}

KxDataBase* KxDataBase::GetIndexedDB(int index) const
{
    return mEntries[index].mSub.Get();
}

void KxDataBase::Clear()
{
    mEntries.Clear();
}

// ---------------------------------------------------------------------------
// Values

KxString KxDataBase::GetString(const KxString& path, const KxString& def) const
{
    int index;
    const KxDataBase* level = FindLevel(path, index);
    return level ? level->mEntries[index].mValue : def;
}

KxString KxDataBase::GetString(const KxString& path, const KxString& def, bool store)
{
    int index;
    const KxDataBase* level = FindLevel(path, index);
    if (level)
        return level->mEntries[index].mValue;
    if (store)
        SetString(path, def);
    return def;
}

void KxDataBase::SetString(const KxString& path, const KxString& value)
{
    int index;
    KxDataBase* level = GetEntry(path, index, true);
    level->mEntries[index].mValue = value;
}

int KxDataBase::GetInt(const KxString& path, int def) const
{
    int index;
    const KxDataBase* level = FindLevel(path, index);
    // atol clamps to the 32-bit range.
    return level ? static_cast<int>(level->mEntries[index].mValue.atol()) : def;
}

void KxDataBase::SetInt(const KxString& path, int value)
{
    SetString(path, KxString::printf("%d", value));
}

double KxDataBase::GetDouble(const KxString& path, double def) const
{
    int index;
    const KxDataBase* level = FindLevel(path, index);
    return level ? level->mEntries[index].mValue.atof() : def;
}

void KxDataBase::SetDouble(const KxString& path, double value, const char* fmt)
{
    int index;
    const KxDataBase* level = FindLevel(path, index);
    if (level && level->mEntries[index].mValue.atof() == value)
        return;
    KxString text;
    text.ftoa(value, fmt);
    if (!fmt)
        text = text.stripTrailingZeros();
    SetString(path, text);
}

bool KxDataBase::GetBoolean(const KxString& path, bool def) const
{
    int index;
    const KxDataBase* level = FindLevel(path, index);
    if (!level)
        return def;
    const KxString& value = level->mEntries[index].mValue;
    return value.cmpIgnoreCase("true") == 0 || value == "1";
}

bool KxDataBase::GetBoolean(const KxString& path, bool def, bool store)
{
    if (store && !Exists(path)) {
        SetBoolean(path, def);  // reads back as def
        return def;
    }
    return static_cast<const KxDataBase*>(this)->GetBoolean(path, def);
}

void KxDataBase::SetBoolean(const KxString& path, bool value)
{
    SetString(path, value ? "true" : "false");
}

KxString KxDataBase::GetInfo(const KxString& key, const KxString& def) const
{
    const KxDataBase* info = mInfo.Get();
    return info ? info->GetString(key, def) : def;
}

void KxDataBase::SetInfo(const KxString& key, const KxString& value)
{
    CheckCreatableDepth(key, 1);  // the info is written one block down
    if (!mInfo.Get())
        mInfo.Set(new KxDataBase, true);
    mInfo->SetString(key, value);
}

// ---------------------------------------------------------------------------
// Merging

void KxDataBase::MergeDB(const KxDataBase* other, bool append, bool copyInfo)
{
    if (!other || other == this)
        return;
    // Iterate over a snapshot: writing here never disturbs the entries read.
    const KxArray<Data> source(other->mEntries);
    const int count = source.GetCount();
    if (count == 0)
        return;
    if (copyInfo && other->mInfo.Get())
        mInfo.Set(new KxDataBase(*other->mInfo.Get()), true);

    // Per name, the index here that its previous occurrence in other went to:
    // the n-th entry of a name merges into the n-th entry of that name here.
    std::unordered_map<std::string_view, int> lastTarget;
    for (int i = 0; i < count; ++i) {
        const Data& entry = source[i];
        int target;
        if (append) {
            target = GetCount();
            mEntries.AddBack(Data(entry.mName, entry.mValue));
        } else {
            const std::string_view key(entry.mName.c_str(),
                                       static_cast<size_t>(entry.mName.length()));
            auto previous = lastTarget.find(key);
            const int from = previous == lastTarget.end() ? 0 : previous->second + 1;
            target = IndexOfName(key.data(), static_cast<long>(key.size()), from);
            if (target < 0) {
                target = GetCount();
                mEntries.AddBack(Data(entry.mName, entry.mValue));
            } else {
                mEntries[target].mValue = entry.mValue;
            }
            lastTarget[key] = target;
        }
        if (entry.mSub.Get()) {
            KxSmartPtr<KxDataBase> sub(SubOf(target));
            sub->MergeDB(entry.mSub.Get(), append, copyInfo);
        }
    }
}

// ---------------------------------------------------------------------------
// Text form: reading

// The state of one ReadFromString: the text and position, the entries of
// each level read so far (kept apart until the level is complete, so that
// each level's array is made once at its final size), and a table of recent
// names, so that the names that repeat through a data base share one buffer.
class KxDataBase::TextReader {
public:
    struct Pending {
        ReadText name;
        ReadText value;
        KxSmartPtr<KxDataBase> sub;
    };

    explicit TextReader(const KxString& text) : mView(text)
    {
        // Small texts (most message payloads) do without the name table.
        size_t slots = 0;
        if (mView.size >= kNameTableFrom)
            for (slots = kMinNameSlots;
                 slots < kMaxNameSlots && slots * 64 < static_cast<size_t>(mView.size);)
                slots *= 2;
        mNames.resize(slots);
    }

    const TextView& View() const { return mView; }

    // The pending entries of the level being read at depth.
    std::vector<Pending>& PendingAt(int depth)
    {
        const size_t index = static_cast<size_t>(depth);
        while (mPending.size() <= index)
            mPending.push_back(std::make_unique<std::vector<Pending>>());
        return *mPending[index];
    }

    void StoreName(const ReadText& name, KxString& target)
    {
        const long n = name.size();
        if (mNames.empty() || n == 0 || n > kMaxNameSize) {
            name.StoreIn(target);
            return;
        }
        const char* bytes = name.bytes();
        KxString& slot = mNames[Hash(bytes, n) & (mNames.size() - 1)];
        if (NameEquals(slot, bytes, n)) {
            target = slot;
            return;
        }
        name.StoreIn(target);
        slot = target;
    }

    long pos = 0;

private:
    static constexpr long kNameTableFrom = 4096;
    static constexpr size_t kMinNameSlots = 64;
    static constexpr size_t kMaxNameSlots = 1024;
    static constexpr long kMaxNameSize = 32;

    static uint32_t Hash(const char* bytes, long n)
    {
        uint32_t hash = 2166136261u;
        for (long i = 0; i < n; ++i)
            hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
        return hash ^ (hash >> 15);
    }

    TextView mView;
    std::vector<std::unique_ptr<std::vector<Pending>>> mPending;
    std::vector<KxString> mNames;
};

void KxDataBase::ReadFromString(const KxString& text)
{
    // Our own reference: the text may live in something that clearing frees.
    const KxString source(text);
    mEntries.Clear();
    mLineFeed = source.getLineFeed();

    TextReader reader(source);
    const TextView& view = reader.View();
    const long start = StartsWithByteOrderMark(view.bytes, view.size) ? 3 : 0;
    // One outer pair of braces around the whole text is allowed.
    reader.pos = start;
    if (GetNextChar(view, reader.pos) != '{')
        reader.pos = start;
    String2DB(reader, 0);
}

void KxDataBase::String2DB(TextReader& reader, int depth)
{
    const TextView& view = reader.View();
    std::vector<TextReader::Pending>& pending = reader.PendingAt(depth);
    pending.clear();
    try {
        for (;;) {
            const char c = GetNextChar(view, reader.pos);
            if (c == 0 || c == '}')
                break;
            if (c == '{') {
                if (pending.empty())
                    KX_THROW(KxErr::IndexError);
                if (depth >= kMaxReadDepth)
                    throw KxError(KxErr::FormatErr, "Data base blocks nested too deep", __FILE__,
                                  __LINE__, 0);
                KxSmartPtr<KxDataBase> sub(new KxDataBase, true);
                sub->String2DB(reader, depth + 1);
                pending.back().sub = sub;
                continue;
            }
            const bool bracketed = c == '<';
            if (!bracketed)
                --reader.pos;
            pending.emplace_back();
            KxScopeGuard unread([&pending] { pending.pop_back(); });
            ReadEntry(view, reader.pos, pending.back().name, pending.back().value);
            unread.Dismiss();
            if (bracketed && GetNextChar(view, reader.pos) != '>')
                KX_THROW(KxErr::FormatErr);
        }
    } catch (...) {
        // The entries read before the error stay.
        AdoptEntries(reader, depth, false);
        throw;
    }
    AdoptEntries(reader, depth, true);
}

// Appends the pending entries of a level; at its regular end the first entry
// named "_DBInfo" becomes the level's info data base instead.
void KxDataBase::AdoptEntries(TextReader& reader, int depth, bool takeInfo)
{
    std::vector<TextReader::Pending>& pending = reader.PendingAt(depth);
    size_t infoIndex = pending.size();
    if (takeInfo) {
        for (size_t i = 0; i < pending.size(); ++i) {
            if (pending[i].name.size() == sizeof(kInfoName) - 1 &&
                std::memcmp(pending[i].name.bytes(), kInfoName, sizeof(kInfoName) - 1) == 0) {
                infoIndex = i;
                mInfo = pending[i].sub;
                break;
            }
        }
    }
    const int count = GetCount();
    const int total =
        count + static_cast<int>(pending.size()) - (infoIndex < pending.size() ? 1 : 0);
    if (total > count) {
        mEntries.ReSize(total, total);
        int index = count;
        for (size_t i = 0; i < pending.size(); ++i) {
            if (i == infoIndex)
                continue;
            Data& entry = mEntries[index++];
            reader.StoreName(pending[i].name, entry.mName);
            pending[i].value.StoreIn(entry.mValue);
            entry.mSub = pending[i].sub;
        }
    }
    pending.clear();
}

// ---------------------------------------------------------------------------
// Text form: writing

KxString KxDataBase::WriteToString() const
{
    const KxString lineFeed = mLineFeed.isEmpty() ? KxString("\r") : mLineFeed;
    TextWriter out(DB2Size(0, static_cast<size_t>(lineFeed.length())), lineFeed);
    DB2String(0, out);
    return out.Text();
}

// The size of what DB2String writes for this level when nothing needs quotes.
size_t KxDataBase::DB2Size(int depth, size_t lineFeedSize) const
{
    const size_t tabs = static_cast<size_t>(depth);
    const size_t braceLines = 2 * (tabs + 1 + lineFeedSize);
    size_t size = 0;
    if (const KxDataBase* info = mInfo.Get())
        size +=
            tabs + 9 + tabs + lineFeedSize + braceLines + info->DB2Size(depth + 1, lineFeedSize);
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const Data& entry = mEntries[i];
        size += tabs + TextWriter::PlainEntrySize(entry) + lineFeedSize;
        if (const KxDataBase* sub = entry.mSub.Get())
            size += braceLines + sub->DB2Size(depth + 1, lineFeedSize);
    }
    return size;
}

void KxDataBase::DB2String(int depth, TextWriter& out) const
{
    if (const KxDataBase* info = mInfo.Get()) {
        out.AppendTabs(depth);
        out.Append("_DBInfo =", 9);
        out.AppendTabs(depth);
        out.AppendLineFeed();
        out.AppendLine(depth, '{');
        info->DB2String(depth + 1, out);
        out.AppendLine(depth, '}');
    }
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const Data& entry = mEntries[i];
        out.AppendTabs(depth);
        out.AppendEntry(entry, false);
        out.AppendLineFeed();
        if (const KxDataBase* sub = entry.mSub.Get()) {
            out.AppendLine(depth, '{');
            sub->DB2String(depth + 1, out);
            out.AppendLine(depth, '}');
        }
    }
}
