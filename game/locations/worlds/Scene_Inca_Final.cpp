/*
 * Runs the sacrifice place through stages kept in task flags. The first visit adds
 * task_inca_godsign. The statuette's dark effect on the sky runs Eclipse, which completes that
 * task, adds task_inca_sacrificekapangya and opens the altar zone. Arriving from the altar with
 * the additional name "done" runs Ending. Init reads the flags on each visit to rebuild the stage
 * reached without replaying dialogue, and _bEclipsePending keeps it from touching the scene while
 * Eclipse's queued steps play.
 */
#include "game/locations/worlds/Scene_Inca_Final.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/GameFailedLine.h"
#include "game/locations/worlds/IncaStatuette.h"
#include "game/locations/worlds/WorldReturn.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr char kPriestReady[] = "inca_final_priest_ready";
constexpr char kPriestCalm[] = "inca_final_priest_calm";
constexpr char kIntyUp[] = "inca_final_inty_up";
constexpr char kIntyLying[] = "inca_final_inty_lie";
constexpr char kSky[] = "inca_final_skyzone";
constexpr char kAltarZone[] = "inca_final_autelzone";
constexpr char kStatuette[] = "inca_final_statuette";
constexpr char kGodSign[] = "task_inca_godsign";
constexpr char kSacrifice[] = "task_inca_sacrificekapangya";

// Checked when each long dialogue is queued; in adventure mode it adds lines that the other mode
// skips.
bool adventure() { return isDone("__mode_adventure__"); }

void switchImage(ELocation& room, const char* szHide, const char* szShow) {
    room.sequencer()->SwitchImage(nullptr, szHide, szShow);
}
void wait(ELocation& room, int nMs) {
    room.sequencer()->Wait(nullptr, nMs);
}
void heroine(ELocation& room, const char* szLine) { room.heroineSays(nullptr, szLine, false, "", true); }
}  // namespace

void Scene_Inca_Final::Init() {
    if (isDone("task_inca_placekapangya")) SetVisible(kStatuette, true, true);
    // The name "done" comes only from the altar close-up once all five offerings lie there; the
    // statuette is shown just before this so Ending finds it in place.
    if (GetAdditionalName() == "done") {
        Ending();
        return;
    }
    // Returning here also skips FirstVisit, whose stage Eclipse has already moved past.
    if (_bEclipsePending) return;
    if (isDone(kGodSign)) {
        SetVisible("inca_final_eclipse", true, true);
        SetVisible(kSky, false, true);
    }
    // The sign was asked for but not yet given: the priest stands over the lying Inty and the
    // altar stays out of reach.
    if (isPending(kGodSign)) {
        SetVisible(kPriestReady, true, true);
        SetVisible(kIntyLying, true, true);
        SetVisible(kAltarZone, false, true);
        return;
    }
    // After the eclipse the sacrifice is still owed: calm priest, Inty standing, and the altar
    // zone left visible.
    if (isPending(kSacrifice)) {
        SetVisible(kPriestCalm, true, true);
        SetVisible(kIntyUp, true, true);
        return;
    }
    // Neither task exists yet, so this is the first arrival.
    FirstVisit();
}

void Scene_Inca_Final::FirstVisit() {
    SetVisible(kPriestReady, true, true);
    SetVisible(kIntyLying, true, true);
    auto priest = [&](const char* szObject, const char* szLine) {
        speakerSays(*this, szObject, nullptr, szLine, "", false);
    };
    // The priest's first line plays as a cut-scene; the exchange after it runs in narration mode.
    cutScene(true);
    wait(*this, 2000);
    priest(kPriestReady, "INCA_PRIEST_READY");
    wait(*this, 2000);
    cutScene(false);
    narration(true);
    heroine(*this, "INCA_YUMANCO_WHOISIT");
    priest(kPriestReady, "INCA_PRIEST_INTY");
    heroine(*this, "INCA_YUMANCO_IDIDNT");
    switchImage(*this, kPriestReady, kPriestCalm);
    priest(kPriestCalm, "INCA_PRIEST_YOUDID1");
    priest(kPriestCalm, "INCA_PRIEST_YOUDID2");
    heroine(*this, "INCA_YUMANCO_IMSAD1");
    heroine(*this, "INCA_YUMANCO_IMSAD2");
    priest(kPriestCalm, "INCA_PRIEST_NO1");
    priest(kPriestCalm, "INCA_PRIEST_NO2");
    narration(false);
    // The priest returns to the ready pose and the altar is hidden, which matches what Init shows
    // on a later visit while the sign is pending.
    switchImage(*this, kPriestCalm, kPriestReady);
    SetVisible(kAltarZone, false, true);
    // Adding the task without completing it is what makes isPending true for the next Init.
    EGlobalBank::AddTask(kGodSign);
    queueObjective("inca", "sacrifice", "how");
    EGlobalBank::AddQuestion("inca", "sacrifice", "god");
}

void Scene_Inca_Final::Ending() {
    // The flag is set and the objective resolved at call time, ahead of the queued closing scene.
    setDone("task_inca_universeresolved");
    EGlobalBank::ResolveObjective("inca", "sacrifice");
    SetVisible(kStatuette, true, true);
    SetVisible(kIntyUp, true, true);
    cutScene(true);
    SetVisible(kPriestReady, true, true);
    navigation().SetMusic(0, false);
    queueSound(nullptr, "incafinal");
    speakerSays(*this, kPriestReady, nullptr, "INCA_PRIEST_DIE1", "", false);
    speakerSays(*this, kPriestReady, nullptr, "INCA_PRIEST_DIE2", "", false);
    wait(*this, 1000);
    queueSound(nullptr, "incabreak");
    // The queued swaps run in order: the priest takes the killing pose, the statuette breaks, and
    // the priest settles in the calm pose.
    switchImage(*this, kPriestReady, "inca_final_priest_killing");
    switchImage(*this, kStatuette, "inca_final_statuettebroken");
    switchImage(*this, "inca_final_priest_killing", kPriestCalm);
    queueSound(nullptr, "vortex");
    // The cut-scene stays on until the living room is reached.
    queueWorldReturn(navigation(), items(), "inca");
}

