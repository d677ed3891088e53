#pragma once
#include "game/locations/ELocation.h"

// "middleage_mainscreen": the herb garden where the passage arrives. The sickle cuts cork
// from the oak and the herbs, four of them through the plant-memory game; the wood lies on
// the ground.
class Scene_Middleage_Mainscreen : public ELocation {
public:
    explicit Scene_Middleage_Mainscreen(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};
