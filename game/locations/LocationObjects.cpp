/*
 * Looks up a scene's image object by name and answers or changes it; an unknown name leaves
 * everything untouched.
 */
#include "game/locations/LocationObjects.h"

#include "game/player/EParticleEffect.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"

namespace location {

bool isShown(EScene& scene, const char* szObject) {
    SceneObjectImage* lpObject = scene.GetImageObject(szObject);
    return lpObject && lpObject->IsVisible();
}

void glitchOff(EScene& scene, const char* szObject) {
    SceneObjectImage* lpObject = scene.GetImageObject(szObject);
    if (!lpObject) return;
    lpObject->SetGlitch(false);
    // A null sparkle skips Stop, so objects without one only lose their glitch flag.
    if (lpObject->GetSparkle()) lpObject->GetSparkle()->Stop();
}

}  // namespace location
