/*
 * The key room, where the completed key works as a lever. On entry it replays two flags into which
 * key images show: task_egypt_missingkey, set by the close-up after the dice game, raises the
 * completed key, and task_egypt_openmaze, set by PullLever, lowers it. Clicking the missing-key
 * zone goes to the close-up. Clicking the raised key runs the quake cutscene that opens the maze
 * and sends the player to the maze entry.
 */
#include "game/locations/worlds/Scene_Egypt_Keyroom.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/EgyptStory.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr int kCutscene = 1;
}

void Scene_Egypt_Keyroom::Init() {
    // The close-up returns here with this arrival code after a won dice game.
    if (GetAdditionalName() == "missingkeydone") heroineSays(nullptr, "EGYPT_NEFERES_KEYAPPEAR", true);
    if (!isDone("task_egypt_getkey")) EGlobalBank::AddTask("task_egypt_getkey");
    if (isDone("task_egypt_missingkey")) {
        SetVisible("egypt_missingkey_zone", false);
        SetVisible("egypt_keyroom_keyup", true, true);
        SetVisible("egypt_keyroom_completedkey", true, true);
    }
    // This check comes after the missing-key one, so when both flags are set the key ends up
    // lowered.
    if (isDone("task_egypt_openmaze")) {
        SetVisible("egypt_keyroom_keyup", false, true);
        SetVisible("egypt_keyroom_keydown", true, true);
    }
}

void Scene_Egypt_Keyroom::PullLever() {
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, kCutscene, true);
    lpSequencer->PlaySound(nullptr, "drawer_open", false);
    lpSequencer->SwitchImage(nullptr, "egypt_keyroom_keyup", "egypt_keyroom_keydown");
    lpSequencer->Wait(nullptr, 500);
    lpSequencer->EarthQuake(nullptr, true, nullptr);
    lpSequencer->Wait(nullptr, 4000);
    lpSequencer->EarthQuake(nullptr, false, nullptr);
    // The objective, the flag and the new task are set by direct calls rather than through the
    // sequencer.
    EGlobalBank::ResolveObjective("egypt", "entertomb");
    setDone("task_egypt_openmaze");
    EGlobalBank::AddTask("task_egypt_resolvemaze");
    lpSequencer->NarrationMode(nullptr, kCutscene, false);
    lpSequencer->GotoScene(nullptr, "egypt_mazeentry", "", false);
}

bool Scene_Egypt_Keyroom::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "egypt_missingkey_zone") {
        // Returning true marks the click as handled once the close-up is requested.
        navigation().GoToScene("egypt_keyroom_zoom", "", true);
        return true;
    }
    if (szObjectName == "egypt_keyroom_keyup") PullLever();
    return false;
}

// The slot takes the key in its close-up: from here the player is sent there rather than told
// that the key does nothing.
bool Scene_Egypt_Keyroom::ItemUsed(const std::string&, const std::string& szObjectName) {
    // Any item used on the slot from here gets the same hint to look closer.
    if (szObjectName != "egypt_missingkey_zone") return false;
    heroineSays(nullptr, "EGYPT_NEFERES_SLOTCLOSER", true);
    return true;
}

void Scene_Egypt_Keyroom::MiniGameDone(const std::string&, bool bIsResolved) {
    // A won game needs nothing here; only a lost one closes the drawer and plays the failure talk.
    if (bIsResolved) return;
    queueSound(nullptr, "drawer_close");
    egypt::failedGameTalk(*this);
}
