#pragma once
#include <list>
#include <utility>

#include "game/minigames/EMiniJeuPart.h"

// A screw of the screw grid: its position (0 fully in to 9 fully out) is its rotation
// state; turning it also turns its linked screws by the link's coefficient.
class EUnScrewPart : public EMiniJeuPart {
public:
    explicit EUnScrewPart(KGraphic* lpPicture);
    ~EUnScrewPart() override;

    static constexpr int kPositions = 10;
    int Position() const { return NormalState(); }
    void Link(EUnScrewPart* lpOther, int nCoefficient) { _lLinks.emplace_back(lpOther, nCoefficient); }
    // Turns the linked screws by direction x coefficient; refuses (turning nothing) when
    // any of them would leave 0..9.
    static bool TryMoveLinked(EUnScrewPart* lpPart, int nDirection);

    std::list<std::pair<EUnScrewPart*, int>> _lLinks;
};
