/*
 * Stores an "anime" record's fields on the object and maps a type string to an animation kind.
 */
#include "game/scene/SceneObjectAnimation.h"

SceneObjectAnimation::SceneObjectAnimation(const char* szSceneName) : SceneObject(szSceneName) {}

SceneObjectAnimation::~SceneObjectAnimation() = default;

// The first parameter is unnamed and ignored; every other argument is copied unchecked, so any
// range is whatever the record holds.
void SceneObjectAnimation::Init(int, const char* szName, const char* szTarget, const char* szType, bool bLoop,
                                int nAngle1, int nAngle2, int nTurnDirection, bool bBounce, float x, float y,
                                float x2, float y2, float fDuration, int nCurve, int nDelayMin, int nDelayMax,
                                int nScrollDirection) {
    // A null string becomes empty, so later reads and SceneAnimationKind never meet a null.
    _strName = szName ? szName : "";
    _strTarget = szTarget ? szTarget : "";
    _strType = szType ? szType : "";
    _bLoop = bLoop;
    _nAngle1 = nAngle1;
    _nAngle2 = nAngle2;
    _nTurnDirection = nTurnDirection;
    _bBounce = bBounce;
    _fX = x;
    _fY = y;
    _fX2 = x2;
    _fY2 = y2;
    _fDuration = fDuration;
    _nCurve = nCurve;
    _nDelayMin = nDelayMin;
    _nDelayMax = nDelayMax;
    _nScrollDirection = nScrollDirection;
}

// The tests run in a fixed order on substrings, so the first name found wins: "frame_p2p" gives
// SCENEANIM_FRAME. A type containing none of the five names, or an empty one, gives
// SCENEANIM_NONE.
ESceneAnimationKind SceneAnimationKind(const std::string& type) {
    if (type.find("frame") != std::string::npos) return SCENEANIM_FRAME;
    if (type.find("p2p") != std::string::npos) return SCENEANIM_P2P;
    if (type.find("rotate") != std::string::npos) return SCENEANIM_ROTATE;
    if (type.find("video") != std::string::npos) return SCENEANIM_VIDEO;
    if (type.find("marquee") != std::string::npos) return SCENEANIM_MARQUEE;
    return SCENEANIM_NONE;
}
