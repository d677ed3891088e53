#pragma once
#include <string>

class ESceneMiniGame;
class EScene;
class ESceneSequencer;
class KGraphic;

// What the sequencer, its steps, the tutorial box and the inventory rules ask of the scene
// director: the scenes it holds, its modes, its navigation and the items it moves. The
// director's side (ESequenceDirectorHost) forwards each call to ESceneDirector; tests put a
// fake in its place. Making an object of a class that implements it registers that object
// as the one instance; destroying it unregisters it. Main thread only.
class ESequenceHost {
public:
    ESequenceHost();
    virtual ~ESequenceHost();
    ESequenceHost(const ESequenceHost&) = delete;
    ESequenceHost& operator=(const ESequenceHost&) = delete;

    // The registered instance, or null when there is no director.
    static ESequenceHost* getInstance() { return _lpInstance; }

    // ---- scenes
    // The director's current scene name (changes only with a scene change).
    virtual const char* getSceneName() = 0;
    virtual EScene* getCurrentScene() = 0;
    // The open close-up, or null.
    virtual EScene* getVignette() = 0;
    // Whether the fade-in of the current scene (of the open close-up) has completed; true
    // when there is none.
    virtual bool isSceneFadeInDone() = 0;
    virtual bool isVignetteFadeInDone() = 0;
    // The speaker portrait of a universe ("house", "island" ...), or null.
    virtual KGraphic* getPortrait(const std::string& szUniverse) = 0;

    // ---- modes, HUD and pointer
    virtual bool isNarration() = 0;
    virtual bool isCutscene() = 0;
    virtual void ShowIHM(bool bShow) = 0;
    virtual void BeginNarration() = 0;
    virtual void EndNarration() = 0;
    virtual void BeginCutscene() = 0;
    // Clears the cut-scene flag alone.
    virtual void EndCutscene() = 0;
    virtual void LockIHM() = 0;
    // Clears the interface-lock flag alone.
    virtual void UnlockIHM() = 0;
    virtual void SetMousePointer(int nPointer) = 0;

    // ---- navigation
    virtual void GoToScene(const char* szScene, const char* szAdditionalName, bool bWalkSound) = 0;
    // The view zoom drawn with the next scene change.
    virtual void SetExitZoom(bool bExitZoom) = 0;
    virtual void GoToVignette(const char* szScene, const char* szAdditionalName) = 0;
    virtual void CloseVignette() = 0;
    // Purges the queue (and so destroys the step that calls it).
    virtual void GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char* szHostScene) = 0;

    // ---- items and effects
    virtual bool isTravellingItem() = 0;
    virtual void setTravellingItem(const char* szItem, float x, float y, int nNbPartNeeded, int nPart) = 0;
    virtual void EndTravellingItem() = 0;
    virtual void ReleaseHandItem() = 0;
    virtual void EarthQuake(bool bStart, const char* szSound) = 0;

    // ---- notebook
    // The notebook is open on its objectives page or still sliding shut.
    virtual bool isObjectivesPageShown() = 0;
    virtual void RefreshTaskList() = 0;

    // ---- inventory
    virtual void ReplaceItem(const char* szOldItem, const char* szNewItem) = 0;
    virtual void DropItem(const char* szItem) = 0;
    virtual void SetItemPartsNeeded(const char* szItem, int nNbPartNeeded) = 0;

    // The director's sequencer.
    virtual ESceneSequencer* getSequencer() = 0;

private:
    static ESequenceHost* _lpInstance;
};
