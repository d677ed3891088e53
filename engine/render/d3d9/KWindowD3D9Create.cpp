// KWindowD3D9: window and device creation, the aspect correction, format choice, initial
// states and clean-up.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/d3d9/KD3DLog.h"
#include "engine/render/KInputState.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d9/KD3D9DeviceClients.h"
#include "engine/render/d3d9/KPixelShader.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Direct3D.h"
#include "platform/window/Display.h"
#include "platform/window/Input.h"
#include "platform/window/MessagePump.h"
#include "platform/window/QuitSignals.h"

namespace pw = platform::window;
namespace d3d = platform::d3d9;

namespace {

KWindowD3D9* g_lpCurrentWindow = nullptr;

// Only the two 8-bit-per-channel formats count as 32-bit. Every other back-buffer format, such as
// R5G6B5 or X1R5G5B5, is reported as a colour depth of 16.
bool is32BitFormat(d3d::Format format) { return format == d3d::Format::R8G8B8 || format == d3d::Format::X8R8G8B8; }

// Rounds up to whole mebibytes: 1 byte gives 1, 0x100000 gives 1, and 0x100001 gives 2. The sum is
// done in 64 bits so that a count near 4 GiB does not wrap around when 0xFFFFF is added.
uint32_t megabytesRoundedUp(uint32_t nBytes) { return static_cast<uint32_t>((uint64_t{nBytes} + 0xFFFFF) / 0x100000); }

}  // namespace

// Null until a creation gets past registering itself, and null again once that window's cleanUp
// runs.
KWindowD3D9* KWindowD3D9::getCurrent() { return g_lpCurrentWindow; }

bool KWindowD3D9::createGameWindow(int nWidth, int nHeight, int nDepth, bool bWindowed, const char* szTitle,
                                   const void*) {
    // Read before cleanUp and before any device exists; probeDevice replaces it with the device's
    // texture memory when this gives 0.
    const uint32_t nDirectDrawMemory = KPlatform::getVideoMemorySize();
    // Releases whatever an earlier creation on this object left behind, so a second call starts
    // from nothing.
    cleanUp();
    logLine("creating %dx%d game window (%s mode)", nWidth, nHeight, bWindowed ? "windowed" : "fullscreen");

    // The stand-in is linked in, so there is no library to load and no entry point to look up.
    if (!openDirect3D()) {
        d3dlog::write("failed to initialize Direct3D%d interface, ERROR", apiVersion());
        return failCreation(nullptr);
    }
    if (!registerWindowClass(windowClassName())) {
        logPlatformError();
        return failCreation("RegisterClassEx ERROR");
    }

    beginCreation(nWidth, nHeight, bWindowed, szTitle);
    _nRequestedDepth = _nColorDepth = nDepth;

    int nBufferWidth = nWidth, nBufferHeight = nHeight;
    const pw::DisplayMode desktop = pw::desktopMode();
    // The buffer size starts as the game size and may be changed to fit the desktop. The refresh
    // rate is taken from the same desktop mode.
    fitToDesktop(desktop.width, desktop.height, &nBufferWidth, &nBufferHeight);
    _nRefreshRate = desktop.refreshRate;

    if (!openWindow(nBufferWidth, nBufferHeight)) return failCreation("CreateWindowEx ERROR");

    d3d::DisplayMode mode{};
    // The adapter's current format becomes the default back-buffer format. Full-screen mode may
    // replace it below.
    _lpD3D->getAdapterDisplayMode(d3d::kDefaultAdapter, &mode);
    _nDesktopFormat = mode.format;
    setPresentParams(nBufferWidth, nBufferHeight);

    // Must run before createDevice, which looks in the adapter name that this fills.
    logAdapter();
    // The depth format is checked against the back-buffer format, so the full-screen format has to
    // be settled first.
    if (_bFullScreen) chooseFullScreenFormat();
    const int nDepthBits = _bDepthBuffer ? chooseDepthFormat() : 0;
    // A depth buffer was asked for and no candidate matched, so creation stops rather than going
    // on without depth.
    if (_bDepthBuffer && nDepthBits == 0) {
        d3dlog::write("couldn't find suitable depth buffer format for backbuffer format 0x%X, ERROR",
                            static_cast<unsigned>(_presentParams.backBufferFormat));
        return failCreation(nullptr);
    }
    if (!createDevice(nDepthBits)) return failCreation(nullptr);

    // Starts as the platform figure and leaves probeDevice as the figure the minimum-memory check
    // uses.
    uint32_t nMemory = nDirectDrawMemory;
    if (!probeDevice(nMemory)) return failCreation(nullptr);
    // Asked to end while the device was being made (a quit signal): the window is not shown,
    // and its first frames are not drawn (on a software driver they take longest).
    if (pw::endAsked()) return failCreation("asked to end while the window was being made: not shown");

    pw::show(_hWnd);
    pw::setFocus(_hWnd);

    // Setup order: fixed states, then the target view, then cleared buffers, then a viewport that
    // covers only the drawn area.
    setRenderStates();
    endTargetView();
    blankBuffers(0);
    const d3d::Result nViewport = setDrawnViewport();
    if (d3d::failed(nViewport)) {
        d3dlog::write("SetViewport returned 0x%X, ERROR", static_cast<unsigned>(nViewport));
        return failCreation(nullptr);
    }
    setViewTransform(0, 0, 0, 1, false);

    const bool bDrawnAreaClip = clipCursorToGame();
    // The window becomes current before its device clients are bound and before input is attached
    // to it.
    g_lpCurrentWindow = this;
    bindDeviceClients();
    KInputState::attachWindow(this);
    if (bDrawnAreaClip) mapPointer(true);
    KPlatform::setCurrentWindow(this);

    // Checked last, after everything is bound, because one test builds a render-target picture. A
    // failure still tears the whole window down.
    if (!checkMinimumRequirements(nMemory)) return failCreation(nullptr);

    d3dlog::write("game window successfully created, actual size is %dx%d", _nActualWidth,
                        _nActualHeight);
    // Frame timing restarts, pending messages are handled, and a scene is opened so that the first
    // frame can draw straight away.
    resetFrameTiming();
    processMessages();
    beginScene();
    return true;
}

