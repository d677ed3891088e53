#include "game/minigames/EMatch3Part.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/scene/EPointer.h"
#include "game/scene/SceneObject.h"

std::vector<std::vector<std::unique_ptr<EMatch3Part>>> EMatch3Part::_board;
std::vector<KGraphic*> EMatch3Part::_vSymbols;
std::vector<EMatch3Part*> EMatch3Part::_lMatch;
std::vector<std::unique_ptr<KEasedValue>> EMatch3Part::_lExplodeCounters;
std::vector<std::unique_ptr<KEasedValue>> EMatch3Part::_lWobbleCounters;
std::vector<std::unique_ptr<KEasedValue>> EMatch3Part::_lFallCounters;
EMatch3Part* EMatch3Part::_lpSelected = nullptr;
EMatch3Part* EMatch3Part::_lpPartner = nullptr;
EMiniJeuGrid* EMatch3Part::_lpBoardGrid = nullptr;
KEasedValue* EMatch3Part::_lpSharedCounter = nullptr;
const EPoint EMatch3Part::_vDirections[4] = {EPoint(-1, 0), EPoint(0, 1), EPoint(1, 0), EPoint(0, -1)};

namespace {

constexpr float kPi = 3.14159265f;
const EPoint kRight(1, 0), kLeft(-1, 0), kDown(0, 1), kNone(0, 0);

EPoint operator+(const EPoint& a, const EPoint& b) { return EPoint(a.x + b.x, a.y + b.y); }
EPoint operator-(const EPoint& a, const EPoint& b) { return EPoint(a.x - b.x, a.y - b.y); }
EPoint operator*(float k, const EPoint& a) { return EPoint(k * a.x, k * a.y); }

void play(const char* szName) { EMiniJeuBase::_playSound(szName); }

void glideHome(EMatch3Part& part, EPoint from, float fDuration);

KEasedValue* newCounter(std::vector<std::unique_ptr<KEasedValue>>& list) {
    list.push_back(std::make_unique<KEasedValue>());
    return list.back().get();
}

void glideHome(EMatch3Part& part, EPoint from, float fDuration) {
    part.StopMove();
    EPoint home = EMatch3Part::_lpBoardGrid->CellToPixel(int(part._fCellX), int(part._fCellY));
    part._fX = from.x, part._fY = from.y;
    part.MoveTo(home.x, home.y, fDuration, K_EASE_LINEAR);
}

}  // namespace

EMatch3Part::EMatch3Part(KGraphic* lpPicture) : EMiniJeuPart(lpPicture, 4, 0, 0, 90, 1, 0, 0) {
    _fRotationDuration = 500;
    _lpZoomCounter = std::make_unique<KEasedValue>();
    _lpZoomCounter->start(1, 1, 0, 0, K_EASE_LINEAR);
    _lpZoomCounter->move(0);
}

EMatch3Part::~EMatch3Part() = default;

int EMatch3Part::GetState() const {
    if (_bExploded) return MATCH3_EXPLODED;
    if (_fAlpha < _fFullAlpha) return MATCH3_FADING;
    if (_lpExplodeCounter) return MATCH3_EXPLODING;
    if (_lpFallCounter) return MATCH3_FALLING;
    if (_lpWobbleCounter) return MATCH3_WOBBLING;
    return MATCH3_IDLE;
}

EMatch3Part* EMatch3Part::PartAt(float fColumn, float fRow) {
    int c = int(fColumn), r = int(fRow);
    if (!_lpBoardGrid || fColumn < 0 || fRow < 0 || !_lpBoardGrid->IsValidCell(c, r)) return nullptr;
    if (r >= int(_board.size()) || c >= int(_board[r].size())) return nullptr;
    return _board[r][c].get();
}

bool EMatch3Part::CanFall() const {
    EPoint below = cell() + kDown;
    if (!_lpBoardGrid->IsValidCell(int(below.x), int(below.y))) return false;
    return PartAt(below.x, below.y) == nullptr;
}

EPoint EMatch3Part::cellPixel() const { return _lpBoardGrid->CellToPixel(int(_fCellX), int(_fCellY)); }

void EMatch3Part::SetCell(int nColumn, int nRow) {
    _fCellX = float(nColumn), _fCellY = float(nRow);
    EPoint p = cellPixel();
    _fX = p.x, _fY = p.y;
}

