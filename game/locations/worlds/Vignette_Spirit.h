#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/locations/ELocation.h"

// A ten-second cut-scene: the poltergeist music, the heroine's animation, then the sound of
// the poltergeist leaving and the scene named by the additional name. F5 leaves for the menu.
class Vignette_Spirit : public ELocation {
public:
    explicit Vignette_Spirit(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    void Check() override;
    void Logic() override;
    void Draw() override;

    std::unique_ptr<KEasedValue> _lpTimer;
};
