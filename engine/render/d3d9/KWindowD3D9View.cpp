// KWindowD3D9: the 2D view, the clip rectangle, the clear colour and the 3D states.
//
// 2D drawing hands the device the positions (x, -y) of game coordinates. The view below turns
// the game area about its centre, zooms it, moves it, and centres it in the current view (the
// game on screen, or a render target).
#include <cfloat>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Device.h"

namespace d3d = platform::d3d9;

namespace {

// Scales a 0 to 1 channel to 0 to 255 by truncating toward zero, then keeps only the low byte. For
// example, 0.5 gives 127 and 1.0 gives 255. Values outside 0 to 1 are not clamped, so 1.5 gives
// 382, which masks to 126.
uint32_t viewChannel(float f) { return static_cast<uint32_t>(static_cast<int>(f * 255.0f)) & 0xFFu; }

// Alpha goes in the top byte, then red, green and blue, so (1, 0, 0, 1) packs to 0xFF0000FF
// shifted as A R G B, that is 0xFFFF0000.
uint32_t packArgb(float r, float g, float b, float a) {
    return viewChannel(a) << 24 | viewChannel(r) << 16 | viewChannel(g) << 8 | viewChannel(b);
}

KMatrix translation(float x, float y) {
    KMatrix m;
    matrixTranslation(m, x, y, 0);
    return m;
}

KMatrix product(const KMatrix& a, const KMatrix& b) {
    KMatrix m;
    matrixMultiply(m, a, b);
    return m;
}

// An orthographic projection of the given width and height, with depth running from 0 to 1.
KMatrix ortho(float w, float h) {
    KMatrix m;
    matrixOrthoLH(m, w, h, 0, 1);
    return m;
}

d3d::ColorValue color(float r, float g, float b, float a) { return d3d::ColorValue{r, g, b, a}; }

// The diffuse colour as given, then two white colours, a transparent black one and a zero power,
// in the order of d3d::Material's fields.
d3d::Material plainMaterial(const d3d::ColorValue& diffuse) {
    const d3d::ColorValue white = color(1, 1, 1, 1);
    return d3d::Material{diffuse, white, white, color(0, 0, 0, 0), 0.0f};
}

}  // namespace

// The engine matrix is handed to the device by a byte copy. The static_assert makes a size
// mismatch between the two types fail the build rather than copy past either one.
void KWindowD3D9::setDeviceTransform(d3d::TransformType type, const KMatrix& matrix) {
    d3d::Matrix deviceMatrix;
    static_assert(sizeof deviceMatrix == sizeof matrix);
    std::memcpy(&deviceMatrix, &matrix, sizeof deviceMatrix);
    _lpDevice->setTransform(type, &deviceMatrix);
}

// Ctr: puts the game area's centre at the centre of the current view.
KMatrix KWindowD3D9::centring() const {
    // Each half is rounded down before the subtraction. For a 640x480 game in an 800x600 view this
    // gives x = 320 - 400 = -80 and y = 400 - 240... that is, 300 - 240 = 60.
    return translation(static_cast<float>(_nGameWidth / 2 - _nViewWidth / 2),
                       static_cast<float>(_nViewHeight / 2 - _nGameHeight / 2));
}

// Stored packed. It is used only by a setViewTransform call made with bClear.
void KWindowD3D9::setClearColor(float r, float g, float b, float a) { _nClearColor = packArgb(r, g, b, a); }

