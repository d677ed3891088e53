/*
 * Draws the corridor from saved task flags and changes those flags on clicks. Init chooses the
 * drawer, lighter and painting pictures from whether the drawer and painting tasks are done, so a
 * return visit shows the same state the player left. ObjectClicked sets each task at once and
 * queues the matching sound and image switch on the sequencer. The basement stairs answer a click
 * only once the basement door task is done; using the basement key on them goes to the keyhole
 * close-up instead.
 */
#include "game/locations/house/SceneCorridor.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

void SceneCorridor::Init() {
    // The visit flag is set on the first entry and left as it is afterwards.
    if (!isDone("task_house_corridorvisit")) setDone("task_house_corridorvisit");
    const bool bDrawerOpen = isDone("task_house_corridordrawer");
    SetVisible("house_corridor_drawer_closed", !bDrawerOpen, true);
    SetVisible("house_corridor_drawer_open", bDrawerOpen, true);
    SetupItem("house_zippo_empty");
    // The lighter lies in the drawer: it shows only once the drawer is open.
    if (!bDrawerOpen) SetVisible("house_zippo_empty", false, true);
    SetupItem("house_cordon");
    const bool bFallen = isDone("task_house_fallpainting");
    SetVisible("house_corridor_painting", !bFallen, true);
    SetVisible("house_corridor_painting_down", bFallen, true);
    SetupItem("house_statuette_part_head2");
    SetupItem("envelope_corridor");
}

bool SceneCorridor::ObjectClicked(const std::string& szObjectName, float, float) {
    ESceneSequencer* lpSequencer = sequencer();
    if (szObjectName == "house_corridor_painting") {
        // The flag is set immediately while the picture switch is only queued, so Init on any
        // later entry shows the fallen painting.
        setDone("task_house_fallpainting");
        queueSound(nullptr, "drawer_close");
        queueSound(nullptr, "success");
        lpSequencer->SwitchImage(nullptr, "house_corridor_painting", "house_corridor_painting_down");
    } else if (szObjectName == "house_corridor_drawer_closed") {
        setDone("task_house_corridordrawer");
        queueSound(nullptr, "drawer_open");
        queueSound(nullptr, "success");
        lpSequencer->SwitchImage(nullptr, "house_corridor_drawer_closed", "house_corridor_drawer_open");
        // The lighter appears in the opened drawer within the same queued sequence, which matches
        // what Init shows once the drawer task is done.
        lpSequencer->ShowImage(nullptr, "house_zippo_empty", true, false);
    } else if (szObjectName == "house_cordon") {
        PickupItemDirect("house_cordon", "inv_house_cordon", -1);
    } else if (szObjectName == "house_zippo_empty") {
        PickupItemDirect("house_zippo_empty", "inv_house_zippo_empty", -1);
    } else if (szObjectName == "house_statuette_part_head2") {
        PickupItem("house_statuette_part_head2", "inv_house_statuette_part_head2");
    } else if (szObjectName == "envelope_corridor") {
        takeEnvelopePiece(*this, "envelope_corridor", "ENVELOPE_CORRIDOR");
        return true;
    } else if (szObjectName == "stairsdown" && isDone("task_house_basement_opendoor")) {
        queueSound(nullptr, "opendoor");
        lpSequencer->GotoScene(nullptr, "stairsdown", "", false);
        return true;
    }
    return false;
}

bool SceneCorridor::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Only the basement key on the stairs is handled here; every other item and target pairing
    // returns false.
    if (szItemName != "inv_basementkey" || szObjectName != "stairsdown") return false;
    if (sequencer()) sequencer()->GotoScene(nullptr, "keyhole", "", false);
    return true;
}
