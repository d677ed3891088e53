// KWindowGL: the 2D view, the clip rectangle, the clear colour and the 3D states.
//
// 2D drawing hands OpenGL the positions (x, H - y) of game coordinates (H: the flip height of
// the drawing state). The view below turns the game area about its centre, zooms it and moves
// it. Inside a render target y grows downward, so that game row y lands in row y of the target
// counted from its bottom: the row order of an OpenGL texture.
#include <algorithm>
#include <cstdint>

#include "engine/render/opengl/KGLDrawingState.h"
#include "engine/render/opengl/KWindowGL.h"

namespace {

int clampedInt(float f, int nMax) {
    if (!(f > 0)) return 0;
    return f >= static_cast<float>(nMax) ? nMax : static_cast<int>(f);
}

}  // namespace

void KWindowGL::setClearColor(float r, float g, float b, float a) {
    _fClearColor[0] = r;
    _fClearColor[1] = g;
    _fClearColor[2] = b;
    _fClearColor[3] = a;
}

void KWindowGL::setViewTransform(float fOffsetX, float fOffsetY, float fAngle, float fZoom, bool bClear) {
    if (!_hGLRC) return;
    if (_bClipping) setClipRect(false, 0, 0, 0, 0);
    const float vw = static_cast<float>(_nViewWidth), vh = static_cast<float>(_nViewHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (_bRenderingToTarget)
        glOrtho(0, vw, vh, 0, -100, 100);
    else
        glOrtho(0, vw, 0, vh, -100, 100);
    if (bClear) {
        glClearColor(_fClearColor[0], _fClearColor[1], _fClearColor[2], _fClearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (!_bRenderingToTarget) {
        const float hw = static_cast<float>(_nViewWidth / 2), hh = static_cast<float>(_nViewHeight / 2);
        glTranslatef(fOffsetX + hw, fOffsetY + hh, 0);
        glRotatef(fAngle, 0, 0, 1);
        glScalef(fZoom, fZoom, 1);
        glTranslatef(-hw, -hh, 0);
        return;
    }
    const float gh = static_cast<float>(_nGameHeight);
    const float hw = static_cast<float>(_nGameWidth / 2), hh = static_cast<float>(_nGameHeight / 2);
    glTranslatef(0, vh - gh, 0);
    glTranslatef(fOffsetX, fOffsetY, 0);
    glTranslatef(hw, hh, 0);
    glRotatef(fAngle, 0, 0, 1);
    glScalef(fZoom, fZoom, 1);
    glTranslatef(-hw, -hh, 0);
    glTranslatef(0, gh, 0);
}

void KWindowGL::resetViewTransform() { setViewTransform(0, 0, 0, 1, false); }

// The caller's matrix (row vectors, so OpenGL's column order reads it as is) acts on the
// positions (x, -y), as on the other back-ends.
void KWindowGL::setViewMatrix(const float* lpMatrix) {
    if (!_hGLRC || !lpMatrix) return;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (_bRenderingToTarget) glTranslatef(0, static_cast<float>(_nViewHeight), 0);
    glTranslatef(0, g_fGLFlipHeight, 0);
    glMultMatrixf(lpMatrix);
    glTranslatef(0, -g_fGLFlipHeight, 0);
}

void KWindowGL::setClipRect(bool bEnable, float x1, float y1, float x2, float y2) {
    if (!_hGLRC) return;
    if (!bEnable) {
        if (!_bClipping) return;
        // Inside a render target the drawn area means nothing: the whole target is drawn.
        if (_bAspectBars && !_bRenderingToTarget) {
            glScissor(_nOffsetX, _nOffsetY, _nActualWidth, _nActualHeight);
            glEnable(GL_SCISSOR_TEST);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        _bClipping = false;
        return;
    }
    const int64_t nX1 = clampedInt(x1, _nViewWidth), nX2 = clampedInt(x2, _nViewWidth);
    const int64_t nY1 = clampedInt(y1, _nViewHeight), nY2 = clampedInt(y2, _nViewHeight);
    if (_bRenderingToTarget || _nViewWidth <= 0 || _nViewHeight <= 0) {
        glScissor(static_cast<GLint>(nX1), static_cast<GLint>(nY1), static_cast<GLsizei>(std::max<int64_t>(nX2 - nX1, 0)),
                  static_cast<GLsizei>(std::max<int64_t>(nY2 - nY1, 0)));
    } else {
        const int64_t aw = _nActualWidth, ah = _nActualHeight, vw = _nViewWidth, vh = _nViewHeight;
        const int64_t sx1 = nX1 * aw / vw + _nOffsetX, sx2 = nX2 * aw / vw + _nOffsetX;
        const int64_t sy1 = nY1 * ah / vh, sy2 = nY2 * ah / vh;
        const int64_t nBottom = _nOffsetY + ah - sy2, nTop = _nOffsetY + ah - sy1;
        glScissor(static_cast<GLint>(sx1), static_cast<GLint>(nBottom), static_cast<GLsizei>(std::max<int64_t>(sx2 - sx1, 0)),
                  static_cast<GLsizei>(std::max<int64_t>(nTop - nBottom, 0)));
    }
    glEnable(GL_SCISSOR_TEST);
    _bClipping = true;
}

// ---------------------------------------------------------------- 3D states

void KWindowGL::begin3D(bool bClearDepth, bool bWriteDepth, int nCullMode) {
    if (!_hGLRC) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(bWriteDepth ? GL_TRUE : GL_FALSE);
    if (nCullMode == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(nCullMode == 2 ? GL_CCW : GL_CW);
    }
    glClearDepth(1.0);
    if (bClearDepth) glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// The matrices are row-major for row vectors: loaded as OpenGL's column-major data they act
// on column vectors the same way, so projection x view is the product OpenGL wants.
void KWindowGL::setTransform3D(int nKind, const float* lpMatrix) {
    if (!_hGLRC || !lpMatrix) return;
    if (nKind == 0 || nKind == 1) {
        std::copy(lpMatrix, lpMatrix + 16, nKind == 0 ? _fProjection : _fView);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(_fProjection);
        glMultMatrixf(_fView);
        glMatrixMode(GL_MODELVIEW);
    } else if (nKind == 2) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(lpMatrix);
    }
}

void KWindowGL::setAmbientLight(float r, float g, float b, float a) {
    if (!_hGLRC) return;
    const float ambient[4] = {r, g, b, a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

void KWindowGL::setLight(int nIndex, const KLight* lpLight) {
    if (!_hGLRC || nIndex < 0 || nIndex > 7) return;
    const GLenum light = static_cast<GLenum>(GL_LIGHT0 + nIndex);
    if (!lpLight) {
        glDisable(light);
        return;
    }
    glPushMatrix();
    glLoadIdentity();
    const float black[4] = {0, 0, 0, 0}, white[4] = {1, 1, 1, 1};
    glLightfv(light, GL_AMBIENT, black);
    glLightfv(light, GL_DIFFUSE, lpLight->fDiffuse);
    glLightfv(light, GL_SPECULAR, white);
    const float* v = lpLight->nType == 1 ? lpLight->fDirection : lpLight->fPosition;
    const float position[4] = {v[0], v[1], v[2], lpLight->nType == 1 ? 0.0f : 1.0f};
    glLightfv(light, GL_POSITION, position);
    glLightf(light, GL_CONSTANT_ATTENUATION, lpLight->fConstantAttenuation);
    glLightf(light, GL_LINEAR_ATTENUATION, lpLight->fLinearAttenuation);
    glLightf(light, GL_QUADRATIC_ATTENUATION, lpLight->fQuadraticAttenuation);
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glEnable(light);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void KWindowGL::setMaterialColor(float r, float g, float b, float a) {
    if (!_hGLRC) return;
    const float diffuse[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
}

void KWindowGL::end3D() {
    if (!_hGLRC) return;
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const float none[4] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
}
