/*
 * Cuts the bytes of an attached stream into tokens and lines, and sends text to it with optional
 * wrapping. ReadChar, ReadWord and ReadLine take their bytes through ReadByte and the virtual
 * Read, which throws when no stream is attached. Printf formats through vPrintf into WriteString,
 * which may start a new line before it calls Write; Write keeps the column that this decision
 * rests on. Saved positions form a stack that Attach empties.
 */
#include "KxXStream.h"

#include <cstring>

#include "KxObject.h"

namespace {

bool IsSeparator(unsigned char byte)
{
    return byte == 0 || byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
}

// Where the bytes of a token or a line go; a null buffer drops them.
class TextSink {
public:
    explicit TextSink(void* buffer) : mBytes(static_cast<char*>(buffer)) {}
    bool Drops() const { return mBytes == nullptr; }
    // No bound is checked here: ReadWord and ReadLine must keep the index below the buffer size.
    void Put(uint32_t at, unsigned char byte)
    {
        if (mBytes != nullptr)
            mBytes[at] = static_cast<char>(byte);
    }
    void End(uint32_t at) { Put(at, 0); }

private:
    char* mBytes;
};

}  // namespace

KxXStream::KxXStream(KxStream* stream, bool handOver)
    : mSavedPositions{}, mDepth(0), mColumn(0), mLineLength(0)
{
    KxXStream::Attach(stream, handOver);
}

KxXStream::~KxXStream() = default;

KxStream* KxXStream::RequireStream()
{
    KxStream* stream = GetAttachedStream();
    if (stream == nullptr)
        KX_THROW(KxErr::EOFReached);
    return stream;
}

void KxXStream::Attach(KxStream* stream, bool handOver)
{
    // Only the saved positions are dropped; the column and the line length carry over to the new
    // stream.
    mDepth = 0;
    KxFilter::Attach(stream, handOver);
}

void KxXStream::Read(void* buffer, uint32_t size, uint32_t* count)
{
    RequireStream()->Read(buffer, size, count);
}

void KxXStream::SetPosition(int64_t offset, eKxFileSeekMode mode)
{
    RequireStream()->SetPosition(offset, mode);
}

int64_t KxXStream::GetPosition()
{
    return RequireStream()->GetPosition();
}

void KxXStream::Write(const void* buffer, uint32_t size, uint32_t* count)
{
    KxStream* stream = GetAttachedStream();
    if (stream == nullptr)
        return;
    // The column is updated before the bytes are handed on, and only while wrapping is on.
    if (size != 0 && mLineLength != 0 && buffer != nullptr)
        UpdateColumn(static_cast<const unsigned char*>(buffer), size);
    stream->Write(buffer, size, count);
}

void KxXStream::UpdateColumn(const unsigned char* bytes, uint32_t size)
{
    // Searching from the back finds the last line break first. For "ab\ncd" (size 5) the break is
    // met at i = 3, so the column becomes 5 - 3 = 2. Without a break the column grows by the whole
    // size.
    for (uint32_t i = size; i > 0; --i) {
        if (bytes[i - 1] == '\n' || bytes[i - 1] == '\r') {
            mColumn = size - i;
            return;
        }
    }
    mColumn += size;
}

bool KxXStream::ReadByte(unsigned char& byte)
{
    // Starting at 0 makes a Read that leaves count alone look like the end of the stream.
    uint32_t count = 0;
    Read(&byte, 1, &count);
    return count != 0;
}

int KxXStream::ReadChar()
{
    try {
        unsigned char byte = 0;
        // The byte is unsigned, so 255 stays apart from the -1 of a failure.
        return ReadByte(byte) ? byte : -1;
    } catch (...) {
        return -1;
    }
}

void KxXStream::SavePosition()
{
    if (mDepth >= kMaxSavedPositions)
        KX_THROW(KxErr::BufferError);
    // The position is fetched before the push, so a throw from GetPosition leaves the stack
    // unchanged.
    const int64_t position = GetPosition();
    mSavedPositions[mDepth++] = position;
}

void KxXStream::RestorePosition()
{
    if (mDepth <= 0)
        KX_THROW(KxErr::BufferError);
    SetPosition(mSavedPositions[mDepth - 1], kKxSeekFromStart);
    // The entry is popped only after the move succeeded; when SetPosition throws, it stays on the
    // stack.
    --mDepth;
}

void KxXStream::Search(const char* word)
{
    if (word == nullptr)
        KX_THROW(KxErr::ArgErr);
    char token[100];
    for (;;) {
        try {
            // Any KxError becomes NotFound, also the BufferTooSmall of a token of 100 bytes or
            // more.
            ReadWord(token, sizeof(token), nullptr, false);
        } catch (const KxError&) {
            KX_THROW(KxErr::NotFound);
        }
        if (std::strcmp(token, word) == 0)
            return;
        // ReadWord skips leading separators, so an unquoted token is empty only when the stream
        // has ended.
        if (token[0] == 0)
            KX_THROW(KxErr::NotFound);  // the end of the stream
    }
}

