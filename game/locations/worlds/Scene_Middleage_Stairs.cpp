/*
 * Holds the sickle that the garden's cuts need. Init sets up its picture, a click moves it to the
 * inventory, and the constructor preloads the mastermind game.
 */
#include "game/locations/worlds/Scene_Middleage_Stairs.h"

#include "game/minigames/EMiniJeuMasterMind.h"

Scene_Middleage_Stairs::Scene_Middleage_Stairs(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuMasterMind::Preload();
}

void Scene_Middleage_Stairs::Init() { SetupItem("middleage_sickle"); }

bool Scene_Middleage_Stairs::ObjectClicked(const std::string& szObjectName, float, float) {
    // Every other object is left to the caller.
    if (szObjectName != "middleage_sickle") return false;
    PickupItem("middleage_sickle", "inv_middleage_sickle");
    return true;
}
