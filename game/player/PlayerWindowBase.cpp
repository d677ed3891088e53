/*
 * Gives each player window its picture, its centred home position and its layout, together with
 * the shared ways to show it and to add buttons.
 */
#include "game/player/PlayerWindowBase.h"

#include "engine/render/KGraphic.h"
#include "engine/ui/KUILayout.h"
#include "game/player/KUIMyButton.h"
#include "game/player/PlayerWindowText.h"

namespace playerwindows {

WindowBase::WindowBase(KUIElement* lpParent, const char* szPicture) : KUIImage(lpParent) {
    KGraphic* lpPicture = GetPicture(szPicture);
    float w = 0, h = 0;
    // A picture that cannot be had leaves the window 0 by 0, at home (512, 384).
    if (lpPicture) {
        w = lpPicture->getWidth();
        h = lpPicture->getHeight();
        setGraphic(lpPicture, 0, 0, w, h);
    }
    setSize(w, h);
    _fHomeX = CentreX(w);
    _fHomeY = CentreY(h);
    setPosition(_fHomeX, _fHomeY);
    // Created transparent: isShown stays false until showAtRest or an animation starts.
    setBlend(0);
    _lpLayout = new KUILayout(this);
    // Widgets are placed in picture coordinates, since the layout covers the window from its
    // corner.
    _lpLayout->setLayoutType(KUILayout::kNone);
    _lpLayout->setPosition(0, 0);
    _lpLayout->setSize(w, h);
}

void WindowBase::showAtRest() {
    _nAnimFlags = 0;
    setState(K_UIELEMENT_NORMAL);
    setBlend(1);
    setPosition(_fHomeX, _fHomeY);
    setScale(1);
    setRotation(0);
}

KUIMyButton* WindowBase::addButton(const char* szPicture, float x, float y, const char* szTextId,
                                   const char* szFontName, int nFontSize) {
    auto* lpButton = new KUIMyButton(_lpLayout, szFontName, nFontSize);
    lpButton->setPicture(GetPicture(szPicture), x, y);
    lpButton->setCaptionId(szTextId);
    return lpButton;
}

}  // namespace playerwindows
