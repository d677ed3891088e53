// KGraphicGL: the drawing state shared by pictures, batches and the flip, the binding of
// textures with their pending settings, and the picture settings.
#include <algorithm>

#include "engine/core/KPlatform.h"
#include "engine/render/opengl/KBatchGL.h"
#include "engine/render/opengl/KGraphicGLShared.h"
#include "engine/render/opengl/KWindowGL.h"

using kglpicture::module;

KWindowGL* g_lpGLWindow = nullptr;
// Game y runs downward; draws turn it into OpenGL y as this height minus y.
float g_fGLFlipHeight = 0.0f;
// -1 means no binding or an unknown one, which forces the next bind to send.
int g_nGLBoundTarget = -1;
int g_nGLBoundTexture = -1;
// For a 2D texture these are its width and height, so coordinates get normalised; for a rectangle
// texture they are 1, so coordinates stay in texels.
float g_fGLDivisorU = 1.0f;
float g_fGLDivisorV = 1.0f;
int g_nGLBlendSource = -1;
int g_nGLBlendDestination = -1;
// -1 when unknown, otherwise 0 or 1.
int g_nGLBlendEnabled = -1;
// True when the OpenGL colour may differ from opaque white.
bool g_bGLColorSet = false;
// The batch whose arrays are bound; null while the module's own arrays are bound.
KBatchGL* g_lpGLArraysBatch = nullptr;
// One quad as four x, y pairs, drawn as a triangle strip.
float g_fGLVertices[8] = {};
float g_fGLTexCoords[8] = {};
float g_fGLTexCoords2[8] = {};
// Index 0 is the entry endFrame ends first; the depth is the number of non-null entries.
KGraphicGL* g_lpGLTargetStack[4] = {};

namespace {

// A NaN fails both comparisons and becomes 0.
float clamp01(float f) { return f > 1.0f ? 1.0f : (f > 0.0f ? f : 0.0f); }

// KBlendFactor codes as OpenGL factors.
constexpr int kFactors[11] = {GL_ZERO,      GL_ONE,           GL_DST_COLOR,          GL_ONE_MINUS_DST_COLOR,
                              GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,    GL_ONE_MINUS_DST_ALPHA,
                              GL_SRC_ALPHA_SATURATE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR};

// Only these two mipmap filters are ever produced by setMipmapping and setTextureFilter.
bool isMipmapFilter(int nFilter) { return nFilter == GL_LINEAR_MIPMAP_NEAREST || nFilter == GL_LINEAR_MIPMAP_LINEAR; }

void sendBlend(int nSource, int nDestination) {
    // A cache of -1 never matches, so the first call after a reset always sends.
    if (g_nGLBlendSource == nSource && g_nGLBlendDestination == nDestination) return;
    glBlendFunc(static_cast<GLenum>(nSource), static_cast<GLenum>(nDestination));
    g_nGLBlendSource = nSource;
    g_nGLBlendDestination = nDestination;
}

void restoreWhite() {
    if (!g_bGLColorSet) return;
    glColor4f(1, 1, 1, 1);
    g_bGLColorSet = false;
}

// Opaque white is the colour most draws take, so it is the one sent only when it changes.
void sendColor(float r, float g, float b, float a) {
    // All four at 1 or more count as white and are not sent unless the colour was changed before.
    if (r >= 1 && g >= 1 && b >= 1 && a >= 1) return restoreWhite();
    glColor4f(r, g, b, a);
    g_bGLColorSet = true;
}

// Every cached value goes to unknown, so the next bind, blend or colour is sent whatever it is.
void resetCache() {
    g_nGLBoundTarget = g_nGLBoundTexture = -1;
    g_fGLDivisorU = g_fGLDivisorV = 1.0f;
    g_nGLBlendSource = g_nGLBlendDestination = -1;
    g_nGLBlendEnabled = -1;
    g_bGLColorSet = false;
}

}  // namespace

kglpicture::Module& kglpicture::module() {
    // A function-local static: built on first use, with thread-safe initialisation.
    static Module m;
    return m;
}

