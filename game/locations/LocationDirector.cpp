/*
 * Thin forwarders: each helper asks ESceneDirectorServices::getDirector afresh on every call, so
 * nothing here caches a director, sequencer or panel pointer.
 */
#include "game/locations/LocationDirector.h"

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EInventory.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/ESceneSequencer.h"

namespace location {

namespace {
constexpr int kMusicNone = 0;
constexpr int kMusicHouse = 3;
}  // namespace

ESceneDirectorServices* director() { return ESceneDirectorServices::getDirector(); }

ESceneSequencer* sequencer() { return director()->getSequencer(); }

EInventory* inventory() { return director()->getInventory(); }

EDiary* diary() { return director()->getDiary(); }

// The three story modes differ only in the integer given to NarrationMode: 0 narration, 1
// cut-scene, 2 interface lock.
void narration(bool bOn) { sequencer()->NarrationMode(nullptr, 0, bOn); }

void cutScene(bool bOn) { sequencer()->NarrationMode(nullptr, 1, bOn); }

void interfaceLock(bool bOn) { sequencer()->NarrationMode(nullptr, 2, bOn); }

void stopMusic() { director()->SetMusic(kMusicNone, true); }

void houseMusic() { director()->SetMusic(kMusicHouse, false); }

// Testing the inventory first makes the answer false without a director instead of dereferencing
// null.
bool hasItem(const char* szItem) { return inventory() && inventory()->GetItem(szItem) != nullptr; }

void dropItem(const char* szItem) {
    if (EInventory* lpInventory = inventory()) lpInventory->DropItem(szItem);
}

// When Build returns null, nothing is hosted and the director is not called.
void openMiniGame(int nFactoryEntry, const char* szGameName) {
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nFactoryEntry))
        director()->GoToMiniGame(szGameName, lpGame, "minijeu");
}

}  // namespace location
