/*
 * Builds a strings-table text from its record and draws it in its box each frame, with its opacity
 * driven by one eased value. Init must run first because it creates that value; without it Draw
 * does nothing and getOpacity reports 0.
 */
#include "game/scene/SceneObjectText.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KWindow.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/ESceneNumbers.h"

SceneObjectText::SceneObjectText(const char* szSceneName) : SceneObject(szSceneName) {}

SceneObjectText::~SceneObjectText() = default;

void SceneObjectText::Init(const char* szName, const char* szTextId, const char* szFontName, int nFontSize,
                           int nStyle, float x1, float x2, float y, float fRotation, int nFadeTime) {
    _strName = szName ? szName : "";
    const char* szText = lookUpString(szTextId ? szTextId : "", nullptr);
    // An id missing from the strings table shows this marker instead of an empty box.
    _strText = szText ? szText : "**TEXT NO FOUND**";
    _lpFont.reset(EFontBank::getFont(szFontName, nFontSize));
    _fRotation = fRotation;
    _fX1 = x1;
    _fX2 = x2;
    _fY = y;
    _nStyle = nStyle;
    _nFadeTime = nFadeTime;
    _lpAlpha = std::make_unique<KEasedValue>();
    // A zero-length ease from 0 to 0, settled by move(0), so the text starts fully transparent.
    _lpAlpha->start(0, 0, 0, 0, K_EASE_LINEAR);
    _lpAlpha->move(0);
    _bVisible = false;
}

float SceneObjectText::getOpacity() const { return _lpAlpha ? _lpAlpha->getValue() : 0.0f; }

void SceneObjectText::SetVisible(bool bVisible) {
    if (_lpAlpha && bVisible != _bVisible) {
        const float v = _lpAlpha->getValue();
        // Starting from the value reached keeps a reversed fade continuous: with a 500 ms fade and
        // alpha 1, hiding at 0.4 eases from 0.4 to 0 over 500 ms.
        _lpAlpha->start(v, bVisible ? _fAlpha : 0.0f, 0, _nFadeTime, K_EASE_LINEAR);
    }
    _bVisible = bVisible;
}

void SceneObjectText::Draw() {
    if (!_lpAlpha) return;
    // Advanced before the visibility test, so the eased value keeps moving on frames where nothing
    // is drawn.
    _lpAlpha->move(SceneFrameTime());
    if (!_bVisible || !_lpFont) return;
    _lpFont->setColor(_fRed, _fGreen, _fBlue, _lpAlpha->getValue());
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    const bool bTurned = _fRotation != 0 && lpWindow;
    if (bTurned) lpWindow->setViewTransform(0, 0, _fRotation, 1, false);
    _lpFont->drawTextBox(_strText.c_str(), SceneTruncInt(_fX1), SceneTruncInt(_fX2), SceneTruncInt(_fY), _nStyle, 0, -1);
    // Puts back the unturned view so that later drawing is not rotated.
    if (bTurned) lpWindow->setViewTransform(0, 0, 0, 1, false);
}
