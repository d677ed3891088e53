/*
 * Runs one decimal digit selector: a digit drawn in a copied font, a plus button above it and a
 * minus button below. Measure sizes the column from the widest of the ten glyphs, so the buttons
 * do not shift as the value changes. It then calls SetPosition, which places the buttons from
 * those sizes. Check turns a click on the digit or plus into an increment and a click on minus
 * into a decrement, wrapping within 0 to 9.
 */
#include "game/minigames/EMiniJeuDigit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/assets/EFont.h"
#include "game/assets/EPointer.h"

EMiniJeuDigit::EMiniJeuDigit(const EFont* lpFont, float fScale, float fHeight) : _fScale(fScale) {
    if (lpFont) _lpFont = std::make_unique<EFont>(*lpFont);
    _lpPlus = EMiniJeuBase::GetPicture("mg_plant_addition_plus", "png");
    _lpMinus = EMiniJeuBase::GetPicture("mg_plant_addition_minus", "png");
    // With no font, the line height falls back to 32 and every glyph is 20 wide.
    _nLineHeight = _lpFont ? _lpFont->getLineHeight() : 32;
    _nDigitHeight = fHeight > 0 ? int(fHeight) : _nLineHeight;
    SetPosition(0, 0);
    Measure();
}

EMiniJeuDigit::~EMiniJeuDigit() = default;

int EMiniJeuDigit::glyphWidth(int nDigit) const {
    if (!_lpFont) return 20;
    unsigned int c = '0' + nDigit;
    // A glyph's width is its advance minus the font's spacing after it.
    return int(_lpFont->getCharAdvance(c, 0) - _lpFont->getCharSpacing(c));
}

void EMiniJeuDigit::Measure() {
    K_ASSERT(_nValue >= 0 && _nValue <= 9);
    _nWidestDigit = 0;
    for (int d = 0; d <= 9; d++) _nWidestDigit = std::max(_nWidestDigit, glyphWidth(d));
    _nButtonWidth = int(_lpPlus->getWidth() * _fScale);
    _nButtonHeight = int(_lpPlus->getHeight() * _fScale);
    _nDigitWidth = glyphWidth(_nValue);
    SetPosition(int(_fX), int(_fY));
}

void EMiniJeuDigit::SetPosition(int x, int y) {
    _fX = float(x), _fY = float(y);
    // cx and cy are half the difference between the unscaled and scaled button size. A picture 40
    // wide at scale 0.5 gives a 20 wide button and cx of 10, compensating for a draw that scales
    // about the picture's centre.
    float cx = (_lpPlus->getWidth() - _nButtonWidth) / 2, cy = (_lpPlus->getHeight() - _nButtonHeight) / 2;
    _fPlusX = _fMinusX = float((_nWidestDigit - _nButtonWidth) / 2) + x - cx;
    // The plus button sits _nMargin above the digit's top and the minus button _nMargin below the
    // line's bottom.
    _fPlusY = float(y + _nLineHeight - _nDigitHeight - _nMargin - _nButtonHeight) - cy;
    _fMinusY = float(y + _nLineHeight + _nMargin) - cy;
}

void EMiniJeuDigit::SetValue(int nValue) {
    K_ASSERT(nValue >= 0 && nValue <= 9);
    _nValue = nValue;
    _nDigitWidth = glyphWidth(nValue);
}

void EMiniJeuDigit::Check() {
    if (!EPointer::isLeftClicked()) return;
    float px = EPointer::getX(), py = EPointer::getY();
    // Check's hit areas mirror SetPosition's layout, but without the scale offsets.
    float bx = std::trunc(_fX + (_nWidestDigit - _nButtonWidth) / 2);
    float top = _fY + _nLineHeight - _nDigitHeight, bottom = _fY + _nLineHeight;
    bool bOnDigit = _fX <= px && px < _fX + _nWidestDigit && top <= py && py <= bottom;
    bool bInColumn = bx <= px && px < bx + _nButtonWidth;
    bool bOnPlus = bInColumn && top - _nMargin - _nButtonHeight <= py && py <= top - _nMargin;
    bool bOnMinus = bInColumn && bottom + _nMargin <= py && py <= bottom + _nMargin + _nButtonHeight;
    if (bOnDigit || bOnPlus) {
        Increment();
    } else if (bOnMinus) {
        // Decrement wraps: from 0, (0 + 9) % 10 gives 9.
        SetValue((_nValue + 9) % 10);
    } else {
        return;
    }
    EMiniJeuBase::PlaySound("mg_digit");
    EPointer::ConsumeLeftClick();
}

void EMiniJeuDigit::Draw() {
    auto button = [this](KGraphic* lpPicture, float x, float y) {
        lpPicture->drawRegionBlendedRotated(0, 0, lpPicture->getWidth(), lpPicture->getHeight(), int16_t(int(x)),
                                            int16_t(int(y)), 0, _fScale, 1, false, false, 0, 0);
    };
    button(_lpPlus, _fPlusX, _fPlusY);
    if (_lpFont) {
        std::string s(1, char('0' + _nValue));
        // The digit is centred within the widest glyph's column.
        _lpFont->drawTextF(s.c_str(), _fX + float((_nWidestDigit - _nDigitWidth - 1) / 2), std::trunc(_fY), 0, 1, -1);
    }
    button(_lpMinus, _fMinusX, _fMinusY);
}

float EMiniJeuDigit::GetWidth() const { return std::max(float(_nWidestDigit), _lpPlus->getWidth() * _fScale); }

float EMiniJeuDigit::GetLeft() const {
    float over = _lpPlus->getWidth() * _fScale - _nWidestDigit;
    // When the buttons are wider than the digits, the widget starts half the overhang left of _fX.
    return _fX - (over > 0 ? over / 2 : 0);
}
