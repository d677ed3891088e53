/*
 * The match-3 board owns its parts as rows of unique_ptr, indexed [row][column], and owns the
 * easing counters the parts point to. BuildBoard fills the board, either randomly with no match at
 * the start or from a layout. Each frame, UpdateBoard moves the counters on, draws the parts,
 * rescans for matches, drops finished counters and removes exploded parts that have faded out.
 * PartAt, Swap and Pitch serve the parts.
 */
#include "game/minigames/EMatch3Board.h"

#include <algorithm>
#include <utility>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "game/minigames/EMatch3Part.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/scene/SceneObject.h"

EMatch3Board::EMatch3Board() = default;

EMatch3Board::~EMatch3Board() = default;

// The board owns the counter; the raw pointer stays valid until the counter is erased from its
// list.
KEasedValue* EMatch3Board::NewCounter(std::vector<std::unique_ptr<KEasedValue>>& list) {
    list.push_back(std::make_unique<KEasedValue>());
    return list.back().get();
}

void EMatch3Board::place(int c, int r, std::unique_ptr<EMatch3Part> lpPart) {
    // The part learns its column and row before it moves into the cell.
    lpPart->SetCell(c, r);
    _board[r][c] = std::move(lpPart);
}

void EMatch3Board::startBoard(EMiniJeuGrid* lpGrid, std::vector<KGraphic*> vSymbols) {
    ClearBoard();
    _lpBoardGrid = lpGrid;
    _vSymbols = std::move(vSymbols);
    // The board is sized to the grid with every cell empty.
    _board.resize(lpGrid->_nRows);
    for (auto& row : _board) row.resize(lpGrid->_nColumns);
}

void EMatch3Board::BuildBoard(EMiniJeuGrid* lpGrid, std::vector<KGraphic*> vSymbols) {
    startBoard(lpGrid, std::move(vSymbols));
    const int n = int(_vSymbols.size());
    for (int r = 0; r < lpGrid->_nRows; r++)
        for (int c = 0; c < lpGrid->_nColumns; c++) {
            for (;;) {
                // The modulo keeps k within 0..n-1.
                int k = int(KMersenneTwister::nextFloat() * n) % n;
                place(c, r, std::make_unique<EMatch3Part>(_vSymbols[k], this));
                // A symbol that would make a match where it is placed is thrown away and drawn
                // again, so the board starts with no match.
                if (!_board[r][c]->FindMatch(nullptr, true, EPoint(0, 0))) break;
                _board[r][c].reset();
            }
        }
}

void EMatch3Board::BuildBoard(EMiniJeuGrid* lpGrid, std::vector<KGraphic*> vSymbols,
                               const std::vector<std::string>& layout) {
    startBoard(lpGrid, std::move(vSymbols));
    for (int r = 0; r < lpGrid->_nRows && r < int(layout.size()); r++)
        for (int c = 0; c < lpGrid->_nColumns && c < int(layout[r].size()); c++) {
            // Digits pick symbols starting from 1; any other character, such as '0' or '.', or a
            // digit beyond the symbol count leaves the cell empty.
            int k = layout[r][c] - '1';
            if (k >= 0 && k < int(_vSymbols.size())) place(c, r, std::make_unique<EMatch3Part>(_vSymbols[k], this));
        }
}

void EMatch3Board::ClearBoard() {
    _lpBoardGrid = nullptr;
    _lpSelected = _lpPartner = nullptr;
    _lpSharedCounter = nullptr;
    _vSymbols.clear();
    _board.clear();
    _lMatch.clear();
    _lExplodeCounters.clear();
    _lWobbleCounters.clear();
    _lFallCounters.clear();
}

void EMatch3Board::UpdateBoard() { UpdateBoard(SceneFrameTime()); }

