// KGraphicGL: drawing. Positions are game coordinates with y replaced by H - y (the flip
// height of the drawing state); source regions are picture pixels, divided by the bound
// texture's divisors into texture coordinates.
#include <algorithm>
#include <cmath>

#include "engine/render/opengl/KGLEntryPoints.h"
#include "engine/render/opengl/KGraphicGLShared.h"
#include "engine/render/opengl/KWindowGL.h"

namespace {

// Points and lines go through pixel centres, so that each lands on the pixel it names.
constexpr float kPixelCentre = 0.5f;
constexpr float kLinePullBack = 0.25f;

bool isMipmapFilter(int nFilter) { return nFilter == GL_LINEAR_MIPMAP_NEAREST || nFilter == GL_LINEAR_MIPMAP_LINEAR; }

void setVertices(const float* lpXY, int nCount) { std::copy(lpXY, lpXY + 2 * nCount, g_fGLVertices); }

void useModuleArrays() {
    if (g_lpGLArraysBatch) KGraphicGL::bindModuleArrays();
}

}  // namespace

// ---------------------------------------------------------------- quads

void KGraphicGL::drawQuad(float x1, float y1, float x2, float y2, float fLeft, float fTop, bool bFlipX, bool bFlipY) {
    drawQuadTo(x1, y1, x2, y2, fLeft, fTop, fLeft + (x2 - x1), fTop - (y2 - y1), bFlipX, bFlipY);
}

void KGraphicGL::drawQuadTo(float x1, float y1, float x2, float y2, float fLeft, float fTop, float fRight,
                            float fBottom, bool bFlipX, bool bFlipY) {
    if (g_nGLBoundTexture == -1) return;
    useModuleArrays();
    const float u1 = x1 / g_fGLDivisorU, v1 = y1 / g_fGLDivisorV, u2 = x2 / g_fGLDivisorU, v2 = y2 / g_fGLDivisorV;
    const float uv[8] = {u1, v1, u2, v1, u1, v2, u2, v2};
    std::copy(uv, uv + 8, g_fGLTexCoords);
    if (bFlipX) std::swap(fLeft, fRight);
    if (bFlipY) std::swap(fTop, fBottom);
    const float xy[8] = {fLeft, fTop, fRight, fTop, fLeft, fBottom, fRight, fBottom};
    setVertices(xy, 4);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// ---------------------------------------------------------------- flat shapes

void KGraphicGL::plotPixel(float x, float y, float r, float g, float b, float a) {
    if (!(a > 0) || !onGLThread()) return;
    setFlatState(r, g, b, a);
    useModuleArrays();
    const float xy[2] = {x + kPixelCentre, g_fGLFlipHeight - (y + kPixelCentre)};
    setVertices(xy, 1);
    glDrawArrays(GL_POINTS, 0, 1);
}

// From the centre of the first pixel to the centre of the last, both pulled back a quarter
// pixel along the line: the first pixel's centre is passed and the last one's is not
// reached, so the line covers the first pixel and not the last whichever way the rasterizer
// breaks a tie at a pixel centre.
void KGraphicGL::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!(a > 0) || !onGLThread()) return;
    setFlatState(r, g, b, a);
    useModuleArrays();
    const float dx = x2 - x1, dy = y2 - y1, fMajor = std::max(std::fabs(dx), std::fabs(dy));
    const float sx = fMajor > 0 ? kLinePullBack * dx / fMajor : 0, sy = fMajor > 0 ? kLinePullBack * dy / fMajor : 0;
    const float h = g_fGLFlipHeight;
    const float xy[4] = {x1 + kPixelCentre - sx, h - (y1 + kPixelCentre - sy), x2 + kPixelCentre - sx,
                         h - (y2 + kPixelCentre - sy)};
    setVertices(xy, 2);
    glDrawArrays(GL_LINES, 0, 2);
}

void KGraphicGL::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!(a > 0) || !onGLThread()) return;
    setFlatState(r, g, b, a);
    useModuleArrays();
    const float h = g_fGLFlipHeight;
    const float xy[8] = {x1, h - y1, x2, h - y1, x1, h - y2, x2, h - y2};
    setVertices(xy, 4);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The corners are given around the shape; the strip takes them as 1, 2, 4, 3.
