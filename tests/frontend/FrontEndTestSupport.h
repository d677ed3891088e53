#pragma once
// Helpers of the front-end tests: typing into the game, clicking the UI windows' widgets,
// reaching the player windows and the state folder.
#include <string>
#include <vector>

#include "tests/support/GameDriver.h"

class EGameWindows;
class KUIElement;

namespace fetest {

// The game's player and options windows.
EGameWindows& windows();
// Types text as the keyboard would (one text event per character), one frame after each.
void typeText(gamedriver::GameDriver& game, const std::string& text);
// Clicks the centre of a UI element whose parents are all at rest (scale 1, no rotation):
// its position is the sum of the positions up to the root.
// fScale maps game coordinates to the window's pixels (a full screen on a smaller desktop).
void clickElement(gamedriver::GameDriver& game, KUIElement* lpElement, float fScale = 1);
// Clicks the centres of these elements (as clickElement finds them) one after the other, each
// pressed and let go, all before one frame runs.
void clickInOneFrame(gamedriver::GameDriver& game, const std::vector<KUIElement*>& elements);
// Runs frames until no UI animation of the windows runs (the windows are at rest).
void settleWindows(gamedriver::GameDriver& game);
// Whether a file of the state folder exists.
bool stateFileExists(gamedriver::GameDriver& game, const std::string& name);
// Log lines that end with ", ERROR".
int countErrorLines();

// From the splash, through the loading screen, to the new-player window (no player yet).
void runToNewPlayerWindow(gamedriver::GameDriver& game);
// Creates a player through the new-player window (it must be open).
void createPlayer(gamedriver::GameDriver& game, const std::string& name);
// From the splash to the settled menu with players already present.
void runToMenu(gamedriver::GameDriver& game);

}  // namespace fetest

namespace fetest {
// The game window's platform handle, and whether it fills the screen.
bool isFullScreen();
// Plays that many milliseconds of the sound mix, as a sound card would take them.
void pullSound(double fMilliseconds);
// Options of a game with these players present, the first of them the last player.
gamedriver::Options optionsWithPlayers(const std::vector<std::string>& players);
}  // namespace fetest
