/*
 * Runs the symbol matching game, in which the player moves tiles between a tray and the places
 * under a row of cards. Each tile sits in exactly one of three spots: a null-padded slot row, a
 * null-padded tray row, or _lpHeld while carried. Clicks go through GameCheck, then checkHeld or
 * checkPickUp, then exchange or returnHeld, which update those rows and send the tile to its cell
 * with placeTile. A tile belongs under the card of its pair. That card's index comes from _vCards
 * after the shuffle, so PlaceOf is read from the live card order and not from the pair number.
 */
#include "game/minigames/EMiniJeuSymbolMatch.h"

#include <algorithm>
#include <string>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"

namespace {

// Joins a stem and a number into a picture name, for example "mg_match_card" and 3 give
// "mg_match_card3".
std::string numbered(const char* szStem, int n) { return szStem + std::to_string(n); }

}  // namespace

EMiniJeuSymbolMatch::EMiniJeuSymbolMatch(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("SYMBOLMATCH");
    SetMode(MINIJEU_MODE_SUBMIT);
    SetGameNumber(16, 1);
    _lpBackground = GetPicture("mg_match_bg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    _lpHands = GetPicture("mg_match_hands", "png");
    std::vector<EMiniJeuPart*> tiles;
    // Pair n joins card n with symbol n. _vOwned holds both parts, and the other vectors only
    // point into it.
    for (int n = 1; n <= _nCount; n++) {
        auto tile = std::make_unique<EMiniJeuPart>(GetPicture(numbered("mg_match_symbol", n).c_str(), "png"), 1, 0, 0,
                                                   0, 1, 0, 0);
        auto card = std::make_unique<EMiniJeuPart>(GetPicture(numbered("mg_match_card", n).c_str(), "png"), 1, 0, 0,
                                                   0, 1, 0, 0);
        card->_bDraggable = card->_bRotatable = false;
        tile->_bRotatable = false;
        tiles.push_back(tile.get());
        _vCards.push_back(card.get());
        _vPairs.emplace_back(card.get(), tile.get());
        _vOwned.push_back(std::move(tile));
        _vOwned.push_back(std::move(card));
    }
    // The third symbol is the one the first hint places and locks.
    _lpHintTile = tiles[2];
    _vSlots.assign(_nCount, nullptr);
    _lpCardGrid = std::make_unique<EMiniJeuGrid>(0, _nCount, 1, 102, 164, 0, 18);
    _lpCardGrid->_fX = 193, _lpCardGrid->_fY = 141;
    _lpSlotGrid = std::make_unique<EMiniJeuGrid>(0, _nCount, 1, 94, 94, 0, 26);
    // Centres the narrower slot row under the card row, rounded down to a whole pixel, so that
    // slot k sits under card cell k.
    _lpSlotGrid->_fX = float(int(_lpCardGrid->_fX + (_lpCardGrid->GetWidth() - _lpSlotGrid->GetWidth()) / 2));
    _lpSlotGrid->_fY = _lpCardGrid->_fY + _lpCardGrid->GetHeight() + 9;
    // Only the card order is shuffled, so the place each symbol belongs to changes from game to
    // game.
    shuffle(_vCards);
    for (int k = 0; k < _nCount; k++) {
        EPoint p = _lpCardGrid->CellToPixel(k, 0);
        _vCards[k]->_fX = p.x, _vCards[k]->_fY = p.y;
    }
    _vTray = tiles;
    shuffle(_vTray);
    // The tray grid is sized from _vTray, so it must be built after the tray is filled and again
    // whenever the tray changes size.
    buildTrayGrid();
    for (int k = 0; k < int(_vTray.size()); k++) {
        EPoint p = _lpTrayGrid->CellToPixel(k, 0);
        _vTray[k]->_fX = p.x, _vTray[k]->_fY = p.y;
    }
    // "Well done!" on the cards, under their small corner symbols.
    SetEndTitleArea({195, 150, 775, 300});
    // The tray positions above are only a starting layout, and Reset places the tiles again
    // through GameReset.
    Reset();
}

EMiniJeuSymbolMatch::~EMiniJeuSymbolMatch() = default;

void EMiniJeuSymbolMatch::Preload() {
    PreloadCommon();
    EImageBank::getImage("mg_match_bg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("mg_match_hands", "png", true, true, false, "pictures/");
    for (int n = 1; n <= 5; n++) {
        EImageBank::getImage(numbered("mg_match_symbol", n).c_str(), "png", true, true, false, "pictures/");
        EImageBank::getImage(numbered("mg_match_card", n).c_str(), "png", true, true, false, "pictures/");
    }
}

// Every element drawn again into a random empty place.
void EMiniJeuSymbolMatch::shuffle(std::vector<EMiniJeuPart*>& places) {
    // Takes every element out first, leaving all places empty. Each element then goes to a random
    // place that is still empty. The retry loop always ends, because the number of elements never
    // exceeds the number of places. The modulo keeps k below n even if the product reaches n.
    std::vector<EMiniJeuPart*> elements;
    for (EMiniJeuPart*& p : places)
        if (p) elements.push_back(p), p = nullptr;
    int n = int(places.size());
    for (EMiniJeuPart* e : elements) {
        int k;
        do k = int(KMersenneTwister::nextFloat() * n) % n;
        while (places[k]);
        places[k] = e;
    }
}

void EMiniJeuSymbolMatch::buildTrayGrid() {
    // Every tray cell is the size of the first symbol tile.
    float w = _vPairs[0].second->_fWidth, h = _vPairs[0].second->_fHeight;
    _lpTrayGrid = std::make_unique<EMiniJeuGrid>(0, int(_vTray.size()), 1, w, h, 0, 0);
    // Centres the tray on a 1024-pixel-wide screen, 20 pixels below the slot row.
    _lpTrayGrid->_fX = float(int((1024 - _lpTrayGrid->GetWidth()) / 2));
    _lpTrayGrid->_fY = _lpSlotGrid->_fY + _lpSlotGrid->GetHeight() + 20;
}

int EMiniJeuSymbolMatch::PlaceOf(const EMiniJeuPart* lpTile) const {
    for (const auto& [lpCard, lpPairTile] : _vPairs) {
        // Finds the tile's pair, then the current cell of that pair's card. A tile with no pair
        // gives -1.
        if (!lpPairTile->Equals(lpTile)) continue;
        auto it = std::find(_vCards.begin(), _vCards.end(), lpCard);
        return it == _vCards.end() ? -1 : int(it - _vCards.begin());
    }
    return -1;
}

int EMiniJeuSymbolMatch::firstEmpty(const std::vector<EMiniJeuPart*>& places) {
    auto it = std::find(places.begin(), places.end(), nullptr);
    return it == places.end() ? -1 : int(it - places.begin());
}

bool EMiniJeuSymbolMatch::isAnimated(const EMiniJeuPart* t) { return t->_bMoving || t->_bFading || t->_bRotating; }

// Sends a tile to a cell's top-left; a move still running ends first where it was going.
void EMiniJeuSymbolMatch::placeTile(EMiniJeuPart* lpTile, const EMiniJeuGrid& grid, int k) {
    if (lpTile->_bMoving) {
        lpTile->StopMove();
        // Jumps the tile to the end of its interrupted move, so the new move starts from a settled
        // position.
        lpTile->_fX = lpTile->_fTargetX, lpTile->_fY = lpTile->_fTargetY;
    }
    EPoint p = grid.CellToPixel(k, 0);
    lpTile->MoveTo(p.x, p.y, kMoveMs, 0);
}

void EMiniJeuSymbolMatch::toFirstEmptyTrayPlace(EMiniJeuPart* lpTile) {
    int k = firstEmpty(_vTray);
    // Callers rely on the tray having a free place, because every tile removed from it leaves a
    // null behind.
    K_ASSERT(k >= 0);
    _vTray[k] = lpTile;
    placeTile(lpTile, *_lpTrayGrid, k);
}

// The carried tile goes back to the tray, so that no tile is both carried and placed.
void EMiniJeuSymbolMatch::returnHeld() {
    if (!_lpHeld) return;
    _lpHeld->Drop();
    // The tray place is chosen before _lpHeld is cleared, because it is the held tile that moves.
    toFirstEmptyTrayPlace(_lpHeld);
    _lpHeld = nullptr;
}

void EMiniJeuSymbolMatch::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    float x = EPointer::getX(), y = EPointer::getY();
    // A click does one of two things: drop or swap the carried tile, or pick one up.
    if (_lpHeld)
        checkHeld(x, y);
    else
        checkPickUp(x, y);
}

void EMiniJeuSymbolMatch::checkHeld(float x, float y) {
    // Every click made while carrying a tile is consumed, even one that changes nothing.
    EPointer::ConsumeClick();
    bool bInTray = _lpTrayGrid->IsInside(x, y), bInSlots = _lpSlotGrid->IsInside(x, y);
    // A click outside all three rows gives the tile back to the tray, if the tray has room. With a
    // full tray the click does nothing.
    if (!bInTray && !bInSlots && !_lpCardGrid->IsInside(x, y) && firstEmpty(_vTray) >= 0) {
        returnHeld();
        PlaySound("mg_select_deselect");
        return;
    }
    EPoint cell = _lpSlotGrid->PixelToCell(x, y);
    // A click on a card counts as a click on the slot under it. Both rows have _nCount cells, so
    // the cell index is the same slot index.
    if (cell.x < 0) cell = _lpCardGrid->PixelToCell(x, y);
    if (cell.x >= 0) {
        int k = int(cell.x);
        // A locked slot, one filled by the hint, cannot be swapped.
        if (IsLocked(_vSlots[k])) {
            PlaySound("mg_forbid");
            return;
        }
        // The slot grid is used even for a card click, because the tile goes to the slot under the
        // card.
        exchange(_vSlots, k, *_lpSlotGrid);
        return;
    }
    cell = _lpTrayGrid->PixelToCell(x, y);
    if (cell.x >= 0) exchange(_vTray, int(cell.x), *_lpTrayGrid);
}

// The carried tile takes place k; the tile that was there, if any, is carried instead.
void EMiniJeuSymbolMatch::exchange(std::vector<EMiniJeuPart*>& places, int k, const EMiniJeuGrid& grid) {
    EMiniJeuPart* lpTile = _lpHeld;
    lpTile->Drop();
    placeTile(lpTile, grid, k);
    // The previous occupant is picked up in the same click, so the player can keep moving tiles
    // without setting one down.
    _lpHeld = places[k];
    places[k] = lpTile;
    if (_lpHeld) {
        _lpHeld->StartDrag(true);
        PlaySound("mg_swap");
    } else {
        PlaySound("mg_select_deselect");
    }
}

void EMiniJeuSymbolMatch::checkPickUp(float x, float y) {
    std::vector<EMiniJeuPart*>* lpPlaces = nullptr;
    EPoint cell(-1, -1);
    // Only slots and the tray hold tiles. Clicks on the cards or elsewhere are left unconsumed for
    // the base.
    if (_lpSlotGrid->IsInside(x, y)) {
        lpPlaces = &_vSlots, cell = _lpSlotGrid->PixelToCell(x, y);
    } else if (_lpTrayGrid->IsInside(x, y)) {
        lpPlaces = &_vTray, cell = _lpTrayGrid->PixelToCell(x, y);
    }
    if (!lpPlaces) return;
    EPointer::ConsumeClick();
    if (cell.x < 0) return;
    // A reference into the row, so setting it to null empties the place the tile was taken from.
    EMiniJeuPart*& lpTile = (*lpPlaces)[int(cell.x)];
    if (!lpTile) return;
    if (IsLocked(lpTile)) {
        PlaySound("mg_forbid");
        return;
    }
    lpTile->StartDrag(true);
    _lpHeld = lpTile;
    lpTile = nullptr;
    PlaySound("mg_select_deselect");
}

void EMiniJeuSymbolMatch::GameLogic() {
    if (_lpHeld) _lpHeld->FollowMouse();
}

void EMiniJeuSymbolMatch::GameDraw() {
    for (EMiniJeuPart* lpCard : _vCards) lpCard->Draw();
    // The hands picture is drawn over the cards at y 66, and the resting tiles above it.
    _lpHands->drawRegionBlended(0, 0, _lpHands->getWidth(), _lpHands->getHeight(), 0, 66, false, false);
    // Tiles on the move are drawn above the panel, by the overlay.
    for (auto* lpPlaces : {&_vTray, &_vSlots})
        for (EMiniJeuPart* lpTile : *lpPlaces)
            if (lpTile && !isAnimated(lpTile)) lpTile->Draw();
}

// Drawing order here is moving tiles first and the carried tile last, so the carried tile stays on
// top.
void EMiniJeuSymbolMatch::GameDrawOverlay() {
    for (auto* lpPlaces : {&_vTray, &_vSlots})
        for (EMiniJeuPart* lpTile : *lpPlaces)
            if (lpTile && isAnimated(lpTile)) lpTile->Draw();
    if (_lpHeld) _lpHeld->Draw();
}

bool EMiniJeuSymbolMatch::IsResolved() {
    // Solved only when every slot is filled and each tile sits under its own card.
    for (int k = 0; k < _nCount; k++)
        if (!_vSlots[k] || PlaceOf(_vSlots[k]) != k) return false;
    return true;
}

void EMiniJeuSymbolMatch::Resolve() {
    // The carried tile goes back to the tray first, so the loop below also places it.
    returnHeld();
    for (int p = 0; p < _nCount; p++) {
        // Swaps the tile at p into its own place t until p is empty or holds its own tile. For
        // example, if slot 0 holds the tile for 2 and slot 2 holds the tile for 0, one swap
        // settles both. After this pass, every filled slot holds its own tile.
        for (int t; _vSlots[p] && (t = PlaceOf(_vSlots[p])) >= 0 && t != p;) {
            std::swap(_vSlots[p], _vSlots[t]);
            placeTile(_vSlots[t], *_lpSlotGrid, t);
        }
    }
    // Every slot that is still empty belongs to a tile in the tray, so each tray tile can move
    // into its place without a swap.
    for (EMiniJeuPart*& lpTile : _vTray) {
        int t = lpTile ? PlaceOf(lpTile) : -1;
        if (t < 0) continue;
        _vSlots[t] = lpTile;
        placeTile(lpTile, *_lpSlotGrid, t);
        lpTile = nullptr;
    }
}

bool EMiniJeuSymbolMatch::GameHint(int nLevel) {
    ShowHint(nLevel);
    // Only the first hint level moves a tile. Every level resets the board afterwards, and the
    // reset keeps the locked tile where it is.
    if (nLevel == MINIJEU_HINT_FIRST) placeHintTile();
    Reset();
    return true;
}

// The hint tile goes, locked, under its card; the tray loses the place it no longer needs.
void EMiniJeuSymbolMatch::placeHintTile() {
    // A locked hint tile has already been placed, so repeated hints do nothing here.
    if (IsLocked(_lpHintTile)) return;  // placed by an earlier hint
    returnHeld();
    int k = PlaceOf(_lpHintTile);
    for (auto* lpPlaces : {&_vTray, &_vSlots})
        std::replace(lpPlaces->begin(), lpPlaces->end(), _lpHintTile, static_cast<EMiniJeuPart*>(nullptr));
    // The tile that was in the hint tile's slot goes back to the tray before the hint tile moves
    // in.
    if (_vSlots[k]) toFirstEmptyTrayPlace(_vSlots[k]);
    placeTile(_lpHintTile, *_lpSlotGrid, k);
    _lpHintTile->_bDraggable = false;
    _vSlots[k] = _lpHintTile;
    // The tray shrinks by one place. If the last place held a tile, that tile moves to the last
    // empty place. GameReset then rebuilds the tray grid at the new size.
    EMiniJeuPart* lpLast = _vTray.back();
    _vTray.pop_back();
    if (lpLast) {
        auto it = std::find(_vTray.rbegin(), _vTray.rend(), nullptr);
        K_ASSERT(it != _vTray.rend());
        *it = lpLast;
    }
}

void EMiniJeuSymbolMatch::GameReset() {
    returnHeld();
    for (EMiniJeuPart*& lpTile : _vSlots) {
        // The locked hint tile stays in its slot, and every other placed tile returns to the tray.
        if (!lpTile || IsLocked(lpTile)) continue;
        toFirstEmptyTrayPlace(lpTile);
        lpTile = nullptr;
    }
    buildTrayGrid();
    for (int k = 0; k < int(_vTray.size()); k++)
        if (_vTray[k]) placeTile(_vTray[k], *_lpTrayGrid, k);
}
