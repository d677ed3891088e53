#pragma once
#include <string>

class EDiary;
class EInventory;
class EMap;
class ESceneMiniGame;
class EScene;
class ESceneSequencer;
class KGraphic;

// What the scenes and their objects, the locations, the mini-games, the sequencer and its
// steps, the tutorial box and the inventory rules ask of the scene director: its scenes and
// modes, the HUD and the pointer, navigation, the items it moves and the panels it owns.
// ESceneDirector implements it; ESceneDirectorNull answers it by doing nothing (bare tests,
// and whoever asks when there is no director). Making an object of a class that implements
// it registers that object as the one instance (as the director's own global does);
// destroying it unregisters it. Main thread only.
class ESceneDirectorServices {
public:
    // Cursor numbers (EMousePointer), the index of their pictures.
    enum EMousePointer {
        POINTER_POINT = 0, POINTER_WALK, POINTER_WALKBACK, POINTER_DOOR, POINTER_ACTION, POINTER_LOOK,
        POINTER_INFO, POINTER_TALK, POINTER_TAKE, POINTER_WAIT, POINTER_PUZZLE
    };

    ESceneDirectorServices();
    virtual ~ESceneDirectorServices();
    ESceneDirectorServices(const ESceneDirectorServices&) = delete;
    ESceneDirectorServices& operator=(const ESceneDirectorServices&) = delete;

    // The registered instance, or null when there is no director.
    static ESceneDirectorServices* getInstance() { return _lpInstance; }
    // The registered instance, else the director that does nothing: never null.
    static ESceneDirectorServices* getDirector();

    // ---- scenes
    // The current scene's name (changes only with a scene change).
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

    // ---- modes
    virtual bool isNarration() = 0;
    virtual bool isCutscene() = 0;
    virtual bool isSystemCursor() = 0;
    virtual bool isVignetteOpen() = 0;  // a close-up is open
    virtual bool isMiniGameOpen() = 0;  // a mini-game host scene is open
    virtual void BeginNarration() = 0;
    virtual void EndNarration() = 0;
    virtual void BeginCutscene() = 0;
    // Clears the cut-scene flag alone.
    virtual void EndCutscene() = 0;
    virtual void LockIHM() = 0;
    // Clears the interface-lock flag alone.
    virtual void UnlockIHM() = 0;
    // The end of a scene file's reading.
    virtual void EndLoading() = 0;

    // ---- HUD, boxes and pointer
    virtual void ShowIHM(bool bShow) = 0;
    virtual void ShowMessageBox(const char* szText) = 0;
    virtual void ShowMiniGameMessage(const char* szText) = 0;
    // The answer (1 yes, 0 no) is written through lpnAnswer when the box closes.
    virtual void ShowYesNoBox(int* lpnAnswer, const char* szText) = 0;
    // The owner of that answer goes away: an open box must not write through it.
    virtual void ForgetYesNoAnswer(int* lpnAnswer) = 0;
    virtual void SetMousePointer(int nPointer) = 0;
    virtual void SetObjectMousePointer(int nObjectPointer) = 0;
    virtual void SetMousePointerByName(const char* szName) = 0;
    virtual void SetUniverseCharacter(const char* szUniverse) = 0;

    // ---- navigation
    virtual void GoToScene(const char* szSceneName, const char* szAdditionalName, bool bWalkSound) = 0;
    // The view zoom drawn with the next scene change.
    virtual void SetExitZoom(bool bExitZoom) = 0;
    virtual void SetWalkSound(bool bWalkSound) = 0;
    virtual void GoToVignette(const char* szSceneName, const char* szAdditionalName) = 0;
    virtual void CloseVignette() = 0;
    // The game object belongs to the director from here on. Purges the sequencer's queue
    // (and so destroys the step that calls it).
    virtual void GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char* szHostScene) = 0;
    virtual void CloseMiniGame() = 0;

    // ---- music and sounds
    virtual void SetMusic(int nMusic, bool bImmediate) = 0;
    virtual void PlaySample(const char* szName) = 0;

    // ---- items and effects
    // The name of the item held on the pointer, or null when none is held.
    virtual const char* getHandItemName() = 0;
    virtual void ReleaseHandItem() = 0;
    virtual void SayNoEffect() = 0;
    // The whole item a pieces item completes, or "" when the name is not a pieces item.
    virtual const char* GetCompletedItemName(const char* szPiecesName) = 0;
    virtual bool isTravellingItem() = 0;
    // Starts the item flying to the inventory; false when nothing was started (no scene).
    virtual bool setTravellingItem(const char* szItemName, float x, float y, int nNbPartNeeded, int nPart) = 0;
    virtual void EndTravellingItem() = 0;
    virtual void EarthQuake(bool bStart, const char* szSound) = 0;

    // ---- inventory, notebook, map
    // The director's panels, or null when there are none.
    virtual EInventory* getInventory() = 0;
    virtual EDiary* getDiary() = 0;
    virtual EMap* getMap() = 0;
    virtual void ReplaceItem(const char* szOldItem, const char* szNewItem) = 0;
    virtual void DropItem(const char* szItem) = 0;
    virtual void SetItemPartsNeeded(const char* szItem, int nNbPartNeeded) = 0;
    // The notebook is open on its objectives page or still sliding shut.
    virtual bool isObjectivesPageShown() = 0;
    virtual void RefreshTaskList() = 0;
    virtual void SetUniverseVisited(const char* szUniverse, bool bVisited) = 0;

    // ---- the command sequencer
    // The director's sequencer: never null (one that does nothing when there is none).
    virtual ESceneSequencer* getSequencer() = 0;
    virtual void VoiceOver(const char* szId, const char* szText, const char* szVoice, int nStyle) = 0;
    virtual void PickupItem(const char* szItemName, float x, float y, int nParts) = 0;

protected:
    // An instance that is not registered (the director that does nothing).
    struct Unregistered {};
    explicit ESceneDirectorServices(Unregistered) {}

private:
    static ESceneDirectorServices* _lpInstance;
};
