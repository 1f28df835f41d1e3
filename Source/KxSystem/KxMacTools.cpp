#include "KxMacTools.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "KxObject.h"
#include "KxPlatformFolders.h"
#include "KxSystem.h"

namespace {

constexpr uint32_t kLastFolderType = 18;

KxString ToKxString(const std::string& text)
{
    return KxString(text.data(), static_cast<long>(text.size()));
}

KxString FindFolder(eKxPlatformDomain domain, eKxPlatformFolder folder)
{
    return ToKxString(KxPlatformFindFolder(domain, folder, true));
}

KxString UserFolder(eKxPlatformFolder folder)
{
    return FindFolder(kKxPlatformUserDomain, folder);
}

// The folder of the resolved path, with its closing "/": the path part of a
// KxFileSpec made from it.
KxString ResolvedFolderPart(const std::string& path)
{
    return KxFileSpec(KxMacResolveFullName(ToKxString(path))).GetPath();
}

KxString PreferencesFolder()
{
    return UserFolder(kKxPlatformPreferencesFolder);
}

}  // namespace

KxString KxMacGetPath(KxFolderType type)
{
    if (static_cast<uint32_t>(type) > kLastFolderType)
        KX_THROW(KxErr::ArgErr);

    switch (type) {
    case kKxFolderProfiles: {
        const KxString local = FindFolder(kKxPlatformLocalDomain, kKxPlatformProfilesFolder);
        return local.isEmpty() ? UserFolder(kKxPlatformProfilesFolder) : local;
    }
    case kKxFolderLocalProfiles:
        return FindFolder(kKxPlatformLocalDomain, kKxPlatformProfilesFolder);
    case kKxFolderUserProfiles:
        return UserFolder(kKxPlatformProfilesFolder);
    case kKxFolderPreferences:
    case kKxFolderPreferencesPlain:
    case kKxFolderPreferencesPlainAlt:
        return PreferencesFolder();
    case kKxFolderVendorPreferences: {
        const KxString preferences = PreferencesFolder();
        return preferences.isEmpty() ? preferences : preferences + "/Brelvik";
    }
    case kKxFolderDocuments:
        return UserFolder(kKxPlatformDocumentsFolder);
    case kKxFolderTemporary:
        return UserFolder(kKxPlatformTemporaryFolder);
    case kKxFolderSharedData:
    case kKxFolderSharedDataAlt:
        return UserFolder(kKxPlatformSharedDataFolder);
    case kKxFolderTrash:
        return UserFolder(kKxPlatformTrashFolder);
    case kKxFolderApplications:
        return FindFolder(kKxPlatformLocalDomain, kKxPlatformApplicationsFolder);
    case kKxFolderResourcesAlt:
    case kKxFolderResources:
        return ToKxString(KxPlatformBundleResourcesFolder());
    case kKxFolderApplication:
        return ResolvedFolderPart(KxPlatformBundleFolder());
    case kKxFolderExecutable:
        return ResolvedFolderPart(KxPlatformExecutablePath());
    case kKxFolderNone:
    case kKxFolderNoneAlt:
        break;
    }
    return KxString();
}

KxString KxMacResolveFullName(const KxString& path)
{
    const std::string resolved = KxPlatformRealPath(path.c_str());
    return resolved.empty() ? path : ToKxString(resolved);
}

int16_t KxMacCreateDir(const KxFileSpec& folder)
{
    KxString path = folder.GetFullName();
    const int length = path.length();
    if (length > 1 && path[length - 1] == '/')
        path = path.substr(0, length - 1);

    // Only the last level is made: a missing parent is an error.
    if (mkdir(path.c_str(), 0777) == 0)
        return 0;
    const int error = errno;
    if (error == EEXIST && KxPlatformIsFolder(path.c_str()))
        return 0;
    return static_cast<int16_t>(error);
}

bool KxMacDirExists(const KxFileSpec& folder)
{
    return KxPlatformIsFolder(folder.GetFullName().c_str());
}

namespace {

// Opens the path with the flags and wraps the descriptor in a stdio stream.
// A reading open takes regular files only: a folder or a device is no file
// to read. Open never blocks (a pipe without a writer), and files get the
// modes the umask leaves of 0666. errno tells why when null.
FILE* OpenStream(const KxString& path, int flags, const char* mode, bool regularFilesOnly)
{
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return nullptr;

    int error = 0;
    struct stat info;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (regularFilesOnly && !S_ISREG(info.st_mode))
        error = EINVAL;
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;

    FILE* stream = error == 0 ? fdopen(fd, mode) : nullptr;
    if (stream == nullptr) {
        if (error == 0)
            error = errno;
        close(fd);
        errno = error;
    }
    return stream;
}

}  // namespace

FILE* KxMacOpenFile(KxFileSpec& spec, eKxFileAccess access)
{
    switch (access) {
    case kKxFileRead:
        return OpenStream(spec.GetFullName(), O_RDONLY, "rb", true);
    case kKxFileWrite:
        spec.SetType(0);
        return OpenStream(spec.GetFullName(), O_WRONLY | O_CREAT | O_TRUNC, "wb", false);
    case kKxFileReadWrite:
        // Created when missing, an existing file keeps its content.
        spec.SetType(0);
        return OpenStream(spec.GetFullName(), O_RDWR | O_CREAT, "rb+", false);
    }
    errno = EINVAL;
    return nullptr;
}

int KxMacSetWorkingDir(int executableFolder)
{
    const KxString folder =
        KxMacGetPath(executableFolder != 0 ? kKxFolderExecutable : kKxFolderApplication);
    KxSystem::SetWorkingDir(KxFileSpec(folder));  // error 68 when it fails
    return 0;
}
