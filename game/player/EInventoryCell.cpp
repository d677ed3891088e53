/*
 * Draws one slot of the inventory bar and handles the pointer over it. Each frame, Check tests the
 * pointer against the cell's square and resolves a left click using the cell's item, the item in
 * the player's hand, the panel host and the owning inventory. Draw then shows the item, its name
 * band while hovered, the pulsing mark of a combinable item and the piece counter. Check sets
 * _bHovered and Draw reads it, so Check runs before Draw in a frame. The mark's fade state moves
 * only on frames where the mark is drawn.
 */
#include "game/player/EInventoryCell.h"

#include <cstdio>
#include <string>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "game/assets/EFont.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EPanelHost.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"

namespace {

// The name band of the hovered item, just above the bar's middle: the scenes keep their way
// back and their things clear of it.
constexpr float kBandLeft = 386, kBandTop = 627, kBandRight = 651, kBandBottom = 653;
// Text bounds inside the band: the name is centred between x 416 and 621, with its top at y 630.
constexpr int kNameLeft = 416, kNameRight = 621, kNameTop = 630;
// Opacity change per drawn frame, so one rise or one fall takes about 40 frames.
constexpr float kPulseStep = 0.025f;
// Number of full rise-and-fall cycles after which a pulse started without hover stops.
constexpr int kPulses = 3;

// Falls back to "Unknown item" when the string table has no entry for the id.
const char* displayName(const std::string& id) {
    return lookUpString(id.c_str(), "Unknown item");
}

}  // namespace

// The cell keeps the inventory pointer so that a click can hand its item back through TakeItem.
EInventoryCell::EInventoryCell(EInventory* lpInventory, int x, int y) : _lpInventory(lpInventory), _nX(x), _nY(y) {
    _lpRectGraphic = createRendererGraphic();
    _lpMarkGraphic = EImageBank::getImage(kMarkPicture, "png", false, false, false, "pictures/");
    _lpFont = EFontBank::getFont("tahoma.ttf", 15);
}

EInventoryCell::~EInventoryCell() {
    delete _lpRectGraphic;
    delete _lpFont;
}

// Only stores the pointer; the pulse state is left as it is.
void EInventoryCell::SetItem(EInventoryItem* lpItem) { _lpItem = lpItem; }

// Restarts the count, so the mark runs kPulses more cycles from wherever its current fade stands.
void EInventoryCell::StartPulse() {
    _bPulseActive = true;
    _nPulseCount = 0;
}

// Compares the pointer with the 71-pixel square, then acts on a left click from the pair (cell
// item, hand item). Same id: the hand item is put back. Both present with different ids: they are
// combined, and if the rules refuse, the cell item is taken instead. Cell item only: it is taken.
// Hand item only: it is put back. Empty cell and empty hand: nothing happens.
bool EInventoryCell::Check() {
    EPanelHost* lpHost = EPanelHost::get();
    const float x = EPointer::getX(), y = EPointer::getY();
    // The bounds are inclusive on both sides, so a cell at x 100 reacts from 100 to 171.
    _bHovered = x >= static_cast<float>(_nX) && x <= static_cast<float>(_nX + kSize) &&
                y >= static_cast<float>(_nY) && y <= static_cast<float>(_nY + kSize);
    if (!_bHovered) return false;
    // Over an empty cell the pointer is reset to shape 0; over an item it is left for others to
    // set.
    if (!_lpItem) lpHost->SetMousePointer(0);
    // Hovering without a click still reports true, so callers can treat the pointer as over the
    // bar.
    if (!EPointer::isLeftClicked()) return true;
    const char* szHand = lpHost->getHandItemName();
    if (_lpItem && szHand && _lpItem->_szItemName == szHand) {
        lpHost->ReleaseHandItem();
    } else if (_lpItem && szHand) {
        // The rules may replace or drop items and so refill the cells: copy both ids first.
        const std::string cell = _lpItem->_szItemName, hand = szHand;
        // The copies keep the ids valid even if CombineItems frees _lpItem; after a refused
        // combination, _lpItem is still the cell's item.
        if (!lpHost->CombineItems(cell.c_str(), hand.c_str())) _lpInventory->TakeItem(_lpItem);
    } else if (_lpItem) {
        _lpInventory->TakeItem(_lpItem);
    } else if (szHand) {
        lpHost->ReleaseHandItem();
    }
    // Reached only after a click on this cell, whichever case ran, so no other handler acts on the
    // same click.
    EPointer::ConsumeClick();
    return true;
}

