/*
 * Sets up a player-window button: a font from the font bank for its centred caption with a faint
 * black outline, one picture for all four states that also sets its size, and captions taken from
 * the strings table or fitted to its width. When destroyed, the button detaches the font from its
 * caption and then deletes it.
 */
#include "game/player/KUIMyButton.h"

#include "engine/render/KGraphic.h"
#include "game/assets/EFont.h"
#include "game/player/PlayerWindowText.h"
#include "game/assets/EFontBank.h"

KUIMyButton::KUIMyButton(KUIElement* lpParent, const char* szFontName, int nFontSize) : KUIButton(lpParent) {
    _lpFont = EFontBank::getFont(szFontName, nFontSize);
    setTextFont(_lpFont, -1);
    setTextAlignment(2);
    setTextVAlignment(2);
    setTextOutlineSize(2);
    setTextOutlineColor(0, 0, 0, 0.125f);
}

KUIMyButton::~KUIMyButton() {
    // The caption must not draw with a deleted face while the tree goes.
    setTextFont(nullptr, -1);
    delete _lpFont;
}

void KUIMyButton::setPicture(KGraphic* lpPicture, float x, float y) {
    setPosition(x, y);
    if (!lpPicture) return;
    const float w = lpPicture->getWidth(), h = lpPicture->getHeight();
    // States 0 to 3 all take the same whole picture, so the button looks the same in every state.
    for (int nState = 0; nState <= 3; nState++) setBackground(nState, lpPicture, 0, 0, w, h);
    setSize(w, h);
}

void KUIMyButton::setCaptionId(const char* szTextId) { setText(playerwindows::GetText(szTextId)); }

void KUIMyButton::setFittedText(const char* szText) {
    setText(szText);
    // The caption's outline lies outside its letters, on both sides.
    const float fScale = playerwindows::FitScale(_lpFont, szText, getWidth() - 2 * 2);
    for (int nState = 0; nState < kStateCount; nState++) setTextScale(nState, fScale);
}
