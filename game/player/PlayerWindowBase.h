#pragma once
#include "engine/ui/KUIImage.h"

class KUILayout;
class KUIMyButton;

namespace playerwindows {

// What the three player windows share: a whole picture as the window, sized to it, at a
// home position that centres it on the 1024 by 768 screen, created transparent (hidden),
// with one plain layout child covering it that holds the widgets.
class WindowBase : public KUIImage {
public:
    WindowBase(KUIElement* lpParent, const char* szPicture);

    // Shown at once: normal state, opaque, at home, scale 1, no rotation; any running
    // animation is dropped.
    void showAtRest();
    float getHomeX() const { return _fHomeX; }
    float getHomeY() const { return _fHomeY; }
    bool isAnimating() const { return _nAnimFlags != 0; }
    // Drawn or on its way in or out: from the frame its opening starts (at no opacity yet)
    // to the end of its closing.
    bool isShown() const { return getBlend() > 0 || isAnimating(); }
    // Shown and not on its way out: the window its player is working with.
    bool isOpen() const { return isShown() && getState() != K_UIELEMENT_INERT; }

protected:
    // A button of the picture at (x, y) with the caption of the text id, in the layout.
    KUIMyButton* addButton(const char* szPicture, float x, float y, const char* szTextId,
                           const char* szFontName = "NITECLUB.ttf", int nFontSize = 60);

    KUILayout* _lpLayout = nullptr;
    float _fHomeX = 0;
    float _fHomeY = 0;
};

}  // namespace playerwindows
