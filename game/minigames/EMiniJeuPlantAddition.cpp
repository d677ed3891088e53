/*
 * Builds the plant sum puzzle. drawPlants takes four distinct pictures from a pool of eight and
 * gives them distinct values from 1 to 8. computeSums adds these values along kLayout's rows and
 * columns, and two grids place the board above a row of four number boxes. GameCheck changes a
 * box's digit with its plus and minus buttons, GameDraw shows the boxes and the board with its
 * sums, and IsResolved compares the boxes with the values. Each hint locks one more box, from left
 * to right, to its correct value.
 */
#include "game/minigames/EMiniJeuPlantAddition.h"

#include <algorithm>
#include <string>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoaderGlobals.h"

const char* const EMiniJeuPlantAddition::kPlantNames[8] = {
    "mg_plant_addition_aneth",   "mg_plant_addition_cerfeuil",      "mg_plant_addition_fenouil",
    "mg_plant_addition_garlic",  "mg_plant_addition_ginkgo",        "mg_plant_addition_millepertuis",
    "mg_plant_addition_pavot",   "mg_plant_addition_rue"};
// Plant index for each board cell: plant 0 fills two cells of the diagonal, plant 1 two cells of
// the top row, plant 2 three cells and plant 3 two.
const int EMiniJeuPlantAddition::kLayout[kBoardSize][kBoardSize] = {{0, 1, 1}, {2, 0, 3}, {3, 2, 2}};

namespace {

// A draw in 0..n-1 from the game's generator.
int drawBelow(int n) { return int(KMersenneTwister::nextFloat() * n) % n; }

void drawWhole(KGraphic* lpPicture, float x, float y) {
    lpPicture->drawRegionBlended(0, 0, lpPicture->getWidth(), lpPicture->getHeight(), int16_t(x), int16_t(y), false,
                                 false);
}

bool inSquare(float px, float py, const EPoint& corner, float size) {
    return px >= corner.x && px <= corner.x + size && py >= corner.y && py <= corner.y + size;
}

}  // namespace

EMiniJeuPlantAddition::EMiniJeuPlantAddition(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("PLANTADDITION");
    SetMode(MINIJEU_MODE_SUBMIT);
    SetGameNumber(21, 1);
    _lpBackground = GetPicture("mg_plant_addition_bg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    // Fonts load under the loader's file lock, and only once shared resources are ready; without
    // the fonts, no digits or sums are drawn.
    if (SharedReady()) {
        KScopedLock lock(Loader::_csFile);
        _lpSumFont.reset(EFontBank::getFont("NITECLUB.TTF", 46));
        if (_lpSumFont) _lpSumFont->setColor(1, 1, 1, 1);
        _lpDigitFont.reset(EFontBank::getFont("NITECLUB.TTF", 45));
        if (_lpDigitFont) _lpDigitFont->setColor(0, 0, 0, 1);
    }
    _lpBox = GetPicture("mg_plant_addition_case_distrib", "png");
    _lpPlus = GetPicture("mg_plant_addition_plus", "png");
    _lpMinus = GetPicture("mg_plant_addition_minus", "png");
    for (const char* szName : kPlantNames) _vPlantPool.push_back(GetPicture(szName, "png"));
    drawPlants();
    computeSums();
    float w = _vPlants[0]->getWidth(), h = _vPlants[0]->getHeight();
    _lpBoardGrid = std::make_unique<EMiniJeuGrid>(0, kBoardSize, kBoardSize, w, h, 0, 11);
    // The board is centred on the 1024-pixel screen and shifted 5 pixels right; the number boxes
    // sit 55 pixels below its bottom edge.
    _lpBoardGrid->_fX = float(int((1024 - _lpBoardGrid->GetWidth()) / 2 + 5));
    _lpBoardGrid->_fY = 104;
    _lpDigitGrid = std::make_unique<EMiniJeuGrid>(0, kPlantCount, 1, _lpBox->getWidth(), _lpBox->getHeight(), 0, 11);
    _lpDigitGrid->_fX = float(int((1024 - _lpDigitGrid->GetWidth()) / 2));
    _lpDigitGrid->_fY = _lpBoardGrid->_fY + _lpBoardGrid->GetHeight() + 55;
    _vDigits.assign(kPlantCount, 0);
    // "Well done!" on the garden, left of the beds and their sums, above the plants' dials.
    SetEndTitleArea({160, 110, 400, 330});
    GameReset();
}

EMiniJeuPlantAddition::~EMiniJeuPlantAddition() = default;

void EMiniJeuPlantAddition::Preload() {
    PreloadCommon();
    EImageBank::getImage("mg_plant_addition_bg", "jpg", true, true, false, "pictures/");
    for (const char* szName : {"mg_plant_addition_case_distrib", "mg_plant_addition_plus", "mg_plant_addition_minus"})
        EImageBank::getImage(szName, "png", true, true, false, "pictures/");
    for (const char* szName : kPlantNames) EImageBank::getImage(szName, "png", true, true, false, "pictures/");
    ESoundBank::getSound("mg_digit", false, true, false);
}

// Four plants out of the pool, each with its own value from 1 to 8.
void EMiniJeuPlantAddition::drawPlants() {
    for (int i = 0; i < kPlantCount; i++) {
        // The drawn picture is replaced by the pool's last one and the pool shrinks, so no plant
        // is taken twice.
        int k = drawBelow(int(_vPlantPool.size()));
        _vPlants.push_back(_vPlantPool[k]);
        _vPlantPool[k] = _vPlantPool.back();
        _vPlantPool.pop_back();
        int v;
        // A value is drawn again until it is unused; with at most three already taken, each draw
        // fails at worst three times in eight.
        do v = drawBelow(8) + 1;
        while (std::find(_vValues.begin(), _vValues.end(), v) != _vValues.end());
        _vValues.push_back(v);
    }
}

void EMiniJeuPlantAddition::computeSums() {
    _vRowSums.assign(kBoardSize, 0);
    _vColumnSums.assign(kBoardSize, 0);
    for (int r = 0; r < kBoardSize; r++)
        for (int c = 0; c < kBoardSize; c++) {
            // Example: values 3, 5, 2, 7 give row 0 = 3 + 5 + 5 = 13 and column 0 = 3 + 2 + 7 =
            // 12.
            _vRowSums[r] += _vValues[kLayout[r][c]];
            _vColumnSums[c] += _vValues[kLayout[r][c]];
        }
}

void EMiniJeuPlantAddition::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    float x = EPointer::getX(), y = EPointer::getY();
    if (!_lpDigitGrid->IsInside(x, y)) return;
    EPoint cell = _lpDigitGrid->PixelToCell(x, y);
    int k = int(cell.x);
    // Boxes below _nRevealed hold a revealed value and take no clicks.
    if (k < 0 || k >= kPlantCount || k < _nRevealed) return;
    EPoint box = _lpDigitGrid->CellToPixel(k, 0);
    // Buttons are tested in the box's own coordinates, as 32-pixel squares at (100, 28) for plus
    // and (100, 114) for minus.
    float px = x - box.x, py = y - box.y;
    if (inSquare(px, py, _ptPlus, kButtonSize)) {
        // Digits wrap over 0..8: plus after 8 gives 0 (shown as 9, then 1), and minus, which adds
        // 8 modulo 9, turns 0 into 8.
        _vDigits[k] = (_vDigits[k] + 1) % 9;
    } else if (inSquare(px, py, _ptMinus, kButtonSize)) {
        _vDigits[k] = (_vDigits[k] + 8) % 9;
    } else {
        return;
    }
    EPointer::ConsumeClick();
    PlaySound("mg_digit");
}