// New pictures filter by nearest, blend by source alpha, and clamp.
KGraphicGL::KGraphicGL()
    : _nFilter(GL_NEAREST), _nBlendSource(GL_SRC_ALPHA), _nBlendDestination(GL_ONE_MINUS_SRC_ALPHA),
      _nWrap(GL_CLAMP_TO_EDGE) {
    std::fill(std::begin(_nTexture), std::end(_nTexture), -1);
    std::fill(std::begin(_nInternalFormat), std::end(_nInternalFormat), -1);
    std::fill(std::begin(_fTextureWidth), std::end(_fTextureWidth), 1.0f);
    std::fill(std::begin(_fTextureHeight), std::end(_fTextureHeight), 1.0f);
    std::fill(std::begin(_nTarget), std::end(_nTarget), GL_TEXTURE_2D);
    // Pending from the start, so a texture's first select sends its filter and wrap.
    std::fill(std::begin(_bFilterPending), std::end(_bFilterPending), true);
    std::fill(std::begin(_bWrapPending), std::end(_bWrapPending), true);
    // Pictures are also made on loader threads, hence the lock on the shared list.
    KScopedLock lock(module().picturesLock);
    module().pictures.append(this);
}

KGraphicGL::~KGraphicGL() {
    freePicture();
    _fWidth = _fHeight = 0;
    _lpPixelArray = nullptr;
    KScopedLock lock(module().picturesLock);
    module().pictures.remove(this);
}

int KGraphicGL::getPictureCount() {
    KScopedLock lock(module().picturesLock);
    return module().pictures.getCount();
}

// False while no window is bound, since the empty id never equals a running thread's id.
bool KGraphicGL::onGLThread() { return module().glThread.load() == std::this_thread::get_id(); }

void KGraphicGL::freeAll() {
    // The list stays locked while every picture is freed.
    KScopedLock lock(module().picturesLock);
    KGraphicGL* lpPicture = nullptr;
    for (bool b = module().pictures.getFirst(lpPicture); b; b = module().pictures.getNext(lpPicture))
        lpPicture->freePicture();
}

// ---------------------------------------------------------------- module operations

void KGraphicGL::attachWindow(KWindowGL* lpWindow) {
    g_lpGLWindow = lpWindow;
    g_fGLFlipHeight = lpWindow ? static_cast<float>(lpWindow->getGameHeight()) : 0.0f;
    // A new or absent context leaves nothing in the cache valid.
    resetCache();
    std::fill(std::begin(g_lpGLTargetStack), std::end(g_lpGLTargetStack), nullptr);
    g_lpGLArraysBatch = nullptr;
    // The calling thread becomes the drawing thread, so this must be called on the context's
    // thread; a null window clears it, which makes every later upload refused.
    module().glThread.store(lpWindow ? std::this_thread::get_id() : std::thread::id());
    if (!lpWindow) return;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_NV);
    // Smooth shading: per-vertex colours blend across a primitive, as in Direct3D.
    glShadeModel(GL_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Points the vertex and texture coordinate arrays at the module's quad buffers.
    bindModuleArrays();
    // Sent directly; the cache stays at -1, so the first sendBlend still sends.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
}

void KGraphicGL::bindModuleArrays() {
    // Any colour array is turned off, and the shared buffers are bound again in place of a
    // batch's.
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, g_fGLVertices);
    glTexCoordPointer(2, GL_FLOAT, 0, g_fGLTexCoords);
    g_lpGLArraysBatch = nullptr;
}

void KGraphicGL::unbindTexture() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_NV);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Untextured draws then use unscaled coordinates.
    g_fGLDivisorU = g_fGLDivisorV = 1.0f;
    g_nGLBoundTarget = g_nGLBoundTexture = -1;
}

void KGraphicGL::endFrame() {
    // Every end takes one entry off the stack; one that cannot end is taken off all the
    // same, so the loop always ends.
    auto depth = [] { return std::count_if(std::begin(g_lpGLTargetStack), std::end(g_lpGLTargetStack),
                                           [](const KGraphicGL* p) { return p != nullptr; }); };
    // Runs while any target remains at index 0.
    while (KGraphicGL* lpTarget = g_lpGLTargetStack[0]) {
        KPlatform::writeLog("OpenGL: missing endRenderToTarget");
        const auto nBefore = depth();
        lpTarget->endRenderToTarget();
        // When ending did not shrink the stack, the entry is shifted off by hand, so every pass
        // removes at least one entry.
        if (depth() >= nBefore) {
            std::copy(g_lpGLTargetStack + 1, std::end(g_lpGLTargetStack), g_lpGLTargetStack);
            std::end(g_lpGLTargetStack)[-1] = nullptr;
        }
    }
    resetCache();
    // The frame ends untextured and white, with an empty target stack and nothing cached.
    std::fill(std::begin(g_lpGLTargetStack), std::end(g_lpGLTargetStack), nullptr);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_NV);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4f(1, 1, 1, 1);
}