void KWindowD3D9::setViewTransform(float fOffsetX, float fOffsetY, float fAngle, float fZoom, bool bClear) {
    if (!_lpDevice) return;
    // An active clip has replaced the projection and viewport with clip-sized ones, so it is
    // dropped first; otherwise the new view would be drawn through the old clip.
    if (_bClipActive) {
        restoreViewportAfterClip();
        _bClipActive = false;
    }
    KMatrix rotation, scaling;
    // Degrees to radians, so 90 becomes pi/2.
    matrixRotationZ(rotation, fAngle * std::numbers::pi_v<float> / 180.0f);
    matrixScaling(scaling, fZoom, fZoom, 1);
    const KMatrix toCentre =
        translation(-static_cast<float>(_nGameWidth / 2), static_cast<float>(_nGameHeight / 2));
    // The factors are multiplied in the order: game centre to origin, turn, zoom, offset. Changing
    // that order changes the point the turn and zoom act about. _viewMatrix keeps this product
    // without the centring, so a later clip can reuse it.
    _viewMatrix = product(product(product(toCentre, rotation), scaling), translation(fOffsetX, fOffsetY));
    KMatrix world;
    matrixIdentity(world);
    setDeviceTransform(d3d::TransformType::Projection,
                       ortho(static_cast<float>(_nViewWidth), static_cast<float>(_nViewHeight)));
    setDeviceTransform(d3d::TransformType::View, product(_viewMatrix, centring()));
    setDeviceTransform(d3d::TransformType::World, world);
    // Only with bClear: the colour from setClearColor, depth 1.0, stencil 0.
    if (bClear) _lpDevice->clear(0, nullptr, viewClearFlags(), _nClearColor, 1.0f, 0);
}

// Angle 0, zoom 1 and no offset give the plain centred view, without a clear.
void KWindowD3D9::resetViewTransform() { setViewTransform(0, 0, 0, 1, false); }

// lpMatrix must hold as many floats as KMatrix::m. Only the view transform changes here, so an
// active clip keeps its clip-sized projection.
void KWindowD3D9::setViewMatrix(const float* lpMatrix) {
    if (!_lpDevice || !lpMatrix) return;
    KMatrix caller;
    std::memcpy(caller.m, lpMatrix, sizeof caller.m);
    _viewMatrix = product(caller, translation(-static_cast<float>(_nGameWidth / 2), static_cast<float>(_nGameHeight / 2)));
    KMatrix view = _viewMatrix;
    if (_bClipActive) {
        const float w = static_cast<float>(_nViewWidth), h = static_cast<float>(_nViewHeight);
        // This shifts the view to the clip area. For an 800x600 view and a clip of (100, 50, 300,
        // 250): x = -50 + 250 = 200 and y = 25 - 175 = -150.
        view = product(view, translation(-_fClipRect[0] / 2 + (w - _fClipRect[2]) / 2,
                                         _fClipRect[1] / 2 - (h - _fClipRect[3]) / 2));
    }
    setDeviceTransform(d3d::TransformType::View, product(view, centring()));
}

