/*
 * Runs the tidy-the-bedroom puzzle, keeping each object's state as a flag in the global bank. A
 * messy picture's own name marks it as taken, and a task marks its tidy counterpart as in place,
 * so ShowRoom can rebuild the whole room from flags on each Init. Clicks take things through the
 * pickup table or straighten fixed furniture. ItemUsed sends held items to the torch, the table,
 * the incense, the kimono order and the placing table, in that order. Check runs TidyTest each
 * frame, which ends the room once every task in kTidyTasks is done.
 */
#include "game/locations/worlds/Scene_Japan_Bedroom.h"

#include <iterator>

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuStones.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObject.h"
#include "game/scene/SceneObjectImage.h"

using namespace location;

namespace {

// All of them done make the room tidy (the bowls and the kimonos are not among them).
const char* const kTidyTasks[] = {
    "task_japan_screen",       "task_japan_bed",        "task_japan_stones",          "task_japan_torch",
    "task_japan_table",        "task_japan_teapot",     "task_japan_underteapot",     "task_japan_bonzai",
    "task_japan_candlelamp",   "task_japan_candlelamplight", "task_japan_encens",     "task_japan_encenslight",
    "task_japan_bento",        "task_japan_veil",       "task_japan_leaves",
};

// Things simply taken: the picture and the item it gives.
struct Pickup {
    const char* szPicture;
    const char* szItem;
    int nParts;  // 0: taken with its flight from the picture's centre
};
// ShowRoom reads each picture name here as a flag, which keeps the picture hidden once it has been
// taken.
const Pickup kPickups[] = {
    {"japan_bento_messy", "inv_japan_bentoempty", -1},
    {"japan_meal_messy", "inv_japan_meal", -1},
    {"japan_bowl1_messy", "inv_japan_bowl1", 0},
    {"japan_bowl2_messy", "inv_japan_bowl2", 0},
    {"japan_underteapot_messy", "inv_japan_underteapot", 0},
    {"japan_kimono1_messy", "inv_japan_kimono1", 0},
    {"japan_kimono2_messy", "inv_japan_kimono2", 0},
    {"japan_kimono3_messy", "inv_japan_kimono3", 0},
    {"japan_encensstick_messy", "inv_japan_encensstick", -1},
    {"japan_encensholder_messy", "inv_japan_encensholder", -1},
};

// Things put back onto a picture already in place: the item, the pictures it may be put on,
// the task it does and the picture that shows it in place.
struct Placing {
    const char* szItem;
    const char* szOn1;
    const char* szOn2;
    const char* szNeeded;  // a task that must be done first, or null
    const char* szTask;
    const char* szPicture;
};
// TidyItemUsed searches these entries in order. An entry matches when its item is the one used,
// the target is one of its two pictures and its needed task is done. For example, the teapot goes
// on the under-teapot or on the bento, but only after task_japan_underteapot.
const Placing kPlacings[] = {
    {"inv_japan_bowl1", "japan_table_tidy", "japan_underteapot_tidy", nullptr, "task_japan_bowl1", "japan_bowl1_tidy"},
    {"inv_japan_bowl2", "japan_table_tidy", "japan_underteapot_tidy", nullptr, "task_japan_bowl2", "japan_bowl2_tidy"},
    {"inv_japan_bentofull", "japan_table_tidy", "japan_underteapot_tidy", nullptr, "task_japan_bento",
     "japan_bento_tidy"},
    {"inv_japan_underteapot", "japan_table_tidy", nullptr, nullptr, "task_japan_underteapot",
     "japan_underteapot_tidy"},
    {"inv_japan_teapot", "japan_underteapot_tidy", "japan_bento_tidy", "task_japan_underteapot", "task_japan_teapot",
     "japan_teapot_tidy"},
    {"inv_japan_candlelamp", "candlelampzone", nullptr, nullptr, "task_japan_candlelamp", "japan_candlelamp_tidy"},
    {"inv_japan_leaves", "japan_bed_tidy", nullptr, nullptr, "task_japan_leaves", "japan_leaves_tidy"},
};

// The kimonos, hung on the standing screen in this order: the item, its task, its picture.
struct Kimono {
    const char* szItem;
    const char* szTask;
    const char* szPicture;
};
const Kimono kKimonos[] = {
    {"inv_japan_kimono1", "task_japan_kimono1", "japan_kimono1_tidy"},
    {"inv_japan_kimono2", "task_japan_kimono2", "japan_kimono2_tidy"},
    {"inv_japan_kimono3", "task_japan_kimono3", "japan_kimono3_tidy"},
};

// What a player hangs a kimono on: the standing screen, or a kimono already hung on it.
bool onStandingScreen(const std::string& szObjectName) {
    if (szObjectName == "japan_screen_tidy") return true;
    for (const Kimono& kimono : kKimonos)
        if (szObjectName == kimono.szPicture) return true;
    return false;
}

// Every remark in the room goes through heroineSays with its last flag set.
void remark(ELocation& room, const char* szText) { room.heroineSays(nullptr, szText, true); }

void queueShow(ELocation& room, const char* szPicture) {
    room.sequencer()->ShowImage(nullptr, szPicture, true, false);
}

// The task done, the held item gone, the thing shown in its place.
void tidy(ELocation& room, const char* szItem, const char* szTask, const char* szPicture) {
    EGlobalBank::ResolveTask(szTask);
    room.dropItem(szItem);
    room.queueSound(nullptr, "success");
    queueShow(room, szPicture);
}

// A null candidate never matches, which lets a kPlacings entry leave szOn2 empty.
bool is(const std::string& szName, const char* szCandidate) { return szCandidate && szName == szCandidate; }

}  // namespace