// Logs the message (when given), releases what creation made and reports failure.
bool KWindowD3D9::failCreation(const char* szMessage) {
    // Every creation failure ends here. cleanUp releases whatever exists so far, and the window
    // class is unregistered so that a later attempt can register it again.
    if (szMessage) logLine("%s", szMessage);
    cleanUp();
    unregisterWindowClass(windowClassName());
    return false;
}

// The window is the drawn size, showing a back buffer of nBufferWidth by nBufferHeight.
bool KWindowD3D9::openWindow(int nBufferWidth, int nBufferHeight) {
    if (!openPlatformWindow(windowClassName(), true)) return false;
    // The back-buffer size is set on the window only after the window exists; if that step fails,
    // the platform error is logged.
    if (pw::setBackBufferSize(_hWnd, {nBufferWidth, nBufferHeight})) return true;
    logPlatformError();
    return false;
}

void KWindowD3D9::logAdapter() {
    // Starts empty, so if the identifier query fails the name matches nothing in createDevice.
    _szAdapterName[0] = 0;
    d3d::AdapterIdentifier id{};
    if (d3d::failed(_lpD3D->getAdapterIdentifier(d3d::kDefaultAdapter, 0, &id))) return;
    // The last byte of each text field is forced to zero so that logging and strnlen stop inside
    // the buffer.
    id.description[sizeof id.description - 1] = 0;
    id.driver[sizeof id.driver - 1] = 0;
    d3dlog::write("display adapter is '%s': vendor 0x%04X, device 0x%04X, subsystem 0x%08X",
                        id.description, id.vendorId, id.deviceId, id.subSysId);
    // Long descriptions are cut to fit _szAdapterName, leaving room for the terminator.
    const size_t nLength = strnlen(id.description, sizeof _szAdapterName - 1);
    std::memcpy(_szAdapterName, id.description, nLength);
    _szAdapterName[nLength] = 0;
    d3dlog::write("display driver is '%s'", id.driver);
}

