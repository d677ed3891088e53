#include "game/locations/house/SceneStairsDown.h"

#include "game/locations/LocationDirector.h"
#include "game/scene/ESceneDirectorServices.h"

bool SceneStairsDown::ObjectOver(const std::string& szObjectName, float, float) {
    location::director()->SetMousePointer(szObjectName == "corridor" ? ESceneDirectorServices::POINTER_WALKBACK
                                                           : ESceneDirectorServices::POINTER_POINT);
    return false;
}
