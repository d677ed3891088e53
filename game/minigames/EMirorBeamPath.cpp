/*
 * Traces one beam through the mirror board and draws it. Trace places the start one cell outside
 * the entry side and calls Step until the point leaves the board, recording each cell with the
 * segment picture for it. The last direction gives the exit side and index, and the labels at both
 * ends decide _bMatched. Draw and DrawEnds read the game's grid, segment pictures and side strips,
 * so Trace must run on the current board before either is called.
 */
#include "game/minigames/EMirorBeamPath.h"

#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuMirorBeam.h"

namespace {

const char* const kSegmentNames[6] = {"mg_mirorsgrid_T1", "mg_mirorsgrid_T2", "mg_mirorsgrid_T3",
                                      "mg_mirorsgrid_T4", "mg_mirorsgrid_S1", "mg_mirorsgrid_S2"};
enum { T1, T2, T3, T4, S1, S2 };

}  // namespace

EMirorBeamPath::EMirorBeamPath(float fEntryIndex, float fEntrySide)
    : _fEntryIndex(fEntryIndex), _fEntrySide(fEntrySide) {}

EMirorBeamPath::~EMirorBeamPath() = default;

void EMirorBeamPath::LoadSegments(std::array<KGraphic*, 6>& segments) {
    for (size_t i = 0; i < segments.size(); i++) segments[i] = EMiniJeuBase::GetPicture(kSegmentNames[i], "png");
}

bool EMirorBeamPath::Step(const EMiniJeuMirorBeam& game, int& c, int& r, int& d, KGraphic*& lpSegment) {
    // The point moves before the cell is read, so the starting cell outside the board is never
    // looked up.
    EPoint v = EMiniJeuHelper::DirectionVector(d);
    c += int(v.x), r += int(v.y);
    if (c < 0 || c >= EMiniJeuMirorBeam::kSize || r < 0 || r >= EMiniJeuMirorBeam::kSize) return false;
    // back is the side of the cell the beam came in through.
    int back = (d + 2) % 4;
    const std::array<KGraphic*, 6>& s = game._lpSegments;
    switch (game._vBoard[r][c]) {
        case 1:
            // Mirror 1 swaps right with up and left with down: a beam moving right (d 2) has back
            // 0, which is even, so d becomes 3.
            d = back % 2 ? (back + 1) % 4 : (back + 3) % 4;
            // T1 serves beams leaving the cell left or up, T2 those leaving down or right.
            lpSegment = ((d + 1) % 4) / 2 == 0 ? s[T1] : s[T2];
            break;
        case 2:
            // Mirror 2 swaps right with down and left with up: moving right, back 0 gives d 1.
            d = back % 2 ? back - 1 : back + 1;
            // T3 serves beams leaving left or down, T4 those leaving right or up.
            lpSegment = d / 2 == 0 ? s[T3] : s[T4];
            break;
        default:
            // S1 is the straight segment across (left or right), S2 the one up or down.
            lpSegment = d % 2 == 0 ? s[S1] : s[S2];
            break;
    }
    return true;
}

void EMirorBeamPath::Trace(const EMiniJeuMirorBeam& game) {
    // The beam runs away from its entry side: entering on side 0 (left) it moves in direction 2
    // (right) from column -1.
    int d = (int(_fEntrySide) + 2) % 4, nIndex = int(_fEntryIndex);
    int c, r;
    // The start lies just outside the board on the entry side.
    switch (d) {
        case 0: c = EMiniJeuMirorBeam::kSize, r = nIndex; break;
        case 1: c = nIndex, r = -1; break;
        case 2: c = -1, r = nIndex; break;
        default: c = nIndex, r = EMiniJeuMirorBeam::kSize; break;
    }
    _vPath.clear();
    KGraphic* lpSegment = nullptr;
    while (Step(game, c, r, d, lpSegment)) _vPath.push_back({float(c), float(r), lpSegment});
    // A beam leaving up or down (odd d) exits at its column, otherwise at its row; the exit side
    // equals the last direction, since a beam moving left leaves on side 0.
    _fExitIndex = float(d % 2 == 1 ? c : r);
    _fExitSide = float(d);
    _bMatched = game._vLabels[int(_fEntrySide)][nIndex] == game._vLabels[d][int(_fExitIndex)];
}

bool EMirorBeamPath::Contains(float fColumn, float fRow) const {
    for (const Cell& cell : _vPath)
        if (cell.fColumn == fColumn && cell.fRow == fRow) return true;
    return false;
}

void EMirorBeamPath::Draw(const EMiniJeuMirorBeam& game, bool bForced, int& nDrawn) {
    // Unforced, a beam is drawn only from its lower-index end, with the side breaking ties, so the
    // record of the same beam traced from its other end is skipped.
    if (!bForced && (_fEntryIndex > _fExitIndex || (_fEntryIndex == _fExitIndex && _fEntrySide > _fExitSide))) return;
    bool bTinted = nDrawn > 0;
    for (const Cell& cell : _vPath) {
        if (!cell.lpSegment) continue;
        if (bTinted) cell.lpSegment->setTint(1, 1, 0, 1);
        game._lpGrid->DrawInCell(cell.lpSegment, int(cell.fColumn), int(cell.fRow), false, 1);
        // The shared segment picture is set back to white for the next beam.
        if (bTinted) cell.lpSegment->setTint(1, 1, 1, 1);
    }
    nDrawn++;
}

void EMirorBeamPath::DrawEnds(const EMiniJeuMirorBeam& game) {
    // A matched beam marks both ends green, an unmatched one red, each at 0.3 alpha.
    float g = _bMatched ? 1.0f : 0.0f, r = 1 - g;
    auto fill = [&](float fSide, float fIndex) {
        int nSide = int(fSide), nIndex = int(fIndex);
        // Ends still at -1, such as an exit before any Trace, are skipped.
        if (nSide < 0 || nIndex < 0) return;
        const EMiniJeuGrid& strip = *game._vSideGrids[nSide];
        // The left and right strips are one column, so the index picks the row there; the top and
        // bottom strips are one row.
        bool bColumn = nSide == 0 || nSide == 2;
        strip.FillCell(game._lpFramePicture, bColumn ? 0 : nIndex, bColumn ? nIndex : 0, r, g, 0, 0.3f);
    };
    fill(_fEntrySide, _fEntryIndex);
    fill(_fExitSide, _fExitIndex);
}
