/*
 * Runs the dark entrance hall: it repairs and lights the switch, then plays the first meeting with
 * Nathan. Init reads the switch's state from its tasks: broken, repaired but off, or on. From that
 * it sets what is visible. The broken switch takes the repaired item through ItemUsed, which calls
 * RepairSwitch. A click on the repaired switch calls SwitchLightOn, which queues the meeting
 * through QueueMeeting. The meeting ends by sending the sequencer to "halldoor". DoorClicked runs
 * before every other click check, so its refusals win while the hall is dark or the story has not
 * reached a room.
 */
#include "game/locations/house/SceneHall.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuConnect.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {

// Nathan's lines stand over his shadow; the heroine answers in the HUD's strip.
void nathanSays(ELocation& room, EScene& scene, const char* szText, const char* szVoice) {
    // The line is anchored on the "nathan_shadow" object. It stays visible in the dark hall, and
    // SwitchLightOn turns it into "nathan_light".
    room.speakerSays(scene, "nathan_shadow", nullptr, szText, szVoice, false);
}
void heroineAnswers(ELocation& room, const char* szText, const char* szVoice) { room.heroineSays(nullptr, szText, false, szVoice, true); }

}  // namespace

// The wire game of the gods' door: its pictures load while the player is in the hall.
SceneHall::SceneHall(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    houseMusic();
    EMiniJeuConnect::Preload();
}

void SceneHall::Init() {
    // Set again on each entry. A re-entered hall counts as a game scene until SwitchLightOn clears
    // the flag.
    _bGameScene = true;
    SetVisible("halloff", true);
    SetVisible("nathan_shadow", true);
    SetVisible("hallon", false);
    for (const char* szItem : {"hall_switchpieces[1]", "hall_switchpieces[2]", "hall_switchpieces[3]", "house_score"})
        SetupItem(szItem);
    // The knife use in ItemUsed swaps the plant image at once. This line restores the matching
    // image on later visits from the brushwood task.
    SetVisible(isDone("task_house_getbrushwood") ? "house_hall_plant_done" : "house_hall_plant", true, true);

    if (!isDone("task_house_hall_light")) {
        if (!isDone("task_house_hall_ahsleyintrocomment")) {
            // The greeting waits 500 ms, and only when a sequencer exists. The greeting still
            // plays once either way, because the intro task is set right after it.
            if (sequencer()) sequencer()->Wait(nullptr, 500);
            nathanSays(*this, *this, "HALL_NATHAN_WHOSTHERE", "nathan_hall_welcome");
            setDone("task_house_hall_ahsleyintrocomment");
        }
        // Queued again on every entry while the light is off: a quit before the queued step
        // ran must not lose the objective (registering it twice changes nothing).
        queueObjective("house", "hall_light", "how");
    }
    // There are three switch states, read from two tasks. If the repair is not done, it shows
    // sparks and the broken switch. If it is repaired and the light is not done, it shows the
    // repaired switch in the dark. If both are done, it shows the lit hall and queues the meeting.
    if (!isDone("task_house_hall_repair_switch")) {
        // Adding the repair task on each entry while the switch is broken keeps it listed after a
        // resumed game.
        EGlobalBank::AddTask("task_house_hall_repair_switch");
        StartEmitter("creeping_sparks");
        SetVisible("switchrepaired", false);
        SetVisible("switchbroken", true);
    } else if (!isDone("task_house_hall_light")) {
        // Repaired but not switched on yet (a game resumed in between): the switch waits
        // for its click, in the dark.
        SetVisible("switchbroken", false);
        SetVisible("switchrepaired", true);
    } else {
        SetVisible("halloff", false);
        SetVisible("hallon", true);
        SetVisible("darkness", false);
        SetVisible("switchrepaired_on", true);
        SetVisible("switchbroken", false);
        // This runs on every Init once the light is on. QueueMeeting also sets _bNathanQueued,
        // which the check below reads.
        QueueMeeting();
    }
    if (isDone("task_house_hall_escape_nathan")) {
        SetVisible("halldestroyed", true);
        StartEmitter("creeping_dust");
        // When the meeting was queued in this same Init, the dog's cry and the waiting figure are
        // skipped.
        if (!isDone("task_house_hall_groundfloor") && !_bNathanQueued) {
            queueSound(nullptr, "hall_dog_cry");
            SetVisible("hall_isaac_waiting", true);
        }
    }
    // The closed "diningroom" door object hides once the "helpnatsumi" objective is resolved. The
    // open-door picture replaces it.
    const bool bDiningOpen = isObjectiveResolved("house", "helpnatsumi");
    SetVisible("diningroom", !bDiningOpen);
    SetVisible("house_hall_diningdooropen", bDiningOpen);
}

