/*
 * Runs the witch's jail as a chain of tasks taken in order. The player first meets the witch,
 * brings the plate and sets it on its zone. For each of four herbs, the player brings it to the
 * plate and wins its preparation game with the pestle. Then come the ready plate, the empty flask
 * and the cap, which earn the full flask. Handlers resolve one task and add the next, so the first
 * pending task tells where the player stands. The witch has a waiting picture and an asking
 * picture, swapped through the sequencer, and each line is spoken from one of them.
 */
#include "game/locations/worlds/Scene_Middleage_Jail.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuGardening.h"
#include "game/minigames/EMiniJeuPlantAddition.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {

// The two witch pictures. Speech, image swaps and item use all key on these names.
constexpr const char* kWait = "middleage_witch_wait";
constexpr const char* kAsk = "middleage_witch_ask";
// The ready plate in the scene, and the inventory item it becomes when picked up.
constexpr const char* kReadyPlate = "middleage_contentplate_ready";
constexpr const char* kReadyItem = "inv_middleage_contentplate_ready";

// The herbs in the order the witch asks for them, with their requests and preparations.
struct Herb {
    const char* szItem;
    const char* szGetTask;
    const char* szPrepareTask;
    const char* szAskLine;
    // Matches the name given to GoToMiniGame, which comes back to MiniGameDone and is mapped to
    // the herb by gameNumber.
    const char* szGame;
};
const Herb kHerbs[] = {
    {"inv_middleage_poppy", "task_middleage_getplant1", "task_middleage_prepareplant1", "MIDDLEAGE_WITCH_ASKPLANT1",
     "prepare_plant1"},
    {"inv_middleage_ginkgo", "task_middleage_getplant2", "task_middleage_prepareplant2", "MIDDLEAGE_WITCH_ASKPLANT2",
     "prepare_plant2"},
    {"inv_middleage_garlic", "task_middleage_getplant3", "task_middleage_prepareplant3", "MIDDLEAGE_WITCH_ASKPLANT3",
     "prepare_plant3"},
    {"inv_middleage_rue", "task_middleage_getplant4", "task_middleage_prepareplant4", "MIDDLEAGE_WITCH_ASKPLANT4",
     "prepare_plant4"},
};

// 1 to 4, or 0 for an item that is no herb of the remedy.
int herbNumber(const std::string& szItem) {
    for (int n = 1; n <= 4; ++n)
        if (szItem == kHerbs[n - 1].szItem) return n;
    return 0;
}

// Returns 0 for a game of no herb, which MiniGameDone then ignores.
int gameNumber(const std::string& szGame) {
    for (int n = 1; n <= 4; ++n)
        if (szGame == kHerbs[n - 1].szGame) return n;
    return 0;
}

// Lowest herb whose preparation is pending, or 0. This herb decides which game the pestle opens.
int firstPendingPreparation() {
    for (int n = 1; n <= 4; ++n)
        if (isPending(kHerbs[n - 1].szPrepareTask)) return n;
    return 0;
}

void switchTo(ELocation& room, const char* szHide, const char* szShow) {
    room.sequencer()->SwitchImage(nullptr, szHide, szShow);
}
void toAsking(ELocation& room) { switchTo(room, kWait, kAsk); }
void toWaiting(ELocation& room) { switchTo(room, kAsk, kWait); }

void monkLine(ELocation& room, const char* szText) { room.heroineSays(nullptr, szText, false, "", true); }
void monkRemark(ELocation& room, const char* szText) { room.heroineSays(nullptr, szText, true); }

}  // namespace

// Both preparation games are preloaded, since preparations alternate between them.
Scene_Middleage_Jail::Scene_Middleage_Jail(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuGardening::Preload();
    EMiniJeuPlantAddition::Preload();
}

void Scene_Middleage_Jail::Witch(const char* szObject, const char* szText, bool bLetInput) {
    speakerSays(*this, szObject, nullptr, szText, "", bLetInput);
}

