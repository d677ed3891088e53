/*
 * Runs the underworld's arrival screen and Seth's three-step exchange, all keyed on global task
 * flags. Init plays the arrival line once, ends the narration mode that the attic's tunnel left
 * on, and lays out the shared hell pickups. It then shows either the hanging lemon or the fallen
 * one, and the first time it starts MeetSeth. A click on Seth gives his plea, SethThanks once
 * Richard is found, or his closing line. The armed sling used on the hanging lemon drops it.
 */
#include "game/locations/worlds/Scene_Hell_Mainscreen.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/GameFailedLine.h"
#include "game/locations/worlds/HellItems.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr char kSeth[] = "hell_mainscreen_seth";
constexpr char kLemonHanging[] = "hell_item_lemon_hangon";
// Pickups of this screen handed to hell::setupItems; their count is taken from the array size.
const char* const kItems[] = {"hell_item_beetle", "hell_item_hourglass", "hell_knife", "hell_item_crow",
                              "hell_item_cane[1]"};
}  // namespace

void Scene_Hell_Mainscreen::Init() {
    if (!isDone("task_hell_arrival")) {
        setDone("task_hell_arrival");
        heroineSays(nullptr, "HELL_ZEZEZU_ARRIVAL", false);
    }
    // The attic's tunnel sequence ends here.
    sequencer()->NarrationMode(nullptr, 0, false);
    hell::setupItems(*this, kItems, sizeof kItems / sizeof kItems[0]);
    // Once the lemon has fallen it is set up as an item. Until then only the hanging image is
    // shown, which is the sling's target in ItemUsed.
    if (isDone("task_hell_falllemon"))
        SetupItem("hell_lemon");
    else
        SetVisible(kLemonHanging, true, true);
    SetVisible(kSeth, true, true);
    // MeetSeth sets its flag first, so the meeting plays only once.
    if (!isDone("task_hell_meetseth")) MeetSeth();
}

void Scene_Hell_Mainscreen::MeetSeth() {
    setDone("task_hell_meetseth");
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 0, true);
    speakerSays(*this, kSeth, nullptr, "HELL_SETH_MEET1", "", false);
    heroineSays(nullptr, "HELL_ZEZEZU_MEETSETH1", false, "", true);
    speakerSays(*this, kSeth, nullptr, "HELL_SETH_MEET2", "", false);
    speakerSays(*this, kSeth, nullptr, "HELL_SETH_HELP", "", false);
    lpSequencer->NarrationMode(nullptr, 0, false);
    // Finding Richard is the next task. In the vale, calling Richard resolves the "soul" question
    // and hearing him sets task_hell_foundrichard.
    EGlobalBank::AddTask("task_hell_foundrichard");
    queueObjective("hell", "escape", "how");
    EGlobalBank::AddQuestion("hell", "escape", "richard");
    EGlobalBank::AddQuestion("hell", "escape", "soul");
}

void Scene_Hell_Mainscreen::SethThanks() {
    EGlobalBank::ResolveQuestion("hell", "escape", "richard");
    speakerSays(*this, kSeth, nullptr, "HELL_SETH_THANKS1", "", true);
    setDone("task_hell_reassureseth");
    setDone("task_hell_savesoul_richard");
    // The coin is picked up from Seth's screen position; it is the fare that Charon takes at the
    // Styx.
    int x = 0, y = 0;
    GetObjectPosition(kSeth, x, y, true, true);
    sequencer()->PickupItem(nullptr, "inv_hell_coin", static_cast<float>(x), static_cast<float>(y), 1);
    sequencer()->Talk(nullptr, x, y, text("HELL_SETH_THANKS2"), "", true, false, nullptr);
    EGlobalBank::AddTask("task_hell_leave");
}

bool Scene_Hell_Mainscreen::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == kSeth) {
        // Before Richard is found, Seth repeats his plea. After that, the first click thanks and
        // pays, and later clicks repeat the thanks.
        if (!isDone("task_hell_foundrichard"))
            speakerSays(*this, kSeth, "seth", "HELL_SETH_HELP", "", true);
        else if (!isDone("task_hell_savesoul_richard"))
            SethThanks();
        else
            speakerSays(*this, kSeth, nullptr, "HELL_SETH_THANKS2", "", true);
        return true;
    }
    const hell::Pickup* lpRow = hell::findPickup(szObjectName);
    if (!lpRow) return false;
    hell::pickup(*this, *lpRow);
    // A cane part reports the click as unhandled; every other pickup reports it as handled.
    return !hell::isCanePart(*lpRow);
}

bool Scene_Hell_Mainscreen::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Only the armed sling used on the hanging lemon does anything here.
    if (szItemName != "inv_hell_sling_armed" || szObjectName != kLemonHanging) return false;
    dropItem("inv_hell_sling_armed");
    // The hanging image becomes the falling one for the animation, then ends as the pickable
    // lemon.
    sequencer()->SwitchImage(nullptr, kLemonHanging, "hell_item_lemon_falling");
    sequencer()->Animation(nullptr, "lemon_animp2p", true);
    sequencer()->SwitchImage(nullptr, "hell_item_lemon_falling", "hell_lemon");
    setDone("task_hell_falllemon");
    return true;
}

void Scene_Hell_Mainscreen::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) gameFailedLine(*this);
}
