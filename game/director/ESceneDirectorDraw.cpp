// ESceneDirector::Draw and DrawIHM: once a frame, after the ticks.
#include <cstdint>
#include <vector>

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
#include "game/assets/EPointer.h"
#include "game/director/EFreePlace.h"
#include "game/director/EMusicArranger.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceBase.h"
#include "game/sequencer/ESequenceTalk.h"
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

// The scenes a player sees: the close-up, and the scene behind it when shown; else the scene.
std::vector<EScene*> shownScenes(EScene* lpScene, EScene* lpCloseUp) {
    if (!lpCloseUp) return {lpScene};
    if (lpCloseUp->_bShowSceneBehind) return {lpScene, lpCloseUp};
    return {lpCloseUp};
}

// The banner's row: the nearest to the screen's middle where it hides none of the place's
// pictures (between the top band and the bar), its text centred or, where no row is clear,
// moved to one side.
void placeBanner(EObjectiveBanner& banner, const std::vector<EScene*>& scenes,
                 const std::vector<freeplace::Rect>& avoid) {
    constexpr int kMiddle = 384, kTop = 100, kBottom = 660, kStep = 8, kMargin = 6;
    const float w = static_cast<float>(banner.Width()), h = static_cast<float>(banner.Height());
    std::vector<freeplace::Rect> rows;
    std::vector<std::pair<int, int>> middles;
    for (int x : {512, 400, 624, 300, 724})
        for (int d = 0; d <= kBottom - kTop; d += kStep)
            for (int y : {kMiddle + d, kMiddle - d}) {
                const float x1 = static_cast<float>(x) - w / 2, x2 = static_cast<float>(x) + w / 2;
                if (y - h / 2 < kTop || y + h / 2 > kBottom || (d == 0 && y != kMiddle + d)) continue;
                if (x1 < kMargin || x2 > 1024 - kMargin) continue;
                rows.push_back({x1 - kMargin, y - h / 2 - kMargin, x2 + kMargin, y + h / 2 + kMargin});
                middles.emplace_back(x, y);
            }
    const int nBest = freeplace::clearest(rows, scenes, avoid);
    if (nBest < 0)
        banner.PlaceAt(512, kMiddle);
    else
        banner.PlaceAt(middles[size_t(nBest)].first, middles[size_t(nBest)].second);
}

// Where the line spoken is drawn in a speaker's bubble, while one is: the banner keeps clear of it.
std::vector<freeplace::Rect> bubblesOf(ESequenceBase* lpStep) {
    const auto* lpTalk = dynamic_cast<const ESequenceTalk*>(lpStep);
    freeplace::Rect r;
    if (!lpTalk || !lpTalk->BubbleArea(r.x1, r.y1, r.x2, r.y2)) return {};
    return {r};
}

// The banner where it is now.
freeplace::Rect bannerRect(EObjectiveBanner& banner) {
    const float w = static_cast<float>(banner.Width()), h = static_cast<float>(banner.Height());
    const float x = static_cast<float>(banner.CenterX()), y = static_cast<float>(banner.CenterY());
    return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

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
    ESequenceBase* lpStep = _lpSceneSequencer->getRunningStep();
    if (lpBanner && !_bMessageBoxShown && lpView && lpView->isGameScene()) {
        // Placed once, and again where a speaker's bubble comes over it.
        const std::vector<freeplace::Rect> bubbles = bubblesOf(lpStep);
        const bool bUnderBubble = lpBanner->IsPlaced() && !bubbles.empty() &&
                                  freeplace::sharedArea(bannerRect(*lpBanner), bubbles.front()) > 0;
        if (!lpBanner->IsPlaced() || bUnderBubble)
            placeBanner(*lpBanner, shownScenes(_lpSceneCurrent, _lpVignetteCurrent), bubbles);
        lpBanner->Draw();
    }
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
    // Under the pointer, else above it, else under or above the picture it is over: the first
    // place that leaves the screen and the HUD's bar alone and hides none of the place's
    // pictures (what is written on them), else the one that hides least.
    const float fLineHeight = static_cast<float>(_lpInfoFont->getLineHeight());
    const std::vector<EScene*> scenes = shownScenes(_lpSceneCurrent, _lpVignetteCurrent);
    std::vector<float> rows = {y, fCursorY - fLineHeight};
    // The picture it is over is the one under the spot the pointer points at: a centred
    // pointer's picture starts half its size up and to the left of it.
    freeplace::Rect over;
    if (freeplace::pictureAt(EPointer::getX(), EPointer::getY(), scenes, over))
        for (float d = 2; d < 200; d += 14) rows.insert(rows.end(), {over.y2 + d, over.y1 - fLineHeight - d});
    const float fBottom = isIHMShown() ? static_cast<float>(kHudTop) : 768.0f;
    std::vector<freeplace::Rect> places;
    std::vector<float> tops;
    for (float fTop : rows) {
        if (fTop < 0 || fTop + fLineHeight > fBottom) continue;
        places.push_back({x - w / 2 - 2, fTop, x + w / 2 + 2, fTop + fLineHeight});
        tops.push_back(fTop);
    }
    const int nBest = freeplace::clearest(places, scenes);
    y = nBest < 0 ? fCursorY - fLineHeight : tops[size_t(nBest)];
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
