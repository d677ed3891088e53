// ESceneDirector: what the scenes, the locations, the mini-games and the sequencer ask of its
// scenes, modes and panels.
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESmartImage.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryItem.h"
#include "game/player/ENotebook.h"

const char* ESceneDirector::getSceneName() { return _names.current(); }

EScene* ESceneDirector::getCurrentScene() { return _lpSceneCurrent; }

EScene* ESceneDirector::getVignette() { return _lpVignetteCurrent; }

// True when no scene is loaded, so a caller waiting for the fade-in is not held up by an empty
// slot.
bool ESceneDirector::isSceneFadeInDone() { return !_lpSceneCurrent || isFadeInDone(_lpSceneCurrent); }

bool ESceneDirector::isVignetteFadeInDone() { return !_lpVignetteCurrent || isFadeInDone(_lpVignetteCurrent); }

// Matches the universe name against the table and returns that portrait's picture; an unknown
// universe, or a table entry whose portrait image is null, gives null.
KGraphic* ESceneDirector::getPortrait(const std::string& szUniverse) {
    struct Portrait {
        const char* szUniverse;
        int nIndex;
    };
    static const Portrait kPortraits[] = {
        {"house", PORTRAIT_HOUSE}, {"island", PORTRAIT_ISLAND},       {"japan", PORTRAIT_JAPAN},
        {"inca", PORTRAIT_INCA},   {"egypt", PORTRAIT_EGYPT},         {"middleage", PORTRAIT_MIDDLEAGE},
        {"hell", PORTRAIT_HELL},
    };
    for (const Portrait& portrait : kPortraits) {
        if (szUniverse != portrait.szUniverse) continue;
        ESmartImage* lpImage = _lpPortraits[portrait.nIndex];
        return lpImage ? lpImage->getGraphic() : nullptr;
    }
    return nullptr;
}

void ESceneDirector::EndCutscene() { _bCutscene = false; }

void ESceneDirector::UnlockIHM() { _bLockIHM = false; }

void ESceneDirector::ForgetYesNoAnswer(int* lpnAnswer) {
    _lpHud->ForgetYesNoAnswer(lpnAnswer);
}

// Null when there is no notebook, and otherwise whatever diary the notebook holds.
EDiary* ESceneDirector::getDiary() { return _lpNotebook ? _lpNotebook->_lpDiary : nullptr; }

EMap* ESceneDirector::getMap() { return _lpMap; }

// Counts as shown while the objectives page is open and also while the notebook is closing,
// whatever page it is closing from.
bool ESceneDirector::isObjectivesPageShown() {
    const EDirectorNotebook* lpNotebook = _lpNotebook;
    return lpNotebook && (lpNotebook->IsOpen(EDirectorNotebook::kPageObjectives) || lpNotebook->IsClosing());
}

void ESceneDirector::RefreshTaskList() {
    if (_lpNotebook) _lpNotebook->RefreshTaskList();
}

void ESceneDirector::ReplaceItem(const char* szOldItem, const char* szNewItem) {
    _lpInventory->ReplaceItem(szOldItem, szNewItem);
}

void ESceneDirector::DropItem(const char* szItem) { _lpInventory->DropItem(szItem); }

void ESceneDirector::SetItemPartsNeeded(const char* szItem, int nNbPartNeeded) {
    // An item the inventory does not hold is left as it is, and no new item is made.
    if (EInventoryItem* lpItem = _lpInventory->GetItem(szItem)) lpItem->_nNbPartNeeded = nNbPartNeeded;
}

// Falls back to the idle sequencer when none is set, the same one the null director hands out.
ESceneSequencer* ESceneDirector::getSequencer() {
    return _lpSceneSequencer ? _lpSceneSequencer : ESceneSequencer::getIdle();
}
