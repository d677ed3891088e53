#include "game/shell/GameHooks.h"

#include "game/player/EGlobalBank.h"
#include "game/player/EmitterHooks.h"
#include "game/player/UserProfileMgt.h"
#include "game/scene/EImageBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/ESceneEmitterBankPlaceholder.h"
#include "game/scene/ESceneGlobalBankSeam.h"
#include "game/scene/EWatchDog.h"
#include "game/scene/ThreadLoader.h"

namespace {

KGraphic* preloadSprite(const char* szName) {
    KGraphic* lpPicture = EImageBank::getImage(szName, "", true, true, false, "pictures/");
    if (lpPicture) EImageBank::KeepInCache(lpPicture);
    return lpPicture;
}

void releaseSprite(KGraphic* lpPicture) { EImageBank::NotKeepInCache(lpPicture); }

bool uploadSprite(KGraphic* lpPicture) {
    EImageBank* lpEntry = EImageBank::getEntryByGraphic(lpPicture);
    return lpEntry && EImageBank::UploadImg(lpEntry, true);
}

KGraphic* getPicture(const char* szName, const char* szExtension) {
    return EImageBank::getImage(szName, szExtension, false, false, false, "pictures/");
}

float effectQuality() { return EWatchDog::_fEffectQuality; }

void preloadProfileScene(const char* szSceneId) { Loader::LoadScene(szSceneId, false); }

}  // namespace

void InstallGameHooks() {
    g_EmitterHooks.lpPreloadSprite = &preloadSprite;
    g_EmitterHooks.lpReleaseSprite = &releaseSprite;
    g_EmitterHooks.lpUploadSprite = &uploadSprite;
    g_EmitterHooks.lpGetPicture = &getPicture;
    g_EmitterHooks.lpEffectQuality = &effectQuality;
    SetProfileScenePreloader(&preloadProfileScene);
    ESceneGlobalBank bank;
    bank.getIntValue = &EGlobalBank::getIntValue;
    bank.addValue = &EGlobalBank::addValue;
    SetSceneGlobalBank(bank);
}

void FreeAllSceneObjects() { EObjectContainer::ReleaseAll(); }

void FreeEmitterBank() { ESceneEmitterBankPlaceholder::ReleaseAll(); }
