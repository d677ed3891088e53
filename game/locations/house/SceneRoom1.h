#pragma once
#include "game/locations/ELocation.h"

// "room1": bedroom 1. Its objects are served by its scene file alone; the class only sets
// the house music.
class SceneRoom1 : public ELocation {
public:
    explicit SceneRoom1(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
};
