#pragma once
#include "game/minigames/EPropositionPart.h"

// A proposition of the zen garden game.
class EZenGardenPart : public EPropositionPart {
public:
    using EPropositionPart::EPropositionPart;
};
