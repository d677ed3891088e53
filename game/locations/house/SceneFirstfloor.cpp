/*
 * Runs the first-floor landing: the dog's reunion, an envelope piece and Nathan's fourth meeting.
 * Init plays the reunion once and marks both the reunion task and the ground-floor hall task done.
 * It then starts the fourth meeting only if the meeting has not happened and exactly one of the
 * Middle Age and Egypt universes is solved. Two local helpers give each of Nathan's lines the same
 * anchor and each of the heroine's answers the same form.
 */
#include "game/locations/house/SceneFirstfloor.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
// Nathan's text id doubles as his voice id, and every line anchors to his first-floor picture.
void nathanSays(ELocation& room, EScene& scene, const char* szText) {
    room.speakerSays(scene, "house_firstfloor_nathan", nullptr, szText, szText, false);
}
// Each answer passes the heroine's line together with its own explicit voice id.
void heroineAnswers(ELocation& room, const char* szText, const char* szVoice) { room.heroineSays(nullptr, szText, false, szVoice, true); }
}  // namespace

void SceneFirstfloor::Init() {
    houseMusic();
    SetupItem("envelope_firstfloor");
    if (!isDone("task_house_firstfloor_isaacreunion")) {
        // The dog waits on the landing on later entries; the reunion brings him in.
        SetVisible("house_firstfloor_isaac2", false, true);
        // The reunion is queued once: the first dog picture shows and then switches to the landing
        // picture, which stays visible on later entries.
        sequencer()->ShowImage(nullptr, "house_firstfloor_isaac1", true, false);
        heroineSays(nullptr, "FIRSTFLOOR_ZEZEZU_ISAACREUNION", false);
        sequencer()->SwitchImage(nullptr, "house_firstfloor_isaac1", "house_firstfloor_isaac2");
        setDone("task_house_firstfloor_isaacreunion");
        setDone("task_house_hall_groundfloor");
    }
    const bool bMiddleAge = isDone("task_middleage_universeresolved");
    const bool bEgypt = isDone("task_egypt_universeresolved");
    // The flags must differ, so the meeting follows the first of the two universes to be solved.
    // One solved gives true != false; both or neither gives equal flags and no meeting.
    // FourthMeeting sets its own task, so solving the second universe later does not replay it.
    if (!isDone("task_house_meetnathan1stfloor") && bMiddleAge != bEgypt) FourthMeeting();
}

void SceneFirstfloor::FourthMeeting() {
    setDone("task_house_meetnathan1stfloor");
    ESceneSequencer* lpSequencer = sequencer();
    // Modes 2 and 1 open here and close in reverse order, 1 before the dialogue and 2 at the very
    // end, while mode 0 wraps only the dialogue.
    lpSequencer->NarrationMode(nullptr, 2, true);
    lpSequencer->NarrationMode(nullptr, 1, true);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls", true);
    lpSequencer->Wait(nullptr, 2000);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_shadow", true);
    lpSequencer->Wait(nullptr, 2000);
    queueSound(nullptr, "attic_nathanappear");
    lpSequencer->ShowImage(nullptr, "house_firstfloor_nathan", true, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls", false);
    lpSequencer->NarrationMode(nullptr, 1, false);
    lpSequencer->NarrationMode(nullptr, 0, true);
    nathanSays(*this, *this, "HALL_NATHAN_MEET4_1");
    heroineAnswers(*this, "HALL_ZEZEZU_MEET4_2", "hall_zezezu_meet4_2");
    nathanSays(*this, *this, "HALL_NATHAN_MEET4_3");
    heroineAnswers(*this, "HALL_ZEZEZU_MEET4_4", "hall_zezezu_meet4_4");
    nathanSays(*this, *this, "HALL_NATHAN_MEET4_5");
    nathanSays(*this, *this, "HALL_NATHAN_MEET4_6");
    heroineAnswers(*this, "HALL_ZEZEZU_MEET4_7", "hall_zezezu_meet4_7");
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls", true);
    nathanSays(*this, *this, "HALL_NATHAN_MEET4_8");
    queueSound(nullptr, "ghostgone");
    lpSequencer->ShowImage(nullptr, "house_firstfloor_nathan", false, false);
    // The last line comes as a voice-over, queued after Nathan's picture is hidden.
    voiceOver(nullptr, "HALL_NATHAN_MEET4_9", "HALL_NATHAN_MEET4_9");
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_shadow", false);
    lpSequencer->NarrationMode(nullptr, 0, false);
    lpSequencer->NarrationMode(nullptr, 2, false);
    DiaryPage().picture("diary_nathan4.png").text("DIARY_NATHAN4").add(diary());
}

bool SceneFirstfloor::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "gotohall") {
        // The way back to the hall is refused with a remark instead of a move, and the click still
        // counts as handled.
        heroineSays("zezezuhallrepaired", "FIRSTFLOOR_ZEZEZU_NOBACK", true);
        return true;
    }
    if (szObjectName == "house_firstfloor_isaac2") {
        // The dog's line lets input through, and its bark sound plays at once rather than being
        // queued.
        speakerSays(*this, "house_firstfloor_isaac2", nullptr, "ROOM2_ISAAC_WOOF", "", true);
        playNow("isaac_bark");
        return true;
    }
    if (szObjectName == "envelope_firstfloor") {
        takeEnvelopePiece(*this, "envelope_firstfloor", "ENVELOPE_FIRSTFLOOR");
        return true;
    }
    return false;
}
