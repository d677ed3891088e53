#pragma once
#include "game/locations/ELocation.h"

// "kitchen": the pan, the knife, the rag, a tap that runs or not, a bad pan the heroine's
// father would not use, and an emergency-number note that the player can read.
class SceneKitchen : public ELocation {
public:
    explicit SceneKitchen(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    void Close() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

private:
    void ToggleTap();
};
