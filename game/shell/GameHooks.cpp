/*
 * Wires separately built parts together at start-up through function pointers and registrations,
 * and forwards the shutdown clean-ups to the object container and the emitter bank.
 */
#include "game/shell/GameHooks.h"

#include "game/assets/EEmitterBank.h"
#include "game/assets/EmitterHooks.h"
#include "game/player/UserProfileMgt.h"
#include "game/scene/EObjectContainer.h"
#include "game/locations/ESceneFactoryTable.h"
#include "game/director/EWatchDog.h"
#include "game/assets/ThreadLoader.h"

namespace {

// The watchdog's value is read on each call, so the emitters follow later changes.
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
