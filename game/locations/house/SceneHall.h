#pragma once
#include "game/locations/ELocation.h"

// "hall": the dark entrance hall of the first visit. The light switch is broken and its three
// pieces lie around; put back repaired and switched on, it lights the hall, and Nathan, the
// first ghost of the house, shows himself, hands over the hexagram pendant and the hall is
// shaken until the cut-scene at its door ("halldoor") takes over.
class SceneHall : public ELocation {
public:
    explicit SceneHall(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    bool isGameScene() override { return _bGameScene; }

    bool _bGameScene = true;      // false once the light is on: the meeting is no resume point
    bool _bNathanQueued = false;  // the meeting sequence has been queued in this stay

private:
    void SwitchLightOn();
    void RepairSwitch();
    void QueueMeeting();
    bool DoorClicked(const std::string& szObjectName);
};
