#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Float to integer conversions for values that may come from scene files: truncated toward
// zero, kept inside the target's range, NaN read as 0 (a plain cast of such a value is
// undefined).
inline int32_t SceneTruncInt(double f) {
    if (!(f == f)) return 0;
    if (f >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (f <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

inline int16_t SceneTruncShort(double f) {
    if (!(f == f)) return 0;
    if (f >= 32767.0) return 32767;
    if (f <= -32768.0) return -32768;
    return static_cast<int16_t>(f);
}
