#pragma once
#include "game/locations/ELocation.h"

// "vignette_diningroom_lib": the dining room's bookshelf, entered as a scene. A book lacks a
// page; the page from the clock opens the book close-up over the shelf, and once the book is
// mended the player is back in the dining room by itself.
class Vignette_Diningroom_Lib : public ELocation {
public:
    explicit Vignette_Diningroom_Lib(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
};
