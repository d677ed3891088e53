#pragma once
#include "game/locations/ELocation.h"

// "firstfloor": the first-floor landing, reached by the rope from the hall. The heroine finds
// her dog again here, and Nathan's fourth meeting plays once the first of the two first-floor
// worlds (Egypt, the Middle Ages) is solved.
class SceneFirstfloor : public ELocation {
public:
    explicit SceneFirstfloor(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;

private:
    void FourthMeeting();
};
