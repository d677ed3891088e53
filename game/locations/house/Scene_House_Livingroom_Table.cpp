/*
 * Runs the statuette table in stages kept as global tasks: placing the book, adding parts in a
 * fixed order through UsePart, setting the left eye, then activating the statuette. Init rebuilds
 * the pictures from those tasks on each entry, and UsePart calls it again after the skull to play
 * the completion. A click on an eye starts Activate, which sets _bBusy and a shake counter that
 * Draw advances each frame until EndActivation puts everything back; clicks and items are
 * swallowed meanwhile. With both eyes, SelectPower queues the effect chosen by the two symbol
 * slots stored in the global bank.
 */
#include "game/locations/house/Scene_House_Livingroom_Table.h"

#include "engine/media/KSound.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EImageBank.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/EUtil.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObject.h"
#include "game/scene/SceneObjectImage.h"

using namespace location;

namespace {
constexpr char kSlot1[] = "house_statuette_slot1";
constexpr char kSlot2[] = "house_statuette_slot2";
constexpr char kBlue1[] = "statuette_symbol_blue1";
constexpr char kRed1[] = "statuette_symbol_red1";
constexpr char kBlue2[] = "statuette_symbol_blue2";
constexpr char kRed2[] = "statuette_symbol_red2";
constexpr char kLeftEye[] = "task_house_livingroom_lefteye";
constexpr char kFire[] = "task_house_livingroom_statuette_part_flame";

// The pictures that tremble during an activation.
constexpr const char* kShaking[] = {"statuettefull", "statuette_righteye_on", "statuette_lefteye_on", kBlue1,
                                    kRed1, kBlue2, kRed2};

// Holds one slot pair and its power; a pair not in the table selects nothing.
struct PowerRow {
    const char* szSlot1;
    const char* szSlot2;
    int nPower;
};
// Maps each of the four combinations of the slots' two pictures to one power; the default pair,
// blue1 with red2, selects power 2.
constexpr PowerRow kPowerRows[] = {
    {kBlue1, kBlue2, 3}, {kBlue1, kRed2, 2}, {kRed1, kBlue2, 4}, {kRed1, kRed2, 1}};

// The task of power n sits at index n - 1; SelectPower reads index n - 2 to check the power before
// it.
constexpr const char* kPowerTasks[] = {"task_house_kapangya_effect1", "task_house_kapangya_effect2",
                                       "task_house_kapangya_effect3", "task_house_kapangya_effect4"};

// A slot's value, or its first picture when the stored one is none of the slot's two (a
// missing or damaged value).
std::string slotValue(const char* szKey, const char* szA, const char* szB, const char* szDefault) {
    // A missing key reads as empty and matches neither picture, so slot 1 falls back to blue1 and
    // slot 2 to red2.
    const std::string value = EGlobalBank::getValue(szKey, "");
    if (value == szA || value == szB) return value;
    return szDefault;
}
std::string slot1() { return slotValue(kSlot1, kBlue1, kRed1, kBlue1); }
std::string slot2() { return slotValue(kSlot2, kBlue2, kRed2, kRed2); }

void aside(ELocation& room, const char* szTextId) { room.heroineSays(nullptr, szTextId, true); }
void wait(ELocation& room, int nMs) {
    room.sequencer()->Wait(nullptr, nMs);
}
void show(ELocation& room, const char* szObject, bool bVisible, bool bBlockInput = false) {
    room.sequencer()->ShowImage(nullptr, szObject, bVisible, bBlockInput);
}
// Puts a picture on its scene-file position, moved by (dx, dy).
void placeFromStart(EScene& scene, const char* szName, float dx, float dy) {
    // Offsets always start from the scene-file position, so repeated shakes do not accumulate and
    // (0, 0) puts the picture back. A missing picture is skipped.
    SceneObjectImage* lpObject = scene.GetImageObject(szName);
    if (!lpObject) return;
    lpObject->SetBaseX(lpObject->GetStartX() + dx);
    lpObject->SetBaseY(lpObject->GetStartY() + dy);
    // The smart image is given the same base position as its object.
    if (ESmartImage* lpImage = lpObject->GetSmartImage()) {
        lpImage->setX(lpObject->GetBaseX());
        lpImage->setY(lpObject->GetBaseY());
    }
}
void emitter(ELocation& room, const char* szEmitter, bool bOn) {
    room.sequencer()->ShowEmitter(nullptr, szEmitter, bOn);
}
}  // namespace

