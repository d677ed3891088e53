#pragma once
#include "game/scene/EScene.h"

// "firstfloor": the first-floor landing, reached by the rope from the hall. The heroine finds
// her dog again here, and Nathan's fourth meeting plays once the first of the two first-floor
// worlds (Egypt, the Middle Ages) is solved.
class SceneFirstfloor : public EScene {
public:
    explicit SceneFirstfloor(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;

private:
    void FourthMeeting();
};
