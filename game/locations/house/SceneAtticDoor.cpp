/*
 * Runs the attic door, whose look comes from two task flags. The open flag shows the open door,
 * the active flag shows the lit door with its pentacle, and neither flag shows the closed door.
 * Chalk on the closed door queues the pentagram puzzle. A solved puzzle consumes the chalk, sets
 * the active flag and reveals the lit door. The flask on the lit door then consumes the flask,
 * sets the open flag, resolves the objective and plays the opening. The steps must come in that
 * order, since each item only matches the door image the previous step made visible.
 */
#include "game/locations/house/SceneAtticDoor.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/house/UpstairsSteps.h"
#include "game/player/EGlobalBank.h"

using namespace location;
using namespace upstairs;

namespace {
constexpr char kDoorOff[] = "house_atticdoor_door_off";
constexpr char kDoorOn[] = "house_atticdoor_door_on";
constexpr char kDoorDraw[] = "house_atticdoor_door_draw";
constexpr char kPentacleOn[] = "house_atticdoor_pentacle_on";
constexpr char kIsaac[] = "house_room2_isaac_quiet";
}  // namespace

SceneAtticDoor::SceneAtticDoor(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    // The same puzzle constant that the chalk later queues in ItemUsed.
    preloadGame(kPentagram);
}

void SceneAtticDoor::Init() {
    houseMusic();
    SetupItem("envelope_attic");
    SetVisible(kIsaac, true, true);
    // The visit flag is set before the objective, question and diary page are added, so later
    // entries never add them again.
    if (!isDone("task_house_atticdoorvisit")) {
        setDone("task_house_atticdoorvisit");
        queueObjective("house", "atticdoor", "how");
        EGlobalBank::AddQuestion("house", "atticdoor", "pentagram");
        DiaryPage().picture("diary_atticdoor.png").text("DIARY_ATTICDOOR").add(diary());
    }
    // The open state is tested first, so it wins when both flags read 1.
    if (isDone("task_house_openatticdoor")) {
        SetVisible("house_atticdoor_door_open", true, true);
    } else if (isDone("task_house_activeatticdoor")) {
        SetVisible(kDoorOn, true, true);
        SetVisible(kPentacleOn, true);
    } else {
        SetVisible(kDoorOff, true, true);
    }
}

bool SceneAtticDoor::ObjectClicked(const std::string& szObjectName, float, float) {
    // The closed door only answers with a sound; the click is consumed.
    if (szObjectName == kDoorOff) {
        sound(*this, "doorclosed");
        return true;
    }
    if (szObjectName == "envelope_attic") {
        takeEnvelopePiece(*this, "envelope_attic", "ENVELOPE_ATTIC", false);
        return true;
    }
    if (szObjectName == kIsaac) {
        playNow("isaac_bark");
        speakerSays(*this, kIsaac, nullptr, "ROOM2_ISAAC_WOOF", "", true);
    }
    return false;
}

bool SceneAtticDoor::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The chalk works only on the closed door; the puzzle's result comes back through
    // MiniGameDone.
    if (szItemName == "inv_bathroom_chalk" && szObjectName == kDoorOff) {
        queueGame(*this, kPentagram, "penta");
        return true;
    }
    // The flask works only on the lit door, which exists only after the puzzle was solved.
    if (szItemName == "inv_room2_flask" && szObjectName == kDoorOn) {
        OpenDoor();
        return true;
    }
    return false;
}

// The flask, task and objective change before any visual step, so Init on a later entry goes
// straight to the open branch.
void SceneAtticDoor::OpenDoor() {
    sound(*this, "inca_eclipse");
    cutScene(true);
    dropItem("inv_room2_flask");
    setDone("task_house_openatticdoor");
    EGlobalBank::ResolveObjective("house", "atticdoor");
    show(*this, "house_atticdoor_pentacle_goat", true);
    wait(*this, 1500);
    emitter(*this, "creeping_glow", true);
    show(*this, "house_atticdoor_pentacle_goat", false);
    animation(*this, "pentacle_anim", true);
    wait(*this, 3000);
    animation(*this, "pentacle_anim", false);
    emitter(*this, "creeping_glow", false);
    show(*this, kPentacleOn, false);
    sound(*this, "opendoor");
    // Hiding the closed and drawn images and swapping the lit door for the open one leaves only
    // the open door, as Init's open branch shows it.
    show(*this, kDoorOff, false);
    show(*this, kDoorDraw, false);
    switchImage(*this, kDoorOn, "house_atticdoor_door_open");
    cutScene(false);
}

// On failure nothing is consumed and no flag changes, so the chalk stays and the puzzle can be
// started again.
void SceneAtticDoor::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) {
        heroineAside(*this, "GLOBAL_ZEZEZU_FAILED");
        return;
    }
    // The chalk is dropped and the active flag set before the reveal, matching what Init's active
    // branch shows on a later entry.
    dropItem("inv_bathroom_chalk");
    setDone("task_house_activeatticdoor");
    cutScene(true);
    sound(*this, "carpet_burn");
    show(*this, kDoorDraw, true);
    emitter(*this, "creeping_glow", true);
    wait(*this, 1000);
    emitter(*this, "creeping_glow", false);
    show(*this, kPentacleOn, true);
    show(*this, kDoorOn, true);
    cutScene(false);
}
