// Helpers shared by the fuzz targets.
#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <cstdlib>

#include "KxDebug.h"

namespace kxfuzz {

// A broken property stops the run; the fuzzer keeps the input that broke it.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Rejected input raises errors by the thousand: keep their log lines quiet.
inline void QuietErrorLog()
{
    KxSetDebugActiveImpl(3, false);
}

}  // namespace kxfuzz

#endif
