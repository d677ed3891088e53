#pragma once
#include <array>
#include <vector>

class KGraphic;
class EMiniJeuMirorBeam;

// One beam of the mirror game: it enters the board at a strip cell and is traced through the
// mirrors to the strip cell where it leaves. Sides and directions: 0 left, 1 down (bottom),
// 2 right, 3 up (top).
struct EMirorBeamPath {
    struct Cell {
        float fColumn, fRow;
        KGraphic* lpSegment;
    };

    EMirorBeamPath(float fEntryIndex, float fEntrySide);
    ~EMirorBeamPath();
    EMirorBeamPath(const EMirorBeamPath&) = delete;
    EMirorBeamPath& operator=(const EMirorBeamPath&) = delete;

    // The six segment pictures of the beams (T1, T2, T3, T4, S1, S2).
    static void LoadSegments(std::array<KGraphic*, 6>& segments);
    void Trace(const EMiniJeuMirorBeam& game);
    // One cell further in direction nDirection (turned by a mirror there); false once the
    // point has left the board.
    static bool Step(const EMiniJeuMirorBeam& game, int& nColumn, int& nRow, int& nDirection, KGraphic*& lpSegment);
    bool Contains(float fColumn, float fRow) const;
    // Draws the beam unless another record draws the same path (bForced: always); a beam
    // drawn after others of the frame (nDrawn, counted on) is tinted yellow.
    void Draw(const EMiniJeuMirorBeam& game, bool bForced, int& nDrawn);
    void DrawEnds(const EMiniJeuMirorBeam& game);

    float _fEntryIndex, _fEntrySide;
    float _fExitIndex = -1, _fExitSide = -1;
    bool _bMatched = false;
    std::vector<Cell> _vPath;
};
