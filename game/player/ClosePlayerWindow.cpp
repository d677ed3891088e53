/*
 * Starts the close animation of a player window; null does nothing, and the four animations run
 * together from time 0.
 */
#include "game/player/ClosePlayerWindow.h"

#include "game/player/PlayerWindowBase.h"

void ClosePlayerWindow(playerwindows::WindowBase* lpWindow) {
    if (!lpWindow) return;
    constexpr double kMs = 250;
    lpWindow->setState(K_UIELEMENT_INERT);
    lpWindow->animateBlend(1, 0, 0, kMs, K_EASE_LINEAR);
    lpWindow->animateScale(1, 0.1f, 0, kMs, K_EASE_IN);
    lpWindow->animatePosition(lpWindow->getHomeX(), lpWindow->getHomeY(), 420, 320, 0, kMs, K_EASE_IN);
    lpWindow->animateRotation(0, -20, 0, kMs, K_EASE_IN);
}
