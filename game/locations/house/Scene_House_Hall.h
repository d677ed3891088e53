#pragma once
#include "game/locations/ELocation.h"

// "house_hall": the entrance hall after the first meeting, the hub of the ground floor: the
// living-room, dining-room and corridor doors, the blocked stairs and, once rope and hook are
// set there, the way up. Entered with "start" it plays the end of the first meeting; the
// second meeting with Nathan plays on the first entry after the Inca world is solved.
class Scene_House_Hall : public ELocation {
public:
    explicit Scene_House_Hall(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ObjectOver(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void Callback(const std::string& szParam) override;

private:
    void EndOfFirstMeeting();
    void SecondMeeting();
    void RopeStep();
    void LockedDiningDoor(const std::string& szItemName);
};
