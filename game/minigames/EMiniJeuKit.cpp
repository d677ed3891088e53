/*
 * Free helper functions that mini-games call directly: a bounded random index, bank fonts tinted
 * when fetched, truncated string-table texts, fades on a part's own fade value, whole-picture
 * drawing and preload requests to the image and sound banks. Only the fades change state, and only
 * on the part they are given.
 */
#include "game/minigames/EMiniJeuKit.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KMersenneTwister.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"

namespace EMiniJeuKit {

// The trailing modulo keeps the result below n even if the random float reaches 1.0; n must be
// above 0.
int RandomChoice(int n) { return int(KMersenneTwister::nextFloat() * float(n)) % n; }

std::unique_ptr<EFont> GetFont(const char* szName, int nSize, float r, float g, float b, float a) {
    if (!EMiniJeuBase::SharedReady()) return nullptr;
    std::unique_ptr<EFont> lpFont(EFontBank::getFont(szName, nSize));
    if (lpFont) lpFont->setColor(r, g, b, a);
    return lpFont;
}

std::string GetText(const char* szId, size_t nMaxLength) {
    const char* szText = lookUpString(szId, nullptr);
    std::string text = szText ? szText : "";
    if (text.size() > nMaxLength) text.resize(nMaxLength);
    return text;
}

void FadeTo(EMiniJeuPart& part, float fTarget, double fDuration) {
    part._lpFade->start(part._fAlpha, fTarget, 0, fDuration, 0);
    part._bFading = true;
}

void FadeOutScaled(EMiniJeuPart& part, double fDuration) {
    if (part._bFading) {
        part.StopFade();
        // A running fade is frozen first. Example: a 400 ms fade-out of a part at alpha 0.5 out of
        // a full alpha of 1 becomes 200 ms. With a full alpha of 0 the duration stays as given.
        if (part._fFullAlpha > 0) fDuration = fDuration * part._fAlpha / part._fFullAlpha;
    }
    FadeTo(part, 0, fDuration);
}

void DrawWhole(KGraphic* lpPicture, float x, float y, float fOpacity) {
    if (!lpPicture) return;
    // The float point is cut to 16-bit integers before drawing.
    lpPicture->drawRegionBlendedRotated(0, 0, lpPicture->getWidth(), lpPicture->getHeight(), int16_t(x), int16_t(y),
                                        0, 1, fOpacity, false, false, 0, 0);
}

void PreloadPicture(const char* szName, const char* szExtension) {
    EImageBank::getImage(szName, szExtension, true, true, false, "pictures/");
}

void PreloadSound(const char* szName) { ESoundBank::getSound(szName, false, true, false); }

}  // namespace EMiniJeuKit
