// The stand-in library's record lists: the jobs and sheet layouts that the
// user interface saves are kept for the run, beside the canned ones that the
// rule files declare. A list holds records in the data base text form, each
// named by its "Name" value or, when it has none, by the name of its first
// entry where that entry holds a sub data base (a sheet layout is one named
// block). Nothing is computed: a record is kept as it came.
#pragma once

#include <string>
#include <vector>

// The name a record is kept under, or an error text saying why it cannot be
// kept (it does not read as a data base, or it names nothing).
std::string KxRecordName(const std::string& record, std::string& name);

class KxRecordList {
public:
    // Keeps the record in place of the one of the same name, else after the
    // last one; index is where it went. A record that cannot be kept leaves
    // the list as it was, gives index -1 and returns why.
    std::string Put(const std::string& record, int& index);
    // False when there is no such entry.
    bool Remove(int index);
    // The record at the index, or null.
    const std::string* At(int index) const;
    // The name of the entry at the index; empty when there is none.
    std::string NameAt(int index) const;
    // The names, one a line, in the list's order.
    std::string Names() const;

private:
    struct Entry {
        std::string name;
        std::string record;
    };

    std::vector<Entry> mEntries;
};
