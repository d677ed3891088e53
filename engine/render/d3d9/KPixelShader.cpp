/*
 * Lists every pixel shader from construction to destruction and sends all device work through the
 * one device interface recorded by bindDevice. Because of this, releaseAll and restoreAll can drop
 * and rebuild every shader's device object around a reset. Calls that reach the device are skipped
 * while none is bound.
 */
#include "engine/render/d3d9/KPixelShader.h"
#include "engine/render/d3d9/KD3DLog.h"

#include "engine/core/KPlatform.h"

KObjectList g_PixelShaderList;

namespace {

KWindow* g_lpShaderWindow = nullptr;
KPixelShaderDevice* g_lpShaderDevice = nullptr;

}  // namespace

KPixelShader::KPixelShader(const uint32_t* lpTokens) : _lpTokens(lpTokens) { g_PixelShaderList.append(this); }

KPixelShader::~KPixelShader() {
    release();
    g_PixelShaderList.remove(this);
}

bool KPixelShader::create() {
    if (!_lpTokens || !g_lpShaderDevice) return false;
    // Releasing first means recreating never leaves the old device shader behind.
    release();
    const int32_t nResult = g_lpShaderDevice->createPixelShader(_lpTokens, &_hShader);
    // Any non-zero result is a device failure; the handle is nulled, so hasDeviceShader stays
    // false.
    if (nResult != 0) {
        _hShader = nullptr;
        d3dlog::write("CreatePixelShader returned 0x%X, ERROR", static_cast<unsigned>(nResult));
        return false;
    }
    return true;
}

void KPixelShader::release() {
    if (!_hShader) return;
    // Without a device, the handle is forgotten without a release.
    if (g_lpShaderDevice) g_lpShaderDevice->releasePixelShader(_hShader);
    _hShader = nullptr;
}

void KPixelShader::apply() {
    if (_hShader && g_lpShaderDevice) g_lpShaderDevice->setPixelShader(_hShader);
}

void KPixelShader::applyNone() {
    if (g_lpShaderDevice) g_lpShaderDevice->setPixelShader(nullptr);
}

void KPixelShader::setConstant(int nRegister, const float* lpValues) {
    if (g_lpShaderDevice && lpValues) g_lpShaderDevice->setPixelShaderConstant(nRegister, lpValues);
}

void KPixelShader::bindDevice(KWindow* lpWindow, KPixelShaderDevice* lpDevice) {
    g_lpShaderWindow = lpWindow;
    g_lpShaderDevice = lpDevice;
}

void KPixelShader::releaseAll() {
    KPixelShader* lpShader;
    for (bool bMore = g_PixelShaderList.getFirst(lpShader); bMore; bMore = g_PixelShaderList.getNext(lpShader))
        lpShader->release();
}

// Shaders without tokens stay without a device shader.
void KPixelShader::restoreAll() {
    KPixelShader* lpShader;
    for (bool bMore = g_PixelShaderList.getFirst(lpShader); bMore; bMore = g_PixelShaderList.getNext(lpShader))
        lpShader->create();
}