bool KWindowD3D9::createDevice(int nDepthBits) {
    d3d::Caps caps{};
    const d3d::Result nCaps = _lpD3D->getDeviceCaps(d3d::kDefaultAdapter, d3d::DeviceType::Hardware, &caps);
    if (d3d::failed(nCaps)) {
        d3dlog::write("GetDeviceCaps returned 0x%X, ERROR", static_cast<unsigned>(nCaps));
        return false;
    }
    // Adapters whose name contains this text always get software vertex processing, whatever their
    // caps report.
    const bool bSoftwareOnly = std::strstr(_szAdapterName, "Mobile Intel(R) 965") != nullptr;
    // Hardware vertex processing is chosen only when the caps report some vertex processing
    // support and the adapter is not excluded by name.
    uint32_t nFlags = caps.vertexProcessingCaps != 0 && !bSoftwareOnly ? d3d::kCreateHardwareVertexProcessing
                                                                      : d3d::kCreateSoftwareVertexProcessing;
    auto* lpWindow = static_cast<SDL_Window*>(pw::nativeHandle(_hWnd));
    d3d::Result nResult = createDeviceObject(lpWindow, nFlags);
    // A failed hardware attempt is retried once with software vertex processing; a software
    // attempt is not retried.
    if (d3d::failed(nResult) && nFlags == d3d::kCreateHardwareVertexProcessing) {
        nFlags = d3d::kCreateSoftwareVertexProcessing;
        nResult = createDeviceObject(lpWindow, nFlags);
    }
    if (d3d::failed(nResult)) {
        // Cleared so that cleanUp does not try to release a device that was never made.
        _lpDevice = nullptr;
        if (apiVersion() == 8)
            d3dlog::write("CreateDevice returned 0x%08X for pixel format %d, ERROR", static_cast<unsigned>(nResult),
                          static_cast<int>(_presentParams.backBufferFormat));
        else
            d3dlog::write("CreateDevice returned 0x%08X, ERROR", static_cast<unsigned>(nResult));
        return false;
    }
    d3dlog::write("device created successfully");
    // Derived from the format the device was actually made with; for example, R5G6B5 gives 16.
    _nColorDepth = is32BitFormat(_presentParams.backBufferFormat) ? 32 : 16;
    if (_bFullScreen)
        d3dlog::write("switched to fullscreen mode, %dx%dx%d", _presentParams.backBufferWidth,
                            _presentParams.backBufferHeight, _nColorDepth);
    if (_bDepthBuffer) d3dlog::write("created %d bits depth buffer", nDepthBits);
    return true;
}

