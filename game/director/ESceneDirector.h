#pragma once
#include <string>
#include <vector>

#include "game/director/EDirectorParts.h"
#include "game/director/ESceneDirectorNames.h"
#include "game/director/ESceneDirectorRequests.h"
#include "game/scene/ESceneDirectorServices.h"

class EDiary;
class EFont;
class EMap;
class EParticleEffect;
class ESceneDirectorHud;
class EScene;
class ESceneSequencer;
class ESmartImage;
class ESceneMiniGame;
class EMusicArranger;
class KEasedValue;
class KGraphic;

// The one game controller. It owns the current scene, at most one close-up drawn over it and
// at most one mini-game host drawn over both, the sequencer, the inventory, the notebook, the
// map, the item flying to the inventory and the item held on the cursor, the music arranger,
// the HUD with its buttons and message boxes, the cursor pictures and the screen effects.
// One instance from the set-up of the main loop to its end, reached through SCENEDIRECTOR.
// The scenes reach it through the services interface it implements. Main thread only.
class ESceneDirector : public ESceneDirectorServices {
public:
    static constexpr int kNameSize = ESceneDirectorNames::kNameSize;
    static constexpr int kPointerCount = 11;
    static constexpr int kPentacleCount = 6;
    static constexpr float kHudTop = 672;  // the HUD bar: the pointer below this row is on it

    // The cursor numbers (EMousePointer) are the services' own.
    // The portraits and the dialog cache, in the order they are drawn.
    enum EPortrait {
        PORTRAIT_HOUSE = 0, PORTRAIT_HOUSE_DIALOG, PORTRAIT_UNIVERSE_DIALOG, PORTRAIT_ISLAND, PORTRAIT_JAPAN,
        PORTRAIT_INCA, PORTRAIT_EGYPT, PORTRAIT_MIDDLEAGE, PORTRAIT_HELL, PORTRAIT_DIALOG_CACHE, PORTRAIT_COUNT
    };

    ESceneDirector();
    ~ESceneDirector() override;
    ESceneDirector(const ESceneDirector&) = delete;
    ESceneDirector& operator=(const ESceneDirector&) = delete;

    // ---- What the scenes, locations, mini-games and steps ask (ESceneDirectorServices;
    // ESceneDirectorState.cpp and the files below)
    const char* getSceneName() override;
    EScene* getCurrentScene() override;
    EScene* getVignette() override;
    bool isSceneFadeInDone() override;
    bool isVignetteFadeInDone() override;
    KGraphic* getPortrait(const std::string& szUniverse) override;
    // The portraits and the dialog cache drawn now (shown or fading), each by its picture's
    // name and its place.
    struct DrawnPortrait {
        const char* szName;
        float x, y;
    };
    std::vector<DrawnPortrait> getDrawnPortraits() const;
    void EndCutscene() override;
    void UnlockIHM() override;
    void ForgetYesNoAnswer(int* lpnAnswer) override;
    EDiary* getDiary() override;
    EMap* getMap() override;
    bool isObjectivesPageShown() override;
    void RefreshTaskList() override;
    void ReplaceItem(const char* szOldItem, const char* szNewItem) override;
    void DropItem(const char* szItem) override;
    void SetItemPartsNeeded(const char* szItem, int nNbPartNeeded) override;
    ESceneSequencer* getSequencer() override;
    bool isNarration() override { return _bNarration; }
    bool isCutscene() override { return _bCutscene; }
    bool isSystemCursor() override { return _bSystemCursor; }
    bool isVignetteOpen() override { return _lpVignetteCurrent != nullptr; }
    bool isMiniGameOpen() override { return _lpMiniGameScene != nullptr; }
    const char* getHandItemName() override;
    void SetExitZoom(bool bExitZoom) override { _bExitZoom = bExitZoom; }
    void SetWalkSound(bool bWalkSound) override { _bWalkSound = bWalkSound; }
    void EndLoading() override { _bLoading = false; }
    void SetUniverseVisited(const char* szUniverse, bool bVisited) override;
    void VoiceOver(const char* szId, const char* szText, const char* szVoice, int nStyle) override;
    void PickupItem(const char* szItemName, float x, float y, int nParts) override;

