#pragma once
// Everything the device remembers between calls, with Direct3D's defaults.
#include <cstddef>
#include <cstdint>

#include "platform/d3d9/Types.h"
#include "platform/d3d9/VertexLayout.h"

namespace platform::d3d9 {

class Texture;
class Surface;
class VertexBuffer;
class PixelShader;

struct DeviceState {
    static constexpr size_t kRenderStates = static_cast<size_t>(RenderState::Count);
    static constexpr size_t kStageStates = static_cast<size_t>(TextureStageState::Count);
    static constexpr size_t kSamplerStates = static_cast<size_t>(SamplerState::Count);

    uint32_t renderStates[kRenderStates];
    uint32_t stages[kMaxTextureStages][kStageStates];
    uint32_t samplers[kMaxTextureStages][kSamplerStates];
    Texture* textures[kMaxTextureStages];
    Matrix transforms[3];  // by TransformType
    Viewport viewport;
    VertexLayout layout;  // of the current vertex format
    VertexBuffer* stream;
    uint32_t streamOffset, streamStride;
    Light lights[kMaxLights];
    bool lightEnabled[kMaxLights];
    Material material;
    Surface* renderTarget;
    Surface* depthStencil;
    PixelShader* pixelShader;

    // Direct3D's defaults; depth testing is on when the device has a depth buffer.
    void setDefaults(bool depthBuffer, uint32_t targetWidth, uint32_t targetHeight);

    uint32_t rs(RenderState state) const { return renderStates[static_cast<size_t>(state)]; }
    uint32_t tss(uint32_t stage, TextureStageState state) const {
        return stages[stage][static_cast<size_t>(state)];
    }
    uint32_t ss(uint32_t stage, SamplerState state) const {
        return samplers[stage][static_cast<size_t>(state)];
    }
    const Matrix& transform(TransformType type) const { return transforms[static_cast<size_t>(type)]; }
    // A stage takes part while it and every stage before it have a colour operation.
    bool stageEnabled(uint32_t stage) const;
};

}  // namespace platform::d3d9