void EMatch3Part::Swap(float c1, float r1, float c2, float r2) {
    auto& a = _board[int(r1)][int(c1)];
    auto& b = _board[int(r2)][int(c2)];
    std::swap(a, b);
    if (a) a->SetCell(int(c1), int(r1));
    if (b) b->SetCell(int(c2), int(r2));
}

float EMatch3Part::Pitch() {
    return _lpBoardGrid ? _lpBoardGrid->_fSpacing + _lpBoardGrid->_fCellWidth : 0;
}

double EMatch3Part::pendingTime() const { return _fPendingElapsed >= 0 ? _fPendingElapsed : SceneFrameTime(); }

// ---------------------------------------------------------------- input

void EMatch3Part::Check() {
    if (EPointer::isLeftClicked()) {
        if (GetState() > MATCH3_IDLE) {
            play("mg_forbid");
        } else {
            Select(true);
            play("mg_select_deselect");
        }
        EPointer::ConsumeLeftClick();
    } else if (EPointer::isReleased(0) && _lpSelected == this) {
        Select(false);
        play("mg_select_deselect");
        EPointer::ConsumeLeftClick();
    }
}

void EMatch3Part::Select(bool bSelect) {
    float v = _lpZoomCounter->getValue();
    if (bSelect) {
        if (_lpSelected) {
            KPlatform::writeLog("EMiniJeuMatch3: a symbol is already selected");
            K_ASSERT(_lpSelected == nullptr);
        }
        _lpZoomCounter->start(v, _fSelectedScale, 0, (_fSelectedScale - v) / (_fSelectedScale - 1) * _fZoomDuration,
                              K_EASE_LINEAR);
        _ptPress = EPoint(EPointer::getX(), EPointer::getY());
        StopMove();  // the drag places it from now on
        _lpSelected = this;
        return;
    }
    if (_lpSelected != this) {
        KPlatform::writeLog("EMiniJeuMatch3: put down a symbol that is not selected");
        K_ASSERT(_lpSelected == this);
    }
    _lpZoomCounter->start(v, 1, 0, (v - 1) / (_fSelectedScale - 1) * _fZoomDuration, K_EASE_LINEAR);
    const EPoint partnerAt = _lpPartner ? EPoint(_lpPartner->_fX, _lpPartner->_fY) : EPoint();
    const EPoint at(_fX, _fY);
    if (std::fabs(_fDragOffset) > Pitch() / 2) {
        // Finish the crossing: the symbol moves into the cell under its centre.
        EPoint target = _lpBoardGrid->PixelToCell(_fX + _fWidth / 2, _fY + _fHeight / 2);
        if (target.x >= 0 && target != cell()) Swap(_fCellX, _fCellY, target.x, target.y);
    }
    // Both glide from where they are drawn to their cells; an earlier glide toward another
    // cell is ended first, since a running glide would keep its old target.
    if (_lpPartner) glideHome(*_lpPartner, partnerAt, 200);
    glideHome(*this, at, _fZoomDuration);
    _fDragOffset = 0;
    _lpPartner = nullptr;
    _lpSelected = nullptr;
}

bool EMatch3Part::CanSlideInto(float fColumn, float fRow) {
    if (CanFall()) return false;
    if (fColumn < 0 || fRow < 0 || !_lpBoardGrid->IsValidCell(int(fColumn), int(fRow))) return false;
    if (FindMatch(nullptr, true, kNone)) return false;
    EMatch3Part* lpThere = PartAt(fColumn, fRow);
    if (lpThere && lpThere->GetState() >= MATCH3_FALLING) return false;
    EMatch3Part* lpBelow = PartAt(fColumn, fRow + 1);
    return !(lpBelow && lpBelow->GetState() == MATCH3_FALLING);
}

void EMatch3Part::DragUpdate() {
    const float fPitch = Pitch();
    float d = EPointer::getX() - _ptPress.x;  // only the horizontal movement counts
    _fDragOffset = d;
    const EPoint dir = d >= 0 ? kRight : kLeft;
    const float s = d >= 0 ? 1.0f : -1.0f;
    EMatch3Part* lpNeighbour = nullptr;
    while (d * s > 0) {
        EPoint next = cell() + dir;
        if (!CanSlideInto(next.x, next.y)) {
            _fDragOffset = 0;
            lpNeighbour = nullptr;
            break;
        }
        lpNeighbour = PartAt(next.x, next.y);
        if (std::fabs(d) > fPitch) {
            EPoint step = _lpBoardGrid->CellToPixel(int(next.x), int(next.y)) - cellPixel();
            _ptPress = _ptPress + step;
            Swap(_fCellX, _fCellY, next.x, next.y);
        }
        _fDragOffset = d;
        d -= fPitch * s;
    }
    if (lpNeighbour) {
        EPoint p = lpNeighbour->cellPixel();
        lpNeighbour->_fX = p.x - _fDragOffset, lpNeighbour->_fY = p.y;
    }
    if (_lpPartner && _lpPartner != lpNeighbour) _lpPartner->SetCell(int(_lpPartner->_fCellX), int(_lpPartner->_fCellY));
    _lpPartner = lpNeighbour;
    EPoint p = cellPixel();
    _fX = p.x + _fDragOffset, _fY = p.y;
    if (CanFall() || FindMatch(nullptr, true, kNone)) Select(false);
}

