#pragma once
#include "game/player/EPanelHost.h"

// The host of panels that have no director: every request does nothing, the sequencer is
// empty, nothing is held and nothing combines.
class EPanelHostNone : public EPanelHost {
public:
    void SetMousePointer(int) override {}
    void ClearSceneInfoText() override {}
    void ForgetSceneHover() override {}
    void PlaySample(const char*) override {}
    bool isSequencerEmpty() override { return true; }
    void Tutobox(const char*, int, int, int, int) override {}
    void ShowDiary(bool) override {}
    void UpdateInventoryArrows() override {}
    const char* getHandItemName() override { return nullptr; }
    void SetHandItem(const char*) override {}
    void ReleaseHandItem() override {}
    bool CombineItems(const char*, const char*) override { return false; }
    void ItemCompleted(const char*) override {}
};
