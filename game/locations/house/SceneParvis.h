#pragma once
#include "game/locations/ELocation.h"

// "parvis": the porch before the locked front door. The house key opens the door, which then
// leads into the dark hall; the first piece of the envelope lies here.
class SceneParvis : public ELocation {
public:
    explicit SceneParvis(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
};
