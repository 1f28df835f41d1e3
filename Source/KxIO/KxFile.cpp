/*
 * Puts the stream interface on a stdio FILE opened through KxMacOpenFile. Transfers, Length and
 * the position calls begin alike: ReopenFor opens a pending file if its remembered mode allows the
 * access, then RequireHandle throws when there is still no handle. Read and Write go on through
 * SwitchDirection, which does the flush or seek that stdio demands between opposite transfers,
 * with mLastDirection carrying the state from call to call. Error texts quote errno, so it is
 * saved before another call can change it.
 */
#include "KxFile.h"

#include <cerrno>
#include <cstdint>
#include <memory>

#include "KxMacTools.h"
#include "KxObject.h"

namespace {

enum Direction { kNone = 0, kReading = 1, kWriting = 2 };

bool AllowsReading(int32_t access)
{
    return access == kKxFileRead || access == kKxFileReadWrite;
}

bool AllowsWriting(int32_t access)
{
    return access == kKxFileWrite || access == kKxFileReadWrite;
}

// Errors that carry a text carry no source position.
[[noreturn]] void ThrowText(uint32_t code, const KxString& text)
{
    throw KxError(code, text.c_str(), nullptr, 0, 0);
}

}  // namespace

KxFile::KxFile() : mHandle(nullptr), mAccess(0), mLastDirection(kNone) {}

KxFile::~KxFile()
{
    try {
        Close();
    } catch (...) {
        // The error has been logged and recorded as the last error when it
        // was made; a destructor must not throw it.
    }
}

void* KxFile::Cast(const char* name)
{
    if (StringsEqual(name, "KxFile"))
        return this;
    return KxStream::Cast(name);
}

const char* KxFile::GetTypeName() const
{
    return "KxFile";
}

KxString KxFile::GetName() const
{
    return KxString("KxFile\t") + mSpec.GetFullName();
}

void KxFile::SetSpec(const KxFileSpec& spec)
{
    mSpec = spec;
}

KxFileSpec KxFile::GetSpec() const
{
    return mSpec;
}

// When a required open fails, the throw comes before mAccess is set. A pending file therefore
// stays pending and the next access tries again, while a closed one stays closed.
void KxFile::Open(eKxFileAccess access, bool, bool mustOpen)
{
    if (mHandle != nullptr)
        return;
    mHandle = KxMacOpenFile(mSpec, access);
    // Only meaningful when the open failed; building the name below could already overwrite errno.
    const int error = errno;
    mLastDirection = kNone;
    if (mHandle == nullptr && mustOpen) {
        const KxString name = mSpec.GetFullName();
        if (AllowsWriting(access))
            ThrowText(
                KxErr::FileNotOpen,
                KxString::printf("FileNotOpen (for writing, errno=%d): %s", error, name.c_str()));
        if (access == kKxFileRead)
            ThrowText(
                KxErr::FileNotOpen,
                KxString::printf("FileNotOpen (for reading, errno=%d): %s", error, name.c_str()));
        ThrowText(KxErr::FileNotOpen, KxString("FileNotOpen: ") + name);
    }
    mAccess = access;
}

void KxFile::Close()
{
    FILE* handle = mHandle;
    const bool wasWritable = AllowsWriting(mAccess);
    // The members are cleared before fclose can fail, so even after a throw the object counts as
    // closed and a second Close, as from the destructor, does nothing. A pending mode is dropped
    // here too.
    mHandle = nullptr;
    mAccess = 0;
    mLastDirection = kNone;
    if (handle == nullptr)
        return;
    // fclose writes out what stdio still holds: a full disk shows up here.
    if (fclose(handle) != 0 && wasWritable) {
        const int error = errno;
        ThrowText(KxErr::FileWriteFailed, KxString::printf("FileWriteFailed (close, errno=%d): %s",
                                                           error, mSpec.GetFullName().c_str()));
    }
}

bool KxFile::IsOpen() const
{
    return mHandle != nullptr;
}

// Both flags false stands for an access that fits either mode, as in Length. Open returns at once
// when a handle exists, so this only acts on a pending file.
void KxFile::ReopenFor(bool reading, bool writing)
{
    const bool allowed = (reading && AllowsReading(mAccess)) ||
                         (writing && AllowsWriting(mAccess)) ||
                         (!reading && !writing && mAccess != 0);
    if (allowed)
        Open(static_cast<eKxFileAccess>(mAccess), false, true);
}

void KxFile::RequireHandle()
{
    if (mHandle == nullptr)
        KX_THROW(KxErr::FileNotOpen);
}

void KxFile::SwitchDirection(int direction)
{
    if (mLastDirection == kWriting && direction != kWriting) {
        // If the flush fails, the throw skips the assignment at the end: mLastDirection stays
        // kWriting and the next switch to reading flushes again.
        if (fflush(mHandle) != 0) {
            const int error = errno;
            clearerr(mHandle);
            ThrowText(KxErr::FileWriteFailed,
                      KxString::printf("FileWriteFailed (flush, errno=%d): %s", error,
                                       mSpec.GetFullName().c_str()));
        }
    } else if (mLastDirection == kReading && direction == kWriting) {
        // Gives up stdio's read-ahead: after reading 10 bytes of a larger buffered block, the next
        // write lands at offset 10.
        fseeko(mHandle, 0, SEEK_CUR);  // not seekable: nothing buffered to give back
    }
    mLastDirection = direction;
}

