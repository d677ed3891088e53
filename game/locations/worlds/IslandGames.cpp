#include "game/locations/worlds/IslandGames.h"

#include "game/locations/LocationDirector.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/scene/ESceneDirectorServices.h"

namespace islandgames {

void preload(int nGame) { EMiniJeuFactory::Preload(nGame); }

void open(int nGame, const char* szGameName) {
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame))
        location::director()->GoToMiniGame(szGameName, lpGame, "minijeu");
}

}  // namespace islandgames
