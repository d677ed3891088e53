#pragma once
#include "game/scene/placeholders/ScenePlaceholder.h"

class EMiniJeuBase;
class ESceneDirector;

// PLACEHOLDER for the mini-game host scene (SceneMiniJeu), until the mini-game framework is
// built: a plain scene that keeps the game it was given (none can be made yet, so there is
// nothing to free) and reports the result set on it.
class SceneMiniJeuPlaceholder : public ScenePlaceholder {
public:
    SceneMiniJeuPlaceholder(ESceneDirectorServices* lpDirector, EMiniJeuBase* lpMiniGame)
        : ScenePlaceholder(lpDirector, "SceneMiniJeu", true), _lpMiniGame(lpMiniGame) {}

    EMiniJeuBase* _lpMiniGame;
    bool _bSkipBarOnly = false;
    bool _bGameOver = false;  // the game's end sequence is over
    bool _bResolved = false;  // and it was won
};