void EInventoryCell::Draw(float fBlend) {
    // Reset every frame, even for an empty cell, so the colour set for the counter or band does
    // not carry over.
    if (_lpFont) _lpFont->setColor(1, 1, 1, 1);
    if (!_lpItem) return;
    _lpItem->Draw(fBlend);
    if (_bHovered) DrawNameBand();
    // Only combinable items (parts needed -1) get the mark; hovering keeps it cycling even after
    // the started pulses have ended.
    if ((_bHovered || _bPulseActive) && _lpItem->_nNbPartNeeded == -1) {
        DrawMark();
        AdvancePulse();
    }
    // A pieces item at, for example, 2 of 4 shows "2/4"; at 4 of 4 it shows no counter and logs
    // the error once per id.
    if (_lpItem->isPieces() && _lpItem->_nNbPartCurrent != _lpItem->_nNbPartNeeded) {
        DrawCounter();
    } else if (_lpItem->isPieces() && _szLoggedCompleteId != _lpItem->_szItemName) {
        // The completed-item handler should have replaced it; said once, not every frame.
        _szLoggedCompleteId = _lpItem->_szItemName;
        KPlatform::writeLog("EInventoryCell::Draw - Error: NbPartneed = NbPartCurrent for %s",
                            _lpItem->_szItemName.c_str());
    }
}

void EInventoryCell::DrawNameBand() {
    // A black rectangle at 0.66 opacity behind the name, so the text stays readable over any
    // scene.
    if (_lpRectGraphic) _lpRectGraphic->fillRect(kBandLeft, kBandTop, kBandRight, kBandBottom, 0, 0, 0, 0.66f);
    if (_lpFont) _lpFont->drawTextCentered(displayName(_lpItem->_szItemName), kNameLeft, kNameRight, kNameTop, 0);
}

void EInventoryCell::DrawMark() {
    if (!_lpMarkGraphic) return;
    const float w = _lpMarkGraphic->getWidth(), h = _lpMarkGraphic->getHeight();
    // The whole picture is drawn centred on the cell centre with _fPulse as its blend: a cell at
    // (100, 600) with a 40-pixel-wide mark puts its left edge at 135 - 20 = 115.
    _lpMarkGraphic->drawRegionBlendedRotatedFloat(0, 0, w, h, static_cast<float>(getCenterX()) - w / 2,
                                                   static_cast<float>(getCenterY()) - h / 2, 0, 1, _fPulse, false,
                                                   false, 0, 0);
}

// Rises until it is clamped at 1, then falls until it is clamped at 0. Each return to 0 completes
// one cycle.
void EInventoryCell::AdvancePulse() {
    if (_nPulseDirection == 0) {
        _fPulse += kPulseStep;
        if (_fPulse >= 1) {
            _fPulse = 1;
            _nPulseDirection = -1;
        }
        return;
    }
    _fPulse -= kPulseStep;
    if (_fPulse > 0) return;
    _fPulse = 0;
    _nPulseDirection = 0;
    ++_nPulseCount;
    // Ends only a started pulse; the count keeps rising while hover alone drives the mark.
    if (_bPulseActive && _nPulseCount >= kPulses) _bPulseActive = false;
}

void EInventoryCell::DrawCounter() {
    if (!_lpFont) return;
    char szCounter[32];
    // 32 bytes are enough for two ints and the slash.
    snprintf(szCounter, sizeof szCounter, "%d/%d", _lpItem->_nNbPartCurrent, _lpItem->_nNbPartNeeded);
    // The counter's line sits on the cell's bottom edge: with a line height of 18, a cell at y 600
    // draws the text from y 653.
    const int nTop = _nY + kSize - _lpFont->getLineHeight();
    // The backing strip runs from x + 10 to x + 61, narrower than the cell.
    if (_lpRectGraphic)
        _lpRectGraphic->fillRect(static_cast<float>(_nX + 10), static_cast<float>(nTop), static_cast<float>(_nX + 61),
                                 static_cast<float>(_nY + kSize), 0, 0, 0, 0.6f);
    _lpFont->drawTextCentered(szCounter, _nX, _nX + kSize, nTop, 0);
}
