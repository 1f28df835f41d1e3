// Fuzz target for the text stream's token and line readers: on any input and
// any mix of calls, tokens hold no separators and fit their buffer, lines hold
// no line break, every call makes progress, and the only errors are the ones
// for a full buffer and the position stack.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../Tests/KxIO/KxTextTestStream.h"
#include "KxXStream.h"
#include "FuzzSupport.h"

namespace {

using kxfuzz::Require;

bool IsSeparator(char c)
{
    return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

void CheckToken(const char* token, uint32_t size, bool quoted)
{
    const size_t length = std::strlen(token);
    Require(length < size);
    if (quoted && token[0] == '"')
        return;
    for (size_t i = 0; i < length; ++i) Require(!IsSeparator(token[i]));
}

void CheckLine(const char* line, uint32_t size)
{
    Require(std::strlen(line) < size);
    Require(std::strpbrk(line, "\r\n") == nullptr);
}

// One call chosen by the operation byte.
void RunOne(KxXStream& stream, uint8_t operation, uint32_t size, char* buffer)
{
    const bool quoted = (operation & 0x10) != 0;
    switch (operation % 8) {
    case 0:
    case 1: {
        char terminator = 0;
        stream.ReadWord(buffer, size, &terminator, quoted);
        CheckToken(buffer, size, quoted);
        if (buffer[0] != 0 && !(quoted && buffer[0] == '"'))
            Require(IsSeparator(terminator));
        break;
    }
    case 2:
        stream.ReadWord(nullptr, size, nullptr, quoted);
        break;
    case 3:
        stream.ReadLine(buffer, size);
        CheckLine(buffer, size);
        break;
    case 4:
        // A caller skipping a whole line loops until its end.
        while (!stream.ReadLine(nullptr, size)) {
        }
        break;
    case 5:
        Require(stream.ReadChar() >= -1);
        break;
    case 6:
        stream.SavePosition();
        break;
    case 7:
        stream.RestorePosition();
        break;
    }
}

}  // namespace

// Input: the buffer size, eight operation bytes, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9 || size > 65536)
        return 0;
    const uint32_t bufferSize = 1u + data[0] % 80u;
    const uint8_t* operations = data + 1;
    const std::string text(reinterpret_cast<const char*>(data + 9), size - 9);

    auto* memory = new KxTextTestStream(text);
    KxXStream stream(memory, true);
    char buffer[96];
    const int64_t end = static_cast<int64_t>(text.size());

    for (size_t step = 0; step < 4 * text.size() + 16; ++step) {
        const int64_t before = stream.GetPosition();
        const uint8_t operation = operations[step % 8];
        try {
            RunOne(stream, operation, bufferSize, buffer);
        } catch (const KxError& error) {
            Require(error.GetCode() == KxErr::BufferTooSmall ||
                    error.GetCode() == KxErr::BufferError);
        }
        const int64_t after = stream.GetPosition();
        Require(after >= 0 && after <= end);
        // Only a restored position goes back; every read takes a byte unless
        // the stream has ended.
        if (operation % 8 != 7 && operation % 8 != 6 && before < end)
            Require(after > before);
        if (after == end && operation % 8 < 6)
            break;
    }
    return 0;
}
