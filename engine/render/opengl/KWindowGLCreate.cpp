// KWindowGL: window and context creation, the aspect correction, the driver's strings and
// extensions, the minimum requirements and clean-up.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KInputState.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/opengl/KBatchGL.h"
#include "engine/render/opengl/KGLDrawingState.h"
#include "engine/render/opengl/KGLEntryPoints.h"
#include "engine/render/opengl/KGLPixelShaders.h"
#include "engine/render/opengl/KGraphicGL.h"
#include "engine/render/opengl/KWindowGL.h"
#include "platform/wgl/DisplaySettings.h"
#include "platform/window/Display.h"
#include "platform/window/Input.h"
#include "platform/window/MessagePump.h"

namespace pw = platform::window;
namespace wgl = platform::wgl;

namespace {

// Used only by the hidden acceleration-test window, so its class name differs from the game
// window's.
constexpr const char* kTestClassName = "__tessel_opengl_acceltest_class_";
// Used when GL_MAX_TEXTURE_SIZE reads 0.
constexpr int kDefaultMaxTextureSize = 1024;

// A null text contains nothing, so a missing extension string reads as no support. The match is a
// plain substring search.
bool contains(const char* szText, const char* szPart) { return szText && std::strstr(szText, szPart) != nullptr; }

// A null text gives an empty string. Each char is cast to unsigned char before tolower so that
// negative chars stay within its defined range.
std::string lowered(const char* szText) {
    std::string text = szText ? szText : "";
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The leading decimal number of a version text ("4.5 (Compatibility Profile) ..."); 1.0
// without one. Read without the locale.
double versionNumber(const char* szVersion) {
    double fVersion = 1.0;
    if (!szVersion) return fVersion;
    const char* lpEnd = szVersion + std::strlen(szVersion);
    // from_chars stops at the first character that is not part of the number, so "4.5
    // (Compatibility Profile)" gives 4.5. A text with no leading number gives 1.0.
    if (std::from_chars(szVersion, lpEnd, fVersion).ec != std::errc()) fVersion = 1.0;
    return fVersion;
}

}  // namespace

// Every line of the acceleration test's hidden window is kept out of the log.
bool KWindowGL::logsLines() const { return !_bTestWindow; }

std::string KWindowGL::className() const { return _bTestWindow ? kTestClassName : windowClassName(); }

bool KWindowGL::createGameWindow(int nWidth, int nHeight, int nDepth, bool bWindowed, const char* szTitle,
                                 const void*) {
    // Any window, context or display mode left from an earlier call is released first.
    cleanUp();
    logLine("creating %dx%d game window (%s mode)", nWidth, nHeight, bWindowed ? "windowed" : "fullscreen");
    if (!registerWindowClass(className())) return failCreation("RegisterClassEx ERROR");

    beginCreation(nWidth, nHeight, bWindowed, szTitle);

    const wgl::DisplaySettings desktop = wgl::currentDisplaySettings();
    int nModeWidth = nWidth, nModeHeight = nHeight;
    // The mode size starts at the requested size, and fitToDesktop gets the desktop's size to
    // adjust it.
    fitToDesktop(desktop.width, desktop.height, &nModeWidth, &nModeHeight);
    // A depth of -1 means the desktop's depth. The refresh rate is always the desktop's.
    _nColorDepth = nDepth == -1 ? desktop.bitsPerPixel : nDepth;
    _nRefreshRate = desktop.frequency;
    _nModeWidth = nModeWidth;
    _nModeHeight = nModeHeight;
    if (_bFullScreen) {
        const wgl::DisplaySettings mode{_nModeWidth, _nModeHeight, _nColorDepth, 0};
        if (wgl::changeDisplaySettings(&mode)) {
            logLine("switched to fullscreen mode, %dx%dx%d", _nModeWidth, _nModeHeight, _nColorDepth);
        } else {
            logLine("failed to switch to fullscreen, continuing in windowed mode");
            _bFullScreen = false;
            // When the mode switch fails, creation continues windowed and noCorrection puts the
            // mode size back to the game size.
            noCorrection();
        }
    }

    if (!openWindow()) return failCreation("CreateWindowEx ERROR");
    // createContext has already logged the failure and cleaned up through failCreation.
    if (!createContext()) return false;

    // The test window skips the 2D state and the black frames. It also skips the module binding
    // below, so the drawing modules stay with the game window.
    if (!_bTestWindow) {
        setInitialState();
        blankFrames();
    }
    readDriver();
    const double fVersion = versionNumber(wgl::getString(GL_VERSION));
    probeExtensions(fVersion);
    probeWglExtensions();
    logCapabilities();
    // Fragment programs start disabled whenever they are available.
    if (_bPixelShaders) glDisable(GL_FRAGMENT_PROGRAM_ARB);

    const bool bDrawnAreaClip = confineCursor();
    // The view size starts at the game size.
    endTargetView();
    if (!_bTestWindow) {
        bindModules(bDrawnAreaClip);
        // checkMinimumRequirements logs its own reason, so no message is passed.
        if (!checkMinimumRequirements()) return failCreation(nullptr);
        applySwapInterval();
        logLine("game window successfully created, actual size is %dx%d", _nActualWidth, _nActualHeight);
    }
    resetFrameTiming();
    processMessages();
    return true;
}

// Logs the message (when given), releases what creation made and reports failure.
bool KWindowGL::failCreation(const char* szMessage) {
    if (szMessage) logLine("%s", szMessage);
    cleanUp();
    // The class is unregistered only after cleanUp has destroyed the window that uses it.
    unregisterWindowClass(className());
    return false;
}

// The window shows a back buffer of the display mode's size; the hidden test window stays
// hidden and takes no messages.
bool KWindowGL::openWindow() {
    if (!openPlatformWindow(className(), !_bTestWindow)) return false;
    pw::setBackBufferSize(_hWnd, {_nModeWidth, _nModeHeight});
    if (!_bTestWindow) {
        pw::show(_hWnd);
        pw::setFocus(_hWnd);
    }
    return true;
}

bool KWindowGL::createContext() {
    wgl::PixelFormatDescriptor descriptor;
    descriptor.flags = wgl::kPfdDrawToWindow | wgl::kPfdSupportOpenGL | wgl::kPfdDoubleBuffer;
    descriptor.pixelType = wgl::kPfdTypeRgba;
    // The descriptor's field is 8-bit, so the depth is clamped to 0..255. A depth of 32 stays 32.
    descriptor.colorBits = static_cast<uint8_t>(std::clamp(_nColorDepth, 0, 255));
    descriptor.depthBits = _bDepthBuffer ? 16 : 0;
    _hDC = wgl::getDC(_hWnd);
    // With no DC the format stays 0, and creation fails there.
    const int nFormat = _hDC ? wgl::choosePixelFormat(_hDC, &descriptor) : 0;
    if (nFormat == 0) return failCreation("ChoosePixelFormat ERROR");
    if (!wgl::setPixelFormat(_hDC, nFormat, &descriptor)) return failCreation("SetPixelFormat ERROR");
    _hGLRC = wgl::createContext(_hDC);
    if (!_hGLRC) return failCreation("wglCreateContext ERROR");
    // The context must be current for the glGet calls and state changes that follow.
    if (!wgl::makeCurrent(_hDC, _hGLRC)) return failCreation("wglMakeCurrent ERROR");
    return true;
}

// 2D state: no depth, culling or lighting; y upward over the game area; the drawn area.
void KWindowGL::setInitialState() {
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom 0 and top at the game height put y upward across the game area. For a 600-high game,
    // y runs from 0 at the bottom to 600 at the top.
    glOrtho(0, _nGameWidth, 0, _nGameHeight, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    useDrawnArea();
}

// The first frame shown is black; the picture module is not bound yet, so this is a plain
// clear and swap rather than a flip.
void KWindowGL::blankFrames() {
    // The scissor is saved and disabled so the clears cover the whole buffer. Clearing both before
    // and after the swap blackens both buffers.
    const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    wgl::swapBuffers(_hDC);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (bScissor) glEnable(GL_SCISSOR_TEST);
}

void KWindowGL::readDriver() {
    const char* szVersion = wgl::getString(GL_VERSION);
    logLine("system supports version %g", versionNumber(szVersion));
    const char* szRenderer = wgl::getString(GL_RENDERER);
    // At most sizeof minus 1 bytes are copied and the text is always terminated. A null renderer
    // string gives an empty name.
    const size_t nLength = szRenderer ? strnlen(szRenderer, sizeof _szAdapterName - 1) : 0;
    if (nLength) std::memcpy(_szAdapterName, szRenderer, nLength);
    _szAdapterName[nLength] = 0;
    const char* szVendor = wgl::getString(GL_VENDOR);
    logLine("display adapter is '%s' '%s'", szVendor ? szVendor : "", _szAdapterName);
    detectSoftwareRenderer();
    _nMaxTextureSize = wgl::getInteger(GL_MAX_TEXTURE_SIZE);
    if (_nMaxTextureSize == 0) _nMaxTextureSize = kDefaultMaxTextureSize;
    logLine("display adapter supports %dx%d textures", _nMaxTextureSize, _nMaxTextureSize);
}

// Microsoft's generic software renderer is not accelerated; its vendor string alone only
// gets the line.
void KWindowGL::detectSoftwareRenderer() {
    _bAccelerated = true;
    if (lowered(_szAdapterName).find("gdi generic") != std::string::npos) {
        logLine("driver seems to do software rendering");
        _bAccelerated = false;
    } else if (lowered(wgl::getString(GL_VENDOR)).find("microsoft corporation") != std::string::npos) {
        logLine("driver seems to do software rendering");
    }
}

void KWindowGL::forgetEntryPoints() {
    // Every entry point and capability flag is reset, so probing for a new context never keeps
    // pointers found for an older one.
    kgl::entryPoints() = kgl::EntryPoints{};
    _bTextureRectangle = _bSwapControl = _bMultitexture = _bRenderTargets = _bVertexBuffers = _bPixelShaders = false;
    _bWglExtensionsFound = false;
    _nClampToEdge = 0;
}

void KWindowGL::probeExtensions(double fVersion) {
    forgetEntryPoints();
    const char* szExtensions = wgl::getString(GL_EXTENSIONS);
    // With no extension string, every capability stays off.
    if (!szExtensions) return;
    kgl::EntryPoints& gl = kgl::entryPoints();
    _bTextureRectangle = contains(szExtensions, "GL_NV_texture_rectangle") ||
                         contains(szExtensions, "GL_EXT_texture_rectangle");
    if (contains(szExtensions, "GL_EXT_swap_control")) _bSwapControl = kgl::resolve(gl.swapInterval, "wglSwapIntervalEXT");
    if (contains(szExtensions, "GL_ARB_multitexture")) {
        const bool a = kgl::resolve(gl.multiTexCoord2f, "glMultiTexCoord2fARB");
        const bool b = kgl::resolve(gl.activeTexture, "glActiveTextureARB");
        const bool c = kgl::resolve(gl.clientActiveTexture, "glClientActiveTextureARB");
        _bMultitexture = a && b && c;
    }
    // 2 is set for OpenGL 1.2 or later or for the EXT extension; 1 is set when only the SGIS
    // extension is present.
    if (fVersion >= 1.2 || contains(szExtensions, "GL_EXT_texture_edge_clamp"))
        _nClampToEdge = 2;
    else if (contains(szExtensions, "GL_SGIS_texture_edge_clamp"))
        _nClampToEdge = 1;
    if (contains(szExtensions, "GL_ARB_vertex_buffer_object")) {
        const bool a = kgl::resolve(gl.genBuffers, "glGenBuffersARB");
        const bool b = kgl::resolve(gl.bindBuffer, "glBindBufferARB");
        const bool c = kgl::resolve(gl.bufferData, "glBufferDataARB");
        const bool d = kgl::resolve(gl.deleteBuffers, "glDeleteBuffersARB");
        _bVertexBuffers = a && b && c && d;
        // When any buffer entry point is missing, all four are nulled together.
        if (!_bVertexBuffers) {
            gl.genBuffers = nullptr;
            gl.bindBuffer = nullptr;
            gl.bufferData = nullptr;
            gl.deleteBuffers = nullptr;
        }
    }
    // Pixel shaders need both extension names and all five entry points.
    if (contains(szExtensions, "GL_ARB_shading_language_100") && contains(szExtensions, "GL_ARB_shader_objects")) {
        const bool a = kgl::resolve(gl.programString, "glProgramStringARB");
        const bool b = kgl::resolve(gl.bindProgram, "glBindProgramARB");
        const bool c = kgl::resolve(gl.genPrograms, "glGenProgramsARB");
        const bool d = kgl::resolve(gl.deletePrograms, "glDeleteProgramsARB");
        const bool e = kgl::resolve(gl.programLocalParameter4f, "glProgramLocalParameter4fARB");
        _bPixelShaders = a && b && c && d && e;
    }
}

void KWindowGL::probeWglExtensions() {
    kgl::EntryPoints& gl = kgl::entryPoints();
    const char* szWgl = nullptr;
    // The ARB string function is preferred; the EXT one is tried only when the ARB one does not
    // resolve.
    if (kgl::resolve(gl.getExtensionsStringArb, "wglGetExtensionsStringARB"))
        szWgl = gl.getExtensionsStringArb(_hDC);
    else if (kgl::resolve(gl.getExtensionsStringExt, "wglGetExtensionsStringEXT"))
        szWgl = gl.getExtensionsStringExt();
    // checkMinimumRequirements uses this flag to decide whether to log the WGL extension string.
    _bWglExtensionsFound = gl.getExtensionsStringArb || gl.getExtensionsStringExt;
    // All three WGL extensions are required. A null string fails the test, and _bRenderTargets
    // then stays false as forgetEntryPoints left it.
    if (!contains(szWgl, "WGL_ARB_pbuffer") || !contains(szWgl, "WGL_ARB_render_texture") ||
        !contains(szWgl, "WGL_ARB_pixel_format"))
        return;
    bool bAll = kgl::resolve(gl.choosePixelFormat, "wglChoosePixelFormatARB");
    // resolve sits before && bAll, so every entry point is still resolved after an earlier one
    // fails.
    bAll = kgl::resolve(gl.createPbuffer, "wglCreatePbufferARB") && bAll;
    bAll = kgl::resolve(gl.getPbufferDC, "wglGetPbufferDCARB") && bAll;
    bAll = kgl::resolve(gl.releasePbufferDC, "wglReleasePbufferDCARB") && bAll;
    bAll = kgl::resolve(gl.destroyPbuffer, "wglDestroyPbufferARB") && bAll;
    bAll = kgl::resolve(gl.bindTexImage, "wglBindTexImageARB") && bAll;
    bAll = kgl::resolve(gl.releaseTexImage, "wglReleaseTexImageARB") && bAll;
    bAll = kgl::resolve(gl.queryPbuffer, "wglQueryPbufferARB") && bAll;
    _bRenderTargets = bAll;
}

void KWindowGL::logCapabilities() {
    auto said = [](bool b) { return b ? "supported" : "NOT supported"; };
    logLine("non-square textures are %s", said(_bTextureRectangle));
    logLine("wait for vertical blank is %s", said(_bSwapControl));
    logLine("multitexturing is %s", said(_bMultitexture));
    logLine("clamp to edge is %s", said(_nClampToEdge != 0));
    logLine("render targets are %s", said(_bRenderTargets));
    logLine("VBOs are %s", said(_bVertexBuffers));
    logLine("pixel shaders are %s", said(_bPixelShaders));
}

// The hidden test window leaves the cursor alone.
bool KWindowGL::confineCursor() {
    // For the game window, the result of clipCursorToGame decides in bindModules whether the
    // pointer is mapped.
    if (!_bTestWindow) return clipCursorToGame();
    pw::releaseCursorClip();
    return false;
}

// The drawing state, the pixel shaders, the input state and the platform services take
// this window.
void KWindowGL::bindModules(bool bDrawnAreaClip) {
    KGraphicGL::attachWindow(this);
    setPixelShaderWindowGL(this);
    KInputState::attachWindow(this);
    if (bDrawnAreaClip) mapPointer(true);
    KPlatform::setCurrentWindow(this);
}

// The render-target test makes a picture of this back-end whatever the factory's code.
bool KWindowGL::checkMinimumRequirements() {
    // For example, a minimum of 2048 fails against a reported maximum of 1024.
    if (_nMaxTextureSize > 0 && _nMaxTextureSize < _nMinTextureSize) {
        logLine("minimum requirement of %dx%d textures not met, ERROR", _nMinTextureSize, _nMinTextureSize);
        return false;
    }
    if (!(_nNeedRenderTargets & 1)) return true;
    bool bTargets;
    {
        // The picture lives in its own scope, so it is destroyed before the result is used. The
        // test target is 256x256 with alpha and no depth buffer.
        KGraphicGL picture;
        bTargets = picture.makeRenderTarget(256, 256, true, true, false);
    }
    if (bTargets) return true;
    const char* szExtensions = wgl::getString(GL_EXTENSIONS);
    logLine("render target test failed");
    logLine("GL extensions: %s", szExtensions ? szExtensions : "");
    if (_bWglExtensionsFound) {
        const kgl::EntryPoints& gl = kgl::entryPoints();
        const char* szWgl = gl.getExtensionsStringArb ? gl.getExtensionsStringArb(_hDC) : gl.getExtensionsStringExt();
        logLine("WGL extensions: %s", szWgl ? szWgl : "");
    }
    logLine("minimum requirement of render targets support not met, ERROR");
    return false;
}

void KWindowGL::noCorrection() {
    noAspectCorrection();
    _nModeWidth = _nGameWidth;
    _nModeHeight = _nGameHeight;
}

// Pictures and batches of this window go first, while its context is current (they die
// with its share group otherwise); then the context, the display mode and the window.
void KWindowGL::cleanUp() {
    pw::releaseCursorClip();
    // Only the window the modules are attached to frees pictures and batches and detaches them.
    // The test window never attaches, so it skips this.
    if (_hGLRC && g_lpGLWindow == this) {
        makeContextCurrent();
        releaseSharedClients();
        KBatchGL::freeAll();
        KGraphicGL::freeAll();
        KGraphicGL::attachWindow(nullptr);
        setPixelShaderWindowGL(nullptr);
    }
    if (KPlatform::getCurrentWindow() == this) KPlatform::setCurrentWindow(nullptr);
    if (_hGLRC) {
        // The context is made non-current before it is deleted.
        wgl::makeCurrent(nullptr, nullptr);
        wgl::deleteContext(_hGLRC);
        _hGLRC = nullptr;
    }
    if (_hDC) {
        wgl::releaseDC(_hWnd, _hDC);
        _hDC = nullptr;
    }
    // Restores the desktop's display mode if full screen was entered.
    if (_bFullScreen) {
        wgl::changeDisplaySettings(nullptr);
        logLine("switched back to windowed mode");
        _bFullScreen = false;
    }
    if (pw::isWindow(_hWnd)) {
        pw::destroyWindow(_hWnd);
        logLine("cleaned up");
    }
    // The handle is reset, so a later cleanUp, such as the destructor's after a failed creation,
    // leaves the window alone.
    _hWnd = pw::kNoWindow;
}
