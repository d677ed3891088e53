#include "game/shell/GameHooks.h"

#include "game/player/EEmitterBank.h"
#include "game/player/EmitterHooks.h"
#include "game/player/UserProfileMgt.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/ESceneFactoryTable.h"
#include "game/scene/EWatchDog.h"
#include "game/scene/ThreadLoader.h"

namespace {

float effectQuality() { return EWatchDog::_fEffectQuality; }

void preloadProfileScene(const char* szSceneId) { Loader::LoadScene(szSceneId, false); }

}  // namespace

void InstallGameHooks() {
    EEmitterBank::ConnectPictureBank();
    g_EmitterHooks.lpEffectQuality = &effectQuality;
    SetProfileScenePreloader(&preloadProfileScene);
    InstallSceneFactory(&FindSceneFactoryEntry);
}

void FreeAllSceneObjects() { EObjectContainer::ReleaseAll(); }

void FreeEmitterBank() { EEmitterBank::CleanUp(); }
