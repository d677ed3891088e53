/*
 * Hides a pearl in a square board, precomputes every cell's ring distance to it at reset, and lets
 * each click dig one cell. A dug cell's value is negated so its clue stays readable, the pearl's
 * cell turns to 1 and asks for resolution, and the last miss fails the attempt and reveals the
 * pearl. Drawing reads the same board, fading the pearl in through _lpPearlFade and blinking the
 * wrong sign once the attempt has failed. A hint grants two more digs and starts over on a new
 * board.
 */
#include "game/minigames/EMiniJeuSearchgrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObject.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace {

const char* const kSearchgridPictures[] = {"ESearchgrid_digged1", "ESearchgrid_digged2", "ESearchgrid_pearl",
                                 "ESearchgrid_pearl_wrong"};

// Fonts are taken from the bank under the loader's file lock; a null font is returned as is and
// the drawing code skips it.
std::unique_ptr<EFont> blackFont(int nSize) {
    KScopedLock lock(Loader::_csFile);
    std::unique_ptr<EFont> lpFont(EFontBank::getFont("acmesa.ttf", nSize));
    if (lpFont) lpFont->setColor(0, 0, 0, 1);
    return lpFont;
}

// The % 9 keeps the result within 0 to 8 even if the product reaches 9.
int draw9() { return int(KMersenneTwister::nextFloat() * 9) % 9; }

}  // namespace

EMiniJeuSearchgrid::EMiniJeuSearchgrid(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("DIGITMG");
    SetMode(MINIJEU_MODE_AUTO);
    _nGameFlags |= 1;
    SetGameNumber(MINIJEU_SEARCHGRID, 1);
    _lpBackground = GetPicture("mg_searchgrid_bg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    if (SharedReady()) {
        _lpCounterFont = blackFont(30);
        _lpClueFont = blackFont(30);
    }
    _lpDigged1 = GetPicture(kSearchgridPictures[0], "png");
    _lpDigged2 = GetPicture(kSearchgridPictures[1], "png");
    _lpPearl = GetPicture(kSearchgridPictures[2], "png");
    _lpPearlWrong = GetPicture(kSearchgridPictures[3], "png");
    _vBoard.assign(size_t(_nSize), std::vector<int>(size_t(_nSize), 0));
    _lpGrid = std::make_unique<EMiniJeuGrid>(0, _nSize, _nSize, _lpDigged1->getWidth(), _lpDigged1->getHeight(), 4.0f,
                                             2.0f);
    _lpGrid->_fX = 250, _lpGrid->_fY = 32;
    Reset();
}

EMiniJeuSearchgrid::~EMiniJeuSearchgrid() = default;

void EMiniJeuSearchgrid::Preload() {
    PreloadCommon();
    EImageBank::getImage("mg_searchgrid_bg", "jpg", true, true, false, "pictures/");
    for (const char* szName : kSearchgridPictures) EImageBank::getImage(szName, "png", true, true, false, "pictures/");
    ESoundBank::getSound("mg_dig", false, true, false);
    ESoundBank::getSound("mg_good", false, true, false);
}

void EMiniJeuSearchgrid::setDigsLeft(int n) {
    _nDigsLeft = n;
    _szDigsLeft = std::to_string(n);
}

void EMiniJeuSearchgrid::GameReset() {
    int nRow = draw9();
    int nColumn = draw9();
    _ptPearl = EPoint(float(nColumn), float(nRow));
    setDigsLeft(_nDigsAllowed);
    // Clearing first matters because the ring loop fills only cells still 0: with the pearl at row
    // 4, column 4, the cell at row 2, column 7 is first reached at d 3 and keeps 3.
    for (auto& row : _vBoard) std::fill(row.begin(), row.end(), 0);
    // Ring d around the pearl: the larger of the column and row distances.
    for (int d = 1; d <= _nSize; d++)
        for (int r = std::max(0, nRow - d); r <= std::min(_nSize - 1, nRow + d); r++)
            for (int c = std::max(0, nColumn - d); c <= std::min(_nSize - 1, nColumn + d); c++)
                if (_vBoard[size_t(r)][size_t(c)] == 0) _vBoard[size_t(r)][size_t(c)] = d;
    // The d 1 ring covered the pearl's own cell too, so it is set back to 0, hidden.
    PearlCell() = 0;
    _lpPearlFade.reset();
    _fWrongTime = -1;
}

