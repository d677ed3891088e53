/*
 * Handles one match-three symbol through the board's drawing and input passes: a click selects it,
 * dragging it sideways swaps it with its neighbours, finding lines marks runs as exploding, and
 * symbols over an empty cell wobble, fall and bounce. Parts cooperate through KEasedValue counters
 * kept in the board's lists. Every part of one explosion, wobble or fall points at the same
 * counter, and the bottom part of a stack acts for all of them when that counter completes. Each
 * frame, Draw drives the zoom, the drag, the wobble (which hands over to the fall) and the bounce,
 * then the base drawing, then ends a finished explosion. The board fields read and written here
 * are _lpSelected, _lpPartner, _lMatch and _lpSharedCounter.
 */
#include "game/minigames/EMatch3Part.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMatch3Board.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/assets/EPointer.h"
#include "game/scene/SceneObject.h"

// The four unit steps, left, down, right, up; rows grow downward, as kDown shows.
const EPoint EMatch3Part::_vDirections[4] = {EPoint(-1, 0), EPoint(0, 1), EPoint(1, 0), EPoint(0, -1)};

namespace {

constexpr float kMatch3Pi = std::numbers::pi_v<float>;
const EPoint kRight(1, 0), kLeft(-1, 0), kDown(0, 1), kNone(0, 0);

EPoint operator+(const EPoint& a, const EPoint& b) { return EPoint(a.x + b.x, a.y + b.y); }
EPoint operator-(const EPoint& a, const EPoint& b) { return EPoint(a.x - b.x, a.y - b.y); }
EPoint operator*(float k, const EPoint& a) { return EPoint(k * a.x, k * a.y); }

void play(const char* szName) { EMiniJeuBase::PlaySound(szName); }

// Restarts the part's move: it jumps to from and then goes linearly to the pixel of the cell it
// holds now, so after a Swap it heads for the new cell.
void glideHome(EMatch3Part& part, EPoint from, float fDuration) {
    part.StopMove();
    EPoint home = part._lpBoard->_lpBoardGrid->CellToPixel(int(part._fCellX), int(part._fCellY));
    part._fX = from.x, part._fY = from.y;
    part.MoveTo(home.x, home.y, fDuration, K_EASE_LINEAR);
}

}  // namespace

// The zoom counter starts settled at scale 1, so Select can ease from its current value.
EMatch3Part::EMatch3Part(KGraphic* lpPicture, EMatch3Board* lpBoard)
    : EMiniJeuPart(lpPicture, 4, 0, 0, 90, 1, 0, 0), _lpBoard(lpBoard) {
    _fRotationDuration = 500;
    _lpZoomCounter = std::make_unique<KEasedValue>();
    _lpZoomCounter->start(1, 1, 0, 0, K_EASE_LINEAR);
    _lpZoomCounter->move(0);
}

EMatch3Part::~EMatch3Part() = default;

// The checks run in priority order, so a part that is both exploded and fading still reports
// MATCH3_EXPLODED; callers compare these numbers (above idle, at least falling), so the order of
// the enum values matters.
int EMatch3Part::GetState() const {
    if (_bExploded) return MATCH3_EXPLODED;
    if (_fAlpha < _fFullAlpha) return MATCH3_FADING;
    if (_lpExplodeCounter) return MATCH3_EXPLODING;
    if (_lpFallCounter) return MATCH3_FALLING;
    if (_lpWobbleCounter) return MATCH3_WOBBLING;
    return MATCH3_IDLE;
}


// True only when the cell below lies on the grid and is empty, so a part in the bottom row never
// falls.
bool EMatch3Part::CanFall() const {
    EPoint below = cell() + kDown;
    if (!grid().IsValidCell(int(below.x), int(below.y))) return false;
    return _lpBoard->PartAt(below.x, below.y) == nullptr;
}

EMiniJeuGrid& EMatch3Part::grid() const { return *_lpBoard->_lpBoardGrid; }

EPoint EMatch3Part::cellPixel() const { return grid().CellToPixel(int(_fCellX), int(_fCellY)); }

// Snaps the drawn position onto the new cell without any glide.
void EMatch3Part::SetCell(int nColumn, int nRow) {
    _fCellX = float(nColumn), _fCellY = float(nRow);
    EPoint p = cellPixel();
    _fX = p.x, _fY = p.y;
}



