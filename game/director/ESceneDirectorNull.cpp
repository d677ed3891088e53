#include "game/director/ESceneDirectorNull.h"

#include "game/sequencer/ESceneSequencer.h"

// The idle sequencer refuses the game, and a refused game is destroyed: the same rule as
// for any game handed over that never starts.
void EDirectorNavigationNull::GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char*) {
    ESceneSequencer::getIdle()->Minigame(szGameName ? szGameName : "", lpMiniGame);
}

ESceneSequencer* EDirectorNavigationNull::getSequencer() { return ESceneSequencer::getIdle(); }
