/*
 * Runs the poltergeist fight. The heroine animation and a ghost built on the poltergeist3 frames
 * share the screen. Each click fires a sparkle at the pointer and, if it lands on the ghost, hits
 * it for _nDamage. GameLogic moves and updates the ghost and then calls TestResolved; IsResolved
 * ends the fight once the ghost's displayed health reaches zero. After that, GameDraw stops
 * drawing the ghost and heroine and plays a zooming flash of the final picture. takeSnapshot
 * renders the current scene, without its own ghost, into a render target used as the background.
 */
#include "game/minigames/EMiniJeuPoltergeist.h"

#include <string>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KEaseCurve.h"
#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "game/minigames/EPoltergeist.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/scene/EScene.h"
#include "game/scene/EDirectorHud.h"
#include "game/scene/EDirectorNavigation.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObject.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
const char* const kPreset = "particles/sparkles.cse";

// The room's own poltergeist (emitter and pictures) that the snapshot must not show.
void hideRoomGhost(EScene& scene) {
    // Only the kitchen, the living room and the second room are matched by name; any other scene
    // is drawn unchanged.
    const std::string name = scene.GetName();
    if (name == "kitchen") {
        scene.StopEmitter("creeping_polt");
        scene.SetVisible("kitchen_polt", false, true);
    } else if (name == "house_livingroom") {
        scene.SetVisible("livingroom_poltergeist", false, true);
    } else if (name == "house_room2") {
        scene.StopEmitter("creeping_priest_bible");
        scene.SetVisible("house_room2_poltergeist", false, true);
        scene.SetVisible("house_room2_priest_underattack", false, true);
    }
}

}  // namespace

EMiniJeuPoltergeist::EMiniJeuPoltergeist(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("FLACONS");
    SetMode(MINIJEU_MODE_AUTO);
    // The sound, emitter and font are fetched only when shared resources are ready; the emitter
    // and font are checked for null before each use below.
    if (SharedReady()) _lpSuccessSound = ESoundBank::getSound("poltergeistgone", false, false, false);
    SetGameNumber(MINIJEU_POLTERGEIST, 1);
    _nBackgroundX = _nBackgroundY = 0;
    _lpHeroine = std::make_unique<ESmartImage>("zezezu_poltergeist_anim", 300, 400, true, true, 1500, true, 12);
    _lpHeroine->Play();
    _lpFinalPicture = GetPicture("poltergeistfinal", "png");
    _lpGhostFrames = std::make_unique<ESmartImage>("poltergeist3", 0, 0, false, false, 0, true, 12);
    _lpGhostFrames->Play();
    _lpGhost = std::make_unique<EPoltergeist>(_lpGhostFrames.get());
    _lpGhost->Hide();
    _lpGhost->FadeIn(1500, false);
    _lpGaugeEmpty = GetPicture("mg_poltergeist_jauge_empty", "png");
    _lpGaugeFull = GetPicture("mg_poltergeist_jauge", "png");
    // The gauge is centred along the top edge and cut to a whole pixel.
    _ptGauge = EPoint(float(int((kScreenWidth - _lpGaugeEmpty->getWidth()) / 2)), 0);
    _nDamage = 15;
    if (SharedReady()) {
        _lpHitEmitter = EEmitterBank::getEmitter("poltergeisthit", kPreset, nullptr,
                                                 false);
        KScopedLock lock(Loader::_csFile);
        _lpRuleFont.reset(EFontBank::getBitmapFont("jancient22", -18));
    }
    const char* szRule = lookUpString("RULE_POLTERGEISTMG", nullptr);
    // A missing rule string leaves the text empty; longer text is cut to 255 characters.
    _szRule = std::string(szRule ? szRule : "").substr(0, 255);
    // "Well done!" on the end picture, above the words written across it.
    SetEndTitleArea({330, 90, 690, 215});
    Reset();
}

EMiniJeuPoltergeist::~EMiniJeuPoltergeist() {
    // The ghost is built on _lpGhostFrames' frames, so it goes first. _lpBackground may point at
    // the snapshot, so it is cleared along with it.
    _lpGhost.reset();
    _lpBackground = nullptr;
}

void EMiniJeuPoltergeist::Preload() {
    EImageBank::PreloadSequence("zezezu_poltergeist_anim", false);
    EImageBank::PreloadSequence("poltergeist3", false);
    EImageBank::getImage("mg_poltergeist_bg.jpg", "jpg", true, true, false, "pictures/");
    for (const char* szName : {"mg_poltergeist_jauge_empty", "mg_poltergeist_jauge", "poltergeistfinal"})
        EImageBank::getImage(szName, "png", true, true, false, "pictures/");
    for (const char* szSound : {"poltergeistgone", "spirit_gun", "poltergeist_hit"})
        ESoundBank::getSound(szSound, false, true, false);
}