// The vision timer lives as long as the scene, so Draw and ObjectClicked use it without a null
// check. The stones game is preloaded before its object can be clicked.
Scene_Japan_Bedroom::Scene_Japan_Bedroom(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    _lpVisionTimer = std::make_unique<KEasedValue>();
    EMiniJeuStones::Preload();
}

void Scene_Japan_Bedroom::Init() {
    // FirstVisit sets the visit flag itself, so the tidy task, objective and questions are added
    // only once per profile.
    if (!isDone("task_japan_bedroomvisit")) FirstVisit();
    ShowRoom();
}

void Scene_Japan_Bedroom::FirstVisit() {
    setDone("task_japan_bedroomvisit");
    EGlobalBank::AddTask("task_japan_tidy");
    EGlobalBank::ResolveObjective("japan", "findbedroom");
    sequencer()->Objective(nullptr, "japan", "tiny");
    for (const char* szQuestion : {"how", "encens", "next"}) EGlobalBank::AddQuestion("japan", "tiny", szQuestion);
}

// The messy picture while it has not been taken, the tidy one once its task is done.
void Scene_Japan_Bedroom::ShowPair(const char* szMessy, const char* szTidy, const char* szTask) {
    // Take the first bowl: before it is taken, the messy picture shows and the tidy one is hidden.
    // Once taken, both are hidden. Once put back, only the tidy picture shows.
    SetVisible(szMessy, !isDone(szMessy), true);
    SetVisible(szTidy, isDone(szTask), true);
}

