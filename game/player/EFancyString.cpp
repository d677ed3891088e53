/*
 * Implements the plain fancy string, which holds its own copy of the text and draws it through a
 * borrowed face. Draw calls the virtual Update and DrawText, so the multi-line and revealing kinds
 * change only those hooks.
 */
#include "game/player/EFancyString.h"

#include <cstring>
#include <new>

#include "engine/core/KPlatform.h"
#include "engine/render/KTextFace.h"

EFancyString::EFancyString(KTextFace* lpFace, const char* szText, float x, float y, float fBlend, float r, float g,
                           float b)
    : _fX(x), _fY(y), _lpFace(lpFace), _fRed(r), _fGreen(g), _fBlue(b), _fBlend(fBlend) {
    // A null text becomes an empty one.
    if (!szText) szText = "";
    const size_t nLength = std::strlen(szText);
    _szText.reset(new (std::nothrow) char[nLength + 1]);
    K_ASSERT(_szText != nullptr);
    std::memcpy(_szText.get(), szText, nLength + 1);
}

EFancyString::~EFancyString() = default;

// No face: height and width read 0.
float EFancyString::GetHeight() { return _lpFace ? static_cast<float>(_lpFace->getLineHeight()) : 0; }

float EFancyString::GetWidth() { return _lpFace ? _lpFace->getTextWidth(text(), 0, 1, -1) : 0; }

void EFancyString::Update() {}

void EFancyString::DrawText() {
    if (_lpFace) _lpFace->drawTextF(text(), _fX, _fY, 0, 1, -1);
}

void EFancyString::Draw() {
    Update();
    if (!_lpFace) return;
    if (_bOutline) {
        _lpFace->setOpacity(_fBlend);
        _lpFace->setDrawColor(0, 0, 0, _fBlend * 0.125f);
        const float x = _fX, y = _fY;
        // A 5 by 5 grid of offsets from -2 to 2, the centre included, each in black at an eighth
        // of the blend (0.125 at blend 1); the corner is shifted because DrawText reads _fX and
        // _fY, then restored.
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++) {
                _fX = x + static_cast<float>(dx);
                _fY = y + static_cast<float>(dy);
                DrawText();
            }
        _fX = x;
        _fY = y;
    }
    _lpFace->setColor(_fRed, _fGreen, _fBlue, _fBlend);
    DrawText();
    // Leaves the face white and opaque whether or not the outline ran.
    _lpFace->setColor(1, 1, 1, 1);
    _lpFace->setOpacity(1);
}
