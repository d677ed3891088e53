/*
 * Runs the dice net puzzle. Six model dice define the wanted face on each net cell. Copies of five
 * of them go through _lDiceQueue into the five stock slots, and a copy of face 2 is laid on its
 * own cell. Dice are raw pointers owned by whichever holds them at the moment: a net cell, a stock
 * slot, _lpHeldDie or the queue. The destructor deletes every one of them. GameCheck moves dice
 * between these holders, and IsResolved compares each face's net cell to its model with Equals.
 * Hints and Resolve lay copies of the models through placeFace.
 */
#include "game/minigames/EMiniJeuDice.h"

#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"

namespace {

const char* const kDiePictures[EMiniJeuDice::kFaces] = {"edice1", "edice2", "edice3", "edice4", "edice5", "edice6"};
// The column and row of each face's cell on the 3 by 4 net. NetCell reads them as [row][column].
const int kNetCells[EMiniJeuDice::kFaces][2] = {{1, 0}, {1, 1}, {1, 2}, {2, 3}, {0, 1}, {2, 2}};
// The stock is dealt copies of faces 1, 4, 3, 0 and 5: every face but kFixedFace.
const int kQueueOrder[EMiniJeuDice::kSlots] = {1, 4, 3, 0, 5};
const int kFixedFace = 2;

// The three faces of a reference view, in the figure's coordinates: left, top, right.
const float kQuads[3][8] = {
    {1, 58, 121, 81, 121, 201, 1, 179},
    {63, 1, 181, 23, 121, 81, 1, 58},
    {121, 81, 181, 23, 181, 143, 121, 201},
};
// For each face of a view: the symbol picture, then its corners as 0 (0), 1 (w or h) pairs.
const int kUpper[3][9] = {{0, 0, 0, 1, 0, 1, 1, 0, 1}, {3, 0, 1, 0, 0, 1, 0, 1, 1}, {5, 0, 1, 1, 1, 1, 0, 0, 0}};
// A row of kUpper or kLower starts with an index into _vFacePictures. The eight values after it
// are the source corners. For example, 0,0,1,0,1,1,0,1 maps (0,0), (w,0), (w,h), (0,h) onto the
// quad in order, leaving the symbol unturned.
const int kLower[3][9] = {{4, 1, 1, 0, 1, 0, 0, 1, 0}, {2, 1, 0, 1, 1, 0, 1, 0, 0}, {3, 0, 1, 0, 0, 1, 0, 1, 1}};

}  // namespace

