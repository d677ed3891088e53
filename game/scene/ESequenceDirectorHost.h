/*
 * Declares the ESequenceHost implementation bound to one scene director. Through the base
 * constructor, making one registers it as the instance ESequenceHost::getInstance returns.
 * Destroying it unregisters it only if it is still the registered one.
 */
#pragma once
#include "game/scene/ESequenceHost.h"

class ESceneDirector;

// The director's side of ESequenceHost: every call goes to the scene director (its scenes,
// modes, navigation, items, notebook and inventory). Made and owned by the director's
// sequencer.
class ESequenceDirectorHost : public ESequenceHost {
public:
    // The base constructor runs first, so this host is registered before _lpDirector is stored.
    explicit ESequenceDirectorHost(ESceneDirector* lpSceneDirector);
    ~ESequenceDirectorHost() override;

    const char* getSceneName() override;
    EScene* getCurrentScene() override;
    EScene* getVignette() override;
    bool isSceneFadeInDone() override;
    bool isVignetteFadeInDone() override;
    KGraphic* getPortrait(const std::string& szUniverse) override;
    bool isNarration() override;
    bool isCutscene() override;
    void ShowIHM(bool bShow) override;
    void BeginNarration() override;
    void EndNarration() override;
    void BeginCutscene() override;
    void EndCutscene() override;
    void LockIHM() override;
    void UnlockIHM() override;
    void SetMousePointer(int nPointer) override;
    void GoToScene(const char* szScene, const char* szAdditionalName, bool bWalkSound) override;
    void SetExitZoom(bool bExitZoom) override;
    void GoToVignette(const char* szScene, const char* szAdditionalName) override;
    void CloseVignette() override;
    // Per the interface, this purges the sequencer queue, so a calling step must not use its own
    // members after it returns.
    void GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char* szHostScene) override;
    bool isTravellingItem() override;
    void setTravellingItem(const char* szItem, float x, float y, int nNbPartNeeded, int nPart) override;
    void EndTravellingItem() override;
    void ReleaseHandItem() override;
    void EarthQuake(bool bStart, const char* szSound) override;
    bool isObjectivesPageShown() override;
    void RefreshTaskList() override;
    void ReplaceItem(const char* szOldItem, const char* szNewItem) override;
    void DropItem(const char* szItem) override;
    void SetItemPartsNeeded(const char* szItem, int nNbPartNeeded) override;
    ESceneSequencer* getSequencer() override;

private:
    // Not owned here; every override reaches the director through it.
    ESceneDirector* _lpDirector;
};
