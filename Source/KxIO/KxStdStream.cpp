/*
 * Supplies the defaults of the stream base and two write-only streams: one prints to standard
 * error, the other repeats each write on two streams. Both keep a running byte count that serves
 * as their position, and both refuse to read or seek. A Cast compares the name with its own class
 * name and then hands it to the parent's Cast.
 */
#include "KxStdStream.h"

#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------- KxStream

void* KxStream::Cast(const char* name)
{
    if (StringsEqual(name, "KxStream"))
        return this;
    return KxObject::Cast(name);
}

const char* KxStream::GetTypeName() const
{
    return "KxStream";
}

KxString KxStream::GetName() const
{
    return KxString("KxStream");
}

// The probe is a move by zero, which asks for no change of position. KxStdStream and KxDupStream
// inherit it and throw from SetPosition, so they answer false. Only a KxError means "no"; an
// exception of another type passes through.
bool KxStream::IsPositionable()
{
    try {
        SetPosition(0, kKxSeekRelative);
        return true;
    } catch (const KxError&) {
        return false;
    }
}

// ------------------------------------------------------------- KxStdStream

KxStdStream::KxStdStream() : mBytesWritten(0) {}

KxStdStream::~KxStdStream() = default;

void KxStdStream::SetPosition(int64_t, eKxFileSeekMode)
{
    KX_THROW(KxErr::FileAccessErr);
}

int64_t KxStdStream::GetPosition()
{
    return mBytesWritten;
}

// ---------------------------------------------------------- KxStdErrStream

KxStdErrStream::KxStdErrStream() = default;

KxStdErrStream::~KxStdErrStream() = default;

void KxStdErrStream::Read(void*, uint32_t, uint32_t*)
{
    KX_THROW(KxErr::FileAccessErr);
}

void KxStdErrStream::Write(const void* buffer, uint32_t size, uint32_t* count)
{
    // Counting comes before the buffer test, so a null buffer or a text cut at a zero byte still
    // counts with its full size.
    mBytesWritten += size;
    if (count != nullptr)
        *count += size;  // adds to what the caller counted so far
    if (buffer == nullptr || size == 0)
        return;
    // Printed as text: up to the first zero byte.
    const char* text = static_cast<const char*>(buffer);
    // strnlen stops at size, so the buffer needs no terminating zero. The four bytes 'a', 'b', 0,
    // 'c' print as "ab".
    const size_t printable = strnlen(text, size);
    if (printable > 0)
        fwrite(text, 1, printable, stderr);
    fflush(stderr);
}

void KxStdErrStream::Open(eKxFileAccess access)
{
    if (access != kKxFileWrite)
        KX_THROW(KxErr::FileAccessErr);
}

void KxStdErrStream::Close() {}

void KxStdErrStream::Write(const char* text)
{
    if (text == nullptr)
        return;
    // The text "ab" goes on as 3 bytes: the position moves by 3 and two characters are printed.
    Write(text, static_cast<uint32_t>(strlen(text) + 1), nullptr);
}

// ------------------------------------------------------- KxFlushFileStream

void* KxFlushFileStream::Cast(const char* name)
{
    if (StringsEqual(name, "KxFlushFileStream"))
        return this;
    return KxStream::Cast(name);
}

const char* KxFlushFileStream::GetTypeName() const
{
    return "KxFlushFileStream";
}

// ------------------------------------------------------------- KxDupStream

KxDupStream::KxDupStream(KxStream* stream1, KxStream* stream2, bool handOver)
    : mStream1(stream1), mStream2(stream2), mBytesWritten(0)
{
    // The destructor calls Delete once for each non-null stream, so each needs a reference of its
    // own. With handOver the caller must bring both, even when the two arguments are the same
    // stream.
    if (!handOver) {
        if (mStream1 != nullptr)
            mStream1->NewRef();
        if (mStream2 != nullptr)
            mStream2->NewRef();
    }
}

KxDupStream::~KxDupStream()
{
    if (mStream1 != nullptr)
        mStream1->Delete();
    if (mStream2 != nullptr)
        mStream2->Delete();
}

void* KxDupStream::Cast(const char* name)
{
    if (StringsEqual(name, "KxDupStream"))
        return this;
    return KxStream::Cast(name);
}

const char* KxDupStream::GetTypeName() const
{
    return "KxDupStream";
}

void KxDupStream::Read(void*, uint32_t, uint32_t*)
{
    KX_THROW(KxErr::FileAccessErr);
}

void KxDupStream::Write(const void* buffer, uint32_t size, uint32_t* count)
{
    // When the first stream throws, the second gets nothing and mBytesWritten stays as it was.
    if (mStream1 != nullptr)
        mStream1->Write(buffer, size, nullptr);
    if (mStream2 != nullptr)
        mStream2->Write(buffer, size, nullptr);
    mBytesWritten += size;
    if (count != nullptr)
        *count = size;
}

void KxDupStream::SetPosition(int64_t, eKxFileSeekMode)
{
    KX_THROW(KxErr::FileAccessErr);
}

int64_t KxDupStream::GetPosition()
{
    return mBytesWritten;
}
