/*
 * Animates one float: start resets every field, and move spends each step on the remaining delay
 * first, then adds it to the elapsed time and maps elapsed over duration through ease between the
 * start and end values.
 */
#include "engine/core/KEasedValue.h"

#include <cmath>
#include <numbers>

void KEasedValue::start(float fStart, float fEnd, double fDelay, double fDuration, int32_t nCurve) {
    _fStart = fStart;
    _fEnd = fEnd;
    _fCurrent = fStart;
    _fDelay = fDelay;
    _fDuration = fDuration;
    _fElapsed = 0;
    _nCurve = nCurve;
    _bCompleted = false;
}

void KEasedValue::move(double fStep) {
    if (!(fStep > 0)) fStep = 0;  // negative steps (and NaN) count as none
    // A step shorter than the delay only shortens it: delay 100 and step 30 leave 70, with the
    // value unchanged.
    if (_fDelay > 0 && fStep < _fDelay) {
        _fDelay -= fStep;
        return;
    }
    // Once the delay is over the whole step counts as movement.
    _fDelay = 0;
    if (_fElapsed + fStep < _fDuration) {
        _fElapsed += fStep;
    } else {
        // Reaching the duration zeroes it, so the end value is set exactly; a zero duration
        // completes on the first move past the delay.
        _fElapsed = _fDuration;
        _bCompleted = true;
        _fDuration = 0;
    }
    if (_fDuration > 0) {
        float t = static_cast<float>(_fElapsed / _fDuration);
        _fCurrent = _fStart + (_fEnd - _fStart) * ease(_nCurve, t);
    } else {
        _fCurrent = _fEnd;
    }
}

float KEasedValue::ease(int32_t nCurve, float t) {
    switch (nCurve) {
        case K_EASE_IN: return 1.0f - sinf((1.0f - t) * std::numbers::pi_v<float> / 2.0f);
        case K_EASE_OUT: return sinf(t * std::numbers::pi_v<float> / 2.0f);
        case K_EASE_IN_OUT: return (1.0f - cosf(t * std::numbers::pi_v<float>)) / 2.0f;
        default: return t;
    }
}
