#pragma once
#include "game/locations/ELocation.h"

// "middleage_cloister": the dying abbot, the plate and the four pieces of a flask. The full
// flask heals the abbot; his farewell ends the world and the way home leads to bedroom 2.
class Scene_Middleage_Cloister : public ELocation {
public:
    explicit Scene_Middleage_Cloister(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

private:
    void Epilogue();
};