// Uses the part's pending elapsed time when it is not negative, otherwise the scene's frame time.
double EMatch3Part::pendingTime() const { return _fPendingElapsed >= 0 ? _fPendingElapsed : SceneFrameTime(); }

// ---------------------------------------------------------------- input

void EMatch3Part::Check() {
    // A press on a busy symbol (any state above idle) only plays the refusal sound; the click is
    // consumed in both cases, so nothing under the symbol receives it.
    if (EPointer::isLeftClicked()) {
        if (GetState() > MATCH3_IDLE) {
            play("mg_forbid");
        } else {
            Select(true);
            play("mg_select_deselect");
        }
        EPointer::ConsumeLeftClick();
    } else if (EPointer::isReleased(0) && _lpBoard->_lpSelected == this) {
        Select(false);
        play("mg_select_deselect");
        EPointer::ConsumeLeftClick();
    }
}

void EMatch3Part::Select(bool bSelect) {
    float v = _lpZoomCounter->getValue();
    if (bSelect) {
        if (_lpBoard->_lpSelected) {
            KPlatform::writeLog("EMiniJeuMatch3: a symbol is already selected");
            K_ASSERT(_lpBoard->_lpSelected == nullptr);
        }
        // The zoom time scales with the distance left: with scale 1.2, 150 ms and a current value
        // of 1.1, it runs (1.2 - 1.1) / 0.2 * 150 = 75 ms.
        _lpZoomCounter->start(v, _fSelectedScale, 0, (_fSelectedScale - v) / (_fSelectedScale - 1) * _fZoomDuration,
                              K_EASE_LINEAR);
        _ptPress = EPoint(EPointer::getX(), EPointer::getY());
        StopMove();  // the drag places it from now on
        _lpBoard->_lpSelected = this;
        return;
    }
    if (_lpBoard->_lpSelected != this) {
        KPlatform::writeLog("EMiniJeuMatch3: put down a symbol that is not selected");
        K_ASSERT(_lpBoard->_lpSelected == this);
    }
    // Going back down takes the same share of time: from 1.2 it takes the full 150 ms, from 1.1
    // half of it.
    _lpZoomCounter->start(v, 1, 0, (v - 1) / (_fSelectedScale - 1) * _fZoomDuration, K_EASE_LINEAR);
    EMatch3Part* lpPartner = _lpBoard->_lpPartner;
    // Both drawn positions are read before any Swap, so each glide starts where the symbol was
    // last drawn rather than at its new cell.
    const EPoint partnerAt = lpPartner ? EPoint(lpPartner->_fX, lpPartner->_fY) : EPoint();
    const EPoint at(_fX, _fY);
    // A drag of more than half a cell is kept; a shorter one lets both symbols glide back.
    if (std::fabs(_fDragOffset) > _lpBoard->Pitch() / 2) {
        // Finish the crossing: the symbol moves into the cell under its centre.
        EPoint target = grid().PixelToCell(_fX + _fWidth / 2, _fY + _fHeight / 2);
        // The swap is skipped when the column found is negative or the cell is the symbol's own.
        if (target.x >= 0 && target != cell()) _lpBoard->Swap(_fCellX, _fCellY, target.x, target.y);
    }
    // Both glide from where they are drawn to their cells; an earlier glide toward another
    // cell is ended first, since a running glide would keep its old target.
    if (lpPartner) glideHome(*lpPartner, partnerAt, 200);
    glideHome(*this, at, _fZoomDuration);
    _fDragOffset = 0;
    _lpBoard->_lpPartner = nullptr;
    _lpBoard->_lpSelected = nullptr;
}

// A slide is refused while this symbol could fall, when the target is off the grid, when this
// symbol already stands in a line, when the target holds a part that is falling or further along
// (exploding, exploded or fading), or when the part under the target is falling.
bool EMatch3Part::CanSlideInto(float fColumn, float fRow) {
    if (CanFall()) return false;
    if (fColumn < 0 || fRow < 0 || !grid().IsValidCell(int(fColumn), int(fRow))) return false;
    if (FindMatch(nullptr, true, kNone)) return false;
    EMatch3Part* lpThere = _lpBoard->PartAt(fColumn, fRow);
    if (lpThere && lpThere->GetState() >= MATCH3_FALLING) return false;
    EMatch3Part* lpBelow = _lpBoard->PartAt(fColumn, fRow + 1);
    return !(lpBelow && lpBelow->GetState() == MATCH3_FALLING);
}

