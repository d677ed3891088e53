// EMiniJeuBase: the end screen. The success and failure titles are rendered once into render
// targets; each end-screen frame draws the title's shadow and pulse, then the victory
// background and the rising stars into the title's layer, and shows that layer through the
// letters of the title.
#include <algorithm>
#include <cmath>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KTextFace.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/assets/EFont.h"
#include "game/player/EParticleEffect.h"
#include "game/assets/EFontBank.h"
#include "game/scene/SceneObject.h"

namespace {

template <class T>
void deleteAndClear(T*& lpObject) {
    delete lpObject;
    lpObject = nullptr;
}

// A render target of the title's size, or null. It has no alpha channel: the layer is only
// ever seen through the title's letters, and the background drawn into it at 0.7 frame
// after frame would leave its alpha at 0.7, so that the scene would show through the title.
KGraphic* makeLayer(KGraphic* lpTitle) {
    if (!lpTitle) return nullptr;
    KGraphic* lpLayer = createRendererGraphic();
    if (!lpLayer) return nullptr;
    if (!lpLayer->makeRenderTarget(int(lpTitle->getWidth()), int(lpTitle->getHeight()), true, false, false)) {
        KPlatform::writeLog("MiniJeu: no render target for the end screen's layer");
        deleteAndClear(lpLayer);
    }
    return lpLayer;
}

// Stars rising from the bottom edge of the title, in the title's own coordinates.
EParticleEffect* makeStars(KGraphic* lpTitle) {
    if (!lpTitle) return nullptr;
    const float w = lpTitle->getWidth(), h = lpTitle->getHeight();
    auto* lpStars = new EParticleEffect(0, 0);
    lpStars->SetPicture("particule-etoile2");
    lpStars->_nStyle = EPARTICLE_FLAKE;
    lpStars->_nParticlesPerEmission = 3;
    lpStars->AddSource(0, h, w, h, 2);
    lpStars->Start();
    return lpStars;
}

}  // namespace

KGraphic* EMiniJeuBase::RenderOutlinedText(const char* szText, KTextFace* lpFace, float fAlpha, float r1, float g1,
                                           float b1, float a1, float r2, float g2, float b2, float a2) {
    if (!szText || !lpFace) return nullptr;
    KGraphic* lpPicture = createRendererGraphic();
    if (!lpPicture) return nullptr;
    lpPicture->setTextureFilter(true);
    lpPicture->setOneBitAlpha(true);
    const int w = lpFace->getTextBoxWidth(szText, 0, 1204, 0, 0, 0, -1);
    const int h = lpFace->getTextBoxHeight(szText, 0, 1204, 0, 0, 0, -1);
    if (!lpPicture->makeRenderTarget(w + 4, h + 4, true, true, false)) {
        KPlatform::writeLog("MiniJeu: no render target for the title \"%s\"", szText);
        delete lpPicture;
        return nullptr;
    }
    lpPicture->beginRenderToTarget();
    lpFace->setColor(r2, g2, b2, a2 * fAlpha);
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++)
            if (dx != 0 || dy != 0) lpFace->drawTextBox(szText, 2 + dx, 2 + dx + 1204, 2 + dy, 0, 0, -1);
    lpFace->setColor(r1, g1, b1, a1 * fAlpha);
    lpFace->drawTextBox(szText, 2, 2 + 1204, 2, 0, 0, -1);
    lpPicture->endRenderToTarget();
    return lpPicture;
}

void EMiniJeuBase::RenderTitles() {
    RenderTitle(false);
    RenderTitle(true);
    MakeLayers();
}

// The titles' font is taken by the first title rendered and let go after the failure title,
// which comes last.
void EMiniJeuBase::RenderTitle(bool bFail) {
    KGraphic*& lpTitle = bFail ? _shared.lpTitleFail : _shared.lpTitleSuccess;
    deleteAndClear(lpTitle);
    deleteAndClear(bFail ? _shared.lpTitleFailLayer : _shared.lpTitleSuccessLayer);
    // The font bank reads the font file under the loaders' file lock itself.
    if (!_shared.lpTitleFont) _shared.lpTitleFont = EFontBank::getFont("NITECLUB.TTF", 100);
    if (_shared.lpTitleFont)
        lpTitle = RenderOutlinedText((bFail ? _shared.szFail : _shared.szSuccess).c_str(), _shared.lpTitleFont, 1, 1,
                                     1, 1, 0, 1, 1, 1, 1);
    if (bFail) deleteAndClear(_shared.lpTitleFont);
}

