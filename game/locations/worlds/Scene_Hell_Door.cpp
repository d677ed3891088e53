/*
 * Guards the way from the underworld back to the house with match-three game 25. The constructor
 * preloads that game, and each click on the door zone builds a new copy of it. A win resolves the
 * "escape" objective, and GoBackToTheAttic loads the attic, stops the music, blanks the screen,
 * and then queues the tunnel video and the attic scene. If the objective is already resolved, Init
 * starts that journey at once.
 */
#include "game/locations/worlds/Scene_Hell_Door.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/GameFailedLine.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ThreadLoader.h"

using namespace location;

namespace {
// Factory id of the match-three game; the same id is used both to preload the game and to build
// it.
constexpr int kMatchThree = 25;
}

Scene_Hell_Door::Scene_Hell_Door(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuFactory::Preload(kMatchThree);
}

// The door is open already: no second game, straight on through the tunnel.
void Scene_Hell_Door::Init() {
    if (!isObjectiveResolved("hell", "escape")) return;
    // The door zone is hidden so the game cannot be started again while the journey plays.
    SetVisible("hell_backtohouse_zone", false, true);
    GoBackToTheAttic();
}

bool Scene_Hell_Door::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName != "hell_backtohouse_zone") return false;
    // If Build returns null, no game opens, but the click still counts as handled.
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(kMatchThree)) sequencer()->Minigame("geisha", lpGame);
    return true;
}

void Scene_Hell_Door::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) {
        gameFailedLine(*this);
        return;
    }
    EGlobalBank::ResolveObjective("hell", "escape");
    GoBackToTheAttic();
}

void Scene_Hell_Door::GoBackToTheAttic() {
    // The attic is loaded before the blank image, the video and the scene change are sequenced.
    Loader::LoadScene("house_attic", false);
    navigation().SetMusic(0, false);
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->ShowImage(nullptr, "blank", true, true);
    lpSequencer->GotoVideo(nullptr, "videos/dark_tunnel_r.ogv", "tunnel");
    lpSequencer->GotoScene(nullptr, "house_attic", "backfrombeyond", false);
}
