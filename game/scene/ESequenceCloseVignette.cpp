/*
 * A sequence step that asks the host to close the vignette when it starts, and counts as finished
 * once the host has no vignette or there is no host.
 */
#include "game/scene/ESequenceCloseVignette.h"

#include "game/scene/ESequenceHost.h"

ESequenceCloseVignette::ESequenceCloseVignette(ESequenceHost* lpSceneDirector) { _lpSceneDirector = lpSceneDirector; }

ESequenceCloseVignette::~ESequenceCloseVignette() = default;

void ESequenceCloseVignette::Start() {
    _bStarted = true;
    if (_lpSceneDirector) _lpSceneDirector->CloseVignette();
}

bool ESequenceCloseVignette::isFinished() { return !_lpSceneDirector || !_lpSceneDirector->getVignette(); }
