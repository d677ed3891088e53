// ESceneDirector::CreateScene: the scene factory. Builds the class of a scene id, reads its
// scene file and gives it the set-up every new scene, close-up and front-end screen gets.
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneFactory.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/director/EWatchDog.h"
#include "game/assets/ThreadLoader.h"
#include "game/player/EInventory.h"
#include "game/player/ENotebook.h"

// Builds the scene for an id from the factory table and hands it back through lpScene, which must
// point at an empty slot. Every path past the asserts returns true: a scene file that fails to
// parse is only noted as damaged.
bool ESceneDirector::CreateScene(const char* szSceneName, const char* szAdditionalName, ESceneDirector* lpDirector,
                                 EScene** lpScene) {
    EWatchDog::BeginSceneBuild();
    K_ASSERT(lpScene != nullptr && *lpScene == nullptr);
    K_ASSERT(Loader::PlayingVideos() == 0);
    const std::string id = szSceneName ? szSceneName : "";
    const ESceneFactoryEntry* lpEntry = LookUpSceneFactoryEntry(id.c_str());
    // An unknown id is written to the log with the id and then reported through assertFailed.
    if (!lpEntry) {
        KPlatform::writeLog("ESceneDirector::CreateScene -- unknown scene id '%s', ERROR", id.c_str());
        KPlatform::assertFailed(__FILE__, __LINE__);
    }
    lpDirector->_names.SetParsed(id);
    EScene* lpNew = lpEntry->lpMake(lpDirector, *lpEntry);
    K_ASSERT(lpNew != nullptr);
    *lpScene = lpNew;

    Loader::LoadScene(id.c_str(), true);
    lpNew->SetName(id);
    lpNew->SetAdditionalName(szAdditionalName ? szAdditionalName : "");
    const std::string path = KPlatform::makeDataPath((id + ".scn").c_str());
    if (!lpNew->parseSceneFile(path.c_str())) lpNew->NoteDamagedFile();

    // The universe comes from the parsed scene file, so the music, the inventory's universe and
    // the task list's universe can only be set after parseSceneFile.
    const std::string universe = lpNew->GetUniverse();
    lpDirector->PlayUniverseMusic(lpNew);
    lpDirector->_lpInventory->SetUniverse(universe.c_str());
    lpDirector->_lpNotebook->SetTaskListUniverse(universe.c_str());
    lpNew->Init();
    // Narration, the cutscene bars and the HUD lock are cleared only when no sequencer step is
    // running; a running step keeps them across the scene change.
    if (!lpDirector->_lpSceneSequencer->getRunningStep()) {
        lpDirector->EndNarration();
        lpDirector->_bCutscene = false;
        lpDirector->_bLockIHM = false;
    }
    lpNew->SetInfoText("", "");
    lpDirector->SetMousePointer(POINTER_POINT);
    lpDirector->_bInHouse = universe == "house";
    // The HUD is hidden for front-end scenes and while narration, a cutscene or the lock holds;
    // otherwise its shown state is left as it was.
    if (!lpNew->isGameScene() || lpDirector->_bNarration || lpDirector->_bCutscene || lpDirector->_bLockIHM)
        lpDirector->ShowIHM(false);
    if (lpNew->_lpSoundDesign) lpNew->_lpSoundDesign->playStream(true);
    StartFadeIn(lpNew);
    EWatchDog::EndSceneBuild();
    return true;
}
