/*
 * Runs the dark stairs, where ten pieces of two broken frescos are gathered and the repaired
 * frescos are played to free artefacts 1 and 2. The statuette's light effect on the darkness only
 * sets _bLightPending. The next Init runs PlayLight, which queues the light, completes
 * task_inca_stairslight and adds the tasks to find both frescos. A fresco zone starts its game
 * through the navigation only for the repaired item; the broken one gets the incomplete line.
 */
#include "game/locations/worlds/Scene_Inca_Stairs.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/IncaFrescos.h"
#include "game/locations/worlds/GameFailedLine.h"
#include "game/locations/worlds/IncaStatuette.h"
#include "game/minigames/EMiniJeuMissingParts.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr char kDarkness[] = "inca_stairs_darkness";
// The broken frescos: their pieces' prefix (18 characters) and their part item.
struct Broken {
    const char* szPrefix;
    const char* szItem;
};
const Broken kBroken[] = {{"inca_fresco1_piece", "inv_inca_fresco1broken"},
                          {"inca_fresco2_piece", "inv_inca_fresco2broken"}};
}  // namespace

Scene_Inca_Stairs::Scene_Inca_Stairs(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuMissingParts::Preload();
}

// The darkness is shown at once; the queued steps then show the light for 2000 ms and hide both
// pictures.
void Scene_Inca_Stairs::PlayLight() {
    playNow("inca_light");
    SetVisible(kDarkness, true, true);
    sequencer()->ShowImage(nullptr, "inca_stairs_light", true, false);
    sequencer()->Wait(nullptr, 2000);
    sequencer()->ShowImage(nullptr, kDarkness, false, false);
    sequencer()->ShowImage(nullptr, "inca_stairs_light", false, false);
    setDone("task_inca_stairslight");
    EGlobalBank::ResolveQuestion("inca", "4artefacts", "light");
    EGlobalBank::AddTask("task_inca_findfresco1");
    EGlobalBank::AddTask("task_inca_findfresco2");
    _bLightPending = false;
}

void Scene_Inca_Stairs::Init() {
    for (const Broken& broken : kBroken)
        for (int i = 1; i <= 5; i++) SetupItem(std::string(broken.szPrefix) + "[" + std::to_string(i) + "]");
    // The first entry here completes the "enter" objective opened in front of the temple.
    if (!isDone("task_inca_entertemple")) {
        setDone("task_inca_entertemple");
        EGlobalBank::ResolveObjective("inca", "enter");
    }
    // PlayLight sets task_inca_stairslight at once, so the check below takes its else branch in
    // the same Init.
    if (_bLightPending) PlayLight();
    if (!isDone("task_inca_stairslight")) {
        EGlobalBank::AddTask("task_inca_stairslight");
        SetVisible(kDarkness, true);
    } else {
        SetVisible(kDarkness, false);
    }
    // A repaired fresco of the two here sets up its artefact and hides its zone.
    for (int n = 1; n <= 2; n++) {
        const inca::Fresco* lpFresco = inca::fresco(n);
        if (!isDone(lpFresco->szRepairFlag)) continue;
        SetupItem(lpFresco->szArtefact);
        SetVisible(lpFresco->szZone, false, true);
    }
}

bool Scene_Inca_Stairs::ObjectClicked(const std::string& szObjectName, float, float) {
    // Matches on the 18 prefix characters; the 5 matches the five pieces per fresco set up in
    // Init.
    for (const Broken& broken : kBroken)
        if (szObjectName.compare(0, 18, broken.szPrefix) == 0) PickupItemDirect(szObjectName, broken.szItem, 5);
    for (int n = 1; n <= 2; n++)
        if (szObjectName == inca::fresco(n)->szArtefact) inca::takeArtefact(*this, *inca::fresco(n));
    return false;
}

bool Scene_Inca_Stairs::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szItemName == inca::kStatuette && szObjectName == kDarkness) {
        inca::openStatuette(*this, kDarkness);
        return true;
    }
    if (szItemName == "statuette_effect_light" && szObjectName == kDarkness) {
        // Nothing plays yet; the light waits for the next Init.
        _bLightPending = true;
        return true;
    }
    if (inca::isEffect(szItemName)) {
        inca::noEffect(*this);
        return true;
    }
    // Any use on either fresco zone is answered here and returns true.
    for (int n = 1; n <= 2; n++) {
        const inca::Fresco* lpFresco = inca::fresco(n);
        if (szObjectName != lpFresco->szZone) continue;
        if (szItemName == lpFresco->szItem) {
            if (EMiniJeuBase* lpGame = inca::buildFrescoGame(n))
                navigation().GoToMiniGame(lpFresco->szGame, lpGame, "minijeu");
        } else if (szItemName == kBroken[n - 1].szItem) {
            heroineSays(nullptr, "INCA_YUMANCO_INCOMPLETE", true);
        } else {
            heroineSays(nullptr, "INCA_YUMANCO_NOTHERE", true);
        }
        return true;
    }
    return false;
}

void Scene_Inca_Stairs::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    const inca::Fresco* lpFresco = inca::frescoOfGame(szGameName.c_str());
    if (bIsResolved && lpFresco) {
        inca::frescoWon(*this, *lpFresco);
        return;
    }
    // A lost game here has no wall picture to hide, unlike in the passage.
    gameFailedLine(*this);
}