void EMatch3Part::DragUpdate() {
    const float fPitch = _lpBoard->Pitch();
    float d = EPointer::getX() - _ptPress.x;  // only the horizontal movement counts
    _fDragOffset = d;
    const EPoint dir = d >= 0 ? kRight : kLeft;
    const float s = d >= 0 ? 1.0f : -1.0f;
    EMatch3Part* lpNeighbour = nullptr;
    // Walks one cell per pitch of pointer travel. Example with a pitch of 64 and d = 100 to the
    // right: the first pass swaps into the next cell and moves the press point 64 pixels on,
    // leaving d = 36. The second pass takes the new right neighbour as partner with an offset of
    // 36, and d becomes -28, so the walk stops.
    while (d * s > 0) {
        EPoint next = cell() + dir;
        if (!CanSlideInto(next.x, next.y)) {
            // A blocked cell drops the offset to zero, though any swap already made in this call
            // stays.
            _fDragOffset = 0;
            lpNeighbour = nullptr;
            break;
        }
        lpNeighbour = _lpBoard->PartAt(next.x, next.y);
        // Only a full pitch of travel commits a swap; the press point moves with it, so the next
        // frame measures from the new cell.
        if (std::fabs(d) > fPitch) {
            EPoint step = grid().CellToPixel(int(next.x), int(next.y)) - cellPixel();
            _ptPress = _ptPress + step;
            _lpBoard->Swap(_fCellX, _fCellY, next.x, next.y);
        }
        _fDragOffset = d;
        d -= fPitch * s;
    }
    if (lpNeighbour) {
        EPoint p = lpNeighbour->cellPixel();
        // The neighbour is drawn shifted the other way by the same offset, so the two symbols
        // appear to trade places.
        lpNeighbour->_fX = p.x - _fDragOffset, lpNeighbour->_fY = p.y;
    }
    EMatch3Part* lpPartner = _lpBoard->_lpPartner;
    // A former partner that the drag has left behind is snapped back to its cell.
    if (lpPartner && lpPartner != lpNeighbour) lpPartner->SetCell(int(lpPartner->_fCellX), int(lpPartner->_fCellY));
    _lpBoard->_lpPartner = lpNeighbour;
    EPoint p = cellPixel();
    _fX = p.x + _fDragOffset, _fY = p.y;
    // A symbol that can now fall or completes a line is put down at once.
    if (CanFall() || FindMatch(nullptr, true, kNone)) Select(false);
}

// ---------------------------------------------------------------- lines

