#pragma once
#include <string>

#include "game/locations/ELocation.h"

// "house_room2_mirror": bedroom 2's broken mirror. Nine fragments go back into their places
// (two pairs of places take either fragment of the pair); the whole mirror shows the demon,
// whose beam game frees the poltergeist into the room.
class Scene_House_Room2_Mirror : public ELocation {
public:
    explicit Scene_House_Room2_Mirror(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

    // The fragment number (0 to 8) of a fragment item, or -1.
    static int FragmentOfItem(const std::string& szItemName);
    // The place of that number takes that fragment: its own, or the other of its pair
    // (03 and 05, 01 and 07).
    static bool PlaceTakes(int nPlace, int nFragment);

private:
    void FragmentTest();
    void HideAllZones();
};
