#pragma once
#include "game/locations/ELocation.h"

// "inca_passage": the passage of death. The statuette's earthquake drops the ceiling blocks
// into the hole, which opens the way on; the two cartouches placed on the frescos start
// their games, and each won game frees an artefact.
class Scene_Inca_Passage : public ELocation {
public:
    explicit Scene_Inca_Passage(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void Earthquake();
    void PlaceCartouche(int nFresco);

    // The earthquake was worked during this stay: the queued steps set the blocks, not Init.
    bool _bBlocksFalling = false;
};
