/*
 * Runs the Egypt tomb room across its visits. On the first entry, Init hands over to FirstVisit,
 * which plays the meeting with Heres and gives out the purifying task and the ritual objective. On
 * later entries Init restores Heres's image and asks enterEnding whether the won wire game calls
 * for the world's end; if so, Ending plays the closing cinematic and queueWorldReturn leaves the
 * world. Every scripted passage switches one of the three narration modes on at its start and off
 * again at its end. Close stops the glow emitter that Ending starts.
 */
#include "game/locations/worlds/Scene_Egypt_Tomb.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/EgyptStory.h"
#include "game/locations/worlds/WorldEnding.h"
#include "game/locations/worlds/WorldReturn.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
// Mode ids passed to the sequencer's NarrationMode; each passage in this file switches a mode on
// and later off again.
constexpr int kNarration = 0;
constexpr int kCutscene = 1;
constexpr int kInterfaceLock = 2;

// Shorthand for a heroine line; every heroine line in this file goes through it with the same
// trailing arguments.
void heroine(ELocation& room, const char* szText) { room.heroineSays(nullptr, szText, false, "", true); }
}  // namespace

void Scene_Egypt_Tomb::Init() {
    SetupItem("egypt_symbol_god01h");
    // The entry flag is set inside FirstVisit, so the meeting plays only once; on that visit Init
    // returns before the ending check.
    if (!isDone("task_egypt_entertomb")) {
        FirstVisit();
        return;
    }
    // On later entries Heres is shown directly, because FirstVisit showed him only as a step of
    // its own passage.
    if (isDone("task_egypt_meetheres") && sequencer()) sequencer()->ShowImage(nullptr, "egypt_tomb_neres", true, false);
    // The won wire game is what ends the world; its flag is written before the way here is
    // queued, so an Escape or a quit on the way must not lose the ending.
    if (enterEnding(navigation(), items(), "egypt", "task_egypt_purifying", GetAdditionalName())) Ending();
}

void Scene_Egypt_Tomb::FirstVisit() {
    ESceneSequencer* lpSequencer = sequencer();
    // A line spoken by Heres from his image in the room.
    auto heres = [this](const char* szText) { speakerSays(*this, "egypt_tomb_neres", nullptr, szText, "", false); };
    lpSequencer->NarrationMode(nullptr, kNarration, true);
    // The entry and meeting flags are written at the start of the passage, so any later Init skips
    // the meeting and only restores Heres.
    setDone("task_egypt_entertomb");
    heroine(*this, "EGYPT_NEFERES_ARRIVETOMB");
    setDone("task_egypt_meetheres");
    lpSequencer->PlaySound(nullptr, "reveal", false);
    lpSequencer->ShowImage(nullptr, "egypt_tomb_neres", true, false);
    heroine(*this, "EGYPT_NEFERES_MEETHERES1");
    heres("EGYPT_HERES_MEETHERES1");
    heres("EGYPT_HERES_MEETHERES2");
    heroine(*this, "EGYPT_NEFERES_MEETHERES2");
    heres("EGYPT_HERES_MEETHERES3");
    heres("EGYPT_HERES_MEETHERES4");
    heres("EGYPT_HERES_MEETHERES5");
    heroine(*this, "EGYPT_NEFERES_MEETHERES3");
    heres("EGYPT_HERES_MEETHERES6");
    lpSequencer->NarrationMode(nullptr, kNarration, false);
    // The meeting adds the ritual objective with its "order" question; the gods' door resolves
    // that question once all seven gods stand in order.
    EGlobalBank::AddTask("task_egypt_purifying");
    queueObjective("egypt", "ritual", "how");
    EGlobalBank::AddQuestion("egypt", "ritual", "order");
}

void Scene_Egypt_Tomb::Ending() {
    ESceneSequencer* lpSequencer = sequencer();
    // The interface lock and the cutscene mode both cover the vanishing scabs and the statue
    // change, and both are released before the heroine's closing lines, which run in narration
    // mode.
    lpSequencer->NarrationMode(nullptr, kInterfaceLock, true);
    lpSequencer->NarrationMode(nullptr, kCutscene, true);
    lpSequencer->ShowEmitter(nullptr, "creeping_scab1", false);
    lpSequencer->ShowEmitter(nullptr, "creeping_scab2", false);
    // The world is marked resolved and the ritual objective closed before the cinematic plays.
    setDone("task_egypt_universeresolved");
    EGlobalBank::ResolveObjective("egypt", "ritual");
    lpSequencer->PlaySound(nullptr, "reveal", false);
    lpSequencer->PlaySound(nullptr, "inca_eclipse", false);
    lpSequencer->ShowImage(nullptr, "egypt_tomb_statue2", true, false);
    lpSequencer->Wait(nullptr, 1000);
    lpSequencer->ShowEmitter(nullptr, "creeping_glow", true);
    lpSequencer->ShowImage(nullptr, "egypt_tomb_glow", true, false);
    lpSequencer->Wait(nullptr, 2000);
    lpSequencer->NarrationMode(nullptr, kInterfaceLock, false);
    lpSequencer->NarrationMode(nullptr, kCutscene, false);
    lpSequencer->NarrationMode(nullptr, kNarration, true);
    heroine(*this, "EGYPT_NEFERES_FINAL1");
    heroine(*this, "EGYPT_NEFERES_FINAL2");
    lpSequencer->NarrationMode(nullptr, kNarration, false);
    // Only after the closing lines is the way back out of the world queued.
    queueWorldReturn(navigation(), items(), "egypt");
}

// Stops the glow that Ending turns on with ShowEmitter.
void Scene_Egypt_Tomb::Close() { StopEmitter("creeping_glow"); }

bool Scene_Egypt_Tomb::ObjectClicked(const std::string& szObjectName, float, float) {
    // The figurine pickup does not return here: it falls through to the false return below. Only a
    // click on Heres reports the click as handled.
    if (szObjectName == "egypt_symbol_god01h") PickupItem("egypt_symbol_god01h", "inv_egypt_god01");
    if (szObjectName == "egypt_tomb_neres") {
        // A click on Heres repeats his last line from the meeting.
        speakerSays(*this, "egypt_tomb_neres", nullptr, "EGYPT_HERES_MEETHERES6", "", true);
        return true;
    }
    return false;
}

void Scene_Egypt_Tomb::MiniGameDone(const std::string&, bool bIsResolved) {
    // Only a lost game gets an answer here; the wire game's win is handled by the gods' door room,
    // which then sends the player here.
    if (!bIsResolved) egypt::failedGameTalk(*this);
}
