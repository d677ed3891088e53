/*
 * Runs the vale of souls, where one soul at a time is called at the hands zone and then given its
 * offerings. Each soul is a row of kSouls holding its object, its called and saved task flags, its
 * animations, and offerings with their flags and request lines. CallingPlace refuses while a soul
 * is shown; otherwise it calls the soul after the last one saved, souls 1 to 3 and then Richard.
 * ItemUsed records an offering, and CheckSoulGifts hides the soul and sets its saved flag once all
 * three offering flags are done. The lemon used on the smoke turns into the fruit that soul 3 asks
 * for.
 */
#include "game/locations/worlds/Scene_Hell_Vale.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/GameFailedLine.h"
#include "game/locations/worlds/HellItems.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr char kCallingPlace[] = "hell_vale_hands_zone";
// Richard's row is the fourth in kSouls; soul() maps numbers 1 to 4 onto rows 0 to 3.
constexpr int kRichard = 4;
// Every soul's lines are drawn at this height, at the soul's own x.
constexpr int kSoulLineY = 330;

struct Offering {
    const char* szItem;
    const char* szFlag;
    const char* szLine;  // the soul's request, also the talk's id
};
struct Soul {
    const char* szObject;
    const char* szCalledFlag;
    const char* szSavedFlag;
    const char* szAnim;
    const char* szTurn;
    // Exactly three per soul; each offering flag is set when its item is given.
    Offering offerings[3];
};
// Souls 1 to 3 and Richard's. Soul 2 turns with the rotation that soul 3 also uses.
const Soul kSouls[] = {
    {"hell_vale_soul_1", "task_hell_meetsoul_1", "task_hell_savesoul_1", "soul1anim", "soul1rot",
     {{"inv_hell_item_heart", "task_hell_soul1_give1", "HELL_SOUL1_GIVE1"},
      {"inv_hell_item_clover", "task_hell_soul1_give2", "HELL_SOUL1_GIVE2"},
      {"inv_hell_item_beetle", "task_hell_soul1_give3", "HELL_SOUL1_GIVE3"}}},
    {"hell_vale_soul_2", "task_hell_meetsoul_2", "task_hell_savesoul_2", "soul2anim", "soul3rot",
     {{"inv_hell_item_eyeball", "task_hell_soul2_give1", "HELL_SOUL2_GIVE1"},
      {"inv_hell_item_crow", "task_hell_soul2_give2", "HELL_SOUL2_GIVE2"},
      {"inv_hell_item_hourglass_full", "task_hell_soul2_give3", "HELL_SOUL2_GIVE3"}}},
    {"hell_vale_soul_3", "task_hell_meetsoul_3", "task_hell_savesoul_3", "soul3anim", "soul3rot",
     {{"inv_hell_item_butterfly", "task_hell_soul3_give1", "HELL_SOUL3_GIVE1"},
      {"inv_hell_item_fruit", "task_hell_soul3_give2", "HELL_SOUL3_GIVE2"},
      {"inv_hell_item_cane_full", "task_hell_soul3_give3", "HELL_SOUL3_GIVE3"}}},
    {"hell_vale_soul_richard", "task_hell_meetsoul_richard", nullptr, "soul4anim", "soul4rot", {}},
};
const char* const kItems[] = {"hell_item_heart", "hell_item_eyeball", "hell_item_butterfly", "hell_item_cane[2]",
                              "hell_sling_stick"};

// There is no range check: callers pass 1 to 4.
const Soul& soul(int nSoul) { return kSouls[nSoul - 1]; }
// The soul (1 to 3) of that object, else 0.
int soulOf(const std::string& szObject) {
    // Richard is left out, so a click on him goes to his own branch in ObjectClicked.
    for (int n = 1; n <= 3; n++)
        if (szObject == soul(n).szObject) return n;
    return 0;
}
// True between being called and being saved; Init uses it to show that soul again on re-entry.
bool calledNotSaved(int nSoul) { return isDone(soul(nSoul).szCalledFlag) && !isDone(soul(nSoul).szSavedFlag); }
// Once the lemon has ripened into the fruit, the smoke is plain smoke: nothing ripens there any more.
bool fruitRipe(ELocation& room) { return room.hasItem("inv_hell_item_fruit") || isDone("task_hell_soul3_give2"); }
// The moving smoke is swapped for the still image.
void smokeSpent(ELocation& room) {
    room.SetVisible("hell_smoke", false, true);
    room.SetVisible("hell_smoke_still", true, true);
}
}  // namespace

