/*
 * Runs a linear counter from 0 to 1 over the given milliseconds. Only Draw moves it, so the wait
 * ends once the drawn frames' times add up to the duration.
 */
#include "game/sequencer/ESequenceWait.h"

#include "engine/core/KEaseCurve.h"
#include "game/scene/SceneObject.h"

ESequenceWait::ESequenceWait(ESceneDirectorServices* lpSceneDirector, int nMilliseconds) : _nDuration(nMilliseconds) {
    _lpSceneDirector = lpSceneDirector;
}

ESequenceWait::~ESequenceWait() = default;

void ESequenceWait::Start() {
    _bStarted = true;
    _counter.start(0, 1, 0, _nDuration, K_EASE_LINEAR);
}

void ESequenceWait::Draw() { _counter.move(SceneFrameTime()); }