void SceneHall::QueueMeeting() {
    _bNathanQueued = true;
    // Set at once, not through the sequencer. From here on Init shows the destroyed hall, and
    // DoorClicked refuses the parvis.
    setDone("task_house_hall_escape_nathan");
    ESceneSequencer* lpSequencer = sequencer();
    nathanSays(*this, *this, "NATHAN1_SPEECH_2", "nathan_hall_iwaswaiting");
    heroineAnswers(*this, "NATHAN1_SPEECH_3", "zezezu_hall_butwhoare");
    nathanSays(*this, *this, "NATHAN1_SPEECH_4", "nathan_hall_imnathan");
    // The steps below are queued in order on the sequencer. The pendant is handed over and shown
    // between Nathan's fourth and fifth lines.
    lpSequencer->PickupItem(nullptr, "inv_hexagramme", 512, 384, 1);
    lpSequencer->ShowImage(nullptr, "neckless", true, false);
    nathanSays(*this, *this, "NATHAN1_SPEECH_5", "nathan_hall_thefrat");
    heroineAnswers(*this, "NATHAN1_SPEECH_6", "zezezu_hall_butidont");
    nathanSays(*this, *this, "NATHAN1_SPEECH_7", "nathan_hall_youalready");
    nathanSays(*this, *this, "NATHAN1_SPEECH_8", "nathan_hall_animportant");
    lpSequencer->EarthQuake(nullptr, true, "hall_earthquake");
    for (const char* szEmitter : {"creeping_fragments", "creeping_plaster", "creeping_nathan_shadow"})
        lpSequencer->ShowEmitter(nullptr, szEmitter, true);
    nathanSays(*this, *this, "NATHAN1_SPEECH_9", "nathan_hall_tothevery");
    // Narration mode 0 is switched off and mode 1 on before the second quake. SwitchLightOn turned
    // mode 0 on before this.
    lpSequencer->NarrationMode(nullptr, 0, false);
    lpSequencer->NarrationMode(nullptr, 1, true);
    lpSequencer->ShowImage(nullptr, "neckless", false, false);
    lpSequencer->Wait(nullptr, 2000);
    lpSequencer->ShowEmitter(nullptr, "creeping_dust", true);
    lpSequencer->EarthQuake("earthquakehall", true, "hall_earthquake");
    queueSound(nullptr, "hall_dog_barkshort");
    queueSound(nullptr, "hall_dog_barklong");
    const char* const kNathan[] = {"nathan4", "nathan5", "nathan6", "nathan7", "nathan8", "nathan9"};
    // Walks the six frames pairwise: nathan4→nathan5, then on up to nathan8→nathan9. That makes
    // five switches, so each frame replaces the one before it.
    for (int i = 0; i + 1 < 6; i++) lpSequencer->SwitchImage(nullptr, kNathan[i], kNathan[i + 1]);
    // The last queued step. The cut-scene at the hall door takes over after the dog barks and
    // Nathan's frames have played.
    lpSequencer->GotoScene(nullptr, "halldoor", "", false);
}

void SceneHall::SwitchLightOn() {
    // Cleared before the meeting is queued. While the meeting plays, the hall is not a game scene.
    _bGameScene = false;
    EGlobalBank::ResolveObjective("house", "hall_light");
    EGlobalBank::ResolveTask("task_house_hall_light");
    // This opens the next goal. The living room marks it done on entry.
    EGlobalBank::AddTask("task_house_findfirstghost");
    SetVisible("darkness", false);
    SetVisible("switchrepaired", false);
    SetVisible("switchrepaired_on", true);
    playNow("switch");
    playNow("reveal");
    stopMusic();
    // The sequencer swaps images after the immediate sounds and visibility changes. The meeting
    // queued last then follows the reveal.
    sequencer()->NarrationMode(nullptr, 0, true);
    sequencer()->SwitchImage(nullptr, "nathan_shadow", "nathan_light");
    sequencer()->SwitchImage(nullptr, "halloff", "hallon");
    QueueMeeting();
}

