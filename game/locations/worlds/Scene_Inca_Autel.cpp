/*
 * Lays the four artefacts and the statuette on the altar, and sends the player on once all five
 * are there. Each placement is kept only as a flag from kPlaces. Init rebuilds the altar from
 * those flags, and ItemUsed sets one flag for each correct drop. Both end in CheckAltar, which
 * leaves for "inca_final" with the additional name "done" once every flag is set.
 */
#include "game/locations/worlds/Scene_Inca_Autel.h"

#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/ELocation.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/assets/EImageBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
// Each thing laid on the altar: the zone it belongs on (the artefacts do not lie on the
// place of their own number), the picture shown there and the flag.
struct Place {
    const char* szItem;
    const char* szZone;
    const char* szPicture;
    const char* szFlag;
};
// ItemUsed looks up the item first and checks its zone second. So inv_inca_artefact1 used on
// inca_autel_artefact1zone gets the "not here" line, and only inca_autel_artefact3zone takes it.
const Place kPlaces[] = {
    {"inv_inca_artefact1", "inca_autel_artefact3zone", "inca_autel_artefact1", "task_inca_placeartefact1"},
    {"inv_inca_artefact2", "inca_autel_artefact4zone", "inca_autel_artefact2", "task_inca_placeartefact2"},
    {"inv_inca_artefact3", "inca_autel_artefact2zone", "inca_autel_artefact3", "task_inca_placeartefact3"},
    {"inv_inca_artefact4", "inca_autel_artefact1zone", "inca_autel_artefact4", "task_inca_placeartefact4"},
    {"inv_inca_statuette", "inca_autel_statuettezone", "inca_autel_statuette", "task_inca_placekapangya"},
};
}  // namespace

Scene_Inca_Autel::Scene_Inca_Autel(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuBase::PreloadCommon();
    EImageBank::getImage("mg_poltergeist_bg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("EConnectBRT", "png", true, true, false, "pictures/");
}

void Scene_Inca_Autel::Init() {
    for (const Place& place : kPlaces) {
        if (!isDone(place.szFlag)) continue;
        SetVisible(place.szPicture, true, true);
        SetVisible(place.szZone, false, true);
    }
    // Entering with all five flags already set goes straight on to the final scene again.
    CheckAltar();
}

void Scene_Inca_Autel::CheckAltar() {
    for (const Place& place : kPlaces)
        if (!isDone(place.szFlag)) return;
    playNow("reveal");
    sequencer()->Wait(nullptr, 1000);
    sequencer()->GotoScene(nullptr, "inca_final", "done", false);
}

bool Scene_Inca_Autel::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    for (const Place& place : kPlaces) {
        if (szItemName != place.szItem) continue;
        if (szObjectName != place.szZone) {
            heroineSays(nullptr, "INCA_YUMANCO_NOTHERE", true);
            return true;
        }
        dropItem(place.szItem);
        playNow("success");
        SetVisible(place.szPicture, true);
        SetVisible(place.szZone, false);
        setDone(place.szFlag);
        CheckAltar();
        return true;
    }
    // An item with no row in kPlaces is left to the caller.
    return false;
}