Scene_House_Livingroom_Table::Scene_House_Livingroom_Table(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector), _lpShakeCounter(std::make_unique<KEasedValue>()) {
    // A slot value outside its two pictures counts as missing: the slot starts over.
    if (slot1() != EGlobalBank::getValue(kSlot1, "")) EGlobalBank::addValue(kSlot1, kBlue1, false);
    // Slot 2's default is red2, so a fresh game starts with blue1 and red2, the pair for power 2.
    if (slot2() != EGlobalBank::getValue(kSlot2, "")) EGlobalBank::addValue(kSlot2, kRed2, false);
    EMiniJeuBase::PreloadCommon();
    EImageBank::getImage("mg_poltergeist_bg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("EConnectBRT", "png", true, true, false, "pictures/");
}

// This is a linear scan over the four rows. Both names must match exactly, so any unknown name
// gives 0.
int Scene_House_Livingroom_Table::PowerOf(const std::string& szSlot1, const std::string& szSlot2) {
    for (const PowerRow& row : kPowerRows)
        if (szSlot1 == row.szSlot1 && szSlot2 == row.szSlot2) return row.nPower;
    return 0;
}

void Scene_House_Livingroom_Table::Init() {
    if (isDone("task_island_universeresolved")) aside(*this, "GLOBAL_ZEZEZU_FINISHED");
    const bool bBookPlaced = isDone("task_house_livingroom_placebook");
    // The book's outline shows until the book is placed; after that the full book shows, and
    // clicking it opens the book scene.
    SetVisible(bBookPlaced ? "bookfull" : "bookghost", true, true);
    if (!isDone("task_living_table_discover")) {
        setDone("task_living_table_discover");
        aside(*this, "HOUSE_LIVINGROOM_ZEZEZU_GHOSTSTAT");
    }
    // UsePart sets "completed" after the skull and then calls Init directly. The repair task set
    // here makes the code below show the full statuette instead of the loose parts.
    if (GetAdditionalName() == "completed") {
        setDone("task_house_livingroom_repairstatuette");
        queueSound(nullptr, "reveal");
        emitter(*this, "creeping_glow_symbol1", true);
        emitter(*this, "creeping_glow_symbol2", true);
        sequencer()->NarrationMode(nullptr, 0, true);
        heroineSays(nullptr, "HOUSE_LIVINGROOM_ZEZEZU_MISSEYE", true, "", true);
        sequencer()->NarrationMode(nullptr, 0, false);
        // Adding the left-eye task opens the last step; once SetEye resolves it, Activate lights
        // both eyes.
        EGlobalBank::AddTask(kLeftEye);
    }
    const bool bRebuilt = isDone("task_house_livingroom_repairstatuette");
    // The parts are shown only after the book is placed, because PlaceBook is what shows the
    // statuette's outline.
    if (!bRebuilt && bBookPlaced) ShowStatuetteParts();
    if (!bRebuilt) return;
    SetVisible("statuettefull", true, true);
    SetVisible("statuette_righteye_off", true, true);
    // Each slot shows its stored picture, and the other picture of the pair stays hidden.
    SetVisible(slot1(), true);
    SetVisible(slot2(), true);
    // With the left eye set, the empty socket is replaced by the unlit left eye.
    if (isDone(kLeftEye)) {
        SetVisible("emptyeye", false, true);
        SetVisible("statuette_lefteye_off", true, true);
    } else {
        SetVisible("emptyeye", true, true);
    }
}

void Scene_House_Livingroom_Table::ShowStatuetteParts() {
    SetVisible("statuetteghost", true, true);
    if (isDone("task_house_statuette_part_legs")) SetVisible("house_statuette_part_legs", true, true);
    // Once the chest is placed, the wood and flame are not shown. Before that, the wood shows and,
    // if it was lit, its looping fire sound and flame.
    if (isDone("task_house_statuette_part_chest")) {
        SetVisible("house_statuette_part_chest", true, true);
    } else if (isDone("task_house_statuette_wood")) {
        SetVisible("house_statuette_wood", true, true);
        if (isDone(kFire)) {
            sequencer()->PlaySound(nullptr, "woodfire", true);
            emitter(*this, "house_statuette_part_flame", true);
        }
    }
    // Each later part's picture shows when its task, "task_" followed by the picture name, is
    // done.
    for (const char* szPart : {"house_statuette_part_jaw", "house_statuette_part_head1", "house_statuette_part_head2",
                               "house_statuette_part_skull"})
        if (isDone(("task_" + std::string(szPart)).c_str())) SetVisible(szPart, true, true);
}

void Scene_House_Livingroom_Table::Close() {
    // Stops and forgets the quake sample so nothing touches it after leaving, then stops the fire
    // loop that ShowStatuetteParts or UsePart started.
    if (_lpQuakeSound) _lpQuakeSound->stopSample();
    _lpQuakeSound = nullptr;
    ESoundBank::StopSound("woodfire");
}

void Scene_House_Livingroom_Table::FlipSlot(const char* szSlotKey, const char* szNewPicture) {
    playNow("kapangya_symbol");
    // The current picture is hidden before the new value is stored, because after addValue slot1()
    // or slot2() would return the new picture.
    SetVisible(szSlotKey == std::string(kSlot1) ? slot1() : slot2(), false);
    EGlobalBank::addValue(szSlotKey, szNewPicture, false);
    SetVisible(szNewPicture, true);
}

bool Scene_House_Livingroom_Table::ObjectClicked(const std::string& szObjectName, float, float) {
    // While an activation runs, every click is swallowed.
    if (_bBusy) return true;
    if (szObjectName == "bookfull") {
        sequencer()->GotoScene(nullptr, "house_incabook", "", false);
        return true;
    }
    if (szObjectName == "statuette_righteye_off" || szObjectName == "statuette_lefteye_off") {
        Activate();
        return true;
    }
    // Clicking a symbol switches its slot to the other picture, for example blue1 to red1. The
    // click is still reported as unhandled.
    if (szObjectName == kBlue1) FlipSlot(kSlot1, kRed1);
    else if (szObjectName == kRed1) FlipSlot(kSlot1, kBlue1);
    else if (szObjectName == kBlue2) FlipSlot(kSlot2, kRed2);
    else if (szObjectName == kRed2) FlipSlot(kSlot2, kBlue2);
    return false;
}

void Scene_House_Livingroom_Table::Activate() {
    // Having both eyes decides the length: 10000 ms with a power, or 2000 ms with the right eye
    // alone.
    const bool bBothEyes = isDone(kLeftEye);
    _bBusy = true;
    // The counter falls from 1 toward 0, and Draw reads it as shake strength and quake volume.
    _lpShakeCounter->start(1, 0, 0, bBothEyes ? 10000 : 2000, K_EASE_LINEAR);
    playNow("drawer_open");
    SetVisible("statuette_righteye_on", true);
    SetVisible("statuette_righteye_off", false);
    // With one eye, only the right eye lights and Draw does not shake anything; EndActivation then
    // plays the no-effect line.
    if (!bBothEyes) return;
    SetVisible("statuette_lefteye_on", true);
    SetVisible("statuette_lefteye_off", false);
    // The sample comes from the sound bank, which keeps it; Draw lowers its volume along with the
    // counter.
    _lpQuakeSound = ESoundBank::getSound("earthquake", false, false, false);
    if (_lpQuakeSound) _lpQuakeSound->playSample();
    SelectPower();
}

void Scene_House_Livingroom_Table::SelectPower() {
    ESceneSequencer* lpSequencer = sequencer();
    wait(*this, 500);
    const int nPower = PowerOf(slot1(), slot2());
    // An unknown pair gets the incomplete line, and Draw still ends the shake when the counter
    // completes.
    if (nPower == 0) {
        aside(*this, "HOUSE_LIVINGROOM_INCOMPLETE");
        return;
    }
    cutScene(true);
    // Power 1 levitates through Draw's drift, 2 shows the light, 3 shakes the screen, and 4, the
    // default case, darkens the scene.
    switch (nPower) {
        case 1:
            _fDrift = 0;
            _bLevitate = true;
            break;
        case 2:
            queueSound(nullptr, "inca_light");
            show(*this, "light", true);
            break;
        case 3:
            lpSequencer->EarthQuake(nullptr, true, "");
            break;
        default:
            queueSound(nullptr, "inca_eclipse");
            show(*this, "darkness", true);
            break;
    }
    wait(*this, 2000);
    // The text id is built from the number; for example, power 3 gives
    // "HOUSE_LIVINGROOM_EFFECT3DONE".
    voiceOver(nullptr, ("HOUSE_LIVINGROOM_EFFECT" + std::to_string(nPower) + "DONE").c_str());
    // A power counts only once the one before it has been shown.
    if (nPower == 1 || isDone(kPowerTasks[nPower - 2])) EGlobalBank::ResolveTask(kPowerTasks[nPower - 1]);
    wait(*this, 1000);
    if (nPower == 2) show(*this, "light", false);
    if (nPower == 3 && lpSequencer) lpSequencer->EarthQuake(nullptr, false, "");
    if (nPower == 4) show(*this, "darkness", false);
    cutScene(false);
    // After the effect, the restored pictures are cleared and the sequencer returns to the living
    // room.
    lpSequencer->GotoScene(nullptr, "house_livingroom", "", false);
}

void Scene_House_Livingroom_Table::PutBack(float fShake) {
    // Each shaking picture gets a random offset of 1 to 5 times fShake on each axis, so the tremor
    // fades as the counter falls; the drift is subtracted from the vertical offset.
    for (const char* szPicture : kShaking)
        placeFromStart(*this, szPicture, RandomFloat(1, 5) * fShake, RandomFloat(1, 5) * fShake - _fDrift);
}

void Scene_House_Livingroom_Table::Draw() {
    if (_bBusy) {
        const float c = _lpShakeCounter->getValue();
        // The volume follows the counter: 100 at the start and 50 halfway.
        if (_lpQuakeSound) _lpQuakeSound->setVolume(static_cast<int32_t>(100 * c));
        if (isDone(kLeftEye)) {
            // While the counter is above 0.5 the drift grows by 0.5 per frame, then shrinks by the
            // same step, so the levitating pictures move away and come back about as far.
            if (_bLevitate) _fDrift += c > 0.5f ? 0.5f : -0.5f;
            PutBack(c);
        }
        _lpShakeCounter->move(SceneFrameTime());
        // EndActivation runs on the frame the counter completes, which clears _bBusy so that
        // clicks work again.
        if (_lpShakeCounter->isCompleted()) EndActivation();
    }
    EScene::Draw();
}

// Undoes Activate: the eyes go out, the sample is stopped and forgotten, the flags are reset and
// each shaking picture returns to its scene-file position.
void Scene_House_Livingroom_Table::EndActivation() {
    playNow("drawer_close");
    SetVisible("statuette_righteye_off", true);
    SetVisible("statuette_righteye_on", false);
    if (isDone(kLeftEye)) {
        SetVisible("statuette_lefteye_off", true);
        SetVisible("statuette_lefteye_on", false);
    } else {
        // With only the right eye, this line is the only result of an activation.
        voiceOver(nullptr, "GLOBAL_ZEZEZU_NOEFFECT2");
    }
    if (_lpQuakeSound) _lpQuakeSound->stopSample();
    _lpQuakeSound = nullptr;
    _bBusy = false;
    _bLevitate = false;
    _fDrift = 0;
    for (const char* szPicture : kShaking) placeFromStart(*this, szPicture, 0, 0);
}

bool Scene_House_Livingroom_Table::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (_bBusy) return true;
    // Only the book on its outline places it, and PlaceBook always reports the item as handled.
    if (szItemName == "inv_livingroom_book" && szObjectName == "bookghost") return PlaceBook();
    if (szObjectName == "statuetteghost") {
        // Parts need the book first; the heroine says so and keeps the part.
        if (!isDone("task_house_livingroom_placebook")) {
            aside(*this, "HOUSE_LIVINGROOM_ZEZEZU_NEEDBOOK");
            return true;
        }
        return UsePart(szItemName);
    }
    if (szItemName == "inv_statuette_eye" && szObjectName == "emptyeye") {
        SetEye();
        return true;
    }
    return false;
}