void Scene_Japan_Bedroom::ShowRoom() {
    const bool bTorch = isDone("task_japan_torch");
    // The torch's messy picture hides once taken. After task_japan_torch, the torch shows in its
    // holder with its flame emitter, and its drop zone goes away.
    SetVisible("japan_torch_messy", !isDone("japan_torch_messy"), true);
    SetVisible("japan_torchoff_tidy", bTorch, true);
    sequencer()->ShowEmitter(nullptr, "fire_torch", bTorch);
    SetVisible("torchzone", !bTorch, true);
    ShowPair("japan_bento_messy", "japan_bento_tidy", "task_japan_bento");
    SetVisible("japan_meal_messy", !isDone("japan_meal_messy"), true);
    ShowPair("japan_bowl1_messy", "japan_bowl1_tidy", "task_japan_bowl1");
    ShowPair("japan_bowl2_messy", "japan_bowl2_tidy", "task_japan_bowl2");
    ShowPair("japan_underteapot_messy", "japan_underteapot_tidy", "task_japan_underteapot");
    ShowPair("japan_teapot_messy", "japan_teapot_tidy", "task_japan_teapot");
    SetVisible("japan_leaves_tidy", isDone("task_japan_leaves"), true);
    ShowPair("japan_kimono1_messy", "japan_kimono1_tidy", "task_japan_kimono1");
    ShowPair("japan_kimono2_messy", "japan_kimono2_tidy", "task_japan_kimono2");
    ShowPair("japan_kimono3_messy", "japan_kimono3_tidy", "task_japan_kimono3");
    SetVisible("japan_encensstick_messy", !isDone("japan_encensstick_messy"), true);
    SetVisible("japan_encensholder_messy", !isDone("japan_encensholder_messy"), true);
    SetVisible("japan_encensfull_tidy", isDone("task_japan_encens"), true);
    // The place for the incense is filled: its zone goes with its caption.
    SetVisible("encenszone", !isDone("task_japan_encens"), true);
    if (isDone("task_japan_encenslight")) {
        SetVisible("japan_encenslight", true);
        QuickFade("japan_encenslight");
        StartAnimation("encensanim");
    }
    // The table lies in four pieces; each is taken on its own and hidden by its own flag.
    for (const char* szPiece : {"japan_table_messy[1]", "japan_table_messy[2]", "japan_table_messy[3]",
                                "japan_table_messy[4]"})
        SetVisible(szPiece, !isDone(szPiece), true);
    SetVisible("japan_table_tidy", isDone("task_japan_table"), true);
    SetVisible("tablezone", !isDone("task_japan_table"), true);
    // The messy stones are only ever shown here. Hiding them on a win happens in MiniGameDone.
    if (isDone("task_japan_stones")) {
        SetVisible("japan_stones_tidy", true);
        SetVisible("japan_stones_messy", false);
    } else {
        SetVisible("japan_stones_messy", true);
    }
    if (isDone("task_japan_veil")) {
        SetVisible("japan_veil_tidy", true);
        QuickFade("japan_veil_tidy");
        StartAnimation("veilanim");
    } else {
        SetVisible("japan_veil_messy", true);
    }
    SetVisible("japan_bed_tidy", isDone("task_japan_bed"), true);
    SetVisible("japan_bed_messy", !isDone("task_japan_bed"), true);
    SetVisible("japan_screen_tidy", isDone("task_japan_screen"), true);
    SetVisible("japan_screen_messy", !isDone("task_japan_screen"), true);
    SetVisible("japan_bonzai_tidy", isDone("task_japan_bonzai"), true);
    SetVisible("japan_bonzai_messy", !isDone("task_japan_bonzai"), true);
    SetVisible("japan_candlelamp_tidy", isDone("task_japan_candlelamp"), true);
    SetVisible("japan_candlelamplight", isDone("task_japan_candlelamplight"), true);
    // The candle lamp's zone appears once the teapot has been lifted (the inspect task) and stays
    // on every later entry.
    if (isDone("task_japan_inspectcandlezone")) SetVisible("candlelampzone", true);
}

// A picture of several frames drawn at ten times its fade, so it comes almost at once.
void Scene_Japan_Bedroom::QuickFade(const char* szPicture) {
    if (SceneObjectImage* lpObject = GetImageObject(szPicture))
        if (ESmartImage* lpImage = lpObject->GetSmartImage()) lpImage->setBoost(true);
}

void Scene_Japan_Bedroom::Check() {
    // The base checks run first, then the tidy test.
    EScene::Check();
    TidyTest();
}

