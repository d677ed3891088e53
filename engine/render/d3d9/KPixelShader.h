#pragma once
#include <cstdint>

#include "engine/core/KObjectList.h"
#include "engine/core/KObjectListable.h"
#include "engine/render/d3d9/KPixelShaderDevice.h"

class KWindow;

// A pixel shader of the Direct3D 9 back-end, kept alive across device loss: every shader is
// listed from construction to destruction, and the window releases and recreates the device
// objects of all of them around a reset. Main thread only.
class KPixelShader : public KObjectListable {
public:
    // lpTokens: the 32-bit words of a compiled shader, or null; they are not copied and must
    // outlive the shader.
    explicit KPixelShader(const uint32_t* lpTokens = nullptr);
    ~KPixelShader();
    KPixelShader(const KPixelShader&) = delete;
    KPixelShader& operator=(const KPixelShader&) = delete;

    // (Re)creates the device shader from the tokens; false without tokens or device.
    bool create();
    void release();
    // Makes this the device's current pixel shader, when it has a device shader.
    void apply();
    bool hasDeviceShader() const { return _hShader != nullptr; }

    // The device gets no pixel shader.
    static void applyNone();
    static void setConstant(int nRegister, const float* lpValues);
    // Records the window and device the shaders use; at creation and after every reset.
    static void bindDevice(KWindow* lpWindow, KPixelShaderDevice* lpDevice);
    static void releaseAll();
    static void restoreAll();

private:
    KPixelShaderDevice::ShaderHandle _hShader = nullptr;  // null when not created
    const uint32_t* _lpTokens;
};

// Every live KPixelShader, oldest first.
extern KObjectList g_PixelShaderList;
