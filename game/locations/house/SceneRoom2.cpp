/*
 * Runs the priest's bedroom from task flags and from the arrival name the previous scene leaves.
 * Init redraws the bed, bedside, fragments and flask, then, by arrival and flags, plays the
 * farewell, the poltergeist attack, the departure to the Middle Ages or the priest's first
 * appearance. Clicks and items push the tasks on from the contact to the bible and then the
 * poltergeist. A won poltergeist game sets the arrival to "killed" and reruns Init, which then
 * plays the departure. Priest lines go through the one ghost voice opened in the constructor.
 */
#include "game/locations/house/SceneRoom2.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/house/UpstairsSteps.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"

#include "engine/media/KSound.h"

using namespace location;
using namespace upstairs;

namespace {
// Names of the priest's three pictures. kNoBible also anchors most priest lines, even those spoken
// once he holds the bible.
constexpr char kNoBible[] = "house_room2_priest_nobible";
constexpr char kWithBible[] = "house_room2_priest_bible";
constexpr char kUnderAttack[] = "house_room2_priest_underattack";
constexpr char kPoltergeistPicture[] = "house_room2_poltergeist";
// The poltergeist loop is started by PoltergeistAttack and stopped in Close, on the click that
// opens the game, and on a win.
constexpr char kLoop[] = "poltergeistloop";
constexpr char kIsaac[] = "house_room2_isaac_quiet";

void playLooping(const char* szSound) {
    if (KSound* lpSound = ESoundBank::getSound(szSound, true, false, false)) lpSound->playSample();
}
}  // namespace

SceneRoom2::SceneRoom2(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    _ghostVoice.open("middleage");
}

void SceneRoom2::PriestSays(const char* szAnchor, const char* szText, bool bLetInput, const char* szId) {
    speakerSays(*this, szAnchor, szId, szText, "", bLetInput, _ghostVoice.get());
}

// Scenery is rebuilt from the flags on every entry, before any early return, so even the farewell
// and finished paths show the right bed, bedside and flask.
void SceneRoom2::Init() {
    SetVisible("house_room2_ghostwin", false);
    // Fragment 07 is left out here: it is set up only once the bed is open.
    for (const char* szFragment : {"house_room2_frag05", "house_room2_frag06", "house_room2_frag08"})
        SetupItem(szFragment);
    // The flask exists only after the Middle Ages are resolved. Its sparkle starts only while the
    // flask is still shown.
    if (isDone("task_middleage_universeresolved")) {
        SetVisible("house_room2_mirrorzone", false);
        SetupItem("room2_flask");
        if (isShown(*this, "room2_flask")) StartEmitter("flake_flask");
    }
    if (isDone("task_house_room2_openbed")) {
        SetVisible("house_room2_bedopen", true, true);
        SetupItem("house_room2_frag07");
    } else {
        SetVisible("house_room2_bedclosed", true, true);
    }
    SetVisible(isDone("task_house_room2_openbedside") ? "house_room2_bedside_open" : "house_room2_bedside_closed", true,
               true);

    const std::string szArrival = GetAdditionalName();
    // The farewell and the finished state end Init before any task or cut-scene below can run.
    if (szArrival == "backfrombeyond") {
        Farewell();
        return;
    }
    if (isDone("task_freeghost_done_middleage")) {
        heroineAside(*this, "GLOBAL_ZEZEZU_FINISHED");
        return;
    }
    if (!isDone("task_house_room2_contactghost")) EGlobalBank::AddTask("task_house_room2_contactghost");
    // While the kill task stays pending, every entry replays the attack, even with an empty
    // arrival name. A lost game does not mark the kill done.
    if (szArrival == "reveal_poltergeist" || isPending("task_house_room2_killpoltergeist")) PoltergeistAttack();
    // MiniGameDone marks the kill done before setting "killed", so the attack above is skipped and
    // the departure runs alone.
    if (szArrival == "killed") {
        Departure();
        return;
    }
    if (szArrival == "reveal_ghost") PriestAppears();
    // On a reveal_ghost arrival, ShowPriest skips the no-bible picture, since PriestAppears has
    // just shown it.
    ShowPriest();
    if (isDone("room2_flask")) heroineAside(*this, "GLOBAL_ZEZEZU_FINISHED");
    // Cleared so that a later plain entry does not replay the same cut-scene.
    SetAdditionalName("");
}

// Runs under the black picture: four epilogue lines at the fixed point 512,384, then the video,
// then the flask with its sparkle. The done flag, set near the end, sends every later entry to the
// finished branch of Init.
void SceneRoom2::Farewell() {
    emitter(*this, "creeping_priest_nobible", true);
    SetVisible("black", true, true);
    cutScene(true);
    for (const char* szText :
         {"HOUSE_GUILLEM_EPILOG1", "HOUSE_GUILLEM_EPILOG2", "HOUSE_GUILLEM_EPILOG3", "HOUSE_GUILLEM_EPILOG4"})
        ghostLineAt(*this, 512, 384, szText, _ghostVoice.get());
    sound(*this, "ghostgone");
    video(*this, "videos/reveil.ogv", "frombeyond");
    SetupItem("room2_flask");
    StartEmitter("flake_flask");
    show(*this, "black", false);
    cutScene(false);
    emitter(*this, "creeping_priest_nobible", false);
    setDone("task_freeghost_done_middleage");
    DiaryPage().picture("diary_room2.png").text("DIARY_ROOM2").add(diary());
}

