#include "engine/render/d3d8/KWindowD3D.h"

#include "engine/render/d3d9/KD3DLog.h"
#include "platform/d3d8/Device.h"
#include "platform/d3d8/Direct3D.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Surface.h"
#include "platform/window/Display.h"
#include "platform/window/Window.h"

namespace d3d8 = platform::d3d8;
namespace d3d = platform::d3d9;
namespace pw = platform::window;

KWindowD3D::KWindowD3D(bool bDepthBuffer) : KWindowD3D9(bDepthBuffer) { d3dlog::setPrefix("D3D8"); }

// The clean-up runs here, where the Direct3D 8 objects are still this class's to release.
KWindowD3D::~KWindowD3D() { cleanUp(); }

bool KWindowD3D::openDirect3D() {
    _lpD3D8.reset(d3d8::Direct3D::create(d3d8::kSdkVersion));
    if (!_lpD3D8) return false;
    _lpD3D = _lpD3D8->base();
    _lpD3D->addRef();
    return true;
}

d3d::Result KWindowD3D::createDeviceObject(SDL_Window*, uint32_t nFlags) {
    syncPresentParams8();
    d3d8::Device* lpDevice = nullptr;
    const d3d::Result nResult = _lpD3D8->createDevice(d3d::kDefaultAdapter, d3d::DeviceType::Hardware, _hWnd, nFlags,
                                                      &_presentParams8, &lpDevice);
    if (d3d::failed(nResult)) return nResult;
    _lpDevice8.reset(lpDevice);
    _lpDevice = lpDevice->base();
    _lpDevice->addRef();
    return nResult;
}

// The shared code keeps the sizes, formats and mode in the Direct3D 9 record; the Direct3D 8
// record takes them from there before the device sees it.
void KWindowD3D::syncPresentParams8() {
    _presentParams8.backBufferWidth = _presentParams.backBufferWidth;
    _presentParams8.backBufferHeight = _presentParams.backBufferHeight;
    _presentParams8.backBufferFormat = _presentParams.backBufferFormat;
    _presentParams8.backBufferCount = 1;
    _presentParams8.multiSampleType = 0;
    _presentParams8.deviceWindow = nullptr;
    _presentParams8.windowed = _presentParams.windowed;
    _presentParams8.enableAutoDepthStencil = _presentParams.enableAutoDepthStencil;
    _presentParams8.autoDepthStencilFormat =
        _presentParams.enableAutoDepthStencil ? _presentParams.autoDepthStencilFormat : d3d::Format::Unknown;
    _presentParams8.flags = d3d8::kPresentFlagLockableBackBuffer;
    _presentParams8.fullScreenRefreshRate = 0;
}

// Full screen copies each frame on vertical sync, unless the frame rate is uncapped; a
// window keeps the default interval, which presents at once.
void KWindowD3D::applyPresentationMode() {
    syncPresentParams8();
    const bool bFullScreen = !_presentParams.windowed;
    _presentParams8.swapEffect =
        bFullScreen && _nMaxFrameRate >= 0 ? d3d8::SwapEffect::Copy : d3d8::SwapEffect::Discard;
    _presentParams8.fullScreenPresentationInterval =
        !bFullScreen ? d3d8::kPresentIntervalDefault
                     : (_nMaxFrameRate < 0 ? d3d8::kPresentIntervalImmediate : d3d8::kPresentIntervalOne);
    const d3d::PresentParameters device = d3d8::toDeviceParameters(_presentParams8);
    _presentParams.swapEffect = device.swapEffect;
    _presentParams.presentationInterval = device.presentationInterval;
}

d3d::Result KWindowD3D::resetDevice() {
    syncPresentParams8();
    return _lpDevice8->reset(&_presentParams8);
}

d3d::Result KWindowD3D::testDevice() { return _lpDevice8->testCooperativeLevel(); }

// A window presents without vertical sync, so an uncapped window is held to the desktop's rate.
int KWindowD3D::pacingRate() const {
    if (_nMaxFrameRate == 0 && !_bFullScreen) return pw::desktopMode().refreshRate;
    return _nMaxFrameRate;
}

// The device is lost while the full-screen window is behind: what a reset needs goes, the
// reset is tried (it fails until the window is back), and the window gets out of the way.
// The next flips reset the device once the window is in front again.
void KWindowD3D::leaveFullScreenBehind() {
    if (!_bFullScreen || !pw::isWindow(_hWnd) || pw::isForeground(_hWnd)) return;
    _bDeviceLost = true;
    if (_bQuit) return;
    endScene();
    releaseDeviceObjects();
    resetDevice();
    pw::minimize(_hWnd);
}

// Reading back the frame makes the CPU wait until the GPU has drawn it: the top-left 32 by 32
// pixels, or the whole buffer when a corner cannot be locked.
void KWindowD3D::waitForGpu(bool bPresented) {
    if (!bPresented || !_bFullScreen) return;
    d3d::Surface* lpBack = nullptr;
    if (d3d::failed(_lpDevice->getBackBuffer(0, 0, d3d::BackBufferType::Mono, &lpBack)) || !lpBack) return;
    const uint32_t nFlags = d3d8::toDeviceLockFlags(d3d8::kLockReadOnly | d3d8::kLockNoDirtyUpdate);
    const d3d::Rect corner{0, 0, 32, 32};
    d3d::LockedRect locked{};
    bool bLocked = d3d::succeeded(lpBack->lockRect(&locked, &corner, nFlags));
    if (!bLocked) bLocked = d3d::succeeded(lpBack->lockRect(&locked, nullptr, nFlags));
    if (bLocked) lpBack->unlockRect();
    lpBack->release();
}

// Direct3D 8 shaders take no constants from the window.
void KWindowD3D::setPixelShaderConstant(int, const float*) {}

// The colour, and the depth and stencil of the depth buffer in use when there is one: a
// clear naming a buffer that does not exist would fail whole and clear nothing.
uint32_t KWindowD3D::viewClearFlags() {
    uint32_t nFlags = d3d::kClearTarget;
    d3d::Surface* lpDepth = nullptr;
    if (d3d::failed(_lpDevice->getDepthStencilSurface(&lpDepth)) || !lpDepth) return nFlags;
    d3d::SurfaceDesc desc{};
    if (d3d::succeeded(lpDepth->getDesc(&desc))) {
        nFlags |= d3d::kClearZBuffer;
        if (desc.format == d3d::Format::D24S8 || desc.format == d3d::Format::D15S1 ||
            desc.format == d3d::Format::D24X4S4)
            nFlags |= d3d::kClearStencil;
    }
    lpDepth->release();
    return nFlags;
}

void KWindowD3D::releaseApiFronts() {
    _lpDevice8.reset();
    _lpD3D8.reset();
}
