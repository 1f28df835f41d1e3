// Helpers shared by the fuzz targets.
#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>

#include "KxObject.h"

namespace kxfuzz {

// A broken property stops the run; the fuzzer keeps the input that broke it.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// An input that chooses one of `readers` readers with its first byte and
// gives a shape (sizes, a position) with its second; the rest is the text,
// which ends at its first NUL as every text from the library does.
struct ReaderInput {
    uint8_t reader = 0;
    uint8_t shape = 0;
    KxString text;
    const uint8_t* rest = nullptr;  // the bytes after the two, NULs included
    size_t restSize = 0;
};
// False for an input too short to choose.
inline bool ReadReaderInput(const uint8_t* data, size_t size, uint8_t readers, ReaderInput& input)
{
    if (size < 2)
        return false;
    input.reader = static_cast<uint8_t>(data[0] % readers);
    input.shape = data[1];
    input.rest = data + 2;
    input.restSize = size - 2;
    const char* bytes = reinterpret_cast<const char*>(input.rest);
    input.text = KxString(bytes, static_cast<long>(strnlen(bytes, input.restSize)));
    return true;
}

// One reader's check of an input, and the entry of a target whose first
// byte chooses among such checks.
using ReaderCheck = void (*)(const ReaderInput&);
template <size_t N>
int RunReaders(const uint8_t* data, size_t size, const ReaderCheck (&checks)[N])
{
    ReaderInput in;
    if (ReadReaderInput(data, size, static_cast<uint8_t>(N), in))
        checks[in.reader](in);
    return 0;
}

// The decimal integer a text begins with, as the C library reads it, kept
// within 32 bits as the system's readers keep it; none when no digit is read.
inline std::optional<int32_t> LeadingInt32(const char* text)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text)
        return std::nullopt;
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// Whether an error is a refusal that a reader made itself: one of the codes
// it refuses with, thrown in one of its own source files (as KxError reduces
// their names: "KxDataBase.cpp" is "DataBase.cpp"). A container's index
// fault throws the same code as some refusals, from the container's file.
inline bool IsRefusal(const KxError& error, std::initializer_list<uint32_t> codes,
                      std::initializer_list<const char*> files)
{
    bool code = false;
    for (uint32_t c : codes) code = code || error.GetCode() == c;
    bool file = false;
    for (const char* f : files)
        file = file || (error.GetFile() != nullptr && std::strcmp(error.GetFile(), f) == 0);
    return code && file;
}

// The data base reader refuses a text with a format error, or with an index
// error for a block that follows no entry.
inline bool IsDataBaseRefusal(const KxError& error)
{
    return IsRefusal(error, {KxErr::FormatErr, KxErr::IndexError}, {"DataBase.cpp"});
}

}  // namespace kxfuzz

#endif
