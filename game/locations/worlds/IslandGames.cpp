/*
 * Island puzzles are preloaded and opened through the game factory in the host scene "minijeu".
 * When the factory builds nothing, nothing opens.
 */
#include "game/locations/worlds/IslandGames.h"

#include "game/minigames/EMiniJeuFactory.h"
#include "game/scene/EDirectorNavigation.h"

namespace islandgames {

void preload(int nGame) { EMiniJeuFactory::Preload(nGame); }

void open(EDirectorNavigation& navigation, int nGame, const char* szGameName) {
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame))
        navigation.GoToMiniGame(szGameName, lpGame, "minijeu");
}

}  // namespace islandgames
