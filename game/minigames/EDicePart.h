#pragma once
#include "game/minigames/EMiniJeuPart.h"

// A face of the dice puzzle: a square tile turned a quarter at a time (300 ms a step).
class EDicePart : public EMiniJeuPart {
public:
    EDicePart(KGraphic* lpGraphic, int nStates);
    EDicePart(const EDicePart& other);
    ~EDicePart() override;
};
