/*
 * Entry of the maze. Each entry sets up the god symbol and runs the mummy meeting once. The closed
 * door or the open passage is shown according to task_egypt_openmaze. A player sent back by a
 * wrong maze door, with the "lost" arrival code, hears a line about being lost.
 */
#include "game/locations/worlds/Scene_Egypt_Mazeentry.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/EgyptStory.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr int kCutscene = 1;
}

void Scene_Egypt_Mazeentry::Init() {
    SetupItem("egypt_symbol_god04h");
    // The meeting is skipped once its flag is set.
    if (!isDone("task_egypt_meetmummy")) MeetMummy();
    const bool bOpen = isDone("task_egypt_openmaze");
    // The door and the passage zone are always shown in opposite states.
    SetVisible("egypt_mazedoor", !bOpen, true);
    SetVisible("egypt_maze_zone", bOpen);
    if (GetAdditionalName() == "lost") heroineSays(nullptr, "EGYPT_NEFERES_LOST", true);
}

void Scene_Egypt_Mazeentry::MeetMummy() {
    EGlobalBank::AddQuestion("egypt", "laby", "how");
    // The flag is set at once, when the meeting is queued, so a later entry does not queue it
    // again.
    setDone("task_egypt_meetmummy");
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, kCutscene, true);
    lpSequencer->PlaySound(nullptr, "ghostappear", false);
    lpSequencer->ShowImage(nullptr, "egypt_mummy", true, false);
    speakerSays(*this, "egypt_mummy", nullptr, "EGYPT_MUMMY_RITUAL1", "", false);
    speakerSays(*this, "egypt_mummy", nullptr, "EGYPT_MUMMY_RITUAL2", "", false);
    lpSequencer->ShowImage(nullptr, "egypt_mummy", false, false);
    lpSequencer->NarrationMode(nullptr, kCutscene, false);
    heroineSays(nullptr, "EGYPT_NEFERES_WHATHAP", true, "", true);
    // The objective is shown after the mummy's lines and the heroine's reply.
    lpSequencer->Objective(nullptr, "egypt", "laby");
}

bool Scene_Egypt_Mazeentry::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "egypt_symbol_god04h") PickupItem("egypt_symbol_god04h", "inv_egypt_god04");
    return false;
}

void Scene_Egypt_Mazeentry::MiniGameDone(const std::string&, bool bIsResolved) {
    // As in the other Egypt scenes, a lost game plays the failure talk and a won one needs nothing
    // here.
    if (!bIsResolved) egypt::failedGameTalk(*this);
}