// Logs what the device offers; nMemory comes in as the total video memory (0 when unknown)
// and leaves as the figure the minimum requirement is checked against.
bool KWindowD3D9::probeDevice(uint32_t& nMemory) {
    d3d::DeviceCreationParameters creation{};
    _lpDevice->getCreationParameters(&creation);
    if (creation.behaviorFlags & d3d::kCreateHardwareVertexProcessing)
        d3dlog::write("display adapter uses hardware vertex processing");
    if (creation.behaviorFlags & d3d::kCreateSoftwareVertexProcessing)
        d3dlog::write("display adapter uses software vertex processing");

    d3d::Caps caps{};
    const d3d::Result nCaps = _lpDevice->getDeviceCaps(&caps);
    if (d3d::failed(nCaps)) {
        d3dlog::write("GetDeviceCaps returned 0x%X, ERROR", static_cast<unsigned>(nCaps));
        return false;
    }
    // Non-square textures count as supported when the square-only bit is clear.
    _bNonSquareTextures = (caps.textureCaps & d3d::kTextureCapsSquareOnly) == 0;
    _nMaxTextureWidth = static_cast<int>(caps.maxTextureWidth);
    _nMaxTextureHeight = static_cast<int>(caps.maxTextureHeight);
    d3dlog::write("non-square textures are %s", _bNonSquareTextures ? "supported" : "NOT supported");
    d3dlog::write("display adapter supports %dx%d textures", _nMaxTextureWidth, _nMaxTextureHeight);

    _nTextureMemory = _lpDevice->getAvailableTextureMem();
    // When the platform gave no figure (0), the device's available texture memory takes its place.
    if (nMemory == 0) nMemory = _nTextureMemory;
    d3dlog::write("%u bytes (%u MB) of VRAM available", nMemory, megabytesRoundedUp(nMemory));

    const d3d::Format backBuffer = _presentParams.backBufferFormat;
    // Each probed format gets one flag in _bTextureFormat and one in _bTargetFormat. The index
    // matches kProbedFormats and kProbedFormatNames, and every check is made against the current
    // back-buffer format.
    for (int i = 0; i < kProbedFormatCount; ++i) {
        _bTextureFormat[i] = d3d::succeeded(_lpD3D->checkDeviceFormat(
            d3d::kDefaultAdapter, d3d::DeviceType::Hardware, backBuffer, 0, d3d::ResourceType::Texture, kProbedFormats[i]));
        d3dlog::write("%s textures are %s", kProbedFormatNames[i],
                            _bTextureFormat[i] ? "supported" : "NOT supported");
    }
    for (int i = 0; i < kProbedFormatCount; ++i) {
        _bTargetFormat[i] = d3d::succeeded(_lpD3D->checkDeviceFormat(d3d::kDefaultAdapter, d3d::DeviceType::Hardware,
                                                                     backBuffer, d3d::kUsageRenderTarget,
                                                                     d3d::ResourceType::Texture, kProbedFormats[i]));
        d3dlog::write("%s render targets are %s", kProbedFormatNames[i],
                            _bTargetFormat[i] ? "supported" : "NOT supported");
    }
    // Only a failed caps query makes probing fail; an unsupported format just leaves its flag
    // false.
    return true;
}

bool KWindowD3D9::checkMinimumRequirements(uint32_t nMemory) {
    // A reported maximum of 0 skips the texture-size test. For example, a 2048 maximum against a
    // 4096 minimum fails.
    if (_nMaxTextureWidth > 0 && _nMaxTextureHeight > 0 &&
        (_nMaxTextureWidth < _nMinTextureSize || _nMaxTextureHeight < _nMinTextureSize)) {
        d3dlog::write("minimum requirement of %dx%d textures not met, ERROR", _nMinTextureSize,
                            _nMinTextureSize);
        return false;
    }
    const uint32_t nMinMemory = static_cast<uint32_t>(_nMinVideoMemory);
    // Memory of 0 means unknown and passes. The minimum is in bytes and is logged as rounded-up
    // MB, so 0x3000000 shows as 48.
    if (nMemory != 0 && nMemory < nMinMemory) {
        d3dlog::write("minimum requirement of %d MB of VRAM not met, ERROR",
                            static_cast<int>(megabytesRoundedUp(nMinMemory)));
        return false;
    }
    // Bit 0 asks for real render-target support, which is tested by making a 256x256 target
    // picture and deleting it again.
    if (_nRequirements & 1) {
        KGraphic* lpPicture = createRendererGraphic();
        // When no picture can be created, the render-target test is skipped and does not fail.
        if (lpPicture) {
            const bool bTargets = lpPicture->makeRenderTarget(256, 256, true, true, false);
            d3dlog::write("render targets are %s", bTargets ? "supported" : "NOT supported");
            delete lpPicture;
            if (!bTargets) {
                d3dlog::write("minimum requirement of render targets support not met, ERROR");
                return false;
            }
        }
    }
    return true;
}

