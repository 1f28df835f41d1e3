// Shared libraries loaded at run time, and the functions they export.
//
// Two kinds: a ".framework" or ".bundle" name is a library in the bundle's
// private Frameworks folder; a ".dylib" or ".so" name is a shared library
// opened where the name says (or where the loader looks for a bare name).
#ifndef KXLIBRARY_H
#define KXLIBRARY_H

#include "KxFileName.h"
#include "KxString.h"

class KxLibrary {
public:
    // Picks the kind by the KxFileSpec's name (its last path component) and opens
    // it; null when the name has none of the extensions or the library cannot
    // be opened (then error 26 is the last error). Never throws.
    static KxLibrary* New(const KxFileSpec& spec);
    // The same, picking the kind by the whole name. flags are not used.
    static KxLibrary* New(const KxString& name, int flags);

    // Closes the library and destroys the object.
    virtual void Delete() = 0;
    // The address of the exported function or data; null when the library
    // does not export it or is not open.
    virtual void* ResolveSymbol(const KxString& name) = 0;
    virtual ~KxLibrary();

    KxLibrary(const KxLibrary&) = delete;
    KxLibrary& operator=(const KxLibrary&) = delete;

protected:
    KxLibrary();

    KxFileSpec mSpec;  // empty until opened
};

// A library in the bundle's private Frameworks folder.
class KxMacFramework : public KxLibrary {
public:
    void Delete() override;
    void* ResolveSymbol(const KxString& name) override;
    ~KxMacFramework() override;

    // While the stored KxFileSpec has no folder (always so for a new object), this
    // opens the KxFileSpec's name from the Frameworks folder; otherwise the KxFileSpec's
    // file itself. Closes first; error 26 on failure.
    virtual void Open(const KxFileSpec& spec);
    // Opens <bundle>/Frameworks/<name>. Closes first; error 26 on failure.
    virtual void Open(const KxString& name, int flags);
    virtual void Close();

private:
    friend class KxLibrary;
    KxMacFramework();

    void* mHandle;
};

// A shared library opened by the dynamic loader.
class KxMacDyLib : public KxLibrary {
public:
    void Delete() override;
    void* ResolveSymbol(const KxString& name) override;
    ~KxMacDyLib() override;

    // Opens the KxFileSpec's full name. Closes first; error 26 with the loader's
    // message on failure.
    virtual void Open(const KxFileSpec& spec);
    // Opens the name as it is: the loader's rules decide where a bare name
    // is looked for, and a relative path starts at the working directory.
    virtual void Open(const KxString& name, int flags);
    virtual void Close();

private:
    friend class KxLibrary;
    KxMacDyLib();

    void* mHandle;
};

#endif