void KGraphicGL::fillFlatRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    // Zero, negative or NaN opacity draws nothing.
    if (!(a > 0)) return;
    if (g_nGLBoundTexture != -1) unbindTexture();
    setBlending(true);
    // The blend is always normal alpha, whatever the picture's settings.
    sendBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Marked so that a later white draw sends its colour again.
    g_bGLColorSet = true;
    glColor4f(r, g, b, a);
    // The draw reads g_fGLVertices, so any batch's arrays must be replaced first.
    if (g_lpGLArraysBatch) bindModuleArrays();
    const float h = g_fGLFlipHeight;
    // With a flip height of 600, y1 0 and y2 100 become 600 and 500; the order is top-left,
    // top-right, bottom-left, bottom-right for the strip.
    const float strip[8] = {x1, h - y1, x2, h - y1, x1, h - y2, x2, h - y2};
    std::copy(strip, strip + 8, g_fGLVertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// ---------------------------------------------------------------- binding

void KGraphicGL::setBlending(bool bOn) {
    // The -1 of an unknown state never equals 0 or 1, so the first call always sends.
    if (g_nGLBlendEnabled == static_cast<int>(bOn)) return;
    if (bOn)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    g_nGLBlendEnabled = bOn;
}

void KGraphicGL::selectTexture(int nSlot) {
    // A slot out of range falls back to slot 0.
    const int i = nSlot >= 0 && nSlot < kMaxTextures ? nSlot : 0;
    const int nName = _nTexture[i];
    if (nName != g_nGLBoundTexture) {
        if (nName == -1) {
            unbindTexture();
        } else {
            // Moving from untextured to textured needs the coordinate array on again.
            if (g_nGLBoundTexture == -1) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            // The enabled target changes only when it differs, and only one of the two stays on.
            if (_nTarget[i] != g_nGLBoundTarget) {
                glDisable(GL_TEXTURE_2D);
                glDisable(GL_TEXTURE_RECTANGLE_NV);
                glEnable(static_cast<GLenum>(_nTarget[i]));
                g_nGLBoundTarget = _nTarget[i];
            }
            glBindTexture(static_cast<GLenum>(_nTarget[i]), static_cast<GLuint>(nName));
            g_nGLBoundTexture = nName;
            const bool bRectangle = _nTarget[i] == GL_TEXTURE_RECTANGLE_NV;
            g_fGLDivisorU = bRectangle ? 1.0f : _fTextureWidth[i];
            g_fGLDivisorV = bRectangle ? 1.0f : _fTextureHeight[i];
        }
    }
    // Settings are sent even when the texture was already bound, since they can change without a
    // rebind.
    if (nName != -1) sendPendingSettings(i);
}

void KGraphicGL::bindTexture(int nSlot) {
    selectTexture(nSlot);
    // Drawn opaque: blending off, colour from the tint.
    setBlending(false);
    sendColor(_fTint[0], _fTint[1], _fTint[2], _fTint[3]);
}

void KGraphicGL::bindTextureBlended(int nSlot, float fOpacity) {
    selectTexture(nSlot);
    setBlending(true);
    sendBlend(_nBlendSource, _nBlendDestination);
    // The opacity scales the tint's alpha: 0.5 with a tint alpha of 0.8 gives 0.4.
    sendColor(_fTint[0], _fTint[1], _fTint[2], fOpacity * _fTint[3]);
}

void KGraphicGL::setFlatState(float r, float g, float b, float a) {
    // Unlike fillFlatRect, this uses the picture's own blend factors.
    if (g_nGLBoundTexture != -1) unbindTexture();
    setBlending(true);
    sendBlend(_nBlendSource, _nBlendDestination);
    g_bGLColorSet = true;
    glColor4f(r, g, b, a);
}

// A texture without its mipmap chain (and a rectangle texture, which has none) samples its
// level 0: a mipmap filter would leave it incomplete, drawn white.
void KGraphicGL::sendPendingSettings(int nSlot) {
    const GLenum target = static_cast<GLenum>(_nTarget[nSlot]);
    if (_bFilterPending[nSlot]) {
        int nMin = _nFilter;
        // This covers a slot uploaded without levels, including one made before mipmapping was
        // turned on.
        if (isMipmapFilter(nMin) && (!_bHasLevels[nSlot] || _nTarget[nSlot] == GL_TEXTURE_RECTANGLE_NV))
            nMin = GL_LINEAR;
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, nMin);
        // The magnification filter is nearest only for GL_NEAREST; a mipmap filter magnifies
        // linearly, even the one made from nearest.
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, _nFilter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
        _bFilterPending[nSlot] = false;
    }
    if (_bWrapPending[nSlot]) {
        glTexParameteri(target, GL_TEXTURE_WRAP_S, _nWrap);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, _nWrap);
        _bWrapPending[nSlot] = false;
    }
}