// Marking the evil expelled here means a later click on the with-bible priest no longer gets his
// evil line. The game is preloaded before anything else.
void SceneRoom2::PoltergeistAttack() {
    preloadGame(upstairs::kPoltergeist);
    SetVisible("house_room2_mirrorzone", false);
    setDone("task_house_room2_expelevil");
    StartAnimation("poltergeist_anim");
    playLooping(kLoop);
    emitter(*this, "creeping_priest_underattack", true);
    show(*this, kPoltergeistPicture, true);
    show(*this, kUnderAttack, true);
    playNow("poltergeist");
    PriestSays(kUnderAttack, "ROOM2_PRIEST_HELPPOLTER", false);
    cutScene(false);
}

// Loads the two Middle Ages scenes ahead and locks the interface. It turns the priest back to his
// no-bible picture before his last line and the trip.
void SceneRoom2::Departure() {
    Loader::LoadScene("vignette_hands_middleage", false);
    Loader::LoadScene("middleage_mainscreen", false);
    interfaceLock(true);
    emitter(*this, "creeping_priest_nobible", true);
    switchImage(*this, kWithBible, kNoBible);
    PriestSays(kNoBible, "ROOM2_PRIEST_ICANTRUSTYOU", false);
    goTo(*this, "vignette_hands_middleage", "middleage");
}

// The cut-scene covers only the effects and his first line; the rest is narration. It ends by
// swapping the contact task for the bible task and queueing the bible objective.
void SceneRoom2::PriestAppears() {
    cutScene(true);
    playNow("successisland");
    playNow("ghostappear");
    sequencer()->Energy(nullptr, 928, 460, 46, 29, 407, 354);
    emitter(*this, "creeping_priest_nobible", true);
    wait(*this, 2000);
    show(*this, kNoBible, true);
    PriestSays(kNoBible, "ROOM2_PRIEST_APPEAR", false);
    cutScene(false);
    narration(true);
    heroineLine(*this, "ROOM2_ZEZEZU_CALMDOWN");
    PriestSays(kNoBible, "ROOM2_PRIEST_APPEAR2", false);
    PriestSays(kNoBible, "ROOM2_PRIEST_APPEAR3", false);
    heroineLine(*this, "ROOM2_ZEZEZU_FOUNDBIBLE");
    speakerSays(*this, kIsaac, nullptr, "ROOM2_ISAAC_WOOF", "", false);
    narration(false);
    EGlobalBank::ResolveTask("task_house_room2_contactghost");
    EGlobalBank::AddTask("task_house_room2_getbible");
    queueObjective("house", "bible", "where");
    DiaryPage().picture("diary_room1.png").text("DIARY_ROOM1").add(diary());
}

void SceneRoom2::ShowPriest() {
    // The no-bible priest shows while the bible is sought or carried. The with-bible priest shows
    // once the bible is given and no poltergeist fight is pending. Example: during the attack,
    // with the kill pending, neither is shown and the under-attack picture stands alone.
    const bool bBibleOpen = isPending("task_house_room2_getbible") || isPending("task_house_room2_givebible");
    if (bBibleOpen && GetAdditionalName() != "reveal_ghost") {
        emitter(*this, "creeping_priest_nobible", true);
        show(*this, kNoBible, true);
    } else if (isDone("task_house_room2_givebible") && !isPending("task_house_room2_killpoltergeist")) {
        emitter(*this, "creeping_priest_bible", true);
        show(*this, kWithBible, true);
    }
}

void SceneRoom2::Close() { ESoundBank::StopSound(kLoop); }

bool SceneRoom2::ObjectClicked(const std::string& szObjectName, float, float) {
    // Sets the flag Init reads to redraw the bed open with fragment 07.
    if (szObjectName == "house_room2_bedclosed") {
        playNow("success");
        SetVisible("house_room2_bedclosed", false);
        SetVisible("house_room2_bedopen", true);
        SetVisible("house_room2_frag07", true);
        setDone("task_house_room2_openbed");
        return true;
    }
    if (szObjectName == "room2_flask") {
        PickupItem(szObjectName, "inv_room2_flask");
        StopEmitter("flake_flask");
        return true;
    }
    // Example: house_room2_frag07 gives inv_room2mirror_frag07.
    for (const char* szNumber : {"05", "06", "07", "08"}) {
        if (szObjectName != std::string("house_room2_frag") + szNumber) continue;
        PickupItem(szObjectName, std::string("inv_room2mirror_frag") + szNumber);
        return true;
    }
    if (szObjectName == "house_room2_bedside_closed" || szObjectName == "house_room2_mirrorzone") {
        navigation().GoToScene(szObjectName == "house_room2_mirrorzone" ? "house_room2_mirror" : "house_room2_bedside",
                              "", false);
        return true;
    }
    if (szObjectName == kNoBible) {
        PriestSays(kNoBible, "ROOM2_PRIEST_NOBIBLE", true);
        return true;
    }
    // He answers only while the evil task is pending. Once PoltergeistAttack marks it done, a
    // click on him falls through to false.
    if (szObjectName == kWithBible && isPending("task_house_room2_expelevil")) {
        PriestSays(kNoBible, "ROOM2_PRIEST_EVIL", true, "cannotprey");
        return true;
    }
    if (szObjectName == kUnderAttack || szObjectName == kPoltergeistPicture) {
        sequencer()->ShowImage(nullptr, kPoltergeistPicture, false, true);
        ESoundBank::StopSound(kLoop);
        openGame(*this, upstairs::kPoltergeist, "poltergeist");
        DiaryPage().picture("diary_poltergeist.png").text("DIARY_POLTERGEIST").add(diary());
        return true;
    }
    if (szObjectName == kIsaac || szObjectName == "house_room2_isaac_bible") return ClickIsaac(szObjectName);
    return false;
}

