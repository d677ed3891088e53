/*
 * Runs the treasure lock: four wheels, each showing a digit from 1 to 9, under a riddle. Each
 * click on a wheel advances it one step, and the game checks itself after every click. It is
 * solved when the wheels show _vCombination. A wheel keeps a value from 0 to 8 and shows that
 * value plus one, so the first wheel must hold 7 to show 8. The fonts are optional: if one fails
 * to load, the text drawn with it is skipped.
 */
#include "game/minigames/EMiniJeuTresor.h"

#include <string>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoaderGlobals.h"

EMiniJeuTresor::EMiniJeuTresor(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("TREASUREMG");
    SetMode(MINIJEU_MODE_AUTO);
    _nGameFlags |= 1;
    SetGameNumber(MINIJEU_TRESOR, 1);
    _lpBackground = GetPicture("ETresorBG", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    const char* szRiddle = lookUpString("ENIGME_TREASUREMG", nullptr);
    _szRiddle = szRiddle ? szRiddle : "";
    // The fonts are loaded only when SharedReady() is true, and GameDraw checks each one for null.
    if (SharedReady()) {
        {
            KScopedLock lock(Loader::_csFile);
            _lpDigitFont.reset(EFontBank::getFont("acmesa.ttf", _nDigitFontSize));
        }
        {
            KScopedLock lock(Loader::_csFile);
            _lpRiddleFont.reset(EFontBank::getFont("renaissance.ttf", 32));
        }
        if (_lpRiddleFont) {
            _lpRiddleFont->setColor(0, 0, 0, 0.8f);
            _lpRiddleFont->setLineSpacing(-4);
        }
    }
    _vCombination = {8, 4, 6, 2};
    _vWheel.assign(size_t(_nWheelCount), 0);
    _lpGrid = std::make_unique<EMiniJeuGrid>(0, _nWheelCount, 1, _fCellWidth, _fCellHeight, 0.0f, 78.0f);
    _lpGrid->_fX = 276, _lpGrid->_fY = 143;
    // "Well done!" between the wheels' digits and the riddle's plate.
    SetEndTitleArea({306, 215, 870, 455});
    Reset();
}

EMiniJeuTresor::~EMiniJeuTresor() = default;

void EMiniJeuTresor::Preload() {
    PreloadCommon();
    EImageBank::getImage("ETresorBG", "jpg", true, true, false, "pictures/");
    ESoundBank::getSound("mg_digit", false, true, false);
}

void EMiniJeuTresor::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    float x = EPointer::getX(), y = EPointer::getY();
    if (!_lpGrid->IsInside(x, y)) return;
    EPoint cell = _lpGrid->PixelToCell(x, y);
    // A click inside the grid but between cells is consumed without turning any wheel.
    if (cell.x < 0) {
        EPointer::ConsumeLeftClick();
        return;
    }
    PlaySound("mg_digit");
    int& wheel = _vWheel[size_t(int(cell.x))];
    // Wraps from 8 back to 0, so a wheel shows 9 and then 1.
    wheel = (wheel + 1) % 9;
    TestResolved();
}

void EMiniJeuTresor::GameDraw() {
    if (_lpRiddleFont) {
        _lpRiddleFont->setColor(1, 0, 0, 0.3f);
        // The riddle is drawn twice: first a faint red copy one pixel down and right, then the
        // black text over it.
        _lpRiddleFont->drawTextBox(_szRiddle.c_str(), 244, 880, 471, 2, 3, -1);
        _lpRiddleFont->setColor(0, 0, 0, 0.8f);
        _lpRiddleFont->drawTextBox(_szRiddle.c_str(), 243, 879, 470, 2, 3, -1);
    }
    if (!_lpDigitFont) return;
    for (int i = 0; i < _nWheelCount; i++) {
        EPoint tl = _lpGrid->CellToPixel(i, 0);
        std::string digit = std::to_string(_vWheel[size_t(i)] + 1);
        // Each digit is centred across its cell's width at the cell's top.
        _lpDigitFont->drawTextCentered(digit.c_str(), int(tl.x), int(tl.x + _fCellWidth), int(tl.y), 0);
    }
}

bool EMiniJeuTresor::IsResolved() {
    for (int i = 0; i < _nWheelCount; i++)
        if (_vWheel[size_t(i)] + 1 != _vCombination[size_t(i)]) return false;
    return true;
}

void EMiniJeuTresor::Resolve() {
    // Sets each wheel one below its combination digit, because the shown digit adds one.
    for (int i = 0; i < _nWheelCount; i++) _vWheel[size_t(i)] = _vCombination[size_t(i)] - 1;
}

bool EMiniJeuTresor::GameHint(int nLevel) {
    ShowHint(nLevel);
    // A hint is shown, then every wheel goes back to showing 1.
    Reset();
    return true;
}

void EMiniJeuTresor::GameReset() {
    for (int& wheel : _vWheel) wheel = 0;
}