    // ---- The frame (ESceneDirectorLogic.cpp, ESceneDirectorDraw.cpp, ESceneDirectorCheck.cpp)
    void Logic();  // one 10 ms tick
    void Draw();   // once a frame, after the ticks
    void DrawIHM();
    void Check();  // the frame's input pass
    // In place of the input pass while an options or player window is open over the scene:
    // the plain pointer and no hover line (the scene's objects are out of reach); the scene
    // reports its hover again once the window has gone.
    void ShowWindowPointer();
    EDirectorInventory* getInventory() override;
    void RestoreIHM();

    // ---- HUD, cursors, boxes, narration, companions (ESceneDirectorHud.cpp ...)
    void ShowIHM(bool bShow) override;
    void UpdateInventoryArrows();
    void SetMousePointer(int nPointer) override;
    void SetMousePointerByName(const char* szName) override;
    void SetObjectMousePointer(int nObjectPointer) override;
    void ShowMessageBox(const char* szText) override;
    void CloseMessageBox();
    void ShowMiniGameMessage(const char* szText) override;
    void CloseMiniGameMessage();
    void ShowYesNoBox(int* lpnAnswer, const char* szText) override;
    void CloseYesNoBox(bool bYes);
    void BeginNarration() override;
    void EndNarration() override;
    void BeginCutscene() override;
    void LockIHM() override;
    void SetUniverseCharacter(const char* szUniverse) override;
    void ChangeCharacter(int nCharacter);
    void ShowCharacter(bool bShow);
    void PlaySample(const char* szName) override;

