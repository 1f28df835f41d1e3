// Helpers shared by the test programs.
#ifndef KXTESTSUPPORT_H
#define KXTESTSUPPORT_H

#include <cstdint>
#include <utility>

#include "KxObject.h"

namespace kxtest {

// The code of the KxError that body throws; 0 when it throws none.
template <class Body>
uint32_t ErrorCodeOf(Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (const KxError& error) {
        return error.GetCode();
    }
    return 0;
}

}  // namespace kxtest

#endif