bool EMatch3Part::FindMatch(KGraphic* lpPicture, bool bTestOnly, EPoint direction) {
    // Only idle or exploding parts join a line; wobbling, falling, exploded and fading ones break
    // it.
    int nState = GetState();
    if (nState != MATCH3_IDLE && nState != MATCH3_EXPLODING) return false;
    if (lpPicture) {
        if (lpPicture != _lpGraphic) return false;
        std::vector<EMatch3Part*>& match = _lpBoard->_lMatch;
        // A part already in the list ends the run, so no part is counted twice.
        if (std::find(match.begin(), match.end(), this) != match.end()) return false;
        // The shared counter becomes the most advanced explode counter among the parts visited, or
        // stays null if none of them is exploding, so a new line that touches a running explosion
        // joins its timing.
        if (!_lpBoard->_lpSharedCounter)
            _lpBoard->_lpSharedCounter = _lpExplodeCounter;
        else if (_lpExplodeCounter && _lpExplodeCounter->getValue() > _lpBoard->_lpSharedCounter->getValue())
            _lpBoard->_lpSharedCounter = _lpExplodeCounter;
        _lpBoard->_lMatch.push_back(this);
        EPoint next = cell() + direction;
        // Continues the run one cell further in the same direction; the recursion ends at an empty
        // or off-board cell, a different picture, an ineligible part or one already listed.
        if (EMatch3Part* lpNext = _lpBoard->PartAt(next.x, next.y)) lpNext->FindMatch(lpPicture, bTestOnly, direction);
        return true;
    }
    // An exploding part does not start a new line of its own.
    if (_lpExplodeCounter) return false;
    _lpBoard->_lpSharedCounter = nullptr;
    _lpBoard->_lMatch.clear();
    // kLeft covers the row and kDown the column, and each axis walks both ways from this part,
    // which is not itself in the list. An axis keeps its parts only if it added at least two,
    // which makes three in a row with this part: the middle symbol of A A A gets one from each
    // side and keeps both.
    for (EPoint axis : {kLeft, kDown}) {
        size_t nBefore = _lpBoard->_lMatch.size();
        EPoint a = cell() + axis, b = cell() - axis;
        if (EMatch3Part* lpPart = _lpBoard->PartAt(a.x, a.y)) lpPart->FindMatch(_lpGraphic, true, axis);
        if (EMatch3Part* lpPart = _lpBoard->PartAt(b.x, b.y)) lpPart->FindMatch(_lpGraphic, true, kNone - axis);
        if (_lpBoard->_lMatch.size() - nBefore < 2) _lpBoard->_lMatch.resize(nBefore);
    }
    // A test, or finding fewer than two others, marks nothing and leaves the list empty.
    if (_lpBoard->_lMatch.size() < 2 || bTestOnly) {
        bool bFound = _lpBoard->_lMatch.size() >= 2;
        _lpBoard->_lMatch.clear();
        return bFound;
    }
    KEasedValue* lpCounter = _lpBoard->_lpSharedCounter;
    if (!lpCounter) {
        // A new explosion gets its own counter, running from 0 to 1 over 250 ms.
        lpCounter = EMatch3Board::NewCounter(_lpBoard->_lExplodeCounters);
        lpCounter->start(0, 1, 0, 250, K_EASE_LINEAR);
    }
    _lpExplodeCounter = lpCounter;
    _fFadeDuration = 500;
    // Fades are staggered by list order because t halves at each step: the listed parts get 500 -
    // 500 = 0, 500 - 250 = 250, then 375 and 437.5 ms, while this part takes 500 ms.
    float t = 1000;
    for (EMatch3Part* lpPart : _lpBoard->_lMatch) {
        t /= 2;
        lpPart->_fFadeDuration = 500 - t;
        lpPart->_lpExplodeCounter = lpCounter;
    }
    _lpBoard->_lMatch.clear();
    return true;
}


// Ends the explosion at once. A part already fading keeps its fade; otherwise it fades from its
// current alpha over 500 ms plus a random share of 1500 ms.
void EMatch3Part::ExplodeNow() {
    _lpExplodeCounter = nullptr;
    _bExploded = true;
    if (_bFading) return;
    _lpFade->start(_fAlpha, 0, 0, 500 + 1500.0 * KRandom15::next() / 32768, K_EASE_LINEAR);
    _bFading = true;
}

// ---------------------------------------------------------------- gravity

