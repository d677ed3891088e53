/*
 * Runs the cloister. Each Init sets up the plate and the four flask pieces as pickable items, and
 * the first visit queues the objective to heal the abbot. Using the full flask on the abbot
 * consumes it, marks him treated, sets the ending's arrival name and re-runs Init. Init hands that
 * flag and name to enterEnding, which starts Epilogue. Epilogue ends by queuing the return home.
 */
#include "game/locations/worlds/Scene_Middleage_Cloister.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/WorldEnding.h"
#include "game/locations/worlds/WorldReturn.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr const char* kAbbot = "middleage_dyingabbot";
}

Scene_Middleage_Cloister::Scene_Middleage_Cloister(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector) {}

void Scene_Middleage_Cloister::Init() {
    SetupItem("middleage_plate");
    for (const char* szPiece : {"flaskpieces[1]", "flaskpieces[2]", "flaskpieces[3]", "flaskpieces[4]"})
        SetupItem(szPiece);
    // The visit flag guards the objective, so it is queued once only.
    if (!isDone("task_middleage_visitabbot")) {
        setDone("task_middleage_visitabbot");
        queueObjective("middleage", "healabbot", "how");
    }
    if (!isDone("task_middleage_treatabbot")) SetVisible(kAbbot, true, true);
    // The healed abbot's flag alone, without the way home, means the farewell was cut off by
    // Escape or a quit: it plays again.
    if (enterEnding(navigation(), items(), "middleage", "task_middleage_treatabbot", GetAdditionalName())) Epilogue();
}

// The dying abbot's picture is switched to the first epilogue picture, which then speaks the
// remaining lines. The second picture holds for three seconds before narration ends and the return
// is queued.
void Scene_Middleage_Cloister::Epilogue() {
    EGlobalBank::ResolveObjective("middleage", "healabbot");
    auto abbot = [this](const char* szObject, const char* szText) {
        speakerSays(*this, szObject, nullptr, szText, "", false);
    };
    sequencer()->NarrationMode(nullptr, 0, true);
    abbot(kAbbot, "MIDDLEAGE_ABBOT_TREAT");
    sequencer()->SwitchImage(nullptr, kAbbot, "middleage_epilogue01");
    abbot("middleage_epilogue01", "MIDDLEAGE_ABBOT_EPILOG1");
    abbot("middleage_epilogue01", "MIDDLEAGE_ABBOT_EPILOG2");
    heroineSays(nullptr, "MIDDLEAGE_MONK_EPILOG1", false, "", true);
    abbot("middleage_epilogue01", "MIDDLEAGE_ABBOT_EPILOG4");
    sequencer()->SwitchImage(nullptr, "middleage_epilogue01", "middleage_epilogue02");
    sequencer()->Wait(nullptr, 3000);
    sequencer()->NarrationMode(nullptr, 0, false);
    queueWorldReturn(navigation(), items(), "middleage");
}

bool Scene_Middleage_Cloister::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "middleage_plate") {
        PickupItem("middleage_plate", "inv_middleage_plate");
        return true;
    }
    // Comparing just the first 11 characters matches every "flaskpieces[n]" object with one
    // branch.
    if (szObjectName.compare(0, 11, "flaskpieces") == 0)
        PickupItemDirect(szObjectName, "inv_middleage_flaskpieces", 4);
    else if (szObjectName == kAbbot)
        speakerSays(*this, kAbbot, nullptr, "MIDDLEAGE_ABBOT_DYING", "", true);
    return false;
}

bool Scene_Middleage_Cloister::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Items used on any other object are not handled. Any item but the full flask on the abbot
    // gets his refusal.
    if (szObjectName != kAbbot) return false;
    if (szItemName != "inv_middleage_flask_full") {
        speakerSays(*this, kAbbot, nullptr, "MIDDLEAGE_ABBOT_NOGOOD", "", true);
        return true;
    }
    sequencer()->PlaySound(nullptr, "reveal", false);
    sequencer()->ShowEmitter(nullptr, "creeping_glow", true);
    sequencer()->Wait(nullptr, 1000);
    // The flag and arrival name are set before Init, so the farewell starts during this same
    // visit.
    dropItem("inv_middleage_flask_full");
    setDone("task_middleage_treatabbot");
    SetAdditionalName(kEndingArrival);
    Init();
    return true;
}
