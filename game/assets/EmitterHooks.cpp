#include "game/assets/EmitterHooks.h"

EmitterHooks g_EmitterHooks;

float EmitterQuality() {
    if (!g_EmitterHooks.lpEffectQuality) return 1.0f;
    float fQuality = g_EmitterHooks.lpEffectQuality();
    if (!(fQuality > 0.0f)) return 0.0f;  // also a value that is not a number
    return fQuality < 1.0f ? fQuality : 1.0f;
}
