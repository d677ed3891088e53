#include "game/shell/GameHooks.h"

#include "game/player/EGlobalBank.h"
#include "game/player/EmitterHooks.h"
#include "game/player/UserProfileMgt.h"
#include "game/player/EEmitterBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/ESceneGlobalBankSeam.h"
#include "game/scene/EWatchDog.h"
#include "game/scene/ThreadLoader.h"

namespace {

float effectQuality() { return EWatchDog::_fEffectQuality; }

void preloadProfileScene(const char* szSceneId) { Loader::LoadScene(szSceneId, false); }

}  // namespace

void InstallGameHooks() {
    // The picture-bank hooks of the particle systems are connected by the loader's start
    // (EEmitterBank::ConnectPictureBank); the watchdog's quality is the game's to give.
    g_EmitterHooks.lpEffectQuality = &effectQuality;
    SetProfileScenePreloader(&preloadProfileScene);
    ESceneGlobalBank bank;
    bank.getIntValue = &EGlobalBank::getIntValue;
    bank.addValue = &EGlobalBank::addValue;
    SetSceneGlobalBank(bank);
}

void FreeAllSceneObjects() { EObjectContainer::ReleaseAll(); }

void FreeEmitterBank() { EEmitterBank::CleanUp(); }
