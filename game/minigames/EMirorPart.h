#pragma once
#include "game/minigames/EMiniJeuPart.h"

// A mirror of the mirror beam game, loose in the stock or carried by the pointer.
class EMirorPart : public EMiniJeuPart {
public:
    explicit EMirorPart(KGraphic* lpPicture) : EMiniJeuPart(lpPicture, 1, 0, 0, 0, 1, 0, 0) {}
    EMirorPart(const EMirorPart& other) = default;
    ~EMirorPart() override = default;
};
