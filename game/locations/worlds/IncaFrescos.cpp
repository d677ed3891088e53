/*
 * Four frescos are described by table rows, found by number or by their game's result name.
 * buildFrescoGame makes the matching puzzle: a missing-parts game for frescos 1 and 2, a
 * photo-composition game with a cartouche for 3 and 4. When a game is won, frescoWon reveals the
 * artefact. takeArtefact picks it up and, once all four are taken, closes the search.
 */
#include "game/locations/worlds/IncaFrescos.h"

#include <cstring>

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuMissingParts.h"
#include "game/minigames/EMiniJeuPhotoComp.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/EScene.h"
#include "game/sequencer/ESceneSequencer.h"

namespace inca {

namespace {
// Row i is fresco i + 1. Only the cartouche frescos (3 and 4) have a wall picture; the others
// leave it null.
const Fresco kFrescos[] = {
    {"inca_stairsfresco1_zone", "inv_inca_fresco1repaired", "fresco1", "task_inca_repairfresco1", "inca_artefact1",
     "inv_inca_artefact1", "task_inca_getartefact1", "creeping_glow1", nullptr},
    {"inca_stairsfresco2_zone", "inv_inca_fresco2repaired", "fresco2", "task_inca_repairfresco2", "inca_artefact2",
     "inv_inca_artefact2", "task_inca_getartefact2", "creeping_glow2", nullptr},
    {"inca_stairsfresco3_zone", "inv_inca_cartouche1", "fresco3", "task_inca_repairfresco3", "inca_artefact3",
     "inv_inca_artefact3", "task_inca_getartefact3", "creeping_glow1", "inca_cartouche1_wall"},
    {"inca_stairsfresco4_zone", "inv_inca_cartouche2", "fresco4", "task_inca_repairfresco4", "inca_artefact4",
     "inv_inca_artefact4", "task_inca_getartefact4", "creeping_glow2", "inca_cartouche2_wall"},
};
}  // namespace

// Any number outside 1..4 gives null; fresco(3) is kFrescos[2].
const Fresco* fresco(int nFresco) { return nFresco >= 1 && nFresco <= 4 ? &kFrescos[nFresco - 1] : nullptr; }

const Fresco* frescoOfGame(const char* szGame) {
    for (const Fresco& row : kFrescos)
        if (!strcmp(row.szGame, szGame)) return &row;
    return nullptr;
}

EMiniJeuBase* buildFrescoGame(int nFresco) {
    // While a game is alive, no second game is built. The caller must treat null as "do not open".
    // A game returned by new belongs to whoever receives it.
    if (EMiniJeuBase::Current()) return nullptr;
    switch (nFresco) {
    case 1:
        return new EMiniJeuMissingParts("mg_missingpart_fresque1.png", "mg_missingpart_bg_f1.jpg",
                                        "mg_missingpart_artefact_f1.png", 492, 267);
    case 2:
        return new EMiniJeuMissingParts("mg_missingpart_fresque2.png", "mg_missingpart_bg_f2.jpg",
                                        "mg_missingpart_artefact_f2.png", 462, 265);
    case 3:
        return new EMiniJeuPhotoComp("mg_photocomp_fresque1.png", "mg_photocomp_bg_f1.jpg",
                                     "mg_photocomp_artefact_f1.png", "mg_photocomp_cartouche_f1.png", 458, 225);
    case 4:
        return new EMiniJeuPhotoComp("mg_photocomp_fresque2.png", "mg_photocomp_bg_f2.jpg",
                                     "mg_photocomp_artefact_f2.png", "mg_photocomp_cartouche_f2.png", 462, 235);
    default:
        return nullptr;
    }
}

void takeArtefact(ELocation& scene, const Fresco& row) {
    scene.PickupItem(row.szArtefact, row.szArtefactItem);
    scene.setDone(row.szTakenFlag);
    // The flag just set counts too. The loop leaves at the first artefact not yet taken, so the
    // task and objective resolve only when all four flags are done.
    for (const Fresco& other : kFrescos)
        if (!location::isDone(other.szTakenFlag)) return;
    EGlobalBank::ResolveTask("task_inca_getartefacts");
    EGlobalBank::ResolveObjective("inca", "4artefacts");
    scene.heroineSays(nullptr, "INCA_YUMANCO_GOTALL", true);
}

void frescoWon(ELocation& scene, const Fresco& row) {
    // The glow is queued, but the reveal sound plays at once. Hiding the zone last means the
    // repaired item cannot be used there a second time.
    scene.sequencer()->ShowEmitter(nullptr, row.szGlow, true);
    location::playNow("reveal");
    scene.dropItem(row.szItem);
    scene.setDone(row.szRepairFlag);
    // Only the cartouche frescos put their cartouche on the wall.
    if (row.szWall) scene.SetVisible(row.szWall, true);
    scene.SetVisible(row.szArtefact, true);
    scene.SetVisible(row.szZone, false);
    scene.heroineSays(nullptr, "INCA_ARTEFACT_APPEAR", true);
}

}  // namespace inca
