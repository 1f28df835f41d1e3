/*
 * Keeps records in a list, each under the name that KxRecordName reads out of it. Put asks for
 * that name first and changes the list only when there is one. Remove and NameAt rely on At for
 * the range check, and an index is simply the place in mEntries.
 */
#include "KxAppLibStore.h"

#include "KxDataBase.h"

std::string KxRecordName(const std::string& record, std::string& name)
{
    name.clear();
    KxDataBase db;
    try {
        db.ReadFromString(KxString(record.data(), static_cast<long>(record.size())));
    } catch (const KxError& error) {
        return std::string("the record does not read: ") + error.what();
    }
    // A "Name" that is present but empty ends the search: the first entry is not tried and the
    // record is refused.
    if (db.Exists("Name"))
        name = db.GetString("Name", KxString()).c_str();
    else if (db.GetCount() > 0 && db.GetIndexedDB(0) != nullptr)
        name = db.GetIndexedName(0).c_str();
    if (name.empty())
        return "the record has no name";
    return std::string();
}

std::string KxRecordList::Put(const std::string& record, int& index)
{
    index = -1;
    std::string name;
    std::string error = KxRecordName(record, name);
    if (!error.empty())
        return error;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].name == name) {
            // Replacing in place keeps the indexes of all entries unchanged.
            mEntries[i].record = record;
            index = static_cast<int>(i);
            return std::string();
        }
    }
    mEntries.push_back({name, record});
    index = static_cast<int>(mEntries.size() - 1);
    return std::string();
}

bool KxRecordList::Remove(int index)
{
    if (At(index) == nullptr)
        return false;
    // Later entries move down by one: with 1 removed, the former 2 becomes 1.
    mEntries.erase(mEntries.begin() + index);
    return true;
}

const std::string* KxRecordList::At(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= mEntries.size())
        return nullptr;
    // Points into mEntries, so use it before the next Put or Remove.
    return &mEntries[static_cast<size_t>(index)].record;
}

std::string KxRecordList::NameAt(int index) const
{
    return At(index) != nullptr ? mEntries[static_cast<size_t>(index)].name : std::string();
}

std::string KxRecordList::Names() const
{
    std::string names;
    for (const Entry& entry : mEntries) names += (names.empty() ? "" : "\n") + entry.name;
    return names;
}
