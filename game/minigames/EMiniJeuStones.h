#pragma once
#include "game/minigames/EMiniJeuPropositions.h"

// The stones game's number (its won flag in the global bank).
enum { MINIJEU_STONES = 8 };

// The stones of the Japan bedroom: seven propositions, the third answers the riddle.
// Submit mode, game number 8.
class EMiniJeuStones : public EMiniJeuPropositions {
public:
    explicit EMiniJeuStones(EMiniJeuHooks hooks = {});
    static void Preload();
    static const EPropositionSet& Set();
};
