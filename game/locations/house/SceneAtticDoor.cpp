#include "game/locations/house/SceneAtticDoor.h"

#include "game/locations/LocationDirector.h"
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

SceneAtticDoor::SceneAtticDoor(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {
    preloadGame(kPentagram);
}

void SceneAtticDoor::Init() {
    houseMusic();
    SetupItem("envelope_attic");
    SetVisible(kIsaac, true, true);
    if (!isDone("task_house_atticdoorvisit")) {
        setDone("task_house_atticdoorvisit");
        queueObjective("house", "atticdoor", "how");
        EGlobalBank::AddQuestion("house", "atticdoor", "pentagram");
        DiaryPage().picture("diary_atticdoor.png").text("DIARY_ATTICDOOR").add();
    }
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
    if (szObjectName == kDoorOff) {
        sound("doorclosed");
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
    if (szItemName == "inv_bathroom_chalk" && szObjectName == kDoorOff) {
        queueGame(kPentagram, "penta");
        return true;
    }
    if (szItemName == "inv_room2_flask" && szObjectName == kDoorOn) {
        OpenDoor();
        return true;
    }
    return false;
}

void SceneAtticDoor::OpenDoor() {
    sound("inca_eclipse");
    cutScene(true);
    dropItem("inv_room2_flask");
    setDone("task_house_openatticdoor");
    EGlobalBank::ResolveObjective("house", "atticdoor");
    show("house_atticdoor_pentacle_goat", true);
    wait(1500);
    emitter("creeping_glow", true);
    show("house_atticdoor_pentacle_goat", false);
    animation("pentacle_anim", true);
    wait(3000);
    animation("pentacle_anim", false);
    emitter("creeping_glow", false);
    show(kPentacleOn, false);
    sound("opendoor");
    show(kDoorOff, false);
    show(kDoorDraw, false);
    switchImage(kDoorOn, "house_atticdoor_door_open");
    cutScene(false);
}

void SceneAtticDoor::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) {
        heroineAside("MIDDLEAGE_MONK_GATHERFAILED");
        return;
    }
    dropItem("inv_bathroom_chalk");
    setDone("task_house_activeatticdoor");
    cutScene(true);
    sound("carpet_burn");
    show(kDoorDraw, true);
    emitter("creeping_glow", true);
    wait(1000);
    emitter("creeping_glow", false);
    show(kPentacleOn, true);
    show(kDoorOn, true);
    cutScene(false);
}
