#pragma once

// What the scenes and their objects ask of the scene director (ESceneDirector), and of the
// parts it owns (sequencer, map, inventory items). The director implements this interface
// and passes itself to every scene it builds; the scenes, their objects and their tests
// need nothing more of it. Making an object of a class that implements it registers that
// object as the one instance (as the director's own global does); destroying it
// unregisters it. Main thread only.
class ESceneDirectorServices {
public:
    ESceneDirectorServices();
    virtual ~ESceneDirectorServices();
    ESceneDirectorServices(const ESceneDirectorServices&) = delete;
    ESceneDirectorServices& operator=(const ESceneDirectorServices&) = delete;

    // The registered instance, or null when there is no director.
    static ESceneDirectorServices* getInstance() { return _lpInstance; }

    // ---- modes and state (the director's flags and owned scenes)
    virtual bool isNarration() = 0;     // _bNarration
    virtual bool isCutscene() = 0;      // _bCutscene
    virtual bool isSystemCursor() = 0;  // _bSystemCursor
    virtual bool isVignetteOpen() = 0;  // a close-up is open
    virtual bool isMiniGameOpen() = 0;  // a mini-game host scene is open
    // The name of the item held on the pointer (_lpHandItem), or null when none is held.
    virtual const char* getHandItemName() = 0;

    // ---- pointer shapes
    virtual void SetMousePointer(int nPointer) = 0;
    virtual void SetObjectMousePointer(int nObjectPointer) = 0;
    virtual void SetMousePointerByName(const char* szName) = 0;

    // ---- navigation
    virtual void GoToScene(const char* szSceneName, const char* szAdditionalName, bool bWalkSound) = 0;
    virtual void CloseVignette() = 0;
    virtual void SetExitZoom(bool bExitZoom) = 0;  // _bExitZoom
    virtual void SetWalkSound(bool bWalkSound) = 0;  // _bWalkSound
    // The end of a scene file's reading: clears _bLoading.
    virtual void EndLoading() = 0;

    // ---- HUD, map, sounds
    virtual void SetUniverseCharacter(const char* szUniverse) = 0;
    // EMap::SetUniverseVisited on the director's map.
    virtual void SetUniverseVisited(const char* szUniverse, bool bVisited) = 0;
    virtual void PlaySample(const char* szName) = 0;

    // ---- items
    virtual void ReleaseHandItem() = 0;
    virtual void SayNoEffect() = 0;
    // The whole item a pieces item completes, or "" when the name is not a pieces item.
    virtual const char* GetCompletedItemName(const char* szPiecesName) = 0;
    // Starts the item flying to the inventory; false when nothing was started (no scene).
    virtual bool setTravellingItem(const char* szItemName, float x, float y, int nNbPartNeeded, int nPart) = 0;
    virtual void EndTravellingItem() = 0;

    // ---- the command sequencer
    virtual void VoiceOver(const char* szId, const char* szText, const char* szVoice, int nStyle) = 0;
    virtual void PickupItem(const char* szItemName, float x, float y, int nParts) = 0;

private:
    static ESceneDirectorServices* _lpInstance;
};
