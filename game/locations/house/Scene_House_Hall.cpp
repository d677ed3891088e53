/*
 * Runs the hall. Init sets up the score, marks the hall on the map, and redraws the plant, Isaac
 * and the doors from task flags and the arrival name. Arrival "start" plays the end of the first
 * meeting, and once the Inca universe is resolved the second meeting plays once; both hand their
 * steps to the sequencer one after another. The rope step follows the ground-floor flag. Clicks
 * and items answer the plant, score, stairs, locked doors and Isaac, and Callback marks the
 * hexagram task.
 */
#include "game/locations/house/Scene_House_Hall.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuConnect.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EMap.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

// The wire game of the gods' door: its pictures load while the player is in the hall.
Scene_House_Hall::Scene_House_Hall(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuConnect::Preload();
}

void Scene_House_Hall::Init() {
    SetupItem("house_score");
    // The map may be absent. When present, the hall zone is swapped and marked visited.
    if (EMap* lpMap = items().getMap()) {
        lpMap->ReplaceHallZone();
        lpMap->SetZoneVisited("house_hall", true);
    }
    const std::string arrival = GetAdditionalName();
    // This cut-scene shows the open living door itself. The check below, which needs an empty
    // arrival, leaves it alone on this entry.
    if (arrival == "start") EndOfFirstMeeting();
    SetVisible(isDone("task_house_getbrushwood") ? "house_hall_plant_done" : "house_hall_plant", true, true);
    // Isaac waits and cries only on a plain entry before the ground floor is reached.
    if (!isDone("task_house_hall_groundfloor") && arrival.empty()) {
        queueSound(nullptr, "hall_dog_cry");
        SetVisible("hall_isaac_waiting", true, true);
    }
    if (isDone("task_house_openliving") && arrival.empty()) SetVisible("house_hall_livingdooropen", true, true);
    // Both dining states are set on every entry, so the door follows the objective either way.
    if (isObjectiveResolved("house", "helpnatsumi")) {
        SetVisible("diningroom", false);
        SetVisible("house_hall_diningdooropen", true, true);
    } else {
        SetVisible("diningroom", true);
        SetVisible("house_hall_diningdooropen", false);
    }
    // Replays the rope picture and line on every entry once the ground floor is done.
    if (isDone("task_house_hall_groundfloor")) RopeStep();
    // Plays once, because SecondMeeting marks its task first. The return skips the tutorial on
    // that entry.
    if (isDone("task_inca_universeresolved") && !isDone("task_meetnathan2")) {
        SecondMeeting();
        return;
    }
    // The tutorial box shows once, and never on the first-meeting arrival.
    if (!isDone("hall_tuto_guide") && arrival != "start") {
        setDone("hall_tuto_guide");
        tutorialBox("HOUSE_OUT_TUTO_TASK", 70, 740, -90, 200);
    }
}

