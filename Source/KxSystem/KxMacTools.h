// The layer between KxFileSpec names and the system's file services: the
// path of each folder type, resolving paths, creating and testing folders,
// opening files, and the working directory.
#ifndef KXMACTOOLS_H
#define KXMACTOOLS_H

#include <cstdint>
#include <cstdio>

#include "KxFileName.h"
#include "KxStdStream.h"
#include "KxString.h"

// The folder of the type; "" for types 0 and 7 and for a folder that cannot
// be found. Only types 14 and 15 end in "/". Missing user folders are made.
// A type above 18 (negative ones too) is error 3.
KxString KxMacGetPath(KxFolderType type);

// The canonical path (symbolic links, "." and ".." resolved); the path
// itself when it does not exist.
KxString KxMacResolveFullName(const KxString& path);

// Makes the last level of the folder (one trailing "/" is ignored; modes are
// left to the umask). 0 when made or already there, else the system's error
// number.
int16_t KxMacCreateDir(const KxFileSpec& folder);

// Whether the KxFileSpec's full name names an existing folder.
bool KxMacDirExists(const KxFileSpec& folder);

// Opens the KxFileSpec's file: read (an existing regular file only), write
// (created or truncated) or read-write (created when missing, never
// truncated). The write modes derive the KxFileSpec's type from its extension
// first. Null, with errno telling why, when it cannot be opened or the access
// is none of these. New files get the umask's modes.
FILE* KxMacOpenFile(KxFileSpec& spec, eKxFileAccess access);

// Makes the executable's folder (executableFolder not 0) or the folder that
// holds the bundle the working directory; returns 0, error 68 when the
// change fails.
int KxMacSetWorkingDir(int executableFolder);

#endif
