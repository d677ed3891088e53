#pragma once
#include <cstdint>

// Easing curves of KEasedValue: f(t) for t from 0 to 1. Any other value behaves as linear.
enum KEaseCurve : int32_t {
    K_EASE_LINEAR = 0,  // t
    K_EASE_IN = 1,      // 1 - sin((1 - t) pi / 2)
    K_EASE_OUT = 2,     // sin(t pi / 2)
    K_EASE_IN_OUT = 3,  // (1 - cos(t pi)) / 2
};
