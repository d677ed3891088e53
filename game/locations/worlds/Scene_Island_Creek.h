#pragma once
#include "game/locations/ELocation.h"

// "island_creek": the skull on its rope (the rope, then the blowpipe), the parrot that flies
// off to the beach, and the crab hole where the crab fetches the map.
class Scene_Island_Creek : public ELocation {
public:
    explicit Scene_Island_Creek(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

private:
    void ParrotFlies();
};
