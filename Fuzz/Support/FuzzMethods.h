// The evaluation methods a fuzz target tries: the window's three, the
// numbers beside them and the ends of the 32-bit range, any of which the
// library can send. A byte picks one by its top three bits.
#ifndef FUZZMETHODS_H
#define FUZZMETHODS_H

#include <cstdint>
#include <limits>

#include "KxScorePanel.h"

namespace kxfuzz {

inline int32_t MethodOf(uint8_t byte)
{
    static const int32_t kMethods[] = {kKxMethodIso12647_2,
                                       -1,
                                       kKxMethodIso12647_7,
                                       std::numeric_limits<int32_t>::min(),
                                       kKxMethodOrvoCertification,
                                       kKxMethodOrvoCertification + 1,
                                       std::numeric_limits<int32_t>::max(),
                                       -2};
    return kMethods[byte >> 5];
}

}  // namespace kxfuzz

#endif
