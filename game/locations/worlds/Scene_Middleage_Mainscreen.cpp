/*
 * The middle-age herb garden, where the sickle cuts cork from the oak and gathers each herb.
 * kHerbs ties each herb's click zone, its picture, the inventory item, the task that records it
 * and an optional mini-game, which the lookups resolve from either side. Gathering runs in two
 * paths. A herb with no game is hidden, picked up and resolved at once inside ItemUsed. A herb
 * with a game opens the plant-memory game and is only picked up in MiniGameDone, which finds the
 * herb again by the game's name. Init hides every zone whose task is already done, so a return
 * visit does not offer the same herb twice.
 */
#include "game/locations/worlds/Scene_Middleage_Mainscreen.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"

using namespace location;

namespace {

struct Herb {
    const char* szZone;
    const char* szPicture;
    const char* szItem;
    const char* szTask;
    const char* szGame;  // null: cut directly
    // Passed to the memory game when szGame is set, for example 2 for the poppy.
    int nVariant;
};
// In the order Init prepares the pictures.
const Herb kHerbs[] = {
    {"middleage_rue_zone", "middleage_rue_img", "inv_middleage_rue", "task_middleage_gather_rue", "rue", 1},
    {"middleage_aneth_zone", "middleage_aneth_img", "inv_middleage_dill", "task_middleage_gather_dill", nullptr, 0},
    {"middleage_cerfeuil_zone", "middleage_cerfeuil_img", "inv_middleage_chervil", "task_middleage_gather_chervil",
     nullptr, 0},
    {"middleage_ail_zone", "middleage_ail_img", "inv_middleage_garlic", "task_middleage_gather_garlic", "ail", 1},
    {"middleage_pavot_zone", "middleage_pavot_img", "inv_middleage_poppy", "task_middleage_gather_poppy", "pavot", 2},
    {"middleage_fenouil_zone", "middleage_fenouil_img", "inv_middleage_fennel", "task_middleage_gather_fennel",
     nullptr, 0},
    {"middleage_ginkgo_zone", "middleage_ginkgo_img", "inv_middleage_ginkgo", "task_middleage_gather_ginkgo",
     "ginkgo", 0},
    {"middleage_millepertuis_zone", "middleage_millepertuis_img", "inv_middleage_wort", "task_middleage_gather_wort",
     nullptr, 0},
};
constexpr const char* kOakZone = "middleage_oak_zone";
constexpr const char* kCorkTask = "task_middleage_getcork";

// Linear search by click zone; null means the object is not a herb, which lets ObjectClicked and
// ItemUsed fall through.
const Herb* herbOfZone(const std::string& szZone) {
    for (const Herb& herb : kHerbs)
        if (szZone == herb.szZone) return &herb;
    return nullptr;
}

// Maps a finished mini-game back to its herb. Rows with no game are skipped, so only the four game
// names can match.
const Herb* herbOfGame(const std::string& szGame) {
    for (const Herb& herb : kHerbs)
        if (herb.szGame && szGame == herb.szGame) return &herb;
    return nullptr;
}

void remark(ELocation& room, const char* szText) { room.heroineSays(nullptr, szText, true); }

}  // namespace

Scene_Middleage_Mainscreen::Scene_Middleage_Mainscreen(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector) {
    EMiniJeuMemoryPlant::Preload();
}

void Scene_Middleage_Mainscreen::Init() {
    SetupItem("middleage_wood");
    for (const Herb& herb : kHerbs) SetupItem(herb.szPicture);
    if (isDone(kCorkTask)) SetVisible(kOakZone, false);
    for (const Herb& herb : kHerbs)
        if (isDone(herb.szTask)) SetVisible(herb.szZone, false);
}

bool Scene_Middleage_Mainscreen::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "middleage_wood") {
        // The wood needs no tool and is picked up on the first click.
        PickupItemDirect("middleage_wood", "inv_middleage_wood", -1);
        return true;
    }
    // The oak or a herb clicked by hand only gets a hint that a tool is needed; nothing is
    // recorded.
    if (szObjectName == kOakZone || herbOfZone(szObjectName)) {
        remark(*this, "MIDDLEAGE_MONK_NEEDTOOL");
        return true;
    }
    return false;
}

bool Scene_Middleage_Mainscreen::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The sickle is the only item this scene reacts to; any other item is left to the caller.
    if (szItemName != "inv_middleage_sickle") return false;
    if (szObjectName == kOakZone) {
        if (isDone(kCorkTask)) {
            remark(*this, "MIDDLEAGE_MONK_ALREADY");
        } else {
            // The task is set before the pickup, so a second sickle use on the oak only gets the
            // already-done remark.
            setDone(kCorkTask);
            PickupItemDirect(kOakZone, "inv_middleage_cork", -1);
            SetVisible(kOakZone, false);
        }
        return true;
    }
    const Herb* lpHerb = herbOfZone(szObjectName);
    if (!lpHerb) return false;
    if (isDone(lpHerb->szTask)) {
        remark(*this, "MIDDLEAGE_MONK_ALREADY");
    } else if (lpHerb->szGame) {
        auto* lpGame = new EMiniJeuMemoryPlant();
        lpGame->SetQueryVariant(lpHerb->nVariant);
        // Nothing is recorded here: the herb stays in place until MiniGameDone reports a win. For
        // example, the sickle on middleage_pavot_zone opens game "pavot" with variant 2.
        navigation().GoToMiniGame(lpHerb->szGame, lpGame, "minijeu");
    } else {
        SetVisible(lpHerb->szZone, false);
        PickupItem(lpHerb->szPicture, lpHerb->szItem);
        EGlobalBank::ResolveTask(lpHerb->szTask);
    }
    return true;
}

void Scene_Middleage_Mainscreen::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // A lost game leaves the task open, so the player can use the sickle on the same zone and try
    // again.
    if (!bIsResolved) {
        remark(*this, "MIDDLEAGE_MONK_GATHERFAILED");
        return;
    }
    const Herb* lpHerb = herbOfGame(szGameName);
    // The name of a game that belongs to no herb is ignored.
    if (!lpHerb) return;
    PickupItem(lpHerb->szPicture, lpHerb->szItem);
    setDone(lpHerb->szTask);
    SetVisible(lpHerb->szZone, false);
}
