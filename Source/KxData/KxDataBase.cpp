#include "KxDataBase.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace {

[[noreturn]] void Fail(uint32_t code, const char* text, int line) {
  throw KxError(code, text, __FILE__, line, 0);
}

const char kInfoName[] = "_DBInfo";

// ---------------------------------------------------------------------------
// Byte classes of the text form

bool IsDelimiter(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// Bytes that force quoting anywhere in a name or value: the white space that
// ends an unquoted name and the quote character itself.
struct QuoteTable {
  bool forces[256] = {};
  constexpr QuoteTable() {
    forces[static_cast<unsigned char>(' ')] = true;
    forces[static_cast<unsigned char>('\t')] = true;
    forces[static_cast<unsigned char>('\r')] = true;
    forces[static_cast<unsigned char>('\n')] = true;
    forces[static_cast<unsigned char>('"')] = true;
  }
};
constexpr QuoteTable kQuoteTable;

bool HoldsQuoteForcingByte(const char* bytes, long n) {
  for (long i = 0; i < n; ++i)
    if (kQuoteTable.forces[static_cast<unsigned char>(bytes[i])])
      return true;
  return false;
}

// An unquoted name beginning with one of these would read back as a comment,
// a block, the end of the level or a bracketed entry; one beginning with the
// UTF-8 byte-order mark would lose it when it stands first in the text.
bool StartsLikeMarkup(const char* bytes, long n) {
  const char c = bytes[0];
  if (c == '#' || c == '{' || c == '}' || c == '<')
    return true;
  return n >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0;
}

bool NameNeedsQuotes(const KxString& name) {
  const long n = name.length();
  if (n == 0)
    return true;
  const char* bytes = name.c_str();
  return StartsLikeMarkup(bytes, n) || HoldsQuoteForcingByte(bytes, n);
}

bool ValueNeedsQuotes(const KxString& value) {
  return HoldsQuoteForcingByte(value.c_str(), value.length());
}

bool NameEquals(const KxString& name, const char* bytes, long n) {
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
void SkipLineIn(const TextView& t, long& pos) {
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
void SkipBlockComment(const TextView& t, long& pos) {
  while (pos < t.size) {
    if (t.bytes[pos] == '#' && pos + 1 < t.size && t.bytes[pos + 1] == '}') {
      pos += 2;
      return;
    }
    SkipLineIn(t, pos);
  }
}

// The next byte that is neither white space nor part of a comment; 0 at the
// end of the text. pos stands after the byte returned.
char NextSignificant(const TextView& t, long& pos) {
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
        SkipLineIn(t, pos);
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
Token ReadToken(const TextView& t, long& pos, bool quotes) {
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
    bool escaped = false;
    while (pos < t.size && t.bytes[pos] != '\0') {
      const char c = t.bytes[pos++];
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        break;
    }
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
  void SetSpan(const TextView& t, long begin, long end) {
    mBytes = t.bytes + begin;
    mSize = end - begin;
  }

  // Tokens that begin with '"' lose their quotes and escapes; a token
  // without escapes is its inner bytes, anything else goes through the
  // string's own unquoting.
  void SetToken(const TextView& t, const Token& token) {
    const char* bytes = t.bytes + token.begin;
    const long n = token.size();
    if (n == 0 || bytes[0] != '"') {
      SetSpan(t, token.begin, token.end);
      return;
    }
    if (n >= 2 && bytes[n - 1] == '"' && !std::memchr(bytes + 1, '\\', static_cast<size_t>(n - 2))) {
      SetSpan(t, token.begin + 1, token.end - 1);
      return;
    }
    mUnquoted = KxString(bytes, n).UnQuoteString();
    mBytes = mUnquoted.c_str();
    mSize = mUnquoted.length();
  }

  void StoreIn(KxString& target) const {
    if (mSize == 0)
      target = KxString();
    else if (mBytes == mUnquoted.c_str())
      target = mUnquoted;
    else
      target.Set(mBytes, mSize);
  }

  KxString ToString() const { return KxString(mBytes, mSize); }

private:
  const char* mBytes = "";
  long mSize = 0;
  KxString mUnquoted;
};

// Reads one entry at pos: a name, a separate "=" and a value.
void ReadEntry(const TextView& t, long& pos, KxString& name, KxString& value) {
  ReadText nameText;
  nameText.SetToken(t, ReadToken(t, pos, true));

  const Token equals = ReadToken(t, pos, false);
  if (equals.size() != 1 || t.bytes[equals.begin] != '=') {
    const KxString message = KxString("Missing \"=\" after \"") + nameText.ToString() + '"';
    Fail(19, message.c_str(), __LINE__);
  }

  // Back onto the delimiter that ended "=", then over spaces and tabs.
  ReadText valueText;
  if (equals.end < t.size) {
    pos = equals.end;
    while (pos < t.size && (t.bytes[pos] == ' ' || t.bytes[pos] == '\t'))
      ++pos;
    if (pos < t.size && !IsLineEnd(t.bytes[pos])) {
      if (t.bytes[pos] == '"') {
        valueText.SetToken(t, ReadToken(t, pos, true));
      } else {
        // An unquoted value is the rest of the line; its line end is consumed.
        const long begin = pos;
        while (pos < t.size && !IsLineEnd(t.bytes[pos]))
          ++pos;
        valueText.SetSpan(t, begin, pos);
        if (pos < t.size)
          ++pos;
      }
    }
  }
  nameText.StoreIn(name);
  valueText.StoreIn(value);
}

// ---------------------------------------------------------------------------
// Paths

// End of the name that starts at start: the first separating '/', or the
// end of the path. "\/" and "\\" are skipped only while every backslash met
// belongs to such a pair.
long NameEnd(const char* path, long size, long start) {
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

}  // namespace

// ---------------------------------------------------------------------------
// The growing text of the writer

class KxDataBase::TextWriter {
public:
  void Append(const char* bytes, size_t n) {
    if (n > mCapacity - mSize)
      Grow(n);
    std::memcpy(mBuffer.get() + mSize, bytes, n);
    mSize += n;
  }
  void Append(const KxString& text) { Append(text.c_str(), static_cast<size_t>(text.length())); }
  void Append(char c) {
    if (mSize == mCapacity)
      Grow(1);
    mBuffer[mSize++] = c;
  }
  void AppendTabs(int n) {
    if (n <= 0)
      return;
    const size_t count = static_cast<size_t>(n);
    if (count > mCapacity - mSize)
      Grow(count);
    std::memset(mBuffer.get() + mSize, '\t', count);
    mSize += count;
  }

  void AppendEntry(const Data& entry, bool quoteAll) {
    if (quoteAll || NameNeedsQuotes(entry.mName))
      Append(entry.mName.QuoteString());
    else
      Append(entry.mName);
    Append(" = ", 3);
    if (quoteAll || ValueNeedsQuotes(entry.mValue))
      Append(entry.mValue.QuoteString());
    else
      Append(entry.mValue);
  }

  KxString Text() const { return KxString(mBuffer.get(), static_cast<long>(mSize)); }

private:
  void Grow(size_t n) {
    size_t capacity = mCapacity < 256 ? 256 : mCapacity * 2;
    while (capacity - mSize < n)
      capacity *= 2;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    if (mSize)
      std::memcpy(buffer.get(), mBuffer.get(), mSize);
    mBuffer = std::move(buffer);
    mCapacity = capacity;
  }

  std::unique_ptr<char[]> mBuffer;
  size_t mSize = 0;
  size_t mCapacity = 0;
};

// ---------------------------------------------------------------------------
// Entries

KxDataBase::Data::Data() = default;

KxDataBase::Data::Data(const KxString& name, const KxString& value) : mName(name), mValue(value) {}

KxDataBase::Data::Data(const KxString& name, const KxString& value, KxDataBase* sub, bool adopt)
    : mSub(sub, adopt), mName(name), mValue(value) {}

KxString KxDataBase::Data::GetString(bool quoteAll) const {
  TextWriter out;
  out.AppendEntry(*this, quoteAll);
  return out.Text();
}

void KxDataBase::Data::SetString(const KxString& text, long& pos) {
  if (pos < 0)
    Fail(7, nullptr, __LINE__);
  ReadEntry(TextView(text), pos, mName, mValue);
}

// ---------------------------------------------------------------------------
// Object

bool KxDataBase::mSaveControlChars = false;

KxDataBase::KxDataBase() = default;

KxDataBase::KxDataBase(const KxDataBase& other)
    : KxObject(other), mEntries(other.mEntries), mLineFeed(other.mLineFeed), mInfo(other.mInfo) {}

KxDataBase::~KxDataBase() = default;

void* KxDataBase::Cast(const char* name) {
  if (StringsEqual(name, "KxDataBase"))
    return this;
  return KxObject::Cast(name);
}

const char* KxDataBase::GetTypeName() const {
  return "KxDataBase";
}

// ---------------------------------------------------------------------------
// Lookup and creation

const KxDataBase* KxDataBase::FindLevel(const KxString& path, int& index) const {
  index = -1;
  const char* bytes = path.c_str();
  const long size = path.length();
  const KxDataBase* level = this;
  long start = size > 0 && bytes[0] == '/' ? 1 : 0;
  for (;;) {
    const long end = NameEnd(bytes, size, start);
    const long n = end - start;
    int found = -1;
    const int count = level->GetCount();
    for (int i = 0; i < count; ++i) {
      if (NameEquals(level->mEntries[i].mName, bytes + start, n)) {
        found = i;
        break;
      }
    }
    if (found < 0)
      return nullptr;
    if (end >= size - 1) {
      index = found;
      return level;
    }
    level = level->mEntries[found].mSub.Get();
    if (!level)
      return nullptr;
    start = end + 1;
  }
}

KxDataBase* KxDataBase::GetEntry(const KxString& path, int& index) const {
  // Lookups never write; the non-const pointer is what callers go on with.
  return const_cast<KxDataBase*>(FindLevel(path, index));
}

KxDataBase* KxDataBase::GetEntry(const KxString& path, int& index, bool create) {
  if (!create)
    return GetEntry(path, index);
  const char* bytes = path.c_str();
  const long size = path.length();
  KxDataBase* level = this;
  long start = size > 0 && bytes[0] == '/' ? 1 : 0;
  for (;;) {
    const long end = NameEnd(bytes, size, start);
    const long n = end - start;
    int found = -1;
    const int count = level->GetCount();
    for (int i = 0; i < count; ++i) {
      if (NameEquals(static_cast<const KxArray<Data>&>(level->mEntries)[i].mName, bytes + start, n)) {
        found = i;
        break;
      }
    }
    if (found < 0) {
      level->mEntries.AddBack(Data(KxString(bytes + start, n), KxString()));
      found = count;
    }
    if (end >= size - 1) {
      index = found;
      return level;
    }
    level = level->SubOf(found);
    start = end + 1;
  }
}

KxDataBase* KxDataBase::SubOf(int index) {
  Data& entry = mEntries[index];
  if (!entry.mSub.Get())
    entry.mSub.Set(new KxDataBase, true);
  return entry.mSub.Get();
}

bool KxDataBase::Exists(const KxString& path) const {
  int index;
  return FindLevel(path, index) != nullptr;
}

int KxDataBase::GetIndex(const KxString& name) const {
  const int count = GetCount();
  for (int i = 0; i < count; ++i)
    if (mEntries[i].mName == name)
      return i;
  return -1;
}

KxDataBase* KxDataBase::GetDB(const KxString& path, bool create) {
  int index;
  if (create)
    return GetEntry(path, index, true)->SubOf(index);
  const KxDataBase* level = FindLevel(path, index);
  return level ? level->mEntries[index].mSub.Get() : nullptr;
}

int KxDataBase::GetCount() const {
  return mEntries.GetCount();
}

KxString KxDataBase::GetIndexedName(int index) const {
  return mEntries[index].mName;
}

KxDataBase* KxDataBase::GetIndexedDB(int index) const {
  return mEntries[index].mSub.Get();
}

void KxDataBase::Clear() {
  mEntries.Clear();
}

// ---------------------------------------------------------------------------
// Values

KxString KxDataBase::GetString(const KxString& path, const KxString& def) const {
  int index;
  const KxDataBase* level = FindLevel(path, index);
  return level ? level->mEntries[index].mValue : def;
}

KxString KxDataBase::GetString(const KxString& path, const KxString& def, bool store) {
  int index;
  const KxDataBase* level = FindLevel(path, index);
  if (level)
    return level->mEntries[index].mValue;
  if (store)
    SetString(path, def);
  return def;
}

void KxDataBase::SetString(const KxString& path, const KxString& value) {
  int index;
  KxDataBase* level = GetEntry(path, index, true);
  level->mEntries[index].mValue = value;
}

int KxDataBase::GetInt(const KxString& path, int def) const {
  int index;
  const KxDataBase* level = FindLevel(path, index);
  // atol clamps to the 32-bit range.
  return level ? static_cast<int>(level->mEntries[index].mValue.atol()) : def;
}

void KxDataBase::SetInt(const KxString& path, int value) {
  SetString(path, KxString::printf("%d", value));
}

double KxDataBase::GetDouble(const KxString& path, double def) const {
  int index;
  const KxDataBase* level = FindLevel(path, index);
  return level ? level->mEntries[index].mValue.atof() : def;
}

void KxDataBase::SetDouble(const KxString& path, double value, const char* fmt) {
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

bool KxDataBase::GetBoolean(const KxString& path, bool def) const {
  int index;
  const KxDataBase* level = FindLevel(path, index);
  if (!level)
    return def;
  const KxString& value = level->mEntries[index].mValue;
  return value.cmpIgnoreCase("true") == 0 || value == "1";
}

bool KxDataBase::GetBoolean(const KxString& path, bool def, bool store) {
  if (store && !Exists(path))
    SetBoolean(path, def);
  return static_cast<const KxDataBase*>(this)->GetBoolean(path, def);
}

void KxDataBase::SetBoolean(const KxString& path, bool value) {
  SetString(path, value ? "true" : "false");
}

KxString KxDataBase::GetInfo(const KxString& key, const KxString& def) const {
  const KxDataBase* info = mInfo.Get();
  return info ? info->GetString(key, def) : def;
}

void KxDataBase::SetInfo(const KxString& key, const KxString& value) {
  if (!mInfo.Get())
    mInfo.Set(new KxDataBase, true);
  mInfo->SetString(key, value);
}

// ---------------------------------------------------------------------------
// Merging

int KxDataBase::MergeValueFrom(int searchFrom, const KxString& name, const KxString& value) {
  const int count = GetCount();
  for (int i = searchFrom; i < count; ++i) {
    if (static_cast<const KxArray<Data>&>(mEntries)[i].mName == name) {
      mEntries[i].mValue = value;
      return i;
    }
  }
  mEntries.AddBack(Data(name, value));
  return count;
}

void KxDataBase::MergeDB(const KxDataBase* other, bool append, bool copyInfo) {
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
      const std::string_view key(entry.mName.c_str(), static_cast<size_t>(entry.mName.length()));
      auto previous = lastTarget.find(key);
      const int searchFrom = previous == lastTarget.end() ? 0 : previous->second + 1;
      target = MergeValueFrom(searchFrom, entry.mName, entry.mValue);
      lastTarget[key] = target;
    }
    if (entry.mSub.Get()) {
      KxSmartPtr<KxDataBase> sub(SubOf(target));
      sub->MergeDB(entry.mSub.Get(), append, copyInfo);
    }
  }
}

// ---------------------------------------------------------------------------
// Text form

void KxDataBase::ReadFromString(const KxString& text) {
  // Our own reference: the text may live in something that clearing frees.
  const KxString source(text);
  mEntries.Clear();
  mLineFeed = source.getLineFeed();

  const char* bytes = source.c_str();
  const long size = source.length();
  const long start = size > 2 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
                             static_cast<unsigned char>(bytes[1]) == 0xBB &&
                             static_cast<unsigned char>(bytes[2]) == 0xBF
                         ? 3
                         : 0;
  // One outer pair of braces around the whole text is allowed.
  long pos = start;
  if (GetNextChar(source, pos) != '{')
    pos = start;
  String2DB(source, pos, 0);
}

KxString KxDataBase::WriteToString() const {
  TextWriter out;
  DB2String(0, mLineFeed.isEmpty() ? KxString("\r") : mLineFeed, out);
  return out.Text();
}

char KxDataBase::GetNextChar(const KxString& text, long& pos) {
  return NextSignificant(TextView(text), pos);
}

void KxDataBase::SkipLine(const KxString& text, long& pos) {
  SkipLineIn(TextView(text), pos);
}

void KxDataBase::String2DB(const KxString& text, long& pos, int depth) {
  const TextView view(text);
  for (;;) {
    const char c = NextSignificant(view, pos);
    if (c == 0 || c == '}') {
      TakeInfoEntry();
      return;
    }
    if (c == '{') {
      const int count = GetCount();
      if (count == 0)
        Fail(7, nullptr, __LINE__);
      if (depth >= kMaxReadDepth)
        Fail(19, "Data base blocks nested too deep", __LINE__);
      KxSmartPtr<KxDataBase> sub(new KxDataBase, true);
      sub->String2DB(text, pos, depth + 1);
      mEntries[count - 1].mSub = sub;
      continue;
    }
    const bool bracketed = c == '<';
    if (!bracketed)
      --pos;
    // Read straight into a new last slot; a failed entry is taken back.
    const int count = GetCount();
    mEntries.ReSize(count + 1, -1);
    Data& entry = mEntries[count];
    try {
      ReadEntry(view, pos, entry.mName, entry.mValue);
    } catch (...) {
      mEntries.RmvBack();
      throw;
    }
    if (bracketed && NextSignificant(view, pos) != '>')
      Fail(19, nullptr, __LINE__);
  }
}

// The first entry named "_DBInfo" becomes the level's info data base.
void KxDataBase::TakeInfoEntry() {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    const Data& entry = static_cast<const KxArray<Data>&>(mEntries)[i];
    if (NameEquals(entry.mName, kInfoName, sizeof(kInfoName) - 1)) {
      const KxSmartPtr<KxDataBase> info(entry.mSub);
      mEntries.Remove(i);
      mInfo = info;
      return;
    }
  }
}

void KxDataBase::DB2String(int depth, const KxString& lineFeed, TextWriter& out) const {
  if (const KxDataBase* info = mInfo.Get()) {
    out.AppendTabs(depth);
    out.Append("_DBInfo =", 9);
    out.AppendTabs(depth);
    out.Append(lineFeed);
    out.AppendTabs(depth);
    out.Append('{');
    out.Append(lineFeed);
    info->DB2String(depth + 1, lineFeed, out);
    out.AppendTabs(depth);
    out.Append('}');
    out.Append(lineFeed);
  }
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    const Data& entry = mEntries[i];
    out.AppendTabs(depth);
    out.AppendEntry(entry, false);
    out.Append(lineFeed);
    if (const KxDataBase* sub = entry.mSub.Get()) {
      out.AppendTabs(depth);
      out.Append('{');
      out.Append(lineFeed);
      sub->DB2String(depth + 1, lineFeed, out);
      out.AppendTabs(depth);
      out.Append('}');
      out.Append(lineFeed);
    }
  }
}
