#pragma once

namespace playerwindows {
class WindowBase;
}

// Closes the player list or the delete-player window: inert at once, then over 250 ms it
// fades out, shrinks to a tenth, moves from its home to (420, 320) and turns to -20 degrees.
void ClosePlayerWindow(playerwindows::WindowBase* lpWindow);
