#pragma once
#include "game/locations/ELocation.h"

// "egypt_shop": the shopkeeper's board; the won card game earns the key.
class Scene_Egypt_Shop : public ELocation {
public:
    explicit Scene_Egypt_Shop(ESceneDirectorServices* lpSceneDirector);

    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};
