#pragma once
#include "game/locations/ELocation.h"

// "bathroom_tub": the bathtub where the ghost sleeps, with three half flacons and the
// parchment that asks for the flacons to be set out.
class Scene_House_Bathroom_Tub : public ELocation {
public:
    explicit Scene_House_Bathroom_Tub(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};