    // ---- Navigation (ESceneDirectorNavigation.cpp)
    void GoToScene(const char* szSceneName, const char* szAdditionalName, bool bWalkSound) override;
    void GoToVignette(const char* szSceneName, const char* szAdditionalName) override;
    void CloseVignette() override;
    void GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char* szSceneName) override;
    void CloseMiniGame() override;
    void SetMusic(int nMusic, bool bImmediate) override;
    void PlayUniverseMusic(EScene* lpScene);
    void ShowDiary(bool bShow);

    // ---- Scene factory (ESceneDirectorFactory.cpp)
    // Builds the scene of that id into *lpScene, which must hold null. An unknown id is a
    // fatal assertion. A scene whose file cannot be read is built empty and noted
    // (NoteUnreadableScene).
    static bool CreateScene(const char* szSceneName, const char* szAdditionalName, ESceneDirector* lpDirector,
                            EScene** lpScene);

    // ---- A scene that could not be loaded (ESceneDirectorNavigation.cpp)
    // Notes the scene (or close-up, or mini-game host) whose file could not be read; the
    // next tick shows the resource box with it.
    void NoteUnreadableScene(const char* szSceneName, const char* szPath) override;
    // The resource box for the noted scene, with "Back" (to the previous scene, or out of
    // the close-up) and "Quit"; only "Quit" when there is nothing to go back to.
    void ServeUnreadableScene();

    // ---- Travelling item, held item, earthquake (ESceneDirectorItems.cpp)
    // Starts the item flying; false (nothing made) without a current scene. The new item is
    // getTravellingItem().
    bool setTravellingItem(const char* szItemName, float x, float y, int nNbPartNeeded, int nPart) override;
    bool isTravellingItem() override { return _lpTravellingItem != nullptr; }
    void EndTravellingItem() override;
    void SetHandItem(const char* szItemName);
    void ReleaseHandItem() override;
    void EarthQuake(bool bStart, const char* szSound) override;

    // ---- Inventory rules the scenes and the inventory call (ESceneDirectorRules.cpp)
    const char* GetCompletedItemName(const char* szPiecesName) override;
    void ItemCompleted(const char* szItemName);
    bool CombineItems(const char* szCellItem, const char* szHeldItem);
    void SayNoEffect() override;

    // ---- Questions of the scenes and the banks
    // The top scene: the mini-game host, else the close-up, else the current scene.
    EScene* getTopScene() const;
    // The close-up when one is open, else the current scene (HUD and sequencer gates).
    EScene* getViewScene() const;
    // Whether that scene's fade-in (or fade-out) counter has completed.
    static bool isFadeInDone(EScene* lpScene);
    // Starts the 100 ms fade-in (fade state 1) the factory and the mini-game host use.
    static void StartFadeIn(EScene* lpScene);
    static bool isFadeOutDone(EScene* lpScene);
    bool isIHMShown() const;
    bool isIHMLocked() const { return _bLockIHM; }

    // ---- Requests the shell polls, the scene names, the modes
    ESceneDirectorRequests& requests() { return _requests; }
    const ESceneDirectorNames& names() const { return _names; }
    bool isMessageBoxShown() const { return _bMessageBoxShown; }
    // Escape while the notebook is open: closes it as its Close does and answers true, or
    // answers false when the book is not open or keeps itself open (a step is queued).
    bool CloseNotebookByKey();
    // The pointer drawn by the game (the soft cursor) rather than by the system.
    bool isSoftCursor() const { return _bSoftCursor; }
    // The player's choice: the system's pointer, or the game's own.
    void SetSystemCursor(bool bSystemCursor) {
        _bSystemCursor = bSystemCursor;
        _bSoftCursor = !bSystemCursor;
    }
    // The game draws its pointer from now on (the frame rate allows it).
    void UseSoftCursor() { _bSoftCursor = true; }
    // The current scene is in the house (the pentacles' base is shown there).
    bool isInHouse() const { return _bInHouse; }

    // ---- Scenes and the pending change
    // The open mini-game host, or null.
    EScene* getMiniGameScene() const { return _lpMiniGameScene; }
    // A scene change is pending: the current scene fades out, then the next one is built.
    bool isChangingScene() const { return _bChangingScene; }
    // The next scene change draws the view zoom.
    bool isExitZoom() const { return _bExitZoom; }
    // The close-up (the mini-game host) fades out before it is closed.
    bool isClosingVignette() const { return _bClosingVignette; }
    bool isClosingMiniGame() const { return _bClosingMiniGame; }
    // The view zoom's factor now (1 at rest).
    float getZoomValue() const;
    // An earthquake shakes the view.
    bool isShaking() const { return _lpShake != nullptr; }

    // ---- Owned parts
    EDirectorNotebook* getNotebook() const { return _lpNotebook; }
    EMusicArranger* getMusicArranger() const { return _lpMusicArranger; }
    // The music playing (its EMusicId), 0 when none.
    int getMusic() const { return _nMusic; }
    // The item flying to the inventory, or null.
    EDirectorItem* getTravellingItem() const { return _lpTravellingItem; }
    // The director's own particle effects: the trail behind a flying item, the diary's flakes
    // and the sparkles around a mini-game's message.
    const EParticleEffect* getTrailEffect() const { return _lpTrailEffect; }
    const EParticleEffect* getDiaryEffect() const { return _lpDiaryEffect; }
    const EParticleEffect* getMessageEffect() const { return _lpMessageEffect; }
    // The open diary's picture in the bar, shown while the diary holds pages not read.
    ESmartImage* getDiaryPicture() const { return _lpDiaryPicture; }

    // ---- The cursor
    // The cursor number shown (EMousePointer), -1 for the plain arrow.
    int getMousePointer() const { return _nMousePointer; }
    // The cursor picture shown (EMousePointer), whatever number its setter recorded.
    int getPointerPicture() const { return _nPointerPicture; }
    // The plain arrow at once, without its fade-in.
    void ShowPlainPointer();
    // The wait pointer at once, without its fade-in (a screen that takes no click).
    void ShowWaitPointer();

    // ---- The HUD's buttons and message boxes
    ESceneDirectorHud* getHud() const { return _lpHud; }

