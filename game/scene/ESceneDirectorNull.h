#pragma once
#include "game/scene/ESceneDirectorServices.h"

// The director that does nothing: no scenes, no modes, no panels; every request is dropped
// and every question gets the answer of an empty game. What a location, a mini-game or a
// step reaches when no director runs (bare tests), so they need no checks of their own.
// Test doubles derive from it and override what they watch.
class ESceneDirectorNull : public ESceneDirectorServices {
public:
    // A registered instance (a test double standing for the director).
    ESceneDirectorNull() = default;
    // The one unregistered instance getDirector() falls back to.
    static ESceneDirectorNull* getNull();

    const char* getSceneName() override { return ""; }
    EScene* getCurrentScene() override { return nullptr; }
    EScene* getVignette() override { return nullptr; }
    bool isSceneFadeInDone() override { return true; }
    bool isVignetteFadeInDone() override { return true; }
    KGraphic* getPortrait(const std::string&) override { return nullptr; }
    bool isNarration() override { return false; }
    bool isCutscene() override { return false; }
    bool isSystemCursor() override { return false; }
    bool isVignetteOpen() override { return false; }
    bool isMiniGameOpen() override { return false; }
    void BeginNarration() override {}
    void EndNarration() override {}
    void BeginCutscene() override {}
    void EndCutscene() override {}
    void LockIHM() override {}
    void UnlockIHM() override {}
    void EndLoading() override {}
    void ShowIHM(bool) override {}
    void ShowMessageBox(const char*) override {}
    void ShowMiniGameMessage(const char*) override {}
    void ShowYesNoBox(int*, const char*) override {}
    void ForgetYesNoAnswer(int*) override {}
    void SetMousePointer(int) override {}
    void SetObjectMousePointer(int) override {}
    void SetMousePointerByName(const char*) override {}
    void SetUniverseCharacter(const char*) override {}
    void GoToScene(const char*, const char*, bool) override {}
    void SetExitZoom(bool) override {}
    void SetWalkSound(bool) override {}
    void GoToVignette(const char*, const char*) override {}
    void CloseVignette() override {}
    // The game is destroyed (nothing hosts it).
    void GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char* szHostScene) override;
    void CloseMiniGame() override {}
    void SetMusic(int, bool) override {}
    void PlaySample(const char*) override {}
    const char* getHandItemName() override { return nullptr; }
    void ReleaseHandItem() override {}
    void SayNoEffect() override {}
    const char* GetCompletedItemName(const char*) override { return ""; }
    bool isTravellingItem() override { return false; }
    bool setTravellingItem(const char*, float, float, int, int) override { return false; }
    void EndTravellingItem() override {}
    void EarthQuake(bool, const char*) override {}
    EInventory* getInventory() override { return nullptr; }
    EDiary* getDiary() override { return nullptr; }
    EMap* getMap() override { return nullptr; }
    void ReplaceItem(const char*, const char*) override {}
    void DropItem(const char*) override {}
    void SetItemPartsNeeded(const char*, int) override {}
    bool isObjectivesPageShown() override { return false; }
    void RefreshTaskList() override {}
    void SetUniverseVisited(const char*, bool) override {}
    ESceneSequencer* getSequencer() override;
    void VoiceOver(const char*, const char*, const char*, int) override {}
    void PickupItem(const char*, float, float, int) override {}

private:
    explicit ESceneDirectorNull(Unregistered tag) : ESceneDirectorServices(tag) {}
};
