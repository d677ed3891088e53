// KGraphicGL: render targets. A target draws into a pbuffer with a context of its own that
// shares the window's objects; ending it binds the pbuffer's pixels to the picture's
// texture, which then draws like any other.
#include <algorithm>
#include <iterator>

#include "engine/core/KPlatform.h"
#include "engine/render/opengl/KGLEntryPoints.h"
#include "engine/render/opengl/KGraphicGLShared.h"
#include "engine/render/opengl/KWindowGL.h"

using kglpicture::nextPowerOfTwo;
using kglpicture::toInt;
namespace wgl = platform::wgl;

namespace {

// Requested sides below 64 are raised to 64 before rounding, so a 20x40 request sizes its texture
// from 64x64.
constexpr int kMinTargetSide = 64;
// Sides above 65536, like zero or negative ones, are refused before any texture or pbuffer is
// made.
constexpr int kMaxTargetSide = 1 << 16;

// Moves the entries after slot i one place toward the front and nulls the last slot, keeping the
// stack packed with nulls only at the end: erasing slot 1 of [A,B,C,null] gives [A,C,null,null].
void eraseFromStack(int i) {
    std::copy(g_lpGLTargetStack + i + 1, std::end(g_lpGLTargetStack), g_lpGLTargetStack + i);
    std::end(g_lpGLTargetStack)[-1] = nullptr;
}

// What a newly current context (a target's, or the window's after one) starts drawing with.
void resetDrawingState(float fFlipHeight) {
    // A target passes 0 and the window passes its game height. The recorded texture, blend and
    // colour values are set to -1, 1 or false rather than kept, because they described whichever
    // context was current before.
    g_fGLFlipHeight = fFlipHeight;
    g_nGLBoundTarget = g_nGLBoundTexture = -1;
    g_fGLDivisorU = g_fGLDivisorV = 1.0f;
    g_bGLColorSet = false;
    g_nGLBlendSource = g_nGLBlendDestination = -1;
    g_nGLBlendEnabled = -1;
    g_lpGLArraysBatch = nullptr;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_NV);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Called after the vertex array is enabled and the texture coordinate array disabled, so the
    // module arrays are bound with that client state in place.
    KGraphicGL::bindModuleArrays();
    glColor4f(1, 1, 1, 1);
}

}  // namespace

