/*
 * The counting puzzle runs in submit mode. It builds a 4×4×4 pile of cubes from a string table
 * picked by hint level, and draws it isometrically in two colours that alternate by row. Below the
 * pile, the question is laid out beside tens and units digit spinners. IsResolved compares the
 * spinners' two-digit value with the number of cubes in the pile.
 */
#include "game/minigames/EMiniJeuCubes.h"

#include <cmath>
#include <cstring>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"

namespace {

// GameReset draws two distinct indices into these pictures.
const char* const kCubeNames[4] = {"mg_cube_yellow", "mg_cube_blue", "mg_cube_green", "mg_cube_red"};

// The piles by hint level: for each height level, the rows j of the four k values.
const char* const kPiles[3][4] = {
    {"1111111111111100", "1110111111110100", "1110111110000000", "1110011000000000"},
    {"1111111111111100", "1111111111110100", "1111111111100100", "1110111000000000"},
    {"1111111111111100", "1111111111111100", "1111111111100000", "1110111000000000"},
};

// A choice among n that shapes the puzzle.
int shapeDraw(int n) { return int(KMersenneTwister::nextFloat() * n) % n; }

}  // namespace

EMiniJeuCubes::EMiniJeuCubes(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("CUBES");
    SetMode(MINIJEU_MODE_SUBMIT);
    _lpBackground = GetPicture("mg_cubes_bg", "jpg");
    SetGameNumber(MINIJEU_CUBES, 1);
    for (int i = 0; i < 4; i++) _lpCubes[i] = GetPicture(kCubeNames[i], "png");
    const char* szQuestion = lookUpString("QUERY_CUBES", nullptr);
    // The question is cut to 255 characters; a missing string leaves it empty.
    _szQuestion = std::string(szQuestion ? szQuestion : "").substr(0, 255);
    std::unique_ptr<EFont> lpCounter;
    // Fonts load only when SharedReady. A null text font means no question is drawn and layout
    // lays it out with zero size.
    if (SharedReady()) {
        lpCounter.reset(EFontBank::getBitmapFont("tahomacounter40-0", -1));
        if (lpCounter) lpCounter->setColor(1, 1, 1, 1);
        _lpTextFont.reset(EFontBank::getFont("tahoma.ttf", 40));
        if (_lpTextFont) _lpTextFont->setColor(1, 1, 1, 1);
    }
    _lpTens = std::make_unique<EMiniJeuDigit>(lpCounter.get(), 0.7f, 32);
    _lpUnits = std::make_unique<EMiniJeuDigit>(lpCounter.get(), 0.7f, 32);
    // "Well done!" on the pile, above the question's plate.
    SetEndTitleArea({320, 200, 760, 470});
    Reset();
}

EMiniJeuCubes::~EMiniJeuCubes() = default;

void EMiniJeuCubes::Preload() {
    PreloadCommon();
    EImageBank::getImage("mg_cubes_bg", "jpg", true, true, false, "pictures/");
    for (const char* szName : kCubeNames) EImageBank::getImage(szName, "png", true, true, false, "pictures/");
}

void EMiniJeuCubes::BuildPile() {
    // Hint levels above 2 reuse the last pile. Height i reads character j*4+k of its string, so
    // level 0's bottom layer "1111111111111100" holds 14 cubes.
    int nLevel = _nHintLevel < 2 ? _nHintLevel : 2;
    _nCount = 0;
    for (int i = 0; i < kSize; i++)
        for (int j = 0; j < kSize; j++)
            for (int k = 0; k < kSize; k++) {
                _nPile[i][j][k] = kPiles[nLevel][i][j * kSize + k] == '1' ? 1 : 0;
                _nCount += _nPile[i][j][k];
            }
    // The pile's bounds use the first colour's picture size and the same 46/54/64/17 steps as
    // GameDraw. layout places the text below _fBottom.
    float w = _lpFirstColour->getWidth(), h = _lpFirstColour->getHeight();
    _fX0 = _fOriginX - 46, _fY0 = _fOriginY - 64;
    _fLeft = _fX0 + 4 * -54.0f;
    _fTop = _fY0 + 3 * -64.0f;
    _fRight = _fX0 + w + 4 * 46.0f;
    _fBottom = _fY0 + h + 4 * 17.0f + 4 * 17.0f;
}