void Scene_House_Hall::EndOfFirstMeeting() {
    // A game resumed in the middle of this cut-scene plays it again; what it writes into
    // the diary and the notebook stays written once.
    const bool bFirstTime = !isDone("task_house_openliving");
    setDone("task_house_openliving");
    SetVisible("nathan_shadow", true, true);
    StartEmitter("creeping_nathan_shadow");
    // Every step from here is handed to the sequencer in order. The image swaps chain nathan9 to
    // nathan14 to nathan15 and end on the waiting Isaac.
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 2, true);
    lpSequencer->EarthQuake("earthquakehall", false, "hall_earthquake");
    lpSequencer->ShowEmitter(nullptr, "creeping_fragments", false);
    lpSequencer->ShowEmitter(nullptr, "creeping_plaster", false);
    queueSound(nullptr, "hall_earthquakeout");
    lpSequencer->SwitchImage(nullptr, "nathan9", "nathan14");
    lpSequencer->SwitchImage(nullptr, "nathan14", "nathan15");
    lpSequencer->SwitchImage(nullptr, "nathan15", "hall_isaac_waiting");
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_shadow", false);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_show", true);
    lpSequencer->ShowImage(nullptr, "nathan_show", true, false);
    lpSequencer->ShowImage(nullptr, "nathan_shadow", false, false);
    speakerSays(*this, "nathan_shadow", nullptr, "HALL_NATHAN_STARTHERE", "nathan_hall_starthere", false);
    queueSound(nullptr, "opendoor");
    lpSequencer->ShowImage(nullptr, "house_hall_livingdooropen", true, false);
    lpSequencer->Wait(nullptr, 500);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls1", true);
    queueSound(nullptr, "ghostgone");
    lpSequencer->ShowImage(nullptr, "nathan_show", false, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_show", false);
    // Sits after the ghost has gone and before the narration ends.
    lpSequencer->Callback(nullptr, "inv_hexagramme");
    lpSequencer->NarrationMode(nullptr, 1, false);
    if (bFirstTime) {
        DiaryPage().picture("diary_hall.png").text("DIARY_HALL1").add(diary());
        DiaryPage().text("DIARY_HALL2").picture("diary_medaillon.png").add(diary());
    }
    lpSequencer->NarrationMode(nullptr, 2, false);
    // Checked so that a replay does not queue the objective again.
    if (!isObjectiveResolved("house", "contactyumanco")) queueObjective("house", "contactyumanco", "where");
}

void Scene_House_Hall::SecondMeeting() {
    // Set before any step, so a later entry never plays the meeting again.
    setDone("task_meetnathan2");
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 1, true);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls2", true);
    lpSequencer->Wait(nullptr, 2000);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_corridor", true);
    lpSequencer->Wait(nullptr, 2000);
    queueSound(nullptr, "attic_nathanappear");
    lpSequencer->ShowImage(nullptr, "nathan_corridor", true, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls2", false);
    lpSequencer->Wait(nullptr, 1500);
    speakerSays(*this, "nathan_corridor", nullptr, "HALL_NATHAN_MEET2_1", "HALL_NATHAN_MEET2_1", false);
    lpSequencer->NarrationMode(nullptr, 1, false);
    lpSequencer->NarrationMode(nullptr, 0, true);
    heroineSays(nullptr, "HALL_ZEZEZU_MEET2", false, "hall_zezezu_meet2", true);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls2", true);
    speakerSays(*this, "nathan_corridor", nullptr, "HALL_NATHAN_MEET2_3", "HALL_NATHAN_MEET2_3", false);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls2", true);
    queueSound(nullptr, "ghostgone");
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_corridor", false);
    lpSequencer->ShowImage(nullptr, "nathan_corridor", false, false);
    lpSequencer->NarrationMode(nullptr, 0, false);
    DiaryPage().picture("diary_hall.png").text("DIARY_NATHAN2").add(diary());
}

// Sets the ground-floor flag and, when a sequencer exists, shows the rope before the heroine's
// line.
void Scene_House_Hall::RopeStep() {
    setDone("task_house_hall_groundfloor");
    if (sequencer()) sequencer()->ShowImage(nullptr, "hall_rope", true, false);
    heroineSays("zezezuhallrepaired", "HALL_ZEZEZU_GROUNDFLOORRESOLVED", true);
}

// Ignores the name: it marks the hexagram task and shows the HUD again.
void Scene_House_Hall::Callback(const std::string&) {
    setDone("task_gethexagramme");
    hud().ShowIHM(true);
}