void EMatch3Board::UpdateBoard(double dt) {
    // All counters move on by the same dt before any drawing.
    for (auto* list : {&_lExplodeCounters, &_lWobbleCounters, &_lFallCounters})
        for (auto& lpCounter : *list) lpCounter->move(dt);
    // Parts move between rows while they are drawn: draw from a list taken first.
    std::vector<EMatch3Part*> parts;
    for (auto& row : _board)
        for (auto& lpPart : row)
            if (lpPart) parts.push_back(lpPart.get());
    // Each part uses this dt as the elapsed time for its own counters.
    for (EMatch3Part* p : parts) p->_fPendingElapsed = dt;
    // Resting parts are drawn first, then zooming ones, then the held one, so moving and held
    // symbols appear on top.
    for (EMatch3Part* p : parts)
        if (p != _lpSelected && p->_lpZoomCounter->isCompleted()) p->Draw();
    for (EMatch3Part* p : parts)
        if (p != _lpSelected && !p->_lpZoomCounter->isCompleted()) p->Draw();
    if (_lpSelected) _lpSelected->Draw();
    // The scan runs after drawing, so matches reflect the positions reached in this frame.
    ScanMatches();
    // Explode counters are erased without the reference check used for wobbles and falls.
    std::erase_if(_lExplodeCounters, [](const auto& k) { return k->isCompleted(); });
    auto refersTo = [&parts](const KEasedValue* k) {
        for (EMatch3Part* p : parts)
            if (p->_lpWobbleCounter == k || p->_lpFallCounter == k) return true;
        return false;
    };
    for (auto it = _lWobbleCounters.begin(); it != _lWobbleCounters.end();) {
        if (!(*it)->isCompleted()) {
            ++it;
            continue;
        }
        // A finished counter that a part still points to would dangle once erased; this is logged
        // and asserted.
        if (refersTo(it->get())) {
            KPlatform::writeLog("EMiniJeuMatch3: a finished wobble is still in use");
            K_ASSERT(!refersTo(it->get()));
        }
        it = _lWobbleCounters.erase(it);
    }
    for (auto it = _lFallCounters.begin(); it != _lFallCounters.end();) {
        if (!(*it)->isCompleted()) {
            ++it;
            continue;
        }
        if (refersTo(it->get())) {
            KPlatform::writeLog("EMiniJeuMatch3: a finished fall is still in use");
            K_ASSERT(!refersTo(it->get()));
        }
        it = _lFallCounters.erase(it);
        // One fall sound plays for each fall counter that completes in this frame.
        EMiniJeuBase::PlaySound("mg_match3_fall");
    }
    // Removal comes last because parts holds raw pointers to the board's parts, which are used
    // above.
    removeGone();
}

void EMatch3Board::removeGone() {
    for (auto& row : _board)
        for (auto& lpPart : row) {
            // A part is removed only once it has exploded and its alpha has reached 0 or less.
            if (!lpPart || !lpPart->_bExploded || lpPart->_fAlpha > 0) continue;
            EMiniJeuBase::PlaySound("mg_match3_explode");
            // A held symbol can go too (the skip fades every symbol above the line): it is
            // let go first, since the board draws the selected symbol by this pointer.
            if (_lpSelected == lpPart.get()) _lpSelected = nullptr;
            if (_lpPartner == lpPart.get()) _lpPartner = nullptr;
            lpPart.reset();
        }
}

EMatch3Part* EMatch3Board::PartAt(float fColumn, float fRow) const {
    // The negative checks come before truncation, since int(-0.5) is 0: without them a point just
    // left of the grid would map to column 0.
    int c = int(fColumn), r = int(fRow);
    if (!_lpBoardGrid || fColumn < 0 || fRow < 0 || !_lpBoardGrid->IsValidCell(c, r)) return nullptr;
    // This also guards against a grid larger than the board's rows.
    if (r >= int(_board.size()) || c >= int(_board[r].size())) return nullptr;
    return _board[r][c].get();
}

void EMatch3Board::Swap(float c1, float r1, float c2, float r2) {
    // There is no bounds check, so callers must pass valid cells; either cell may be empty.
    auto& a = _board[int(r1)][int(c1)];
    auto& b = _board[int(r2)][int(c2)];
    std::swap(a, b);
    // Cells are set after the swap so that each part knows its new place.
    if (a) a->SetCell(int(c1), int(r1));
    if (b) b->SetCell(int(c2), int(r2));
}

float EMatch3Board::Pitch() const {
    // The cell width plus the spacing between cells, or 0 with no grid.
    return _lpBoardGrid ? _lpBoardGrid->_fSpacing + _lpBoardGrid->_fCellWidth : 0;
}

void EMatch3Board::ScanMatches() {
    // The match list is rebuilt from scratch each frame by calling FindMatch on every part.
    _lMatch.clear();
    for (size_t r = 0; r < _board.size(); r++)
        for (size_t c = 0; c < _board[r].size(); c++)
            if (EMatch3Part* lpPart = _board[r][c].get()) lpPart->FindMatch(nullptr, false, EPoint(0, 0));
}
