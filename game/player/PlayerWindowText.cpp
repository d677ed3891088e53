#include "game/player/PlayerWindowText.h"

#include <cmath>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "game/assets/EImageBank.h"

namespace playerwindows {

const char* GetText(const char* szTextId) {
    return lookUpString(szTextId, "");
}

KGraphic* GetPicture(const char* szName) { return EImageBank::getImage(szName, "", false, false, false, "pictures/"); }

float CentreX(float fWidth) { return std::floor((1024 - fWidth) / 2); }
float CentreY(float fHeight) { return std::floor((768 - fHeight) / 2); }

}  // namespace playerwindows
