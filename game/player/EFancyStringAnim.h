#pragma once
#include <cstdint>

#include "game/player/EFancyStringMultiline.h"

class KWindow;

// A multi-line fancy string revealed from the top down, one pixel per 15 ms of frame time,
// a little more at every Draw. The owner reads the two heights: the reveal is over once the
// revealed height is no longer below the full height plus 2; setting the revealed height
// back to 0 plays it again. Nothing is revealed while the string is not drawn.
class EFancyStringAnim : public EFancyStringMultiline {
public:
    // The window whose frame time paces every reveal: the game window, installed by the game
    // once it has one. Without it the frame time reads 0 and nothing is revealed.
    static void SetFrameWindow(KWindow* lpWindow);

    EFancyStringAnim(KTextFace* lpFace, const char* szText, float x, float fWidth, float y, float fBlend, float r,
                     float g, float b);

    float GetHeight() override;  // the revealed height
    void Update() override;      // the reveal step
    void DrawText() override;    // the lines that begin above the revealed bottom

    double _fRevealedHeight = 0;
    int32_t _nFullHeight = 0;  // the wrapped height at construction, truncated
};
