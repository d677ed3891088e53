#pragma once
#include "game/locations/ELocation.h"

// "hell_vale": the vale of souls. Called one after the other at the calling place, three lost
// souls each ask for three offerings; when the third is at peace Richard's soul comes.
class Scene_Hell_Vale : public ELocation {
public:
    explicit Scene_Hell_Vale(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    bool CallingPlace();
    void CallSoul(int nSoul);
    void SoulSpeaks(int nSoul);
    void CheckSoulGifts(int nSoul);
};
