// EScene: the scripting operations that show, move and animate objects.
#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectAnimation.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "game/scene/SceneObjectText.h"

namespace {

// The oldest text of that name, whatever kinds share the name.
SceneObjectText* findText(const std::string& name) {
    // Walks the global object list from its first node and returns the first text node whose name
    // matches, skipping image, emitter and animation nodes that share the name.
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
        if (lpNode->_nType == SCENEOBJECT_TEXT && name == lpNode->_szName) return lpNode->_lpText;
    return nullptr;
}

}  // namespace

void EScene::SetVisible(const std::string& szName, bool bVisible, bool bImmediate) {
    KPlatform::writeLog("SetVisible(%s,%d,%d);", szName.c_str(), bVisible ? 1 : 0, bImmediate ? 1 : 0);
    // Image objects come first: a text of that name changes only when no image object carries the
    // name.
    if (SceneObjectImage* lpObject = GetImageObject(szName)) {
        lpObject->SetVisible(bVisible);
        // bImmediate also forces the smart image's own visibility when there is one; without it
        // only the scene object's flag changes.
        if (bImmediate && lpObject->GetSmartImage()) lpObject->GetSmartImage()->ForceVisible(bVisible);
    } else if (SceneObjectText* lpText = findText(szName)) {
        lpText->SetVisible(bVisible);
    }
}

void EScene::MoveObject(const std::string& szName, float dx, float dy) {
    int x = 0, y = 0;
    // An object whose position cannot be found is left alone; the image lookup below relies on
    // this check having passed.
    if (!GetObjectPosition(szName, x, y, false, false)) return;
    SceneObjectImage* lpObject = GetImageObject(szName);
    // The move is relative to the integer position GetObjectPosition reports, not to the float
    // base value.
    lpObject->SetBaseX(static_cast<float>(x) + dx);
    lpObject->SetBaseY(static_cast<float>(y) + dy);
    // When the object has a smart image, it is moved to the new base too, so what is drawn follows
    // at once.
    if (ESmartImage* lpImage = lpObject->GetSmartImage()) {
        lpImage->setX(lpObject->GetBaseX());
        lpImage->setY(lpObject->GetBaseY());
    }
}

void EScene::StartEmitter(const std::string& szName) {
    KPlatform::writeLog("StartEmitter(%s);", szName.c_str());
    // An unknown emitter name does nothing beyond the log line.
    if (SceneObjectParticleEmitter* lpEmitter = GetEmitterObject(szName)) lpEmitter->Start();
}

void EScene::StopEmitter(const std::string& szName) {
    KPlatform::writeLog("StopEmitter(%s);", szName.c_str());
    if (SceneObjectParticleEmitter* lpEmitter = GetEmitterObject(szName)) lpEmitter->Stop();
}

void EScene::StartAnimation(const std::string& szName) {
    KPlatform::writeLog("StartAnimation(%s);", szName.c_str());
    SceneObjectAnimation* lpAnimation = GetAnimationObject(szName);
    if (!lpAnimation) return;
    // The target image is looked up by name each time the animation starts.
    SceneObjectImage* lpTarget = GetImageObject(lpAnimation->_strTarget);
    if (!lpTarget) {
        KPlatform::writeLog("StartAnimation(%s) Failed Image Not Found;", szName.c_str());
        return;
    }
    ESmartImage* lpImage = lpTarget->GetSmartImage();
    if (!lpImage) return;
    const SceneObjectAnimation& a = *lpAnimation;
    // Only curve values 0 to 3 drive the P2P move and the rotation settings; any other value skips
    // Move entirely and leaves the image's earlier rotation curve, angles and time in place.
    const bool bKnownCurve = a._nCurve >= 0 && a._nCurve <= 3;
    switch (SceneAnimationKind(a._strType)) {
        case SCENEANIM_FRAME:
            lpImage->setFrameCrossFade(true);
            lpImage->setStateOnly(SMARTIMAGE_FADEIN);
            break;
        case SCENEANIM_P2P: {
            // The target jumps to the start point before it moves toward x2, y2.
            lpTarget->SetPosition(a._fX, a._fY);
            // f scales the span delayMax - delayMin + 1, which is worked out in double; with
            // delaymin 100, delaymax 200 and f 0.5, the delay is 100 + 0.5 × 101 = 150.5.
            const float f = KMersenneTwister::nextFloat();
            const float fDelay = static_cast<float>(a._nDelayMin) +
                                 f * static_cast<float>(static_cast<double>(a._nDelayMax) - a._nDelayMin + 1);
            if (bKnownCurve) lpImage->Move(a._fX2, a._fY2, a._fDuration, fDelay, a._bBounce, a._nCurve);
            break;
        }
        case SCENEANIM_ROTATE:
            if (bKnownCurve) {
                lpImage->setRotationCurve(a._nCurve);
                lpImage->setAngle1(static_cast<float>(a._nAngle1));
                lpImage->setAngle2(static_cast<float>(a._nAngle2));
                lpImage->setRotationLoop(a._bBounce);
                lpImage->setRotationTime(a._fDuration);
            }
            // Rotation starts in _nTurnDirection even when the curve is unknown and no settings
            // were applied.
            lpImage->Rotate(true, a._nTurnDirection);
            break;
        case SCENEANIM_VIDEO: lpImage->Play(); break;
        case SCENEANIM_MARQUEE: lpImage->StartScroll(a._nScrollDirection, a._fDuration); break;
        case SCENEANIM_NONE: break;
    }
}

void EScene::StopAnimation(const std::string& szName) {
    SceneObjectAnimation* lpAnimation = GetAnimationObject(szName);
    if (!lpAnimation) return;
    SceneObjectImage* lpTarget = GetImageObject(lpAnimation->_strTarget);
    ESmartImage* lpImage = lpTarget ? lpTarget->GetSmartImage() : nullptr;
    if (!lpImage) return;
    // Each kind undoes what StartAnimation began for it; SCENEANIM_NONE does nothing.
    switch (SceneAnimationKind(lpAnimation->_strType)) {
        case SCENEANIM_FRAME:
        case SCENEANIM_P2P:
            // A move under way runs on to its end.
            lpImage->setFrameCrossFade(false);
            // The state settles to shown or hidden according to the image's current visibility,
            // ending the fade-in that StartAnimation set for frame animations.
            lpImage->setStateOnly(lpImage->isVisible() ? SMARTIMAGE_SHOWN : SMARTIMAGE_HIDDEN);
            break;
        // Rotation stops using the same turn direction it was started with.
        case SCENEANIM_ROTATE: lpImage->Rotate(false, lpAnimation->_nTurnDirection); break;
        case SCENEANIM_VIDEO: lpImage->Stop(); break;
        case SCENEANIM_MARQUEE: lpImage->StopScroll(); break;
        case SCENEANIM_NONE: break;
    }
}
