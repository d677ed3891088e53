#include "game/sequencer/ESequenceCallback.h"

#include "game/scene/EScene.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/SceneObject.h"

ESequenceCallback::ESequenceCallback(ESceneDirectorServices* lpSceneDirector, const char* szName) {
    _lpSceneDirector = lpSceneDirector;
    CopySceneText(_szName, szName);
}

ESequenceCallback::~ESequenceCallback() = default;

void ESequenceCallback::Start() {
    _bStarted = true;
    EScene* lpScene = _lpSceneDirector ? _lpSceneDirector->getCurrentScene() : nullptr;
    // The scene may queue steps from here; the name is passed as a copy.
    if (lpScene) lpScene->Callback(std::string(_szName));
}
