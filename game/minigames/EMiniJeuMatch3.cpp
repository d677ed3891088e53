/*
 * Runs the match-three board inside the mini-game frame. The constructor loads the five symbol
 * pictures, the rotating clouds and, when the banks are running, the torches; makeGrid then makes
 * a fresh grid sized from the first symbol before each board build, whether random or from a
 * layout. GameCheck passes clicks to the parts held by the board, and GameDraw draws the scenery,
 * advances the board, draws the pulsing line and tests for a win every frame. The game is won once
 * every row above the line is empty.
 */
#include "game/minigames/EMiniJeuMatch3.h"

#include <cmath>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObject.h"

namespace {

// The picture list in kind order; the first picture's size sets the cell size of every grid.
const char* const kSymbols[] = {"mg_match3_symb01", "mg_match3_symb02", "mg_match3_symb03", "mg_match3_symb04",
                                "mg_match3_symb05"};

}  // namespace

EMiniJeuMatch3::EMiniJeuMatch3(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("MATCH3");
    SetMode(MINIJEU_MODE_AUTO);
    SetGameNumber(25, 1);
    for (const char* szName : kSymbols) _vSymbolPictures.push_back(GetPicture(szName, "png"));
    _lpBgPicture = GetPicture("mg_match3_bg", "png");
    KGraphic* lpClouds = GetPicture("mg_match3_clouds", "png");
    float h = lpClouds->getHeight();
    // The position comes from the picture's height: with h = 600 the image sits at x = 212, y =
    // -300, so its upper half lies above the screen.
    _lpClouds = std::make_unique<ESmartImage>(lpClouds, (1024 - h) / 2, -h / 2, 1, true, false, 0);
    // One full turn, 0 to 360 degrees, at a constant speed over 30000 ms; Rotate starts the first
    // turn and GameDrawScenery starts each later one.
    _lpClouds->setAngle1(0), _lpClouds->setAngle2(360);
    _lpClouds->setRotationTime(30000);
    _lpClouds->setRotationCurve(K_EASE_LINEAR);
    _lpClouds->Rotate(true, 1);
    // The torches are picture sequences of the bank: only with the game's banks running.
    if (SharedReady()) {
        _lpTorchLeft = std::make_unique<ESmartImage>("torch_anim", 93, 211, true, false, 0, true, 24);
        _lpTorchRight = std::make_unique<ESmartImage>("torch_anim", 831, 44, true, false, 0, true, 24);
        _lpTorchLeft->Play();
        _lpTorchRight->Play();
    }
    Reset();
}

EMiniJeuMatch3::~EMiniJeuMatch3() = default;

void EMiniJeuMatch3::Preload() {
    PreloadCommon();
    // The same picture and sound names the constructor and the board use, loaded ahead through the
    // banks.
    for (const char* szName : kSymbols) EImageBank::getImage(szName, "png", true, true, false, "pictures/");
    for (const char* szName : {"mg_match3_bg", "mg_match3_clouds"})
        EImageBank::getImage(szName, "png", true, true, false, "pictures/");
    ESoundBank::getSound("mg_match3_explode", false, true, false);
    ESoundBank::getSound("mg_match3_fall", false, true, false);
}

void EMiniJeuMatch3::makeGrid() {
    // The board is cleared before the old grid is replaced, since its parts refer to that grid.
    _lpBoard->ClearBoard();
    float w = _vSymbolPictures[0]->getWidth(), h = _vSymbolPictures[0]->getHeight();
    _lpGrid = std::make_unique<EMiniJeuGrid>(0, _nColumns, _nRows, w, h, 2, 1);
    // Centred across the play area: a 300 px wide grid in a 1024 px area gets x = 362.
    _lpGrid->_fX = (_nPlayAreaWidth - _lpGrid->GetWidth()) / 2;
    _lpGrid->_fY = 3;
}

