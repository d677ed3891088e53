#pragma once
#include <string>

// The box that reports an asset that could not be loaded: the strings-table text "ERR_BODY"
// with the name in place of its "%s", under the caption "ERR_TITLE". Headless runs log it
// and go on. Every asset that fails to load (pictures, fonts, particles) is reported with it,
// unless the display is gone (nothing can be made on it then, whatever the files).
// Main thread.
void ShowResourceErrorBox(const char* szName);

// A box under the caption "ERR_TITLE" with the strings-table text of szBodyId, its first
// "%s" taking szName (formatted as FormatResourceError does): the same box for what the
// player must know and act on, such as a save that failed.
void ShowErrorBox(const char* szBodyId, const char* szName);

// The same box where the game cannot go on as it is (a scene that could not be loaded):
// with the buttons "UI_BACK" and "UI_QUIT", or only "UI_QUIT" when bCanGoBack is false.
// True when the player chose to go back. Headless runs answer "Quit", the box's default.
bool AskResourceErrorBackOrQuit(const char* szName, bool bCanGoBack);

// The box text: the first "%s" of the body becomes the name and "%%" becomes "%"; anything
// else is copied as it stands, so a translated text can never make the formatting read
// arguments that are not there. Cut to 259 characters.
std::string FormatResourceError(const char* szBody, const char* szName);
