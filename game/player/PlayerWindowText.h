#pragma once

class KGraphic;
class KTextFace;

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
// The scale that brings the text, drawn on one line in that face, within fWidth pixels: 1
// when it fits already (a player's name may be fourteen wide letters).
float FitScale(KTextFace* lpFace, const char* szText, float fWidth);

}  // namespace playerwindows
