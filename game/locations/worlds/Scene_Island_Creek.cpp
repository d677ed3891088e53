/*
 * Runs the creek. Init restores the skull, parrot, crab hole and branch pictures from task flags,
 * and the click and item handlers set those same flags while queueing matching sequencer steps.
 * Taking the rope breaks the skull and uncovers the blowpipe. Clicking the parrot sends it off to
 * the beach, and giving the crab to its hole brings out the map.
 */
#include "game/locations/worlds/Scene_Island_Creek.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/IslandTalk.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectImage.h"

using namespace location;

void Scene_Island_Creek::Init() {
    StartAnimation("bganim");
    // The flight is a picture of several frames: it comes and goes almost without a fade.
    if (SceneObjectImage* lpParrot = GetImageObject("parrotfly"))
        if (ESmartImage* lpImage = lpParrot->GetSmartImage()) lpImage->setBoost(true);
    if (!isDone("task_island_expelparrot")) SetVisible("parrot", true);
    if (isDone("task_island_removebranches")) SetVisible("wood", false);
    SetupItem("island_rope");
    // The skull breaks when the rope is taken, so from then on the broken head shows and the
    // blowpipe is set up.
    const bool bBroken = isDone("task_island_breakhead");
    if (bBroken) SetupItem("island_blowpipe");
    SetVisible("island_creek_head1", !bBroken, true);
    SetVisible("island_creek_head2", bBroken, true);
    // Until the crab has been given, AddTask for the crab hole is called again on each entry.
    if (isDone("task_island_crabhole")) {
        SetVisible("island_creek_crab2", true);
        SetupItem("island_map");
        SetVisible("island_creek_crabhole", false);
    } else {
        EGlobalBank::AddTask("task_island_crabhole");
    }
    if (isDone("island_blowpipe") && isDone("island_shovelhandle") && isDone("island_map") &&
        isDone("task_island_expelparrot"))
        islandRemark(*this, "GLOBAL_ZEZEZU_FINISHED");
}

// Both animations are queued as waiting steps, so the remark follows the finished flight. The
// expel and pearl tasks set here are what the beach reads to show the parrot with its pearl.
void Scene_Island_Creek::ParrotFlies() {
    sequencer()->PlaySound(nullptr, "parrotfly", false);
    sequencer()->ShowImage(nullptr, "parrot", false, false);
    sequencer()->ShowImage(nullptr, "parrotfly", true, false);
    sequencer()->Animation(nullptr, "parrotanimframe", true);
    sequencer()->Animation(nullptr, "parrotanimp2p", true);
    islandLine(*this, "ISLAND_CREEK_MURRAY_WHERE", false);
    EGlobalBank::ResolveTask("task_island_expelparrot");
    EGlobalBank::AddTask("task_island_getpearl");
    queueObjective("island", "pearl", "where");
}

bool Scene_Island_Creek::ObjectClicked(const std::string& szObjectName, float, float) {
    ESceneSequencer* lpSequencer = sequencer();
    if (szObjectName == "island_rope") {
        PickupItemDirect("island_rope", "inv_island_rope", -1);
        lpSequencer->PlaySound(nullptr, "skullfall", false);
        lpSequencer->SwitchImage(nullptr, "island_creek_head1", "island_creek_head2");
        lpSequencer->ShowImage(nullptr, "island_blowpipe", true, false);
        setDone("task_island_breakhead");
    } else if (szObjectName == "island_blowpipe") {
        PickupItemDirect("island_blowpipe", "inv_island_blowpipe", -1);
    } else if (szObjectName == "island_map") {
        // Taking the map answers the map question that the beach's first arrival added, and it
        // queues the shovel objective.
        PickupItem("island_map", "inv_island_map");
        EGlobalBank::ResolveQuestion("island", "findchest", "map");
        queueObjective("island", "shovel", "how");
    } else if (szObjectName == "volcano") {
        islandRemark(*this, "ISLAND_CREEK_MURRAY_VOLCANO", "volcano");
    } else if (szObjectName == "sand") {
        islandRemark(*this, "ISLAND_CREEK_MURRAY_SAND", "sand");
    } else if (szObjectName == "parrot") {
        ParrotFlies();
    } else {
        return false;
    }
    return true;
}

bool Scene_Island_Creek::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Only the crab on the crab hole is handled here; every other pair returns false.
    if (szItemName != "inv_island_crab" || szObjectName != "island_creek_crabhole") return false;
    // The task is set before the queued sequence plays, so any later Init shows the second crab
    // picture and sets up the map.
    setDone("task_island_crabhole");
    dropItem("inv_island_crab");
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 1, true);
    lpSequencer->ShowImage(nullptr, "island_creek_crab1", true, false);
    lpSequencer->Wait(nullptr, 1000);
    lpSequencer->PlaySound(nullptr, "brokenstick", false);
    lpSequencer->SwitchImage(nullptr, "island_creek_crab1", "island_creek_crab2");
    lpSequencer->ShowImage(nullptr, "island_map", true, false);
    lpSequencer->ShowImage(nullptr, "island_creek_crabhole", false, false);
    lpSequencer->SwitchImage(nullptr, "island_creek_crab2", "island_creek_crab1");
    lpSequencer->ShowImage(nullptr, "island_creek_crab1", false, false);
    lpSequencer->NarrationMode(nullptr, 1, false);
    lpSequencer->PlaySound(nullptr, "success", false);
    return true;
}
