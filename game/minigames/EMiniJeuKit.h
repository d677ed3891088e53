#pragma once
#include <memory>
#include <string>

class EFont;
class EMiniJeuPart;
class KGraphic;

// Small pieces shared by the puzzles of the worlds: random choices, fonts and texts, fades
// and the fresh-press tests of the pointer.
namespace EMiniJeuKit {

// A random choice among n: trunc(random float x n) modulo n.
int RandomChoice(int n);
// A font of the font bank coloured as asked; null before the shared mini-game assets exist
// (logic tests run without fonts).
std::unique_ptr<EFont> GetFont(const char* szName, int nSize, float r, float g, float b, float a);
// A text of the strings table, cut to nMaxLength characters; empty when it is missing.
std::string GetText(const char* szId, size_t nMaxLength);
// Fades a part from its alpha to fTarget over fDuration ms, linear, replacing a running fade.
void FadeTo(EMiniJeuPart& part, float fTarget, double fDuration);
// Fades a part out over fDuration ms, shortened in proportion to its alpha when a fade was
// running (that fade is frozen first).
void FadeOutScaled(EMiniJeuPart& part, double fDuration);
// A whole picture at an integer point, unturned, at that opacity.
void DrawWhole(KGraphic* lpPicture, float x, float y, float fOpacity);
// Queues a picture of "pictures/" for preloading.
void PreloadPicture(const char* szName, const char* szExtension);
void PreloadSound(const char* szName);

}  // namespace EMiniJeuKit
