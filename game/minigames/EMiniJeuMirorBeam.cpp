/*
 * Runs the mirror puzzle on an 8 by 8 board framed by four numbered strips. Fixed mirrors are set
 * on the board at reset, and the mirrors the player must place wait in a stock column. A click
 * picks up or places a mirror through checkHeld or checkEmptyHanded, and each change traces again
 * the beam of every strip cell through the board. Beams are shown for a changed cell or for the
 * strip cell under the pointer. The game is won when every board cell holds the mirror kind of the
 * solution, and hints turn chosen player mirrors into fixed ones.
 */
#include "game/minigames/EMiniJeuMirorBeam.h"

#include <cstdlib>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/assets/EFont.h"
#include "game/assets/EPointer.h"
#include "game/scene/SceneObject.h"

using namespace EMiniJeuKit;


namespace {

// Positive: a mirror fixed from the start; negative: a mirror the player places; 0: empty.
const int kSolution[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},   {0, 0, 2, 0, -1, 0, 1, 0}, {0, 0, -2, 0, -1, 0, 0, 0}, {-2, 0, 0, -1, 0, 1, 0, 0},
    {0, 0, 1, 0, 0, 0, 1, 0},   {0, 0, 0, 1, 0, 0, 0, -1}, {0, 0, 0, 0, -2, 0, 0, 0},  {1, 0, 0, 0, 1, 0, 0, 0},
};
// By side (left, bottom, right, top), the labels of the eight strip cells.
const int kLabels[4][8] = {
    {7, 5, 16, 15, 16, 4, 14, 15},
    {14, 2, 8, 6, 13, 10, 11, 12},
    {7, 8, 9, 10, 11, 12, 9, 13},
    {1, 2, 3, 1, 3, 4, 5, 6},
};

}  // namespace

EMiniJeuMirorBeam::EMiniJeuMirorBeam(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("MIRORGRID");
    SetMode(MINIJEU_MODE_AUTO);
    SetGameNumber(19, 1);
    _lpBackground = GetPicture("mg_mirorsgrid_bg", "jpg");
    _lpLabelFont = GetFont("NITECLUB.TTF", 40, 0, 0, 0, 1);
    // A missing font gives a line height of 0, and drawLabels then draws nothing.
    _nLabelLineHeight = _lpLabelFont ? _lpLabelFont->getLineHeight() : 0;
    _lpFramePicture = GetPicture("mg_mirorsgrid_grid", "png");
    _lpMirrorPicture1 = GetPicture("mg_mirorsgrid_miror1", "png");
    _lpMirrorPicture2 = GetPicture("mg_mirorsgrid_miror2", "png");
    _lpArrowPicture = GetPicture("mg_mirrorsgrid_arrow", "png");
    _lpStockBackground = GetPicture("mg_mirorsgrid_sel_bg", "png");
    // The prototypes are stored at index kind - 1, which is what newMirror relies on.
    _vPrototypes.push_back(std::make_unique<EMirorPart>(_lpMirrorPicture1));
    _vPrototypes.push_back(std::make_unique<EMirorPart>(_lpMirrorPicture2));
    float cw = _lpMirrorPicture1->getWidth(), ch = _lpMirrorPicture1->getHeight();
    // Both the board and the strips take their cell size from the first mirror picture, with gaps
    // of 2 px.
    _lpGrid = std::make_unique<EMiniJeuGrid>(0, kSize, kSize, cw, ch, 2, 2);
    _lpGrid->_fX = 304, _lpGrid->_fY = 130;
    float bx = _lpGrid->_fX, by = _lpGrid->_fY, bw = _lpGrid->GetWidth(), bh = _lpGrid->GetHeight();
    // Sides 0 and 2 are one-column strips on the left and right, and sides 1 and 3 one-row strips
    // below and above; each lies flush against the board, so the left strip sits at x = bx - sw.
    for (int s = 0; s < 4; s++) {
        bool bColumn = s == 0 || s == 2;
        auto lpStrip = std::make_unique<EMiniJeuGrid>(0, bColumn ? 1 : kSize, bColumn ? kSize : 1, cw, ch, 2, 2);
        float sw = lpStrip->GetWidth(), sh = lpStrip->GetHeight();
        const float pos[4][2] = {{bx - sw, by}, {bx, by + bh}, {bx + bw, by}, {bx, by - sh}};
        lpStrip->_fX = pos[s][0], lpStrip->_fY = pos[s][1];
        _vSideGrids.push_back(std::move(lpStrip));
    }
    EMirorBeamPath::LoadSegments(_lpSegments);
    for (int s = 0; s < 4; s++)
        for (int i = 0; i < kSize; i++) _vBeams[s][i] = std::make_unique<EMirorBeamPath>(float(i), float(s));
    // The tables are copied into members because hints change _vSolution.
    BuildTables();
    // "Well done!" on the board inside its numbered edge.
    SetEndTitleArea({300, 140, 668, 495});
    Reset();
}