void Scene_Middleage_Jail::Init() {
    ShowPlates();
    SetVisible(kWait, true, true);
    // Before the first meeting only the waiting picture shows. Afterwards, every entry replays the
    // current request.
    if (!isDone("task_middleage_contactwitch")) {
        SetVisible(kWait, true, true);
        SetVisible(kAsk, false, true);
    } else {
        RequestOnEntry();
    }
    // Relies on the place-plate task counting as done once resolved, so the empty plate stays on
    // later visits.
    if (isDone("task_middleage_putplate")) SetVisible("middleage_emptyplate", true);
    // The plate with its herbs stays on the zone from the first herb until the ready plate
    // replaces it; once the ready plate is taken (and later given) it does not come back.
    if (isDone("task_middleage_startprepare") && !isShown(*this, kReadyPlate) && !hasItem(kReadyItem) &&
        !isDone(kReadyPlate))
        SetVisible("middleage_contentplate", true, true);
}

// The ready plate exists once the fourth preparation is won, not merely when the fourth herb
// lies on the plate (that would hand it over without its last preparation).
void Scene_Middleage_Jail::ShowPlates() {
    // Keyed to the fourth preparation's flag, so the ready plate is set up again on each visit
    // once that game is won.
    if (isDone("task_middleage_prepareplant4")) SetupItem(kReadyPlate);
    if (isShown(*this, kReadyPlate)) {
        StartEmitter("flake_content");
        SetVisible("middleage_contentplate", false, true);
    } else {
        StopEmitter("flake_content");
        // Once the ready plate is carried, the plate with herbs no longer shows either.
        if (hasItem(kReadyItem)) SetVisible("middleage_contentplate", false, true);
    }
}

// The first pending request, as the witch greets the player with it.
void Scene_Middleage_Jail::RequestOnEntry() {
    struct Row {
        const char* szTask;
        const char* szLine;
        const char* szAt;
    };
    // Row order is the task order, and the first pending row wins. Example: with the plate placed
    // and the first herb requested, the plate row is skipped and the first herb row gives the "so
    // what" line.
    const Row kRows[] = {
        {"task_middleage_getplate", "MIDDLEAGE_WITCH_ASKPLATE", kAsk},
        {"task_middleage_getplant1", "MIDDLEAGE_WITCH_SOWHAT", kWait},
        {"task_middleage_getplant2", "MIDDLEAGE_WITCH_SOWHAT", kWait},
        {"task_middleage_getplant3", "MIDDLEAGE_WITCH_SOWHAT", kWait},
        {"task_middleage_getplant4", "MIDDLEAGE_WITCH_SOWHAT", kWait},
        {"task_middleage_givecontent", "MIDDLEAGE_WITCH_ASKCONTENT", kAsk},
        {"task_middleage_giveflask", "MIDDLEAGE_WITCH_ASKFLASK", kAsk},
        {"task_middleage_givecap", "MIDDLEAGE_WITCH_ASKCAP", kAsk},
    };
    for (const Row& row : kRows) {
        if (!isPending(row.szTask)) continue;
        toAsking(*this);
        Witch(row.szAt, row.szLine);
        return;
    }
    // With no request pending but a preparation still open, she reminds the player to prepare.
    // Otherwise she only greets.
    if (firstPendingPreparation() != 0) {
        Witch(kWait, "MIDDLEAGE_WITCH_PREPARE");
        return;
    }
    sequencer()->ShowImage(nullptr, kWait, true, false);
    Witch(kWait, "MIDDLEAGE_WITCH_SOWHAT");
}

