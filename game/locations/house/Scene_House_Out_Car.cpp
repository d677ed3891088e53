/*
 * Runs the car close-up. The car key on the seat opens the glove box, and TakeFromBox picks up the
 * map and the house key inside. Init draws the box shut or open from "task_house_opencarbox",
 * which ItemUsed sets when the car key is used on the shut box. Taking the second box item
 * resolves the "getmap" objective and sends the player back to the front of the house with
 * "gotohouse".
 */
#include "game/locations/house/Scene_House_Out_Car.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuPentagram.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

// The pentagram riddle waits further on: its pictures load while the player is outside.
Scene_House_Out_Car::Scene_House_Out_Car(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuPentagram::Preload();
}

void Scene_House_Out_Car::CarKeyTutorial() {
    tutorialBox("HOUSE_OUT_TUTO_CARKEYOK", 346, 690, -90, 40);
    tutorialBox("HOUSE_OUT_TUTO_USECARKEY", 613, 353, -45, 200);
}

void Scene_House_Out_Car::Init() {
    stopMusic();
    // The task is added only when the global bank holds no value for it, so entering again does
    // not add it twice.
    if (!EGlobalBank::hasValue("task_house_opencarbox")) EGlobalBank::AddTask("task_house_opencarbox");
    if (isDone("task_house_opencarbox")) {
        SetVisible("car_box_open", true, true);
        SetVisible("car_box_closed", false, true);
        SetupItem("car_box_map");
        SetupItem("car_box_key");
        // The box's own tutorial points at a "car_map" picture that the car does not have:
        // it stays silent.
        if (isShown(*this, "car_map")) tutorialBox("HOUSE_OUT_TUTO_TAKEMAP", 765, 500, -90, 200);
    } else {
        SetVisible("car_box_open", false, true);
        SetVisible("car_box_closed", true, true);
        // If the key is in the inventory while the box is still shut, the key was taken but not
        // yet used, so both key hints are shown again.
        if (hasItem("inv_house_carkey")) CarKeyTutorial();
    }
    SetupItem("car_key");
    if (isShown(*this, "car_key")) tutorialBox("HOUSE_OUT_TUTO_CARKEY", 505, 300, -45, 200);
    if (isObjectiveResolved("house", "getmap")) heroineSays(nullptr, "GLOBAL_ZEZEZU_FINISHED", true);
}

void Scene_House_Out_Car::TakeFromBox(const char* szObject, const char* szTask, const char* szItem) {
    setDone(szTask);
    PickupItem(szObject, szItem);
    // Either order works. With the map taken first, "task_out_key" is still unset and this
    // returns. Taking the key later finds both variables set and goes on.
    if (!isDone("task_out_map") || !isDone("task_out_key")) return;
    EGlobalBank::ResolveObjective("house", "getmap");
    if (sequencer()) sequencer()->GotoScene(nullptr, "house_out", "gotohouse", false);
}

bool Scene_House_Out_Car::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "car_key") {
        PickupItem("car_key", "inv_house_carkey");
        CarKeyTutorial();
        return true;
    }
    if (szObjectName == "car_box_map") {
        TakeFromBox("car_box_map", "task_out_map", "inv_map");
        return true;
    }
    if (szObjectName == "car_box_key") {
        TakeFromBox("car_box_key", "task_out_key", "inv_key");
        return true;
    }
    if (szObjectName == "horn") {
        queueSound(nullptr, "horn");
        return true;
    }
    return false;
}

bool Scene_House_Out_Car::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szItemName != "inv_house_carkey" || szObjectName != "car_box_closed") return false;
    dropItem("inv_house_carkey");
    setDone("task_house_opencarbox");
    queueSound(nullptr, "success");
    queueSound(nullptr, "carboxclose");
    // These steps are queued in this order, so the box picture switches to open before the map and
    // key appear in it.
    sequencer()->SwitchImage(nullptr, "car_box_closed", "car_box_open");
    sequencer()->ShowImage(nullptr, "car_box_map", true, false);
    sequencer()->ShowImage(nullptr, "car_box_key", true, false);
    return true;
}