bool Scene_House_Livingroom_Table::PlaceBook() {
    // The book scene is queued with "discover", and the tasks, objective and notebook question are
    // set right after, so Init on the return shows the outline.
    ESceneSequencer* lpSequencer = sequencer();
    cutScene(true);
    dropItem("inv_livingroom_book");
    queueSound(nullptr, "success");
    lpSequencer->SwitchImage(nullptr, "bookghost", "bookfull");
    queueSound(nullptr, "reveal");
    show(*this, "statuetteghost", true, true);
    wait(*this, 1000);
    cutScene(false);
    lpSequencer->GotoScene(nullptr, "house_incabook", "discover", true);
    setDone("task_house_livingroom_placebook");
    EGlobalBank::AddTask("task_house_livingroom_repairstatuette");
    EGlobalBank::ResolveObjective("house", "living_book");
    lpSequencer->Objective(nullptr, "house", "living_buildkapangya");
    EGlobalBank::AddQuestion("house", "living_buildkapangya", "how");
    return true;
}

void Scene_House_Livingroom_Table::PlacePart(const char* szItem, const char* szPicture, const char* szTask) {
    // This is the shared step for parts with no extra effect. The item leaves the bar, its picture
    // shows and its task is resolved, which ShowStatuetteParts reads on later entries.
    dropItem(szItem);
    queueSound(nullptr, "success");
    show(*this, szPicture, true);
    EGlobalBank::ResolveTask(szTask);
}

