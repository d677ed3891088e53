/*
 * Starts or stops the named emitter of the director's current scene at Start. Without a director
 * or a current scene, it only logs the call.
 */
#include "game/sequencer/ESequenceShowEmitter.h"

#include "engine/core/KPlatform.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/SceneObject.h"

ESequenceShowEmitter::ESequenceShowEmitter(ESceneDirectorServices* lpSceneDirector, const char* szEmitter, bool bStart)
    : _bStart(bStart) {
    _lpSceneDirector = lpSceneDirector;
    _bLetInput = false;
    CopySceneText(_szEmitter, szEmitter);
}

ESequenceShowEmitter::~ESequenceShowEmitter() = default;

void ESequenceShowEmitter::Start() {
    _bStarted = true;
    // The scene is looked up at Start, not when the step is queued, so the emitter of whichever
    // scene is current then is the one affected.
    EScene* lpScene = _lpSceneDirector ? _lpSceneDirector->getCurrentScene() : nullptr;
    // The scene logs the line itself and does nothing more for a missing emitter.
    if (lpScene && _bStart)
        lpScene->StartEmitter(_szEmitter);
    else if (lpScene)
        lpScene->StopEmitter(_szEmitter);
    else
        KPlatform::writeLog(_bStart ? "StartEmitter(%s);" : "StopEmitter(%s);", _szEmitter);
}
