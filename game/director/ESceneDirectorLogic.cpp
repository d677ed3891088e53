// ESceneDirector::Logic: one 10 ms tick.
#include "engine/media/KVideo.h"
#include "game/player/EEnergyFlame.h"
#include "game/player/EParticleEffect.h"
#include "game/assets/EPointer.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceBase.h"
#include "game/assets/ESmartImage.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EMap.h"
#include "game/player/ENotebook.h"
#include "game/player/EObjectiveBanner.h"

void ESceneDirector::PresentVideoFrame(ESmartImage* lpImage) {
    if (!lpImage || !lpImage->getVideo() || !lpImage->isFrameDue()) return;
    lpImage->getVideo()->presentFrame();
    lpImage->setGraphic(lpImage->getVideo()->getGraphic());
    lpImage->setFrameDue(false);
}

void ESceneDirector::Logic() {
    if (!_szUnreadableScene.empty()) ServeUnreadableScene();
    PresentVideoFrame(_lpIHMPicture);
    for (ESmartImage* lpImage : _lpPentacles) PresentVideoFrame(lpImage);
    for (ESmartImage* lpImage : _lpPortraits) PresentVideoFrame(lpImage);
    PresentVideoFrame(_lpDiaryPicture);
    PresentVideoFrame(_lpMousePointer);

    if (EObjectiveBanner* lpBanner = _lpNotebook->getNewObjectiveBanner()) lpBanner->Logic();
    UpdateHudVisibility();

    if (_lpSceneCurrent) _lpSceneCurrent->Logic();
    if (_lpVignetteCurrent) {
        _lpVignetteCurrent->Logic();
        if (_bClosingVignette && isFadeOutDone(_lpVignetteCurrent)) FinishCloseVignette();
    }
    if (_lpMiniGameScene) {
        _lpMiniGameScene->Logic();
        if (_bClosingMiniGame && isFadeOutDone(_lpMiniGameScene)) FinishCloseMiniGame();
    }
    if (_bChangingScene && _lpSceneCurrent && isFadeOutDone(_lpSceneCurrent)) SwitchScene();

    PlaceCursor();
    if (_lpHandItem) {
        _lpHandItem->SetPosition(static_cast<float>(static_cast<int>(EPointer::getX())),
                                 static_cast<float>(static_cast<int>(EPointer::getY())), true);
    }
    const bool bFadeInDone = isFadeInDone(getViewScene());
    _lpTrailEffect->Logic();
    UpdateTravellingItem();
    if (_lpHandItem) PresentVideoFrame(_lpHandItem->_lpSmartImage);
    if (bFadeInDone && !isTravellingItem()) {
        const ESequenceBase* lpBefore = _lpSceneSequencer->getRunningStep();
        _lpSceneSequencer->Run();
        // A tutorial box that starts now finds the HUD it may point at already coming in.
        if (_lpSceneSequencer->getRunningStep() != lpBefore && _lpSceneSequencer->holdsOnlyTutorialBoxes())
            UpdateHudVisibility();
    }
    SpendArrival();

    _lpDiaryEffect->Logic();
    // The scenes' emitter objects step their own emitters; the director steps only the
    // energy flames, so that no emitter takes two steps a tick.
    StepEnergyFlames();
}

void ESceneDirector::UpdateHudVisibility() {
    bool bDecided = false;
    ESequenceBase* lpStep = _lpSceneSequencer->getRunningStep();
    const bool bNotebookOpen = _lpNotebook->IsOpen(ENotebook::kPageObjectives) ||
                               _lpNotebook->IsOpen(ENotebook::kPageDiary);
    // A tutorial box waits for a click, often on the inventory or a HUD button: while only
    // such boxes are queued, running or not, the HUD comes as it would with an empty queue,
    // so that no box points at a hidden HUD.
    const bool bOnlyTutorialBoxes = _lpSceneSequencer->holdsOnlyTutorialBoxes();
    if (lpStep && !bOnlyTutorialBoxes) {
        if (lpStep->isFullScreen()) {
            ShowIHM(false);
            if (_lpMousePointer) _lpMousePointer->SetVisible(true, true);
            bDecided = true;
        }
    } else if (_bCutscene || _bNarration) {
        ShowIHM(false);
        if (_lpMousePointer) _lpMousePointer->SetVisible(true, true);
        bDecided = true;
    } else if (_lpMap->IsShown() || bNotebookOpen) {
        if (isIHMShown()) {
            ShowIHM(false);
            bDecided = true;
        }
    } else {
        EScene* lpView = getViewScene();
        const bool bQueueFree = _lpSceneSequencer->isQueueEmpty() || bOnlyTutorialBoxes;
        if (_lpSceneCurrent && lpView->isGameScene() && !isIHMShown() && !_lpMiniGameScene && !_bChangingScene &&
            bQueueFree && !_bLockIHM) {
            ShowIHM(true);
            if (_lpMousePointer) _lpMousePointer->SetVisible(true, true);
            bDecided = true;
        }
    }
    if (_lpMiniGameScene && isIHMShown() && !bDecided) ShowIHM(false);
}

void ESceneDirector::PlaceCursor() {
    if (!_lpMousePointer) return;
    const int x = static_cast<int>(EPointer::getX()), y = static_cast<int>(EPointer::getY());
    float fX, fY;
    // The plain arrow, recorded 0 or -1 (shown at once), and the wait pointer: by their tip.
    if (_nMousePointer == 0 || _nMousePointer == -1 || _nMousePointer == 8) {
        fX = static_cast<float>(x - 4);
        fY = static_cast<float>(y);
    } else if (_nMousePointer == 10 && !_bSystemCursor) {
        fX = static_cast<float>(x - 10);
        fY = static_cast<float>(y - 10);
    } else {
        // Centred: half the frame size, as integers.
        fX = static_cast<float>(x - _lpMousePointer->getWidth() / 2);
        fY = static_cast<float>(y - _lpMousePointer->getHeight() / 2);
    }
    _lpMousePointer->setX(fX);
    _lpMousePointer->setY(fY);
}