// Only the stairs, dining, blocked corridor and porch branches return true; the painting, plant
// and score clicks end in false.
bool Scene_House_Hall::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "painting1") {
        heroineSays("zezezuhallpainting1", "HALL_ZEZEZU_ARTCRITIC", true);
    } else if (szObjectName == "house_hall_plant") {
        voiceOver("zezezuhall1", "HALL_ZEZEZU_PLANT");
    } else if (szObjectName == "house_score") {
        PickupItem("house_score", "inv_house_score");
    } else if (szObjectName == "upstairs") {
        voiceOver("zezezustuck", "HALL_ZEZEZU_STAIRSBROKEN");
        return true;
    } else if (szObjectName == "diningroom") {
        // The id is the line's: a sound queued under it would make the sequencer drop the line.
        queueSound(nullptr, "doorclosed");
        voiceOver("doorclosed", "GLOBAL_DOORCLOSED");
        return true;
    } else if (szObjectName == "corridor" && isDone("__mode_casual__") && !isDone("task_living_discover")) {
        heroineSays("zezezu", "HALL_ZEZEZU_LIVINGFIRST", true);
        return true;
    } else if (szObjectName == "parvis") {
        heroineSays("zezezustuck", "HALL_ZEZEZU_STUCK", true);
        return true;
    }
    return false;
}

// The dining door opens from within, in its own time: an item tried on it is answered, and the
// basement key, the one key the player may carry then, is sent to its own door.
void Scene_House_Hall::LockedDiningDoor(const std::string& szItemName) {
    heroineSays(nullptr,
                szItemName == "inv_basementkey" ? "HALL_ZEZEZU_DININGBASEMENTKEY" : "HALL_ZEZEZU_DININGLOCKED", true);
}

// The closed dining door is no exit, so no "Go to" line names it: the line under the pointer
// says that it is locked, as a click on it does.
bool Scene_House_Hall::ObjectOver(const std::string& szObjectName, float, float) {
    if (szObjectName == "diningroom") SetInfoText(text("GLOBAL_DOORCLOSED"), "");
    return false;
}

bool Scene_House_Hall::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Cutting the plant drops the knife and sends the brushwood into the inventory from the
    // plant's on-screen position. It also sets the flag Init reads to draw the cut plant.
    if (szItemName == "inv_house_knife" && szObjectName == "house_hall_plant") {
        queueSound(nullptr, "mg_cut");
        queueSound(nullptr, "success");
        dropItem("inv_house_knife");
        int x = 0, y = 0;
        GetObjectPosition("house_hall_plant", x, y, true, true);
        sequencer()->PickupItem(nullptr, "inv_house_brushwood", static_cast<float>(x), static_cast<float>(y), -1);
        sequencer()->SwitchImage(nullptr, "house_hall_plant", "house_hall_plant_done");
        setDone("task_house_getbrushwood");
        return true;
    }
    // The broken stairs are not where the rope goes: Isaac, at their top, is what it catches on.
    if (szObjectName == "upstairs" && !isDone("task_house_hall_groundfloor")) {
        if (szItemName == "inv_house_ropehook") {
            heroineSays(nullptr, "HALL_ZEZEZU_ROPETOISAAC", true);
            return true;
        }
        if (szItemName == "inv_house_rope" || szItemName == "inv_house_hook") {
            heroineSays("incomplete", "HALL_ZEZEZU_INCOMPLETEROPE", true);
            return true;
        }
    }
    // Any item tried on the dining door is answered, never used.
    if (szObjectName == "diningroom") {
        LockedDiningDoor(szItemName);
        return true;
    }
    // From here on, only items used on the waiting Isaac count.
    if (szObjectName != "hall_isaac_waiting") return false;
    // The full rope on Isaac completes the ground floor through RopeStep, then leaves the
    // inventory.
    if (szItemName == "inv_house_ropehook") {
        playNow("success");
        RopeStep();
        dropItem("inv_house_ropehook");
        return true;
    }
    // A rope or hook alone gets the same incomplete-rope line as on the stairs.
    if (szItemName == "inv_house_rope" || szItemName == "inv_house_hook") {
        heroineSays("incomplete", "HALL_ZEZEZU_INCOMPLETEROPE", true);
        return true;
    }
    return false;
}
