#include "KxPlatformFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// The folder part of a path: everything before its last "/" ("/" for a path
// directly below the root, "" without any "/").
std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The target of /proc/self/exe. It has no length limit: the buffer grows
// until it fits.
std::string ReadExecutableLink()
{
    std::vector<char> buffer(1024);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::string();
        if (static_cast<size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string TrimTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An environment variable that holds an absolute path; relative values are
// invalid by the XDG rules and ignored, like empty ones.
std::string AbsolutePathFromEnvironment(const char* name)
{
    const char* value = getenv(name);
    if (value == nullptr || value[0] != '/')
        return std::string();
    return TrimTrailingSlashes(value);
}

std::string HomeFolder()
{
    std::string home = AbsolutePathFromEnvironment("HOME");
    if (!home.empty())
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/')
        return std::string();
    return TrimTrailingSlashes(found->pw_dir);
}

// $name, else the home folder followed by fallback; "" without a home.
std::string XdgFolder(const char* name, const char* fallbackBelowHome)
{
    std::string folder = AbsolutePathFromEnvironment(name);
    if (!folder.empty())
        return folder;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + fallbackBelowHome;
}

std::string ConfigHome()
{
    return XdgFolder("XDG_CONFIG_HOME", "/.config");
}
std::string DataHome()
{
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

// The value of one entry of user-dirs.dirs, a line such as
//   XDG_DOCUMENTS_DIR="$HOME/Documents"
// The value is either below $HOME or absolute; "" when the line is another
// entry or malformed.
std::string UserDirsValue(const std::string& line, const std::string& key)
{
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line.compare(i, key.size(), key) != 0)
        return std::string();
    i = line.find_first_not_of(" \t", i + key.size());
    if (i == std::string::npos || line[i] != '=')
        return std::string();
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line[i] != '"')
        return std::string();
    ++i;

    std::string value;
    if (line.compare(i, 5, "$HOME") == 0) {
        i += 5;
        if (i < line.size() && line[i] != '/' && line[i] != '"')
            return std::string();  // $HOMEWORK is not $HOME
        const std::string home = HomeFolder();
        if (home.empty())
            return std::string();
        value = home;
    } else if (i >= line.size() || line[i] != '/') {
        return std::string();
    }
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size())
            ++i;
        value += line[i];
    }
    if (i >= line.size())
        return std::string();  // no closing quote
    return TrimTrailingSlashes(value);
}

// The documents folder that the user's user-dirs.dirs names, else ~/Documents.
std::string DocumentsFolder()
{
    const std::string config = ConfigHome();
    if (!config.empty()) {
        std::ifstream file(config + "/user-dirs.dirs");
        std::string line;
        std::string found;
        while (std::getline(file, line)) {
            const std::string value = UserDirsValue(line, "XDG_DOCUMENTS_DIR");
            if (!value.empty())
                found = value;  // the last entry counts, as when sourced by a shell
        }
        if (!found.empty())
            return found;
    }
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/Documents";
}

std::string TemporaryFolder()
{
    const std::string folder = AbsolutePathFromEnvironment("TMPDIR");
    if (!folder.empty() && KxPlatformIsFolder(folder))
        return folder;
    return "/tmp";
}

// Makes the folder and its missing parents (modes left to the umask).
bool MakeFolders(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string level = path.substr(0, slash);
        if (mkdir(level.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return KxPlatformIsFolder(path);
}

// A folder of the user: made when missing and asked for; "" when it is
// missing and cannot be made.
std::string UserFolder(const std::string& path, bool createFolder)
{
    if (path.empty())
        return path;
    if (KxPlatformIsFolder(path))
        return path;
    if (createFolder && MakeFolders(path))
        return path;
    return std::string();
}

// A folder of the machine: found only when it exists.
std::string MachineFolder(const std::string& path)
{
    return KxPlatformIsFolder(path) ? path : std::string();
}

}  // namespace

std::string KxPlatformFindFolder(eKxPlatformDomain domain, eKxPlatformFolder folder,
                                 bool createFolder)
{
    const bool user = domain == kKxPlatformUserDomain;
    switch (folder) {
    case kKxPlatformProfilesFolder:
        return user ? UserFolder(DataHome() + "/icc", createFolder)
                    : MachineFolder("/usr/share/color/icc");
    case kKxPlatformApplicationsFolder:
        return MachineFolder("/usr/share/applications");
    case kKxPlatformTemporaryFolder:
        return MachineFolder(TemporaryFolder());
    case kKxPlatformPreferencesFolder:
        return user ? UserFolder(ConfigHome(), createFolder) : std::string();
    case kKxPlatformDocumentsFolder:
        return user ? UserFolder(DocumentsFolder(), createFolder) : std::string();
    case kKxPlatformSharedDataFolder:
        return user ? UserFolder(DataHome(), createFolder) : std::string();
    case kKxPlatformTrashFolder:
        return user ? UserFolder(DataHome() + "/Trash/files", createFolder) : std::string();
    }
    return std::string();
}

std::string KxPlatformExecutablePath()
{
    // The running executable stays the same while the process lives.
    static const std::string path = ReadExecutableLink();
    return path;
}

std::string KxPlatformBundleFolder()
{
    return ParentFolder(ParentFolder(KxPlatformExecutablePath()));
}

std::string KxPlatformBundleResourcesFolder()
{
    const std::string bundle = KxPlatformBundleFolder();
    if (bundle.empty())
        return bundle;
    return bundle == "/" ? "/Resources" : bundle + "/Resources";
}

std::string KxPlatformRealPath(const std::string& path)
{
    if (path.empty())
        return path;
    std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), &free);
    return resolved ? std::string(resolved.get()) : std::string();
}

bool KxPlatformIsFolder(const std::string& path)
{
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
