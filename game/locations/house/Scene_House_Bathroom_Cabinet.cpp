/*
 * Runs the bathroom cabinet close-up. Clicking its door shows it open and sets up two half
 * flacons, which are picked up by name prefix. Leaving by "back" while the open picture is shown
 * plays a short scare with the murmur quake, then returns to the bathroom. A lost game only brings
 * a failure line.
 */
#include "game/locations/house/Scene_House_Bathroom_Cabinet.h"

#include "game/locations/LocationObjects.h"
#include "game/locations/house/UpstairsSteps.h"

using namespace upstairs;

namespace {
constexpr char kOpen[] = "house_bathroom_cabinet_open";
constexpr char kMurmur[] = "ghost_longvoice_egypt";
}  // namespace

bool Scene_House_Bathroom_Cabinet::ObjectClicked(const std::string& szObjectName, float, float) {
    // Matching by prefix lets each indexed flacon, such as house_bathroom_flacon_blue[2], give the
    // same part item.
    if (szObjectName.starts_with("house_bathroom_flacon_blue["))
        PickupItemDirect(szObjectName, "inv_bath_flacon_blue_part", 2);
    else if (szObjectName.starts_with("house_bathroom_flacon_green["))
        PickupItemDirect(szObjectName, "inv_bath_flacon_green_part", 2);

    if (szObjectName == "house_bathroom_door_zone") {
        show(*this, kOpen, true);
        sound(*this, "bathcabinet");
        SetupItem("house_bathroom_flacon_blue[2]");
        SetupItem("house_bathroom_flacon_green[1]");
        return true;
    }
    if (szObjectName == "back") {
        // The scare belongs to a door opened in this visit: the open picture is not kept.
        if (location::isShown(*this, kOpen)) {
            cutScene(true);
            quake(*this, true, kMurmur);
            sound(*this, "bathcabinet");
            sound(*this, "surprise");
            switchImage(*this, kOpen, "house_bathroom_cabinet_closedfear");
            wait(*this, 1500);
            quake(*this, false, kMurmur);
            wait(*this, 500);
            cutScene(false);
        }
        // Reached with or without the scare.
        goTo(*this, "bathroom", "");
    }
    return false;
}

void Scene_House_Bathroom_Cabinet::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) heroineAside(*this, "MIDDLEAGE_MONK_GATHERFAILED");
}
