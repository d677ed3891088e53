#pragma once
#include "game/locations/ELocation.h"

// "halldoor": the cut-scene frame at the hall door after the first meeting. It plays once,
// then opens the hall in its later state ("house_hall" with "start"). It is no game scene: it
// shows no HUD and is never the point a game resumes from.
class SceneHallDoor : public ELocation {
public:
    explicit SceneHallDoor(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Logic() override;
    bool isGameScene() override { return false; }

    bool _bStarted = false;
};