void KWindowD3D9::chooseFullScreenFormat() {
    // A format counts as accepted when it can serve as both the display format and the back-buffer
    // format.
    auto accepted = [this](d3d::Format format) {
        return d3d::succeeded(_lpD3D->checkDeviceFormat(d3d::kDefaultAdapter, d3d::DeviceType::Hardware, format, 0,
                                                        d3d::ResourceType::Surface, format));
    };
    // This is used without any check when nothing preferred is accepted.
    d3d::Format chosen = d3d::Format::X1R5G5B5;
    // A 24 or 32-bit request tries X8R8G8B8, then R8G8B8, then R5G6B5, and the first one accepted
    // wins. Any other depth tries only R5G6B5.
    if (_nRequestedDepth == 24 || _nRequestedDepth == 32) {
        for (d3d::Format format : {d3d::Format::X8R8G8B8, d3d::Format::R8G8B8, d3d::Format::R5G6B5}) {
            if (accepted(format)) {
                chosen = format;
                break;
            }
        }
    } else if (accepted(d3d::Format::R5G6B5)) {
        chosen = d3d::Format::R5G6B5;
    }
    _presentParams.backBufferFormat = chosen;
}

int KWindowD3D9::chooseDepthFormat() {
    // When an auto depth-stencil is already enabled, this returns 0 at once and the present
    // parameters keep their earlier depth format.
    if (_presentParams.enableAutoDepthStencil) return 0;
    struct Candidate {
        int nBits;
        d3d::Format format;
    };
    // Tried in this order, so 16-bit D16 wins wherever it is accepted. The bit count returned for
    // D15S1 is 15.
    static constexpr Candidate kCandidates[] = {{16, d3d::Format::D16},   {15, d3d::Format::D15S1},
                                                {24, d3d::Format::D24X8}, {32, d3d::Format::D32},
                                                {24, d3d::Format::D24S8}, {24, d3d::Format::D24X4S4}};
    const d3d::Format backBuffer = _presentParams.backBufferFormat;
    for (const Candidate& candidate : kCandidates) {
        // A candidate must be usable as a depth-stencil for this back buffer and must also match
        // it as a render target.
        if (d3d::failed(_lpD3D->checkDeviceFormat(d3d::kDefaultAdapter, d3d::DeviceType::Hardware, backBuffer,
                                                  d3d::kUsageDepthStencil, d3d::ResourceType::Surface,
                                                  candidate.format)) ||
            d3d::failed(_lpD3D->checkDepthStencilMatch(d3d::kDefaultAdapter, d3d::DeviceType::Hardware, backBuffer,
                                                       backBuffer, candidate.format)))
            continue;
        // The first match turns on the auto depth-stencil, which is why a second call returns 0
        // without searching.
        _presentParams.autoDepthStencilFormat = candidate.format;
        _presentParams.enableAutoDepthStencil = true;
        return candidate.nBits;
    }
    return 0;
}

// Fresh parameters for creation: one back buffer of the desktop's format.
void KWindowD3D9::setPresentParams(int nBufferWidth, int nBufferHeight) {
    // Zeroing clears any depth-stencil settings left from an earlier creation, so
    // chooseDepthFormat searches again.
    _presentParams = {};
    _presentParams.backBufferWidth = static_cast<uint32_t>(nBufferWidth);
    _presentParams.backBufferHeight = static_cast<uint32_t>(nBufferHeight);
    _presentParams.backBufferFormat = _nDesktopFormat;
    _presentParams.backBufferCount = 1;
    _presentParams.windowed = !_bFullScreen;
    applyPresentationMode();
}

bool KWindowD3D9::openDirect3D() {
    _lpD3D = d3d::createDirect3D(d3d::kSdkVersion);
    return _lpD3D != nullptr;
}

d3d::Result KWindowD3D9::createDeviceObject(SDL_Window* lpWindow, uint32_t nFlags) {
    return _lpD3D->createDevice(d3d::kDefaultAdapter, d3d::DeviceType::Hardware, lpWindow, nFlags, &_presentParams,
                                &_lpDevice);
}

// Discarded at each present, on vertical sync unless the frame-rate setting turned it off.
void KWindowD3D9::applyPresentationMode() {
    _presentParams.swapEffect = d3d::SwapEffect::Discard;
    // A negative maximum frame rate turns vertical sync off. Zero or any positive value presents
    // once per refresh.
    _presentParams.presentationInterval =
        _nMaxFrameRate < 0 ? d3d::PresentInterval::Immediate : d3d::PresentInterval::One;
}

