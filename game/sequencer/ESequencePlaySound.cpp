#include "game/sequencer/ESequencePlaySound.h"

#include "game/sequencer/ESequenceAssets.h"
#include "game/scene/SceneObject.h"

ESequencePlaySound::ESequencePlaySound(ESceneDirectorServices* lpSceneDirector, const char* szSound, bool bLoop)
    : _bLoop(bLoop) {
    _lpSceneDirector = lpSceneDirector;
    _bLetInput = false;
    CopySceneText(_szSound, szSound);
    ESequenceAssets::get().getSound(_szSound, _bLoop, true);
}

ESequencePlaySound::~ESequencePlaySound() = default;

void ESequencePlaySound::Start() {
    ESequenceAssets& assets = ESequenceAssets::get();
    // Asked again: the sound is held by no one between the preload and now.
    assets.playSample(assets.getSound(_szSound, _bLoop, false));
    _bStarted = true;
}
