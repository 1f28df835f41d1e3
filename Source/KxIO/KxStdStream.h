// The byte-stream base of the core library and the standard-error stream.
//
// Every stream is a reference-counted KxObject, shared by reference count and
// released with Delete(). The file and filter streams build on KxStream too.
#ifndef KXSTDSTREAM_H
#define KXSTDSTREAM_H

#include <cstdint>

#include "KxObject.h"

// Access mode of a stream; 0 is the remembered mode of a closed file.
enum eKxFileAccess : int32_t {
    kKxFileRead = 1,       // read an existing file
    kKxFileWrite = 2,      // create or truncate, then write
    kKxFileReadWrite = 3,  // read and write; created when missing
};

enum eKxFileSeekMode : int32_t {
    kKxSeekFromStart = 0,  // the offset is the new position
    kKxSeekFromEnd = 1,    // the offset counts back from the end
    kKxSeekRelative = 2,   // the offset is added to the current position
};

// Abstract byte stream. Byte counts are 32-bit; positions are 64-bit.
class KxStream : public KxObject {
public:
    void* Cast(const char* name) override;
    const char* GetTypeName() const override;
    KxString GetName() const override;  // "KxStream", not the object's name

    // Reads up to size bytes; the number read goes to count when not null.
    virtual void Read(void* buffer, uint32_t size, uint32_t* count) = 0;
    // Writes size bytes; the number written goes to count when not null.
    virtual void Write(const void* buffer, uint32_t size, uint32_t* count) = 0;
    virtual void SetPosition(int64_t offset, eKxFileSeekMode mode) = 0;
    virtual int64_t GetPosition() = 0;
    // True when SetPosition(0, kKxSeekRelative) returns without a KxError.
    virtual bool IsPositionable();
};

// A write-only stream on the process's standard output channels; it only
// counts the bytes that pass, which is also its position.
class KxStdStream : public KxStream {
public:
    KxStdStream();
    ~KxStdStream() override;

    void SetPosition(int64_t offset, eKxFileSeekMode mode) override;  // error 18
    int64_t GetPosition() override;                                   // bytes written so far

protected:
    int64_t mBytesWritten;
};

// Standard error, flushed after every write: the default debug output.
class KxStdErrStream : public KxStdStream {
public:
    KxStdErrStream();
    ~KxStdErrStream() override;

    void Read(void* buffer, uint32_t size, uint32_t* count) override;  // error 18
    // Counts all size bytes (and adds size to *count), prints them up to the
    // first zero byte.
    void Write(const void* buffer, uint32_t size, uint32_t* count) override;

    void Open(eKxFileAccess access);  // only kKxFileWrite is accepted
    void Close();
    // The text and its terminating zero: the zero is counted, not printed.
    void Write(const char* text);
};

// A stream that hands on what it holds when asked to; the debug output
// flushes it after every line.
class KxFlushFileStream : public KxStream {
public:
    void* Cast(const char* name) override;
    const char* GetTypeName() const override;

    virtual void Flush() = 0;
};

// A stream that writes everything it is given to two streams (either may be
// null). It holds one reference to each.
class KxDupStream : public KxStream {
public:
    // handOver: take over the caller's references instead of adding new ones.
    KxDupStream(KxStream* stream1, KxStream* stream2, bool handOver);
    ~KxDupStream() override;
    KxDupStream(const KxDupStream&) = delete;
    KxDupStream& operator=(const KxDupStream&) = delete;

    void* Cast(const char* name) override;
    const char* GetTypeName() const override;

    void Read(void* buffer, uint32_t size, uint32_t* count) override;  // error 18
    void Write(const void* buffer, uint32_t size, uint32_t* count) override;
    void SetPosition(int64_t offset, eKxFileSeekMode mode) override;  // error 18
    int64_t GetPosition() override;                                   // bytes written so far

    KxStream* GetStream1() const { return mStream1; }
    KxStream* GetStream2() const { return mStream2; }

private:
    KxStream* mStream1;
    KxStream* mStream2;
    int64_t mBytesWritten;
};

#endif
