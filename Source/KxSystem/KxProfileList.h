// A list of colour-profile files with one entry per file name.
#ifndef KXPROFILELIST_H
#define KXPROFILELIST_H

#include <cstdint>

#include "KxArray.h"
#include "KxFileInfo.h"
#include "KxFileName.h"
#include "KxString.h"

// Without duplicates the list keeps, for every file name, the full name that
// sorts first of all that were added (bytes compared unsigned), at the place
// where that file name first appeared.
class KxProfileList {
public:
    KxProfileList();

    void Clear();
    int32_t GetCount() const;
    void AddProfile(const KxFileSpec& spec, bool allowDuplicates);
    void AddProfileInfo(const KxFileInfo& info, bool allowDuplicates);
    // The first entry with this file name (case matters); -1 when none.
    int32_t FindName(const KxString& name) const;
    // Error 7 outside the list.
    KxFileSpec GetProfile(int32_t index) const;

private:
    KxArray<KxFileInfo> mEntries;
};

#endif
