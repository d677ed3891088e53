/*
 * Runs the cave where branches cover a shovel handle. Clicking the branches opens the pick-up
 * sticks game. Its win swaps the branch pictures, sets the cleared task and reveals the handle to
 * pick up. Init restores the same state from that task on each entry.
 */
#include "game/locations/worlds/Scene_Island_Cave.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/IslandGames.h"
#include "game/locations/worlds/IslandTalk.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

Scene_Island_Cave::Scene_Island_Cave(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    islandgames::preload(islandgames::kPicks);
}

void Scene_Island_Cave::Init() {
    const bool bCleared = isDone("task_island_removebranches");
    SetVisible("island_cave_wood1", !bCleared);
    SetVisible("island_cave_wood2", bCleared);
    // The handle is set up only after the branches are cleared, so it cannot be taken through
    // them.
    if (bCleared) SetupItem("island_shovelhandle");
    if (isDone("island_shovelhandle")) islandRemark(*this, "GLOBAL_ZEZEZU_FINISHED");
}

bool Scene_Island_Cave::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "island_cave_wood1")
        islandgames::open(navigation(), islandgames::kPicks, "mikado");
    else if (szObjectName == "island_shovelhandle")
        PickupItemDirect("island_shovelhandle", "inv_island_shovelhandle", -1);
    else
        return false;
    return true;
}

void Scene_Island_Cave::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    ESceneSequencer* lpSequencer = sequencer();
    // Any other game name, or a lost game, gets the failed line and leaves the branches where they
    // are.
    if (szGameName != "mikado" || !bIsResolved) {
        islandLine(*this, "GLOBAL_ZEZEZU_FAILED", false);
        return;
    }
    lpSequencer->ShowImage(nullptr, "island_cave_wood1", false, false);
    lpSequencer->ShowImage(nullptr, "island_cave_wood2", true, false);
    setDone("task_island_removebranches");
    lpSequencer->PlaySound(nullptr, "reveal", false);
    lpSequencer->ShowEmitter(nullptr, "creeping_glow", true);
    lpSequencer->ShowImage(nullptr, "island_shovelhandle", true, false);
    islandLine(*this, "ISLAND_CAVE_MURRAY_MGDONE", false);
}
