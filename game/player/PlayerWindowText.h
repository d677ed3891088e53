#pragma once

class KGraphic;

// Small helpers shared by the player windows and the options window.
namespace playerwindows {

// The strings-table text of an id, or "" when the game or the id is missing (never null).
const char* GetText(const char* szTextId);
// A picture of "pictures/" from the picture bank (waiting request), or null.
KGraphic* GetPicture(const char* szName);
// The top-left corner that centres a picture of that size on the 1024 by 768 screen
// (each coordinate floored).
float CentreX(float fWidth);
float CentreY(float fHeight);

}  // namespace playerwindows