// Runs every frame, so whichever thing is put in order last ends the room, once.
bool Scene_Japan_Bedroom::TidyTest() {
    // Once the tidy flag is set, this first test stops the method, so the finish sequence cannot
    // be queued on later frames.
    if (isDone("task_japan_tidy")) return false;
    for (const char* szTask : kTidyTasks)
        if (!isDone(szTask)) return false;
    // The finish queues a sound, a three-second vision in narration mode and a short pause, then
    // the move to the Japan main screen under the additional name "completed".
    EGlobalBank::ResolveTask("task_japan_tidy");
    EGlobalBank::ResolveObjective("japan", "tiny");
    sequencer()->PlaySound(nullptr, "reveal", false);
    sequencer()->NarrationMode(nullptr, 1, true);
    sequencer()->ShowImage(nullptr, "japan_tidyvision", true, false);
    sequencer()->Wait(nullptr, 3000);
    sequencer()->NarrationMode(nullptr, 1, false);
    sequencer()->Wait(nullptr, 100);
    sequencer()->GotoScene(nullptr, "japan_mainscreen", "completed", false);
    return true;
}

void Scene_Japan_Bedroom::Draw() {
    EScene::Draw();
    // Only the tidy bed's vision uses this timer. A click on the bed starts it for 5000 ms, and
    // the vision is hidden here once it completes.
    if (!_bVisionShown) return;
    _lpVisionTimer->move(SceneFrameTime());
    if (!_lpVisionTimer->isCompleted()) return;
    _bVisionShown = false;
    SetVisible("japan_tidyvision", false);
}

bool Scene_Japan_Bedroom::PickedUp(const std::string& szObjectName) {
    for (const Pickup& pickup : kPickups) {
        if (szObjectName != pickup.szPicture) continue;
        if (pickup.nParts == 0)
            PickupItem(pickup.szPicture, pickup.szItem);
        else
            PickupItemDirect(pickup.szPicture, pickup.szItem, pickup.nParts);
        return true;
    }
    // Any name that starts with the 17 characters of japan_table_messy, such as
    // japan_table_messy[3], gives the same table-pieces item with a count of 4.
    if (szObjectName.compare(0, 17, "japan_table_messy") == 0) {
        PickupItemDirect(szObjectName, "inv_japan_tablepieces", 4);
        return true;
    }
    return false;
}

