#include "game/director/frontend/FrontEndHelpers.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/SceneObject.h"

namespace frontend {

ESceneSequencer* Sequencer() { return SCENEDIRECTOR ? SCENEDIRECTOR->getSequencer() : nullptr; }

const char* Text(const char* szTextId) {
    return lookUpString(szTextId, "");
}

std::string LastScene() {
    // The opening started (the dream) but was left before it reached its first room, by
    // Escape or the end of the program: no room was stored yet, and the player resumes where
    // the dream leads, the title card before the car, not at the door past it.
    if (!EGlobalBank::hasValue("__lastscene__") && EGlobalBank::getIntValue("__storyline_intro_video__", 0) == 1)
        return "title";
    return EGlobalBank::getValue("__lastscene__", "parvis");
}
std::string LastAdditionalName() { return EGlobalBank::getValue("__lastadditionalname__", ""); }

void StartAnimationOrLog(EScene* lpScene, const char* szClass, const char* szName) {
    if (!lpScene->GetAnimationObject(szName)) {
        KPlatform::writeLog("%s: no animation %s in scene %s, WARNING", szClass, szName, lpScene->GetName().c_str());
        return;
    }
    lpScene->StartAnimation(szName);
}

double FrameTime() { return SceneFrameTime(); }

}  // namespace frontend
