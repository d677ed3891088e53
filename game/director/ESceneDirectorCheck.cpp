// ESceneDirector::Check: the frame's input pass. The panels, the message boxes, the
// tutorial box, the inventory and the HUD come first; the scene gets what is left.
#include <cstring>
#include <functional>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KInputState.h"
#include "engine/ui/KUIButton.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/KeyPresses.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceBase.h"
#include "game/assets/ESmartImage.h"
#include "game/sequencer/ETutoBox.h"
#include "game/player/EInventory.h"
#include "game/player/EMap.h"
#include "game/player/ENotebook.h"
#include "game/player/PressOrder.h"

namespace {

const char* checkText(const char* szId) {
    return lookUpString(szId, szId);
}

bool keyDown(int nKey) { return keypresses::isDown(nKey); }

}  // namespace

void ESceneDirector::Check() {
    bool bSceneInput = true;

    // The notebook and the map take the pointer.
    if (_lpNotebook->IsOpen(ENotebook::kPageDiary) ||
        (_lpNotebook->IsShown() && !_lpNotebook->IsClosing() && _lpNotebook->getBookY() != ENotebook::kHiddenY)) {
        bSceneInput = false;
        if (!_bCutscene) _lpNotebook->Check();
    }
    if (_lpMap->IsShown()) {
        bSceneInput = false;
        _lpMap->Check();
    }
    if (_bMessageBoxShown) {
        if (_lpSceneCurrent) _lpSceneCurrent->SetInfoText("", "");
        bSceneInput = false;
        // Each box answers only while it is open, to the first of its buttons pressed (a press
        // after the one that closed it answers nothing); the press that answered reaches
        // nothing else.
        using Hud = ESceneDirectorHud;
        bool bServed = false;
        pressorder::Steps steps;
        auto answer = [this, &steps, &bServed](Hud::EBoxKind nBox, Hud::EButton nButton, std::function<void()> close) {
            if (!_lpHud->isOpen(nBox)) return;
            steps.AddClick(_lpHud->getButton(nButton), [this, nBox, close, &bServed] {
                if (!_lpHud->isOpen(nBox)) return;
                close();
                bServed = true;
            });
        };
        answer(Hud::BOX_MESSAGE, Hud::BUTTON_MESSAGE_OK, [this] { CloseMessageBox(); });
        answer(Hud::BOX_MINIGAME, Hud::BUTTON_MINIGAME_OK, [this] { CloseMiniGameMessage(); });
        answer(Hud::BOX_YESNO, Hud::BUTTON_YES, [this] { CloseYesNoBox(true); });
        answer(Hud::BOX_YESNO, Hud::BUTTON_NO, [this] { CloseYesNoBox(false); });
        steps.Run();
        if (bServed) EPointer::ConsumeClick();
    }
    if (ETutoBox::Shown()) ETutoBox::Shown()->Check();

    ESequenceBase* lpStep = _lpSceneSequencer->getRunningStep();
    if (lpStep && (lpStep->isFullScreen() || !lpStep->_bLetInput)) bSceneInput = false;
    if (_bNarration || _bCutscene || _bLockIHM) bSceneInput = false;

    if (isIHMShown() && !_bMessageBoxShown) _lpInventory->Check();
    if (isIHMShown() && CheckHud()) {
        // A press served by the HUD reaches nothing else.
        EPointer::ConsumeClick();
        return;
    }
    if (isIHMShown() && EPointer::getY() > kHudTop) bSceneInput = false;
    // The toolkit's buttons click on the release: the press that starts such a click, and
    // the hover over a shown button, are the HUD's too.
    if (isPointerOnHudWidget()) bSceneInput = false;

    EScene* lpTarget = getTopScene();
    // A scene that is being left (its fade-out asked for or over, or the scene change the
    // next step) takes no click: what it would start would open over the next scene.
    const bool bLeaving = _bChangingScene || (lpTarget && lpTarget->_nFadeState == SCENEFADE_OUT) ||
                          _lpSceneSequencer->isLeavingScene();
    if (lpTarget && isFadeInDone(lpTarget)) {
        if (isFadeOutDone(lpTarget) && bSceneInput && !bLeaving) lpTarget->Check();
        lpStep = _lpSceneSequencer->getRunningStep();
        if (lpStep && lpStep->_bStarted) lpStep->Check();
    }
    ResetPointerWhenBlocked(bSceneInput);
}

