/*
 * Runs the sliding-bottle puzzle on a four by four grid whose cell size comes from the arrow
 * picture. BuildBoard places the slots and bottles from the start table and records each bottle's
 * start. GameCheck passes presses and releases to the bottles while none slides. GameLogic then
 * moves a sliding bottle one cell per step until it is blocked, and tests for a win when it stops.
 * Bottle i belongs on slot i, compared by the cell under each centre.
 */
#include "game/minigames/EMiniJeuFlacons.h"

#include <cmath>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"

namespace {

// Each row gives the slot picture and its cell (column, row), the bottle and shadow pictures, and
// the bottle's starting cell. For example, row 0 puts the slot_3 picture at column 0, row 1 and
// starts its bottle at column 0, row 0.
struct Start {
    const char* szSlot;
    int slotC, slotR;
    const char* szBottle;
    const char* szShadow;
    int bottleC, bottleR;
};
const Start kStart[4] = {
    {"mg_flacons_slot_3", 0, 1, "mg_flacons_3", "mg_flacons_shadow_3", 0, 0},
    {"mg_flacons_slot_2", 2, 0, "mg_flacons_2", "mg_flacons_shadow_2", 3, 0},
    {"mg_flacons_slot_1", 3, 2, "mg_flacons_1", "mg_flacons_shadow_1", 3, 3},
    {"mg_flacons_slot_4", 1, 3, "mg_flacons_4", "mg_flacons_shadow_4", 0, 3},
};

}  // namespace

