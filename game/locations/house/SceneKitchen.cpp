/*
 * Runs the kitchen. Pickups are the pan, knife and rag. A tap's on/off state is stored as the
 * global value "kitchen_faucet" and read back through isDone. A note opens from a zone and then
 * takes the next click to close. Init restores the water and the zone from that value and tasks.
 * ItemUsed fills the pan only while the tap runs, and only once.
 */
#include "game/locations/house/SceneKitchen.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESoundBank.h"

using namespace location;

void SceneKitchen::Init() {
    SetVisible("kitchen_polt", false);
    SetupItem("kitchen_pan");
    if (isDone("kitchen_faucet")) {
        SetVisible("kitchen_water", true);
        // The running-water sound is queued again on entry, so an open tap is heard as soon as the
        // player returns. Close stops the poltergeist loop.
        queueSound(nullptr, "faucet");
    } else {
        // Seeds "kitchen_faucet" with "0" when the tap is shut. ToggleTap later flips the value
        // between "1" and "0".
        EGlobalBank::addValue("kitchen_faucet", "0", false);
        SetVisible("kitchen_water", false);
    }
    SetupItem("basement_rag");
    SetupItem("house_kitchen_knife");
    // After the note has been read once, its zone's glitch stays off on later visits.
    if (isDone("task_kitchen_lookcall999")) glitchOff(*this, "kitchen_call999_zone");
}

void SceneKitchen::Close() { ESoundBank::StopSound("poltergeistloop"); }

void SceneKitchen::ToggleTap() {
    if (!isDone("kitchen_faucet")) {
        EGlobalBank::setValue("kitchen_faucet", "1");
        SetVisible("kitchen_water", true);
        queueSound(nullptr, "faucet");
    } else {
        EGlobalBank::setValue("kitchen_faucet", "0");
        SetVisible("kitchen_water", false);
    }
}

bool SceneKitchen::ObjectClicked(const std::string& szObjectName, float, float) {
    // Checked before the clicked name, so any click, on any object, closes a shown note.
    if (isShown(*this, "kitchen_call999")) {
        // The shown note takes the click: it only closes.
        if (sequencer()) sequencer()->ShowImage(nullptr, "kitchen_call999", false, false);
        return true;
    }
    if (szObjectName == "basement_rag") {
        PickupItem("basement_rag", "inv_house_basement_rag");
        return true;
    }
    if (szObjectName == "house_kitchen_knife") {
        PickupItem("house_kitchen_knife", "inv_house_knife");
        return true;
    }
    if (szObjectName == "kitchen_badpan") {
        heroineSays("badpan", "HOUSE_KITCHEN_ZEZEZU_DAD", true);
    } else if (szObjectName == "kitchen_pan") {
        PickupItem("kitchen_pan", "inv_pan");
    } else if (szObjectName == "kitchen_call999_zone") {
        if (sequencer()) sequencer()->ShowImage(nullptr, "kitchen_call999", true, false);
        heroineSays("badpan", "HOUSE_KITCHEN_ZEZEZU_CALL999", true);
        // The glitch is turned off right away, and the task is resolved. Init repeats the
        // glitchOff on later entries.
        glitchOff(*this, "kitchen_call999_zone");
        EGlobalBank::ResolveTask("task_kitchen_lookcall999");
        return true;
    } else if (szObjectName == "kitchen_faucet") {
        ToggleTap();
    }
    return false;
}

bool SceneKitchen::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The pan is filled under the running water as well as at the tap it runs from.
    const bool bAtTheTap = szObjectName == "kitchen_faucet" || szObjectName == "kitchen_water";
    // Any other item, or the pan used elsewhere, falls through to false.
    if (szItemName != "inv_pan" || !bAtTheTap) return false;
    // A shut tap is answered with a voice-over and counts as handled. This holds even when the pan
    // was filled before.
    if (!isDone("kitchen_faucet")) {
        voiceOver("no water", "HOUSE_KITCHEN_VOICEOVER_NOWATER");
        return true;
    }
    // Once filled, the pan use is no longer handled.
    if (isDone("task_house_kitchen_fill_pan")) return false;
    playNow("success");
    dropItem("inv_pan");
    int x = 0, y = 0;
    // The full pan appears where the water is drawn, then goes to the inventory through the
    // sequencer.
    GetObjectPosition("kitchen_water", x, y, true, false);
    if (sequencer()) sequencer()->PickupItem(nullptr, "inv_panfull", static_cast<float>(x), static_cast<float>(y), 1);
    EGlobalBank::ResolveTask("task_house_kitchen_fill_pan");
    voiceOver(nullptr, "HOUSE_KITCHEN_VOICEOVER_FILL");
    return true;
}
