#pragma once
// State shared by every Direct3D 9 picture: the bound window and device, the device-state
// cache, the render-target stack, the batch screen mapping and the list of live pictures.
// Only the picture sources include this.
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/core/KLock.h"
#include "engine/core/KObjectList.h"
#include "engine/render/KPictureMath.h"
#include "engine/render/d3d9/KGraphicD3D9.h"

struct KGraphicD3D9::Shared {
    KWindowD3D9* lpWindow = nullptr;
    platform::d3d9::Device* lpDevice = nullptr;
    std::thread::id deviceThread;
    platform::d3d9::Surface* lpBackBuffer = nullptr;
    platform::d3d9::Surface* lpWindowDepth = nullptr;

    // Device-state cache. An empty entry makes the next draw set the device state. The
    // filter and blend entries are emptied by setters that a loader thread may call.
    bool bTextureKnown = false;
    platform::d3d9::Texture* lpTexture = nullptr;
    float fDivU = 1, fDivV = 1;
    std::atomic<int> nFilter{-1};
    std::atomic<int> nSrcBlend{-1};
    std::atomic<int> nDstBlend{-1};
    int nAddress = -1;
    int nAlphaBlend = -1;
    bool bWorldSet = false;  // a draw left a world transform other than the identity

    KGraphicD3D9* targets[kTargetStackDepth] = {};  // open render targets, the top first
    ScreenMapping mapping{false, 1.0f, 0.0f, 0.0f};
    KMatrix identity{};

    // Pictures may be made on a loader thread (the banks do), so the list has a lock.
    KObjectList pictures;
    KLock picturesLock;
};

namespace kgraphicd3d9 {

using kpicture::toInt;

// A colour component as the device byte: x 255 truncated toward zero, low eight bits kept.
inline uint32_t channel(float f) {
    const float v = f * 255.0f;
    if (!(v == v)) return 0;
    const double d = std::trunc(static_cast<double>(v));
    const int64_t n = d > 9.0e15 ? 0 : (d < -9.0e15 ? 0 : static_cast<int64_t>(d));
    return static_cast<uint32_t>(n) & 0xFFu;
}

inline uint32_t packColor(float r, float g, float b, float a) {
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace kgraphicd3d9
