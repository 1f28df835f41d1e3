// Fuzz target for the data base reader. Any text may be refused by the
// reader (a KxError of its own), but reading never crashes; and a tree that was read is written
// to a text that reads back to the same tree: writing what was read, reading
// that and writing again gives the same text.
//
// Two things the text form does not carry are left out of the comparison:
// an entry named "_DBInfo" (it becomes the level's info when read back) and
// the line end (a tree is written with the line end its text began with, and
// in a written text that may be a line break inside a quoted value). Texts
// are NUL-terminated byte strings everywhere else in the system; a NUL inside
// a quoted value ends the quote, so inputs holding a NUL are only read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KxDataBase.h"
#include "FuzzSupport.h"

namespace {

// Whether the written text holds an entry named "_DBInfo" at any level, infos
// included. Such an entry is written "_DBInfo = value"; an info block's own
// line is "_DBInfo =" followed by tabs and the line end. (A quoted value
// holding the same bytes only makes the check skip a case.)
bool HoldsInfoEntry(const KxString& written)
{
    return std::strstr(written.c_str(), "_DBInfo = ") != nullptr;
}

// Writes text, reads it back and writes again; a KxError on reading what the
// writer made is as much a fault as a different text.
KxString Rewrite(const KxString& text)
{
    KxSmartPtr<KxDataBase> db(new KxDataBase, true);
    try {
        db->ReadFromString(text);
    } catch (const KxError& error) {
        std::fprintf(stderr, "written text does not read back: %s\n", error.what());
        std::abort();
    }
    return db->WriteToString();
}

[[noreturn]] void Mismatch(const KxString& first, const KxString& second)
{
    std::fprintf(stderr,
                 "text changed on rewriting\n--- first (%d bytes)\n%s\n--- second (%d bytes)\n%s\n",
                 first.length(), first.c_str(), second.length(), second.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const KxString text(reinterpret_cast<const char*>(data), static_cast<long>(size));
    KxSmartPtr<KxDataBase> db(new KxDataBase, true);
    try {
        db->ReadFromString(text);
    } catch (const KxError& error) {
        kxfuzz::Require(kxfuzz::IsDataBaseRefusal(error));
        return 0;
    }
    const KxString written = db->WriteToString();
    if (std::memchr(data, 0, size) || HoldsInfoEntry(written))
        return 0;

    const KxString again = Rewrite(written);
    if (again == written)
        return 0;
    // The only other difference allowed is the line end, and only when the
    // written text begins with another one than its source; one more round
    // must then change nothing.
    if (written.getLineFeed() == text.getLineFeed())
        Mismatch(written, again);
    const KxString third = Rewrite(again);
    if (third != again)
        Mismatch(again, third);
    return 0;
}