// The room as it stood when the host opened, darkened, becomes the background.
void EMiniJeuPoltergeist::takeSnapshot() {
    EDirectorNavigation* lpNavigation = Navigation();
    EDirectorHud* lpHud = Hud();
    EScene* lpScene = lpNavigation ? lpNavigation->getCurrentScene() : nullptr;
    if (!lpScene) return;
    _lpSnapshot.reset(createRendererGraphic());
    // Without a 1024 by 768 render target, the background stays as it was and the failure is
    // logged.
    if (!_lpSnapshot || !_lpSnapshot->makeRenderTarget(kScreenWidth, kScreenHeight, true, true, false)) {
        KPlatform::writeLog("EMiniJeuPoltergeist: no render target for the snapshot");
        _lpSnapshot.reset();
        return;
    }
    _lpSnapshot->beginRenderToTarget();
    if (lpHud) lpHud->SetMousePointer(0);
    // The room's own ghost is hidden before drawing, so it does not appear behind the ghost being
    // fought.
    hideRoomGhost(*lpScene);
    lpScene->Draw();
    KGraphic* lpShade = GetPicture("mg_poltergeist_bg.jpg", "jpg");
    // The shade picture is stretched over the whole target, on top of the scene, with a factor of
    // 0.3.
    lpShade->drawRegionStretched(0, 0, lpShade->getWidth(), lpShade->getHeight(), 0, 0, kScreenWidth, kScreenHeight,
                                 0.3f, 0, false, false, 0, 0);
    if (lpHud) lpHud->SetMousePointer(0);
    _lpSnapshot->endRenderToTarget();
    _lpBackground = _lpSnapshot.get();
}

void EMiniJeuPoltergeist::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    const float x = EPointer::getX(), y = EPointer::getY();
    // Clicks on the screen's border pixels or outside the screen are ignored.
    if (!(x > 0 && x < kScreenWidth && y > 0 && y < kScreenHeight)) return;
    PlaySound("spirit_gun");
    // The shot sounds and sparkles on any click; only a click over the ghost hurts it and consumes
    // the click.
    if (_lpHitEmitter) {
        _lpHitEmitter->_fX = x, _lpHitEmitter->_fY = y;
        _lpHitEmitter->Start();
    }
    if (!_lpGhost->IsMouseOver()) return;
    _lpGhost->Hit(_nDamage);
    PlaySound("poltergeist_hit");
    EPointer::ConsumeClick();
}

void EMiniJeuPoltergeist::GameLogic() {
    _lpGhost->FollowMouse();
    _lpGhost->Check();
    if (_lpHitEmitter) _lpHitEmitter->Update();
    TestResolved();
}

bool EMiniJeuPoltergeist::IsResolved() {
    // Besides answering, zero displayed health sets the resolved state and _bWon, and starts a
    // fresh linear timer from 0 to 1 over 1500 ms for drawFinalFlash.
    if (_lpGhost->DisplayedHealth() > 0) return false;
    _nState = MINIJEU_STATE_RESOLVED;
    _lpFinalTimer = std::make_unique<KEasedValue>();
    _lpFinalTimer->start(0, 1, 0, 1500, K_EASE_LINEAR);
    _bWon = true;
    return true;
}

void EMiniJeuPoltergeist::Resolve() { _lpGhost->Kill(); }

void EMiniJeuPoltergeist::drawGauge() {
    // Example: displayed health of 45 out of 90 draws the left half of the full gauge over the
    // empty one; at zero, nothing is drawn.
    float fRatio = _lpGhost->DisplayedHealth() / float(_lpGhost->_nMaxHealth);
    if (fRatio <= 0) return;
    const auto x = int16_t(_ptGauge.x), y = int16_t(_ptGauge.y);
    _lpGaugeEmpty->drawRegionBlended(0, 0, _lpGaugeEmpty->getWidth(), _lpGaugeEmpty->getHeight(), x, y, false, false);
    _lpGaugeFull->drawRegionBlended(0, 0, fRatio * _lpGaugeFull->getWidth(), _lpGaugeFull->getHeight(), x, y, false,
                                    false);
}

void EMiniJeuPoltergeist::drawFinalFlash() {
    _lpFinalTimer->move(SceneFrameTime());
    const float t = _lpFinalTimer->getValue();
    // Alpha rises to 1 at mid-time and falls back to 0, while zoom grows from 0.5 to 5.5; at t
    // 0.25, alpha is 0.5 and zoom is 1.75.
    const float fAlpha = t <= 0.5f ? 2 * t : 1 - 2 * (t - 0.5f);
    const float fZoom = 0.5f + 5 * t;
    const float w = _lpFinalPicture->getWidth(), h = _lpFinalPicture->getHeight();
    _lpFinalPicture->drawRegionBlendedRotated(0, 0, w, h, int16_t((kScreenWidth - w) / 2),
                                              int16_t((kScreenHeight - h) / 2 - 5), 0, fZoom, fAlpha, false, false, 0,
                                              0);
}

void EMiniJeuPoltergeist::GameDraw() {
    drawGauge();
    if (!_bWon) {
        // A ghost in the upper half is drawn before the heroine so she covers it; otherwise it is
        // drawn over her.
        if (_lpGhost->_bUpperHalf) _lpGhost->Draw();
        _lpHeroine->Draw();
        if (!_lpGhost->_bUpperHalf) _lpGhost->Draw();
    }
    if (_lpRuleFont) _lpRuleFont->drawTextCentered(_szRule.c_str(), 0, kScreenWidth, 738, 0);
    if (_bWon && _lpFinalTimer) drawFinalFlash();
    // Sparkles are drawn last, over everything else.
    if (_lpHitEmitter) _lpHitEmitter->Render();
}
