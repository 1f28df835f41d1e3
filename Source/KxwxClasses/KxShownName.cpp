#include "KxShownName.h"

KxString KxShownName(const KxString& name)
{
    // Characters are counted by their lead bytes: a continuation byte of
    // UTF-8 (10xxxxxx) belongs to the character before it.
    const auto isLead = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
    const char* text = name.c_str();
    const long bytes = name.length();
    long characters = 0;
    long cut = bytes;  // where the kept characters end
    for (long i = 0; i < bytes; ++i) {
        if (!isLead(text[i]))
            continue;
        if (characters == kKxShownNameLength - 1)
            cut = i;
        if (++characters > kKxShownNameLength)
            return name.substr(0, cut) + "\xE2\x80\xA6";  // an ellipsis
    }
    return name;
}
