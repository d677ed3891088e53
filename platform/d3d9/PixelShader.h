#pragma once
// A pixel shader object: made, selected and released like Direct3D's, never executed (the
// fixed-function stages always draw).
#include "platform/d3d9/DeviceChild.h"

namespace platform::d3d9 {

class PixelShader final : public DeviceChild {
public:
    explicit PixelShader(Device* device) : DeviceChild(device, true) {}

private:
    ~PixelShader() override;
};

}  // namespace platform::d3d9
