/*
 * Shows or hides a named scene object at Start and finishes once the image's fade toward that
 * visibility is over, judged from the ESmartImage state and counters. Two free helpers, declared
 * for use elsewhere too, find an object's smart image and set visibility through the current
 * scene, or log the call when there is none. Showing preloads the object's inventory picture at
 * construction.
 */
#include "game/sequencer/ESequenceShowImage.h"

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "game/scene/EScene.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectImage.h"

namespace {

EScene* currentScene(ESceneDirectorServices* lpSceneDirector) {
    return lpSceneDirector ? lpSceneDirector->getCurrentScene() : nullptr;
}

// A missing counter counts as done.
bool isDone(const KEasedValue* lpCounter) { return !lpCounter || lpCounter->isCompleted(); }

// Whether a fade toward that visibility is over. A frame cross-fade never settles its
// state, so there the counter alone counts.
bool isFadeOver(ESmartImage* lpImage, bool bVisible) {
    const KEasedValue* lpCounter = bVisible ? lpImage->getFadeIn() : lpImage->getFadeOut();
    if (lpImage->isFrameCrossFade()) return isDone(lpCounter);
    const int nFading = bVisible ? SMARTIMAGE_FADEIN : SMARTIMAGE_FADEOUT;
    const int nSettled = bVisible ? SMARTIMAGE_SHOWN : SMARTIMAGE_HIDDEN;
    // A fade still running toward the wanted visibility is not over, and a settled state also
    // waits for its counter. Any other state, such as fading the other way, counts as over.
    if (lpImage->getState() == nFading) return false;
    if (lpImage->getState() == nSettled) return isDone(lpCounter);
    return true;
}

}  // namespace

ESmartImage* SequenceSmartImage(ESceneDirectorServices* lpSceneDirector, const char* szObject) {
    EScene* lpScene = currentScene(lpSceneDirector);
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(szObject) : nullptr;
    return lpObject ? lpObject->GetSmartImage() : nullptr;
}

void SequenceSetVisible(ESceneDirectorServices* lpSceneDirector, const char* szObject, bool bVisible) {
    if (EScene* lpScene = currentScene(lpSceneDirector))
        lpScene->SetVisible(szObject, bVisible, false);  // logs the line itself
    else
        KPlatform::writeLog("SetVisible(%s,%d,%d);", szObject, bVisible ? 1 : 0, 0);
}

ESequenceShowImage::ESequenceShowImage(ESceneDirectorServices* lpSceneDirector, const char* szObject, bool bVisible,
                                       bool bFullScreen)
    : _bVisible(bVisible), _bFullScreen(bFullScreen) {
    _lpSceneDirector = lpSceneDirector;
    CopySceneText(_szObject, szObject);
    // Only showing preloads; hiding needs no picture.
    if (!_bVisible) return;
    EScene* lpScene = currentScene(lpSceneDirector);
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(_szObject) : nullptr;
    // An empty inventory image name skips the preload.
    if (lpObject && lpObject->GetInvImage()[0]) ESequenceAssets::get().getPicture(lpObject->GetInvImage(), true);
}

ESequenceShowImage::~ESequenceShowImage() = default;

void ESequenceShowImage::Start() {
    _bStarted = true;
    SequenceSetVisible(_lpSceneDirector, _szObject, _bVisible);
}

bool ESequenceShowImage::isFinished() {
    ESmartImage* lpImage = SequenceSmartImage(_lpSceneDirector, _szObject);
    // No scene, no image object or a text object gives a null image, so the step finishes at once.
    return !lpImage || isFadeOver(lpImage, _bVisible);
}
