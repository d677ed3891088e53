/*
 * Stores a line's text id and colour; a colour change is also pushed onto the line's text object
 * when it has one, so a line already drawn changes colour at once.
 */
#include "game/player/ETextLine.h"

#include "game/player/EFancyString.h"

ETextLine::ETextLine() = default;

ETextLine::~ETextLine() = default;

void ETextLine::SetText(const char* szTextId) { _szTextId = szTextId ? szTextId : ""; }

void ETextLine::SetColor(float r, float g, float b) {
    _fRed = r, _fGreen = g, _fBlue = b;
    if (!_lpText) return;
    _lpText->_fRed = r, _lpText->_fGreen = g, _lpText->_fBlue = b;
}