// The beams are released before the other members.
EMiniJeuMirorBeam::~EMiniJeuMirorBeam() {
    for (auto& side : _vBeams)
        for (auto& lpBeam : side) lpBeam.reset();
}

void EMiniJeuMirorBeam::Preload() {
    PreloadCommon();
    PreloadPicture("mg_mirorsgrid_bg", "jpg");
    for (const char* szName : {"mg_mirorsgrid_grid", "mg_mirorsgrid_sel_bg", "minigame_middleage_wrong",
                               "mg_mirorsgrid_miror1", "mg_mirorsgrid_miror2", "mg_mirorsgrid_T1", "mg_mirorsgrid_T2",
                               "mg_mirorsgrid_T3", "mg_mirorsgrid_T4", "mg_mirorsgrid_S1", "mg_mirorsgrid_S2"})
        PreloadPicture(szName, "png");
}

void EMiniJeuMirorBeam::BuildTables() {
    for (int r = 0; r < kSize; r++)
        for (int c = 0; c < kSize; c++) _vSolution[r][c] = kSolution[r][c];
    for (int s = 0; s < 4; s++)
        for (int i = 0; i < kSize; i++) _vLabels[s][i] = std::to_string(kLabels[s][i]);
}

std::unique_ptr<EMirorPart> EMiniJeuMirorBeam::newMirror(int nKind) const {
    // nKind must be 1 or 2; the new mirror is a copy of that prototype.
    return std::make_unique<EMirorPart>(*_vPrototypes[nKind - 1]);
}

void EMiniJeuMirorBeam::GameReset() {
    _lpHeldMirror.reset();
    _vStock.clear();
    int nCount[3] = {};
    for (int r = 0; r < kSize; r++)
        for (int c = 0; c < kSize; c++) {
            int v = _vSolution[r][c];
            // Only the fixed mirrors go on the board; each negative cell adds one mirror of its
            // kind to the stock.
            _vBoard[r][c] = v > 0 ? v : 0;
            if (v < 0) nCount[-v]++;
        }
    int nSlots = nCount[1] + nCount[2];
    float cw = _lpGrid->_fCellWidth, ch = _lpGrid->_fCellHeight;
    // The stock keeps at least one row even when nothing is to be placed. It is centred on the
    // board's height and then moved 60 px lower.
    _lpStockGrid = std::make_unique<EMiniJeuGrid>(0, 1, nSlots > 0 ? nSlots : 1, cw, ch, 2, 2);
    _lpStockGrid->_fX = 60;
    _lpStockGrid->_fY = _lpGrid->_fY + (_lpGrid->GetHeight() - _lpStockGrid->GetHeight()) / 2 + 60;
    _vStock.resize(size_t(_lpStockGrid->_nRows));
    int nSlot = 0;
    // Kind 1 mirrors fill the first slots and kind 2 the rest: with counts 4 and 2, slots 0 to 3
    // hold kind 1 and slots 4 and 5 kind 2.
    for (int nKind = 1; nKind <= 2; nKind++)
        for (int i = 0; i < nCount[nKind]; i++, nSlot++) {
            auto lpMirror = newMirror(nKind);
            EPoint p = _lpStockGrid->CellToPixel(0, nSlot);
            lpMirror->_fX = p.x, lpMirror->_fY = p.y;
            lpMirror->Hide();
            lpMirror->FadeIn(200, false);
            _vStock[size_t(nSlot)] = std::move(lpMirror);
        }
    TraceAllBeams();
    _fArrowX = _lpStockGrid->_fX + _lpStockGrid->GetWidth() - 5;
    _fArrowY = _lpStockGrid->_fY + (_lpStockGrid->GetHeight() - _lpArrowPicture->getHeight()) / 2;
}

