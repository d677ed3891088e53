/*
 * At Start, clears the current scene's hovered-object name, then calls the director's begin or end
 * call for the chosen mode; unknown modes change nothing else.
 */
#include "game/sequencer/ESequenceNarrationMode.h"

#include "game/scene/EScene.h"
#include "game/scene/ESceneDirectorServices.h"

ESequenceNarrationMode::ESequenceNarrationMode(ESceneDirectorServices* lpSceneDirector, int nMode, bool bOn)
    : _bOn(bOn), _nMode(nMode) {
    _lpSceneDirector = lpSceneDirector;
}

ESequenceNarrationMode::~ESequenceNarrationMode() = default;

void ESequenceNarrationMode::Start() {
    _bStarted = true;
    ESceneDirectorServices* lpDirector = _lpSceneDirector;
    if (!lpDirector) return;
    // This clearing happens for unknown modes too, before the switch.
    if (EScene* lpScene = lpDirector->getCurrentScene()) lpScene->_szOverObject[0] = 0;
    switch (_nMode) {
        case 0: _bOn ? lpDirector->BeginNarration() : lpDirector->EndNarration(); break;
        case 1: _bOn ? lpDirector->BeginCutscene() : lpDirector->EndCutscene(); break;
        case 2: _bOn ? lpDirector->LockIHM() : lpDirector->UnlockIHM(); break;
        default: break;
    }
}
