// Where a file or folder chooser opens. A person's files lie in the home
// folder and below it, never in the program's own folder (the working folder
// the program runs in), so a chooser whose caller names no folder opens
// where the person last chose something, else in the home folder.
#pragma once

#include "KxString.h"

// The folder the chooser opens in: the folder its caller names (the
// library's request, a window's own setting), else the last folder used
// when that is still a folder, else the home folder.
KxString KxChooserStartFolder(const KxString& named, const KxString& lastUsed,
                              const KxString& home);

// The folder a choice leaves to be used next: the chosen folder itself,
// the folder that holds a chosen file; empty for no choice.
KxString KxChosenFolder(const KxString& chosen, bool isFolder);