void EMiniJeuMirorBeam::TraceAllBeams() {
    // Every beam is traced again after any change, since one mirror can alter several paths.
    for (auto& side : _vBeams)
        for (auto& lpBeam : side) lpBeam->Trace(*this);
    // After a change the beams through the changed cell are shown for two seconds.
    if (_nHighlightColumn >= 0) {
        // The counter only measures 2000 ms; DrawBeams shows the beams through the changed cell
        // until it completes.
        _lpHighlightCounter = std::make_unique<KEasedValue>();
        _lpHighlightCounter->start(0, 1, 0, 2000, 0);
    }
}

int EMiniJeuMirorBeam::firstEmptySlot() const {
    for (size_t i = 0; i < _vStock.size(); i++)
        if (!_vStock[i]) return int(i);
    return -1;
}

// The held mirror slides to the slot over 200 ms, and the slot then owns it; _lpHeldMirror is null
// afterwards.
void EMiniJeuMirorBeam::returnHeldToStock(int nSlot) {
    EPoint p = _lpStockGrid->CellToPixel(0, nSlot);
    _lpHeldMirror->MoveTo(p.x, p.y, 200, 0);
    _lpHeldMirror->Drop();
    _vStock[size_t(nSlot)] = std::move(_lpHeldMirror);
}

void EMiniJeuMirorBeam::checkHeld() {
    const char* szSound = "mg_select_deselect";
    float px = EPointer::getX(), py = EPointer::getY();
    if (_lpGrid->IsInside(px, py)) {
        EPoint cell = _lpGrid->PixelToCell(px, py);
        int c = int(cell.x), r = int(cell.y);
        // Fixed cells refuse a mirror; the held one stays in hand.
        if (IsFixed(c, r)) {
            PlaySound("mg_forbid");
            return;
        }
        // The board stores only a kind, so the held object is destroyed and a mirror already in
        // the cell comes back into the hand as a new copy.
        int nKind = KindOf(*_lpHeldMirror);
        _lpHeldMirror.reset();
        if (_vBoard[r][c] != 0) {
            _lpHeldMirror = newMirror(_vBoard[r][c]);
            _lpHeldMirror->Show();
            _lpHeldMirror->StartDrag(false);
            _lpHeldMirror->FollowMouse();
            szSound = "mg_swap";
        }
        _vBoard[r][c] = nKind;
        _nHighlightColumn = c, _nHighlightRow = r;
        TraceAllBeams();
        PlaySound(szSound);
        TestResolved();
        return;
    }
    EPoint slot = _lpStockGrid->PixelToCell(px, py);
    // A negative row means the point is outside the stock. Dropping onto a slot of the same kind
    // does nothing; a slot of the other kind is swapped, with its mirror sliding to the hand.
    if (slot.y >= 0) {
        auto& lpSlot = _vStock[size_t(slot.y)];
        if (lpSlot && KindOf(*lpSlot) == KindOf(*_lpHeldMirror)) return;
        std::unique_ptr<EMirorPart> lpTaken;
        if (lpSlot) {
            lpTaken = std::move(lpSlot);
            lpTaken->StartDrag(false);
            lpTaken->MoveTo(_lpHeldMirror->_fX, _lpHeldMirror->_fY, 200, 0);
            szSound = "mg_swap";
        }
        returnHeldToStock(int(slot.y));
        _lpHeldMirror = std::move(lpTaken);
    } else {
        int nEmpty = firstEmptySlot();
        if (nEmpty < 0) return;  // cannot happen: a held mirror always has its slot free
        returnHeldToStock(nEmpty);
    }
    // Back in the stock there is no changed cell to show.
    _nHighlightColumn = _nHighlightRow = -1;
    TraceAllBeams();
    PlaySound(szSound);
}