void Scene_Hell_Vale::Init() {
    StartAnimation("smoke_for_hell_anim");
    StartAnimation("clouds_anim");
    hell::setupItems(*this, kItems, sizeof kItems / sizeof kItems[0]);
    if (fruitRipe(*this)) smokeSpent(*this);
    // At most one of souls 1 to 3 is shown again. Richard is shown only when none of them is
    // pending.
    for (int n = 1; n <= 3; n++)
        if (calledNotSaved(n)) {
            SetVisible(soul(n).szObject, true);
            return;
        }
    if (isDone(soul(kRichard).szCalledFlag)) SetVisible(soul(kRichard).szObject, true);
}

void Scene_Hell_Vale::SoulSpeaks(int nSoul) {
    narration(true);
    int x = 0, y = 0;
    GetObjectPosition(soul(nSoul).szObject, x, y, true, false);
    ESceneSequencer* lpSequencer = sequencer();
    // Each line is spoken under its own id, at the soul's x and kSoulLineY.
    auto say = [&](const char* szLine) {
        lpSequencer->Talk(szLine, x, kSoulLineY, text(szLine), "", false, false, nullptr);
    };
    if (nSoul == kRichard) {
        say("HELL_SOUL4_IMOK");
        // Hearing Richard marks him found, which opens Seth's thanks on the main screen.
        setDone("task_hell_foundrichard");
    } else {
        say("HELL_SOUL_IWOULDLIKE");
        // Only offerings not yet given are asked for; for example, with give1 done, soul 1 asks
        // only for the clover and the beetle.
        for (const Offering& offering : soul(nSoul).offerings)
            if (!isDone(offering.szFlag)) say(offering.szLine);
    }
    narration(false);
}

void Scene_Hell_Vale::CallSoul(int nSoul) {
    const Soul& called = soul(nSoul);
    if (nSoul == kRichard) {
        // Calling Richard closes the "soul" question and adds the task of reassuring Seth.
        EGlobalBank::ResolveQuestion("hell", "escape", "soul");
        EGlobalBank::ResolveTask(called.szCalledFlag);
        EGlobalBank::AddTask("task_hell_reassureseth");
    } else {
        // The called task is resolved and the saved flag is added as the next task; CheckSoulGifts
        // sets it later.
        EGlobalBank::ResolveTask(called.szCalledFlag);
        EGlobalBank::AddTask(called.szSavedFlag);
    }
    StartAnimation(called.szAnim);
    StartAnimation(called.szTurn);
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->PlaySound(nullptr, "ghostcreep", false);
    lpSequencer->ShowImage(nullptr, called.szObject, true, false);
    // Only souls 1 to 3 get the heroine's line about a new soul.
    if (nSoul != kRichard) {
        narration(true);
        heroineSays(nullptr, "HELL_ZEZEZU_NEWSOUL", false, "", true);
    }
    SoulSpeaks(nSoul);
}

bool Scene_Hell_Vale::CallingPlace() {
    // A soul still shown blocks a new call; for example, with soul 2 shown, the heroine only says
    // the "enough" line.
    for (int n = 1; n <= 3; n++)
        if (isShown(*this, soul(n).szObject)) {
            heroineSays(kCallingPlace, "HELL_ZEZEZU_ENOUGHSOUL", true);
            return true;
        }
    if (isShown(*this, soul(kRichard).szObject)) {
        heroineSays(kCallingPlace, "HELL_ZEZEZU_ENDSOUL", true);
        return true;
    }
    // Once Richard is found, the place only gives the closing line.
    if (isDone("task_hell_foundrichard")) {
        heroineSays(kCallingPlace, "HELL_ZEZEZU_ENDSOUL", true);
        return false;
    }
    // The next soul follows the highest saved one; with task_hell_savesoul_2 done, soul 3 is
    // called.
    if (isDone("task_hell_savesoul_3"))
        CallSoul(kRichard);
    else if (isDone("task_hell_savesoul_2"))
        CallSoul(3);
    else if (isDone("task_hell_savesoul_1"))
        CallSoul(2);
    else
        CallSoul(1);
    return false;
}

