/*
 * Runs the temple forecourt. Six spear pieces are gathered into one broken spear, and the sixth is
 * freed only when the cubes minigame opens the box. Giving the repaired spear to the guard runs
 * GuardRitual, which adds the task to open the door. After that, the statuette's raise effect on
 * the door starts an eased counter in RaiseDoor, Draw moves the door each frame from that counter,
 * and DoorRisen finishes once the counter completes. Init rebuilds all of this from task flags on
 * each visit.
 */
#include "game/locations/worlds/Scene_Inca_Mainscreen.h"

#include <cstring>

#include "engine/core/KRandom15.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/GameFailedLine.h"
#include "game/locations/worlds/IncaStatuette.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/scene/SceneObject.h"
#include "game/scene/SceneObjectImage.h"

using namespace location;

namespace {
// The same minigame number is preloaded in the constructor and built when the closed box is
// clicked.
constexpr int kCubesGame = 14;
constexpr char kDoor[] = "inca_main_door";
constexpr char kGuard[] = "inca_main_guard_nospear";
constexpr char kGuardArmed[] = "inca_main_guard_spear";
// Passed to KEasedValue::start in RaiseDoor: the door's offset runs from 0 to -210 pixels over
// 10000 ms, using easing mode 2.
constexpr float kDoorRise = -210;
constexpr double kDoorMs = 10000;
constexpr int kEaseOut = 2;

bool adventure() { return isDone("__mode_adventure__"); }
}  // namespace

Scene_Inca_Mainscreen::Scene_Inca_Mainscreen(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector), _lpDoorCounter(std::make_unique<KEasedValue>()) {
    EMiniJeuFactory::Preload(kCubesGame);
}

// Stops the background animation that Init and RaiseDoor start.
Scene_Inca_Mainscreen::~Scene_Inca_Mainscreen() { StopAnimation("bg2_anim"); }

void Scene_Inca_Mainscreen::Init() {
    StartAnimation("bg2_anim");
    StartAnimation("clouds_anim");
    // The flag is set before the dialogue is queued, so the introduction plays on the first visit
    // only.
    if (!isDone("inca_zezezutalkintro")) {
        setDone("inca_zezezutalkintro");
        sequencer()->NarrationMode(nullptr, 0, true);
        for (const char* szLine : {"INCA_DIALOGBOX_INTRO1", "INCA_DIALOGBOX_INTRO2", "INCA_DIALOGBOX_INTRO3"})
            heroineSays(nullptr, szLine, false, "", true);
        sequencer()->NarrationMode(nullptr, 0, false);
        EGlobalBank::AddTask("task_inca_findspear");
        queueObjective("inca", "spear", "where");
    }
    // The statuette is put back whenever it is missing, provided there is an inventory to put it
    // in.
    if (!hasItem(inca::kStatuette) && inventory()) inventory()->AddNewItem(inca::kStatuette, "inca");
    for (const char* szPiece : {"inca_spear[1]", "inca_spear[2]", "inca_spear[3]", "inca_spear[4]", "inca_spear[5]"})
        SetupItem(szPiece);
    const bool bBoxOpen = isDone("task_inca_opencube");
    // The sixth piece lies in the box, so it is set up only once task_inca_opencube is done.
    if (bBoxOpen) SetupItem("inca_spear[6]");
    SetVisible("inca_main_cubesclosed", !bBoxOpen, true);
    SetVisible("inca_main_cubesopen", bBoxOpen, true);
    // Which guard image shows depends only on whether the spear was given.
    SetVisible(isDone("task_inca_givespear") ? kGuardArmed : kGuard, true);
    if (isDone("task_inca_opendoor")) SetVisible(kDoor, false);
}

bool Scene_Inca_Mainscreen::ObjectClicked(const std::string& szObjectName, float, float) {
    // A prefix match on the first 10 characters, so every "inca_spear[n]" piece goes into
    // inv_inca_spearbroken; the 6 matches the six pieces set up in Init.
    if (szObjectName.compare(0, 10, "inca_spear") == 0)
        PickupItemDirect(szObjectName, "inv_inca_spearbroken", 6);
    else if (szObjectName == kGuard)
        speakerSays(*this, kGuard, nullptr, "INCA_GUARD_NEEDSPEAR", "", true);
    else if (szObjectName == kGuardArmed)
        speakerSays(*this, kGuardArmed, nullptr, "INCA_GUARD_RITUAL6", "", true);
    else if (szObjectName == "inca_main_cubesclosed" && !isDone("task_inca_opencube")) {
        // If Build returns null no game opens, but the click still counts as handled.
        if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(kCubesGame))
            navigation().GoToMiniGame("cubes", lpGame, "minijeu");
        return true;
    }
    return false;
}

