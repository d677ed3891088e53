/*
 * The Egypt street. On entry, Init hands over the tomb key when it is owed and, on the first visit
 * only, adds the tasks and the question. Clicking the shop runs the keeper's dialogue, which is
 * longer the first time, and then goes to the shop scene with "play". The passers-by each speak
 * one line.
 */
#include "game/locations/worlds/Scene_Egypt_Land.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
void shopSays(ELocation& room, EScene& scene, const char* szText) { room.speakerSays(scene, "egypt_shop", nullptr, szText, "", false); }
}  // namespace

void Scene_Egypt_Land::Init() {
    // The key is earned by the won card game and is owed until it sits in the key room's
    // slot: a return whose pick-up was cut short (Escape, a quit) hands it over on the next
    // entry, and a key already in the slot is never given twice.
    const bool bEarned = GetAdditionalName() == "completed" || isDone("task_egypt_getkey");
    // Example: arriving with "completed" while the slot is still empty and the key is not held
    // gives the key; if the key is already in the inventory, nothing is given.
    if (bEarned && !isDone("task_egypt_missingkey") && !hasItem("inv_egypt_key")) GiveKey();
    if (!isDone("task_egypt_firstvisit")) FirstVisit();
}

void Scene_Egypt_Land::GiveKey() {
    ESceneSequencer* lpSequencer = sequencer();
    int x = 0, y = 0;
    // The shop's position is passed to PickupItem as where the key comes from.
    GetObjectPosition("egypt_shop", x, y, true, true);
    shopSays(*this, *this, "EGYPT_MAIN_SHOP_CONGRAT");
    lpSequencer->PickupItem(nullptr, "inv_egypt_key", static_cast<float>(x), static_cast<float>(y), 1);
    EGlobalBank::ResolveQuestion("egypt", "entertomb", "key");
    shopSays(*this, *this, "EGYPT_MAIN_SHOP_ENTER");
}

void Scene_Egypt_Land::FirstVisit() {
    setDone("task_egypt_firstvisit");
    EGlobalBank::AddTask("task_egypt_openmaze");
    queueObjective("egypt", "entertomb", "how");
    EGlobalBank::AddQuestion("egypt", "entertomb", "key");
}

void Scene_Egypt_Land::ShopClicked() {
    ESceneSequencer* lpSequencer = sequencer();
    // With the talk done and the key earned, only the closing line plays and the card game is not
    // offered again.
    if (isDone("task_egypt_talkshop") && isDone("task_egypt_getkey")) {
        shopSays(*this, *this, "EGYPT_MAIN_SHOP_ENTER");
        return;
    }
    const bool bFirstTalk = !isDone("task_egypt_talkshop");
    // The task is resolved before the dialogue, so a second click skips the introduction.
    if (bFirstTalk) EGlobalBank::ResolveTask("task_egypt_talkshop");
    lpSequencer->NarrationMode(nullptr, 0, true);
    if (bFirstTalk) {
        shopSays(*this, *this, "EGYPT_MAIN_SHOP_HELLO");
        heroineSays(nullptr, "EGYPT_MAIN_NEFERES_ENTER", false, "", true);
        shopSays(*this, *this, "EGYPT_MAIN_SHOP_IHAVEKEY");
        heroineSays(nullptr, "EGYPT_MAIN_NEFERES_IAM", false, "", true);
    }
    shopSays(*this, *this, "EGYPT_MAIN_SHOP_SHOWME");
    lpSequencer->NarrationMode(nullptr, 0, false);
    // The "play" arrival code goes with the switch to the shop scene.
    lpSequencer->GotoScene(nullptr, "egypt_shop", "play", false);
}

bool Scene_Egypt_Land::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "egypt_walkingguy")
        speakerSays(*this, "egypt_walkingguy", "walkingguy", "EGYPT_MAIN_PEOPLE1", "", true);
    else if (szObjectName == "egypt_travelers")
        speakerSays(*this, "egypt_travelers", "travelers", "EGYPT_MAIN_PEOPLE2", "", true);
    else if (szObjectName == "egypt_shop")
        ShopClicked();
    else
        return false;
    // Only the three named objects count as handled; any other click returns false.
    return true;
}
