/*
 * Shows bedroom 2's bedside table with its drawer shut or open, based on
 * "task_house_room2_openbedside". Clicking the shut drawer sets that variable and queues a short
 * reveal through the upstairs steps. The reveal ends by sending the player to bedroom 2 with
 * "reveal_ghost".
 */
#include "game/locations/house/Scene_House_Room2_Bedside.h"

#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/house/UpstairsSteps.h"

using namespace upstairs;

void Scene_House_Room2_Bedside::Init() {
    if (location::isDone("task_house_room2_openbedside")) {
        SetVisible("house_bedside_drawerzone", false);
        SetVisible("house_bedside_drawer", true);
    } else {
        SetVisible("house_bedside_drawerzone", true);
        SetVisible("house_bedside_light", true);
    }
}

bool Scene_House_Room2_Bedside::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName != "house_bedside_drawerzone") return false;
    location::playNow("success");
    setDone("task_house_room2_openbedside");
    SetVisible("house_bedside_drawerzone", false);
    SetVisible("house_bedside_light", false);
    cutScene(true);
    // The waits of 1000 and 3000 ms space out the drawer, the glow and the ghost sound.
    wait(*this, 1000);
    show(*this, "house_bedside_drawer", true);
    emitter(*this, "creeping_glow", true);
    sound(*this, "reveal");
    wait(*this, 3000);
    sound(*this, "ghostcreep");
    emitter(*this, "creeping_glow", false);
    goTo(*this, "house_room2", "reveal_ghost");
    return false;
}
