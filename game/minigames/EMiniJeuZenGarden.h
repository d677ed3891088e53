#pragma once
#include "game/minigames/EMiniJeuPropositions.h"

// The zen garden game's number (its won flag in the global bank).
enum { MINIJEU_ZENGARDEN = 9 };

// The raked sand of the Japan garden: six propositions, the third answers the riddle.
// Submit mode, game number 9.
class EMiniJeuZenGarden : public EMiniJeuPropositions {
public:
    explicit EMiniJeuZenGarden(EMiniJeuHooks hooks = {});
    static void Preload();
    static const EPropositionSet& Set();
};