bool Scene_Japan_Bedroom::ObjectClicked(const std::string& szObjectName, float, float) {
    // Straightening plays a sound, swaps the messy picture for the tidy one and sets the task
    // straight away, without the sequencer.
    auto straighten = [this](const char* szMessy, const char* szTidy, const char* szTask, const char* szSound) {
        queueSound(nullptr, szSound);
        SetVisible(szMessy, false);
        SetVisible(szTidy, true);
        setDone(szTask);
    };
    if (szObjectName == "japan_screen_messy") {
        // The screen can be stood up only after the third kimono's messy picture has been taken
        // off it.
        if (isDone("japan_kimono3_messy"))
            straighten("japan_screen_messy", "japan_screen_tidy", "task_japan_screen", "success");
        else
            remark(*this, "JAPAN_NATSUMI_ORDERFIRST");
    } else if (szObjectName == "japan_bed_messy") {
        straighten("japan_bed_messy", "japan_bed_tidy", "task_japan_bed", "reveal");
    } else if (szObjectName == "japan_bonzai_messy") {
        straighten("japan_bonzai_messy", "japan_bonzai_tidy", "task_japan_bonzai", "success");
    } else if (szObjectName == "japan_veil_messy") {
        queueSound(nullptr, "success");
        SetVisible("japan_veil_messy", false);
        SetVisible("japan_veil_tidy", true);
        QuickFade("japan_veil_tidy");
        StartAnimation("veilanim");
        EGlobalBank::ResolveTask("task_japan_veil");
    } else if (szObjectName == "japan_bed_tidy") {
        queueSound(nullptr, "reveal");
        // Clicking the tidy bed shows the vision again for five seconds; Draw hides it when the
        // timer completes.
        _lpVisionTimer->start(0, 1, 0, 5000, K_EASE_LINEAR);
        _bVisionShown = true;
        SetVisible("japan_tidyvision", true);
    } else if (szObjectName == "japan_torch_messy") {
        PickupItem("japan_torch_messy", "inv_japan_torchoff");
        queueObjective("japan", "torch", "how");
    } else if (szObjectName == "japan_teapot_messy") {
        PickupItem("japan_teapot_messy", "inv_japan_teapot");
        // Lifting the teapot always uncovers the candle lamp zone. Only the first lift resolves
        // the inspect task and may add the lamp objective.
        SetVisible("candlelampzone", true);
        if (!isDone("task_japan_inspectcandlezone")) {
            EGlobalBank::ResolveTask("task_japan_inspectcandlezone");
            // A lamp found already (the main screen's lamps lit before) is asked for no more.
            if (!hasItem("inv_japan_candlelamp") && !isDone("task_japan_candlelamp")) {
                queueObjective("japan", "candlelamp", "where");
                EGlobalBank::AddQuestion("japan", "candlelamp", "lamps");
            }
        }
    } else if (szObjectName == "japan_stones_messy" && !isDone("task_japan_stones")) {
        // The stones game opens only while the stones task is not yet done.
        navigation().GoToMiniGame("stones", new EMiniJeuStones(), "minijeu");
    } else {
        // Anything else falls through to the pickup table, and its result becomes this click's
        // result.
        return PickedUp(szObjectName);
    }
    return true;
}

// The lit torch lights the candle lamp and the incense, then goes back into its holder.
bool Scene_Japan_Bedroom::TorchUsed(const std::string& szObjectName) {
    // The torch goes back into its holder only after both the candle lamp and the incense are lit;
    // before that it gets the still-need remark and stays held.
    if (szObjectName == "torchzone") {
        if (isDone("task_japan_candlelamplight") && isDone("task_japan_encenslight")) {
            EGlobalBank::ResolveTask("task_japan_torch");
            SetVisible("torchzone", false);
            dropItem("inv_japan_torchon");
            queueSound(nullptr, "success");
            queueShow(*this, "japan_torchoff_tidy");
            sequencer()->ShowEmitter(nullptr, "fire_torch", true);
        } else {
            remark(*this, "JAPAN_NATSUMI_STILLNEED");
        }
        return true;
    }
    if (szObjectName == "japan_candlelamp_tidy") {
        if (!isDone("task_japan_candlelamplight")) {
            EGlobalBank::ResolveTask("task_japan_candlelamplight");
            queueSound(nullptr, "success");
            queueShow(*this, "japan_candlelamplight");
        } else {
            remark(*this, "JAPAN_NATSUMI_DEJAFAIT");
        }
        return true;
    }
    // The incense can be lit by using the torch on its own picture, on the bento or on the table.
    if (szObjectName == "japan_encensfull_tidy" || szObjectName == "japan_bento_tidy" ||
        szObjectName == "japan_table_tidy") {
        if (!isDone("task_japan_encenslight")) {
            EGlobalBank::ResolveQuestion("japan", "tiny", "encens");
            setDone("task_japan_encenslight");
            queueSound(nullptr, "success");
            queueShow(*this, "japan_encenslight");
            QuickFade("japan_encenslight");
            StartAnimation("encensanim");
        } else {
            remark(*this, "JAPAN_NATSUMI_DEJAFAIT");
        }
        return true;
    }
    return false;
}

