// KWindowD3D9: construction, the small settings and queries, pixel shaders.
#include "engine/render/d3d9/KWindowD3D9.h"

#include <algorithm>
#include <cstring>

#include "engine/render/KInputState.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KThread.h"
#include "engine/render/d3d9/KD3DLog.h"
#include "engine/render/d3d9/KPixelShader.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/PixelShader.h"
#include "platform/window/Display.h"
#include "platform/window/MessagePump.h"

namespace pw = platform::window;
namespace d3d = platform::d3d9;


// The order fixes the index i used by _bTextureFormat, _bTargetFormat, kProbedFormatNames and the
// isTextureFormatSupported and isTargetFormatSupported queries.
const d3d::Format KWindowD3D9::kProbedFormats[kProbedFormatCount] = {
    d3d::Format::X1R5G5B5, d3d::Format::R5G6B5,   d3d::Format::A1R5G5B5, d3d::Format::A4R4G4B4,
    d3d::Format::R8G8B8,   d3d::Format::X8R8G8B8, d3d::Format::A8R8G8B8};

const char* const KWindowD3D9::kProbedFormatNames[kProbedFormatCount] = {
    "X1R5G5B5", "R5G6B5", "A1R5G5B5", "A4R4G4B4", "R8G8B8", "X8R8G8B8", "A8R8G8B8"};

namespace {

// Empty by default, in which case sleepMs falls back to KThread::sleep.
KWindowD3D9::Sleeper g_sleeper;

// Texture memory in KB, rounded up.
int kilobytesRoundedUp(uint32_t nBytes) { return static_cast<int>((uint64_t{nBytes} + 1023) / 1024); }

}  // namespace

// Each Direct3D window names its back-end in the log lines of its window, pictures and batches.
KWindowD3D9::KWindowD3D9(bool bDepthBuffer) : _bDepthBuffer(bDepthBuffer) { d3dlog::setPrefix("D3D9"); }

KWindowD3D9::~KWindowD3D9() {
    _lpEventCallback = nullptr;
    _lpMessageHook = nullptr;
    cleanUp();
    // The platform's current window is cleared only while it still points at this one.
    if (KPlatform::getCurrentWindow() == this) KPlatform::setCurrentWindow(nullptr);
}

void KWindowD3D9::setSleeper(Sleeper sleeper) { g_sleeper = std::move(sleeper); }

void KWindowD3D9::sleepMs(uint32_t nMilliseconds) {
    if (g_sleeper)
        g_sleeper(nMilliseconds);
    else
        KThread::sleep(nMilliseconds);
}

void KWindowD3D9::pauseMs(uint32_t nMilliseconds) { sleepMs(nMilliseconds); }

const char* KWindowD3D9::logPrefix() const { return d3dlog::prefix(); }

bool KWindowD3D9::captureBackBuffer(int nWidth, int nHeight, KImageBuffer* lpImage) {
    return getBackBufferAsImage(nWidth, nHeight, lpImage);
}

// ---------------------------------------------------------------- settings and queries

void KWindowD3D9::setMinimumRequirements(int nTextureSize, int nVideoMemoryBytes, bool bRenderTargets) {
    _nMinTextureSize = nTextureSize;
    _nMinVideoMemory = nVideoMemoryBytes;
    // Render-target support is stored as 1 when required and 0 otherwise.
    _nRequirements = bRenderTargets ? 1 : 0;
}

bool KWindowD3D9::isHardwareAccelerated() { return true; }

// Bytes become kilobytes rounded up. Example: 1025 bytes gives 2.
int KWindowD3D9::getVideoMemory() { return kilobytesRoundedUp(_nTextureMemory); }

int KWindowD3D9::getFreeTextureMemory() {
    // Returns 0 when there is no device.
    return _lpDevice ? kilobytesRoundedUp(_lpDevice->getAvailableTextureMem()) : 0;
}

// Either pointer may be null. Before creation both sizes are 0, and the call still returns true.
bool KWindowD3D9::getMaxTextureSize(int* lpWidth, int* lpHeight) {
    if (lpWidth) *lpWidth = _nMaxTextureWidth;
    if (lpHeight) *lpHeight = _nMaxTextureHeight;
    return true;
}

bool KWindowD3D9::supportsNonSquareTextures() { return _bNonSquareTextures; }

// ---------------------------------------------------------------- back-end interface

bool KWindowD3D9::isTextureFormatSupported(int i) const {
    // An index outside 0 to 6 gives false instead of reading past the arrays.
    return i >= 0 && i < kProbedFormatCount && _bTextureFormat[i];
}

bool KWindowD3D9::isTargetFormatSupported(int i) const {
    return i >= 0 && i < kProbedFormatCount && _bTargetFormat[i];
}

void KWindowD3D9::beginTargetView(int nViewWidth, int nViewHeight, int nTargetWidth, int nTargetHeight) {
    _nViewWidth = nViewWidth;
    _nViewHeight = nViewHeight;
    _nTargetWidth = nTargetWidth;
    _nTargetHeight = nTargetHeight;
    _bRenderingToTarget = true;
}

void KWindowD3D9::endTargetView() {
    // Both the view size and the target size go back to the game size.
    _nViewWidth = _nTargetWidth = _nGameWidth;
    _nViewHeight = _nTargetHeight = _nGameHeight;
    _bRenderingToTarget = false;
}

// ---------------------------------------------------------------- pixel shaders

void KWindowD3D9::setPixelShader(KPixelShader* lpShader) {
    // The shader is recorded even when it has no device shader, in which case apply sets nothing.
    _lpPixelShader = lpShader;
    if (lpShader)
        lpShader->apply();
    else
        KPixelShader::applyNone();
}

// This goes through KPixelShader, so the constant reaches the device bound there and is dropped
// while none is bound.
void KWindowD3D9::setPixelShaderConstant(int nRegister, const float* lpValues) {
    KPixelShader::setConstant(nRegister, lpValues);
}

int32_t KWindowD3D9::ShaderDevice::createPixelShader(const uint32_t* lpTokens, ShaderHandle* lpShader) {
    d3d::Device* lpDevice = _window._lpDevice;
    // Without a device, *lpShader is left as it was; KPixelShader::create then nulls its own
    // handle on the non-zero result.
    if (!lpDevice) return d3d::kInvalidCall;
    d3d::PixelShader* lpCreated = nullptr;
    const d3d::Result nResult = lpDevice->createPixelShader(lpTokens, &lpCreated);
    *lpShader = d3d::succeeded(nResult) ? lpCreated : nullptr;
    // Any success code becomes 0, matching the non-zero-is-failure test in KPixelShader::create.
    return d3d::succeeded(nResult) ? 0 : nResult;
}

void KWindowD3D9::ShaderDevice::releasePixelShader(ShaderHandle hShader) {
    // The handle is the device shader returned by createPixelShader, cast back.
    if (hShader) static_cast<d3d::PixelShader*>(hShader)->release();
}

void KWindowD3D9::ShaderDevice::setPixelShader(ShaderHandle hShader) {
    if (_window._lpDevice) _window._lpDevice->setPixelShader(static_cast<d3d::PixelShader*>(hShader));
}

void KWindowD3D9::ShaderDevice::setPixelShaderConstant(int nRegister, const float* lpValues) {
    // Negative registers are dropped; one register of four floats is set.
    if (_window._lpDevice && nRegister >= 0)
        _window._lpDevice->setPixelShaderConstantF(static_cast<uint32_t>(nRegister), lpValues, 1);
}