void KxXStream::ReadWord(void* buffer, uint32_t size, char* terminator, bool quoted)
{
    if (size == 0)
        KX_THROW(KxErr::BufferTooSmall);
    TextSink sink(buffer);
    uint32_t i = 0;
    bool inQuotes = false;
    unsigned char byte = 0;

    for (;;) {
        if (!ReadByte(byte)) {
            sink.End(i);
            if (terminator != nullptr && !inQuotes)
                *terminator = 0;
            return;
        }
        if (!inQuotes) {
            if (IsSeparator(byte)) {
                // Separators before the token are skipped, zero bytes included; only one that
                // follows the token is reported in terminator.
                if (i == 0)
                    continue;
                sink.End(i);
                if (terminator != nullptr)
                    *terminator = static_cast<char>(byte);
                return;
            }
            // A quote opens a quoted token only as its first byte; later in a token it is an
            // ordinary byte.
            inQuotes = quoted && i == 0 && byte == '"';
            sink.Put(i++, byte);
            // The byte just stored was within bounds; this test keeps a place for the zero. With
            // size 4, "abc" fits and a fourth byte throws.
            if (i >= size)
                KX_THROW(KxErr::BufferTooSmall);
            continue;
        }

        // Inside a quoted token: separators belong to it.
        if (byte == 0) {
            sink.End(i);
            return;
        }
        if (byte == '"') {
            // The closing quote and the zero need places i and i + 1. With size 4, a quoted single
            // letter fits exactly: i is 2 and 2 + 2 is not above 4. The caller's terminator is
            // left untouched on this path.
            if (!sink.Drops() && i + 2 > size)
                KX_THROW(KxErr::BufferTooSmall);
            sink.Put(i, byte);
            sink.End(i + 1);
            return;
        }
        // ReadByte overwrites the backslash with the byte after it, so that byte is stored without
        // being tested as a quote or a zero.
        if (byte == '\\' && !ReadByte(byte)) {
            sink.End(i);  // the stream ended right after the backslash
            return;
        }
        sink.Put(i++, byte);
        if (!sink.Drops() && i >= size)
            KX_THROW(KxErr::BufferTooSmall);
    }
}

bool KxXStream::ReadLine(void* buffer, uint32_t size)
{
    TextSink sink(buffer);
    if (size == 0) {
        if (!sink.Drops())
            KX_THROW(KxErr::BufferTooSmall);
        return true;  // nothing to skip with this size
    }
    uint32_t i = 0;

    // A failing read or give-back ends the line; the failure is only passed
    // on when nothing of the line was read.
    auto endsLine = [&i](auto&& step) -> bool {
        try {
            step();
            return false;
        } catch (...) {
            if (i == 0)
                throw;
            return true;
        }
    };

    for (;;) {
        unsigned char byte = 0;
        bool gotByte = false;
        // A failed read after at least one byte ends the line like the end of the stream does, and
        // the bytes read so far are kept.
        if (endsLine([&] { gotByte = ReadByte(byte); }) || !gotByte || byte == 0) {
            sink.End(i);
            return true;
        }
        if (byte == '\r' || byte == '\n') {
            sink.End(i);
            // The other line-break byte belongs to this line end; anything
            // else is given back.
            const unsigned char partner = byte == '\r' ? '\n' : '\r';
            endsLine([&] {
                unsigned char next = 0;
                if (ReadByte(next) && next != partner)
                    SetPosition(-1, kKxSeekRelative);
            });
            return true;
        }
        sink.Put(i++, byte);
        // With size 4, "abc" and its line break fit, while a fourth text byte throws. When
        // skipping "abcd\n" with size 4, the first call returns false and the next one takes the
        // break and returns true.
        if (i >= size) {
            if (!sink.Drops())
                KX_THROW(KxErr::BufferTooSmall);
            return false;
        }
    }
}

void KxXStream::WriteString(const char* text)
{
    if (text == nullptr)
        return;
    const size_t length = std::strlen(text);
    // The text is never split. At line length 80 and column 75, 5 bytes still fit and 6 start a
    // new line; writing the break through Write sets the column back to 0.
    if (mLineLength != 0 && mColumn + length > mLineLength)
        Write("\n", 1, nullptr);
    Write(text, static_cast<uint32_t>(length), nullptr);
}

void KxXStream::Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vPrintf(format, args);
    va_end(args);
}

void KxXStream::vPrintf(const char* format, va_list args)
{
    const KxString text = KxString::vsprintf(format, args);
    // The formatted text goes out as one piece, so the wrapping test sees its full length, up to a
    // first zero byte.
    WriteString(text.c_str());
}

void KxXStream::WriteStr(const KxString& text)
{
    Write(text.c_str(), static_cast<uint32_t>(text.length()), nullptr);
}

void KxXStream::SetLineLength(uint32_t length)
{
    // The column is not reset, so wrapping goes on from the last value counted.
    mLineLength = length;
}

uint32_t KxXStream::GetColumn()
{
    return mColumn;
}
