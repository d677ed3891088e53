#pragma once
#include "game/player/EPanelHost.h"

// The panels' host while the game runs: every request goes to the one scene director
// (SCENEDIRECTOR), its current scene and its sequencer.
class EPanelDirectorLink : public EPanelHost {
public:
    void SetMousePointer(int nPointer) override;
    void ClearSceneInfoText() override;
    void ForgetSceneHover() override;
    void PlaySample(const char* szName) override;
    bool isSequencerEmpty() override;
    void Tutobox(const char* szText, int x, int y, int nAngle, int nDistance) override;
    void ShowDiary(bool bShow) override;
    void UpdateInventoryArrows() override;
    const char* getHandItemName() override;
    void SetHandItem(const char* szItemName) override;
    void ReleaseHandItem() override;
    bool CombineItems(const char* szCellItem, const char* szHeldItem) override;
    void ItemCompleted(const char* szItemName) override;
};
