#include "game/locations/worlds/Scene_Egypt_Boatroom.h"

#include "engine/core/KEaseCurve.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/EgyptStory.h"
#include "game/locations/worlds/MovingObjects.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/scene/SceneObject.h"

using namespace location;

namespace {
constexpr float kDoorTravel = -82;
constexpr double kDoorMs = 10000;
constexpr int kCutscene = 1;
constexpr int kInterfaceLock = 2;
}  // namespace

Scene_Egypt_Boatroom::Scene_Egypt_Boatroom(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector), _lpDoorCounter(std::make_unique<KEasedValue>()) {}

void Scene_Egypt_Boatroom::Init() {
    if (!isObjectiveResolved("egypt", "laby")) {
        EGlobalBank::ResolveObjective("egypt", "laby");
        queueObjective("egypt", "boat", "how");
    }
    setDone("task_egypt_resolvemaze");
    if (!isDone("task_egypt_resolveboat"))
        EGlobalBank::AddTask("task_egypt_resolveboat");
    else if (isDone("task_egypt_getboatkey"))
        SetVisible("egypt_boat_zone", false, true);
    if (isDone("task_egypt_opentomb")) {
        SetVisible("egypt_boatroom_door", false, true);
        SetVisible("egypt_boatroom_key", true, true);
        SetVisible("egypt_boatroom_keyzone", false);
        SetVisible("egypt_boatroom_keyzone_pic", false, true);
    } else if (isObjectiveResolved("egypt", "boat") && !_bDoorOpening) {
        // The key went into the slot but the door never finished sliding (Escape or a quit
        // cut the slide short): the key stands in the door and the door opens now.
        SetVisible("egypt_boatroom_key", true, true);
        OpenDoor();
    }
}

void Scene_Egypt_Boatroom::ShowKeySlot(bool bShown) {
    for (const char* szObject : {"back2", "egypt_boatroomkey_bg", "egypt_boatroomkey_key_zone"})
        SetVisible(szObject, bShown);
}

bool Scene_Egypt_Boatroom::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "egypt_boatroom_keyzone")
        ShowKeySlot(true);
    else if (szObjectName == "egypt_boatroomkey_bg" || szObjectName == "back2")
        ShowKeySlot(false);
    return false;
}

// The slot and the boat take their items in their close-ups: from here the player is sent there
// rather than told that the item does nothing.
bool Scene_Egypt_Boatroom::SendCloser(const std::string& szItemName, const std::string& szObjectName) {
    if (szObjectName == "egypt_boatroom_keyzone") {
        heroineSays(nullptr, "EGYPT_NEFERES_SLOTCLOSER", true);
        return true;
    }
    if (szObjectName != "egypt_boat_zone" || egypt::numberOf(szItemName, "inv_egypt_fig") < 1) return false;
    heroineSays(nullptr, "EGYPT_NEFERES_BOATCLOSER", true);
    return true;
}

bool Scene_Egypt_Boatroom::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (SendCloser(szItemName, szObjectName)) return true;
    if (szItemName != "inv_egypt_boat_key" || szObjectName != "egypt_boatroomkey_key_zone") return false;
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, kInterfaceLock, true);
    SetVisible("back2", false);
    SetVisible("egypt_boatroom_key", true);
    dropItem("inv_egypt_boat_key");
    lpSequencer->PlaySound(nullptr, "reveal", false);
    lpSequencer->ShowEmitter(nullptr, "creeping_glow", true);
    lpSequencer->ShowImage(nullptr, "egypt_boatroomkey_key", true, false);
    lpSequencer->Wait(nullptr, 1000);
    lpSequencer->ShowEmitter(nullptr, "creeping_glow", false);
    EGlobalBank::ResolveObjective("egypt", "boat");
    lpSequencer->Callback(nullptr, "");
    return true;
}

void Scene_Egypt_Boatroom::Callback(const std::string&) {
    ShowKeySlot(false);
    SetVisible("egypt_boatroomkey_key", false);
    OpenDoor();
}

void Scene_Egypt_Boatroom::OpenDoor() {
    _bDoorOpening = true;
    SetVisible("egypt_boatroom_door", true, true);
    playNow("rockdoor");
    _lpDoorCounter->start(0, kDoorTravel, 0, kDoorMs, K_EASE_OUT);
    sequencer()->NarrationMode(nullptr, kCutscene, true);
}

void Scene_Egypt_Boatroom::DoorOpened() {
    _bDoorOpening = false;
    setDone("task_egypt_opentomb");
    // The door has slid aside: the place now looks as it does on any later entry, the way
    // into the tomb open, no sealed door left to read and the key standing in its slot.
    SetVisible("egypt_boatroom_door", false, true);
    SetVisible("egypt_boatroom_key", true);
    SetVisible("egypt_boatroom_keyzone", false);
    SetVisible("egypt_boatroom_keyzone_pic", false);
    sequencer()->NarrationMode(nullptr, kCutscene, false);
    sequencer()->NarrationMode(nullptr, kInterfaceLock, false);
}

void Scene_Egypt_Boatroom::Draw() {
    if (_bDoorOpening) {
        _lpDoorCounter->move(SceneFrameTime());
        slideFromStart(*this, "egypt_boatroom_door", _lpDoorCounter->getValue());
        if (_lpDoorCounter->isCompleted()) DoorOpened();
    }
    EScene::Draw();
}