// ---------------------------------------------------------------- lines

bool EMatch3Part::FindMatch(KGraphic* lpPicture, bool bTestOnly, EPoint direction) {
    int nState = GetState();
    if (nState != MATCH3_IDLE && nState != MATCH3_EXPLODING) return false;
    if (lpPicture) {
        if (lpPicture != _lpGraphic) return false;
        if (std::find(_lMatch.begin(), _lMatch.end(), this) != _lMatch.end()) return false;
        if (!_lpSharedCounter)
            _lpSharedCounter = _lpExplodeCounter;
        else if (_lpExplodeCounter && _lpExplodeCounter->getValue() > _lpSharedCounter->getValue())
            _lpSharedCounter = _lpExplodeCounter;
        _lMatch.push_back(this);
        EPoint next = cell() + direction;
        if (EMatch3Part* lpNext = PartAt(next.x, next.y)) lpNext->FindMatch(lpPicture, bTestOnly, direction);
        return true;
    }
    if (_lpExplodeCounter) return false;
    _lpSharedCounter = nullptr;
    _lMatch.clear();
    for (EPoint axis : {kLeft, kDown}) {
        size_t nBefore = _lMatch.size();
        EPoint a = cell() + axis, b = cell() - axis;
        if (EMatch3Part* lpPart = PartAt(a.x, a.y)) lpPart->FindMatch(_lpGraphic, true, axis);
        if (EMatch3Part* lpPart = PartAt(b.x, b.y)) lpPart->FindMatch(_lpGraphic, true, kNone - axis);
        if (_lMatch.size() - nBefore < 2) _lMatch.resize(nBefore);
    }
    if (_lMatch.size() < 2 || bTestOnly) {
        bool bFound = _lMatch.size() >= 2;
        _lMatch.clear();
        return bFound;
    }
    KEasedValue* lpCounter = _lpSharedCounter;
    if (!lpCounter) {
        lpCounter = newCounter(_lExplodeCounters);
        lpCounter->start(0, 1, 0, 250, K_EASE_LINEAR);
    }
    _lpExplodeCounter = lpCounter;
    _fFadeDuration = 500;
    float t = 1000;
    for (EMatch3Part* lpPart : _lMatch) {
        t /= 2;
        lpPart->_fFadeDuration = 500 - t;
        lpPart->_lpExplodeCounter = lpCounter;
    }
    _lMatch.clear();
    return true;
}

void EMatch3Part::ScanMatches() {
    _lMatch.clear();
    for (size_t r = 0; r < _board.size(); r++)
        for (size_t c = 0; c < _board[r].size(); c++)
            if (EMatch3Part* lpPart = _board[r][c].get()) lpPart->FindMatch(nullptr, false, kNone);
}

void EMatch3Part::ExplodeNow() {
    _lpExplodeCounter = nullptr;
    _bExploded = true;
    if (_bFading) return;
    _lpFade->start(_fAlpha, 0, 0, 500 + 1500.0 * KRandom15::next() / 32768, K_EASE_LINEAR);
    _bFading = true;
}

// ---------------------------------------------------------------- gravity

