/*
 * Close-up of the key slot. Using the shop's key on the missing-key zone shows the key in place
 * and queues the dice game, which the constructor preloads. On a loss, MiniGameDone hides the key
 * image again. On a win, it sets task_egypt_missingkey, takes the key from the inventory and
 * returns to the key room with the "missingkeydone" arrival code.
 */
#include "game/locations/worlds/Scene_Egypt_Keyroom_Zoom.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/EgyptStory.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

Scene_Egypt_Keyroom_Zoom::Scene_Egypt_Keyroom_Zoom(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector) {
    egypt::preloadGame(egypt::kDice);
}

bool Scene_Egypt_Keyroom_Zoom::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szItemName != "inv_egypt_key" || szObjectName != "egypt_missingkey_zone") return false;
    queueSound(nullptr, "success");
    sequencer()->ShowImage(nullptr, "egypt_missingkey", true, false);
    egypt::queueGame(*this, egypt::kDice, "dice");
    return true;
}

void Scene_Egypt_Keyroom_Zoom::MiniGameDone(const std::string&, bool bIsResolved) {
    ESceneSequencer* lpSequencer = sequencer();
    if (!bIsResolved) {
        // The key comes back out of the slot; it stays in the inventory for another try.
        lpSequencer->ShowImage(nullptr, "egypt_missingkey", false, false);
        egypt::failedGameTalk(*this);
        return;
    }
    // Only a win sets the flag and drops the key, so a lost game can be tried again with the same
    // key.
    setDone("task_egypt_missingkey");
    dropItem("inv_egypt_key");
    lpSequencer->GotoScene(nullptr, "egypt_keyroom", "missingkeydone", false);
}