void EMiniJeuPlantAddition::GameDraw() {
    drawBoxes();
    drawBoard();
}

void EMiniJeuPlantAddition::drawBoxes() {
    for (int k = 0; k < kPlantCount; k++) {
        EPoint p = _lpDigitGrid->CellToPixel(k, 0);
        drawWhole(_lpBox, p.x, p.y);
        // The plant is drawn clipped to the size of the box picture, 16 pixels right and 48 pixels
        // down inside the box.
        _vPlants[k]->drawRegionBlended(0, 0, _lpBox->getWidth(), _lpBox->getHeight(), int16_t(p.x + 16),
                                       int16_t(p.y + 48), false, false);
        if (_lpDigitFont) {
            std::string digit = std::to_string(_vDigits[k] + 1);
            _lpDigitFont->drawText(digit.c_str(), int(p.x + 110), int(p.y + 66), 0, -1);
        }
        // Revealed boxes keep their digit but lose their buttons.
        if (k < _nRevealed) continue;
        drawWhole(_lpMinus, p.x + _ptMinus.x, p.y + _ptMinus.y);
        drawWhole(_lpPlus, p.x + _ptPlus.x, p.y + _ptPlus.y);
    }
}

void EMiniJeuPlantAddition::drawBoard() {
    EPoint tl, br;
    // The bottom-right corner of the last cell places the row sums to the right of the board and
    // the column sums below it.
    _lpBoardGrid->GetCellRect(kBoardSize - 1, kBoardSize - 1, tl, br);
    float fPlantWidth = _vPlants[0]->getWidth();
    for (int i = 0; i < kBoardSize; i++) {
        for (int c = 0; c < kBoardSize; c++) {
            EPoint p = _lpBoardGrid->CellToPixel(c, i);
            drawWhole(_vPlants[kLayout[i][c]], p.x, p.y);
        }
        if (!_lpSumFont) continue;
        // i serves as both the row and the column index, so one pass draws the three row sums and
        // the three column sums.
        std::string row = std::to_string(_vRowSums[i]), column = std::to_string(_vColumnSums[i]);
        float fRowTop = _lpBoardGrid->CellToPixel(0, i).y, fColumnLeft = _lpBoardGrid->CellToPixel(i, 0).x;
        _lpSumFont->drawText(row.c_str(), int(br.x + 8), int(fRowTop), 0, -1);
        _lpSumFont->drawTextCentered(column.c_str(), int(fColumnLeft), int(fColumnLeft + fPlantWidth), int(br.y + 5),
                                     0);
    }
}

bool EMiniJeuPlantAddition::IsResolved() {
    // Revealed boxes already hold their values from GameReset, so only the others are compared.
    for (int i = _nRevealed; i < kPlantCount; i++)
        if (_vDigits[i] + 1 != _vValues[i]) return false;
    return true;
}

void EMiniJeuPlantAddition::Resolve() {
    for (int i = 0; i < kPlantCount; i++) _vDigits[i] = _vValues[i] - 1;
}

bool EMiniJeuPlantAddition::GameHint(int nLevel) {
    // Each hint reveals one more box, up to all four. Reset then sets the revealed boxes to their
    // values and clears the others to 0, which shows as 1.
    _nRevealed = std::min(_nRevealed + 1, kPlantCount);
    ShowHint(nLevel);
    Reset();
    return true;
}

void EMiniJeuPlantAddition::GameReset() {
    for (int i = 0; i < kPlantCount; i++) _vDigits[i] = i < _nRevealed ? _vValues[i] - 1 : 0;
}
