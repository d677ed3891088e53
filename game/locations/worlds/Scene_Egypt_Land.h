#pragma once
#include "game/locations/ELocation.h"

// "egypt_land": the street where Egypt begins, its passers-by and the shop whose keeper
// holds the key to the tomb; he gives it for a won card game.
class Scene_Egypt_Land : public ELocation {
public:
    explicit Scene_Egypt_Land(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;

private:
    void GiveKey();
    void FirstVisit();
    void ShopClicked();
};