// ---------------------------------------------------------------- settings

void KGraphicGL::markPending(bool bFilter, bool bWrap) {
    // The changes are resent to every slot at its next select.
    for (int i = 0; i < kMaxTextures; ++i) {
        if (bFilter) _bFilterPending[i] = true;
        if (bWrap) _bWrapPending[i] = true;
    }
}

void KGraphicGL::setMipmapping(bool bOn) {
    // Nearest and linear map to their mipmap forms and back; existing textures get no levels until
    // they are uploaded again.
    if (bOn != _bMipmapping) {
        if (bOn)
            _nFilter = _nFilter == GL_NEAREST ? GL_LINEAR_MIPMAP_NEAREST
                                               : (_nFilter == GL_LINEAR ? GL_LINEAR_MIPMAP_LINEAR : _nFilter);
        else
            _nFilter = _nFilter == GL_LINEAR_MIPMAP_NEAREST ? GL_NEAREST
                                                             : (_nFilter == GL_LINEAR_MIPMAP_LINEAR ? GL_LINEAR : _nFilter);
        markPending(true, false);
    }
    _bMipmapping = bOn;
}

void KGraphicGL::setTextureFilter(bool bLinear) {
    if (_bMipmapping)
        _nFilter = bLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    else
        _nFilter = bLinear ? GL_LINEAR : GL_NEAREST;
    markPending(true, false);
}

void KGraphicGL::setBlendMode(int nMode) {
    switch (nMode) {
        case K_BLEND_ADDITIVE:
        // Code 4 takes the same factors as additive.
        case 4: _nBlendSource = GL_SRC_ALPHA, _nBlendDestination = GL_ONE; break;
        case K_BLEND_NORMAL: _nBlendSource = GL_SRC_ALPHA, _nBlendDestination = GL_ONE_MINUS_SRC_ALPHA; break;
        case K_BLEND_PREMULTIPLIED: _nBlendSource = GL_ONE, _nBlendDestination = GL_ONE_MINUS_SRC_ALPHA; break;
        case K_BLEND_ERASE: _nBlendSource = GL_ZERO, _nBlendDestination = GL_ONE_MINUS_SRC_ALPHA; break;
        case K_BLEND_MULTIPLY: _nBlendSource = GL_ZERO, _nBlendDestination = GL_SRC_COLOR; break;
        // An unknown mode leaves the factors unchanged.
        default: break;
    }
}

void KGraphicGL::setBlendFactors(int nSource, int nDestination) {
    // An out-of-range source falls back to source alpha, and an out-of-range destination to one.
    _nBlendSource = nSource >= 0 && nSource <= 10 ? kFactors[nSource] : GL_SRC_ALPHA;
    _nBlendDestination = nDestination >= 0 && nDestination <= 10 ? kFactors[nDestination] : GL_ONE;
}

void KGraphicGL::setWrapMode(int nMode) {
    switch (nMode) {
        case K_WRAP_CLAMP: _nWrap = GL_CLAMP_TO_EDGE; break;
        case K_WRAP_REPEAT: _nWrap = GL_REPEAT; break;
        case K_WRAP_MIRROR: _nWrap = GL_MIRRORED_REPEAT; break;
        default: break;
    }
    // Marked even for an unknown mode, which only resends the current wrap.
    markPending(false, true);
}

void KGraphicGL::setTint(float r, float g, float b, float a) {
    _fTint[0] = clamp01(r);
    _fTint[1] = clamp01(g);
    _fTint[2] = clamp01(b);
    _fTint[3] = clamp01(a);
    // Tinted when any channel, after clamping, is below 1.
    _bTinted = _fTint[0] < 1 || _fTint[1] < 1 || _fTint[2] < 1 || _fTint[3] < 1;
}

// Slot 0 only: a 2D texture normalises by its size, any other target by 1.
float KGraphicGL::getTexCoordDivisorU() { return _nTarget[0] == GL_TEXTURE_2D ? _fTextureWidth[0] : 1.0f; }

float KGraphicGL::getTexCoordDivisorV() { return _nTarget[0] == GL_TEXTURE_2D ? _fTextureHeight[0] : 1.0f; }