// Without adventure mode three guard lines are spoken (RITUAL2, RITUAL3, RITUAL6). Adventure mode
// adds RITUAL1, RITUAL4, RITUAL5, the heroine's question, RITUAL7 and RITUAL8, and moves from
// narration level 1 to level 0 for the later ones.
void Scene_Inca_Mainscreen::GuardRitual() {
    dropItem("inv_inca_spearrepaired");
    playNow("success");
    // Done at call time, ahead of the queued speech, so the next Init already shows the armed
    // guard.
    setDone("task_inca_givespear");
    ESceneSequencer* lpSequencer = sequencer();
    const bool bAdventure = adventure();
    auto guard = [&](const char* szLine) { speakerSays(*this, kGuardArmed, nullptr, szLine, "", false); };
    lpSequencer->NarrationMode(nullptr, 1, true);
    lpSequencer->SwitchImage(nullptr, kGuard, kGuardArmed);
    if (bAdventure) guard("INCA_GUARD_RITUAL1");
    lpSequencer->SwitchImage(nullptr, kGuardArmed, "inca_main_guard_prey");
    guard("INCA_GUARD_RITUAL2");
    lpSequencer->SwitchImage(nullptr, "inca_main_guard_prey", kGuardArmed);
    if (bAdventure) {
        lpSequencer->NarrationMode(nullptr, 1, false);
        lpSequencer->NarrationMode(nullptr, 0, true);
    }
    guard("INCA_GUARD_RITUAL3");
    if (bAdventure) {
        guard("INCA_GUARD_RITUAL4");
        guard("INCA_GUARD_RITUAL5");
    }
    guard("INCA_GUARD_RITUAL6");
    if (bAdventure) {
        heroineSays(nullptr, "INCA_YUMANCO_HOWENTER", false, "", true);
        guard("INCA_GUARD_RITUAL7");
        guard("INCA_GUARD_RITUAL8");
        lpSequencer->NarrationMode(nullptr, 0, false);
    }
    // Each narration mode opened above is closed, level 0 before level 1.
    lpSequencer->NarrationMode(nullptr, 1, false);
    // task_inca_opendoor stays pending until DoorRisen completes it.
    EGlobalBank::AddTask("task_inca_opendoor");
    EGlobalBank::AddTask("task_inca_getartefacts");
    EGlobalBank::ResolveObjective("inca", "spear");
    queueObjective("inca", "enter", "how");
}

bool Scene_Inca_Mainscreen::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szItemName == "inv_inca_spearrepaired" && szObjectName == kGuard) {
        GuardRitual();
    } else if (szItemName == "inv_inca_spearbroken" && szObjectName == kGuard) {
        speakerSays(*this, kGuardArmed, nullptr, "INCA_GUARD_SPEARBROKEN", "", false);
    } else if (szItemName == inca::kStatuette && szObjectName == kDoor) {
        // Until the spear is given, the guard refuses the statuette at the door.
        if (!isDone("task_inca_givespear"))
            speakerSays(*this, kGuard, nullptr, "INCA_GUARD_REFUSE", "", true);
        else
            inca::openStatuette(*this, kDoor);
    } else if (szItemName == "statuette_effect_raise" && szObjectName == kDoor) {
        RaiseDoor();
    } else if (inca::isEffect(szItemName)) {
        inca::noEffect(*this);
    } else {
        return false;
    }
    return true;
}

void Scene_Inca_Mainscreen::RaiseDoor() {
    StartAnimation("bg2_anim");
    // Draw advances the door only while this is true.
    _bDoorOpening = true;
    playNow("rockdoor");
    _lpDoorCounter->start(0, kDoorRise, 0, kDoorMs, kEaseOut);
    // Narration level 1 stays on for the whole rise and is closed in DoorRisen.
    sequencer()->NarrationMode(nullptr, 1, true);
}

// The risen stone fades away as it does whenever the place is built with the door open: the
// way to the stairs lies open under it, and a stone left there would still answer as locked.
void Scene_Inca_Mainscreen::DoorRisen() {
    // Cleared first, so Draw calls this only once per rise.
    _bDoorOpening = false;
    setDone("task_inca_opendoor");
    SetVisible(kDoor, false);
    queueObjective("inca", "4artefacts", "where");
    EGlobalBank::AddQuestion("inca", "4artefacts", "light");
    sequencer()->NarrationMode(nullptr, 1, false);
}

void Scene_Inca_Mainscreen::Draw() {
    if (_bDoorOpening) {
        // The counter moves by each frame's time, so 5000 ms in, the eased value lies somewhere
        // between 0 and -210.
        _lpDoorCounter->move(SceneFrameTime());
        SceneObjectImage* lpDoor = GetImageObject(kDoor);
        if (lpDoor) {
            // The door goes back to its start before each move, so each frame places it from the
            // start by that frame's tremor and rise.
            lpDoor->SetPosition(lpDoor->GetStartX(), lpDoor->GetStartY());
            // A sideways tremor of less than a pixel either way while the stone rises.
            const float fTremor = 2.0f * static_cast<float>(KRandom15::next()) / 32768.0f - 1.0f;
            MoveObject(kDoor, fTremor, _lpDoorCounter->getValue());
        }
        // On completion the door is hidden and the rise ends in the same frame.
        if (_lpDoorCounter->isCompleted()) DoorRisen();
    }
    // Base drawing runs after the door is placed, whether or not it is rising.
    EScene::Draw();
}

void Scene_Inca_Mainscreen::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // Any other game, or a lost cubes game, gets the failed line.
    if (szGameName != "cubes" || !bIsResolved) {
        gameFailedLine(*this);
        return;
    }
    // Builds the same state Init builds from task_inca_opencube: piece six set up and the open box
    // shown.
    sequencer()->ShowEmitter(nullptr, "creeping_glow", true);
    setDone("task_inca_opencube");
    playNow("reveal");
    SetupItem("inca_spear[6]");
    SetVisible("inca_main_cubesclosed", false);
    SetVisible("inca_main_cubesopen", true);
    heroineSays(nullptr, "INCA_MAIN_YUMANCO_MGDONE", true);
}