// The first pending request, repeated when the witch is clicked.
void Scene_Middleage_Jail::RequestOnClick() {
    const char* szLine = nullptr;
    // The plate comes first, then the first herb not yet brought, then the flask, the cap and any
    // open preparation. The ready-plate request has no line here, so a click while only that is
    // pending says nothing.
    if (isPending("task_middleage_getplate")) {
        szLine = "MIDDLEAGE_WITCH_BRINGMEPLATE";
    } else {
        for (const Herb& herb : kHerbs)
            if (!szLine && isPending(herb.szGetTask)) szLine = herb.szAskLine;
    }
    if (!szLine) {
        if (isPending("task_middleage_giveflask"))
            szLine = "MIDDLEAGE_WITCH_ASKFLASK";
        else if (isPending("task_middleage_givecap"))
            szLine = "MIDDLEAGE_WITCH_ASKCAP";
        else if (firstPendingPreparation() != 0)
            szLine = "MIDDLEAGE_WITCH_PREPARE";
    }
    if (szLine) Witch(kAsk, szLine);
}

void Scene_Middleage_Jail::FirstMeeting() {
    // Set first, so any later click on the waiting picture goes to RequestOnClick instead of
    // replaying this scene.
    setDone("task_middleage_contactwitch");
    sequencer()->PlaySound(nullptr, "spooky_piano", false);
    toAsking(*this);
    Witch(kAsk, "MIDDLEAGE_WITCH_RHAAA");
    sequencer()->NarrationMode(nullptr, 0, true);
    monkLine(*this, "MIDDLEAGE_MONK_AFFRAID");
    toWaiting(*this);
    Witch(kAsk, "MIDDLEAGE_WITCH_IMNOT");
    Witch(kAsk, "MIDDLEAGE_WITCH_LETMEHELP");
    monkLine(*this, "MIDDLEAGE_MONK_POISON");
    Witch(kAsk, "MIDDLEAGE_WITCH_OPEN");
    Witch(kAsk, "MIDDLEAGE_WITCH_DIDYOUSAVE");
    monkLine(*this, "MIDDLEAGE_MONK_NOSAVE");
    Witch(kAsk, "MIDDLEAGE_WITCH_BRINGMEPLATE");
    toAsking(*this);
    sequencer()->NarrationMode(nullptr, 0, false);
    monkRemark(*this, "MIDDLEAGE_MONK_TRUSTHER");
    sequencer()->Objective(nullptr, "middleage", "help");
    EGlobalBank::AddQuestion("middleage", "help", "plate");
    EGlobalBank::AddQuestion("middleage", "help", "pestle");
    // Adding the plate task starts the chain that both request functions search first.
    EGlobalBank::AddTask("task_middleage_getplate");
}

bool Scene_Middleage_Jail::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == kWait && !isDone("task_middleage_contactwitch")) {
        FirstMeeting();
        return true;
    }
    if (szObjectName == kWait || szObjectName == kAsk) {
        RequestOnClick();
    } else if (szObjectName == "middleage_emptyplate") {
        monkRemark(*this, "MIDDLEAGE_MONK_EMPTYPLATE");
    } else if (szObjectName == kReadyPlate) {
        StopEmitter("flake_content");
        PickupItem(kReadyPlate, kReadyItem);
    }
    return false;
}

