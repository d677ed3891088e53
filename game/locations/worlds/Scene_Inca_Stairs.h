#pragma once
#include "game/locations/ELocation.h"

// "inca_stairs": the dark stairs. The statuette's light drives the darkness away; the two
// broken frescos lie there in pieces, and each repaired fresco's game frees an artefact.
class Scene_Inca_Stairs : public ELocation {
public:
    explicit Scene_Inca_Stairs(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void PlayLight();

    // The light wonder was worked from the close-up; the Init that follows its closing plays it.
    bool _bLightPending = false;
};
