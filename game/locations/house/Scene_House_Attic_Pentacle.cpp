#include "game/locations/house/Scene_House_Attic_Pentacle.h"

#include "game/locations/LocationTasks.h"
#include "game/locations/house/UpstairsSteps.h"
#include "game/player/EGlobalBank.h"

using namespace location;
using namespace upstairs;

namespace {
constexpr char kHexagram[] = "house_attic_pentacle_hexa";
}

Scene_House_Attic_Pentacle::Scene_House_Attic_Pentacle(ESceneDirectorServices* lpSceneDirector)
    : EScene(lpSceneDirector) {
    preloadGame(kUntangle);
}

void Scene_House_Attic_Pentacle::Init() {
    if (isDone("task_house_attic_untangle")) SetVisible(kHexagram, true, true);
}

bool Scene_House_Attic_Pentacle::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szItemName != "inv_hexagramme_final" || szObjectName != "house_attic_pentacle_zone") return false;
    // The hexagram stays in the inventory: a lost game lets it be laid again.
    cutScene(true);
    sound("success");
    show(kHexagram, true);
    wait(1000);
    cutScene(false);
    queueGame(kUntangle, "untangle");
    return true;
}

void Scene_House_Attic_Pentacle::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    if (!bIsResolved) {
        show(kHexagram, false);
        heroineAside("GLOBAL_ZEZEZU_FAILED");
        return;
    }
    if (szGameName != "untangle") return;
    cutScene(true);
    setDone("task_house_attic_untangle");
    EGlobalBank::ResolveObjective("house", "atticritual");
    sound("reveal");
    sound("inca_eclipse");
    wait(2000);
    goTo("house_attic", "gotohell");
}
