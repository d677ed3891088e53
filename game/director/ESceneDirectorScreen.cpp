// ESceneDirector: showing and hiding the HUD, the scroll arrows, the cursors, the message
// boxes, the narration modes and the companion portraits.
#include <cstring>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "engine/render/KGraphic.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EParticleEffect.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObjectImage.h"
#include "game/player/EInventory.h"
#include "game/player/ENotebook.h"

namespace {

// Sets the visible flag with a fade, which starts unless the picture is already there or on
// its way.
void showImage(ESmartImage* lpImage, bool bShow) {
    if (lpImage) lpImage->SetVisible(bShow, true);
}

bool globalIs(const char* szKey, int nValue) { return EGlobalBank::getIntValue(szKey, 0) == nValue; }

void hideBack(EScene* lpScene, bool bShow) {
    if (lpScene && lpScene->GetImageObject("back")) lpScene->SetVisible("back", bShow, false);
}

}  // namespace

// ---- The HUD ------------------------------------------------------------------------------

void ESceneDirector::ShowIHM(bool bShow) {
    if (bShow && _bLockIHM) return;
    if (bShow) {
        const std::string caption = std::string(EGlobalBank::getValue("__envelope__", "0")) + "/7";
        _lpHud->SetEnvelopeCount(caption.c_str());
    }
    showImage(_lpIHMPicture, bShow);
    // The companion stands on the bar and comes and goes with it: a room whose bar comes up
    // after its fade-in (back from the menu, a step queued on arrival) found it down when its
    // companion was set, and the menu, a narration or a full-screen step has no bar.
    ShowCharacter(bShow);

    _lpHud->setVisible(ESceneDirectorHud::BUTTON_MENU, bShow);
    _lpHud->setVisible(ESceneDirectorHud::BUTTON_HINT, bShow);
    if (globalIs("__gotmap__", 1)) _lpHud->setVisible(ESceneDirectorHud::BUTTON_MAP, bShow);
    _lpHud->setVisible(ESceneDirectorHud::BUTTON_ENVELOPE, false);
    _lpHud->setVisible(ESceneDirectorHud::BUTTON_DIARY_OPEN, false);
    _lpHud->setVisible(ESceneDirectorHud::BUTTON_DIARY_CLOSED, false);

    if (_lpSceneCurrent && _lpSceneCurrent->GetUniverse() == "house") {
        _lpHud->setVisible(ESceneDirectorHud::BUTTON_ENVELOPE,
                           strcmp(EGlobalBank::getValue("__envelope__", "0"), "0") != 0 && bShow);
        if (_lpNotebook) {
            const bool bNew = _lpNotebook->HasNewDiaryEntries();
            _lpHud->setVisible(bNew ? ESceneDirectorHud::BUTTON_DIARY_OPEN : ESceneDirectorHud::BUTTON_DIARY_CLOSED,
                               bShow);
            showImage(_lpDiaryPicture, bNew);
        }
    } else {
        showImage(_lpDiaryPicture, false);
    }

    // The pentacle corner.
    static const char* const kResolved[] = {"task_island_universeresolved", "task_japan_universeresolved",
                                            "task_inca_universeresolved", "task_egypt_universeresolved",
                                            "task_middleage_universeresolved"};
    const bool bBase = globalIs("task_gethexagramme", 1) && bShow && _bInHouse;
    if (globalIs("task_gethexagramme", 1)) {
        showImage(_lpPentacles[0], bBase);
        for (int i = 1; i < kPentacleCount; i++) showImage(_lpPentacles[i], bShow && globalIs(kResolved[i - 1], 1));
    }
    if (bBase && _lpPentacles[0]->getX() >= 1024) {
        for (ESmartImage* lpImage : _lpPentacles)
            lpImage->Move(1024 - static_cast<float>(lpImage->getWidth()), lpImage->getY(), 500, 0, false, K_EASE_LINEAR);
    } else if (!bBase) {
        for (ESmartImage* lpImage : _lpPentacles)
            if (lpImage->getX() != 1024) lpImage->Move(1024, lpImage->getY(), 500, 0, false, K_EASE_LINEAR);
    }

    hideBack(_lpSceneCurrent, bShow);
    hideBack(_lpVignetteCurrent, bShow);
    // The arrows come and go with the bar: a bar full past one page since the profile was
    // restored, while the HUD was hidden, shows its arrows as soon as it shows.
    UpdateInventoryArrows();
}

