/*
 * Runs the coal grid close-up. The first visit queues the grid objective, the screwdriver on the
 * closed grid opens the screw puzzle, and a win opens the grid, takes the screwdriver and redraws
 * the scene through Init. Init derives every picture from two task flags and the pickup flags of
 * the bolt and the charcoal.
 */
#include "game/locations/house/Scene_House_Basement_Grid.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EGlobalBank.h"

using namespace location;

namespace {
constexpr int kScrewGrid = 7;  // the game factory's entry of the screw puzzle
}

Scene_House_Basement_Grid::Scene_House_Basement_Grid(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector) {
    EMiniJeuFactory::Preload(kScrewGrid);
}

void Scene_House_Basement_Grid::Init() {
    // Only the first visit sets this flag and queues the objective.
    if (!isDone("task_house_basement_visitgrid")) {
        setDone("task_house_basement_visitgrid");
        queueObjective("house", "basementgrid", "how");
    }
    const bool bOpen = isDone("task_house_basement_opengrid");
    SetVisible("basement_grid_gridclosed", !bOpen, true);
    SetVisible("basement_grid_gridopen", bOpen, true);
    // Both things behind the grid show only once it is open (the bolt) or once the coal has
    // come down (the charcoal), and never again once taken.
    SetVisible("basement_grid_bolt", bOpen && !isDone("basement_grid_bolt"), true);
    const bool bCoal = isDone("task_house_basement_reversecoal");
    SetVisible("basement_grid_coal", bCoal, true);
    SetVisible("basement_grid_charcoal", bCoal && !isDone("basement_grid_charcoal"), true);
}

bool Scene_House_Basement_Grid::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "basement_grid_bolt") {
        PickupItemDirect("basement_grid_bolt", "inv_house_basement_bolt", -1);
        return true;
    }
    if (szObjectName == "basement_grid_charcoal") {
        PickupItem("basement_grid_charcoal", "inv_house_basement_grid_charcoal");
        return true;
    }
    return false;
}

bool Scene_House_Basement_Grid::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Only the screwdriver on the closed grid is handled. The game is opened under the name
    // "grid", which MiniGameDone checks.
    if (szItemName != "inv_house_basement_screwdriver" || szObjectName != "basement_grid_gridclosed") return false;
    openMiniGame(kScrewGrid, "grid");
    return true;
}

void Scene_House_Basement_Grid::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // Flags are set before Init so that its redraw shows the open grid and the bolt. A loss or
    // another game changes nothing.
    if (szGameName != "grid" || !bIsResolved) return;
    EGlobalBank::ResolveObjective("house", "basementgrid");
    setDone("task_house_basement_opengrid");
    playNow("reveal");
    dropItem("inv_house_basement_screwdriver");
    Init();
}