void EMatch3Part::UpdateWobble() {
    // With no wobble yet, an idle part over an empty cell starts one, and a part that is still
    // falling keeps its fall going from here.
    if (!_lpWobbleCounter) {
        if (GetState() == MATCH3_IDLE && CanFall()) {
            _ptWobbleDir = kRight, _ptFallDir = kDown;
            KEasedValue* lpCounter = EMatch3Board::NewCounter(_lpBoard->_lWobbleCounters);
            // The wobble angle runs from 0 to 3 pi in 250 ms, one and a half swings of the sine.
            lpCounter->start(0, 3 * kMatch3Pi, 0, 250, K_EASE_LINEAR);
            float fPhase = 0;
            // Walks up the column from this part and pulls each part above into the same wobble.
            // It stops at a part that is exploded, fading, exploding, falling or wobbling another
            // way; parts already wobbling the same way move onto the new counter. Each part starts
            // up to pi later in phase than the one below, by a random amount.
            for (EMatch3Part* p = this; p; p = _lpBoard->PartAt(p->_fCellX - _ptFallDir.x, p->_fCellY - _ptFallDir.y)) {
                bool bJoins = !p->_bExploded && !p->_bFading && !p->_lpExplodeCounter && !p->_lpFallCounter &&
                              (!p->_lpWobbleCounter || p->_ptWobbleDir == _ptWobbleDir);
                if (!bJoins) break;
                p->_ptWobbleDir = _ptWobbleDir, p->_ptFallDir = _ptFallDir;
                p->_lpWobbleCounter = lpCounter;
                p->_fWobblePhase = fPhase;
                fPhase += kMatch3Pi * KRandom15::next() / 32768;
            }
        } else if (GetState() == MATCH3_FALLING) {
            UpdateFall();
        }
        return;
    }
    if (!_lpWobbleCounter->isCompleted()) {
        // The offset is the sine times the direction, so it swings at most one unit to each side,
        // horizontally.
        _ptWobbleOffset = std::sin(_lpWobbleCounter->getValue() + _fWobblePhase) * _ptWobbleDir;
        return;
    }
    if (_ptFallDir == kNone) {
        KPlatform::writeLog("EMiniJeuMatch3: a wobble without a fall direction");
        K_ASSERT(_ptFallDir != kNone);
    }
    KEasedValue* lpCounter = _lpWobbleCounter;
    EPoint below = cell() + _ptFallDir;
    EMatch3Part* lpBelow = _lpBoard->PartAt(below.x, below.y);
    if (lpBelow && lpBelow->_lpWobbleCounter == lpCounter) return;  // the bottom of the stack acts
    // The fall must start before the wobble is cleared, because UpdateFall starts only for a part
    // in the wobbling state and moves the stack by its wobble counter.
    UpdateFall();
    // The stack has already moved down, so this walk starts from this part at its new cell and
    // clears the wobble of every part still on the counter.
    for (EMatch3Part* p = this; p && p->_lpWobbleCounter == lpCounter;
         p = _lpBoard->PartAt(p->_fCellX - _ptFallDir.x, p->_fCellY - _ptFallDir.y)) {
        p->_lpWobbleCounter = nullptr;
        p->_ptWobbleDir = kNone;
        p->_ptWobbleOffset = kNone;
    }
}

// Moves this part and the parts above it that share lpShared (their wobble or their fall)
// one cell down, all under this part's fall counter and offset.
void EMatch3Part::moveStackDown(KEasedValue* lpShared, bool bWobbleStack) {
    // The cells above are found by stepping against the fall direction.
    EPoint up = kNone - _ptFallDir;
    EMatch3Part* lpAbove = _lpBoard->PartAt(_fCellX + up.x, _fCellY + up.y);
    _lpBoard->Swap(_fCellX, _fCellY, _fCellX + _ptFallDir.x, _fCellY + _ptFallDir.y);
    // bWobbleStack picks which counter marks the stack: the wobble counter when a fall begins, the
    // fall counter when it goes on. Each part moves into the cell the one below has just left, so
    // the cell above it must be read while it still holds the next part.
    while (lpAbove && (bWobbleStack ? lpAbove->_lpWobbleCounter : lpAbove->_lpFallCounter) == lpShared) {
        EMatch3Part* p = lpAbove;
        lpAbove = _lpBoard->PartAt(p->_fCellX + up.x, p->_fCellY + up.y);  // noted before p moves
        // Every part of the stack takes this part's counter and offset, so they all draw and land
        // together.
        p->_lpFallCounter = _lpFallCounter;
        p->_ptFallOffset = _ptFallOffset;
        p->_ptFallDir = _ptFallDir;
        _lpBoard->Swap(p->_fCellX, p->_fCellY, p->_fCellX + _ptFallDir.x, p->_fCellY + _ptFallDir.y);
    }
}

