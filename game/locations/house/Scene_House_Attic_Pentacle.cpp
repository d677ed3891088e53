/*
 * Runs the attic pentacle close-up. Laying the final hexagram on its zone shows it in a short
 * cut-scene and queues the untangle game, which the constructor preloads. A lost game hides the
 * hexagram again. A won "untangle" game marks the ritual done, resolves its objective and returns
 * to the attic with the "gotohell" arrival.
 */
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
    : ELocation(lpSceneDirector) {
    preloadGame(kUntangle);
}

void Scene_House_Attic_Pentacle::Init() {
    if (isDone("task_house_attic_untangle")) SetVisible(kHexagram, true, true);
}

bool Scene_House_Attic_Pentacle::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szItemName != "inv_hexagramme_final" || szObjectName != "house_attic_pentacle_zone") return false;
    // The hexagram stays in the inventory: a lost game lets it be laid again.
    cutScene(true);
    sound(*this, "success");
    show(*this, kHexagram, true);
    wait(*this, 1000);
    cutScene(false);
    queueGame(*this, kUntangle, "untangle");
    return true;
}

void Scene_House_Attic_Pentacle::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // The loss check comes before the name check, so any lost game clears the hexagram.
    if (!bIsResolved) {
        show(*this, kHexagram, false);
        heroineAside(*this, "GLOBAL_ZEZEZU_FAILED");
        return;
    }
    if (szGameName != "untangle") return;
    cutScene(true);
    setDone("task_house_attic_untangle");
    EGlobalBank::ResolveObjective("house", "atticritual");
    sound(*this, "reveal");
    sound(*this, "inca_eclipse");
    wait(*this, 2000);
    goTo(*this, "house_attic", "gotohell");
}
