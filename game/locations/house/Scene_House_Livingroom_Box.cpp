/*
 * Runs the box on the chessboard. Clicking the closed lid starts jigsaw variant 1 as the
 * "livingroom_box" mini game. When that game is won, MiniGameDone sets "task_livingroom_openbox"
 * and plays the opening, and Init restores the open lid and the eye on later entries. Picking up
 * the eye resolves the notebook's eye question.
 */
#include "game/locations/house/Scene_House_Livingroom_Box.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr int kBoxJigsaw = 1;  // the jigsaw's box variant in the game factory
constexpr char kEye[] = "livingroom_bookinca_eyestatue";
}  // namespace

Scene_House_Livingroom_Box::Scene_House_Livingroom_Box(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector) {
    // Preloads the jigsaw variant that a lid click builds.
    EMiniJeuFactory::Preload(kBoxJigsaw);
}

void Scene_House_Livingroom_Box::Init() {
    // Until the box is opened, the scene file's closed lid stays as it is.
    if (!isDone("task_livingroom_openbox")) return;
    SetVisible("house_livingroom_boxtopclosed", false, true);
    SetVisible("house_livingroom_boxtopopen", true, true);
    SetupItem(kEye);
}

bool Scene_House_Livingroom_Box::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == kEye) {
        PickupItem(kEye, "inv_statuette_eye");
        // Found: the notebook no longer asks where it is.
        EGlobalBank::ResolveQuestion("house", "living_buildhead", "eye");
        return true;
    }
    if (szObjectName == "house_livingroom_boxtopclosed") {
        // If the build fails, the lid stays closed and the click still counts as handled.
        if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(kBoxJigsaw))
            navigation().GoToMiniGame("livingroom_box", lpGame, "minijeu");
        return true;
    }
    return false;
}

void Scene_House_Livingroom_Box::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // A lost game gets the failure line whatever its name, since this check comes before the name
    // check.
    if (!bIsResolved) {
        heroineSays(nullptr, "GLOBAL_ZEZEZU_FAILED", true);
        return;
    }
    if (szGameName != "livingroom_box") return;
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 1, true);
    // The task is set at once while the pictures change as the sequencer plays them, so a return
    // through Init already shows the open box.
    setDone("task_livingroom_openbox");
    lpSequencer->ShowImage(nullptr, kEye, true, false);
    lpSequencer->Wait(nullptr, 1000);
    queueSound(nullptr, "drawer_open");
    lpSequencer->SwitchImage(nullptr, "house_livingroom_boxtopclosed", "house_livingroom_boxtopopen");
    queueSound(nullptr, "reveal");
    lpSequencer->NarrationMode(nullptr, 1, false);
}
