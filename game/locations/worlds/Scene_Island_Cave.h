#pragma once
#include "game/locations/ELocation.h"

// "island_cave": branches over a shovel handle; the pick-up sticks game clears them.
class Scene_Island_Cave : public ELocation {
public:
    explicit Scene_Island_Cave(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};
