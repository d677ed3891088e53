/*
 * Start tells the current scene to start or stop the named animation; isFinished looks the
 * animation up again on every call and follows it to its target image's smart image, ending the
 * step when any link is missing. The animation type is then tested by substring: p2p waits while
 * the image moves, rotate ends, video waits through ESequenceAssets, anything else ends.
 */
#include "game/sequencer/ESequenceAnimation.h"

#include "game/scene/EScene.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectAnimation.h"
#include "game/scene/SceneObjectImage.h"

ESequenceAnimation::ESequenceAnimation(ESceneDirectorServices* lpSceneDirector, const char* szAnimation, bool bStart)
    : _bStart(bStart) {
    _lpSceneDirector = lpSceneDirector;
    _bLetInput = false;
    CopySceneText(_szAnimation, szAnimation);
}

ESequenceAnimation::~ESequenceAnimation() = default;

void ESequenceAnimation::Start() {
    // Set even without a scene, so Run still ticks the step and it can end.
    _bStarted = true;
    EScene* lpScene = _lpSceneDirector ? _lpSceneDirector->getCurrentScene() : nullptr;
    if (!lpScene) return;
    if (_bStart)
        lpScene->StartAnimation(_szAnimation);
    else
        lpScene->StopAnimation(_szAnimation);
}

bool ESequenceAnimation::isFinished() {
    EScene* lpScene = _lpSceneDirector ? _lpSceneDirector->getCurrentScene() : nullptr;
    SceneObjectAnimation* lpAnimation = lpScene ? lpScene->GetAnimationObject(_szAnimation) : nullptr;
    SceneObjectImage* lpTarget = lpAnimation ? lpScene->GetImageObject(lpAnimation->_strTarget) : nullptr;
    ESmartImage* lpImage = lpTarget ? lpTarget->GetSmartImage() : nullptr;
    // Also reached when the director or scene is gone.
    if (!lpImage) return true;
    const std::string& type = lpAnimation->_strType;
    // Substring tests, in this order.
    if (type.find("p2p") != std::string::npos) return !lpImage->isMoving();
    if (type.find("rotate") != std::string::npos) return true;
    if (type.find("video") != std::string::npos) return ESequenceAssets::get().isVideoFinished(lpImage->getVideo());
    return true;
}