void ESceneDirector::RestoreIHM() {
    EScene* lpScene = getViewScene();
    if (lpScene && lpScene->isGameScene()) ShowIHM(true);
}

void ESceneDirector::UpdateInventoryArrows() {
    // The bar is built inside the construction, before the HUD with its arrows.
    if (!_lpHud || !_lpInventory) return;
    _lpHud->UpdateArrows(isIHMShown(), _lpInventory->_nFirstVisible, EInventory::kCells, _lpInventory->CountItems());
}

// ---- Cursors -------------------------------------------------------------------------------

void ESceneDirector::NewCursor(int nPicture, int nRecorded) {
    delete _lpMousePointer;
    _lpMousePointer = new ESmartImage(_lpPointerPictures[nPicture], 0, 0, 1, false, true, 500);
    _lpMousePointer->SetVisible(true, true);
    _nMousePointer = nRecorded;
    _nPointerPicture = nPicture;
}

void ESceneDirector::SetMousePointer(int nPointer) {
    if (nPointer == _nMousePointer && _lpMousePointer) return;
    NewCursor(nPointer >= 0 && nPointer < kPointerCount ? nPointer : POINTER_POINT, nPointer);
}

void ESceneDirector::ShowPlainPointer() {
    if (_nMousePointer == -1 && _lpMousePointer) return;
    SetMousePointer(-1);
    if (_lpMousePointer) _lpMousePointer->ForceVisible(true);
}

void ESceneDirector::ShowWaitPointer() {
    SetMousePointerByName("arrow_wait");
    if (_lpMousePointer) _lpMousePointer->ForceVisible(true);
}

void ESceneDirector::SetMousePointerByName(const char* szName) {
    struct Named {
        const char* szName;
        int nRecorded;
        int nPicture;
    };
    // The numbers recorded by this setter (and the object-kind setter) for the wait, puzzle
    // and take pictures differ from the cursor numbers: they decide the hot spot and whether
    // a setter skips its work.
    static const Named kNamed[] = {
        {"arrow_wait", 8, POINTER_WAIT},     {"arrow_action", 4, POINTER_ACTION}, {"arrow_door", 3, POINTER_DOOR},
        {"arrow_look", 5, POINTER_LOOK},     {"arrow_info", 6, POINTER_INFO},     {"arrow_talk", 7, POINTER_TALK},
        {"arrow_take", 10, POINTER_TAKE},    {"arrow_puzzle", 9, POINTER_PUZZLE},
    };
    const std::string name = szName ? szName : "";
    if (name == "arrow_point") return SetMousePointer(POINTER_POINT);
    if (name == "arrow_walk") return SetMousePointer(POINTER_WALK);
    if (name == "arrow_walkback") return SetMousePointer(POINTER_WALKBACK);
    Named chosen = {"", 5, POINTER_LOOK};
    for (const Named& named : kNamed)
        if (name == named.szName) chosen = named;
    if (_nMousePointer == chosen.nRecorded && _lpMousePointer) return;
    NewCursor(chosen.nPicture, chosen.nRecorded);
}

void ESceneDirector::SetObjectMousePointer(int nObjectPointer) {
    switch (nObjectPointer) {
        case 1: return SetMousePointer(POINTER_WALK);
        case 2: return SetMousePointer(POINTER_WALKBACK);
        case 3: return SetMousePointerByName("arrow_door");
        case 4: return SetMousePointerByName("arrow_action");
        case 5: return SetMousePointerByName("arrow_look");
        case 7: return SetMousePointerByName("arrow_talk");
        case 8:
            SetMousePointerByName("arrow_wait");
            ClearInfoTexts();
            return;
        default: return SetMousePointer(POINTER_POINT);
    }
}

// ---- Message boxes --------------------------------------------------------------------------

// The flag says whether any of the three boxes is open: closing one leaves another up.
void ESceneDirector::ShowMessageBox(const char* szText) {
    _lpHud->ShowMessage(szText);
    _bMessageBoxShown = _lpHud->isAnyBoxOpen();
}

void ESceneDirector::CloseMessageBox() {
    _lpHud->CloseMessage();
    _bMessageBoxShown = _lpHud->isAnyBoxOpen();
}

