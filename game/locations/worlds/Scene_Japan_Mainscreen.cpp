/*
 * Drives the Japanese world's main screen. Lamps lit with the burning torch in the order 1, 2, 3
 * reveal the bank. Winning the bank's mini-game shows the candle lamp to pick up. Entering with
 * the tidy bedroom's ending plays the farewell and queues the way home. Progress lives in global
 * flags read through isDone. Init rebuilds emitters and visibility from those flags, which is why
 * LampLit and MiniGameDone call Init after changing them.
 */
#include "game/locations/worlds/Scene_Japan_Mainscreen.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/WorldEnding.h"
#include "game/locations/worlds/WorldReturn.h"
#include "game/minigames/EMiniJeuMasterMind.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ThreadLoader.h"

using namespace location;

namespace {

// One row per lamp: its click object, its flame emitter and the flag recording whether it burns.
// Rows are indexed nLamp - 1, so the helpers expect 1 to 3.
struct Lamp {
    const char* szObject;
    const char* szEmitter;
    const char* szTask;
};
// Lamps 1, 2 and 3; the second lamp's picture is its own click area.
const Lamp kLamps[] = {
    {"japan_mainscreen_lamp1_zone", "fire_lamp1", "task_japan_lamp1"},
    {"japan_mainscreen_lamp2", "fire_lamp2", "task_japan_lamp2"},
    {"japan_mainscreen_lamp3_zone", "fire_lamp3", "task_japan_lamp3"},
};

bool lampBurns(int nLamp) { return isDone(kLamps[nLamp - 1].szTask); }
// Plain flags, so no task flag: the lamps are no entries of the task list.
void unlight(int nLamp) { EGlobalBank::addValue(kLamps[nLamp - 1].szTask, "0", false); }
// Only the flags are cleared here, not the emitters. Both callers of AllLampsOut follow it with
// Init, which stops each emitter whose flag is now off.
void allOut() {
    playNow("ghostgone");
    for (int n = 1; n <= 3; ++n) unlight(n);
}

void remark(ELocation& room, const char* szText) { room.heroineSays(nullptr, szText, true); }
void line(ELocation& room, const char* szText) { room.heroineSays(nullptr, szText, false, "", true); }

}  // namespace

Scene_Japan_Mainscreen::Scene_Japan_Mainscreen(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

void Scene_Japan_Mainscreen::Init() {
    // The intro flag is written before the lines are queued, so a later Init never replays the
    // intro.
    if (!isDone("japan_zezezutalkintro")) {
        EGlobalBank::addValue("japan_zezezutalkintro", "1", false);
        line(*this, "JAPAN_DIALOGBOX_INTRO1");
        line(*this, "JAPAN_DIALOGBOX_INTRO2");
        sequencer()->NarrationMode(nullptr, 0, false);
        sequencer()->Objective(nullptr, "japan", "findbedroom");
        EGlobalBank::AddQuestion("japan", "findbedroom", "where");
    }
    for (const Lamp& lamp : kLamps) {
        if (isDone(lamp.szTask))
            StartEmitter(lamp.szEmitter);
        else
            StopEmitter(lamp.szEmitter);
    }
    // The reveal task is registered while it is not done, so it is listed from the first visit.
    // ShowBank does nothing until it is done.
    if (!isDone("task_japan_revealbank")) EGlobalBank::AddTask("task_japan_revealbank");
    ShowBank();
    SetVisible("japan_leaves_messy", !isDone("japan_leaves_messy"));
    if (isDone("task_japan_revealatsuhito")) SetVisible("japan_atsuhito", true);
    // The tidy bedroom sends the player here with "completed"; an ending cut off by Escape or
    // a quit is played again from the tidy room's flag.
    if (enterEnding(navigation(), items(), "japan", "task_japan_tidy", GetAdditionalName())) Epilogue();
}

// Three states: nothing before the reveal; flakes, the zone and a preloaded game while unsolved;
// after solving, the zone hidden and the candle lamp shown until its own flag is set.
void Scene_Japan_Mainscreen::ShowBank() {
    if (!isDone("task_japan_revealbank")) return;
    if (isDone("task_japan_resolvebank")) {
        StopEmitter("bank_flake");
        SetVisible("bankzone", false);
        SetVisible("japan_mainscreen_candlelamp", !isDone("japan_mainscreen_candlelamp"));
    } else {
        StartEmitter("bank_flake");
        SetVisible("bankzone", true);
        EMiniJeuMasterMind::Preload();
    }
}

void Scene_Japan_Mainscreen::Epilogue() {
    // Set first, so that Init on any later visit shows the farewell figure.
    setDone("task_japan_revealatsuhito");
    // Starts loading the basement scene before the farewell plays, ahead of the return home queued
    // at the end.
    Loader::LoadScene("basement", false);
    auto atsuhito = [this](const char* szText) { speakerSays(*this, "japan_atsuhito", nullptr, szText, "", false); };
    sequencer()->PlaySound(nullptr, "reveal", false);
    sequencer()->ShowImage(nullptr, "japan_atsuhito", true, false);
    sequencer()->NarrationMode(nullptr, 0, true);
    sequencer()->Wait(nullptr, 2000);
    for (const char* szText :
         {"JAPAN_ATSUHITO_EPILOG1", "JAPAN_ATSUHITO_EPILOG2", "JAPAN_ATSUHITO_EPILOG3", "JAPAN_ATSUHITO_EPILOG4"})
        atsuhito(szText);
    line(*this, "JAPAN_NATSUMI_EPILOG1");
    atsuhito("JAPAN_ATSUHITO_EPILOG5");
    sequencer()->NarrationMode(nullptr, 0, false);
    ReturnToHouse();
}

void Scene_Japan_Mainscreen::ReturnToHouse() { queueWorldReturn(navigation(), items(), "japan"); }

bool Scene_Japan_Mainscreen::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "japan_atsuhito") {
        queueSound(nullptr, "success");
        setDone("task_japan_getstone");
        ReturnToHouse();
        return false;
    }
    if (szObjectName == "japan_leaves_messy") {
        PickupItem("japan_leaves_messy", "inv_japan_leaves");
        SetVisible("japan_leaves_messy", false);
        return true;
    }
    if (szObjectName == "japan_mainscreen_candlelamp") {
        PickupItem("japan_mainscreen_candlelamp", "inv_japan_candlelamp");
        EGlobalBank::ResolveQuestion("japan", "candlelamp", "where");
        // Found: "Find the candle lamp" is done and has nothing left to ask; the bedroom's
        // niche names where the lamp goes.
        EGlobalBank::ResolveObjective("japan", "candlelamp");
        return true;
    }
    // The bank zone only becomes visible after the reveal, but this branch still gives a remark
    // for a click before it.
    if (szObjectName == "bankzone") {
        if (!isDone("task_japan_revealbank"))
            remark(*this, "JAPAN_NATSUMI_MAINSCREEN_BANK");
        else
            navigation().GoToMiniGame("bank", new EMiniJeuMasterMind(), "minijeu");
    }
    return false;
}

