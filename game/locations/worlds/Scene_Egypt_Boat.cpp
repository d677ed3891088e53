/*
 * Places the nine figurines on the boat and shows the tomb key once all of them stand. Each
 * figurine's zone name doubles as its done flag: ItemUsed sets the flag when a figurine lands on
 * its own zone, and Init replays the flags into visibility on entry. CheckBoatComplete, called
 * from Init and Check, turns a full set into the key reveal and the task changes, and
 * task_egypt_resolveboat guards it so this happens once. Clicking the revealed key picks it up and
 * opens the question of where it fits.
 */
#include "game/locations/worlds/Scene_Egypt_Boat.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/EgyptStory.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr int kFigurines = 9;

std::string figurine(int n) { return egypt::numbered("egypt_boat_fig", n); }
// The same name serves as the clickable zone and as the flag that marks its figurine as placed.
std::string zone(int n) { return egypt::numbered("egypt_boat_fig", n, "_zone"); }
}  // namespace

void Scene_Egypt_Boat::Init() {
    for (int n = 1; n <= kFigurines; n++) {
        if (!isDone(zone(n).c_str())) continue;
        SetVisible(figurine(n), true);
        SetVisible(zone(n), false);
    }
    // Once the boat is resolved the key is only set up as an item; otherwise the completion check
    // runs in case all nine flags are already set.
    if (isDone("task_egypt_resolveboat"))
        SetupItem("egypt_boat_key");
    else
        CheckBoatComplete();
}

void Scene_Egypt_Boat::Check() {
    EScene::Check();
    CheckBoatComplete();
}

void Scene_Egypt_Boat::CheckBoatComplete() {
    // This guard keeps the reveal, the task changes and the speech to a single run.
    if (isDone("task_egypt_resolveboat")) return;
    // Any unplaced figurine stops the check: with 8 of 9 flags set, nothing happens.
    for (int n = 1; n <= kFigurines; n++)
        if (!isDone(zone(n).c_str())) return;
    ESceneSequencer* lpSequencer = sequencer();
    queueSound(nullptr, "reveal");
    lpSequencer->ShowEmitter(nullptr, "creeping_glow", true);
    lpSequencer->ShowImage(nullptr, "egypt_boat_key", true, false);
    EGlobalBank::ResolveTask("task_egypt_resolveboat");
    EGlobalBank::ResolveQuestion("egypt", "boat", "how");
    EGlobalBank::AddTask("task_egypt_opentomb");
    heroineSays(nullptr, "EGYPT_NEFERES_RESOLVEBOAT", false, "", true);
}

bool Scene_Egypt_Boat::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "egypt_boat_key") {
        setDone("task_egypt_getboatkey");
        PickupItem("egypt_boat_key", "inv_egypt_boat_key");
        // Where the key fits is asked once there is a key.
        if (!isObjectiveResolved("egypt", "boat")) EGlobalBank::AddQuestion("egypt", "boat", "keyboat");
    }
    return false;
}

bool Scene_Egypt_Boat::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // An item that is no figurine from 1 to 9 returns false and is left unhandled here.
    const int nFigurine = egypt::numberOf(szItemName, "inv_egypt_fig");
    if (nFigurine < 1 || nFigurine > kFigurines) return false;
    // A figurine used on another zone, say figurine 3 on zone 5, gets the hint and stays in the
    // inventory, because dropItem is never reached.
    if (szObjectName != zone(nFigurine)) {
        voiceOver(nullptr, "EGYPT_NEFERES_BADPLACE");
        return true;
    }
    queueSound(nullptr, "success");
    SetVisible(figurine(nFigurine), true);
    SetVisible(zone(nFigurine), false);
    // This flag is what Init and CheckBoatComplete read back.
    setDone(zone(nFigurine).c_str());
    dropItem(szItemName.c_str());
    return true;
}
