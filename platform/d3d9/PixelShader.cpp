/*
 * Its destructor has the device forget this shader.
 */
#include "platform/d3d9/PixelShader.h"

#include "platform/d3d9/Device.h"

namespace platform::d3d9 {

PixelShader::~PixelShader() { device_->forget(this); }

}  // namespace platform::d3d9