void KxFile::Read(void* buffer, uint32_t size, uint32_t* count)
{
    if (buffer == nullptr)
        KX_THROW(KxErr::ArgErr);
    ReopenFor(true, false);
    RequireHandle();
    SwitchDirection(kReading);

    // Items of one byte make the result a byte count. It is stored before the error check, so a
    // caller gets the partial count even when the read throws.
    const size_t done = fread(buffer, 1, size, mHandle);
    if (count != nullptr)
        *count = static_cast<uint32_t>(done);
    // Fewer bytes at the end of the file are fine; a failed read is not.
    if (done < size && ferror(mHandle)) {
        const int error = errno;
        clearerr(mHandle);
        ThrowText(
            KxErr::FileReadFailed,
            KxString::printf("FileReadFailed (%ld/%ld, errno=%d): %s", static_cast<long>(done),
                             static_cast<long>(size), error, mSpec.GetFullName().c_str()));
    }
}

void KxFile::Write(const void* buffer, uint32_t size, uint32_t* count)
{
    if (buffer == nullptr)
        KX_THROW(KxErr::ArgErr);
    ReopenFor(false, true);
    RequireHandle();
    SwitchDirection(kWriting);

    // A full count only means that stdio took the bytes; a full disk can still show up in a later
    // flush or in Close.
    const size_t done = fwrite(buffer, 1, size, mHandle);
    if (count != nullptr)
        *count = static_cast<uint32_t>(done);
    if (done < size) {
        const int error = errno;
        clearerr(mHandle);
        ThrowText(
            KxErr::FileWriteFailed,
            KxString::printf("FileWriteFailed (%ld/%ld, errno=%d): %s", static_cast<long>(done),
                             static_cast<long>(size), error, mSpec.GetFullName().c_str()));
    }
}

// Measures by seeking to the end and back, so the caller's position is unchanged. Buffered writes
// are counted, because fseeko writes them out first.
int64_t KxFile::Length()
{
    ReopenFor(false, false);
    RequireHandle();
    mLastDirection = kNone;  // every seek below ends a direction

    const off_t position = ftello(mHandle);
    if (position < 0 || fseeko(mHandle, 0, SEEK_END) != 0)
        KX_THROW(KxErr::FileLengthFailed);
    const off_t length = ftello(mHandle);
    if (fseeko(mHandle, position, SEEK_SET) != 0 || length < 0)
        KX_THROW(KxErr::FileLengthFailed);
    return length;
}

void KxFile::SetPosition(int64_t offset, eKxFileSeekMode mode)
{
    ReopenFor(false, false);
    RequireHandle();

    int result;
    switch (mode) {
    case kKxSeekFromStart:
        result = fseeko(mHandle, offset, SEEK_SET);
        break;
    case kKxSeekRelative:
        result = fseeko(mHandle, offset, SEEK_CUR);
        break;
    case kKxSeekFromEnd:
        // The offset counts backwards from the end: in a file of 100 bytes, 10 gives position 90
        // and 0 gives 100.
        result = fseeko(mHandle, Length() - offset, SEEK_SET);
        break;
    default:
        KX_THROW(KxErr::ArgErr);
    }
    mLastDirection = kNone;
    if (result != 0)
        KX_THROW(KxErr::FileSeekFailed);
}

int64_t KxFile::GetPosition()
{
    ReopenFor(false, false);
    RequireHandle();
    const off_t position = ftello(mHandle);
    if (position < 0)
        KX_THROW(KxErr::FilePosFailed);
    return position;
}

bool KxFile::IsPositionable()
{
    return true;
}

// With 100 bytes in the file and the position at 90, n = 4 gives 4, while n = 50 and n = 0 both
// give 10.
uint32_t KxFile::CountToRead(uint32_t n)
{
    int64_t remaining = Length() - GetPosition();
    // Behind the end nothing remains; counts are 32-bit.
    if (remaining < 0)
        remaining = 0;
    if (remaining > static_cast<int64_t>(UINT32_MAX))
        remaining = UINT32_MAX;
    const uint32_t rest = static_cast<uint32_t>(remaining);
    return n != 0 && n < rest ? n : rest;
}

KxString KxFile::ReadKxString(uint32_t n)
{
    const uint32_t asked = CountToRead(n);
    // Widened before the addition, since 4294967295 + 1 would wrap to 0 in 32 bits.
    std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(asked) + 1]);
    uint32_t got = 0;
    Read(bytes.get(), asked, &got);
    return KxString(bytes.get(), static_cast<long>(got < asked ? got : asked));
}

KxArray<char> KxFile::ReadData(uint32_t n)
{
    const uint32_t asked = CountToRead(n);
    if (asked > static_cast<uint32_t>(INT32_MAX))
        KX_THROW(KxErr::ArgErr);  // more than an array holds
    KxArray<char> data(static_cast<int>(asked));
    // An empty array has no storage, and Read refuses a missing buffer.
    uint32_t got = 0;
    Read(asked > 0 ? &data[0] : nullptr, asked, &got);
    if (got < asked)
        data.ReSize(static_cast<int>(got), -1);
    return data;
}

void KxFile::WriteString(const KxString& text)
{
    // Only the characters go out, without a terminating NUL or a length.
    Write(text.c_str(), static_cast<uint32_t>(text.length()), nullptr);
}