// In order: clicking the bible picture takes the bible and turns getbible into givebible. While
// getbible is pending, Isaac waits 1 s, searches for 3 s and ends on the bible picture. Before the
// bedside is opened he hints at it; otherwise he barks. Always returns true.
bool SceneRoom2::ClickIsaac(const std::string& szObjectName) {
    if (szObjectName == "house_room2_isaac_bible") {
        EGlobalBank::ResolveTask("task_house_room2_getbible");
        EGlobalBank::AddTask("task_house_room2_givebible");
        PickupItem(szObjectName, "inv_room2_bible");
        switchImage(*this, "house_room2_isaac_bible", kIsaac);
        heroineAside(*this, "ROOM2_ZEZEZU_THANKSISAAC");
    } else if (isPending("task_house_room2_getbible")) {
        heroineSays(nullptr, "ROOM2_ZEZEZU_SEEK", false);
        cutScene(true);
        wait(*this, 1000);
        switchImage(*this, kIsaac, "house_room2_isaac_seek");
        wait(*this, 3000);
        switchImage(*this, "house_room2_isaac_seek", "house_room2_isaac_bible");
        cutScene(false);
    } else if (!isDone("task_house_room2_openbedside")) {
        heroineAside(*this, "ROOM2_ISAAC_LIGHTBEDSIDE");
    } else {
        speakerSays(*this, kIsaac, nullptr, "ROOM2_ISAAC_WOOF", "", true);
    }
    return true;
}

bool SceneRoom2::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The fragments go into the mirror's holes in its close-up: from here the player is sent there.
    if (szObjectName == "house_room2_mirrorzone" && szItemName.rfind("inv_room2mirror_frag", 0) == 0) {
        heroineAside(*this, "ROOM2_ZEZEZU_MIRRORCLOSER");
        return true;
    }
    if (szItemName != "inv_room2_bible" || szObjectName != kNoBible) return false;
    GiveBible();
    return true;
}

// In return the priest gives mirror fragment 00 from his on-screen position. The givebible flag is
// set early so that ShowPriest draws the with-bible priest on later entries.
void SceneRoom2::GiveBible() {
    cutScene(true);
    playNow("success");
    dropItem("inv_room2_bible");
    setDone("task_house_room2_givebible");
    EGlobalBank::ResolveObjective("house", "bible");
    emitter(*this, "creeping_priest_nobible", false);
    emitter(*this, "creeping_priest_bible", true);
    switchImage(*this, kNoBible, kWithBible);
    heroineSays(nullptr, "ROOM2_ZEZEZU_HEREBIBLE", true, "", true);
    PriestSays(kNoBible, "ROOM2_PRIEST_EVIL", false);
    int x = 0, y = 0;
    GetObjectPosition(kNoBible, x, y, true, true);
    sequencer()->PickupItem(nullptr, "inv_room2mirror_frag00", static_cast<float>(x), static_cast<float>(y), 1);
    PriestSays(kNoBible, "ROOM2_PRIEST_REPAIR", false);
    EGlobalBank::AddTask("task_house_room2_expelevil");
    EGlobalBank::AddTask("task_house_room2_repairmirror");
    queueObjective("house", "expelroom2", "how");
    cutScene(false);
}

void SceneRoom2::MiniGameDone(const std::string&, bool bIsResolved) {
    // A lost game leaves the poltergeist hidden and silent until the room is entered again.
    if (!bIsResolved) return;
    // Reruns Init with "killed". That skips the attack, now that the kill is done, and plays the
    // departure.
    setDone("task_house_room2_killpoltergeist");
    EGlobalBank::ResolveObjective("house", "expelroom2");
    emitter(*this, "creeping_priest_underattack", false);
    SetVisible(kUnderAttack, false);
    show(*this, kPoltergeistPicture, false);
    ESoundBank::StopSound(kLoop);
    emitter(*this, "creeping_priest_bible", true);
    SetVisible(kWithBible, true);
    SetAdditionalName("killed");
    Init();
}