private:
    // Construction steps.
    void CreateHudPictures();
    void CreatePortraits();
    void CreateMapContent();
    void CreateEffects();

    // The switch of a pending scene change, and the closes of a close-up and a mini-game.
    void SwitchScene();
    void FinishCloseVignette();
    void FinishCloseMiniGame();
    void ReapplyModes();
    void StoreLastScene();
    // An arrival code is spent once the steps it queued have all run (see SpendArrival).
    void WatchArrival(bool bEntered);
    void SpendArrival();
    void CloseNotebook();
    void CloseMap();
    void OpenMap();
    void UpdateHudVisibility();
    void PlaceCursor();
    void UpdateTravellingItem();
    void DrawInfoText();
    void ClearInfoTexts();
    void PresentVideoFrame(ESmartImage* lpImage);
    void NewCursor(int nPicture, int nRecorded);
    bool CheckHud();
    bool isPointerOnHudWidget() const;
    // On a HUD widget or an open box.
    bool isPointerOnBox() const;
    void ResetPointerWhenBlocked(bool bSceneInput);
    // While the scene takes no click: the plain pointer where a click is taken, else the
    // wait pointer.
    void ShowBlockedPointer(bool bOffersClick);
    bool _bPointerResetDone = false;
    bool _bPointerOffersClick = false;

    // ---- Requests, names and modes
    ESceneDirectorRequests _requests;
    ESceneDirectorNames _names;
    bool _bSoftCursor = false;
    bool _bSystemCursor = false;
    bool _bInHouse = false;
    bool _bMessageBoxShown = false;
    bool _bNarration = false;
    bool _bLockIHM = false;
    bool _bCutscene = false;
    bool _bNotebookFromIHM = false;
    bool _bMapFromIHM = false;
    bool _bLoading = false;
    bool _bWalkSound = false;

    // ---- Scenes
    EScene* _lpSceneCurrent = nullptr;
    EScene* _lpVignetteCurrent = nullptr;
    EScene* _lpMiniGameScene = nullptr;
    bool _bChangingScene = false;
    bool _bExitZoom = false;
    bool _bClosingVignette = false;
    bool _bClosingMiniGame = false;
    // The current scene's additional name as last seen, and whether steps it queued are still
    // to run.
    std::string _szArrivalSeen;
    bool _bArrivalPlaying = false;
    KEasedValue* _lpZoom = nullptr;
    KEasedValue* _lpShake = nullptr;

    // ---- Owned parts
    ESceneSequencer* _lpSceneSequencer = nullptr;
    EDirectorInventory* _lpInventory = nullptr;
    EDirectorNotebook* _lpNotebook = nullptr;
    EDirectorMap* _lpMap = nullptr;
    EMusicArranger* _lpMusicArranger = nullptr;
    int _nMusic = 0;
    EDirectorItem* _lpTravellingItem = nullptr;

    // ---- The cursor
    ESmartImage* _lpMousePointer = nullptr;
    int _nMousePointer = -1;
    int _nPointerPicture = -1;

    // The scene noted by NoteUnreadableScene and its file's path; empty when none.
    std::string _szUnreadableScene;
    std::string _szUnreadableScenePath;
    // The scene that could not be loaded and that the player went back from, until the next
    // scene change of another kind: a way back into a scene that cannot be loaded either is
    // not offered again (it would only lead round between the two).
    std::string _szWentBackFrom;

    // ---- Items, effects, pictures and fonts
    EDirectorItem* _lpHandItem = nullptr;
    EParticleEffect* _lpTrailEffect = nullptr;
    EParticleEffect* _lpDiaryEffect = nullptr;
    EParticleEffect* _lpMessageEffect = nullptr;
    ESmartImage* _lpIHMPicture = nullptr;
    ESmartImage* _lpPentacles[kPentacleCount] = {};
    ESmartImage* _lpPortraits[PORTRAIT_COUNT] = {};
    int _nCharacter = 0;  // none yet: the first universe's companion is always shown
    ESmartImage* _lpDiaryPicture = nullptr;
    KGraphic* _lpPointerPictures[kPointerCount] = {};
    EFont* _lpInfoFont = nullptr;
    KGraphic* _lpRectGraphic = nullptr;
    ESceneDirectorHud* _lpHud = nullptr;
};

// The one director, or null.
extern ESceneDirector* SCENEDIRECTOR;
