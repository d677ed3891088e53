#pragma once
#include <string>

#include "game/scene/SceneObject.h"

// A named motion of an image object, made from an "anime" record and carried out by
// EScene::StartAnimation and EScene::StopAnimation on its target's smart image: "rotate",
// "p2p" (a straight move), "marquee" (a scroll), "frame" (a frame cross-fade) or "video"
// (playback). A looping one is started again by EScene::Logic when its target has finished.
class SceneObjectAnimation : public virtual SceneObject {
public:
    explicit SceneObjectAnimation(const char* szSceneName);
    ~SceneObjectAnimation() override;

    // The first argument is not read. Both directions come from the record's "direction".
    virtual void Init(int nUnused, const char* szName, const char* szTarget, const char* szType, bool bLoop,
                      int nAngle1, int nAngle2, int nTurnDirection, bool bBounce, float x, float y, float x2,
                      float y2, float fDuration, int nCurve, int nDelayMin, int nDelayMax, int nScrollDirection);

    std::string _strName;
    std::string _strType;
    std::string _strTarget;
    int _nAngle1 = 0, _nAngle2 = 0;
    int _nCurve = 0;
    int _nScrollDirection = 0;
    bool _bBounce = false;
    bool _bLoop = false;
    float _fDuration = 0;
    float _fX = 0, _fY = 0, _fX2 = 0, _fY2 = 0;
    int _nTurnDirection = 0;
    int _nDelayMin = 0, _nDelayMax = 0;
};

// The animation kinds, found by containment in this order (so "p2p_slow" is a "p2p").
enum ESceneAnimationKind { SCENEANIM_NONE, SCENEANIM_FRAME, SCENEANIM_P2P, SCENEANIM_ROTATE, SCENEANIM_VIDEO, SCENEANIM_MARQUEE };
ESceneAnimationKind SceneAnimationKind(const std::string& type);
