// Helpers shared by the vector, matrix and transform tests.
#ifndef KXMATHTESTSUPPORT_H
#define KXMATHTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "KxObject.h"
#include "KxStdStream.h"
#include "KxTestSupport.h"

// Counts the heap allocations (operator new) made on the calling thread
// while an AllocationCounter lives. Defined in KxAllocationCounter.cpp.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    long Count() const;
};

// A positionable stream over a byte string held in memory.
class MemoryStream : public KxStream {
public:
    explicit MemoryStream(std::string text = std::string()) : mText(std::move(text)) {}

    void Read(void* buffer, uint32_t size, uint32_t* count) override
    {
        uint32_t n = 0;
        if (mPosition < mText.size()) {
            const size_t left = mText.size() - mPosition;
            n = static_cast<uint32_t>(left < size ? left : size);
            std::memcpy(buffer, mText.data() + mPosition, n);
            mPosition += n;
        }
        if (count)
            *count = n;
    }
    void Write(const void* buffer, uint32_t size, uint32_t* count) override
    {
        mText.replace(mPosition, size, static_cast<const char*>(buffer), size);
        mPosition += size;
        ++writes;
        if (count)
            *count = size;
    }
    void SetPosition(int64_t offset, eKxFileSeekMode mode) override
    {
        int64_t target = offset;
        if (mode == kKxSeekRelative)
            target = static_cast<int64_t>(mPosition) + offset;
        else if (mode == kKxSeekFromEnd)
            target = static_cast<int64_t>(mText.size()) - offset;
        if (target < 0 || target > static_cast<int64_t>(mText.size()))
            throw KxError(14, nullptr, __FILE__, __LINE__, 0);
        mPosition = static_cast<size_t>(target);
    }
    int64_t GetPosition() override { return static_cast<int64_t>(mPosition); }

    const std::string& Text() const { return mText; }
    size_t Position() const { return mPosition; }
    int writes = 0;

private:
    std::string mText;
    size_t mPosition = 0;
};

// Collects what is written to it (the debug output in the tests).
class CaptureStream : public KxStream {
public:
    void Read(void*, uint32_t, uint32_t* count) override
    {
        if (count)
            *count = 0;
    }
    void Write(const void* buffer, uint32_t size, uint32_t* count) override
    {
        text.append(static_cast<const char*>(buffer), size);
        if (count)
            *count = size;
    }
    void SetPosition(int64_t, eKxFileSeekMode) override {}
    int64_t GetPosition() override { return static_cast<int64_t>(text.size()); }

    std::string text;
};

// Expects fn to throw a KxError with the given code.
inline void ExpectKxError(uint32_t code, const std::function<void()>& fn)
{
    EXPECT_EQ(code, kxtest::ErrorCodeOf(fn));
}

#endif
