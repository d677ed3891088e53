#pragma once
#include <memory>

#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d8/Types.h"

namespace platform::d3d8 {
class Device;
class Direct3D;
}  // namespace platform::d3d8

// The game window of the Direct3D 8 back-end. It is the Direct3D 9 window over the Direct3D 8
// front of the device stand-in, with what Direct3D 8 does differently:
// - its presentation parameters: copied frames in full screen, and a window that presents
//   without vertical sync and is therefore paced to the desktop's refresh rate when the
//   frame rate is not capped;
// - a full-screen window that is no longer in front stops drawing, releases what the reset
//   needs, is minimised, and is brought back by the device-loss path of the next flips;
// - in full screen the flip waits for the GPU by locking a corner of the back buffer, as
//   Direct3D 8 has no event query;
// - pixel-shader constants are ignored;
// - log lines start with "D3D8: ".
// The pictures, batches and shaders are the Direct3D 9 back-end's (KGraphicD3D, KBatchD3D),
// which reach this window as the current one.
class KWindowD3D : public KWindowD3D9 {
public:
    explicit KWindowD3D(bool bDepthBuffer);
    ~KWindowD3D() override;

    // The Direct3D 8 presentation parameters of the last creation, mode switch or frame-rate
    // change (getPresentParams gives what the device underneath was handed).
    const platform::d3d8::PresentParameters& getPresentParams8() const { return _presentParams8; }
    platform::d3d8::Device* getDevice8() const { return _lpDevice8.get(); }

    void setPixelShaderConstant(int nRegister, const float* lpValues) override;

protected:
    int apiVersion() const override { return 8; }
    bool openDirect3D() override;
    platform::d3d9::Result createDeviceObject(SDL_Window* lpWindow, uint32_t nFlags) override;
    void applyPresentationMode() override;
    platform::d3d9::Result resetDevice() override;
    platform::d3d9::Result testDevice() override;
    int pacingRate() const override;
    void leaveFullScreenBehind() override;
    void waitForGpu(bool bPresented) override;
    void releaseApiFronts() override;
    uint32_t viewClearFlags() override;

private:
    void syncPresentParams8();

    platform::d3d8::PresentParameters _presentParams8{};
    std::unique_ptr<platform::d3d8::Direct3D> _lpD3D8;
    std::unique_ptr<platform::d3d8::Device> _lpDevice8;
};