// The third argument is ignored. freePicture runs before the size check, so a refused size still
// leaves the picture empty.
bool KGraphicGL::makeRenderTarget(int nWidth, int nHeight, bool, bool bAlpha, bool bDepthBuffer) {
    if (!g_lpGLWindow || !g_lpGLWindow->hasRenderTargets() || !onGLThread()) return false;
    freePicture();
    _lpPixelArray = nullptr;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxTargetSide || nHeight > kMaxTargetSide) {
        KPlatform::writeLog("OpenGL: render target of %dx%d refused, ERROR", nWidth, nHeight);
        return false;
    }
    // With non-square support, each side is rounded separately and a picture whose two sides
    // differ gets the rectangle target. For a 20x40 request both sides come from 64, so they are
    // equal and it stays GL_TEXTURE_2D. Without that support, one square side is made from the
    // largest of 64, width and height.
    int w, h, nTarget = GL_TEXTURE_2D;
    if (g_lpGLWindow->supportsNonSquareTextures()) {
        w = nextPowerOfTwo(std::max(nWidth, kMinTargetSide));
        h = nextPowerOfTwo(std::max(nHeight, kMinTargetSide));
        if (w != h) nTarget = GL_TEXTURE_RECTANGLE_NV;
    } else {
        w = h = nextPowerOfTwo(std::max({kMinTargetSide, nWidth, nHeight}));
    }

    glFlush();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint name = 0;
    glGenTextures(1, &name);
    _nTexture[0] = static_cast<int>(name);
    _nTarget[0] = nTarget;
    _nInternalFormat[0] = bAlpha ? GL_RGBA : GL_RGB;
    _fTextureWidth[0] = static_cast<float>(w);
    _fTextureHeight[0] = static_cast<float>(h);
    _bHasLevels[0] = false;
    _bFilterPending[0] = _bWrapPending[0] = true;
    glBindTexture(static_cast<GLenum>(nTarget), name);
    // Passing nullptr only allocates the texture's storage at w by h; its pixels come later from
    // the pbuffer.
    glTexImage2D(static_cast<GLenum>(nTarget), 0, _nInternalFormat[0], w, h, 0, GL_RGBA, GL_FLOAT, nullptr);
    // Both pending flags were just set, so filter and wrap are applied here while the new texture
    // is bound.
    sendPendingSettings(0);
    unbindTexture();

    const kgl::EntryPoints& gl = kgl::entryPoints();
    // The pixel format is chosen on the current DC, which can be an open target's pbuffer DC; the
    // window's DC is used only when none is current.
    wgl::DeviceContext* hDC = wgl::getCurrentDC() ? wgl::getCurrentDC() : g_lpGLWindow->getDC();
    // Zero-terminated name and value pairs asking for a single-buffered pbuffer that can bind as
    // an RGBA texture, with 8 bits per colour, and alpha and a 16-bit depth buffer only when
    // requested.
    const int attributes[] = {wgl::attr::kSupportOpenGL, 1, wgl::attr::kDrawToPbuffer, 1,
                              wgl::attr::kBindToTextureRgba, 1, wgl::attr::kDoubleBuffer, 0,
                              wgl::attr::kPixelType, wgl::attr::kTypeRgba, wgl::attr::kRedBits, 8,
                              wgl::attr::kGreenBits, 8, wgl::attr::kBlueBits, 8,
                              wgl::attr::kAlphaBits, bAlpha ? 8 : 0, wgl::attr::kDepthBits, bDepthBuffer ? 16 : 0,
                              0};
    int formats[2] = {};
    unsigned nFormats = 0;
    // Up to two matching formats are asked for, but only formats[0] is used.
    if (!gl.choosePixelFormat(hDC, attributes, nullptr, 2, formats, &nFormats) || nFormats == 0) {
        KPlatform::writeLog("OpenGL: wglChoosePixelFormatARB ERROR");
        freePicture();
        return false;
    }
    // Texture format and target match the texture made above, with no mipmaps, so bindTexImage
    // later attaches the pbuffer to that same target.
    const int pbufferAttributes[] = {
        wgl::attr::kTextureFormat, bAlpha ? wgl::attr::kTextureRgba : wgl::attr::kTextureRgb,
        wgl::attr::kTextureTarget, nTarget == GL_TEXTURE_RECTANGLE_NV ? wgl::attr::kTextureRectangle : wgl::attr::kTexture2D,
        wgl::attr::kMipmapTexture, 0, 0};
    _hPbuffer = gl.createPbuffer(hDC, formats[0], w, h, pbufferAttributes);
    if (!_hPbuffer) {
        KPlatform::writeLog("OpenGL: wglCreatePbufferARB ERROR");
        freePicture();
        return false;
    }
    _hPbufferDC = gl.getPbufferDC(_hPbuffer);
    _hPbufferGLRC = _hPbufferDC ? wgl::createContext(_hPbufferDC) : nullptr;
    if (!_hPbufferGLRC) {
        KPlatform::writeLog("OpenGL: wglCreateContext ERROR for a render target");
        freePicture();
        return false;
    }
    // Start from the requested sizes so they stand if a query writes nothing. The texture sizes
    // take the pbuffer's real size, while _fWidth and _fHeight keep the size that was asked for.
    int nPbufferWidth = w, nPbufferHeight = h;
    gl.queryPbuffer(_hPbuffer, wgl::attr::kPbufferWidth, &nPbufferWidth);
    gl.queryPbuffer(_hPbuffer, wgl::attr::kPbufferHeight, &nPbufferHeight);
    _fTextureWidth[0] = static_cast<float>(nPbufferWidth);
    _fTextureHeight[0] = static_cast<float>(nPbufferHeight);
    _fWidth = static_cast<float>(nWidth);
    _fHeight = static_cast<float>(nHeight);
    _nTextureCount = 1;
    _nTiles = 0;
    // Sharing lists lets the target's context draw the window's textures.
    wgl::shareLists(g_lpGLWindow->getContext(), _hPbufferGLRC);
    // The first beginRenderToTarget clears the new target.
    _bClearRequested = true;
    return true;
}

void KGraphicGL::releasePbuffer() {
    const kgl::EntryPoints& gl = kgl::entryPoints();
    if (_hPbufferGLRC) {
        // If the target's context is current, the window's context is made current before that
        // context is deleted.
        if (wgl::getCurrentContext() == _hPbufferGLRC && g_lpGLWindow) g_lpGLWindow->makeContextCurrent();
        wgl::deleteContext(_hPbufferGLRC);
    }
    if (_hPbuffer) {
        // Entry points are tested before use because forgetEntryPoints can reset them to null.
        if (_hPbufferDC && gl.releasePbufferDC) gl.releasePbufferDC(_hPbuffer, _hPbufferDC);
        if (gl.destroyPbuffer) gl.destroyPbuffer(_hPbuffer);
    }
    // Handles are nulled unconditionally, so a second call does nothing.
    _hPbuffer = nullptr;
    _hPbufferDC = nullptr;
    _hPbufferGLRC = nullptr;
}

void KGraphicGL::requestRenderTargetClear() { _bClearRequested = true; }

