#include "game/sequencer/ESequenceGotoScene.h"

#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/SceneObject.h"

ESequenceGotoScene::ESequenceGotoScene(ESceneDirectorServices* lpSceneDirector, const char* szScene,
                                       const char* szAdditionalName, bool bVignette)
    : _bVignette(bVignette) {
    _lpSceneDirector = lpSceneDirector;
    CopySceneText(_szScene, szScene);
    CopySceneText(_szAdditionalName, szAdditionalName);
}

ESequenceGotoScene::~ESequenceGotoScene() = default;

void ESequenceGotoScene::Start() {
    _bStarted = true;
    if (!_lpSceneDirector) return;
    if (_bVignette) {
        _lpSceneDirector->GoToVignette(_szScene, _szAdditionalName);
    } else {
        _lpSceneDirector->SetExitZoom(true);
        _lpSceneDirector->GoToScene(_szScene, _szAdditionalName, false);
    }
}

// While the old scene fades out its completed fade-in already answers true: the queue goes
// on until the scene change purges it.
bool ESequenceGotoScene::isFinished() {
    if (!_lpSceneDirector) return true;
    return _bVignette ? _lpSceneDirector->isVignetteFadeInDone() : _lpSceneDirector->isSceneFadeInDone();
}
