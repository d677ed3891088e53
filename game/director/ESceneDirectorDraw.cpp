// ESceneDirector::Draw and DrawIHM: once a frame, after the ticks.
#include <cstdint>

#include "engine/core/KEasedValue.h"
#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KWindow.h"
#include "engine/ui/KUIElement.h"
#include "game/player/DrawOutlinedText.h"
#include "game/assets/EEmitterBank.h"
#include "game/player/EEnergyFlame.h"
#include "game/assets/EFont.h"
#include "game/player/EParticleEffect.h"
#include "game/assets/EImageBank.h"
#include "game/director/EMusicArranger.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceBase.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/ESoundBank.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventory.h"
#include "game/player/EMap.h"
#include "game/player/ENotebook.h"
#include "game/player/EObjectiveBanner.h"

namespace {

KWindow* window() { return KPlatform::getCurrentWindow(); }

// What a frame of the fade-out spends at most on the next scene's textures (one at least).
constexpr uint32_t kUploadAheadMs = 6;

int shakeOffset(float fValue) { return static_cast<int>((11 * KMersenneTwister::nextFloat() - 5) * fValue); }

}  // namespace

void ESceneDirector::Draw() {
    KWindow* lpWindow = window();
    const double fElapsed = lpWindow ? lpWindow->getFrameTime() : 0;
    if (lpWindow) lpWindow->setClearColor(0, 0, 0, 1);
    _lpMusicArranger->Update(static_cast<float>(fElapsed));

    // The earthquake and the exit zoom.
    if (_lpShake) {
        _lpShake->move(fElapsed);
        if (_lpShake->isCompleted()) {
            delete _lpShake;
            _lpShake = nullptr;
        }
    }
    if (!_lpZoom->isCompleted()) _lpZoom->move(fElapsed);
    if (_lpShake && lpWindow) {
        const int dx = shakeOffset(_lpShake->getValue());
        const int dy = shakeOffset(_lpShake->getValue());
        lpWindow->setViewTransform(static_cast<float>(dx), static_cast<float>(dy), 0, 1, true);
    }

    // The scene, the close-up and the mini-game.
    if (_lpSceneCurrent && !_lpMiniGameScene && (!_lpVignetteCurrent || _lpVignetteCurrent->_bShowSceneBehind)) {
        if (_bChangingScene && _bExitZoom && lpWindow) {
            lpWindow->setViewTransform(0, 0, 0, _lpZoom->getValue(), false);
            _lpSceneCurrent->Draw();
            lpWindow->resetViewTransform();
        } else {
            _lpSceneCurrent->Draw();
        }
    }
    if (_lpVignetteCurrent && !_lpMiniGameScene) _lpVignetteCurrent->Draw();
    if (_lpMiniGameScene) _lpMiniGameScene->Draw();

    if (!_bLoading) {
        DrawIHM();
        _lpDiaryEffect->Draw(fElapsed);
    }
    _lpTrailEffect->Draw(fElapsed);
    if (_lpTravellingItem) _lpTravellingItem->Draw(1);
    if (_bCutscene) {
        _lpRectGraphic->fillRect(0, 0, 1024, 100, 0, 0, 0, 0.7f);
        _lpRectGraphic->fillRect(0, 668, 1024, 768, 0, 0, 0, 0.7f);
    }
    KUIElement::drawAll(nullptr);

    EObjectiveBanner* lpBanner = _lpNotebook->getNewObjectiveBanner();
    // The banner tells the player about the game: the menu and the other front-end scenes
    // never show it.
    EScene* lpView = getViewScene();
    if (lpBanner && !_bMessageBoxShown && lpView && lpView->isGameScene()) lpBanner->Draw();
    ESequenceBase* lpStep = _lpSceneSequencer->getRunningStep();
    if (lpStep && lpStep->_bStarted && isFadeInDone(getViewScene())) lpStep->Draw();

    if (_lpSceneCurrent) _lpNotebook->Draw();
    _lpMap->Draw();
    if (_lpHandItem) _lpHandItem->Draw(0.5f);
    UpdateEnergyFlames();

    if (_bLoading && _lpInfoFont) {
        _lpInfoFont->setColor(1, 1, 1, 1);
        _lpInfoFont->drawTextCenteredF("Loading...", 0, 1024, 620, 0);
    }
    if (_bSoftCursor && !_bSystemCursor && _lpMousePointer) _lpMousePointer->Draw();
    DrawInfoText();

    // While the scene fades out, the next one's pictures that are decoded get their textures,
    // a few each frame, so that the frame after the fade does not make them all.
    if (_bChangingScene) EImageBank::UploadAhead(kUploadAheadMs);

    // Each bank drops at most one old entry a frame.
    EImageBank::Purge();
    ESoundBank::Purge();
    EEmitterBank::Purge();
}

void ESceneDirector::DrawInfoText() {
    EScene* lpScene = getViewScene();
    if (!_lpMousePointer || !lpScene || !_lpInfoFont || !lpScene->_szInfoText[0]) return;
    const float fCursorY = _lpMousePointer->getCurrentY();
    if (fCursorY >= kHudTop) return;
    const char* szText = lpScene->_szInfoText;
    float x = static_cast<float>(static_cast<int>(_lpMousePointer->getCurrentX() + _lpMousePointer->getWidth() / 2));
    float y = static_cast<float>(static_cast<int>(fCursorY + _lpMousePointer->getHeight()));
    const float w = _lpInfoFont->getTextWidth(szText, 0, 1, -1);
    if (x + w / 2 > 1024) x = 1024 - w / 2;
    if (x - w / 2 < 0) x = w / 2;
    // Above the pointer where the line would leave the screen or reach into the HUD's bar.
    const float fLineHeight = static_cast<float>(_lpInfoFont->getLineHeight());
    if (y > 768 || (isIHMShown() && y + fLineHeight > kHudTop)) y = fCursorY - fLineHeight;
    // A column a little wider than the line, so that it is never wrapped.
    DrawOutlinedText(_lpInfoFont, szText, x, y, w + 4, true, 1);
}

void ESceneDirector::DrawIHM() {
    _lpIHMPicture->Draw();
    for (ESmartImage* lpImage : _lpPentacles) lpImage->Draw();
    if (isIHMShown()) _lpInventory->Draw(_lpIHMPicture->getAlpha());
    // A hosted mini-game has its own panel where the companion stands (its Reset and Exit):
    // the companion shown in the room below waits until the game is closed.
    if (!_lpMiniGameScene) {
        _lpPortraits[PORTRAIT_DIALOG_CACHE]->Draw();
        for (int i = PORTRAIT_HOUSE; i < PORTRAIT_DIALOG_CACHE; i++) _lpPortraits[i]->Draw();
    }

    // The flakes rise from the diary's picture: they end with it.
    if (isIHMShown() && _lpNotebook->HasNewDiaryEntries() && _lpDiaryPicture->isVisible()) {
        _lpDiaryPicture->Draw();
        if (!_lpDiaryEffect->_bRunning) _lpDiaryEffect->Start();
    } else {
        if (isIHMShown() && _lpNotebook->HasNewDiaryEntries()) _lpDiaryPicture->Draw();
        _lpDiaryEffect->Stop();
    }
}
