#pragma once
#include "game/locations/ELocation.h"

// "vignette_island_safe": the open safe on the beach and the necklace's second half in it.
class Vignette_Island_Safe : public ELocation {
public:
    explicit Vignette_Island_Safe(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
};
