/*
 * Holds a mini-game until Start hands it to the director together with its host scene. The
 * director then purges the queue, which destroys this step.
 */
#include "game/sequencer/ESequenceMinigame.h"

#include <cstring>

#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/ESceneMiniGame.h"
#include "game/scene/SceneObject.h"

ESequenceMinigame::ESequenceMinigame(ESceneDirectorServices* lpSceneDirector, const char* szGameName,
                                     ESceneMiniGame* lpMiniGame)
    : _lpMiniGame(lpMiniGame) {
    _lpSceneDirector = lpSceneDirector;
    CopySceneText(_szGameName, szGameName);
}

ESequenceMinigame::~ESequenceMinigame() { delete _lpMiniGame; }

const char* ESequenceMinigame::HostScene(const char* szGameName) {
    // Any name containing "poltergeist" goes to "poltergeist"; null and every other name go to
    // "minijeu".
    return szGameName && strstr(szGameName, "poltergeist") ? "poltergeist" : "minijeu";
}

void ESequenceMinigame::Start() {
    _bStarted = true;
    ESceneMiniGame* lpMiniGame = _lpMiniGame;
    // Ownership leaves the step before the hand-off, so the destructor does not free a game the
    // director now holds.
    _lpMiniGame = nullptr;
    ESceneDirectorServices* lpDirector = _lpSceneDirector;
    if (!lpDirector) {
        delete lpMiniGame;
        return;
    }
    // The director purges the queue, which destroys this step: nothing may touch it after.
    char szGameName[kNameSize];
    memcpy(szGameName, _szGameName, sizeof szGameName);
    lpDirector->GoToMiniGame(szGameName, lpMiniGame, HostScene(szGameName));
}
