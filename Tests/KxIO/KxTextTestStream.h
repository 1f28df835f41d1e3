// An in-memory stream for the stream tests and the text-stream fuzz target:
// it counts its Read and Write calls, can refuse to seek, and can fail when
// a read reaches a given byte. Writes replace the bytes at the position and
// extend the stream at its end.
#ifndef KXTEXTTESTSTREAM_H
#define KXTEXTTESTSTREAM_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "KxObject.h"
#include "KxStdStream.h"

class KxTextTestStream : public KxStream {
public:
    explicit KxTextTestStream(std::string bytes = std::string(), bool positionable = true)
        : mBytes(std::move(bytes)), mPositionable(positionable)
    {
    }

    void Read(void* buffer, uint32_t size, uint32_t* count) override
    {
        ++mReadCalls;
        if (mFailAt >= 0 && mPosition + size > static_cast<size_t>(mFailAt))
            throw KxError(KxErr::FileReadFailed, nullptr, nullptr, 0, KxError::kNoLog);
        const size_t n = std::min<size_t>(size, mBytes.size() - mPosition);
        if (n > 0)
            std::memcpy(buffer, mBytes.data() + mPosition, n);
        mPosition += n;
        if (count != nullptr)
            *count = static_cast<uint32_t>(n);
    }

    void Write(const void* buffer, uint32_t size, uint32_t* count) override
    {
        ++mWriteCalls;
        mBytes.replace(mPosition, std::min<size_t>(size, mBytes.size() - mPosition),
                       static_cast<const char*>(buffer), size);
        mPosition += size;
        if (count != nullptr)
            *count = size;
    }

    void SetPosition(int64_t offset, eKxFileSeekMode mode) override
    {
        if (!mPositionable)
            throw KxError(KxErr::FileAccessErr, nullptr, nullptr, 0, KxError::kNoLog);
        int64_t target = offset;
        if (mode == kKxSeekRelative)
            target = static_cast<int64_t>(mPosition) + offset;
        else if (mode == kKxSeekFromEnd)
            target = static_cast<int64_t>(mBytes.size()) - offset;
        if (target < 0 || target > static_cast<int64_t>(mBytes.size()))
            throw KxError(KxErr::FileSeekFailed, nullptr, nullptr, 0, KxError::kNoLog);
        mPosition = static_cast<size_t>(target);
    }

    int64_t GetPosition() override { return static_cast<int64_t>(mPosition); }

    // Reads that would take the byte at this index (or any later one) fail.
    void FailReadingAt(int64_t index) { mFailAt = index; }

    const std::string& Bytes() const { return mBytes; }
    int ReadCalls() const { return mReadCalls; }
    int WriteCalls() const { return mWriteCalls; }

private:
    std::string mBytes;
    size_t mPosition = 0;
    bool mPositionable;
    int64_t mFailAt = -1;
    int mReadCalls = 0;
    int mWriteCalls = 0;
};

#endif
