#include "game/locations/worlds/IslandGames.h"

#include "game/locations/LocationDirector.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/scene/ESceneDirector.h"

namespace islandgames {

void preload(int nGame) { EMiniJeuFactory::Preload(nGame); }

void open(int nGame, const char* szGameName) {
    ESceneDirector* lpDirector = location::director();
    if (!lpDirector) return;
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame)) lpDirector->GoToMiniGame(szGameName, lpGame, "minijeu");
}

}  // namespace islandgames
