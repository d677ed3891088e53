/*
 * Runs the cliff above the sea. The wind sound is fetched once when the scene is built, played on
 * each Init and stopped on Close. Init also starts the scenery animations and shows either the
 * circling shark or its gone picture, according to the expel task. A dead fish thrown into the sea
 * opens the shark-path game, and a win sets that task and swaps the shark pictures at once.
 */
#include "game/locations/worlds/Scene_Island_Falaise.h"

#include "engine/media/KSound.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/IslandGames.h"
#include "game/locations/worlds/IslandTalk.h"
#include "game/assets/ESoundBank.h"

using namespace location;

Scene_Island_Falaise::Scene_Island_Falaise(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    _lpWind = ESoundBank::getSound("island_wind", false, false, false);
    islandgames::preload(islandgames::kSharkPath);
}

void Scene_Island_Falaise::Init() {
    // Once per entry; it is not restarted when it ends.
    if (_lpWind) _lpWind->playSample();
    for (const char* szAnimation : {"cliff_waves_anim", "animmouette1_1P2P", "animmouette1_2P2P", "animmouette2P2P"})
        StartAnimation(szAnimation);
    const bool bGone = isDone("task_island_expelshark");
    SetVisible("falaise_shark1", !bGone);
    SetVisible("falaise_shark2", bGone);
    StartAnimation(bGone ? "shark2anim" : "shark1anim");
    islandRemark(*this, bGone ? "ISLAND_VIEW_MURRAY_DONE" : "ISLAND_VIEW_MURRAY_NICE");
}

void Scene_Island_Falaise::Close() {
    if (_lpWind) _lpWind->stopSample();
}

bool Scene_Island_Falaise::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "falaise_shark1")
        islandRemark(*this, "ISLAND_VIEW_MURRAY_SHARK", "clic");
    else if (szObjectName == "falaise_shark2")
        islandRemark(*this, "ISLAND_VIEW_MURRAY_HERE", "dents1");
    else if (szObjectName == "falaise_sea")
        islandRemark(*this, isDone("task_island_expelshark") ? "ISLAND_VIEW_MURRAY_FREE" : "ISLAND_VIEW_MURRAY_SEA", "clic");
    else
        return false;
    return true;
}

bool Scene_Island_Falaise::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The fish counts when used on falaise_sea or on shark1; any other pair is left to the caller.
    if (szItemName != "inv_deadfish" || (szObjectName != "falaise_sea" && szObjectName != "shark1")) return false;
    queueSound(nullptr, "plouf");
    islandgames::open(navigation(), islandgames::kSharkPath, "sharksimon");
    return true;
}

void Scene_Island_Falaise::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // Other games' results are ignored here, and a lost shark game only gets a remark while the
    // fish stays held.
    if (szGameName != "sharksimon") return;
    if (!bIsResolved) {
        islandRemark(*this, "ISLAND_VIEW_MURRAY_FAILED");
        return;
    }
    // The fish is used up only on a win. The pictures and animations switch directly, not through
    // the sequencer.
    dropItem("inv_deadfish");
    islandRemark(*this, "ISLAND_VIEW_MURRAY_SUCCESS");
    setDone("task_island_expelshark");
    StopAnimation("shark1anim");
    SetVisible("falaise_shark1", false);
    SetVisible("falaise_shark2", true);
    StartAnimation("shark2anim");
}
