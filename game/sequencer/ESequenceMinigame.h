#pragma once
#include "game/sequencer/ESequenceBase.h"

class ESceneMiniGame;

// Hands a mini-game to the director, which opens it in its host scene ("poltergeist" for
// the poltergeist games, "minijeu" for the others) and purges the queue, this step with it.
// A step destroyed before it started frees the game it holds.
class ESequenceMinigame : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequenceMinigame(ESceneDirectorServices* lpSceneDirector, const char* szGameName, ESceneMiniGame* lpMiniGame);
    ~ESequenceMinigame() override;

    void Start() override;

    // The host scene of a game of that name.
    static const char* HostScene(const char* szGameName);

    char _szGameName[kNameSize] = {};
    ESceneMiniGame* _lpMiniGame = nullptr;  // owned until Start
};
