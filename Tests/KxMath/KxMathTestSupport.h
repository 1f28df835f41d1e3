// Helpers shared by the vector, matrix and transform tests.
#ifndef KXMATHTESTSUPPORT_H
#define KXMATHTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "KxObject.h"
#include "KxStdStream.h"
#include "KxIO/KxCaptureStream.h"
#include "KxIO/KxTextTestStream.h"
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

// Expects fn to throw a KxError with the given code.
inline void ExpectKxError(uint32_t code, const std::function<void()>& fn)
{
    EXPECT_EQ(code, kxtest::ErrorCodeOf(fn));
}

#endif
