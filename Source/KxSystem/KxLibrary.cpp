/*
 * Loads shared libraries through the dynamic loader and looks up their symbols. The New functions
 * choose a class from the extension in the name, create the object and open it, turning every
 * exception into a null result. Each object owns one loader handle, which is null while nothing is
 * open. Open closes the old handle before it tries the new one, so a failed open leaves the object
 * empty, and symbol lookups then give null.
 */
#include "KxLibrary.h"

#include <dlfcn.h>

#include "KxObject.h"
#include "KxPlatformFolders.h"

namespace {

enum class LibraryKind { kNone, kFramework, kDyLib };

// ".framework" before ".bundle" before ".dylib" before ".so", found anywhere
// in the name, case-sensitive.
LibraryKind KindOfName(const KxString& name)
{
    const char* const frameworkExtensions[] = {".framework", ".bundle"};
    const char* const dyLibExtensions[] = {".dylib", ".so"};
    // The framework list is searched first, so a name such as "a.dylib.bundle" counts as a
    // framework although it also contains ".dylib".
    for (const char* ext : frameworkExtensions)
        if (name.find(KxString(ext), 0, false) >= 0)
            return LibraryKind::kFramework;
    for (const char* ext : dyLibExtensions)
        if (name.find(KxString(ext), 0, false) >= 0)
            return LibraryKind::kDyLib;
    return LibraryKind::kNone;
}

[[noreturn]] void FailToLoad(const char* message)
{
    // Without a loader message, as when there is no bundle folder, the source file name is passed
    // instead.
    throw KxError(KxErr::LibraryNLoadErr, message, message == nullptr ? __FILE__ : nullptr,
                  __LINE__, 0);
}

// Opens the library with every symbol bound now and kept to itself (a mode
// of 0 is refused by glibc). Error 26 with the loader's message.
void* LoadLibrary(const KxString& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // dlerror is read straight after the failure, because a later loader call could replace its
    // message.
    if (handle == nullptr)
        FailToLoad(dlerror());
    return handle;
}

void* LookUp(void* handle, const KxString& name)
{
    return handle == nullptr ? nullptr : dlsym(handle, name.c_str());
}

// Takes the handle by reference and clears it, so that closing twice, as Delete followed by the
// destructor does, calls dlclose only once.
void Unload(void*& handle)
{
    if (handle != nullptr)
        dlclose(handle);
    handle = nullptr;
}

// Opens a new library object; on failure it is destroyed and the result is
// null (the error stays the last error).
template <class OpenStep>
KxLibrary* OpenedOrNull(KxLibrary* library, OpenStep open)
{
    try {
        open();
        return library;
    } catch (...) {
        // The object never reaches the caller on this path, so it has to be destroyed here.
        library->Delete();
        return nullptr;
    }
}

}  // namespace

// --------------------------------------------------------------- KxLibrary

KxLibrary::KxLibrary() = default;

KxLibrary::~KxLibrary() = default;

KxLibrary* KxLibrary::New(const KxFileSpec& spec)
{
    // OpenedOrNull deals with a failed open; this outer try covers what comes before it, reading
    // the name and allocating the object.
    try {
        switch (KindOfName(spec.GetName())) {
        case LibraryKind::kFramework: {
            auto* library = new KxMacFramework();
            return OpenedOrNull(library, [&] { library->Open(spec); });
        }
        case LibraryKind::kDyLib: {
            auto* library = new KxMacDyLib();
            return OpenedOrNull(library, [&] { library->Open(spec); });
        }
        case LibraryKind::kNone:
            break;
        }
    } catch (...) {
    }
    return nullptr;
}

KxLibrary* KxLibrary::New(const KxString& name, int flags)
{
    try {
        switch (KindOfName(name)) {
        case LibraryKind::kFramework: {
            auto* library = new KxMacFramework();
            return OpenedOrNull(library, [&] { library->Open(name, flags); });
        }
        case LibraryKind::kDyLib: {
            auto* library = new KxMacDyLib();
            return OpenedOrNull(library, [&] { library->Open(name, flags); });
        }
        case LibraryKind::kNone:
            break;
        }
    } catch (...) {
    }
    return nullptr;
}

// ---------------------------------------------------------- KxMacFramework

KxMacFramework::KxMacFramework() : mHandle(nullptr) {}

KxMacFramework::~KxMacFramework()
{
    Unload(mHandle);
}

void KxMacFramework::Delete()
{
    Close();
    delete this;
}

void* KxMacFramework::ResolveSymbol(const KxString& name)
{
    return LookUp(mHandle, name);
}

void KxMacFramework::Open(const KxFileSpec& spec)
{
    // The test is on the stored mSpec, not on the argument. A new object's mSpec is empty, so a
    // framework made by New is looked up by name alone and the folder in spec is ignored.
    if (mSpec.GetPath().isEmpty()) {
        Open(spec.GetName(), 0);
        return;
    }
    Close();
    // Stored before loading, so it names the requested file even when the load throws.
    mSpec = spec;
    mHandle = LoadLibrary(spec.GetNativeFullName());
}

void KxMacFramework::Open(const KxString& name, int)
{
    Close();
    mSpec.SetFullName(name);
    const std::string bundle = KxPlatformBundleFolder();
    if (bundle.empty())
        FailToLoad(nullptr);
    // With the bundle "/Apps/A.app", the name "x.bundle" becomes
    // "/Apps/A.app/Frameworks/x.bundle".
    const KxString frameworks = KxString(bundle.c_str()) + "/Frameworks/";
    mHandle = LoadLibrary(frameworks + name);
}

void KxMacFramework::Close()
{
    Unload(mHandle);
}

// -------------------------------------------------------------- KxMacDyLib

KxMacDyLib::KxMacDyLib() : mHandle(nullptr) {}

KxMacDyLib::~KxMacDyLib()
{
    Unload(mHandle);
}

void KxMacDyLib::Delete()
{
    Close();
    delete this;
}

void* KxMacDyLib::ResolveSymbol(const KxString& name)
{
    return LookUp(mHandle, name);
}

void KxMacDyLib::Open(const KxFileSpec& spec)
{
    Close();
    mSpec = spec;
    mHandle = LoadLibrary(spec.GetNativeFullName());
}

void KxMacDyLib::Open(const KxString& name, int)
{
    Close();
    // Starts from an empty spec so that nothing from an earlier open carries over.
    mSpec = KxFileSpec();
    mSpec.SetFullName(name);
    mHandle = LoadLibrary(name);
}

void KxMacDyLib::Close()
{
    Unload(mHandle);
}