void EMatch3Part::UpdateWobble() {
    if (!_lpWobbleCounter) {
        if (GetState() == MATCH3_IDLE && CanFall()) {
            _ptWobbleDir = kRight, _ptFallDir = kDown;
            KEasedValue* lpCounter = newCounter(_lWobbleCounters);
            lpCounter->start(0, 3 * kPi, 0, 250, K_EASE_LINEAR);
            float fPhase = 0;
            for (EMatch3Part* p = this; p; p = PartAt(p->_fCellX - _ptFallDir.x, p->_fCellY - _ptFallDir.y)) {
                bool bJoins = !p->_bExploded && !p->_bFading && !p->_lpExplodeCounter && !p->_lpFallCounter &&
                              (!p->_lpWobbleCounter || p->_ptWobbleDir == _ptWobbleDir);
                if (!bJoins) break;
                p->_ptWobbleDir = _ptWobbleDir, p->_ptFallDir = _ptFallDir;
                p->_lpWobbleCounter = lpCounter;
                p->_fWobblePhase = fPhase;
                fPhase += kPi * KRandom15::next() / 32768;
            }
        } else if (GetState() == MATCH3_FALLING) {
            UpdateFall();
        }
        return;
    }
    if (!_lpWobbleCounter->isCompleted()) {
        _ptWobbleOffset = std::sin(_lpWobbleCounter->getValue() + _fWobblePhase) * _ptWobbleDir;
        return;
    }
    if (_ptFallDir == kNone) {
        KPlatform::writeLog("EMiniJeuMatch3: a wobble without a fall direction");
        K_ASSERT(_ptFallDir != kNone);
    }
    KEasedValue* lpCounter = _lpWobbleCounter;
    EPoint below = cell() + _ptFallDir;
    EMatch3Part* lpBelow = PartAt(below.x, below.y);
    if (lpBelow && lpBelow->_lpWobbleCounter == lpCounter) return;  // the bottom of the stack acts
    UpdateFall();
    for (EMatch3Part* p = this; p && p->_lpWobbleCounter == lpCounter;
         p = PartAt(p->_fCellX - _ptFallDir.x, p->_fCellY - _ptFallDir.y)) {
        p->_lpWobbleCounter = nullptr;
        p->_ptWobbleDir = kNone;
        p->_ptWobbleOffset = kNone;
    }
}

// Moves this part and the parts above it that share lpShared (their wobble or their fall)
// one cell down, all under this part's fall counter and offset.
void EMatch3Part::moveStackDown(KEasedValue* lpShared, bool bWobbleStack) {
    EPoint up = kNone - _ptFallDir;
    EMatch3Part* lpAbove = PartAt(_fCellX + up.x, _fCellY + up.y);
    Swap(_fCellX, _fCellY, _fCellX + _ptFallDir.x, _fCellY + _ptFallDir.y);
    while (lpAbove && (bWobbleStack ? lpAbove->_lpWobbleCounter : lpAbove->_lpFallCounter) == lpShared) {
        EMatch3Part* p = lpAbove;
        lpAbove = PartAt(p->_fCellX + up.x, p->_fCellY + up.y);  // noted before p moves
        p->_lpFallCounter = _lpFallCounter;
        p->_ptFallOffset = _ptFallOffset;
        p->_ptFallDir = _ptFallDir;
        Swap(p->_fCellX, p->_fCellY, p->_fCellX + _ptFallDir.x, p->_fCellY + _ptFallDir.y);
    }
}

