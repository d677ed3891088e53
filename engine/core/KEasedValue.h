#pragma once
#include <cstdint>

#include "engine/core/KEaseCurve.h"

// A float that moves from a start to an end value over a time along an easing curve,
// after an optional delay. Times are milliseconds; the owner advances it with move().
class KEasedValue {
public:
    // Reads 0 and counts as completed until started.
    KEasedValue() = default;

    void start(float fStart, float fEnd, double fDelay, double fDuration, int32_t nCurve);
    void move(double fStep);

    float getValue() const { return _fCurrent; }
    bool isCompleted() const { return _bCompleted; }

    // f(t) of a curve, in 32-bit floats.
    static float ease(int32_t nCurve, float t);

private:
    float _fStart = 0;
    float _fEnd = 0;
    float _fCurrent = 0;
    double _fDelay = 0;
    double _fDuration = 0;  // 0 once the movement completes
    double _fElapsed = 0;
    int32_t _nCurve = K_EASE_LINEAR;
    bool _bCompleted = true;
};