void EMiniJeuBase::MakeLayers() {
    deleteAndClear(_shared.lpTitleSuccessLayer);
    deleteAndClear(_shared.lpTitleFailLayer);
    _shared.lpTitleSuccessLayer = makeLayer(_shared.lpTitleSuccess);
    _shared.lpTitleFailLayer = makeLayer(_shared.lpTitleFail);
}

void EMiniJeuBase::MakeStars() {
    deleteAndClear(_shared.lpStarsSuccess);
    deleteAndClear(_shared.lpStarsFail);
    _shared.lpStarsSuccess = makeStars(_shared.lpTitleSuccess);
    _shared.lpStarsFail = makeStars(_shared.lpTitleFail);
}

void EMiniJeuBase::FreeTitles() {
    deleteAndClear(_shared.lpTitleFont);
    deleteAndClear(_shared.lpTitleSuccess);
    deleteAndClear(_shared.lpTitleSuccessLayer);
    deleteAndClear(_shared.lpTitleFail);
    deleteAndClear(_shared.lpTitleFailLayer);
    deleteAndClear(_shared.lpStarsSuccess);
    deleteAndClear(_shared.lpStarsFail);
}

EMiniJeuBase::Area EMiniJeuBase::WiderSide(const Area& whole, float x1, float x2, float fMargin) {
    const Area left{whole.x1, whole.y1, x1 - fMargin, whole.y2}, right{x2 + fMargin, whole.y1, whole.x2, whole.y2};
    return left.x2 - left.x1 >= right.x2 - right.x1 ? left : right;
}

EMiniJeuBase::Area EMiniJeuBase::EndTitlePlace() const {
    KGraphic* t = _nState == MINIJEU_STATE_FAILED ? _shared.lpTitleFail : _shared.lpTitleSuccess;
    if (!t) return {};
    const Area a = EndTitleArea();
    const float w = t->getWidth(), h = t->getHeight();
    const float fZoom = std::min({1.0f, (a.x2 - a.x1) / w, (a.y2 - a.y1) / h});
    const float x = std::floor(a.x1 + (a.x2 - a.x1 - w * fZoom) * 0.5f);
    const float y = std::floor(a.y1 + (a.y2 - a.y1 - h * fZoom) * 0.5f);
    return {x, y, x + w * fZoom, y + h * fZoom};
}

// The title laid on the game's picture (centred in its area, smaller where the area is), with
// a double shadow and a white pulse on the clock of every end screen drawn so far, then the
// victory layer seen through its letters.
void EMiniJeuBase::DrawEndScreen() {
    const double fFrameTime = SceneFrameTime();
    _shared.fEndScreenClock += fFrameTime;
    const bool bFailed = _nState == MINIJEU_STATE_FAILED;
    KGraphic* t = bFailed ? _shared.lpTitleFail : _shared.lpTitleSuccess;
    if (t && t->isRenderTargetLost()) {
        RenderTitles();
        t = bFailed ? _shared.lpTitleFail : _shared.lpTitleSuccess;
    }
    KGraphic* l = bFailed ? _shared.lpTitleFailLayer : _shared.lpTitleSuccessLayer;
    EParticleEffect* lpStars = bFailed ? _shared.lpStarsFail : _shared.lpStarsSuccess;
    if (!t) return;
    const float w = t->getWidth(), h = t->getHeight();
    const Area place = EndTitlePlace();
    const float fZoom = (place.x2 - place.x1) / w;
    // A zoomed draw keeps the middle of the picture's rectangle in place.
    const float x = place.x1 - w * (1 - fZoom) * 0.5f, y = place.y1 - h * (1 - fZoom) * 0.5f;

    t->setTint(0, 0, 0, 1);
    t->drawRegionBlendedRotatedFloat(0, 0, w, h, x + 1, y + 1, 0, fZoom, 0.5f, false, false, 0, 0);
    t->drawRegionBlendedRotatedFloat(0, 0, w, h, x + 2, y + 2, 0, fZoom, 0.5f, false, false, 0, 0);
    t->setTint(1, 1, 1, 1);
    const float fPulse = 0.25f + 0.3f * float(std::sin(4 * _shared.fEndScreenClock / 1000));
    if (fPulse > 0) t->drawRegionBlendedRotatedFloat(0, 0, w, h, x, y, 0, fZoom, fPulse, false, false, 0, 0);

    if (!l) return;
    l->beginRenderToTarget();
    if (_shared.lpVictoryBackground)
        _shared.lpVictoryBackground->drawRegionBlendedRotated(0, 0, w, h, 0, 0, 0, 1, 0.7f, false, false, 0, 0);
    if (lpStars) lpStars->Draw(fFrameTime);
    l->endRenderToTarget();
    l->drawRegionMasked(0, 0, w, h, t, 0, 0, w, h, place.x1, place.y1, place.x2, place.y2, false, false);
}