bool Scene_Hell_Vale::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == kCallingPlace) return CallingPlace();
    // Clicking a shown soul repeats its outstanding requests.
    if (const int nSoul = soulOf(szObjectName)) {
        SoulSpeaks(nSoul);
        return false;
    }
    if (szObjectName == soul(kRichard).szObject) {
        heroineSays(szObjectName.c_str(), "HELL_ZEZEZU_ENDSOUL", true);
        return false;
    }
    // The eyeball cannot be taken by hand; ItemUsed cuts it free with the knife.
    if (szObjectName == "hell_item_eyeball") {
        heroineSays(szObjectName.c_str(), "HELL_ZEZEZU_EYEBALL", true);
        return true;
    }
    const hell::Pickup* lpRow = hell::findPickup(szObjectName);
    if (!lpRow) return false;
    hell::pickup(*this, *lpRow);
    return !hell::isCanePart(*lpRow);
}

void Scene_Hell_Vale::CheckSoulGifts(int nSoul) {
    const Soul& given = soul(nSoul);
    // Any offering still missing keeps the soul in place, with the "more" line; the success sound
    // plays in both branches.
    for (const Offering& offering : given.offerings)
        if (!isDone(offering.szFlag)) {
            queueSound(nullptr, "success");
            speakerSays(*this, given.szObject, nullptr, "HELL_SOUL_MORE", "", true);
            return;
        }
    queueSound(nullptr, "success");
    speakerSays(*this, given.szObject, nullptr, "HELL_SOUL_DONE", "", false);
    queueSound(nullptr, "ghostcreep");
    sequencer()->ShowImage(nullptr, given.szObject, false, false);
    // The saved flag is set last. That makes calledNotSaved false, so Init stops showing the soul
    // and CallingPlace moves on to the next one.
    setDone(given.szSavedFlag);
}

bool Scene_Hell_Vale::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The knife is used up in cutting the eyeball free.
    if (szItemName == "inv_hell_knife" && szObjectName == "hell_item_eyeball") {
        dropItem("inv_hell_knife");
        PickupItem("hell_item_eyeball", "inv_hell_item_eyeball");
        return true;
    }
    if (szItemName == "inv_hell_lemon" && szObjectName == "hell_smoke") {
        playNow("success");
        dropItem("inv_hell_lemon");
        // The fruit goes into the inventory. fruitRipe now holds, so the smoke stays spent on
        // later visits.
        if (EInventory* lpInventory = inventory()) lpInventory->AddNewItem("inv_hell_item_fruit", "hell");
        smokeSpent(*this);
        return true;
    }
    const int nSoul = soulOf(szObjectName);
    if (!nSoul) return false;
    // The item is matched against the soul's three offerings. A match spends the item, sets that
    // offering's flag and checks whether the gifts are complete.
    for (const Offering& offering : soul(nSoul).offerings)
        if (szItemName == offering.szItem) {
            dropItem(offering.szItem);
            setDone(offering.szFlag);
            CheckSoulGifts(nSoul);
            return true;
        }
    const char* szId = szObjectName.c_str();
    // A wrong gift still gets a reply and counts as handled. The empty hourglass for soul 2 and
    // the raw lemon for soul 3 have lines of their own, and every other item gets the refusal.
    if (nSoul == 2 && szItemName == "inv_hell_item_hourglass_empty")
        speakerSays(*this, szId, szId, "HELL_SOUL2_EMPTY", "", false);
    else if (nSoul == 3 && szItemName == "inv_hell_lemon")
        speakerSays(*this, szId, szId, "HELL_SOUL3_ROTEN", "", false);
    else
        speakerSays(*this, szId, szId, "HELL_SOUL_NOTHKS", "", false);
    return true;
}

void Scene_Hell_Vale::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) gameFailedLine(*this);
}