void EMiniJeuMatch3::GameReset() {
    makeGrid();
    _lpBoard->BuildBoard(_lpGrid.get(), _vSymbolPictures);
}

void EMiniJeuMatch3::LoadLayout(const std::vector<std::string>& layout) {
    makeGrid();
    _lpBoard->BuildBoard(_lpGrid.get(), _vSymbolPictures, layout);
}

void EMiniJeuMatch3::GameCheck() {
    if (EPointer::isLeftClicked()) {
        if (!_lpGrid->IsMouseInside()) return;
        EPoint cell = _lpGrid->MouseToCell();
        // MouseToCell gives fractional cell coordinates, hence the truncation; PartAt gives null
        // on an empty cell, and then the click does nothing.
        if (EMatch3Part* lpPart = _lpBoard->PartAt(std::trunc(cell.x), std::trunc(cell.y))) lpPart->Check();
    } else if (EPointer::isReleased(0) && _lpBoard->_lpSelected) {
        _lpBoard->_lpSelected->Check();
    }
}

// The turning clouds, the frame and the torches: the game's own background.
void EMiniJeuMatch3::GameDrawScenery() {
    _lpClouds->Draw();
    if (!_lpClouds->isRotating()) _lpClouds->Rotate(true, 1);  // the next turn
    _lpBgPicture->drawRegionBlended(0, 0, _lpBgPicture->getWidth(), _lpBgPicture->getHeight(), 0, 0, false, false);
    if (_lpTorchLeft) _lpTorchLeft->Draw();
    if (_lpTorchRight) _lpTorchRight->Draw();
}

void EMiniJeuMatch3::GameDraw() {
    GameDrawScenery();
    // The board is updated after the scenery so the symbols lie over it, the line is drawn over
    // the symbols, and the win test sees this frame's board.
    _lpBoard->UpdateBoard();
    drawLine();
    TestResolved();
}

void EMiniJeuMatch3::drawLine() {
    _fLineTime += float(SceneFrameTime());
    // The alpha pulses between 0 and 1 about once a second: 0 at t = 0, close to 1 at t = 500 ms.
    float a = std::fabs(std::sin(_fLineTime * 0.001f * 3.14116f));
    // The line lies on the top edge of row _nRows - _nAllowedRows: row 9 of 11 with two allowed
    // rows, so only the bottom two rows lie below it.
    EPoint p = _lpGrid->CellToPixel(0, _nRows - _nAllowedRows);
    float w = _lpGrid->GetWidth();
    _lpBgPicture->drawLine(p.x - 5, p.y, p.x + w + 5, p.y, 1, 0, 0, a);
    _lpBgPicture->drawLine(p.x - 5, p.y + 1, p.x + w + 5, p.y + 1, 1, 0, 0, a);
}

bool EMiniJeuMatch3::IsResolved() {
    // The column count is taken from the first row; an empty board has no rows to scan and counts
    // as won.
    int nColumns = _lpBoard->_board.empty() ? 0 : int(_lpBoard->_board[0].size());
    for (int r = 0; r < _nRows - _nAllowedRows && r < int(_lpBoard->_board.size()); r++)
        for (int c = 0; c < nColumns; c++)
            if (_lpBoard->_board[r][c]) return false;
    return true;
}

void EMiniJeuMatch3::Resolve() {
    // Every part still above the line explodes; the parts below it are left in place.
    for (int r = 0; r < _nRows - _nAllowedRows && r < int(_lpBoard->_board.size()); r++)
        for (auto& lpPart : _lpBoard->_board[r])
            if (lpPart) lpPart->ExplodeNow();
}

bool EMiniJeuMatch3::GameHint(int nLevel) {
    // The first hint allows 3 rows and any later hint 4, moving the line up, and Reset then builds
    // a new board for it.
    _nAllowedRows = nLevel == MINIJEU_HINT_FIRST ? 3 : 4;
    ShowHint(nLevel);
    Reset();
    return true;
}