void KGraphicGL::fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                          float g, float b, float a) {
    if (!(a > 0) || !onGLThread()) return;
    setFlatState(r, g, b, a);
    useModuleArrays();
    const float h = g_fGLFlipHeight;
    const float xy[8] = {x1, h - y1, x2, h - y2, x4, h - y4, x3, h - y3};
    setVertices(xy, 4);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// ---------------------------------------------------------------- region copies

void KGraphicGL::drawStraight(float x1, float y1, float x2, float y2, float fDestX, float fDestY, bool bBlended,
                              bool bFlipX, bool bFlipY) {
    if (!onGLThread()) return;
    if (bBlended)
        bindTextureBlended(0, 1);
    else
        bindTexture(0);
    drawQuad(x1, y1, x2, y2, fDestX, g_fGLFlipHeight - fDestY, bFlipX, bFlipY);
}

// Turned and zoomed about the region's centre moved by the pivot offset.
void KGraphicGL::drawRotated(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                             float fZoom, float fOpacity, bool bBlended, bool bFlipX, bool bFlipY, float fPivotDX,
                             float fPivotDY) {
    if (!onGLThread()) return;
    if (bBlended)
        bindTextureBlended(0, fOpacity);
    else
        bindTexture(0);
    const float cx = fPivotDX + (x2 - x1) / 2, cy = fPivotDY + (y2 - y1) / 2;
    glPushMatrix();
    glTranslatef(fDestX + cx, g_fGLFlipHeight - fDestY - cy, 0);
    glRotatef(fAngle, 0, 0, 1);
    glScalef(fZoom, fZoom, 1);
    drawQuad(x1, y1, x2, y2, -cx, cy, bFlipX, bFlipY);
    glPopMatrix();
}

// Texture 0 is used even for a tiled picture.
void KGraphicGL::drawRegionStretched(float x1, float y1, float x2, float y2, float fDestX1, float fDestY1,
                                     float fDestX2, float fDestY2, float fOpacity, float fAngle, bool bFlipX,
                                     bool bFlipY, float fPivotDX, float fPivotDY) {
    if (!(fOpacity > 0) || !onGLThread()) return;
    bindTextureBlended(0, fOpacity);
    const float w = fDestX2 - fDestX1, h = fDestY2 - fDestY1;
    const float cx = w / 2 + fPivotDX, cy = h / 2 + fPivotDY;
    glPushMatrix();
    glTranslatef(fDestX1 + cx, g_fGLFlipHeight - fDestY1 - cy, 0);
    glRotatef(fAngle, 0, 0, 1);
    drawQuadTo(x1, y1, x2, y2, -cx, cy, w - cx, cy - h, bFlipX, bFlipY);
    glPopMatrix();
}

// ---------------------------------------------------------------- free quadrilaterals

void KGraphicGL::drawFreeQuadCorners(const float* s, const float* d) {
    if (!onGLThread()) return;
    if (_nTiles) return drawFreeQuadTiled(s, d);
    bindTextureBlended(0, 1);
    if (g_nGLBoundTexture == -1) return;
    useModuleArrays();
    const int order[4] = {0, 1, 3, 2};  // corners 1, 2, 4, 3
    for (int i = 0; i < 4; ++i) {
        const int k = order[i];
        g_fGLTexCoords[2 * i] = s[2 * k] / g_fGLDivisorU;
        g_fGLTexCoords[2 * i + 1] = s[2 * k + 1] / g_fGLDivisorV;
        g_fGLVertices[2 * i] = d[2 * k];
        g_fGLVertices[2 * i + 1] = g_fGLFlipHeight - d[2 * k + 1];
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Each tile piece draws the parts of the source triangles that fall inside it, each clipped
// triangle alone.
void KGraphicGL::drawFreeQuadTiled(const float* s, const float* d) {
    auto beginPiece = [this](int nTexture) {
        bindTextureBlended(nTexture, 1);
        if (g_nGLBoundTexture == -1) return false;
        useModuleArrays();
        return true;
    };
    auto drawTriangle = [](const TileTriangle& t) {
        for (int j = 0; j < 3; ++j) {
            g_fGLTexCoords[2 * j] = t.u[j] / g_fGLDivisorU;
            g_fGLTexCoords[2 * j + 1] = t.v[j] / g_fGLDivisorV;
            g_fGLVertices[2 * j] = t.x[j];
            g_fGLVertices[2 * j + 1] = g_fGLFlipHeight - t.y[j];
        }
        glDrawArrays(GL_TRIANGLES, 0, 3);
        return true;
    };
    cutFreeQuadAtTiles(s, d, beginPiece, drawTriangle);
}

// ---------------------------------------------------------------- masked region

namespace {

// What a bind sends for a texture, sent directly (the pending flags stay as they are).
void sendSettings(GLenum target, int nFilter, bool bHasLevels, int nWrap) {
    int nMin = nFilter;
    if (isMipmapFilter(nMin) && (!bHasLevels || target == GL_TEXTURE_RECTANGLE_NV)) nMin = GL_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, nMin);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, nFilter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, nWrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, nWrap);
}

void selectUnit(GLenum unit) {
    const kgl::EntryPoints& gl = kgl::entryPoints();
    gl.clientActiveTexture(unit);
    gl.activeTexture(unit);
}

void enableAlone(GLenum target, GLuint name) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_NV);
    glEnable(target);
    glBindTexture(target, name);
}

}  // namespace