void Scene_Inca_Final::Eclipse() {
    // Set first, so any Init during the queued steps returns early and leaves the eclipse images
    // to them.
    _bEclipsePending = true;
    // Hiding the sky zone ends the statuette's use on the sky.
    SetVisible(kSky, false);
    cutScene(true);
    wait(*this, 4000);
    sequencer()->ShowImage(nullptr, "inca_final_eclipse", true, false);
    playNow("inca_eclipse");
    // setDone and AddTask run now, while the images above are still queued, so the next Init takes
    // the sacrifice-pending branch.
    setDone(kGodSign);
    EGlobalBank::ResolveQuestion("inca", "sacrifice", "god");
    EGlobalBank::AddTask(kSacrifice);
    switchImage(*this, kPriestReady, kPriestCalm);
    speakerSays(*this, kPriestCalm, nullptr, "INCA_PRIEST_STOP1", "", false);
    speakerSays(*this, kPriestCalm, nullptr, "INCA_PRIEST_STOP2", "", false);
    switchImage(*this, kIntyLying, kIntyUp);
    cutScene(false);
    narration(true);
    // Without adventure mode four lines are spoken (INCA_YUMANCO_INTY, YOUKILLME, YOURSOUL1,
    // YOUCAN1); adventure mode adds five more, nine in all.
    const bool bAdventure = adventure();
    auto inty = [&](const char* szLine) { speakerSays(*this, kIntyUp, nullptr, szLine, "", false); };
    heroine(*this, "INCA_YUMANCO_INTY");
    inty("INCA_INTY_YOUKILLME");
    if (bAdventure) {
        heroine(*this, "INCA_YUMANCO_CRY");
        inty("INCA_INTY_YOUCRY");
    }
    inty("INCA_INTY_YOURSOUL1");
    if (bAdventure) {
        inty("INCA_INTY_YOURSOUL2");
        heroine(*this, "INCA_YUMANCO_HOWSOUL");
    }
    inty("INCA_INTY_YOUCAN1");
    if (bAdventure) inty("INCA_INTY_YOUCAN2");
    narration(false);
    // The altar zone, hidden since the first visit, opens now that the sign is given.
    SetVisible(kAltarZone, true, true);
}

// Spoken answers return false; only the two scene changes report the click as handled.
bool Scene_Inca_Final::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == kPriestReady) {
        speakerSays(*this, kPriestReady, nullptr, "INCA_PRIEST_NO2", "", true);
    } else if (szObjectName == kPriestCalm) {
        speakerSays(*this, kPriestCalm, nullptr, "INCA_PRIEST_WAITKAP", "", true);
    } else if (szObjectName == kIntyUp) {
        speakerSays(*this, kIntyUp, nullptr, "INCA_INTY_WAITKAP", "", true);
    } else if (szObjectName == kIntyLying) {
        // The same answer as an item given to him: the sign in the sky comes first.
        heroineSays(nullptr, "INCA_YUMANCO_SIGNFIRST", true);
    } else if (szObjectName == kAltarZone) {
        sequencer()->GotoScene(nullptr, "inca_autel", "", false);
        return true;
    } else if (szObjectName == "inca_backtohouse_zone") {
        sequencer()->GotoScene(nullptr, "house_livingroom", "backfrombeyond", false);
        return true;
    }
    return false;
}

bool Scene_Inca_Final::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The ready priest counts as the sky too, so the statuette used on him acts as it does on the
    // sky.
    const bool bOnSky = szObjectName == kSky || szObjectName == kPriestReady;
    // Before the sign, the statuette opens its effects here; afterwards it falls through to the
    // checks below.
    if (szItemName == inca::kStatuette && bOnSky && !isDone(kGodSign)) {
        inca::openStatuette(*this, szObjectName.c_str());
        return true;
    }
    // What the altar takes is laid in its close-up: an item used on it (or on the calm priest
    // beside it) leads there, with nothing else said.
    if (szObjectName == kAltarZone || szObjectName == kPriestCalm) {
        sequencer()->GotoScene(nullptr, "inca_autel", "", false);
        return true;
    }
    // The altar check above comes first, so an effect used on the altar zone or the calm priest
    // leads to the altar instead of here.
    if (szItemName == "statuette_effect_dark" && bOnSky) {
        Eclipse();
        return true;
    }
    // Every other statuette effect, wherever it is used, gets the no-effect answer.
    if (inca::isEffect(szItemName)) {
        inca::noEffect(*this);
        return true;
    }
    // While Inty lies under the knife the altar is not free: the sign in the sky comes first.
    if (szObjectName == kIntyLying) {
        heroineSays(nullptr, "INCA_YUMANCO_SIGNFIRST", true);
        return true;
    }
    // Any other item used on the ready priest gets a refusal line instead of falling through.
    if (szObjectName == kPriestReady) {
        heroineSays(nullptr, "INCA_FINAL_YUMANCO_CANNOT", false);
        return true;
    }
    return false;
}

void Scene_Inca_Final::MiniGameDone(const std::string&, bool bIsResolved) {
    // A won game needs no handling here; only a loss gets the failed line.
    if (!bIsResolved) gameFailedLine(*this);
}
