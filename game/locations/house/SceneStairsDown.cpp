#include "game/locations/house/SceneStairsDown.h"

#include "game/locations/LocationDirector.h"
#include "game/scene/ESceneDirector.h"

bool SceneStairsDown::ObjectOver(const std::string& szObjectName, float, float) {
    if (ESceneDirector* lpDirector = location::director())
        lpDirector->SetMousePointer(szObjectName == "corridor" ? ESceneDirector::POINTER_WALKBACK
                                                               : ESceneDirector::POINTER_POINT);
    return false;
}