// Two texture units: the picture's colour and alpha (modulated by the tint), then the alpha
// multiplied by the mask's.
void KGraphicGL::drawRegionMasked(float x1, float y1, float x2, float y2, KGraphic* lpMask, float fMaskX1,
                                  float fMaskY1, float fMaskX2, float fMaskY2, float fDestX1, float fDestY1,
                                  float fDestX2, float fDestY2, bool bFlipX, bool bFlipY) {
    auto* lpMaskPicture = dynamic_cast<KGraphicGL*>(lpMask);
    if (!lpMaskPicture || !onGLThread() || !g_lpGLWindow->hasMultitexture()) return;
    if (_nTexture[0] == -1 || lpMaskPicture->_nTexture[0] == -1) return;
    const float u = getTexCoordDivisorU(), v = getTexCoordDivisorV();
    const float mu = lpMaskPicture->getTexCoordDivisorU(), mv = lpMaskPicture->getTexCoordDivisorV();
    const float uv[8] = {x1 / u, y1 / v, x2 / u, y1 / v, x1 / u, y2 / v, x2 / u, y2 / v};
    const float mask[8] = {fMaskX1 / mu, fMaskY1 / mv, fMaskX2 / mu, fMaskY1 / mv,
                           fMaskX1 / mu, fMaskY2 / mv, fMaskX2 / mu, fMaskY2 / mv};
    float l = fDestX1, r = fDestX2, t = g_fGLFlipHeight - fDestY1, b = g_fGLFlipHeight - fDestY2;
    if (bFlipX) std::swap(l, r);
    if (bFlipY) std::swap(t, b);
    const float xy[8] = {l, t, r, t, l, b, r, b};
    std::copy(uv, uv + 8, g_fGLTexCoords);
    std::copy(mask, mask + 8, g_fGLTexCoords2);
    setVertices(xy, 4);

    const GLenum target = static_cast<GLenum>(_nTarget[0]);
    const GLenum maskTarget = static_cast<GLenum>(lpMaskPicture->_nTarget[0]);
    g_nGLBoundTexture = _nTexture[0];
    g_nGLBoundTarget = _nTarget[0];
    g_fGLDivisorU = u;
    g_fGLDivisorV = v;
    g_nGLBlendSource = _nBlendSource;
    g_nGLBlendDestination = _nBlendDestination;
    g_bGLColorSet = false;
    g_lpGLArraysBatch = nullptr;

    selectUnit(GL_TEXTURE0);
    enableAlone(target, static_cast<GLuint>(_nTexture[0]));
    sendSettings(target, _nFilter, _bHasLevels[0], _nWrap);
    setBlending(true);
    glBlendFunc(static_cast<GLenum>(_nBlendSource), static_cast<GLenum>(_nBlendDestination));
    glColor4f(_fTint[0], _fTint[1], _fTint[2], _fTint[3]);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, g_fGLTexCoords);

    selectUnit(GL_TEXTURE1);
    enableAlone(maskTarget, static_cast<GLuint>(lpMaskPicture->_nTexture[0]));
    sendSettings(maskTarget, lpMaskPicture->_nFilter, lpMaskPicture->_bHasLevels[0], lpMaskPicture->_nWrap);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, g_fGLTexCoords2);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);

    glVertexPointer(2, GL_FLOAT, 0, g_fGLVertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // Unit 1's coordinate array goes off too: left on, it would be read past its four
    // vertices by the next batch.
    glDisable(maskTarget);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    selectUnit(GL_TEXTURE0);
    bindModuleArrays();
    glColor4f(1, 1, 1, 1);
}

// ---------------------------------------------------------------- tiled region draws

// Each tile's part of the region from its own texture (the walk is KGraphicBase's).
void KGraphicGL::drawTiled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fAngle,
                           float fZoom, float fOpacity, bool bBlended, bool bFlipX, bool bFlipY, float fPivotDX,
                           float fPivotDY) {
    if (!_nTiles || !(fZoom > 0) || !onGLThread()) return;
    const float cx = (x2 - x1) / 2 + fPivotDX, cy = (y2 - y1) / 2 + fPivotDY;
    glPushMatrix();
    glTranslatef(fDestX + cx, g_fGLFlipHeight - fDestY - cy, 0);
    glRotatef(fAngle, 0, 0, 1);
    glScalef(fZoom, fZoom, 1);
    walkTiles(x1, y1, x2, y2, bFlipX, bFlipY, [&](const TilePart& part) {
        if (bBlended)
            bindTextureBlended(part.nTexture, fOpacity);
        else
            bindTexture(part.nTexture);
        drawQuad(part.sx1, part.sy1, part.sx2, part.sy2, part.x - cx, cy - part.y, bFlipX, bFlipY);
    });
    glPopMatrix();
}
