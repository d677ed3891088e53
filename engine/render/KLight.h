#pragma once
#include <cstdint>

// One light of the fixed 3D pipeline, as KWindow::setLight takes it.
struct KLight {
    int32_t nType;  // 1 directional, any other value a point light
    float fDiffuse[4];  // r, g, b, a
    float fPosition[3];
    float fDirection[3];
    float fConstantAttenuation;
    float fLinearAttenuation;
    float fQuadraticAttenuation;
};