void EMiniJeuMirorBeam::checkEmptyHanded() {
    float px = EPointer::getX(), py = EPointer::getY();
    if (_lpGrid->IsInside(px, py)) {
        // Clicks on the board are consumed even when they change nothing.
        EPointer::ConsumeClick();
        EPoint cell = _lpGrid->PixelToCell(px, py);
        int c = int(cell.x), r = int(cell.y);
        if (_vBoard[r][c] == 0) return;
        if (IsFixed(c, r)) {
            PlaySound("mg_forbid");
            return;
        }
        _lpHeldMirror = newMirror(_vBoard[r][c]);
        _lpHeldMirror->Show();
        _lpHeldMirror->StartDrag(false);
        _lpHeldMirror->FollowMouse();
        // The cell is emptied and becomes the highlighted one, so its changed beams show while the
        // mirror is carried.
        _vBoard[r][c] = 0;
        _nHighlightColumn = c, _nHighlightRow = r;
        TraceAllBeams();
        PlaySound("mg_select_deselect");
        return;
    }
    EPoint slot = _lpStockGrid->PixelToCell(px, py);
    if (slot.y < 0) return;
    EPointer::ConsumeClick();
    auto& lpSlot = _vStock[size_t(slot.y)];
    // Taking a mirror leaves its slot empty, which keeps a free slot for it when it is dropped
    // outside the stock.
    if (!lpSlot) return;
    _lpHeldMirror = std::move(lpSlot);
    _lpHeldMirror->StartDrag(false);
    PlaySound("mg_select_deselect");
}

void EMiniJeuMirorBeam::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    if (_lpHeldMirror) {
        // While a mirror is held every click is consumed, whether or not it lands anywhere.
        EPointer::ConsumeClick();
        checkHeld();
    } else {
        checkEmptyHanded();
    }
}

void EMiniJeuMirorBeam::GameLogic() {
    // The held mirror follows the pointer on every logic tick, between clicks.
    if (_lpHeldMirror) _lpHeldMirror->FollowMouse();
}

bool EMiniJeuMirorBeam::IsResolved() {
    for (int r = 0; r < kSize; r++)
        for (int c = 0; c < kSize; c++)
            if (_vBoard[r][c] != std::abs(_vSolution[r][c])) return false;
    return true;
}

void EMiniJeuMirorBeam::Resolve() {
    // Only the board is set; the stock and the beams are left as they are.
    for (int r = 0; r < kSize; r++)
        for (int c = 0; c < kSize; c++) _vBoard[r][c] = std::abs(_vSolution[r][c]);
}

bool EMiniJeuMirorBeam::GameHint(int nLevel) {
    if (nLevel == MINIJEU_HINT_FIRST) {
        // The chosen cells, row then column, are made fixed, so Reset puts them on the board and
        // leaves them out of the stock: one cell for the first hint, two for any later one.
        _vSolution[2][2] = std::abs(_vSolution[2][2]);
    } else {
        _vSolution[2][4] = std::abs(_vSolution[2][4]);
        _vSolution[1][4] = std::abs(_vSolution[1][4]);
    }
    ShowHint(nLevel);
    Reset();
    return true;
}

