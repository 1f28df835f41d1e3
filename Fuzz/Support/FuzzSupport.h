// Helpers shared by the fuzz targets.
#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <cstdlib>

namespace kxfuzz {

// A broken property stops the run; the fuzzer keeps the input that broke it.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace kxfuzz

#endif
