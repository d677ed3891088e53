#pragma once
#include "game/locations/ELocation.h"

// The passage into a world: the heroine's hand and the ghost's reach for each other, a vortex
// sounds, the screen goes black and the tunnel leads to the world's first scene. The world
// comes from the additional name ("island", "japan", "inca", "egypt", "middleage"), whatever
// the scene id that opened it.
class Vignette_Hands : public ELocation {
public:
    explicit Vignette_Hands(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Close() override;
    void Logic() override;
    void Draw() override;
    bool isGameScene() override { return false; }

    char _szGhostHand[256];
    bool _bPassageQueued = false;
    bool _bHandsShown = false;

    // The world's row: its ghost hand, the hand's move and the scene it arrives in.
    struct World {
        const char* szName;
        const char* szGhostHand;
        const char* szGhostAnimation;
        const char* szArrival;
    };
    static const World* FindWorld(const std::string& szName);
};
