#pragma once
#include "game/locations/ELocation.h"

// "vignette_diningroom_picture": the framed picture of the dining room, too dirty to read;
// cleaned (a click or the rag) it shows the clock's code.
class Vignette_Diningroom_Picture : public ELocation {
public:
    explicit Vignette_Diningroom_Picture(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

private:
    void Clean();
};
