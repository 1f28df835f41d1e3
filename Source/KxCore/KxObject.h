// Root of the class tree, the one exception type and two system queries.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "KxErrorCodes.h"
#include "KxString.h"

// Byte order of the host and of exported UTF-16/UTF-32 text.
enum eEndian : int {
    eBigEndian = 0,
    eLittleEndian = 1,
};

// Gives every class a down-cast by class name.
class KxCastBase {
public:
    // This object when it is of class `name` or derives from it, else null.
    virtual void* Cast(const char* name);
    // The class's own name.
    virtual const char* GetTypeName() const = 0;

    static bool StringsEqual(const char* a, const char* b);

protected:
    ~KxCastBase() = default;
};

// Reference-counted base of every shared object: created with `new`, the
// creator holds the first reference, released with Delete().
class KxObject : public KxCastBase {
public:
    KxObject();
    KxObject(const KxObject& other);             // copies the name; count 1
    KxObject& operator=(const KxObject& other);  // copies the name; count stays

    void* Cast(const char* name) override;
    const char* GetTypeName() const override;
    virtual ~KxObject();
    virtual int RefCount() const;
    virtual int NewRef();
    virtual void Delete();
    virtual void SetName(const KxString& name);
    virtual KxString GetName() const;

    // Live KxObject instances in this module (diagnostics only).
    static std::atomic<int32_t> gCount;

private:
    std::atomic<int32_t> mRefCount;
    KxString mName;
};

// The exception thrown by value wherever anything fails. Making one with a
// non-zero code logs it (through the log hook) and records it as the last
// error (except code 56, Cancel).
class KxError {
public:
    KxError();
    KxError(uint32_t code, const char* text = nullptr, const char* file = nullptr, int line = 0,
            int flags = 0);
    KxError(const KxError& other);
    KxError& operator=(const KxError& other);
    ~KxError();

    // Replaces all fields; no logging, no recording.
    void Set(uint32_t code, const char* text, const char* file, int line, int flags);

    // The error as one line of text; valid as long as this error lives unchanged.
    const char* what() const;

    uint32_t GetCode() const { return mCode; }
    const char* GetText() const { return mText; }  // null when none
    const char* GetFile() const { return mFile; }  // reduced file name, null when none
    int GetLine() const { return mLine; }
    int GetFlags() const { return mFlags; }

    enum {
        kNoLog = 1,        // do not write the error on the "Error" channel
        kNoBackTrace = 2,  // no call-stack dump
    };

private:
    void FormatWhat();

    uint32_t mCode = 0;
    char* mText = nullptr;
    char* mFile = nullptr;
    int32_t mLine = 0;
    int32_t mFlags = 0;
    std::string mWhat;  // text of what(), kept with the error itself
};

// Throws the error with this code from the place where it is written.
#define KX_THROW(code) throw KxError((code), nullptr, __FILE__, __LINE__, 0)

// Error codes and their names as what() prints them.
struct KxErrorTableEntry {
    uint32_t code;
    const char* name;
};
extern const KxErrorTableEntry gErrorTable[];
extern const int gErrorTableCount;

// Name of an error code, "UnknownErorr" for codes without a name.
const char* KxGetErrorName(uint32_t code);

// Logging of new errors. The debug channels install the hook; it is called by
// KxError's five-argument constructor for every code but 0 and decides itself
// which channel to use (3 "Error", or 21 for code 56) and whether the flags
// allow logging and a back trace. Without a hook nothing is logged.
using KxErrorLogHook = void (*)(const KxError&);
void KxSetErrorLogHook(KxErrorLogHook hook);
KxErrorLogHook KxGetErrorLogHook();

// The process-wide last error (every error but codes 0 and 56).
void KxSetLastError(const KxError& error);
KxError KxGetLastError();

// Host byte order: always eLittleEndian.
int KxGetEndian();
// Operating-system version as packed decimal digits (0x100900 = 10.9.0).
int KxGetSystemVersion();
