#pragma once
#include "game/locations/ELocation.h"

// "egypt_keyroom": the slot where the shop's key lacks a part; the completed key is a lever
// that opens the maze.
class Scene_Egypt_Keyroom : public ELocation {
public:
    explicit Scene_Egypt_Keyroom(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void PullLever();
};
