// The stream on a file named by a KxFileSpec.
#ifndef KXFILE_H
#define KXFILE_H

#include <cstdint>
#include <cstdio>

#include "KxArray.h"
#include "KxFileName.h"
#include "KxStdStream.h"

// A file is closed (no handle, mode 0), open, or pending: an Open without
// mustOpen that found no file keeps the asked mode, and the next access
// opens again with mustOpen, so it either finds the file or fails with
// error 12. Close clears the mode: a closed file is never opened again
// behind the caller's back.
class KxFile : public KxStream {
public:
    KxFile();
    ~KxFile() override;  // closes; never throws
    KxFile(const KxFile&) = delete;
    KxFile& operator=(const KxFile&) = delete;

    void* Cast(const char* name) override;
    const char* GetTypeName() const override;
    KxString GetName() const override;  // "KxFile", a tab, the full name

    // Fewer bytes than asked, or none, at the end of the file; a failed read
    // is error 16.
    void Read(void* buffer, uint32_t size, uint32_t* count) override;
    // Fewer bytes written than asked is error 17.
    void Write(const void* buffer, uint32_t size, uint32_t* count) override;
    void SetPosition(int64_t offset, eKxFileSeekMode mode) override;
    int64_t GetPosition() override;
    bool IsPositionable() override;

    // Takes effect at the next open; an open handle is not affected.
    void SetSpec(const KxFileSpec& spec);
    KxFileSpec GetSpec() const;
    // Does nothing while open. Without a file: error 12 when mustOpen, else
    // the mode is kept for the next access.
    void Open(eKxFileAccess access, bool unused, bool mustOpen);
    // Closes; data that cannot be written out (disk full) is error 17, after
    // which the file is closed all the same.
    void Close();
    int64_t Length();
    bool IsOpen() const;

    // From the current position: n bytes, or the rest of the file when n is
    // 0 or not less than what remains.
    KxString ReadKxString(uint32_t n);
    KxArray<char> ReadData(uint32_t n);
    void WriteString(const KxString& text);

private:
    // Opens again with mustOpen when the remembered mode allows the access.
    void ReopenFor(bool reading, bool writing);
    void RequireHandle();
    uint32_t CountToRead(uint32_t n);
    // A stdio stream open for update needs a seek between reading and
    // writing.
    void SwitchDirection(int direction);

    FILE* mHandle;
    KxFileSpec mSpec;
    int32_t mAccess;  // eKxFileAccess, 0 while closed
    int mLastDirection;
};

#endif