bool KGraphicGL::isRenderTargetLost() {
    // Returns false for a picture that is not a target or when the query entry point was not
    // resolved.
    if (!isTarget() || !kgl::entryPoints().queryPbuffer) return false;
    int nLost = 0;
    kgl::entryPoints().queryPbuffer(_hPbuffer, wgl::attr::kPbufferLost, &nLost);
    return nLost != 0;
}

// ---------------------------------------------------------------- the target stack

int KGraphicGL::stackIndex() const {
    for (int i = 0; i < kTargetStackDepth; ++i)
        if (g_lpGLTargetStack[i] == this) return i;
    return -1;
}

// Newest first; a fifth push drops the oldest.
void KGraphicGL::pushOnStack() {
    // Slots 0 to depth-2 shift up one place and the entry in the last slot is overwritten, then
    // this picture takes slot 0.
    std::copy_backward(g_lpGLTargetStack, g_lpGLTargetStack + kTargetStackDepth - 1,
                       g_lpGLTargetStack + kTargetStackDepth);
    g_lpGLTargetStack[0] = this;
}

// A target freed while open leaves the stack: the one being drawn into is ended (drawing
// goes back to the target below or the window); one further down is just forgotten.
void KGraphicGL::takeOffStack() {
    // The index is looked up again after each step, because ending a target can reopen the one
    // below, and a picture pushed twice has more than one entry.
    for (int i = stackIndex(); i >= 0; i = stackIndex()) {
        // Each end takes one entry off (a target below may come back on top).
        if (i == 0 && isTarget() && onGLThread()) {
            endRenderToTarget();
            continue;
        }
        // An entry that is not on top, or that cannot be ended here, is just removed.
        eraseFromStack(i);
    }
}

void KGraphicGL::beginRenderToTarget() {
    if (!isTarget() || !onGLThread()) return;
    pushOnStack();
    const kgl::EntryPoints& gl = kgl::entryPoints();
    // The pbuffer is released from the texture before its context becomes current, so it is never
    // bound as a texture while being drawn into.
    gl.releaseTexImage(_hPbuffer, wgl::attr::kFrontLeft);
    wgl::makeCurrent(_hPbufferDC, _hPbufferGLRC);

    KWindowGL* lpWindow = g_lpGLWindow;
    const int w = toInt(_fTextureWidth[0]), h = toInt(_fTextureHeight[0]);
    lpWindow->beginTargetView(w, h);
    // The window's clear colour is saved and set to transparent black for the clear that
    // setViewTransform does when a clear was requested, then restored. The target therefore clears
    // to 0,0,0,0 while the window's own colour stays unchanged.
    const float* lpClear = lpWindow->getClearColor();
    const float fClear[4] = {lpClear[0], lpClear[1], lpClear[2], lpClear[3]};
    lpWindow->setClearColor(0, 0, 0, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    lpWindow->setViewTransform(0, 0, 0, 1, _bClearRequested);
    _bClearRequested = false;
    lpWindow->setClearColor(fClear[0], fClear[1], fClear[2], fClear[3]);
    resetDrawingState(0.0f);
}

void KGraphicGL::endRenderToTarget() {
    if (!isTarget() || !onGLThread()) return;
    // Only the target being drawn into can end; ending another would leave its context
    // drawing into the wrong pbuffer.
    if (stackIndex() != 0) {
        KPlatform::writeLog("OpenGL: endRenderToTarget on a picture that is not the current render target, ERROR");
        return;
    }
    // Drawing in the pbuffer is flushed before its pixels are bound to the texture in the window's
    // context.
    glFlush();
    KWindowGL* lpWindow = g_lpGLWindow;
    lpWindow->makeContextCurrent();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_NV);
    glEnable(static_cast<GLenum>(_nTarget[0]));
    glBindTexture(static_cast<GLenum>(_nTarget[0]), static_cast<GLuint>(_nTexture[0]));
    // Attaches the pbuffer's front-left buffer as the image of the texture bound just above.
    kgl::entryPoints().bindTexImage(_hPbuffer, wgl::attr::kFrontLeft);

    // Back in the window: flip height set to the game height, view at game size, viewport and
    // scissor on the drawn area, and an identity view transform with no clear.
    resetDrawingState(static_cast<float>(lpWindow->getGameHeight()));
    lpWindow->endTargetView();
    lpWindow->useDrawnArea();
    lpWindow->setViewTransform(0, 0, 0, 1, false);
    eraseFromStack(0);
    // The target below, if any, is opened again with its contents kept.
    if (KGraphicGL* lpBelow = g_lpGLTargetStack[0]) {
        // The target below is erased before it reopens, since beginRenderToTarget pushes it again
        // and it would otherwise appear twice. Its _bClearRequested is false unless
        // requestRenderTargetClear was called since its last begin.
        eraseFromStack(0);
        lpBelow->beginRenderToTarget();
    }
}
