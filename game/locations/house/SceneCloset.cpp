/*
 * Sets up the closet's two pickable items and sends a click on either to the inventory; any other
 * click returns false and is left to the caller.
 */
#include "game/locations/house/SceneCloset.h"

void SceneCloset::Init() {
    SetupItem("basement_bulb");
    SetupItem("house_zippo_fluid");
}

bool SceneCloset::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "basement_bulb") {
        PickupItem("basement_bulb", "inv_house_basement_bulb");
        return true;
    }
    if (szObjectName == "house_zippo_fluid") {
        PickupItemDirect("house_zippo_fluid", "inv_house_zippo_fluid", -1);
        return true;
    }
    return false;
}
