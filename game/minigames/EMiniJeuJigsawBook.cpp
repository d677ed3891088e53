/*
 * Runs a swap puzzle on a picture cut into a plain grid of pieces. It has two variants: a 6 by 4
 * box motif at a fixed place, and a 5 by 5 book centred in the play area with scissors and a drop
 * shadow. _vPieces[r][c] holds the home cell of the piece shown at (c, r); dealing scatters the
 * pieces off their homes, two clicks swap two cells, and a piece back home locks and fades under a
 * veil with a tick. CutPieces must run again whenever the size or the picture changes, as a hint
 * does, since it rebuilds the grid, the piece tables and the deal.
 */
#include "game/minigames/EMiniJeuJigsawBook.h"

#include <cmath>
#include <list>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObject.h"

namespace {

// Game numbers of the two variants; SetVariant picks one.
constexpr int kBoxNumber = 1, kBookNumber = 11;

}  // namespace

EMiniJeuJigsawBook::EMiniJeuJigsawBook(int nVariant, EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("JIGSAWMG");
    SetMode(MINIJEU_MODE_AUTO);
    SetGameNumber(kBoxNumber, 1);
    _lpBackground = GetPicture("ejigsaw_bg", "jpg");
    // The tick picture is loaded for both variants, since DrawPiece draws it whenever a piece
    // comes home.
    _lpOkPicture = GetPicture("ejigsaw_ok", "png");
    // The variant is dealt here once, not the box first and the wanted variant after it.
    SetVariant(nVariant);
}

EMiniJeuJigsawBook::~EMiniJeuJigsawBook() {
    _lpGrid.reset();
    ClearPieces();
}

void EMiniJeuJigsawBook::Preload() {
    PreloadCommon();
    EImageBank::getImage("ejigsaw_bg", "jpg", true, true, false, "pictures/");
    for (const char* szName : {"ejigsaw_ok", "ejigsaw_cisor", "ejigsaw_dropshadow"})
        EImageBank::getImage(szName, "png", true, true, false, "pictures/");
    ESoundBank::getSound("mg_good", false, true, false);
}

void EMiniJeuJigsawBook::SetVariant(int nVariant) {
    if (nVariant != 0 && nVariant != 1) {
        KPlatform::writeLog("EMiniJeuJigsawBook: variant %d", nVariant);
        K_ASSERT(nVariant == 0 || nVariant == 1);
    }
    _nVariant = nVariant;
    if (nVariant == 0) {
        _lpBackground = GetPicture("mg_jigsaw_box_bg", "jpg");
        _lpScissors = _lpDropShadow = nullptr;
        // The box board sits at a fixed corner; the book's -1 coordinates tell CutPieces to centre
        // its board.
        _fBorder = 2, _fSpacing = 1;
        _fGridX = 185, _fGridY = 174;
        SetGameNumber(kBoxNumber, 1);
        CutPieces("mg_jigsaw_box_motif.jpg", 6, 4);
    } else {
        _lpBackground = GetPicture("ejigsaw_bg", "jpg");
        _lpScissors = GetPicture("ejigsaw_cisor", "png");
        _lpDropShadow = GetPicture("ejigsaw_dropshadow", "png");
        _fBorder = 3, _fSpacing = 2;
        _fGridX = _fGridY = -1;
        SetGameNumber(kBookNumber, 1);
        CutPieces("ejigsaw_book.png", 5, 5);
    }
}

