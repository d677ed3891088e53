/*
 * Runs the boat close-up in four states, set by three dining variables: repairboat, openboat and
 * taketreasure. Init rebuilds the pictures for the current state on every entry. ItemUsed,
 * MiniGameDone and ObjectClicked each move the boat forward one state: the mast item repairs it,
 * the safe code game reached through its windows opens it, and a click takes the treasure.
 */
#include "game/locations/house/Vignette_Diningroom_Boat.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EImageBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESoundBank.h"

using namespace location;

namespace {
constexpr int kSafe = 2;  // the game factory's entry of the safe combination
}

Vignette_Diningroom_Boat::Vignette_Diningroom_Boat(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector) {
    // Loads the shared minigame pictures, the safe's background and its digit sound up front,
    // before the windows can open the code game.
    EMiniJeuBase::PreloadCommon();
    EImageBank::getImage("ETresorBG", "jpg", true, true, false, "pictures/");
    ESoundBank::getSound("mg_digit", false, true, false);
}

void Vignette_Diningroom_Boat::Init() {
    // The flakes are stopped first and restarted only in the repaired, shut state, so they never
    // run in the other states.
    StopEmitter("flake");
    if (!isDone("task_house_dining_repairboat")) {
        SetVisible("boatbrokenbg", true, true);
        SetVisible("mast", true, true);
        return;
    }
    // Past the repair, the mast is hidden in all three remaining states.
    SetVisible("mast", false, true);
    if (!isDone("task_house_dining_openboat")) {
        SetVisible("boatrepairedbg", true, true);
        SetVisible("windows", true, true);
        StartEmitter("flake");
    } else if (!isDone("task_house_dining_taketreasure")) {
        SetVisible("boatopenbg", true, true);
        SetVisible("windows", false, true);
        SetVisible("treasure", !isDone("treasure"), true);
    } else {
        SetVisible("boatemptybg", true, true);
        SetVisible("windows", false, true);
        SetVisible("treasure", false, true);
    }
}

bool Vignette_Diningroom_Boat::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "close") {
        navigation().CloseVignette();
    } else if (szObjectName == "windows") {
        openMiniGame(kSafe, "code");
    } else if (szObjectName == "treasure") {
        PickupItem("treasure", "inv_dining_treasure");
        SetVisible("boatrepairedbg", false);
        SetVisible("boatemptybg", true);
        EGlobalBank::AddTask("task_house_dining_givetreasure");
        setDone("task_house_dining_findtreasure");
        setDone("task_house_dining_taketreasure");
    }
    return false;
}

bool Vignette_Diningroom_Boat::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szItemName != "inv_dining_mast" || szObjectName != "mast") return false;
    playNow("success");
    playNow("openboat");
    setDone("task_house_dining_repairboat");
    // The repair shows the repaired, shut pictures here at once, instead of waiting for the next
    // Init.
    EGlobalBank::AddTask("task_house_dining_openboat");
    SetVisible("mast", false, true);
    SetVisible("boatrepairedbg", true);
    SetVisible("windows", true);
    StartEmitter("flake");
    heroineSays(nullptr, "DININGCLOCK_ZEZEZU_BOATREPAIRED", false);
    dropItem("inv_dining_mast");
    return true;
}

void Vignette_Diningroom_Boat::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // Other games and failed tries leave the boat shut.
    if (szGameName != "code" || !bIsResolved) return;
    SetVisible("boatrepairedbg", false);
    SetVisible("boatbrokenbg", false);
    SetVisible("boatopenbg", true);
    SetVisible("treasure", true);
    SetVisible("windows", false);
    setDone("task_house_dining_openboat");
    EGlobalBank::ResolveObjective("house", "repairboat");
    queueSound(nullptr, "success");
    queueSound(nullptr, "openboat");
}
