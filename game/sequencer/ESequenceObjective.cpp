/*
 * Plays a sound at Start; Check then records the objective in EGlobalBank once the director's
 * objectives page is not shown. _bDone limits recording to one time and also ends the step.
 */
#include "game/sequencer/ESequenceObjective.h"

#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/SceneObject.h"

ESequenceObjective::ESequenceObjective(ESceneDirectorServices* lpSceneDirector, const char* szUniverse,
                                       const char* szObjective) {
    _lpSceneDirector = lpSceneDirector;
    CopySceneText(_szUniverse, szUniverse);
    CopySceneText(_szObjective, szObjective);
}

ESequenceObjective::~ESequenceObjective() = default;

void ESequenceObjective::Start() {
    _bStarted = true;
    ESequenceAssets::get().playSound("newobjective");
}

void ESequenceObjective::Check() {
    if (_bDone) return;
    // Without a director the page counts as not shown, and the objective is recorded on the first
    // Check.
    if (_lpSceneDirector && _lpSceneDirector->isObjectivesPageShown()) return;
    Record();
}

void ESequenceObjective::Record() {
    if (_bDone) return;
    EGlobalBank::AddObjective(_szUniverse, _szObjective);
    _bDone = true;
}