void EMiniJeuCubes::GameReset() {
    // Redraws the second colour until it differs from the first.
    int nFirst = shapeDraw(4), nSecond;
    do nSecond = shapeDraw(4);
    while (nSecond == nFirst);
    _lpFirstColour = _lpCubes[nFirst];
    _lpSecondColour = _lpCubes[nSecond];
    std::memset(_nPile, 0, sizeof(_nPile));
    _nAnswer = 0;
    BuildPile();
    layout();
}

// Wraps the question to 500 minus the two digits and a 15-pixel gap, then centres text, gap, tens
// and units as one block. If the text is taller than a digit, for example 90 against 60, the text
// starts at _fBottom and the digits sit 15 lower, centred on it. Otherwise the digits start at
// _fBottom and the text aligns with their top.
void EMiniJeuCubes::layout() {
    float dw = _lpTens->GetWidth();
    float tw = 0, th = 0;
    int nWrap = int(500 - (2 * dw + 15));
    if (_lpTextFont) {
        tw = float(_lpTextFont->getTextBoxWidth(_szQuestion.c_str(), 0, nWrap, 0, 2, 0, -1));
        th = float(_lpTextFont->getTextBoxHeight(_szQuestion.c_str(), 0, nWrap, 0, 2, 0, -1));
    }
    _fTextLeft = (_nPlayAreaWidth - (2 * dw + tw + 15)) / 2;
    _fTextRight = _fTextLeft + tw;
    float dh = float(_lpTens->_nDigitHeight);
    int xTens = int(_fTextRight + 15), xUnits = int(_fTextRight + 15 + dw);
    if (dh < th) {
        _fTextTop = _fBottom;
        int y = int(_fBottom + (th - dh) / 2);
        _lpTens->SetPosition(xTens, y);
        _lpUnits->SetPosition(xUnits, y);
    } else {
        _lpTens->SetPosition(xTens, int(_fBottom));
        _lpUnits->SetPosition(xUnits, int(_fBottom));
        _fTextTop = _lpTens->GetDigitTop();
    }
}

void EMiniJeuCubes::GameCheck() {
    _lpTens->Check();
    _lpUnits->Check();
}

void EMiniJeuCubes::GameDraw() {
    for (int i = 0; i < kSize; i++) {
        KGraphic* lpColour = _lpFirstColour;
        for (int j = 0; j < kSize; j++) {
            for (int k = 0; k < kSize; k++) {
                if (!_nPile[i][j][k]) continue;
                // A step in k moves 46 right and 17 down, a step in j 54 left and 17 down, and a
                // step in i 64 up. Later cubes are drawn over earlier ones.
                int x = int(_fX0 + 46 * k - 54 * j), y = int(_fY0 + 17 * k + 17 * j - 64 * i);
                lpColour->drawRegionBlended(0, 0, lpColour->getWidth(), lpColour->getHeight(), int16_t(x),
                                            int16_t(y), false, false);
            }
            // The colour flips on each j row and restarts at the first colour for each layer.
            lpColour = lpColour == _lpFirstColour ? _lpSecondColour : _lpFirstColour;
        }
    }
    if (_lpTextFont)
        _lpTextFont->drawTextBox(_szQuestion.c_str(), int(_fTextLeft), int(_fTextRight), int(_fTextTop), 2, 0, -1);
    _lpTens->Draw();
    _lpUnits->Draw();
}

bool EMiniJeuCubes::IsResolved() {
    // Tens 3 and units 9 give 39.
    _nAnswer = 10 * _lpTens->GetValue() + _lpUnits->GetValue();
    return _nAnswer == _nCount;
}

// Sets the spinners to the count's digits. A pile holds at most 64 cubes, so two digits suffice.
void EMiniJeuCubes::Resolve() {
    _lpTens->SetValue(_nCount / 10);
    _lpUnits->SetValue(_nCount % 10);
}

bool EMiniJeuCubes::GameHint(int nLevel) {
    ShowHint(nLevel);
    Reset();
    return true;
}
