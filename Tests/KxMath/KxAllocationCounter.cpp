// The test program's operator new and delete, which count the allocations
// made on a thread while an AllocationCounter lives there.
//
// They stand alone in this file: where a caller's code can see that new
// takes its memory from malloc and delete gives it back with free, g++
// inlines them and warns about a free of memory that came from new
// (-Wmismatched-new-delete). Elsewhere every allocation is a plain call of
// these operators, matched pair by pair. The aligned and nothrow forms stay
// the library's: the nothrow ones call the forms below, the aligned ones
// use their own matching allocation.
#include <cstdlib>
#include <new>

#include "KxMath/KxMathTestSupport.h"

namespace {
thread_local long tAllocations = 0;
thread_local int tCounting = 0;
}  // namespace

void* operator new(std::size_t size)
{
    if (tCounting)
        ++tAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

AllocationCounter::AllocationCounter()
{
    tAllocations = 0;
    ++tCounting;
}

AllocationCounter::~AllocationCounter()
{
    --tCounting;
}

long AllocationCounter::Count() const
{
    return tAllocations;
}
