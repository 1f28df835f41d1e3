// Conversions to narrower integers that saturate instead of wrapping: a value
// beyond the target range becomes the range's nearest end.
#pragma once

#include <algorithm>
#include <cstdint>

inline int32_t KxClampToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Truncates toward zero; NaN gives 0.
inline int64_t KxTruncateToInt64(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 9.2e18)
        return INT64_MAX;
    if (value <= -9.2e18)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

inline int32_t KxTruncateToInt32(double value)
{
    return KxClampToInt32(KxTruncateToInt64(value));
}
