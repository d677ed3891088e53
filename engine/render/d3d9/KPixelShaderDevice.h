#pragma once
#include <cstdint>

// The four device calls pixel shaders make. The Direct3D 9 window hands pixel shaders an
// implementation over its device; tests hand them a fake.
class KPixelShaderDevice {
public:
    // A device pixel-shader object; only the device knows what it is.
    using ShaderHandle = void*;

    virtual ~KPixelShaderDevice() = default;
    // Creates a shader from compiled tokens; 0 on success, else the device's result code.
    virtual int32_t createPixelShader(const uint32_t* lpTokens, ShaderHandle* lpShader) = 0;
    virtual void releasePixelShader(ShaderHandle hShader) = 0;
    // Null leaves the device without a pixel shader.
    virtual void setPixelShader(ShaderHandle hShader) = 0;
    // One constant register of four floats.
    virtual void setPixelShaderConstant(int nRegister, const float* lpValues) = 0;
};
