// What this platform answers about its folders, the running executable and
// its bundle, and real paths. The core's folder layer (KxMacTools) asks here.
//
// User folders follow the XDG base-directory conventions; the program's own
// files lie in a relocatable bundle: <bundle>/bin holds the executable, with
// Resources/, Frameworks/ and PlugIns/ beside it.
#ifndef KXPLATFORMFOLDERS_H
#define KXPLATFORMFOLDERS_H

#include <string>

// Where a folder is looked for: the machine's shared folders or the user's.
enum eKxPlatformDomain : int {
    kKxPlatformLocalDomain = 0,
    kKxPlatformUserDomain = 1,
};

// The kinds of folder the platform knows, by their four-character codes.
enum eKxPlatformFolder : unsigned {
    kKxPlatformProfilesFolder = 0x70726F66,      // 'prof' colour profiles
    kKxPlatformPreferencesFolder = 0x70726566,   // 'pref'
    kKxPlatformDocumentsFolder = 0x646F6373,     // 'docs'
    kKxPlatformTemporaryFolder = 0x74656D70,     // 'temp'
    kKxPlatformSharedDataFolder = 0x73646174,    // 'sdat'
    kKxPlatformTrashFolder = 0x7472736B,         // 'trsh'
    kKxPlatformApplicationsFolder = 0x61707073,  // 'apps'
};

// The folder's path without a trailing "/", or "" when this platform has no
// such folder in that domain or it cannot be found. With createFolder a
// missing user folder is made (with its missing parents); folders of the
// machine are never made, and a missing one is not found.
std::string KxPlatformFindFolder(eKxPlatformDomain domain, eKxPlatformFolder folder,
                                 bool createFolder);

// The running executable's absolute path (from /proc/self/exe, read once);
// "" when the system does not tell.
std::string KxPlatformExecutablePath();
// The bundle: the folder above the executable's folder, without a trailing
// "/" unless it is the root.
std::string KxPlatformBundleFolder();
// The bundle's resources folder, <bundle>/Resources (whether it exists or not).
std::string KxPlatformBundleResourcesFolder();

// The canonical absolute path (symbolic links, "." and ".." resolved); ""
// when the path does not exist. No length limit applies.
std::string KxPlatformRealPath(const std::string& path);

// Whether the path names a folder (symbolic links followed).
bool KxPlatformIsFolder(const std::string& path);

#endif