bool Scene_Japan_Mainscreen::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szItemName != "inv_japan_torchon") return false;
    for (int n = 1; n <= 3; ++n) {
        if (szObjectName != kLamps[n - 1].szObject) continue;
        // A lamp that already burns is not relit, and the use falls through as unhandled.
        if (lampBurns(n)) return false;
        LampLit(n);
        return true;
    }
    return false;
}

// Only the order 1, 2, 3 counts. A lamp lit out of order goes out at once (a flame that
// burned on would show a lamp that does not count); the third lamp with the others not
// burning puts them all out. Either way Natsumi says that the order counts.
void Scene_Japan_Mainscreen::LampLit(int nLamp) {
    // The flag and flame are set before the order is checked, so the out-of-turn paths undo them.
    // Example of lighting 1 and then 3: at lamp 3, lamp 1 burns but lamp 2 does not, so all three
    // flags clear and Init puts out both flames. Example of lighting 2 first: lamp 1 is not lit,
    // so only lamp 2 goes out again.
    playNow("carpet_burn");
    playNow("success");
    StartEmitter(kLamps[nLamp - 1].szEmitter);
    setDone(kLamps[nLamp - 1].szTask);
    if (nLamp == 3) {
        if (lampBurns(1) && lampBurns(2)) {
            playNow("reveal");
            setDone("task_japan_revealbank");
            EGlobalBank::ResolveQuestion("japan", "candlelamp", "lamps");
        } else {
            AllLampsOut();
        }
        // Runs after either outcome for lamp 3, showing the bank or stopping the cleared flames.
        Init();
    } else if (nLamp == 2) {
        if (!lampBurns(1)) {
            LampOutOfTurn(2);
        } else if (lampBurns(3)) {
            AllLampsOut();
            Init();
        }
    } else if (lampBurns(2)) {
        LampOutOfTurn(1);
    }
}

// Undoes just this lamp's flag and flame; the other lamps keep burning.
void Scene_Japan_Mainscreen::LampOutOfTurn(int nLamp) {
    unlight(nLamp);
    StopEmitter(kLamps[nLamp - 1].szEmitter);
    remark(*this, "JAPAN_NATSUMI_LAMPORDER");
}

void Scene_Japan_Mainscreen::AllLampsOut() {
    allOut();
    remark(*this, "JAPAN_NATSUMI_LAMPSOUT");
}

void Scene_Japan_Mainscreen::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // On a win, the flag makes Init's ShowBank hide the zone and show the candle lamp.
    if (szGameName != "bank" || !bIsResolved) return;
    sequencer()->ShowEmitter(nullptr, "creeping_glow", true);
    playNow("reveal");
    setDone("task_japan_resolvebank");
    remark(*this, "JAPAN_NATSUMI_MAINSCREEN_MGDONE");
    Init();
}