void EMiniJeuJigsawBook::CutPieces(const char* szPictureName, int nColumns, int nRows) {
    if (_lpGrid) {
        _lpGrid.reset();
        ClearPieces();
    }
    _nRows = nRows, _szPictureName = szPictureName, _nColumns = nColumns;
    // A name that carries its extension keeps it; others are PNG pictures.
    _lpPicture = GetPicture(szPictureName, "png");
    // Pieces are whole pixels, so up to columns - 1 pixels at the picture's right edge (and rows -
    // 1 at the bottom) are never shown.
    _fPieceWidth = std::floor(_lpPicture->getWidth() / _nColumns);
    _fPieceHeight = std::floor(_lpPicture->getHeight() / _nRows);
    _lpGrid = std::make_unique<EMiniJeuGrid>(0, _nColumns, _nRows, _fPieceWidth, _fPieceHeight, _fBorder, _fSpacing);
    // w and h repeat the grid's own size for a plain layout: a 500-pixel book picture cut 5 ways
    // gives 100-pixel pieces, and with border 3 and spacing 2, w = 6 + 102 × 4 + 100 = 514.
    const float w = 2 * _fBorder + (_fPieceWidth + _fSpacing) * (_nColumns - 1) + _fPieceWidth;
    const float h = 2 * _fBorder + (_fPieceHeight + _fSpacing) * (_nRows - 1) + _fPieceHeight;
    if (_fGridX >= 0 || _fGridY >= 0) {
        _lpGrid->_fX = _fGridX, _lpGrid->_fY = _fGridY;
    } else {
        _lpGrid->_fX = (_nPlayAreaWidth - w) * 0.5f;
        // Centred horizontally; vertically it is centred with 10 extra pixels of height, then
        // raised by 100.
        _lpGrid->_fY = (_nPlayAreaHeight - h - 10) * 0.5f - 100;
    }
    // "Well done!" on the motif's lower part, under the name written across its middle.
    SetEndTitleArea({_lpGrid->_fX + 8, _lpGrid->_fY + h * 0.6f, _lpGrid->_fX + w - 8, _lpGrid->_fY + h - 6});
    // Both tables are sized to the new grid, so the deal can index every cell; every slot starts
    // empty.
    _vPieces.clear();
    _vPieceCounters.clear();
    _vPieces.resize(_nRows);
    _vPieceCounters.resize(_nRows);
    for (int r = 0; r < _nRows; r++) {
        _vPieces[r].resize(_nColumns);
        _vPieceCounters[r].resize(_nColumns);
    }
    Reset();
}

void EMiniJeuJigsawBook::ClearPieces() {
    // Slots are emptied but kept, so the tables keep the grid's size.
    for (auto& row : _vPieces)
        for (auto& p : row) p.reset();
    for (auto& row : _vPieceCounters)
        for (auto& k : row) k.reset();
}

bool EMiniJeuJigsawBook::IsHome(int c, int r) const {
    const EPoint* p = _vPieces[r][c].get();
    // An empty slot never counts as home.
    return p && p->x == c && p->y == r;
}

void EMiniJeuJigsawBook::GameReset() {
    ClearPieces();
    // The remaining homes are in row-major order, so while the last cell's home is free it is
    // always the list's final element.
    std::list<EPoint> homes;
    for (int r = 0; r < _nRows; r++)
        for (int c = 0; c < _nColumns; c++) homes.emplace_back(float(c), float(r));
    for (int r = 0; r < _nRows; r++)
        for (int c = 0; c < _nColumns; c++) {
            const EPoint own{float(c), float(r)};
            auto chosen = homes.begin();
            // With two homes left, only this cell and the last remain; this cell takes the last
            // cell's home while it is free, so the last cell is not left with its own piece. In a
            // 6 by 4 grid, (4, 3) takes (5, 3)'s home if it is listed.
            if (homes.size() == 2 && *std::next(homes.begin()) == EPoint(float(c + 1), float(r))) {
                // The last cell's own piece is still free: this cell takes it.
                chosen = std::next(homes.begin());
            } else {
                // Otherwise the draw repeats until it picks a home other than this cell's own; the
                // modulo keeps k below n even for a draw of 1. In grids of two or more columns
                // this leaves every piece away from home.
                do {
                    int n = int(homes.size());
                    int k = int(KMersenneTwister::nextFloat() * n) % n;
                    chosen = std::next(homes.begin(), k);
                } while (*chosen == own);
            }
            _vPieces[r][c] = std::make_unique<EPoint>(*chosen);
            homes.erase(chosen);
        }
    _ptSelected = EPoint(-1, -1);
}

