/*
 * Runs the passage of death. The statuette's earthquake on the ceiling drops the blocks into the
 * hole, completes task_inca_fillhole and shows the way on; that flag also gates the second
 * cartouche. Each cartouche laid on its fresco zone shows the wall and queues that fresco's game.
 * MiniGameDone hands a win to inca::frescoWon and hides the wall on a loss. Init rebuilds the
 * blocks and frescos 3 and 4 from flags, except while _bBlocksFalling leaves the blocks to the
 * queued earthquake.
 */
#include "game/locations/worlds/Scene_Inca_Passage.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/IncaFrescos.h"
#include "game/locations/worlds/GameFailedLine.h"
#include "game/locations/worlds/IncaStatuette.h"
#include "game/minigames/EMiniJeuPhotoComp.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr char kCeiling[] = "inca_passage_blocks_ceiling";
constexpr char kGround[] = "inca_passage_blocks_ground";
constexpr char kWayOn[] = "inca_final_zone";
constexpr char kHole[] = "task_inca_fillhole";
}  // namespace

Scene_Inca_Passage::Scene_Inca_Passage(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuPhotoComp::Preload();
}

void Scene_Inca_Passage::Init() {
    // The warning and its question come on the first entry only, and not during a stay in which
    // the blocks are already falling.
    if (!_bBlocksFalling && !isDone("__say_deathpassage__")) {
        setDone("__say_deathpassage__");
        heroineSays(nullptr, "INCA_YUMANCO_DEATHPASSAGE", true);
        EGlobalBank::AddQuestion("inca", "4artefacts", "cross");
    }
    SetupItem("inca_cartouche1_ground");
    SetupItem("inca_cartouche2_ground");
    if (!_bBlocksFalling) {
        // A filled hole shows the fallen blocks and the way on; otherwise the blocks still hang
        // from the ceiling.
        if (isDone(kHole)) {
            SetVisible(kGround, true, true);
            SetVisible(kWayOn, true, true);
        } else {
            EGlobalBank::AddTask(kHole);
            SetVisible(kCeiling, true, true);
        }
    }
    // Frescos 3 and 4 are on this wall; frescos 1 and 2 belong to the stairs.
    for (int n = 3; n <= 4; n++) {
        const inca::Fresco* lpFresco = inca::fresco(n);
        // A repaired fresco sets up its freed artefact, hides its zone and shows the wall picture.
        if (isDone(lpFresco->szRepairFlag)) {
            SetupItem(lpFresco->szArtefact);
            SetVisible(lpFresco->szZone, false);
            SetVisible(lpFresco->szWall, true, true);
        } else {
            EGlobalBank::AddTask(lpFresco->szRepairFlag);
        }
    }
}

bool Scene_Inca_Passage::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "inca_cartouche1_ground") {
        PickupItem(szObjectName, "inv_inca_cartouche1");
    } else if (szObjectName == "inca_cartouche2_ground") {
        // The second cartouche lies past the hole and can be taken only once the hole is filled.
        if (isDone(kHole)) {
            PickupItem(szObjectName, "inv_inca_cartouche2");
        } else {
            heroineSays(nullptr, "INCA_YUMANCO_HOLE", true);
            EGlobalBank::AddTask(kHole);
        }
    }
    for (int n = 3; n <= 4; n++)
        if (szObjectName == inca::fresco(n)->szArtefact) inca::takeArtefact(*this, *inca::fresco(n));
    return false;
}

void Scene_Inca_Passage::Earthquake() {
    // Set first, so an Init during the queued steps leaves the blocks alone.
    _bBlocksFalling = true;
    sequencer()->NarrationMode(nullptr, 1, true);
    sequencer()->PlaySound(nullptr, "rockfall", false);
    sequencer()->EarthQuake(nullptr, true, nullptr);
    // The ground shakes for 4000 ms before the blocks switch from ceiling to ground.
    sequencer()->Wait(nullptr, 4000);
    sequencer()->SwitchImage(nullptr, kCeiling, kGround);
    sequencer()->EarthQuake(nullptr, false, nullptr);
    // Set at call time, ahead of the queued images, so later visits build the filled hole.
    setDone(kHole);
    EGlobalBank::ResolveQuestion("inca", "4artefacts", "cross");
    SetVisible(kWayOn, true);
    sequencer()->NarrationMode(nullptr, 1, false);
}

void Scene_Inca_Passage::PlaceCartouche(int nFresco) {
    const inca::Fresco* lpFresco = inca::fresco(nFresco);
    playNow("success");
    ESceneSequencer* lpSequencer = sequencer();
    // The wall picture is shown first, and the game is queued on the sequencer to start after it.
    lpSequencer->ShowImage(nullptr, lpFresco->szWall, true, true);
    if (EMiniJeuBase* lpGame = inca::buildFrescoGame(nFresco)) lpSequencer->Minigame(lpFresco->szGame, lpGame);
}

bool Scene_Inca_Passage::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szItemName == inca::kStatuette && szObjectName == kCeiling) {
        inca::openStatuette(*this, kCeiling);
    } else if (szItemName == "statuette_effect_earthquake" && szObjectName == kCeiling) {
        Earthquake();
    } else if (inca::isEffect(szItemName)) {
        inca::noEffect(*this);
    } else if (szItemName == "inv_inca_cartouche1" && szObjectName == inca::fresco(3)->szZone) {
        PlaceCartouche(3);
    } else if (szItemName == "inv_inca_cartouche2" && szObjectName == inca::fresco(4)->szZone) {
        if (isDone(kHole))
            PlaceCartouche(4);
        else
            heroineSays(nullptr, "INCA_YUMANCO_HOLE", true);
    } else if (szObjectName == inca::fresco(3)->szZone || szObjectName == inca::fresco(4)->szZone) {
        heroineSays(nullptr, "INCA_YUMANCO_NOTHERE", true);
    } else {
        return false;
    }
    return true;
}

void Scene_Inca_Passage::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // frescoOfGame gives null for a name that is not a fresco game; then only the failed line
    // follows.
    const inca::Fresco* lpFresco = inca::frescoOfGame(szGameName.c_str());
    if (bIsResolved && lpFresco) {
        inca::frescoWon(*this, *lpFresco);
        return;
    }
    // Hides the wall that PlaceCartouche showed, so a lost game leaves the zone as it was.
    if (lpFresco && lpFresco->szWall)
        sequencer()->ShowImage(nullptr, lpFresco->szWall, false, true);
    gameFailedLine(*this);
}
