// The text stream: reads tokens and lines from an attached stream and writes
// text to it, optionally wrapping lines after a given length.
#ifndef KXXSTREAM_H
#define KXXSTREAM_H

#include <cstdarg>
#include <cstdint>

#include "KxFilter.h"
#include "KxString.h"

// Every byte read is one Read of one byte on the attached stream: the text
// stream keeps no read-ahead of its own, so the attached stream's position is
// always the position after the last byte taken.
//
// Separators between tokens are the bytes 0, tab, line feed, carriage return
// and space; every other byte (128 to 255 too) belongs to a token.
class KxXStream : public KxFilter {
public:
    // handOver: take over the caller's reference instead of adding one. A
    // null stream is allowed.
    KxXStream(KxStream* stream, bool handOver);
    ~KxXStream() override;

    // Passed to the attached stream; without one, error 8.
    void Read(void* buffer, uint32_t size, uint32_t* count) override;
    void SetPosition(int64_t offset, eKxFileSeekMode mode) override;
    int64_t GetPosition() override;
    // Passed to the attached stream (dropped without one); keeps the column
    // while a line length is set.
    void Write(const void* buffer, uint32_t size, uint32_t* count) override;
    // Forgets the saved positions: they belong to the old stream.
    void Attach(KxStream* stream, bool handOver) override;

    // The next byte as 0 to 255; -1 at the end of the stream or when reading
    // fails (the failure is not passed on).
    virtual int ReadChar();
    // A stack of at most 10 read positions; error 5 when full or empty.
    virtual void SavePosition();
    virtual void RestorePosition();
    // Reads tokens (up to 99 bytes) until one equals the word and leaves the
    // stream behind it and its terminator. Error 9 when the stream ends first
    // or a token cannot be read; error 3 for a null word.
    virtual void Search(const char* word);
    // Reads the next token into the buffer (null: read and drop it), at most
    // size - 1 bytes and a zero byte, else error 6. The separator that ended
    // the token goes to terminator (0 when the stream ended). With quoted, a
    // token that begins with a double quote runs to the closing quote and
    // keeps both quotes; a backslash in it takes the next byte as it is. An
    // empty token shows the end of the stream.
    virtual void ReadWord(void* buffer, uint32_t size, char* terminator, bool quoted);
    // Reads the rest of the line (up to CR, LF, CR LF, LF CR, a zero byte or
    // the end of the stream) into the buffer; error 6 when it does not fit in
    // size - 1 bytes. Without a buffer the line is skipped, but at most size
    // bytes of it: the result is false only when it stopped after skipping
    // size bytes, so a caller skipping a line of any length loops until it is
    // true.
    virtual bool ReadLine(void* buffer, uint32_t size);
    // Starts a new line first when the text would pass the line length.
    virtual void WriteString(const char* text);
    virtual void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // At most 4093 characters of the formatted text ("C" number formats).
    virtual void vPrintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // The string's bytes, without the line-length test.
    virtual void WriteStr(const KxString& text);
    // 0 switches line wrapping off.
    virtual void SetLineLength(uint32_t length);
    // Bytes written since the last line break (kept while a line length is set).
    virtual uint32_t GetColumn();

private:
    static constexpr int kMaxSavedPositions = 10;

    KxStream* RequireStream();
    // One byte from the attached stream; false at its end.
    bool ReadByte(unsigned char& byte);
    void UpdateColumn(const unsigned char* bytes, uint32_t size);

    int64_t mSavedPositions[kMaxSavedPositions];
    int32_t mDepth;
    uint32_t mColumn;
    uint32_t mLineLength;
};

#endif