void EMiniJeuJigsawBook::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    if (!_lpGrid->IsMouseInside()) return;
    EPoint cell = _lpGrid->MouseToCell();
    int c = int(cell.x), r = int(cell.y);
    // The click is consumed only once it lands on the board, so other clicks stay for other
    // handlers.
    EPointer::ConsumeLeftClick();
    // Pieces at home are locked, so the selection is never a home cell either.
    if (IsHome(c, r)) {
        PlaySound("mg_forbid");
        return;
    }
    if (_ptSelected.x < 0) {
        _ptSelected = EPoint(float(c), float(r));
        PlaySound("mg_select_deselect");
        return;
    }
    if (_ptSelected == EPoint(float(c), float(r))) {
        _ptSelected = EPoint(-1, -1);
        PlaySound("mg_select_deselect");
        return;
    }
    // Swapping the slots swaps the home coordinates the two cells show; TestResolved then checks
    // whether every cell is home.
    std::swap(_vPieces[r][c], _vPieces[int(_ptSelected.y)][int(_ptSelected.x)]);
    _ptSelected = EPoint(-1, -1);
    TestResolved();
    PlaySound("mg_swap");
}

bool EMiniJeuJigsawBook::IsResolved() {
    for (int r = 0; r < _nRows; r++)
        for (int c = 0; c < _nColumns; c++)
            if (!IsHome(c, r)) return false;
    // The solved fade starts only on the first call that finds the board complete, so later checks
    // don't restart it.
    if (!_bSolved) {
        _bSolved = true;
        _lpSolvedCounter = std::make_unique<KEasedValue>();
        _lpSolvedCounter->start(0, 1, 0, 1500, K_EASE_LINEAR);
    }
    return true;
}

void EMiniJeuJigsawBook::Resolve() {
    ClearPieces();
    for (int r = 0; r < _nRows; r++)
        for (int c = 0; c < _nColumns; c++) _vPieces[r][c] = std::make_unique<EPoint>(float(c), float(r));
    // Putting every piece home makes IsResolved true; the game is marked resolved only while it is
    // in play and not yet resolved.
    if (_nState >= MINIJEU_STATE_PLAYING && _nState < MINIJEU_STATE_RESOLVED && IsResolved()) SetResolved();
}

bool EMiniJeuJigsawBook::GameHint(int nLevel) {
    ShowHint(nLevel);
    // A hint shrinks both sides by _nHintStep and cuts the same picture again, which deals the
    // whole board again and loses placed pieces: a step of 1 turns the book's 5 by 5 into 4 by 4,
    // with pieces a quarter of the picture wide.
    _nColumns -= _nHintStep;
    _nRows -= _nHintStep;
    CutPieces(_szPictureName, _nColumns, _nRows);
    return true;
}

void EMiniJeuJigsawBook::GameDraw() {
    if (_nState != MINIJEU_STATE_RESOLVED) {
        // The shadow is drawn 6 pixels left of the board, under the pieces.
        if (_lpDropShadow)
            _lpDropShadow->drawRegionBlendedFloat(0, 0, _lpDropShadow->getWidth(), _lpDropShadow->getHeight(),
                                                  _lpGrid->_fX - 6, _lpGrid->_fY, false, false);
        for (int r = 0; r < _nRows; r++)
            for (int c = 0; c < _nColumns; c++) {
                // Each cell draws the region of the picture that its piece's home names.
                const EPoint& home = *_vPieces[r][c];
                DrawPiece(home.x, home.y, float(c), float(r));
            }
        // The separators and the border are painted over the pieces, with the picture object as
        // the painter.
        _lpGrid->DrawLines(_lpPicture, 1);
    }
    // The scissors are still drawn at (-40, 0) after the board is hidden at resolution.
    if (_lpScissors)
        _lpScissors->drawRegionBlended(0, 0, _lpScissors->getWidth(), _lpScissors->getHeight(), -40, 0, false, false);
    DrawSolved();
}

