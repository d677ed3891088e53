#pragma once
#include "game/locations/ELocation.h"

// "inca_autel": the altar with four artefact places and the statuette's place. Once all five
// lie there, the final scene plays the ending.
class Scene_Inca_Autel : public ELocation {
public:
    explicit Scene_Inca_Autel(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

private:
    void CheckAltar();
};
