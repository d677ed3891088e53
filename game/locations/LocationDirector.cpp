#include "game/locations/LocationDirector.h"

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EInventory.h"
#include "game/player/ENotebook.h"
#include "game/scene/ESceneDirector.h"

namespace location {

namespace {
constexpr int kMusicNone = 0;
constexpr int kMusicHouse = 3;
}  // namespace

ESceneDirector* director() { return SCENEDIRECTOR; }

ESceneSequencer* sequencer() { return SCENEDIRECTOR ? SCENEDIRECTOR->_lpSceneSequencer : nullptr; }

EInventory* inventory() { return SCENEDIRECTOR ? SCENEDIRECTOR->_lpInventory : nullptr; }

EDiary* diary() {
    return SCENEDIRECTOR && SCENEDIRECTOR->_lpNotebook ? SCENEDIRECTOR->_lpNotebook->_lpDiary : nullptr;
}

void stopMusic() {
    if (SCENEDIRECTOR) SCENEDIRECTOR->SetMusic(kMusicNone, true);
}

void houseMusic() {
    if (SCENEDIRECTOR) SCENEDIRECTOR->SetMusic(kMusicHouse, false);
}

bool hasItem(const char* szItem) { return inventory() && inventory()->GetItem(szItem) != nullptr; }

void dropItem(const char* szItem) {
    if (EInventory* lpInventory = inventory()) lpInventory->DropItem(szItem);
}

void openMiniGame(int nFactoryEntry, const char* szGameName) {
    if (!SCENEDIRECTOR) return;
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nFactoryEntry))
        SCENEDIRECTOR->GoToMiniGame(szGameName, lpGame, "minijeu");
}

}  // namespace location