void EMiniJeuJigsawBook::DrawPiece(float hc, float hr, float fc, float fr) {
    int c = int(fc), r = int(fr);
    EPoint p = _lpGrid->CellToPixel(c, r);
    float w = _fPieceWidth, h = _fPieceHeight;
    // The source region, one pixel wider and taller than a piece, is taken at the piece's home and
    // drawn at the cell's corner.
    _lpPicture->drawRegionBlendedFloat(hc * w, hr * h, hc * w + w + 1, hr * h + h + 1, p.x, p.y, false, false);
    if (hc == fc && hr == fr) {
        auto& lpCounter = _vPieceCounters[r][c];
        // The first frame a piece is drawn at home plays the sound and starts a one-second rise
        // from 0 to 0.4; the counter only moves here by the frame time, so it runs only while the
        // piece is drawn.
        if (!lpCounter) {
            PlaySound("mg_good");
            lpCounter = std::make_unique<KEasedValue>();
            lpCounter->start(0, 0.4f, 0, 1000, K_EASE_LINEAR);
        }
        float fVeil = 0.4f, fTick = 0, fZoom = 1;
        if (!lpCounter->isCompleted()) {
            lpCounter->move(SceneFrameTime());
            float v = lpCounter->getValue();
            fVeil = v;
            // The tick's alpha peaks at 1 halfway through, at v = 0.2, and is 0 at both ends: v =
            // 0.1 gives 1 - 0.5 = 0.5. The zoom sizes the tick to half a piece's width.
            fTick = 1 - std::fabs((v - 0.2f) * 5);
            fZoom = (w * 0.5f) / _lpOkPicture->getWidth();
        }
        // Once the rise is over, the veil stays at 0.4 and fTick at 0, so a home piece stays
        // darkened without a tick.
        _lpPicture->fillRect(p.x, p.y, p.x + w, p.y + h, 0, 0, 0, fVeil);
        if (fTick != 0) {
            float ow = _lpOkPicture->getWidth(), oh = _lpOkPicture->getHeight();
            float cx = p.x + w * 0.5f, cy = p.y + h * 0.5f;
            _lpOkPicture->drawRegionBlendedRotatedFloat(0, 0, ow, oh, cx - ow * 0.5f, cy - oh * 0.5f, 0, fZoom, fTick,
                                                        false, false, 0, 0);
        }
    }
    // The selected cell gets a translucent red tint.
    if (_ptSelected == EPoint(fc, fr)) _lpPicture->fillRect(p.x, p.y, p.x + w, p.y + h, 1.0f, 0.2f, 0.2f, 0.3f);
}

void EMiniJeuJigsawBook::DrawSolved() {
    if (!_bSolved || !_lpSolvedCounter) return;
    // The counter advances by the frame time only while the solved picture is drawn; its value v
    // is the picture's alpha.
    if (!_lpSolvedCounter->isCompleted()) _lpSolvedCounter->move(SceneFrameTime());
    float v = _lpSolvedCounter->getValue();
    float W = _lpPicture->getWidth(), H = _lpPicture->getHeight();
    float gx = _lpGrid->_fX, gy = _lpGrid->_fY;
    if (_nVariant == 0) {
        // The box variant draws the picture once, at the board's corner and at its own scale,
        // fading in by v.
        _lpPicture->drawRegionBlendedRotated(0, 0, W, H, int16_t(int(gx)), int16_t(int(gy)), 0, 1, v, false, false, 0, 0);
        return;
    }
    // The book's picture fades in over its board, filling the board's frame: gliding to the
    // middle of the play area and growing by a fifth, it lay over the panel's top and past the
    // board the player had just filled.
    _lpPicture->drawRegionStretched(0, 0, W, H, gx, gy, gx + _lpGrid->GetWidth(), gy + _lpGrid->GetHeight(), v, 0,
                                    false, false, 0, 0);
}
