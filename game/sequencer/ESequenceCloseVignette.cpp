/*
 * Start asks the director to close its close-up; isFinished polls getVignette until none is open,
 * and without a director it ends at once.
 */
#include "game/sequencer/ESequenceCloseVignette.h"

#include "game/scene/ESceneDirectorServices.h"

ESequenceCloseVignette::ESequenceCloseVignette(ESceneDirectorServices* lpSceneDirector) {
    _lpSceneDirector = lpSceneDirector;
}

ESequenceCloseVignette::~ESequenceCloseVignette() = default;

void ESequenceCloseVignette::Start() {
    _bStarted = true;
    if (_lpSceneDirector) _lpSceneDirector->CloseVignette();
}

bool ESequenceCloseVignette::isFinished() { return !_lpSceneDirector || !_lpSceneDirector->getVignette(); }