EMiniJeuDice::EMiniJeuDice(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("DICE");
    SetMode(MINIJEU_MODE_SUBMIT);
    _lpBackground = GetPicture("edice_bg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    SetGameNumber(kGameNumber, 1);
    for (const auto& c : kNetCells) _vNetCells.emplace_back(float(c[0]), float(c[1]));
    for (int i = 0; i < kFaces; i++)
        _vModelDice.push_back(std::make_unique<EDicePart>(GetPicture(kDiePictures[i], "png"), i == 1 ? 1 : 4));
    _vModelDice[1]->ToggleRotatable();
    for (int i = 1; i <= kFaces; i++)
        _vFacePictures.push_back(GetPicture(("edice_symbol" + std::to_string(i)).c_str(), "png"));
    for (int i : kQueueOrder) _lDiceQueue.push_back(new EDicePart(*_vModelDice[i]));
    // Grid cells are square, each as wide as a die picture.
    float fCell = _vModelDice[0]->_lpGraphic->getWidth();
    _lpNetGrid = std::make_unique<EMiniJeuGrid>(0, kNetColumns, kNetRows, fCell, fCell, 0, 0);
    _lpNetGrid->_fX = 383, _lpNetGrid->_fY = 98;
    _lpStockGrid = std::make_unique<EMiniJeuGrid>(0, kSlots, 1, fCell, fCell, 0, 4);
    _lpStockGrid->_fX = 285, _lpStockGrid->_fY = 518;
    // The stock is filled at once, with no flight, since the duration is 0.
    for (int i = 0; i < kSlots; i++) toSlot(TakeNextDie(), i, 0);
    // The face 2 copy has its draggable and rotatable flags toggled and is laid straight onto its
    // net cell.
    auto* lpFixed = new EDicePart(*_vModelDice[kFixedFace]);
    lpFixed->ToggleDraggable();
    lpFixed->ToggleRotatable();
    NetCell(kFixedFace) = lpFixed;
    EPoint tl = _lpNetGrid->CellToPixel(kNetCells[kFixedFace][0], kNetCells[kFixedFace][1]);
    lpFixed->_fX = tl.x, lpFixed->_fY = tl.y;
    _lpHeldDie = nullptr;
    // "Well done!" beside the cube shown, under the net.
    SetEndTitleArea({265, 285, 505, 455});
}

EMiniJeuDice::~EMiniJeuDice() {
    // The pictures are shared through the bank: take back every hint's tint.
    for (auto& m : _vModelDice) m->_lpGraphic->setTint(1, 1, 1, 1);
    // AllDice covers the net, the stock and the hand. The queue's dice are deleted separately.
    for (EDicePart* d : AllDice()) delete d;
    for (EDicePart* d : _lDiceQueue) delete d;
}

void EMiniJeuDice::Preload() {
    PreloadCommon();
    EImageBank::getImage("edice_bg", "jpg", true, true, false, "pictures/");
    for (int i = 1; i <= kFaces; i++)
        EImageBank::getImage(("edice_symbol" + std::to_string(i)).c_str(), "png", true, true, false, "pictures/");
}

EDicePart* EMiniJeuDice::TakeNextDie() {
    K_ASSERT(!_lDiceQueue.empty());
    EDicePart* d = _lDiceQueue.front();
    _lDiceQueue.pop_front();
    // A die dealt from the queue starts with its state set to 0.
    d->_nState = 0;
    return d;
}

EDicePart*& EMiniJeuDice::NetCell(int nFace) {
    // Returns a reference so callers can lay a die in, or clear, a face's cell.
    return _vNetBoard[int(_vNetCells[nFace].y)][int(_vNetCells[nFace].x)];
}

std::vector<EDicePart*> EMiniJeuDice::AllDice() const {
    std::vector<EDicePart*> all;
    for (const auto& row : _vNetBoard)
        for (EDicePart* d : row)
            if (d) all.push_back(d);
    for (EDicePart* d : _vStockSlots)
        if (d) all.push_back(d);
    if (_lpHeldDie) all.push_back(_lpHeldDie);
    return all;
}

void EMiniJeuDice::toSlot(EDicePart* lpDie, int nSlot, float fDuration) {
    // The target slot must be empty. A duration of 0 or less places the die at once; otherwise it
    // flies there.
    K_ASSERT(nSlot >= 0 && nSlot < kSlots && !_vStockSlots[nSlot]);
    _vStockSlots[nSlot] = lpDie;
    EPoint tl = _lpStockGrid->CellToPixel(nSlot, 0);
    if (fDuration <= 0) {
        lpDie->StopMove();
        lpDie->_fX = tl.x, lpDie->_fY = tl.y;
    } else {
        lpDie->MoveTo(tl.x, tl.y, fDuration, 0);
    }
}

int EMiniJeuDice::firstEmptySlot() const {
    for (int i = 0; i < kSlots; i++)
        if (!_vStockSlots[i]) return i;
    return -1;
}

// The die in hand goes to the first empty stock slot, so that no die is left in hand when
// the board changes under it.
void EMiniJeuDice::returnHeldDie() {
    if (!_lpHeldDie) return;
    EDicePart* d = _lpHeldDie;
    _lpHeldDie = nullptr;
    d->Drop();
    int nSlot = firstEmptySlot();
    K_ASSERT(nSlot >= 0);  // five slots for at most five free dice
    toSlot(d, nSlot, 700);
}

void EMiniJeuDice::GameReset() {
    // The die in hand goes back to the stock first. Then every draggable die on the net flies over
    // 700 ms to the first empty slot. Locked dice, such as the fixed face and hinted faces, stay
    // on the net, and a die with no free slot stays where it is.
    returnHeldDie();
    for (auto& row : _vNetBoard)
        for (EDicePart*& d : row) {
            if (!d || !d->_bDraggable) continue;
            int nSlot = firstEmptySlot();
            if (nSlot < 0) continue;
            EDicePart* lpDie = d;
            d = nullptr;
            toSlot(lpDie, nSlot, 700);
        }
}

void EMiniJeuDice::GameCheck() {
    // A left click or a held right button is handled; anything else is ignored.
    bool bLeft = EPointer::isLeftClicked();
    bool bRight = EPointer::isPressed(1);
    if (!bLeft && !bRight) return;
    if (_lpHeldDie)
        checkHeld();
    else
        checkFree();
}

void EMiniJeuDice::checkHeld() {
    EDicePart* d = _lpHeldDie;
    // The die reacts to the input first. If it is still being dragged afterwards, it stays in hand
    // and nothing else happens.
    d->Check();
    if (d->_bDragging) return;
    float mx = EPointer::getX(), my = EPointer::getY();
    if (!_lpNetGrid->IsInside(mx, my)) {
        // Let go away from the net, the die goes back to where it was picked up. If that is in the
        // stock, it returns to its slot; otherwise dragging resumes.
        d->RestoreOrigin();
        if (_lpStockGrid->IsInside(d->_fX, d->_fY)) {
            int nSlot = int(_lpStockGrid->PixelToCell(d->_fX, d->_fY).x);
            // The slot it came from may have been filled meanwhile: then the first empty one.
            if (nSlot < 0 || nSlot >= kSlots || _vStockSlots[nSlot]) nSlot = firstEmptySlot();
            _lpHeldDie = nullptr;
            toSlot(d, nSlot, 0);
            PlaySound("mg_select_deselect");
        } else {
            d->StartDrag(true);
        }
        return;
    }
    EPoint cell = _lpNetGrid->PixelToCell(mx, my);
    int c = int(cell.x), r = int(cell.y);
    bool bNet = false;
    // The net grid is larger than the six net cells. A cell outside the net keeps the die in hand.
    for (const EPoint& n : _vNetCells) bNet = bNet || n == EPoint(float(c), float(r));
    if (!bNet) {
        d->StartDrag(false);
        return;
    }
    K_ASSERT(c >= 0 && c < kNetColumns && r >= 0 && r < kNetRows);
    EDicePart*& lpOn = _vNetBoard[r][c];
    EPoint tl = _lpNetGrid->CellToPixel(c, r);
    // An empty net cell simply takes the die, aligned to the cell's corner.
    if (!lpOn) {
        d->_fX = tl.x, d->_fY = tl.y;
        lpOn = d;
        _lpHeldDie = nullptr;
        PlaySound("mg_select_deselect");
        return;
    }
    // A locked die on the cell refuses the drop. The click is consumed so it cannot act again, and
    // the held die stays in hand.
    if (!lpOn->_bDraggable) {
        PlaySound("mg_forbid");
        EPointer::ConsumeLeftClick();
        d->StartDrag(true);
        return;
    }
    // Swap: the held die takes the other's place, and the other goes to the held die's position
    // and becomes the die in hand.
    EDicePart* lpOther = lpOn;
    float x = d->_fX, y = d->_fY;
    d->_fX = lpOther->_fX, d->_fY = lpOther->_fY;
    lpOn = d;
    lpOther->StopMove();
    lpOther->_fX = x, lpOther->_fY = y;
    lpOther->StartDrag(true);
    _lpHeldDie = lpOther;
    PlaySound("mg_swap");
}

void EMiniJeuDice::checkFree() {
    EPoint cell = _lpNetGrid->MouseToCell();
    // MouseToCell gives a negative x off the grid, so this branch runs only when the pointer is
    // over the net.
    if (cell.x >= 0) {
        EDicePart*& lpOn = _vNetBoard[int(cell.y)][int(cell.x)];
        if (!lpOn) return;
        EDicePart* d = lpOn;
        d->Check();
        // Only a die that starts dragging after its own check leaves the cell. Otherwise the click
        // is refused.
        if (d->_bDragging) {
            lpOn = nullptr;
            _lpHeldDie = d;
            PlaySound("mg_select_deselect");
        } else {
            PlaySound("mg_forbid");
        }
        return;
    }
    EPoint slot = _lpStockGrid->MouseToCell();
    if (slot.x < 0) return;
    EDicePart*& lpIn = _vStockSlots[int(slot.x)];
    if (!lpIn) return;
    EDicePart* d = lpIn;
    d->Check();
    // A stock die that is not dragged after the check stays in its slot. The select sound plays
    // either way.
    if (d->_bDragging) {
        lpIn = nullptr;
        _lpHeldDie = d;
    }
    PlaySound("mg_select_deselect");
}

void EMiniJeuDice::GameLogic() {
    if (_lpHeldDie && _lpHeldDie->_bDragging) _lpHeldDie->FollowMouse();
}

void EMiniJeuDice::GameDraw() {
    // Dice that are turning, fading or moving are left out here and drawn in GameDrawOverlay,
    // above everything else, as is the die in hand.
    for (int i = 0; i < kFaces; i++)
        if (EDicePart* d = NetCell(i); d && !busy(d)) d->Draw();
    for (EDicePart* d : _vStockSlots)
        if (d && !busy(d)) d->Draw();
    DrawUpperCube();
    DrawLowerCube();
}

void EMiniJeuDice::GameDrawOverlay() {
    for (int i = 0; i < kFaces; i++)
        if (EDicePart* d = NetCell(i); d && busy(d)) d->Draw();
    for (EDicePart* d : _vStockSlots)
        if (d && busy(d)) d->Draw();
    if (_lpHeldDie) _lpHeldDie->Draw();
}

void EMiniJeuDice::drawCube(const int (*faces)[9], float ox, float oy) {
    // Each of the three visible faces maps its symbol picture onto one quad of kQuads, offset by
    // ox, oy.
    for (int f = 0; f < 3; f++) {
        KGraphic* p = _vFacePictures[faces[f][0]];
        float w = p->getWidth(), h = p->getHeight();
        const int* s = faces[f] + 1;
        const float* q = kQuads[f];
        p->drawFreeQuad(s[0] * w, s[1] * h, s[2] * w, s[3] * h, s[4] * w, s[5] * h, s[6] * w, s[7] * h, ox + q[0],
                        oy + q[1], ox + q[2], oy + q[3], ox + q[4], oy + q[5], ox + q[6], oy + q[7]);
    }
}

// The views are drawn in screen coordinates, whatever the play area's offset.
void EMiniJeuDice::DrawUpperCube() { drawCube(kUpper, 76 - float(_nPlayAreaX), 56 - float(_nPlayAreaY)); }
// The lower view is drawn 215 px below the upper one, on the same screen-coordinate basis.
void EMiniJeuDice::DrawLowerCube() { drawCube(kLower, 76 - float(_nPlayAreaX), 271 - float(_nPlayAreaY)); }

bool EMiniJeuDice::IsResolved() {
    // Every face's cell must hold a die that Equals its model, which includes the way it is
    // turned.
    for (int i = 0; i < kFaces; i++) {
        EDicePart* d = NetCell(i);
        if (!d || !d->Equals(_vModelDice[i].get())) return false;
    }
    return true;
}

// Replaces the stock's die of a face by a fixed, unturned copy flying to its net cell.
EDicePart* EMiniJeuDice::placeFace(int nFace) {
    const EDicePart& model = *_vModelDice[nFace];
    EDicePart* lpPlaced = nullptr;
    for (EDicePart*& d : _vStockSlots) {
        // Dice are matched to a face by their shared picture. Face 2 never sits in the stock, so
        // placeFace(2) returns nullptr and leaves the fixed die in place.
        if (!d || d->_lpGraphic != model._lpGraphic) continue;
        float x = d->_fX, y = d->_fY;
        delete d;
        d = nullptr;
        auto* lpCopy = new EDicePart(model);
        lpCopy->_fX = x, lpCopy->_fY = y;
        EDicePart*& lpCell = NetCell(nFace);
        K_ASSERT(lpCell == nullptr);
        lpCell = lpCopy;
        EPoint tl = _lpNetGrid->CellToPixel(int(_vNetCells[nFace].x), int(_vNetCells[nFace].y));
        // The copy flies for 700 ms from the stock slot to its cell and is locked.
        lpCopy->MoveTo(tl.x, tl.y, 700, 0);
        lpCopy->_bDraggable = lpCopy->_bRotatable = false;
        lpPlaced = lpCopy;
    }
    return lpPlaced;
}

void EMiniJeuDice::Resolve() {
    returnHeldDie();
    // Reset sends the draggable net dice back to the stock, so placeFace finds every face there.
    Reset();
    for (int i = 0; i < kFaces; i++) placeFace(i);
}

bool EMiniJeuDice::GameHint(int nLevel) {
    returnHeldDie();
    Reset();
    // The first hint lays face 3, later hints face 1. The laid face's shared picture is greyed to
    // 0.7, which also greys every die using that picture until the destructor undoes it.
    if (EDicePart* d = placeFace(nLevel == MINIJEU_HINT_FIRST ? 3 : 1)) d->_lpGraphic->setTint(0.7f, 0.7f, 0.7f, 1);
    ShowHint(nLevel);
    return true;
}
