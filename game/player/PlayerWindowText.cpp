/*
 * Small lookups and layout sums that the player windows share.
 */
#include "game/player/PlayerWindowText.h"

#include <cmath>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/render/KTextFace.h"
#include "game/assets/EImageBank.h"

namespace playerwindows {

const char* GetText(const char* szTextId) {
    return lookUpString(szTextId, "");
}

KGraphic* GetPicture(const char* szName) { return EImageBank::getImage(szName, "", false, false, false, "pictures/"); }

// An 860-wide picture gives floor(164 / 2) = 82; an 861-wide one gives floor(81.5) = 81.
float CentreX(float fWidth) { return std::floor((1024 - fWidth) / 2); }
float CentreY(float fHeight) { return std::floor((768 - fHeight) / 2); }

float FitScale(KTextFace* lpFace, const char* szText, float fWidth) {
    if (!lpFace || !szText || !szText[0] || fWidth <= 0) return 1;
    const float w = lpFace->getTextWidth(szText, 0, 1, -1);
    // For example, text 500 pixels wide in 400 pixels gives 0.8.
    return w > fWidth ? fWidth / w : 1;
}

}  // namespace playerwindows
