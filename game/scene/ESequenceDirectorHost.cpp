/*
 * Adapts ESceneDirector to the host calls that sequence steps make. Most methods forward to the
 * director method of the same name, while a few read or write its fields directly. The sequencer
 * constructor defined here creates and owns one adapter for its director and keeps a plain pointer
 * to it in _lpHost. Every method dereferences _lpDirector without a check, so the director must be
 * non-null and must outlive the adapter.
 */
#include "game/scene/ESequenceDirectorHost.h"

#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESmartImage.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryItem.h"
#include "game/player/ENotebook.h"

// _lpOwnedHost is initialised before the body runs, so _lpHost can take its pointer; the host is
// freed together with the sequencer.
ESceneSequencer::ESceneSequencer(ESceneDirector* lpSceneDirector)
    : _lpSceneDirector(lpSceneDirector), _lpOwnedHost(std::make_unique<ESequenceDirectorHost>(lpSceneDirector)) {
    _lpHost = _lpOwnedHost.get();
}

ESequenceDirectorHost::ESequenceDirectorHost(ESceneDirector* lpSceneDirector) : _lpDirector(lpSceneDirector) {}

ESequenceDirectorHost::~ESequenceDirectorHost() = default;

const char* ESequenceDirectorHost::getSceneName() { return _lpDirector->_szSceneName; }

EScene* ESequenceDirectorHost::getCurrentScene() { return _lpDirector->_lpSceneCurrent; }

EScene* ESequenceDirectorHost::getVignette() { return _lpDirector->_lpVignetteCurrent; }

bool ESequenceDirectorHost::isSceneFadeInDone() {
    // With no current scene, the fade-in counts as done, so a step waiting on it proceeds.
    return !_lpDirector->_lpSceneCurrent || ESceneDirector::isFadeInDone(_lpDirector->_lpSceneCurrent);
}

bool ESequenceDirectorHost::isVignetteFadeInDone() {
    return !_lpDirector->_lpVignetteCurrent || ESceneDirector::isFadeInDone(_lpDirector->_lpVignetteCurrent);
}

KGraphic* ESequenceDirectorHost::getPortrait(const std::string& szUniverse) {
    struct Portrait {
        const char* szUniverse;
        int nIndex;
    };
    // Maps universe names to portrait slots; being static, the table is built only once.
    static const Portrait kPortraits[] = {
        {"house", ESceneDirector::PORTRAIT_HOUSE},   {"island", ESceneDirector::PORTRAIT_ISLAND},
        {"japan", ESceneDirector::PORTRAIT_JAPAN},   {"inca", ESceneDirector::PORTRAIT_INCA},
        {"egypt", ESceneDirector::PORTRAIT_EGYPT},   {"middleage", ESceneDirector::PORTRAIT_MIDDLEAGE},
        {"hell", ESceneDirector::PORTRAIT_HELL},
    };
    for (const Portrait& portrait : kPortraits) {
        // Comparison is by string content, because szUniverse is a std::string; "egypt" picks
        // PORTRAIT_EGYPT.
        if (szUniverse != portrait.szUniverse) continue;
        ESmartImage* lpImage = _lpDirector->_lpPortraits[portrait.nIndex];
        // A known universe whose portrait slot is empty gives null, as does any unknown name after
        // the loop.
        return lpImage ? lpImage->_lpGraphic : nullptr;
    }
    return nullptr;
}

bool ESequenceDirectorHost::isNarration() { return _lpDirector->isNarration(); }

bool ESequenceDirectorHost::isCutscene() { return _lpDirector->isCutscene(); }

void ESequenceDirectorHost::ShowIHM(bool bShow) { _lpDirector->ShowIHM(bShow); }

void ESequenceDirectorHost::BeginNarration() { _lpDirector->BeginNarration(); }

void ESequenceDirectorHost::EndNarration() { _lpDirector->EndNarration(); }

void ESequenceDirectorHost::BeginCutscene() { _lpDirector->BeginCutscene(); }

// Clears the director's flag directly rather than calling a director method, unlike BeginCutscene;
// UnlockIHM below does the same.
void ESequenceDirectorHost::EndCutscene() { _lpDirector->_bCutscene = false; }

void ESequenceDirectorHost::LockIHM() { _lpDirector->LockIHM(); }

void ESequenceDirectorHost::UnlockIHM() { _lpDirector->_bLockIHM = false; }

void ESequenceDirectorHost::SetMousePointer(int nPointer) { _lpDirector->SetMousePointer(nPointer); }

void ESequenceDirectorHost::GoToScene(const char* szScene, const char* szAdditionalName, bool bWalkSound) {
    _lpDirector->GoToScene(szScene, szAdditionalName, bWalkSound);
}

void ESequenceDirectorHost::SetExitZoom(bool bExitZoom) { _lpDirector->SetExitZoom(bExitZoom); }

void ESequenceDirectorHost::GoToVignette(const char* szScene, const char* szAdditionalName) {
    _lpDirector->GoToVignette(szScene, szAdditionalName);
}

void ESequenceDirectorHost::CloseVignette() { _lpDirector->CloseVignette(); }

void ESequenceDirectorHost::GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char* szHostScene) {
    _lpDirector->GoToMiniGame(szGameName, lpMiniGame, szHostScene);
}

bool ESequenceDirectorHost::isTravellingItem() { return _lpDirector->isTravellingItem(); }

void ESequenceDirectorHost::setTravellingItem(const char* szItem, float x, float y, int nNbPartNeeded, int nPart) {
    _lpDirector->setTravellingItem(szItem, x, y, nNbPartNeeded, nPart);
}

void ESequenceDirectorHost::EndTravellingItem() { _lpDirector->EndTravellingItem(); }

void ESequenceDirectorHost::ReleaseHandItem() { _lpDirector->ReleaseHandItem(); }

void ESequenceDirectorHost::EarthQuake(bool bStart, const char* szSound) { _lpDirector->EarthQuake(bStart, szSound); }

bool ESequenceDirectorHost::isObjectivesPageShown() {
    const EDirectorNotebook* lpNotebook = _lpDirector->_lpNotebook;
    // The objectives page also counts as shown while the notebook is still closing.
    return lpNotebook && (lpNotebook->IsOpen(EDirectorNotebook::kPageObjectives) || lpNotebook->_bClosing);
}

void ESequenceDirectorHost::RefreshTaskList() {
    // The refresh is skipped when the director has no notebook.
    if (_lpDirector->_lpNotebook) _lpDirector->_lpNotebook->RefreshTaskList();
}

void ESequenceDirectorHost::ReplaceItem(const char* szOldItem, const char* szNewItem) {
    // Inventory calls go straight to the director's inventory object.
    _lpDirector->_lpInventory->ReplaceItem(szOldItem, szNewItem);
}

void ESequenceDirectorHost::DropItem(const char* szItem) {
    _lpDirector->_lpInventory->DropItem(szItem);
}

void ESequenceDirectorHost::SetItemPartsNeeded(const char* szItem, int nNbPartNeeded) {
    // An item not in the inventory is ignored; otherwise its needed-parts count is overwritten.
    if (EInventoryItem* lpItem = _lpDirector->_lpInventory->GetItem(szItem)) lpItem->_nNbPartNeeded = nNbPartNeeded;
}

ESceneSequencer* ESequenceDirectorHost::getSequencer() { return _lpDirector->_lpSceneSequencer; }
