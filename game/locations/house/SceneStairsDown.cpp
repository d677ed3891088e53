/*
 * Over the object named corridor the pointer becomes the walk-back arrow, elsewhere the pointing
 * hand; hovering always returns false.
 */
#include "game/locations/house/SceneStairsDown.h"

#include "game/locations/ELocation.h"
#include "game/scene/ESceneDirectorServices.h"

bool SceneStairsDown::ObjectOver(const std::string& szObjectName, float, float) {
    hud().SetMousePointer(szObjectName == "corridor" ? EDirectorHud::POINTER_WALKBACK
                                                           : EDirectorHud::POINTER_POINT);
    return false;
}
