#include "KxObject.h"

#include <cstring>
#include <new>

#include "KxThreads.h"

// ---------------------------------------------------------------------------
// Object model

void* KxCastBase::Cast(const char* name)
{
    return StringsEqual(name, "KxCastBase") ? this : nullptr;
}

bool KxCastBase::StringsEqual(const char* a, const char* b)
{
    if (!a || !b)
        return a == b;
    return std::strcmp(a, b) == 0;
}

std::atomic<int32_t> KxObject::gCount{0};

KxObject::KxObject() : mRefCount(1)
{
    gCount.fetch_add(1);
}

KxObject::KxObject(const KxObject& other) : KxCastBase(), mRefCount(1), mName(other.mName)
{
    gCount.fetch_add(1);
}

KxObject& KxObject::operator=(const KxObject& other)
{
    mName = other.mName;
    return *this;
}

KxObject::~KxObject()
{
    mRefCount.store(0);
    gCount.fetch_sub(1);
}

void* KxObject::Cast(const char* name)
{
    if (StringsEqual(name, "KxObject"))
        return this;
    return KxCastBase::Cast(name);
}

const char* KxObject::GetTypeName() const
{
    return "KxObject";
}

int KxObject::RefCount() const
{
    return mRefCount.load();
}

int KxObject::NewRef()
{
    return mRefCount.fetch_add(1) + 1;
}

void KxObject::Delete()
{
    if (mRefCount.fetch_sub(1) - 1 == 0)
        delete this;
}

void KxObject::SetName(const KxString& name)
{
    mName = name;
}

KxString KxObject::GetName() const
{
    return mName;
}

// ---------------------------------------------------------------------------
// Error table

const KxErrorTableEntry gErrorTable[] = {
#define KX_ERROR_ENTRY(code, name) {code, #name},
    KX_ERROR_CODES(KX_ERROR_ENTRY)
#undef KX_ERROR_ENTRY
};

const int gErrorTableCount = static_cast<int>(sizeof(gErrorTable) / sizeof(gErrorTable[0]));

const char* KxGetErrorName(uint32_t code)
{
    // The table has gaps (30, 65), so look the code up instead of indexing.
    for (int i = 0; i < gErrorTableCount; ++i)
        if (gErrorTable[i].code == code)
            return gErrorTable[i].name;
    return "UnknownErorr";
}

// ---------------------------------------------------------------------------
// Errors

namespace {

char* CopyText(const char* text)
{
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

// "path/to/KxString.cpp" -> "String.cpp": the name after the last '/' or
// '\', without a leading "Kx" when the third letter is not a vowel.
const char* ReduceFileName(const char* file)
{
    if (!file)
        return nullptr;
    const char* name = file;
    for (const char* p = file; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    if ((name[0] == 'k' || name[0] == 'K') && (name[1] == 'x' || name[1] == 'X') &&
        name[2] != '\0' && !std::strchr("aeiouAEIOU", name[2]))
        name += 2;
    return name;
}

std::atomic<KxErrorLogHook> gErrorLogHook{nullptr};

// Zero-initialised before any constructor runs.
KxLockWord gLastErrorLockVariable{0};

// Built on first use and never destroyed: errors may be made during static
// construction and destruction of other modules.
KxError& gLastError()
{
    static KxError* lastError = new KxError();
    return *lastError;
}

}  // namespace

KxError::KxError()
{
    FormatWhat();
}

KxError::KxError(uint32_t code, const char* text, const char* file, int line, int flags)
{
    Set(code, text, ReduceFileName(file), line, flags);
    if (code == 0)
        return;
    if (KxErrorLogHook hook = gErrorLogHook.load())
        hook(*this);
    if (code != 56)
        KxSetLastError(*this);
}

KxError::KxError(const KxError& other)
{
    Set(other.mCode, other.mText, other.mFile, other.mLine, other.mFlags);
}

KxError& KxError::operator=(const KxError& other)
{
    if (this != &other)
        Set(other.mCode, other.mText, other.mFile, other.mLine, other.mFlags);
    return *this;
}

KxError::~KxError()
{
    delete[] mText;
    delete[] mFile;
}

void KxError::Set(uint32_t code, const char* text, const char* file, int line, int flags)
{
    // Copy first: the arguments may point into this error's own strings.
    char* newText = CopyText(text);
    char* newFile = CopyText(file);
    delete[] mText;
    delete[] mFile;
    mText = newText;
    mFile = newFile;
    mCode = code;
    mLine = line;
    mFlags = flags;
    FormatWhat();
}

const char* KxError::what() const
{
    return mWhat.c_str();
}

// The text is made whenever the fields change, so what() is a plain read
// that any number of callers and threads may hold at once.
void KxError::FormatWhat()
{
    if (mCode == 0) {
        mWhat = "No Error";
        return;
    }
    const char* message = mText ? mText : KxGetErrorName(mCode);
    // Codes print as the signed 32-bit numbers they always were.
    mWhat = "Error=" + std::to_string(static_cast<int32_t>(mCode));
    if (*message == '\0')
        return;
    mWhat += " (";
    mWhat += message;
    if (mLine > 0) {
        mWhat += ", ";
        mWhat += std::to_string(mLine);
    }
    mWhat += ')';
}

void KxSetErrorLogHook(KxErrorLogHook hook)
{
    gErrorLogHook.store(hook);
}

KxErrorLogHook KxGetErrorLogHook()
{
    return gErrorLogHook.load();
}

void KxSetLastError(const KxError& error)
{
    KxSpinLock lock(&gLastErrorLockVariable);
    gLastError() = error;
}

KxError KxGetLastError()
{
    KxSpinLock lock(&gLastErrorLockVariable);
    return KxError(gLastError());
}

// ---------------------------------------------------------------------------
// System queries

int KxGetEndian()
{
    return eLittleEndian;
}

int KxGetSystemVersion()
{
    // Callers only choose between the old and the modern code paths with it;
    // this platform always takes the modern one ("10.9 or later").
    return 0x100900;
}