EMiniJeuFlacons::EMiniJeuFlacons(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("FLACONS");
    SetMode(MINIJEU_MODE_AUTO);
    _lpBackground = GetPicture("mg_flaconsbg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    SetGameNumber(kGameNumber, 1);
    _lpArrow = GetPicture("mg_flacons_arrow", "png");
    // BuildBoard reads _lpArrow for the cell size, so it must come after the arrow is loaded.
    // Reset comes last so the bottles begin from their recorded starts.
    BuildBoard();
    // "Well done!" on the tray where no bottle stands at the win: right of the third bottle's slot, under the second's, above the first's.
    SetEndTitleArea({384, 220, 716, 320});
    Reset();
}

EMiniJeuFlacons::~EMiniJeuFlacons() {
    // Stops the slide sound only when this game started it and the shared sound bank is ready.
    if (_bSlideSound && SharedReady()) ESoundBank::StopSound("mg_rotate");
}

void EMiniJeuFlacons::Preload() {
    PreloadCommon();
    EImageBank::getImage("mg_flaconsbg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("mg_flacons_arrow", "png", true, true, false, "pictures/");
    for (const Start& s : kStart) EImageBank::getImage(s.szSlot, "png", true, true, false, "pictures/");
    for (const Start& s : kStart) {
        EImageBank::getImage(s.szBottle, "png", true, true, false, "pictures/");
        EImageBank::getImage(s.szShadow, "png", true, true, false, "pictures/");
    }
    ESoundBank::getSound("mg_rotate", false, true, false);
}

void EMiniJeuFlacons::place(EMiniJeuPart& part, int c, int r) {
    EPoint tl = _lpGrid->CellToPixel(c, r);
    part._fX = tl.x, part._fY = tl.y;
}

void EMiniJeuFlacons::BuildBoard() {
    _vSlots.clear();
    _vBottles.clear();
    // Both vectors are cleared first, so the board can be rebuilt. Slots and bottles are pushed in
    // the same loop, which keeps index i of both on the same start row; IsResolved and Resolve
    // rely on that pairing.
    _lpGrid = std::make_unique<EMiniJeuGrid>(0, _nBoardSize, _nBoardSize, _lpArrow->getWidth(), _lpArrow->getHeight(),
                                             0, 0);
    _lpGrid->_fX = 270, _lpGrid->_fY = 103;
    for (const Start& s : kStart) {
        auto lpSlot = std::make_unique<EMiniJeuPart>(GetPicture(s.szSlot, "png"), 4, 0, 0, 0, 1, 0, 0);
        lpSlot->_bDraggable = lpSlot->_bRotatable = false;
        place(*lpSlot, s.slotC, s.slotR);
        _vSlots.push_back(std::move(lpSlot));
        auto lpBottle =
            std::make_unique<EFlaconsPart>(GetPicture(s.szBottle, "png"), GetPicture(s.szShadow, "png"), _lpArrow);
        place(*lpBottle, s.bottleC, s.bottleR);
        lpBottle->_fStartX = lpBottle->_fX, lpBottle->_fStartY = lpBottle->_fY;
        _vBottles.push_back(std::move(lpBottle));
    }
}

EPoint EMiniJeuFlacons::CellOf(const EMiniJeuPart& part) const {
    return _lpGrid->PixelToCell(part._fX + part._fWidth / 2, part._fY + part._fHeight / 2);
}

bool EMiniJeuFlacons::IsSliding() const {
    for (const auto& b : _vBottles)
        if (!b->_bSelected && b->_nDirection != -1) return true;
    return false;
}

void EMiniJeuFlacons::GameCheck() {
    // Acts only on a frame where the button state changes, that is a press or a release; frames
    // where it is held or idle are skipped.
    if (EPointer::isDown(0) == EPointer::wasDown(0)) return;
    if (IsSliding()) return;
    for (auto& b : _vBottles) b->Check();
}

void EMiniJeuFlacons::GameLogic() {
    EFlaconsPart* lpBottle = nullptr;
    // Steps the first bottle in order that has a direction, is not selected, and has finished its
    // last one-cell move, fade and rotation.
    for (auto& b : _vBottles)
        if (!b->_bSelected && b->_nDirection != -1 && !b->_bRotating && !b->_bFading && !b->_bMoving) {
            lpBottle = b.get();
            break;
        }
    if (!lpBottle) return;
    EPoint cell = CellOf(*lpBottle);
    EPoint v = EMiniJeuHelper::DirectionVector(lpBottle->_nDirection);
    // The target is the current cell plus the direction's vector. A bottle at (0, 0) with vector
    // (1, 0) goes to (1, 0), then (2, 0), and at the start it stops there because another bottle
    // stands on (3, 0).
    int c = int(std::trunc(cell.x + v.x)), r = int(std::trunc(cell.y + v.y));
    bool bSoundPlaying = _bSlideSound;
    // The flag stays set after the sound ends on its own, so the bank is asked whether the sound
    // still plays, and it is restarted if not.
    if (SharedReady() && bSoundPlaying)
        bSoundPlaying = ESoundBank::getSound("mg_rotate", false, false, false)->isPlaying();
    if (!bSoundPlaying) {
        PlaySound("mg_rotate");
        _bSlideSound = true;
    }
    bool bFree = cell.x >= 0 && _lpGrid->IsValidCell(c, r);
    for (auto& b : _vBottles)
        if (bFree && b.get() != lpBottle && CellOf(*b) == EPoint(float(c), float(r))) bFree = false;
    if (bFree) {
        EPoint tl = _lpGrid->CellToPixel(c, r);
        lpBottle->MoveTo(tl.x, tl.y, 200, 0);
        return;
    }
    // The bottle is blocked by the border or another bottle, so the slide ends and the sound
    // stops. A win is tested only while the state is between playing and resolved.
    lpBottle->_nDirection = -1;
    _bSlideSound = false;
    if (SharedReady()) ESoundBank::StopSound("mg_rotate");
    if (_nState >= MINIJEU_STATE_PLAYING && _nState < MINIJEU_STATE_RESOLVED) TestResolved();
}

void EMiniJeuFlacons::GameDraw() {
    _lpGrid->DrawCells(_lpArrow, 0.2f);
    for (auto& s : _vSlots) s->Draw();
    for (auto& b : _vBottles) b->Draw();
}

bool EMiniJeuFlacons::IsResolved() {
    for (size_t i = 0; i < _vSlots.size(); i++)
        if (CellOf(*_vSlots[i]) != CellOf(*_vBottles[i])) return false;
    return true;
}

void EMiniJeuFlacons::GameReset() {
    for (auto& b : _vBottles) b->ResetToStart();
}

void EMiniJeuFlacons::Resolve() {
    for (size_t i = 0; i < _vBottles.size(); i++) {
        EFlaconsPart& b = *_vBottles[i];
        b._bSelected = false;
        b._nDirection = -1;
        b.StopMove();
        b.Hide();
        EPoint cell = CellOf(*_vSlots[i]);
        place(b, int(cell.x), int(cell.y));
        if (!b._bFading) b.FadeIn(500, false);
    }
}

bool EMiniJeuFlacons::GameHint(int nLevel) {
    ShowHint(nLevel);
    Reset();
    if (nLevel == MINIJEU_HINT_SECOND) {
        static const int kMoves[3][3] = {{0, 2, 3}, {3, 1, 0}, {2, 3, 1}};
        // Each row is a bottle index, a column and a row. The cell also becomes that bottle's
        // start, so later resets keep the hinted layout.
        for (const auto& m : kMoves) {
            EFlaconsPart& b = *_vBottles[m[0]];
            place(b, m[1], m[2]);
            b._fStartX = b._fX, b._fStartY = b._fY;
        }
    }
    return true;
}