void EMatch3Part::UpdateFall() {
    if (!_lpFallCounter) {
        if (GetState() != MATCH3_WOBBLING) return;
        if (!CanFall()) {
            SetCell(int(_fCellX), int(_fCellY));
            return;
        }
        _ptFallDir = kDown;
        _lpFallCounter = newCounter(_lFallCounters);
        EPoint offset = _lpBoardGrid->CellToPixel(int(_fCellX), int(_fCellY) + 1) - cellPixel();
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
    EMatch3Part* lpBelow = PartAt(below.x, below.y);
    if (lpBelow && lpBelow->_lpFallCounter == lpCounter) return;
    if (CanFall()) {
        EPoint offset = _lpBoardGrid->CellToPixel(int(_fCellX), int(_fCellY) + 1) - cellPixel();
        lpCounter->start(std::fabs(offset.y) + std::fabs(offset.x), 0, 0, 100, K_EASE_LINEAR);
        _ptFallOffset = -lpCounter->getValue() * _ptFallDir;
        moveStackDown(lpCounter, false);
        return;
    }
    EMatch3Part* lpTop = this;
    for (EMatch3Part* p = this; p && p->_lpFallCounter == lpCounter;
         p = PartAt(p->_fCellX - _ptFallDir.x, p->_fCellY - _ptFallDir.y)) {
        p->_lpFallCounter = nullptr;
        p->_ptFallOffset = kNone;
        lpTop = p;
    }
    if (!PartAt(lpTop->_fCellX - _ptFallDir.x, lpTop->_fCellY - _ptFallDir.y)) {
        lpTop->_lpBounceCounter = std::make_unique<KEasedValue>();
        lpTop->_lpBounceCounter->start(0, kPi, 0, 130, K_EASE_IN);
    }
}

void EMatch3Part::UpdateBounce() {
    if (!_lpBounceCounter) return;
    if (!_lpBounceCounter->isCompleted() && GetState() == MATCH3_IDLE) {
        _lpBounceCounter->move(pendingTime());
        _ptBounceOffset = (-3 * std::sin(_lpBounceCounter->getValue())) * _ptFallDir;
    }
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
    if (_lpSelected == this) DragUpdate();
    UpdateWobble();
    UpdateBounce();
    EMiniJeuPart::Draw();
    if (_lpExplodeCounter && _lpExplodeCounter->isCompleted()) {
        _lpExplodeCounter = nullptr;
        _bExploded = true;
        if (!_bFading) {
            _lpFade->start(_fAlpha, 0, 0, _fFadeDuration, K_EASE_LINEAR);
            _bFading = true;
        }
    }
}

// ---------------------------------------------------------------- the board

void EMatch3Part::place(int c, int r, std::unique_ptr<EMatch3Part> lpPart) {
    lpPart->SetCell(c, r);
    _board[r][c] = std::move(lpPart);
}

void EMatch3Part::BuildBoard(EMiniJeuGrid* lpGrid, std::vector<KGraphic*> vSymbols) {
    ClearBoard();
    _lpBoardGrid = lpGrid;
    _vSymbols = std::move(vSymbols);
    _board.resize(lpGrid->_nRows);
    for (auto& row : _board) row.resize(lpGrid->_nColumns);
    const int n = int(_vSymbols.size());
    for (int r = 0; r < lpGrid->_nRows; r++)
        for (int c = 0; c < lpGrid->_nColumns; c++) {
            for (;;) {
                int k = int(KMersenneTwister::nextFloat() * n) % n;
                place(c, r, std::make_unique<EMatch3Part>(_vSymbols[k]));
                if (!_board[r][c]->FindMatch(nullptr, true, kNone)) break;
                _board[r][c].reset();
            }
        }
}

void EMatch3Part::BuildBoard(EMiniJeuGrid* lpGrid, std::vector<KGraphic*> vSymbols,
                             const std::vector<std::string>& layout) {
    ClearBoard();
    _lpBoardGrid = lpGrid;
    _vSymbols = std::move(vSymbols);
    _board.resize(lpGrid->_nRows);
    for (auto& row : _board) row.resize(lpGrid->_nColumns);
    for (int r = 0; r < lpGrid->_nRows && r < int(layout.size()); r++)
        for (int c = 0; c < lpGrid->_nColumns && c < int(layout[r].size()); c++) {
            int k = layout[r][c] - '1';
            if (k >= 0 && k < int(_vSymbols.size())) place(c, r, std::make_unique<EMatch3Part>(_vSymbols[k]));
        }
}

void EMatch3Part::ClearBoard() {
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

void EMatch3Part::UpdateBoard() { UpdateBoard(SceneFrameTime()); }

void EMatch3Part::UpdateBoard(double dt) {
    for (auto* list : {&_lExplodeCounters, &_lWobbleCounters, &_lFallCounters})
        for (auto& lpCounter : *list) lpCounter->move(dt);
    // Parts move between rows while they are drawn: draw from a list taken first.
    std::vector<EMatch3Part*> parts;
    for (auto& row : _board)
        for (auto& lpPart : row)
            if (lpPart) parts.push_back(lpPart.get());
    for (EMatch3Part* p : parts) p->_fPendingElapsed = dt;
    for (EMatch3Part* p : parts)
        if (p != _lpSelected && p->_lpZoomCounter->isCompleted()) p->Draw();
    for (EMatch3Part* p : parts)
        if (p != _lpSelected && !p->_lpZoomCounter->isCompleted()) p->Draw();
    if (_lpSelected) _lpSelected->Draw();
    ScanMatches();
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
        play("mg_match3_fall");
    }
    removeGone();
}

void EMatch3Part::removeGone() {
    for (auto& row : _board)
        for (auto& lpPart : row) {
            if (!lpPart || !lpPart->_bExploded || lpPart->_fAlpha > 0) continue;
            play("mg_match3_explode");
            // A held symbol can go too (the skip fades every symbol above the line): it is
            // let go first, since the board draws the selected symbol by this pointer.
            if (_lpSelected == lpPart.get()) _lpSelected = nullptr;
            if (_lpPartner == lpPart.get()) _lpPartner = nullptr;
            lpPart.reset();
        }
}