void ESceneDirector::ShowWindowPointer() {
    // The plain arrow as any setter shows it (the loading screen's, say) stays as it is.
    const bool bPlain = _nMousePointer == POINTER_POINT || _nMousePointer == -1;
    if (!bPlain || !_lpMousePointer) SetMousePointer(POINTER_POINT);
    ClearInfoTexts();
    if (_lpSceneCurrent) _lpSceneCurrent->_szOverObject[0] = 0;
    if (_lpVignetteCurrent) _lpVignetteCurrent->_szOverObject[0] = 0;
}

void ESceneDirector::ShowBlockedPointer(bool bOffersClick) {
    _bPointerOffersClick = bOffersClick;
    if (bOffersClick) {
        SetMousePointer(POINTER_POINT);
    } else {
        SetMousePointerByName("arrow_wait");
        ClearInfoTexts();
    }
}

bool ESceneDirector::isPointerOnBox() const {
    return isPointerOnHudWidget() || _lpHud->isOpenBoxAt(EPointer::getX(), EPointer::getY());
}

bool ESceneDirector::isPointerOnHudWidget() const {
    return _lpHud && _lpHud->isWidgetAt(EPointer::getX(), EPointer::getY());
}

// The HUD's buttons and keys; true when a click was served and the pass ends.
bool ESceneDirector::CheckHud() {
    const bool bNoMiniGame = _lpMiniGameScene == nullptr;
    if (bNoMiniGame && _lpHud->isClicked(ESceneDirectorHud::BUTTON_LEFT)) {
        if (!isTravellingItem()) {
            if (--_lpInventory->_nFirstVisible < 0) _lpInventory->_nFirstVisible = 0;
            _lpInventory->Refresh(true);
        }
        UpdateInventoryArrows();
        return true;
    }
    if (bNoMiniGame && _lpHud->isClicked(ESceneDirectorHud::BUTTON_RIGHT)) {
        if (!isTravellingItem()) {
            _lpInventory->_nFirstVisible++;
            _lpInventory->Refresh(false);
        }
        UpdateInventoryArrows();
        return true;
    }
    if (bNoMiniGame) {
        // Held keys act every frame; a tap shorter than a frame acts once.
        if (keyDown(K_VK_A + ('T' - 'A'))) OpenMap();
        if (keyDown(K_VK_A + ('Y' - 'A'))) {
            CloseMap();
            PlaySample("mapclose");
        }
        if (keyDown(K_VK_A + ('U' - 'A'))) ShowDiary(true);
        if (keyDown(K_VK_A + ('I' - 'A'))) ShowDiary(false);
    }
    if (_lpHud->isClicked(ESceneDirectorHud::BUTTON_ENVELOPE)) {
        ShowMessageBox(checkText("IHM_INFO_ENVELOPE"));
        return true;
    }
    if (!bNoMiniGame) return false;

    if (_lpHud->isClicked(ESceneDirectorHud::BUTTON_HINT)) {
        const bool bQueueEmpty = _lpSceneSequencer->isQueueEmpty();
        const bool bOpenOrClosing = _lpNotebook->IsOpen(ENotebook::kPageObjectives) || _lpNotebook->IsClosing();
        if (bQueueEmpty && !bOpenOrClosing) {
            _bNotebookFromIHM = true;
            _lpNotebook->Open(ENotebook::kPageObjectives);
        } else if (bQueueEmpty) {
            _bNotebookFromIHM = false;
            if (_lpNotebook->IsShown()) _lpNotebook->Close();  // with its "book_pageturn"
        }
        return true;
    }
    if (_lpSceneCurrent && _lpSceneCurrent->GetUniverse() == "house") {
        const bool bNew = _lpNotebook->HasNewDiaryEntries();
        if (bNew && !_lpHud->isVisible(ESceneDirectorHud::BUTTON_DIARY_OPEN)) {
            _lpHud->setVisible(ESceneDirectorHud::BUTTON_DIARY_OPEN, true);
            _lpHud->setVisible(ESceneDirectorHud::BUTTON_DIARY_CLOSED, false);
            _lpDiaryPicture->SetVisible(true, true);
        } else if (!bNew && !_lpHud->isVisible(ESceneDirectorHud::BUTTON_DIARY_CLOSED)) {
            _lpHud->setVisible(ESceneDirectorHud::BUTTON_DIARY_OPEN, false);
            _lpHud->setVisible(ESceneDirectorHud::BUTTON_DIARY_CLOSED, true);
            _lpDiaryPicture->SetVisible(false, true);
        }
    }
    // The button keeps a click until it is asked: a click made while a tutorial box is shown
    // is taken and dropped, so that it does not open the map once the box has gone.
    const bool bMapClicked = _lpHud->isClicked(ESceneDirectorHud::BUTTON_MAP);
    if (bMapClicked && !ETutoBox::Shown()) {
        if (!_lpMap->IsShown() && !_lpMap->IsClosing()) {
            OpenMap();
        } else {
            CloseMap();
            PlaySample("mapclose");
        }
        return true;
    }
    if (_lpHud->isClicked(ESceneDirectorHud::BUTTON_DIARY_CLOSED) ||
        _lpHud->isClicked(ESceneDirectorHud::BUTTON_DIARY_OPEN)) {
        ShowDiary(!(_lpNotebook->IsOpen(ENotebook::kPageDiary) || _lpNotebook->IsClosing()));
        return true;
    }
    if (_lpHud->isClicked(ESceneDirectorHud::BUTTON_MENU)) {
        // As with Escape, a box waits for its answer first: the menu would open under it.
        if (_bMessageBoxShown) return true;
        KPlatform::writeLog("ESceneDirector::Check()-> _lpButtonMenu clicked");
        _lpSceneSequencer->Purge();
        if (_lpVignetteCurrent) _lpSceneSequencer->CloseVignette(nullptr);
        _lpSceneSequencer->GotoScene(nullptr, "menu", "", false);
        return true;
    }
    return false;
}

