#include "KxChooserFolder.h"

#include "KxPlatformFolders.h"

KxString KxChooserStartFolder(const KxString& named, const KxString& lastUsed, const KxString& home)
{
    if (!named.isEmpty())
        return named;
    // A folder removed or renamed since is no place to open in.
    if (!lastUsed.isEmpty() && KxPlatformIsFolder(lastUsed.c_str()))
        return lastUsed;
    return home;
}

KxString KxChosenFolder(const KxString& chosen, bool isFolder)
{
    if (chosen.isEmpty() || isFolder)
        return chosen;
    const long slash = chosen.findreverse('/');
    if (slash < 0)
        return KxString();
    return slash == 0 ? KxString("/") : chosen.substr(0, slash);
}
