// EScene: the logic tick and the drawing.
#include "engine/core/KEasedValue.h"
#include "engine/render/KGraphic.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectAnimation.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "game/scene/SceneObjectText.h"

// Walks the global container list and acts only on nodes whose object names this scene. Animation
// nodes are never ticked. A looping one restarts once its target image's animation has finished,
// and a non-looping one is skipped. Every other object gets its own Logic().
void EScene::Logic() {
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext) {
        SceneObject* lpObject = lpNode->getObject();
        if (!lpObject || _strName != lpObject->GetSceneName()) continue;
        if (SceneObjectAnimation* lpAnimation = lpNode->_lpAnimation) {
            if (!lpAnimation->_bLoop) continue;
            // With no target image, or no smart image on it, the animation is left alone.
            SceneObjectImage* lpTarget = GetImageObject(lpAnimation->_strTarget);
            ESmartImage* lpImage = lpTarget ? lpTarget->GetSmartImage() : nullptr;
            if (lpImage && lpImage->isAnimationFinished()) StartAnimation(lpAnimation->_strName);
        } else {
            lpObject->Logic();
        }
    }
}

void EScene::Draw() {
    const double dt = SceneFrameTime();
    // When the fade-in completes, the state returns to none, so SetUniverseCharacter is called on
    // that frame only.
    if (_nFadeState == SCENEFADE_IN) {
        if (!_lpFadeIn->isCompleted()) _lpFadeIn->move(dt);
        if (_lpFadeIn->isCompleted()) {
            _nFadeState = SCENEFADE_NONE;
            if (_lpSceneDirector) _lpSceneDirector->SetUniverseCharacter(_strUniverse.c_str());
        }
    } else if (_nFadeState == SCENEFADE_OUT) {
        if (!_lpFadeOut->isCompleted()) _lpFadeOut->move(dt);
        // The state stays SCENEFADE_OUT after the fade completes, so SetExitZoom(false) is called
        // again on every later frame.
        if (_lpFadeOut->isCompleted() && _lpSceneDirector) _lpSceneDirector->SetExitZoom(false);
    }

    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext) {
        // Drawing selects by the node's scene name, not the object's. Animation nodes are never
        // drawn, and text nodes are skipped while hidden.
        if (lpNode->_strSceneName != _strName || lpNode->_lpAnimation) continue;
        if (lpNode->_lpText && !lpNode->_lpText->isVisible()) continue;
        if (SceneObject* lpObject = lpNode->getObject()) lpObject->Draw();
    }

    // The veil is drawn only when the fade is not a blend fade. It is black, a pixel larger than
    // 1024x768 on each side, with alpha from the running fade's value.
    if (!_bBlendFade && (_nFadeState == SCENEFADE_IN || _nFadeState == SCENEFADE_OUT) && _lpVeil) {
        const float fAlpha = (_nFadeState == SCENEFADE_IN ? _lpFadeIn : _lpFadeOut)->getValue();
        _lpVeil->fillRect(-1, -1, 1025, 769, 0, 0, 0, fAlpha);
    }
}
