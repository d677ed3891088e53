/*
 * Helpers move a scene's image objects from code. placeObjectAt sets both the object's base
 * position and its picture's position. slideFromStart resets an object to its start position and
 * then moves it sideways with a small random vertical offset.
 */
#include "game/locations/worlds/MovingObjects.h"

#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "game/scene/EScene.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectImage.h"

namespace location {

bool placeObjectAt(EScene& scene, const char* szObject, float x, float y) {
    SceneObjectImage* lpObject = scene.GetImageObject(szObject);
    if (!lpObject) {
        KPlatform::writeLog("%s: no object %s to move, ERROR", scene.GetName().c_str(), szObject);
        return false;
    }
    // The base position and the picture's position are both set, so where the object is and where
    // it is drawn stay the same.
    lpObject->SetBaseX(x);
    lpObject->SetBaseY(y);
    if (ESmartImage* lpImage = lpObject->GetSmartImage()) {
        lpImage->setX(x);
        lpImage->setY(y);
    }
    return true;
}

bool slideFromStart(EScene& scene, const char* szObject, float dx) {
    SceneObjectImage* lpObject = scene.GetImageObject(szObject);
    // The object is found first so that its start position can be read. The reset then goes
    // through placeObjectAt.
    if (!lpObject || !placeObjectAt(scene, szObject, lpObject->GetStartX(), lpObject->GetStartY())) {
        KPlatform::writeLog("%s: no object %s to slide, ERROR", scene.GetName().c_str(), szObject);
        return false;
    }
    // The random value divided by 32768 is scaled to 2v - 1. For values 0..32767 this gives [-1,
    // 1): 0 gives -1 and 16384 gives 0.
    const float fTremor = 2.0f * static_cast<float>(KRandom15::next()) / 32768.0f - 1.0f;
    scene.MoveObject(szObject, dx, fTremor);
    return true;
}

}  // namespace location