bool Scene_Japan_Bedroom::TidyItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    for (const Placing& placing : kPlacings) {
        if (szItemName != placing.szItem) continue;
        if (!is(szObjectName, placing.szOn1) && !is(szObjectName, placing.szOn2)) continue;
        // A wrong target or an unmet need moves on to later entries rather than failing. If no
        // entry matches, the method returns false and the item is left to the caller.
        if (placing.szNeeded && !isDone(placing.szNeeded)) continue;
        // Putting the candle lamp in place also resolves its objective.
        if (placing.szPicture == std::string("japan_candlelamp_tidy"))
            EGlobalBank::ResolveObjective("japan", "candlelamp");
        tidy(*this, placing.szItem, placing.szTask, placing.szPicture);
        return true;
    }
    return false;
}

// Kimono n goes onto the standing screen (anywhere on it) once kimono n - 1 hangs there; the
// fallen screen and a kimono out of turn are answered with what comes first.
bool Scene_Japan_Bedroom::KimonoUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The index n sets the order: kimono 1 needs nothing, kimono 2 needs task_japan_kimono1 and
    // kimono 3 needs task_japan_kimono2. A kimono used anywhere off the standing screen returns
    // false.
    for (size_t n = 0; n < std::size(kKimonos); ++n) {
        const Kimono& kimono = kKimonos[n];
        if (szItemName != kimono.szItem) continue;
        if (szObjectName == "japan_screen_messy") {
            remark(*this, "JAPAN_NATSUMI_SCREENFIRST");
            return true;
        }
        if (!onStandingScreen(szObjectName)) return false;
        if (n > 0 && !isDone(kKimonos[n - 1].szTask)) {
            remark(*this, "JAPAN_NATSUMI_KIMONOORDER");
            return true;
        }
        tidy(*this, kimono.szItem, kimono.szTask, kimono.szPicture);
        return true;
    }
    return false;
}

bool Scene_Japan_Bedroom::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // TorchUsed handles the lit torch completely, including returning false for any other target.
    if (szItemName == "inv_japan_torchon") return TorchUsed(szObjectName);
    if (szItemName == "inv_japan_table" && szObjectName == "tablezone") {
        // The table can be set up only once the first bowl's messy picture has been taken.
        if (isDone("japan_bowl1_messy")) {
            EGlobalBank::ResolveTask("task_japan_table");
            SetVisible("tablezone", false);
            tidy(*this, "inv_japan_table", "task_japan_table", "japan_table_tidy");
        } else {
            remark(*this, "JAPAN_NATSUMI_BOWLSFIRST");
        }
        return true;
    }
    if (szItemName == "inv_japan_encensfull" && (szObjectName == "encenszone" || szObjectName == "japan_table_tidy")) {
        // The incense needs room: the under-teapot and the third table piece must have been taken
        // first.
        if (isDone("japan_underteapot_messy") && isDone("japan_table_messy[3]")) {
            EGlobalBank::ResolveTask("task_japan_encens");
            SetVisible("encenszone", false);
            dropItem("inv_japan_encensfull");
            queueSound(nullptr, "success");
            queueShow(*this, "japan_encensfull_tidy");
        } else {
            remark(*this, "JAPAN_NATSUMI_NOROOM");
        }
        return true;
    }
    if (szItemName == "inv_japan_torchoff" && szObjectName == "torchzone") {
        remark(*this, "JAPAN_NATSUMI_LIGHTFIRST");
        return true;
    }
    if (KimonoUsed(szItemName, szObjectName)) return true;
    return TidyItemUsed(szItemName, szObjectName);
}

void Scene_Japan_Bedroom::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // Only a won stones game does anything here.
    if (szGameName != "stones" || !bIsResolved) return;
    sequencer()->ShowEmitter(nullptr, "creeping_glow", true);
    playNow("success");
    SetVisible("japan_stones_messy", false);
    setDone("task_japan_stones");
    remark(*this, "JAPAN_NATSUMI_BEDROOM_MGDONE");
    // Init rebuilds the room. Its first-visit check is already done by now, so only ShowRoom acts.
    Init();
}