void EMiniJeuSearchgrid::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    float x = EPointer::getX(), y = EPointer::getY();
    if (!_lpGrid->IsInside(x, y)) return;
    EPoint cell = _lpGrid->PixelToCell(x, y);
    if (cell.x < 0) return;
    int& value = _vBoard[size_t(cell.y)][size_t(cell.x)];
    // A negative value is a hole already dug; clicking it costs no dig.
    if (value < 0) return;
    EPointer::ConsumeLeftClick();
    // The dig is spent before the pearl test, so finding it with the last dig still wins: only a
    // miss checks for zero.
    setDigsLeft(_nDigsLeft - 1);
    if (cell == _ptPearl) {
        value = 1;
        TestResolved();
        PlaySound("mg_dig");
        PlaySound("mg_good");
        return;
    }
    // A miss at ring 3 stores -3, drawn later as the clue 3.
    value = -value;
    PlaySound("mg_dig");
    if (_nDigsLeft == 0) {
        // Out of digs: the attempt fails and the pearl shows under a blinking sign.
        _fWrongTime = 0;
        _nState = MINIJEU_STATE_FAILED;
        _lpPearlFade = std::make_unique<KEasedValue>();
        _lpPearlFade->start(0, 1, 0, 500, K_EASE_LINEAR);
        PearlCell() = 1;
    }
}

void EMiniJeuSearchgrid::GameDraw() {
    double dt = SceneFrameTime();
    float w = _lpGrid->GetWidth(), h = _lpGrid->GetHeight();
    int cx = int(_lpGrid->_fX + w / 2 - 10), by = int(_lpGrid->_fY + h + 45);
    if (_lpCounterFont) {
        std::string allowed = "/";
        allowed += std::to_string(_nDigsAllowed);
        _lpCounterFont->drawTextRight(_szDigsLeft.c_str(), cx, by, 0);
        _lpCounterFont->drawText(allowed.c_str(), cx, by, 0, -1);
    }
    float a = 0;
    if (_lpPearlFade) {
        if (!_lpPearlFade->isCompleted()) _lpPearlFade->move(dt);
        a = _lpPearlFade->getValue();
    }
    for (int r = 0; r < _nSize; r++)
        for (int c = 0; c < _nSize; c++) drawCell(c, r, a, dt);
}

void EMiniJeuSearchgrid::drawCell(int c, int r, float fPearlAlpha, double dt) {
    int value = _vBoard[size_t(r)][size_t(c)];
    if (EPoint(float(c), float(r)) == _ptPearl && value == 1) {
        _lpGrid->DrawInCell(_lpPearl, c, r, false, fPearlAlpha);
        if (_fWrongTime >= 0) {
            _fWrongTime += float(dt);
            // With the sine's argument near π after 400 units of frame time, the sign shows for
            // the first 400 of every 800, faded with the pearl.
            float fBlink = fPearlAlpha * std::sin(_fWrongTime * 0.0025f * 3.14116f);
            if (fBlink > 0) _lpGrid->DrawInCell(_lpPearlWrong, c, r, false, fBlink);
        }
        return;
    }
    if (value >= 0) return;
    // The first hole picture goes only where column and row are both even, such as (0, 0) or (2,
    // 4); every other hole uses the second.
    KGraphic* lpDug = (c % 2) + (r % 2) == 0 ? _lpDigged1 : _lpDigged2;
    _lpGrid->DrawInCell(lpDug, c, r, false, 1);
    if (!_lpClueFont) return;
    EPoint tl = _lpGrid->CellToPixel(c, r);
    std::string clue = std::to_string(-value);
    // The clue large in the hole's upper part, clear of the hole's own word at its bottom.
    _lpClueFont->drawTextCentered(clue.c_str(), int(tl.x), int(tl.x + _lpDigged1->getWidth()), int(tl.y) + 1, 0);
}

// Each call that returns true restarts the pearl's fade-in over _fEndDuration.
bool EMiniJeuSearchgrid::IsResolved() {
    if (PearlCell() != 1) return false;
    _lpPearlFade = std::make_unique<KEasedValue>();
    _lpPearlFade->start(0, 1, 0, _fEndDuration, K_EASE_OUT);
    return true;
}

void EMiniJeuSearchgrid::Resolve() { PearlCell() = 1; }

bool EMiniJeuSearchgrid::GameHint(int nLevel) {
    ShowHint(nLevel);
    // GameReset refills the count from _nDigsAllowed, so after one hint a board offers 8 digs
    // instead of 6.
    _nDigsAllowed += 2;
    Reset();
    return true;
}
