#pragma once
#include "game/locations/ELocation.h"

// "japan_garden": the zen-garden game lights the garden lamp, where the unlit torch from the
// bedroom is set alight.
class Scene_Japan_Garden : public ELocation {
public:
    explicit Scene_Japan_Garden(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};