// A statuette part on the outline: each needs the one below it, else the heroine says so
// and keeps the part.
bool Scene_House_Livingroom_Table::UsePart(const std::string& szItemName) {
    // These flags are read once before any branch, so a part placed in this call does not count
    // until the next item.
    const bool bLegs = isDone("task_house_statuette_part_legs");
    const bool bWood = isDone("task_house_statuette_wood");
    const bool bChest = isDone("task_house_statuette_part_chest");
    const bool bJaw = isDone("task_house_statuette_part_jaw");
    // The legs need nothing below them, and placing them opens the fire task.
    if (szItemName == "inv_house_statuette_part_legs") {
        PlacePart(szItemName.c_str(), "house_statuette_part_legs", "task_house_statuette_part_legs");
        EGlobalBank::AddTask(kFire);
    } else if (szItemName == "inv_house_brushwood" && bLegs) {
        aside(*this, "HOUSE_LIVINGROOM_ZEZEZU_BRUSHWOOD");
    } else if (szItemName == "inv_house_brushwood_fagot" && bLegs) {
        PlacePart(szItemName.c_str(), "house_statuette_wood", "task_house_statuette_wood");
    } else if (szItemName == "inv_house_zippo_full" && bWood) {
        dropItem(szItemName.c_str());
        queueSound(nullptr, "success");
        queueSound(nullptr, "zippo");
        sequencer()->PlaySound(nullptr, "woodfire", true);
        emitter(*this, "house_statuette_part_flame", true);
        EGlobalBank::ResolveTask(kFire);
        EGlobalBank::ResolveQuestion("house", "living_buildbase", "fire");
    } else if (szItemName == "inv_house_zippo_empty" && bWood) {
        aside(*this, "HOUSE_LIVINGROOM_ZEZEZU_ZIPEMPTY");
    } else if (szItemName == "inv_house_statuette_part_chest") {
        // The chest needs the lit fire; placing it turns the flame off and moves the objective on
        // to the head.
        if (!isDone(kFire)) {
            aside(*this, "HOUSE_LIVINGROOM_ZEZEZU_ORDERFLAME");
            return true;
        }
        dropItem(szItemName.c_str());
        queueSound(nullptr, "success");
        emitter(*this, "house_statuette_part_flame", false);
        show(*this, "house_statuette_part_chest", true);
        EGlobalBank::ResolveTask("task_house_statuette_part_chest");
        EGlobalBank::ResolveObjective("house", "living_buildbase");
        sequencer()->Objective(nullptr, "house", "living_buildhead");
        // The jaw and piano questions are added only if the piano has not been played.
        if (!isDone("task_house_livingroom_playpiano")) {
            EGlobalBank::AddQuestion("house", "living_buildhead", "jaw");
            EGlobalBank::AddQuestion("house", "living_buildhead", "piano");
        }
        // The eye may already be in the bar (the box opened before): then nothing asks for it.
        if (!hasItem("inv_statuette_eye") && !isDone(kLeftEye))
            EGlobalBank::AddQuestion("house", "living_buildhead", "eye");
    } else if (szItemName == "inv_house_statuette_part_jaw") {
        if (!bChest) aside(*this, "HOUSE_LIVINGROOM_ZEZEZU_ORDER");
        else PlacePart(szItemName.c_str(), "house_statuette_part_jaw", "task_house_statuette_part_jaw");
    } else if (szItemName == "inv_house_statuette_part_head1" || szItemName == "inv_house_statuette_part_head2") {
        // Strips "inv_", so "inv_house_statuette_part_head1" gives the picture
        // "house_statuette_part_head1" and the task "task_house_statuette_part_head1".
        const std::string part = szItemName.substr(4);
        if (!bJaw) aside(*this, "HOUSE_LIVINGROOM_ZEZEZU_ORDER");
        else PlacePart(szItemName.c_str(), part.c_str(), ("task_" + part).c_str());
    } else if (szItemName == "inv_house_statuette_part_skull") {
        // Both heads are checked live, since either may have been placed in an earlier call.
        if (!isDone("task_house_statuette_part_head1") || !isDone("task_house_statuette_part_head2")) {
            aside(*this, "HOUSE_LIVINGROOM_ZEZEZU_ORDER");
            return true;
        }
        PlacePart(szItemName.c_str(), "house_statuette_part_skull", "task_house_statuette_part_skull");
        // Marks the statuette completed and reruns Init, which sets the repair task, plays the
        // reveal and shows the full statuette.
        SetAdditionalName("completed");
        Init();
    } else {
        // Any other item on the outline, including one that falls through from a branch above, is
        // left unhandled for the caller.
        return false;
    }
    return true;
}

void Scene_House_Livingroom_Table::SetEye() {
    // Ends the build. Resolving the left-eye task makes later activations light both eyes and
    // select a power; then the living room is entered with "ask4".
    queueSound(nullptr, "success");
    playNow("drawer_close");
    show(*this, "statuette_lefteye_off", true, true);
    EGlobalBank::ResolveTask(kLeftEye);
    EGlobalBank::ResolveQuestion("house", "living_buildhead", "eye");
    EGlobalBank::ResolveObjective("house", "living_buildhead");
    EGlobalBank::ResolveObjective("house", "living_buildkapangya");
    EGlobalBank::AddTask("task_house_kapangya4effets");
    dropItem("inv_statuette_eye");
    sequencer()->GotoScene(nullptr, "house_livingroom", "ask4", false);
}
