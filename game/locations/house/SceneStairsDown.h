#pragma once
#include "game/locations/ELocation.h"

// "stairsdown": the stairs down to the basement. Over the way back to the corridor the
// pointer is the walk-back arrow.
class SceneStairsDown : public ELocation {
public:
    explicit SceneStairsDown(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    bool ObjectOver(const std::string& szObjectName, float x, float y) override;
};
