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

std::string LastScene() { return EGlobalBank::getValue("__lastscene__", "parvis"); }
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