bool Scene_Middleage_Jail::GivenToWitch(const std::string& szItemName) {
    const int nHerb = herbNumber(szItemName);
    // The plate and any requested herb are not taken here; she only says where they go. Each later
    // gift resolves its task and adds the next. The ready plate leads to the flask, and the flask
    // leads to the cap. The function always returns true, so any item given to her counts as
    // handled.
    if (szItemName == "inv_middleage_plate") {
        toWaiting(*this);
        Witch(kAsk, "MIDDLEAGE_WITCH_SETPLATE");
    } else if (nHerb != 0 && isPending(kHerbs[nHerb - 1].szGetTask)) {
        toWaiting(*this);
        Witch(kAsk, "MIDDLEAGE_WITCH_PUTINPLATE");
    } else if (szItemName == kReadyItem && isPending("task_middleage_givecontent")) {
        dropItem(kReadyItem);
        toAsking(*this);
        queueSound(nullptr, "success");
        Witch(kAsk, "MIDDLEAGE_WITCH_ASKFLASK");
        EGlobalBank::ResolveObjective("middleage", "plant");
        EGlobalBank::ResolveTask("task_middleage_givecontent");
        EGlobalBank::AddTask("task_middleage_giveflask");
        EGlobalBank::AddQuestion("middleage", "help", "flask");
    } else if (szItemName == "inv_middleage_flask_empty" && isPending("task_middleage_giveflask")) {
        dropItem("inv_middleage_flask_empty");
        toAsking(*this);
        queueSound(nullptr, "success");
        Witch(kAsk, "MIDDLEAGE_WITCH_ASKCAP");
        EGlobalBank::ResolveTask("task_middleage_giveflask");
        EGlobalBank::AddTask("task_middleage_givecap");
    } else if (szItemName == "inv_middleage_cap" && isPending("task_middleage_givecap")) {
        dropItem("inv_middleage_cap");
        toWaiting(*this);
        toAsking(*this);
        // The full flask is handed over through the sequencer, between the picture swaps around
        // it.
        sequencer()->PickupItem(nullptr, "inv_middleage_flask_full", 450, 475, 1);
        toWaiting(*this);
        queueSound(nullptr, "success");
        Witch(kAsk, "MIDDLEAGE_WITCH_GONOW");
        EGlobalBank::ResolveObjective("middleage", "help");
        EGlobalBank::ResolveTask("task_middleage_givecap");
        EGlobalBank::AddTask("task_middleage_treatabbot");
    } else if (szItemName == "inv_middleage_cork" && isPending("task_middleage_givecap")) {
        voiceOver(nullptr, "MIDDLEAGE_MONK_NEEDSHAPE");
    } else {
        Witch(kAsk, "MIDDLEAGE_WITCH_NOTSUITABLE");
    }
    return true;
}

bool Scene_Middleage_Jail::PutOnPlateZone(const std::string& szItemName) {
    // Only the plate, and only after the first meeting, can go on the zone. Anything else is
    // refused but still handled.
    if (szItemName != "inv_middleage_plate" || !isDone("task_middleage_contactwitch")) {
        Witch(kAsk, "MIDDLEAGE_WITCH_WHATAREU");
        return true;
    }
    SetVisible("middleage_emptyplate", true);
    dropItem("inv_middleage_plate");
    EGlobalBank::ResolveTask("task_middleage_getplate");
    // Resolving the place-plate task is what Init later checks to show the empty plate.
    EGlobalBank::ResolveTask("task_middleage_putplate");
    queueSound(nullptr, "spooky_piano");
    toWaiting(*this);
    toAsking(*this);
    Witch(kAsk, "MIDDLEAGE_WITCH_ASKPLANT1");
    EGlobalBank::AddTask("task_middleage_getplant1");
    EGlobalBank::ResolveQuestion("middleage", "help", "plate");
    queueObjective("middleage", "plant", "nextpoppy");
    return true;
}

