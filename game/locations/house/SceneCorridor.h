#pragma once
#include "game/locations/ELocation.h"

// "corridor": the ground-floor corridor with its drawer, a painting that falls, the empty
// lighter, the cord, a piece of the statuette, a piece of the envelope and the basement door.
class SceneCorridor : public ELocation {
public:
    explicit SceneCorridor(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
};
