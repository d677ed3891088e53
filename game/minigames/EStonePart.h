#pragma once
#include "game/minigames/EPropositionPart.h"

// A proposition of the stones game.
class EStonePart : public EPropositionPart {
public:
    using EPropositionPart::EPropositionPart;
};