bool Scene_Middleage_Jail::PutOnPlate(const std::string& szItemName) {
    const int nHerb = herbNumber(szItemName);
    // A herb is accepted only while its own fetch task is pending. Because MiniGameDone adds those
    // tasks one after another, the herbs go on the plate in order.
    if (nHerb != 0 && isPending(kHerbs[nHerb - 1].szGetTask)) {
        const Herb& herb = kHerbs[nHerb - 1];
        queueSound(nullptr, "success");
        dropItem(herb.szItem);
        if (nHerb != 2) EGlobalBank::ResolveTask("task_middleage_startprepare");
        EGlobalBank::ResolveTask(herb.szGetTask);
        EGlobalBank::AddTask(herb.szPrepareTask);
        // The fourth herb replaces the "next rue" question with one about how to prepare.
        if (nHerb == 4) {
            EGlobalBank::ResolveQuestion("middleage", "plant", "nextrue");
            EGlobalBank::AddQuestion("middleage", "plant", "how");
        }
        sequencer()->ShowImage(nullptr, "middleage_contentplate", true, false);
        toWaiting(*this);
        Witch(kWait, "MIDDLEAGE_WITCH_PREPARE");
        return true;
    }
    // The refusal is queued first. A pestle that does start a game has it dropped, as noted below.
    Witch(kWait, "MIDDLEAGE_WITCH_NOTSUITABLE");
    if (szItemName == "inv_middleage_wood") {
        heroineSays(nullptr, "MIDDLEAGE_MONK_NEEDSHAPE", false);
        return true;
    }
    const int nPreparation = firstPendingPreparation();
    // Other items, or a pestle with no preparation open, end unhandled after the refusal.
    if (szItemName != "inv_middleage_pestle" || nPreparation == 0) return false;
    EDirectorNavigation* lpDirector = &navigation();
    // The puzzle's start drops the witch's refusal still queued.
    EMiniJeuBase* lpGame = nPreparation % 2 == 1 ? static_cast<EMiniJeuBase*>(new EMiniJeuPlantAddition())
                                                 : static_cast<EMiniJeuBase*>(new EMiniJeuGardening());
    lpDirector->GoToMiniGame(kHerbs[nPreparation - 1].szGame, lpGame, "minijeu");
    return true;
}

bool Scene_Middleage_Jail::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Any item on the waiting picture is refused. Gifts go to the asking picture, the plate to its
    // zone, and herbs or the pestle to either plate picture.
    if (szObjectName == kWait) {
        Witch(kWait, "MIDDLEAGE_WITCH_WHATAREU");
        return true;
    }
    if (szObjectName == kAsk) return GivenToWitch(szItemName);
    if (szObjectName == "middleage_plate_zone") return PutOnPlateZone(szItemName);
    if (szObjectName == "middleage_emptyplate" || szObjectName == "middleage_contentplate")
        return PutOnPlate(szItemName);
    return false;
}

void Scene_Middleage_Jail::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    const int n = gameNumber(szGameName);
    if (n == 0) return;
    // A lost game leaves the preparation pending, so the pestle can start it again.
    if (!bIsResolved) {
        Witch(kWait, "MIDDLEAGE_WITCH_WHATAREU", true);
        return;
    }
    static const char* const kNext[] = {"nextpoppy", "nextginkgo", "nextgarlic", "nextrue"};
    queueSound(nullptr, "success");
    Witch(kWait, "MIDDLEAGE_WITCH_WELLDONE", true);
    toAsking(*this);
    // The last preparation swaps the herb plate for the ready plate and asks for it instead of a
    // next herb.
    if (n == 4) {
        switchTo(*this, "middleage_contentplate", kReadyPlate);
        Witch(kWait, "MIDDLEAGE_WITCH_ASKCONTENT", true);
        EGlobalBank::ResolveTask(kHerbs[3].szPrepareTask);
        EGlobalBank::ResolveQuestion("middleage", "plant", "how");
        EGlobalBank::AddTask("task_middleage_givecontent");
        StartEmitter("flake_content");
        return;
    }
    // Here n is 1 to 3, and kHerbs[n] is the next herb. Example with n = 2: she asks for herb 3,
    // preparation 2 is resolved, the fetch task for herb 3 is added, and the question moves from
    // "nextginkgo" to "nextgarlic".
    Witch(kWait, kHerbs[n].szAskLine, true);
    if (n == 1)
        setDone(kHerbs[0].szPrepareTask);
    else
        EGlobalBank::ResolveTask(kHerbs[n - 1].szPrepareTask);
    EGlobalBank::AddTask(kHerbs[n].szGetTask);
    EGlobalBank::ResolveQuestion("middleage", "plant", kNext[n - 1]);
    EGlobalBank::AddQuestion("middleage", "plant", kNext[n]);
}
