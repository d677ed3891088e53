/*
 * Fills a device's state with Direct3D's defaults and answers whether a texture stage takes part
 * in drawing. setDefaults writes the render states it lists, every stage and sampler, the
 * transforms, viewport, stream, lights, material and shader. It sizes the viewport from the target
 * it is given. stageEnabled walks the stage chain from stage 0.
 */
#include "platform/d3d9/DeviceState.h"

#include <cstring>

namespace platform::d3d9 {
namespace {

// Turns an enum into the uint32_t the state arrays hold and compare against.
template <typename E>
uint32_t u(E value) {
    return static_cast<uint32_t>(value);
}

Matrix identity() {
    // Matrix{} zeroes every element, so only the diagonal needs setting.
    Matrix m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

}  // namespace

// Render states not named here keep whatever value the array already held.
void DeviceState::setDefaults(bool depthBuffer, uint32_t targetWidth, uint32_t targetHeight) {
    auto setRs = [this](RenderState state, uint32_t value) {
        renderStates[static_cast<size_t>(state)] = value;
    };
    setRs(RenderState::AlphaBlendEnable, 0);
    setRs(RenderState::SrcBlend, u(Blend::One));
    setRs(RenderState::DestBlend, u(Blend::Zero));
    setRs(RenderState::DitherEnable, 0);
    setRs(RenderState::SpecularEnable, 0);
    setRs(RenderState::Lighting, 1);
    setRs(RenderState::ColorVertex, 1);
    // Depth testing starts on only when the device has a depth buffer.
    setRs(RenderState::ZEnable, depthBuffer ? 1 : 0);
    setRs(RenderState::ZWriteEnable, 1);
    setRs(RenderState::CullMode, u(Cull::CounterClockwise));
    setRs(RenderState::Ambient, 0);

    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage) {
        uint32_t* s = stages[stage];
        // Only stage 0 starts active, modulating texture by current colour and taking alpha from
        // the texture; later stages start disabled, which ends the chain at stage 1.
        s[u(TextureStageState::ColorOp)] = u(stage == 0 ? TextureOp::Modulate : TextureOp::Disable);
        s[u(TextureStageState::ColorArg1)] = u(TextureArg::Texture);
        s[u(TextureStageState::ColorArg2)] = u(TextureArg::Current);
        s[u(TextureStageState::AlphaOp)] = u(stage == 0 ? TextureOp::SelectArg1 : TextureOp::Disable);
        s[u(TextureStageState::AlphaArg1)] = u(TextureArg::Texture);
        s[u(TextureStageState::AlphaArg2)] = u(TextureArg::Current);
        // Stage n reads texture coordinate set n by default.
        s[u(TextureStageState::TexCoordIndex)] = stage;
        uint32_t* sm = samplers[stage];
        sm[u(SamplerState::MagFilter)] = u(TextureFilter::Point);
        sm[u(SamplerState::MinFilter)] = u(TextureFilter::Point);
        sm[u(SamplerState::MipFilter)] = u(TextureFilter::None);
        sm[u(SamplerState::AddressU)] = u(TextureAddress::Wrap);
        sm[u(SamplerState::AddressV)] = u(TextureAddress::Wrap);
        textures[stage] = nullptr;
    }
    for (Matrix& m : transforms) m = identity();
    // The whole target with the full depth range, for a 640×480 target 0, 0, 640, 480, 0 to 1.
    viewport = Viewport{0, 0, targetWidth, targetHeight, 0.0f, 1.0f};
    layout = VertexLayout{};
    stream = nullptr;
    streamOffset = streamStride = 0;
    for (uint32_t i = 0; i < kMaxLights; ++i) {
        // Each light defaults to a white directional light along +Z, and every light starts
        // disabled.
        lights[i] = Light{};
        lights[i].type = LightType::Directional;
        lights[i].diffuse = ColorValue{1.0f, 1.0f, 1.0f, 0.0f};
        lights[i].direction = Vector3{0.0f, 0.0f, 1.0f};
        lightEnabled[i] = false;
    }
    material = Material{};
    pixelShader = nullptr;
}

// A stage counts only if no stage up to and including it has ColorOp Disable. With the defaults,
// stage 0 is enabled and stage 1 is not. Stages at or past kMaxTextureStages return false.
bool DeviceState::stageEnabled(uint32_t stage) const {
    for (uint32_t s = 0; s <= stage && s < kMaxTextureStages; ++s)
        if (tss(s, TextureStageState::ColorOp) == u(TextureOp::Disable)) return false;
    return stage < kMaxTextureStages;
}

}  // namespace platform::d3d9