void ESceneDirector::ShowMiniGameMessage(const char* szText) {
    _lpHud->ShowMiniGameMessage(szText);
    _bMessageBoxShown = _lpHud->isAnyBoxOpen();
    PlaySample("mg_end_counter");
    PlaySample("dialogshow");
    _lpMessageEffect->Start();
}

void ESceneDirector::CloseMiniGameMessage() {
    _lpHud->CloseMiniGameMessage();
    _bMessageBoxShown = _lpHud->isAnyBoxOpen();
    _lpMessageEffect->Stop();
}

void ESceneDirector::ShowYesNoBox(int* lpnAnswer, const char* szText) {
    _lpHud->ShowYesNo(lpnAnswer, szText);
    _bMessageBoxShown = _lpHud->isAnyBoxOpen();
}

void ESceneDirector::CloseYesNoBox(bool bYes) {
    _lpHud->CloseYesNo(bYes);
    _bMessageBoxShown = _lpHud->isAnyBoxOpen();
}

// ---- Narration modes ------------------------------------------------------------------------

void ESceneDirector::ClearInfoTexts() {
    if (_lpSceneCurrent) _lpSceneCurrent->SetInfoText("", "");
    if (_lpVignetteCurrent) _lpVignetteCurrent->SetInfoText("", "");
}

void ESceneDirector::BeginNarration() {
    ClearInfoTexts();
    hideBack(_lpSceneCurrent, false);
    hideBack(_lpVignetteCurrent, false);
    if (_bNarration) return;
    _bNarration = true;
    ShowIHM(false);
}

void ESceneDirector::EndNarration() {
    _bNarration = false;
    if (_bLockIHM) {
        ShowIHM(false);
        return;
    }
    EScene* lpScene = getViewScene();
    if (lpScene && lpScene->isGameScene()) ShowIHM(true);
}

void ESceneDirector::BeginCutscene() {
    ClearInfoTexts();
    hideBack(_lpSceneCurrent, false);
    hideBack(_lpVignetteCurrent, false);
    _bCutscene = true;
    ShowIHM(false);
}

void ESceneDirector::LockIHM() {
    _bLockIHM = true;
    ClearInfoTexts();
}

// ---- Companions ------------------------------------------------------------------------------

void ESceneDirector::SetUniverseCharacter(const char* szUniverse) {
    static const char* const kUniverses[] = {"house", "island", "japan", "middleage", "egypt", "inca", "hell"};
    int nCharacter = 1;
    for (int i = 0; i < 7; i++)
        if (szUniverse && strcmp(szUniverse, kUniverses[i]) == 0) nCharacter = i + 1;
    ChangeCharacter(nCharacter);
}

void ESceneDirector::ChangeCharacter(int nCharacter) {
    if (nCharacter == _nCharacter) return;
    ShowCharacter(false);
    if (isIHMShown()) PlaySample("ghostchange");
    _nCharacter = nCharacter;
    ShowCharacter(isIHMShown());
}

void ESceneDirector::ShowCharacter(bool bShow) {
    // Each companion's own portrait, by its number: 2 island, 3 japan, 4 middle ages,
    // 5 egypt, 6 inca, 7 hell.
    static const int kPortraitOf[8] = {-1, PORTRAIT_HOUSE, PORTRAIT_ISLAND, PORTRAIT_JAPAN, PORTRAIT_MIDDLEAGE,
                                       PORTRAIT_EGYPT, PORTRAIT_INCA, PORTRAIT_HELL};
    if (_nCharacter == 1) {
        showImage(_lpPortraits[PORTRAIT_HOUSE_DIALOG], _bNarration && bShow);
        showImage(_lpPortraits[PORTRAIT_HOUSE], !_bNarration && bShow);
        return;
    }
    if (_nCharacter < 2 || _nCharacter > 7) return;
    showImage(_lpPortraits[kPortraitOf[_nCharacter]], bShow);
    showImage(_lpPortraits[PORTRAIT_DIALOG_CACHE], _bNarration && bShow);
}

void ESceneDirector::PlaySample(const char* szName) {
    KSound* lpSound = ESoundBank::getSound(szName, false, false, false);
    if (lpSound) lpSound->playSample();
}