void SceneHall::RepairSwitch() {
    // The glow is shown first and hidden last, so it frames the voice-over and the item swap
    // queued between them.
    sequencer()->ShowEmitter(nullptr, "creeping_glow", true);
    voiceOver("zezezuhallrepaired", "HALL_ZEZEZU_SWITCHREPAIRED");
    EGlobalBank::setValue("hallswitchrepaired", "1");
    playNow("success");
    StopEmitter("creeping_sparks");
    SetVisible("switchbroken", false);
    SetVisible("switchrepaired", true);
    // The repaired item is used up here, so it cannot be used on the switch twice.
    dropItem("inv_switchrepaired");
    setDone("task_house_hall_repair_switch");
    // Adding the light task moves Init to its middle branch on later entries.
    EGlobalBank::AddTask("task_house_hall_light");
    sequencer()->ShowEmitter(nullptr, "creeping_glow", false);
}

bool SceneHall::DoorClicked(const std::string& szObjectName) {
    // The four exits that DoorClicked guards. Any other name passes through to the checks below.
    const bool bDoor = szObjectName == "corridor" || szObjectName == "livingroom" || szObjectName == "diningroom" ||
                       szObjectName == "parvis";
    // Darkness is checked first. In the dark, each of the four doors gets the same voice-over,
    // even where a later rule would also refuse.
    if (bDoor && !isDone("task_house_hall_light")) {
        voiceOver("zezezuhall1", "HALL_ZEZEZU_DARK");
        return true;
    }
    // Example: the light is on and the Inca world is unsolved. A click on "diningroom" plays the
    // refusal line and returns true, so no move happens.
    if (szObjectName == "diningroom" && !isDone("task_inca_universeresolved")) {
        heroineSays("zezezuhall1", "HALL_ZEZEZU_NOTNOWDINING", true);
        return true;
    }
    // After the meeting has been queued, the way back out to the parvis stays refused.
    if (szObjectName == "parvis" && isDone("task_house_hall_escape_nathan")) {
        heroineSays("zezezustuck", "HALL_ZEZEZU_STUCK", true);
        return true;
    }
    return false;
}

bool SceneHall::ObjectClicked(const std::string& szObjectName, float, float) {
    // Returns true only for a refused door. Allowed doors return false, and the checks below find
    // no match for them.
    if (DoorClicked(szObjectName)) return true;
    if (szObjectName == "upstairs") {
        voiceOver("zezezustuck", "HALL_ZEZEZU_STAIRSBROKEN");
        return true;
    }
    // Both the switch and its broken picture answer with the same line until "hallswitchrepaired"
    // is done.
    if ((szObjectName == "switch" || szObjectName == "switchbroken") && !isDone("hallswitchrepaired")) {
        voiceOver("zezezuhallswitchbroke", "HALL_ZEZEZU_SWITCHBROKEN");
    } else if (szObjectName == "switchrepaired" && !isDone("task_house_hall_light")) {
        SwitchLightOn();
    } else if (szObjectName == "switchrepaired_on") {
        heroineSays("zezezuhallturnoff", "HALL_ZEZEZU_SWITCHOFF", true);
    } else if (szObjectName.rfind("hall_switchpieces[", 0) == 0) {
        PickupItemDirect(szObjectName, "inv_switchpieces", 3);
    } else if (szObjectName == "painting1") {
        heroineSays("zezezuhallpainting1", "HALL_ZEZEZU_ARTCRITIC", true);
    } else if (szObjectName == "darkness") {
        voiceOver("zezezuhall1", "HALL_ZEZEZU_DARK");
    } else if (szObjectName == "house_hall_plant") {
        voiceOver("zezezuhall1", "HALL_ZEZEZU_PLANT");
    } else if (szObjectName == "house_score") {
        PickupItem("house_score", "inv_house_score");
    }
    return false;
}

bool SceneHall::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The knife is consumed, and the brushwood appears at the plant's own position, so it looks
    // cut from the plant.
    if (szItemName == "inv_house_knife" && szObjectName == "house_hall_plant") {
        dropItem("inv_house_knife");
        int x = 0, y = 0;
        GetObjectPosition("house_hall_plant", x, y, true, true);
        // The object's integer position is converted to the float coordinates the sequencer's
        // PickupItem takes.
        sequencer()->PickupItem(nullptr, "inv_house_brushwood", static_cast<float>(x), static_cast<float>(y), -1);
        sequencer()->SwitchImage(nullptr, "house_hall_plant", "house_hall_plant_done");
        setDone("task_house_getbrushwood");
        return true;
    }
    // The repaired switch only fits the broken switch, and only once. A second use after the
    // repair falls through to false.
    if (szItemName == "inv_switchrepaired" && (szObjectName == "switch" || szObjectName == "switchbroken") &&
        !isDone("hallswitchrepaired")) {
        RepairSwitch();
        return true;
    }
    return false;
}
