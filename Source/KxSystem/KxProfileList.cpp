/*
 * Collects profile files in the order they were added; both add methods end in AddProfileInfo(),
 * which uses FindName() to settle duplicates.
 */
#include "KxProfileList.h"

#include "KxObject.h"

KxProfileList::KxProfileList() = default;

void KxProfileList::Clear()
{
    mEntries.Clear();
}

int32_t KxProfileList::GetCount() const
{
    return mEntries.GetCount();
}

void KxProfileList::AddProfile(const KxFileSpec& spec, bool allowDuplicates)
{
    AddProfileInfo(KxFileInfo(spec), allowDuplicates);
}

void KxProfileList::AddProfileInfo(const KxFileInfo& info, bool allowDuplicates)
{
    if (!allowDuplicates) {
        // Compares file names without their folders: adding "/a/x.icc" when "/b/x.icc" is listed
        // finds that entry and replaces it in place, so indexes and count stay the same.
        const int32_t same = FindName(info.GetName());
        if (same >= 0) {
            // The full name that sorts first wins the place.
            if (info.GetFullName() < mEntries[same].GetFullName())
                mEntries[same] = info;
            // Reached whether or not the entry was replaced.
            return;
        }
    }
    mEntries.AddBack(info);
}

int32_t KxProfileList::FindName(const KxString& name) const
{
    const int32_t count = mEntries.GetCount();
    const KxArray<KxFileInfo>& entries = mEntries;  // reads share the storage
    for (int32_t i = 0; i < count; ++i)
        if (entries[i].GetName() == name)
            return i;
    return -1;
}

KxFileSpec KxProfileList::GetProfile(int32_t index) const
{
    if (index < 0 || index >= mEntries.GetCount())
        KX_THROW(KxErr::IndexError);
    return KxFileSpec(mEntries[index]);
}