d3d::Result KWindowD3D9::resetDevice() { return _lpDevice->reset(&_presentParams); }

d3d::Result KWindowD3D9::testDevice() { return _lpDevice->testCooperativeLevel(); }

void KWindowD3D9::setRenderStates() {
    using d3d::RenderState;
    using d3d::TextureStageState;
    const uint32_t kCullNone = static_cast<uint32_t>(d3d::Cull::None);
    // Blending, dither, specular, lighting and depth testing and writing all start off; vertex
    // colours stay on and nothing is culled.
    for (RenderState state : {RenderState::AlphaBlendEnable, RenderState::DitherEnable, RenderState::SpecularEnable,
                              RenderState::Lighting, RenderState::ZEnable, RenderState::ZWriteEnable})
        _lpDevice->setRenderState(state, 0);
    _lpDevice->setRenderState(RenderState::ColorVertex, 1);
    _lpDevice->setRenderState(RenderState::CullMode, kCullNone);
    // Stage 0 alpha is the texture alpha times the vertex alpha. Stage 1 is disabled for both
    // colour and alpha, so stage 0's result is final.
    _lpDevice->setTextureStageState(0, TextureStageState::AlphaOp, static_cast<uint32_t>(d3d::TextureOp::Modulate));
    _lpDevice->setTextureStageState(0, TextureStageState::AlphaArg1, static_cast<uint32_t>(d3d::TextureArg::Texture));
    _lpDevice->setTextureStageState(0, TextureStageState::AlphaArg2, static_cast<uint32_t>(d3d::TextureArg::Diffuse));
    _lpDevice->setTextureStageState(0, TextureStageState::TexCoordIndex, 0);
    _lpDevice->setTextureStageState(1, TextureStageState::ColorOp, static_cast<uint32_t>(d3d::TextureOp::Disable));
    _lpDevice->setTextureStageState(1, TextureStageState::AlphaOp, static_cast<uint32_t>(d3d::TextureOp::Disable));
    _lpDevice->setTextureStageState(1, TextureStageState::TexCoordIndex, 1);
    // The device's pixel shader and the cached pointer are cleared together, so the cache matches
    // what the device holds.
    _lpDevice->setPixelShader(nullptr);
    _lpPixelShader = nullptr;
}

// The picture and batch modules, then the pixel shaders, take the (new) device.
void KWindowD3D9::bindDeviceClients() {
    KD3D9DeviceClients::deviceBound(this);
    KPixelShader::bindDevice(this, &_shaderDevice);
}

void KWindowD3D9::cleanUp() {
    // The cursor clip is released first, even when nothing else was created.
    pw::releaseCursorClip();
    // Without a device this window never bound anything, and must not release what another
    // one uses.
    if (_lpDevice) {
        // Shared clients, shaders and device clients give up their resources while the device
        // still exists; the device is released after them.
        releaseSharedClients();
        KPixelShader::releaseAll();
        KD3D9DeviceClients::deviceLost(true);
        _lpDevice->release();
        _lpDevice = nullptr;
        KPixelShader::bindDevice(nullptr, nullptr);
    }
    if (_lpD3D) {
        _lpD3D->release();
        _lpD3D = nullptr;
    }
    // Each pointer is cleared after it is released, so cleanUp can run again, as it does at the
    // start of every creation and in every failure.
    releaseApiFronts();
    _bInScene = false;
    // The current-window pointer is cleared only if it names this window, so another window's
    // registration is left alone.
    if (g_lpCurrentWindow == this) g_lpCurrentWindow = nullptr;
    if (pw::isWindow(_hWnd)) {
        pw::destroyWindow(_hWnd);
        d3dlog::write("cleaned up");
    }
    // The handle is reset even when the window was already gone.
    _hWnd = pw::kNoWindow;
}
