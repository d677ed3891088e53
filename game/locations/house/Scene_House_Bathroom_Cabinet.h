#pragma once
#include "game/locations/ELocation.h"

// "bathroom_cabinet": the bathroom's cabinet. Its door hides two half flacons; closing it
// again after it was opened startles the heroine with a quake of the ghost's murmur.
class Scene_House_Bathroom_Cabinet : public ELocation {
public:
    explicit Scene_House_Bathroom_Cabinet(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};
