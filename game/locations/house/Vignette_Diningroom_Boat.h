#pragma once
#include "game/locations/ELocation.h"

// "vignette_diningroom_boat": the tiny boat in close-up, in one of four states rebuilt from
// the variables: broken (the mast is missing), repaired and shut (its windows open the safe
// puzzle), open with the treasure, empty.
class Vignette_Diningroom_Boat : public ELocation {
public:
    explicit Vignette_Diningroom_Boat(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};