void KWindowD3D9::setClipRect(bool bEnable, float x1, float y1, float x2, float y2) {
    // Nothing happens while the device is lost, including a request to disable the clip.
    if (_bDeviceLost || !_lpDevice) return;
    const float w = static_cast<float>(_nViewWidth), h = static_cast<float>(_nViewHeight);
    if (!bEnable) {
        if (!_bClipActive) return;
        restoreViewportAfterClip();
        setDeviceTransform(d3d::TransformType::Projection, ortho(w, h));
        setDeviceTransform(d3d::TransformType::View, product(_viewMatrix, centring()));
        _bClipActive = false;
        return;
    }
    // Coordinates are clamped to the view. fmin and fmax return the other operand for a NaN, so a
    // NaN coordinate becomes 0.
    x1 = std::fmin(std::fmax(x1, 0.0f), w);
    x2 = std::fmin(std::fmax(x2, 0.0f), w);
    y1 = std::fmin(std::fmax(y1, 0.0f), h);
    y2 = std::fmin(std::fmax(y2, 0.0f), h);
    int nX1 = static_cast<int>(x1), nY1 = static_cast<int>(y1), nX2 = static_cast<int>(x2), nY2 = static_cast<int>(y2);
    // The projection and the shift below work on the same whole pixels as the viewport: with
    // the fractions kept, a clip at 30.7 would move and stretch what it shows by that much.
    x1 = static_cast<float>(nX1);
    y1 = static_cast<float>(nY1);
    x2 = static_cast<float>(nX2);
    y2 = static_cast<float>(nY2);
    // The clip is given in view coordinates. On screen it is scaled to the drawn area and shifted
    // by its offset, multiplying before dividing. With an 800-wide view drawn 1600 wide at offset
    // 40, x1 = 100 becomes 100 * 1600 / 800 + 40 = 240. Render targets take view coordinates as
    // they are. The size test avoids a division by zero.
    if (!_bRenderingToTarget && _nViewWidth > 0 && _nViewHeight > 0) {
        nX1 = nX1 * _nActualWidth / _nViewWidth + _nOffsetX;
        nX2 = nX2 * _nActualWidth / _nViewWidth + _nOffsetX;
        nY1 = nY1 * _nActualHeight / _nViewHeight + _nOffsetY;
        nY2 = nY2 * _nActualHeight / _nViewHeight + _nOffsetY;
    }
    setViewportKeepingScene(nX1, nY1, nX2 - nX1, nY2 - nY1);
    _fClipRect[0] = x1;
    _fClipRect[1] = y1;
    _fClipRect[2] = x2;
    _fClipRect[3] = y2;
    const float fClipWidth = x2 - x1, fClipHeight = y2 - y1;
    // A projection the size of the clip makes the clip area fill the viewport one to one.
    setDeviceTransform(d3d::TransformType::Projection, ortho(fClipWidth, fClipHeight));
    // For an 800x600 game with the clip (100, 50)-(300, 250), the parts are (-100, 50) and (400 -
    // 100, 100 - 300). Together they shift by (200, -150).
    const KMatrix toClip =
        product(translation(-x1, y1), translation(static_cast<float>(_nGameWidth / 2) - fClipWidth / 2,
                                                  fClipHeight / 2 - static_cast<float>(_nGameHeight / 2)));
    setDeviceTransform(d3d::TransformType::View, product(_viewMatrix, toClip));
    _bClipActive = true;
}

// The viewport goes back to the drawn area, or to the whole render target being drawn into.
void KWindowD3D9::restoreViewportAfterClip() {
    // When drawing into a render target the viewport is the whole target at view size; otherwise
    // it is the drawn area of the back buffer.
    if (_bRenderingToTarget)
        setViewportKeepingScene(0, 0, _nViewWidth, _nViewHeight);
    else
        setViewportKeepingScene(_nOffsetX, _nOffsetY, _nActualWidth, _nActualHeight);
}

// The scene is ended around the viewport change and begun again only if it was open. If that
// beginScene fails, _bInScene stays false, so later endScene calls do nothing.
void KWindowD3D9::setViewportKeepingScene(int x, int y, int nWidth, int nHeight) {
    const bool bWasInScene = _bInScene;
    endScene();
    setViewport(x, y, nWidth, nHeight);
    if (bWasInScene) beginScene();
}

// ---------------------------------------------------------------- 3D states

void KWindowD3D9::begin3D(bool bClearDepth, bool bWriteDepth, int nCullMode) {
    if (!_lpDevice) return;
    // nCullMode 1 culls clockwise and 2 culls counter-clockwise. Any other value turns culling
    // off.
    d3d::Cull cull = d3d::Cull::None;
    if (nCullMode == 1) cull = d3d::Cull::Clockwise;
    if (nCullMode == 2) cull = d3d::Cull::CounterClockwise;
    _lpDevice->setRenderState(d3d::RenderState::ZEnable, 1);
    _lpDevice->setRenderState(d3d::RenderState::ZWriteEnable, bWriteDepth ? 1 : 0);
    _lpDevice->setRenderState(d3d::RenderState::CullMode, static_cast<uint32_t>(cull));
    // Only the depth buffer is cleared, to 1.0; the colour is left as it is.
    if (bClearDepth) _lpDevice->clear(0, nullptr, d3d::kClearZBuffer, 0, 1.0f, 0);
}