void EMiniJeuMirorBeam::DrawBeams() {
    // The count restarts every frame and is handed to each Draw call.
    _nBeamsDrawn = 0;
    for (auto& side : _vBeams)
        for (auto& lpBeam : side) lpBeam->DrawEnds(*this);
    // While highlighting, only the beams through the changed cell are drawn, and hovering over a
    // strip shows nothing; afterwards the highlight is cleared.
    if (_lpHighlightCounter) {
        _lpHighlightCounter->move(SceneFrameTime());
        for (auto& side : _vBeams)
            for (auto& lpBeam : side)
                if (lpBeam->Contains(float(_nHighlightColumn), float(_nHighlightRow)))
                    lpBeam->Draw(*this, false, _nBeamsDrawn);
        if (_lpHighlightCounter->isCompleted()) {
            _lpHighlightCounter.reset();
            _nHighlightColumn = _nHighlightRow = -1;
        }
        return;
    }
    if (_lpHeldMirror) return;
    for (int s = 0; s < 4; s++) {
        EPoint cell = _vSideGrids[size_t(s)]->MouseToCell();
        if (cell.x < 0) continue;
        // A column strip is indexed by the cell's row and a row strip by its column.
        int nIndex = s == 0 || s == 2 ? int(cell.y) : int(cell.x);
        Beam(s, nIndex).Draw(*this, true, _nBeamsDrawn);
        return;
    }
}

void EMiniJeuMirorBeam::drawLabels() {
    if (!_lpLabelFont) return;
    for (int s = 0; s < 4; s++) {
        const EMiniJeuGrid& strip = *_vSideGrids[size_t(s)];
        for (int i = 0; i < kSize; i++) {
            bool bColumn = s == 0 || s == 2;
            EPoint tl, br;
            strip.GetCellRect(bColumn ? 0 : i, bColumn ? i : 0, tl, br);
            // Each label is centred in its strip cell, both across and down, using the font's line
            // height.
            int y = int(tl.y + (strip._fCellHeight - float(_nLabelLineHeight)) / 2);
            _lpLabelFont->drawTextCentered(_vLabels[size_t(s)][size_t(i)].c_str(), int(tl.x), int(br.x), y, 0);
        }
    }
}

void EMiniJeuMirorBeam::GameDraw() {
    // The drawing order sets the layering: frame, arrow, stock, beams, labels, then the board
    // mirrors on top; the held mirror is drawn in GameDrawOverlay above everything.
    DrawWhole(_lpFramePicture, 233, 67, 1);
    DrawWhole(_lpArrowPicture, _fArrowX, _fArrowY, 1);
    _lpStockGrid->DrawCells(_lpFramePicture, 1);
    float sh = _lpStockGrid->GetHeight();
    // The stock backdrop is 3 px taller than the stock and sits 5 px left of it and 3 px above it.
    _lpStockBackground->drawRegionBlended(0, 0, _lpStockBackground->getWidth(), sh + 3,
                                          int16_t(_lpStockGrid->_fX - 5), int16_t(_lpStockGrid->_fY - 3), false, false);
    for (auto& lpMirror : _vStock)
        if (lpMirror) lpMirror->Draw();
    DrawBeams();
    drawLabels();
    for (int r = 0; r < kSize; r++)
        for (int c = 0; c < kSize; c++) {
            int nKind = _vBoard[r][c];
            if (nKind == 0) continue;
            KGraphic* lpPicture = nKind == 1 ? _lpMirrorPicture1 : _lpMirrorPicture2;
            EPoint p = _lpGrid->CellToPixel(c, r);
            // Fixed mirrors are dimmed to 60%, and the tint is reset afterwards because the
            // picture is shared by every cell of that kind.
            if (IsFixed(c, r)) lpPicture->setTint(0.6f, 0.6f, 0.6f, 1);
            lpPicture->drawRegionBlended(0, 0, lpPicture->getWidth(), lpPicture->getHeight(), int16_t(p.x),
                                         int16_t(p.y), false, false);
            if (IsFixed(c, r)) lpPicture->setTint(1, 1, 1, 1);
        }
}

void EMiniJeuMirorBeam::GameDrawOverlay() {
    if (_lpHeldMirror) _lpHeldMirror->Draw();
}
