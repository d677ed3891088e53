/*
 * Keeps the start-or-stop flag and a sound name, and hands both to the director at Start; without
 * a director, Start only marks the step started.
 */
#include "game/sequencer/ESequenceEarthQuake.h"

#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/SceneObject.h"

ESequenceEarthQuake::ESequenceEarthQuake(ESceneDirectorServices* lpSceneDirector, bool bStart, const char* szSound)
    : _bStart(bStart) {
    _lpSceneDirector = lpSceneDirector;
    CopySceneText(_szSound, szSound);
}

ESequenceEarthQuake::~ESequenceEarthQuake() = default;

void ESequenceEarthQuake::Start() {
    _bStarted = true;
    // An empty name is passed as null rather than as an empty string.
    if (_lpSceneDirector) _lpSceneDirector->EarthQuake(_bStart, _szSound[0] ? _szSound : nullptr);
}