void EMatch3Part::UpdateFall() {
    if (!_lpFallCounter) {
        // A fall starts only out of a wobble; if the cell below filled during the wobble, the part
        // is snapped to its cell instead.
        if (GetState() != MATCH3_WOBBLING) return;
        if (!CanFall()) {
            SetCell(int(_fCellX), int(_fCellY));
            return;
        }
        _ptFallDir = kDown;
        _lpFallCounter = EMatch3Board::NewCounter(_lpBoard->_lFallCounters);
        // The counter runs from one cell's distance in pixels down to 0, and the offset starts
        // that far back against the fall. Right after the stack moves one cell down, each part is
        // still drawn where it was and then slides in; with a pitch of 64 the offset starts at (0,
        // -64).
        EPoint offset = grid().CellToPixel(int(_fCellX), int(_fCellY) + 1) - cellPixel();
        _lpFallCounter->start(std::fabs(offset.y) + std::fabs(offset.x), 0, 0, 300, K_EASE_IN);
        _ptFallOffset = -_lpFallCounter->getValue() * _ptFallDir;
        moveStackDown(_lpWobbleCounter, true);
        play("mg_match3_startfall");
        return;
    }
    if (!_lpFallCounter->isCompleted()) {
        _ptFallOffset = -_lpFallCounter->getValue() * _ptFallDir;
        return;
    }
    KEasedValue* lpCounter = _lpFallCounter;
    EPoint below = cell() + _ptFallDir;
    EMatch3Part* lpBelow = _lpBoard->PartAt(below.x, below.y);
    // As with the wobble, only the bottom part of the stack acts on the finished counter.
    if (lpBelow && lpBelow->_lpFallCounter == lpCounter) return;
    // A stack that can keep falling reuses the same counter for the next cell, running 100 ms
    // linear instead of the first cell's 300 ms ease-in.
    if (CanFall()) {
        EPoint offset = grid().CellToPixel(int(_fCellX), int(_fCellY) + 1) - cellPixel();
        lpCounter->start(std::fabs(offset.y) + std::fabs(offset.x), 0, 0, 100, K_EASE_LINEAR);
        _ptFallOffset = -lpCounter->getValue() * _ptFallDir;
        moveStackDown(lpCounter, false);
        return;
    }
    // The stack has landed: the fall is cleared from every part in it, and its top part is noted.
    EMatch3Part* lpTop = this;
    for (EMatch3Part* p = this; p && p->_lpFallCounter == lpCounter;
         p = _lpBoard->PartAt(p->_fCellX - _ptFallDir.x, p->_fCellY - _ptFallDir.y)) {
        p->_lpFallCounter = nullptr;
        p->_ptFallOffset = kNone;
        lpTop = p;
    }
    // The top part bounces only when nothing rests on it.
    if (!_lpBoard->PartAt(lpTop->_fCellX - _ptFallDir.x, lpTop->_fCellY - _ptFallDir.y)) {
        lpTop->_lpBounceCounter = std::make_unique<KEasedValue>();
        // The bounce angle runs from 0 to pi in 130 ms.
        lpTop->_lpBounceCounter->start(0, kMatch3Pi, 0, 130, K_EASE_IN);
    }
}

// The bounce counter belongs to this part, so it is advanced here by the part's own time, and only
// while the part is idle.
void EMatch3Part::UpdateBounce() {
    if (!_lpBounceCounter) return;
    if (!_lpBounceCounter->isCompleted() && GetState() == MATCH3_IDLE) {
        _lpBounceCounter->move(pendingTime());
        // Lifts the symbol by up to 3 units against the fall direction.
        _ptBounceOffset = (-3 * std::sin(_lpBounceCounter->getValue())) * _ptFallDir;
    }
    // A finished bounce, or any state other than idle, drops the bounce and its offset.
    if (_lpBounceCounter->isCompleted() || GetState() != MATCH3_IDLE) {
        _lpBounceCounter.reset();
        _ptBounceOffset = kNone;
    }
}

// ---------------------------------------------------------------- drawing

void EMatch3Part::GetDrawOffset(EPoint& offset) const { offset = _ptWobbleOffset + _ptFallOffset + _ptBounceOffset; }

void EMatch3Part::Draw() {
    if (!_lpZoomCounter->isCompleted()) {
        _lpZoomCounter->move(pendingTime());
        _fScale = _lpZoomCounter->getValue();
    }
    // The drag runs before the wobble, so a symbol the drag puts down over a hole can start
    // wobbling in the same frame.
    if (_lpBoard->_lpSelected == this) DragUpdate();
    UpdateWobble();
    UpdateBounce();
    EMiniJeuPart::Draw();
    // When the shared explode counter completes, each of its parts ends its explosion here and
    // fades over the duration FindMatch gave it, unless it is already fading.
    if (_lpExplodeCounter && _lpExplodeCounter->isCompleted()) {
        _lpExplodeCounter = nullptr;
        _bExploded = true;
        if (!_bFading) {
            _lpFade->start(_fAlpha, 0, 0, _fFadeDuration, K_EASE_LINEAR);
            _bFading = true;
        }
    }
}
