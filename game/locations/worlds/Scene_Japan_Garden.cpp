/*
 * Runs the garden: the zen-garden mini-game switches the scene from its unlit state (falling
 * flakes, a clickable garden zone, a cold lamp) to its lit state (a burning lamp and the lit lamp
 * zone). Only in the lit state does the unlit torch, used on either lamp zone, become the burning
 * torch. All of this hangs on the "task_japan_garden" flag. Init derives every emitter and
 * visibility from it, so MiniGameDone sets the flag and then calls Init again to redraw.
 */
#include "game/locations/worlds/Scene_Japan_Garden.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuZenGarden.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

Scene_Japan_Garden::Scene_Japan_Garden(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuZenGarden::Preload();
}

// Holds no state of its own, so calling it again after the flag changes fully redraws the scene.
void Scene_Japan_Garden::Init() {
    const bool bWon = isDone("task_japan_garden");
    if (!bWon) {
        StartEmitter("flake_garden");
    } else {
        StopEmitter("flake_garden");
        SetVisible("japan_gardenzone", false);
    }
    if (bWon)
        StartEmitter("fire_lamp");
    else
        StopEmitter("fire_lamp");
    // The lamp's picture says whether it burns: the cold one hides once the garden is won.
    SetVisible("japan_garden_lamp", !bWon);
    SetVisible("lamp_zone", !bWon);
    SetVisible("lamp_zone_lit", bWon);
}

// The garden zone opens the game only while it is unwon. Every branch returns false.
bool Scene_Japan_Garden::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "japan_gardenzone" && !isDone("task_japan_garden")) {
        navigation().GoToMiniGame("garden", new EMiniJeuZenGarden(), "minijeu");
    } else if (szObjectName == "japan_bedroomzone") {
        // The sliding door opens; the zone's exit then leads on into the bedroom.
        queueSound(nullptr, "store");
        SetVisible("japan_bedroomzone", false);
        SetVisible("dooropen", true);
    }
    return false;
}

bool Scene_Japan_Garden::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Only the unlit torch on one of the two lamp zones is handled; any other pair returns false.
    if (szItemName != "inv_japan_torchoff" || (szObjectName != "lamp_zone" && szObjectName != "lamp_zone_lit"))
        return false;
    // Before the win the torch is kept and only a remark plays, but the use still counts as
    // handled.
    if (!isDone("task_japan_garden")) {
        heroineSays(nullptr, "JAPAN_NATSUMI_NEEDFIRE", true);
        return true;
    }
    EGlobalBank::ResolveObjective("japan", "torch");
    playNow("carpet_burn");
    playNow("success");
    // The unlit torch is dropped before the burning one is added, so the inventory never holds
    // both.
    dropItem("inv_japan_torchoff");
    if (EInventory* lpInventory = inventory()) lpInventory->AddNewItem("inv_japan_torchon", "japan");
    return true;
}

void Scene_Japan_Garden::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // A lost or abandoned game changes nothing, so the zone still opens it again.
    if (szGameName != "garden" || !bIsResolved) return;
    sequencer()->ShowEmitter(nullptr, "creeping_glow", true);
    playNow("reveal");
    setDone("task_japan_garden");
    heroineSays(nullptr, "JAPAN_NATSUMI_FLAME", true);
    Init();
}