void KWindowD3D9::setTransform3D(int nKind, const float* lpMatrix) {
    if (!_lpDevice || !lpMatrix) return;
    KMatrix caller;
    std::memcpy(caller.m, lpMatrix, sizeof caller.m);
    switch (nKind) {
        // Kind 0 puts a (-0.5, 0.5) translation before the caller's projection. Kind 1 sets the
        // view and kind 2 the world. Any other kind is ignored.
        case 0: setDeviceTransform(d3d::TransformType::Projection, product(translation(-0.5f, 0.5f), caller)); break;
        case 1: setDeviceTransform(d3d::TransformType::View, caller); break;
        case 2: setDeviceTransform(d3d::TransformType::World, caller); break;
        default: break;
    }
}

// Setting an ambient colour also turns lighting on and resets the material to white.
void KWindowD3D9::setAmbientLight(float r, float g, float b, float a) {
    if (!_lpDevice) return;
    _lpDevice->setRenderState(d3d::RenderState::Lighting, 1);
    _lpDevice->setRenderState(d3d::RenderState::Ambient, packArgb(r, g, b, a));
    const d3d::Material material = plainMaterial(color(1, 1, 1, 1));
    _lpDevice->setMaterial(&material);
}

void KWindowD3D9::setLight(int nIndex, const KLight* lpLight) {
    // Only light slots 0 to 7 are accepted. A null light disables that slot and leaves the
    // lighting state as it is.
    if (!_lpDevice || nIndex < 0 || nIndex > 7) return;
    const uint32_t nLight = static_cast<uint32_t>(nIndex);
    if (!lpLight) {
        _lpDevice->lightEnable(nLight, false);
        return;
    }
    d3d::Light light{};
    // nType 1 is directional; every other value makes a point light.
    light.type = lpLight->nType == 1 ? d3d::LightType::Directional : d3d::LightType::Point;
    light.diffuse = color(lpLight->fDiffuse[0], lpLight->fDiffuse[1], lpLight->fDiffuse[2], lpLight->fDiffuse[3]);
    light.specular = color(1, 1, 1, 1);
    light.ambient = color(0, 0, 0, 0);
    light.position = d3d::Vector3{lpLight->fPosition[0], lpLight->fPosition[1], lpLight->fPosition[2]};
    // The given direction is reversed before it reaches the device.
    light.direction = d3d::Vector3{-lpLight->fDirection[0], -lpLight->fDirection[1], -lpLight->fDirection[2]};
    // sqrt(FLT_MAX), about 1.8e19, is used as the range.
    light.range = std::sqrt(FLT_MAX);
    light.falloff = 1.0f;
    light.attenuation0 = lpLight->fConstantAttenuation;
    light.attenuation1 = lpLight->fLinearAttenuation;
    light.attenuation2 = lpLight->fQuadraticAttenuation;
    _lpDevice->setLight(nLight, &light);
    _lpDevice->lightEnable(nLight, true);
    _lpDevice->setRenderState(d3d::RenderState::Lighting, 1);
}

void KWindowD3D9::setMaterialColor(float r, float g, float b, float a) {
    if (!_lpDevice) return;
    const d3d::Material material = plainMaterial(color(r, g, b, a));
    _lpDevice->setMaterial(&material);
}

// Undoes begin3D, setAmbientLight and setLight: no depth test or writes, no culling, lighting off,
// ambient 0 and a white material. The individual lights stay enabled.
void KWindowD3D9::end3D() {
    if (!_lpDevice) return;
    _lpDevice->setRenderState(d3d::RenderState::ZEnable, 0);
    _lpDevice->setRenderState(d3d::RenderState::ZWriteEnable, 0);
    _lpDevice->setRenderState(d3d::RenderState::CullMode, static_cast<uint32_t>(d3d::Cull::None));
    _lpDevice->setRenderState(d3d::RenderState::Lighting, 0);
    _lpDevice->setRenderState(d3d::RenderState::Ambient, 0);
    const d3d::Material material = plainMaterial(color(1, 1, 1, 1));
    _lpDevice->setMaterial(&material);
}
