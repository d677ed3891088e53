#pragma once
#include "game/locations/ELocation.h"

// "basement_grid": the coal grid of the basement, held by four screws (the screwdriver opens
// the screw puzzle); behind it the bolt of the grip and, once the bucket has been tipped, a
// piece of charcoal.
class Scene_House_Basement_Grid : public ELocation {
public:
    explicit Scene_House_Basement_Grid(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};
