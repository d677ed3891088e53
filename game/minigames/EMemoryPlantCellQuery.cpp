/*
 * Runs a question in which the player marks cells of the 3 by 4 plant grid and submits. Prepare
 * takes the asked key from a random cell, clears the marks and, by hint level, reveals the cells
 * of up to two other herbs. Check toggles marks on clicks, and Draw shows the grid either for play
 * or with the answer. IsResolved grades the marks and starts the pieces fading in, and Resolve
 * marks exactly the right cells. What a cell is compared by comes from the subclass's KeyOf.
 */
#include "game/minigames/EMemoryPlantCellQuery.h"

#include "engine/render/KGraphic.h"
#include "game/minigames/EMemoryPlantPart.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/assets/EPointer.h"

EMemoryPlantCellQuery::EMemoryPlantCellQuery(EMiniJeuMemoryPlant* lpGame, const char* szQuestionId,
                                             const char* szHint1Id, const char* szHint2Id)
    : EMemoryPlantQuery(lpGame, szQuestionId) {
    _szQueryHint1 = EMiniJeuKit::GetText(szHint1Id, 255);
    _szQueryHint2 = EMiniJeuKit::GetText(szHint2Id, 255);
    // Switches the game to submit mode.
    lpGame->SetMode(MINIJEU_MODE_SUBMIT);
}

bool EMemoryPlantCellQuery::isAsked(int c, int r) const { return KeyOf(_lpGame->Cell(c, r)) == _lpAsked; }

// Reveals every cell of the herb of the first cell (row by row) whose key is neither the
// asked one nor lpOtherKey; answers that herb.
KGraphic* EMemoryPlantCellQuery::revealNext(KGraphic* lpOtherKey) {
    // Returns null and reveals nothing when every cell's key is the asked one or lpOtherKey. The
    // cells to reveal are then matched by herb picture, not by key.
    KGraphic* lpHerb = nullptr;
    for (int r = 0; r < kRows && !lpHerb; r++)
        for (int c = 0; c < kColumns && !lpHerb; c++) {
            KGraphic* lpKey = KeyOf(_lpGame->Cell(c, r));
            if (lpKey != _lpAsked && lpKey != lpOtherKey) lpHerb = _lpGame->Cell(c, r).Herb();
        }
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kColumns; c++)
            if (lpHerb && _lpGame->Cell(c, r).Herb() == lpHerb) _vRevealed[r][c] = lpHerb;
    return lpHerb;
}

void EMemoryPlantCellQuery::Prepare() {
    // The asked key comes from a real cell, so at least one cell is always right.
    int r = EMiniJeuKit::RandomChoice(kRows);
    int c = EMiniJeuKit::RandomChoice(kColumns);
    _lpAsked = KeyOf(_lpGame->Cell(c, r));
    _lpRevealedPlant1 = _lpRevealedPlant2 = nullptr;
    for (auto& row : _vSelected) row.fill(false);
    for (auto& row : _vRevealed) row.fill(nullptr);
    layout();
    if (_lpGame->GetHintLevel() >= 1) _lpRevealedPlant1 = revealNext(nullptr);
    if (_lpGame->GetHintLevel() >= 2 && _lpRevealedPlant1) {
        // The key of the first revealed herb: find one of its cells.
        KGraphic* lpKey1 = nullptr;
        // Scanning row by row, the first revealed cell gives the key of the first herb, so the
        // second hint skips both that key and the asked one.
        for (int rr = 0; rr < kRows && !lpKey1; rr++)
            for (int cc = 0; cc < kColumns && !lpKey1; cc++)
                if (_vRevealed[rr][cc]) lpKey1 = KeyOf(_lpGame->Cell(cc, rr));
        _lpRevealedPlant2 = revealNext(lpKey1);
    }
}

void EMemoryPlantCellQuery::layout() {
    float B = _lpGame->GridBottom();
    KGraphic* p = SidePicture();
    float pw = p ? p->getWidth() : 0, ph = p ? p->getHeight() : 0;
    float w = TextWidth(0, 500);
    // The text and the picture, 10 pixels apart, are centred on a 1024-pixel width: with w = 400
    // and a 100-pixel picture, X = (1024 - 510) / 2 = 257, so the text spans 257 to 657 and the
    // picture sits at 667.
    float X = (1024 - (w + 10 + pw)) / 2;
    float h = TextHeight(int(X), int(X + w));
    _fTextX1 = X, _fTextX2 = X + w;
    // The text is centred against the picture's height, about 30 pixels below the grid, and moved
    // by the subclass's tweak.
    _fTextY = B + 30 - (h - ph + LayoutTweak()) / 2;
    _fTextHeight = h;
    _fSideX = X + w + 10, _fSideY = B + 23;
}

void EMemoryPlantCellQuery::Check() {
    const EMiniJeuGrid& grid = *_lpGame->_lpGrid;
    float px = EPointer::getX(), py = EPointer::getY();
    if (!grid.IsInside(px, py)) return;
    // Any click inside the grid is consumed and plays the sound, even on a revealed cell, which
    // cannot be marked.
    EPointer::ConsumeClick();
    EMiniJeuBase::PlaySound("mg_select_deselect");
    EPoint cell = grid.PixelToCell(px, py);
    int c = int(cell.x), r = int(cell.y);
    if (c < 0 || r < 0 || _vRevealed[r][c]) return;
    _vSelected[r][c] = !_vSelected[r][c];
}

void EMemoryPlantCellQuery::DrawBeside() const {
    if (KGraphic* p = SidePicture())
        p->drawRegionBlended(0, 0, p->getWidth(), p->getHeight(), int16_t(_fSideX), int16_t(_fSideY), false, false);
}

void EMemoryPlantCellQuery::Draw() {
    const EMiniJeuGrid& grid = *_lpGame->_lpGrid;
    bool bPlaying = _lpGame->GetState() == MINIJEU_STATE_PLAYING;
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kColumns; c++) {
            EMemoryPlantPart& part = _lpGame->Cell(c, r);
            if (bPlaying) {
                // While playing, a marked cell shows the asked picture, a revealed cell its dimmed
                // piece, and any other cell the query cover.
                if (_vSelected[r][c])
                    grid.DrawInCell(_lpAsked, c, r, true, 1);
                else if (_vRevealed[r][c])
                    part.DrawTinted(0.3f, 0.3f, 0.3f);
                else
                    grid.DrawInCell(_lpQueryCell, c, r, true, 1);
            } else if (_vSelected[r][c]) {
                // After play, marked cells show their real piece, with a wrong sign when they did
                // not hold the asked key; unmarked cells are dimmed.
                part.Draw();
                if (!isAsked(c, r)) grid.DrawInCell(_lpWrongSign, c, r, true, 1);
            } else {
                part.DrawTinted(0.3f, 0.3f, 0.3f);
            }
        }
    if (!bPlaying) return;
    DrawQuestion();
    DrawBeside();
}

bool EMemoryPlantCellQuery::IsResolved() {
    bool bRight = true;
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kColumns; c++) {
            // Right only if the marks equal the asked cells exactly, so one missed cell or one
            // extra cell fails.
            bRight &= _vSelected[r][c] == isAsked(c, r);
            EMemoryPlantPart& part = _lpGame->Cell(c, r);
            // Grading also hides every piece and fades it in over 1000 ms, whatever the result.
            part.Hide();
            part.FadeIn(1000, false);
        }
    return bRight;
}

void EMemoryPlantCellQuery::Resolve() {
    // Marks exactly the asked cells, so the after-play drawing shows them with no wrong sign.
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kColumns; c++) _vSelected[r][c] = isAsked(c, r);
}