void ESceneDirector::ResetPointerWhenBlocked(bool bSceneInput) {
    if (!bSceneInput && !_bPointerResetDone) {
        _bPointerResetDone = true;
        // Where the HUD takes the click (a cell, the bar, a shown button) the pointer offers it.
        ShowBlockedPointer(_lpInventory->Check() || EPointer::getY() > kHudTop || isPointerOnHudWidget());
    } else if (!bSceneInput && _bMessageBoxShown && isPointerOnBox() != _bPointerOffersClick) {
        // A box waits for the player: over it and its buttons the pointer is the plain one;
        // beside it the game waits for the box. The box may open, or the pointer come over it,
        // after the scene stopped taking clicks.
        ShowBlockedPointer(!_bPointerOffersClick);
    } else if (bSceneInput && _bPointerResetDone) {
        _bPointerResetDone = false;
        // The scene takes clicks again. Its next hover sets the pointer of the object under it;
        // off every object nothing would, and the wait pointer would stay.
        const EScene* lpTarget = getTopScene();
        const bool bHovering = lpTarget && lpTarget->_szOverObject[0];
        if (_nPointerPicture == POINTER_WAIT && !bHovering) SetMousePointer(POINTER_POINT);
    } else {
        return;
    }
    if (_lpSceneCurrent) _lpSceneCurrent->_szOverObject[0] = 0;
    if (_lpVignetteCurrent) _lpVignetteCurrent->_szOverObject[0] = 0;
}
