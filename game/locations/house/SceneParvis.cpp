/*
 * Runs the forecourt in front of the house. Init plays the gong and keeps the envelope's flakes in
 * step with the envelope still lying there. It also shows the house door open or closed, as the
 * door-opening task says. Using the key on the door's handle or the door itself opens the house
 * once, then resolves the "enterhouse" objective.
 */
#include "game/locations/house/SceneParvis.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

void SceneParvis::Init() {
    stopMusic();
    playNow("gong");
    StartAnimation("parvis_rubbon_anim");
    SetupItem("envelope_parvis");
    // Flakes run only while the envelope is there. They are stopped explicitly otherwise, so none
    // remain from an earlier state.
    if (isShown(*this, "envelope_parvis"))
        StartEmitter("flake_envelope");
    else
        StopEmitter("flake_envelope");
    if (!isDone("task_parvis_firstvisit")) setDone("task_parvis_firstvisit");
    if (isDone("task_house_openhouse")) {
        SetVisible("parvis_doorhandle", false);
        // The open-door image is queued on the sequencer, and only when one exists. The handle is
        // hidden at once.
        if (sequencer()) sequencer()->ShowImage(nullptr, "parvis_dooropen", true, false);
    } else {
        // The tutorial box shows on each entry for as long as the house stays shut.
        tutorialBox("PARVIS_DIALOG_TUTO1", 727, 435, -45, 330);
    }
}

bool SceneParvis::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "parvis_dooropen") {
        // With the envelope taken, a click on the open door is not handled here.
        if (!isShown(*this, "envelope_parvis")) return false;
        heroineSays(nullptr, "PARVIS_ZEZEZU_ENVELOPE", true);
        return true;
    }
    if (szObjectName == "envelope_parvis") {
        takeEnvelopePiece(*this, "envelope_parvis", "ENVELOPE_PARVIS");
        return true;
    }
    if (szObjectName == "parvis_notice") {
        heroineSays(nullptr, "PARVIS_NOTICE", true);
        return true;
    }
    if (szObjectName == "parvis_doorhandle" || szObjectName == "parvis_door") {
        // A click on the door or its handle, without the key, only plays the closed sound and a
        // voice-over.
        queueSound("closedsound", "doorclosed");
        voiceOver("closed", "PARVIS_ZEZEZU_DOOROPEN");
        return true;
    }
    return false;
}

bool SceneParvis::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The key opens the door wherever on it the player uses it: its handle, the door itself or
    // the ribbon hung on it (which lets the click through to the door).
    const bool bOnTheDoor = szObjectName == "parvis_doorhandle" || szObjectName == "parvis_door";
    // Returns false for any other item, for any other target, or once the house is already open.
    // The key is then kept.
    if (szItemName != "inv_key" || !bOnTheDoor || isDone("task_house_openhouse")) return false;
    SetVisible("parvis_doorhandle", false);
    dropItem("inv_key");
    setDone("task_house_openhouse");
    EGlobalBank::ResolveObjective("house", "enterhouse");
    queueSound(nullptr, "opendoor");
    if (sequencer()) sequencer()->ShowImage(nullptr, "parvis_dooropen", true, false);
    return true;
}
