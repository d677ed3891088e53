#pragma once
#include "game/minigames/EMiniJeuPart.h"

// A tile of the wire puzzle: four sides, each carrying a wire of one colour that leaves by
// another side. The sides are kept in board orientation, so they change with every step.
class EConnectPart : public EMiniJeuPart {
public:
    struct Side {
        float fLink = 0;    // the side the wire entering here leaves by
        float fColour = 0;  // 0 red, 1 blue, 2 green
    };

    // A tile of four states (90 degrees a step); szSides holds four of 'R', 'B', 'G'; a turn
    // tile joins neighbouring sides, a straight one crosses the tile.
    EConnectPart(KGraphic* lpGraphic, const char* szSides, bool bTurn);
    EConnectPart(const EConnectPart& other);
    ~EConnectPart() override;

    void StepLeft(bool bAnimate) override;
    void StepRight(bool bAnimate) override;
    void RotateTo(int nTarget) override;

    // The step of a wire of colour nColour travelling in direction nDirIn (degrees) through
    // this tile: false when the side it enters by has another colour; else the direction it
    // leaves in and the tile's centre.
    bool Route(int nDirIn, int nColour, int& nDirOut, EPoint& out) const;
    // The colour of the side facing direction nDir (degrees).
    int ColourFacing(int nDir) const;
    // Solves the tile: a turn still running ends first, then it turns to its solution
    // (1500 ms a step) and is locked. A locked tile is left alone.
    void Solve();

    char _szSides[5] = {};
    Side _sides[4];
    int _nSolution = 0;  // 0, -1, -2 or -3
    bool _bLocked = false;
};
