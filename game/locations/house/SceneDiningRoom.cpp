/*
 * Runs the pirate ghost's room from saved task flags. Init redraws the room through ShowRoom and
 * ShowFire and plays the first contact once. It then branches on the arrival name: "completed"
 * plays the departure and "backfrombeyond" plays the farewell. Clicks and item uses set tasks and
 * queue sequencer steps along one chain. The vase triggers the cigar scene that lights the carpet,
 * the pan puts the fire out and reveals the window key, and the key opens the way to the drawers
 * and the boat. Giving the treasure sets the arrival name and runs Init again to start the
 * departure. The ghost's voice stream opens in the constructor and is stopped in Close.
 */
#include "game/locations/house/SceneDiningRoom.h"

#include <cctype>
#include <string>

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EImageBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"

using namespace location;

namespace {
// True once the island universe is solved; Init and ShowRoom use it to put the room in its
// after-island state.
bool islandSolved() { return isDone("task_island_universeresolved"); }
}  // namespace

// The voice stream opened here under "island" is passed to every ghost line by Murray, Departure
// and Farewell, and Close stops it.
SceneDiningRoom::SceneDiningRoom(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    _lpGhostVoice.open("island");
    // What the close-ups' puzzles need loads while the player is in the room.
    EMiniJeuBase::PreloadCommon();
    EImageBank::getImage("mg_poltergeist_bg.jpg", "", true, true, false, "pictures/");
    EImageBank::getImage("EConnectBRT.png", "", true, true, false, "pictures/");
    EImageBank::getImage("ETresorBG", "jpg", true, true, false, "pictures/");
    ESoundBank::getSound("mg_digit", false, true, false);
}

void SceneDiningRoom::Close() { _lpGhostVoice.stop(); }

// The bubble anchors to whichever pirate picture is visible: the standing one during the
// departure, the seated one otherwise. Callers pass a null szId when the line needs no step name.
void SceneDiningRoom::Murray(const char* szText, const char* szId, bool bLetInput) {
    const char* szAnchor = isShown(*this, "pirate_standup") ? "pirate_standup" : "pirate_sit";
    speakerSays(*this, szAnchor, szId, szText, "", bLetInput, _lpGhostVoice.get());
}

void SceneDiningRoom::Init() {
    // Set on every entry, so reaching this room always counts as finding the first ghost.
    setDone("task_house_findfirstghost");
    SetupItem("envelope_diningroom");
    ShowRoom();
    ShowFire();
    // FirstContact sets its own task, so only the first entry runs it. Every later entry takes the
    // else branch, where the seated ghost shows until the treasure is given.
    if (!isDone("task_house_dining_contactghost")) {
        FirstContact();
    } else {
        StopEmitter("flake_chair");
        if (!isDone("task_house_dining_givetreasure")) {
            SetVisible("pirate_sit", true);
            StartEmitter("creeping_pirate_static");
        }
    }
    const bool bWindowOpen = isDone("task_house_dining_openrightwindow");
    SetVisible("rightwindow_open", bWindowOpen);
    SetVisible("rightwindow_closed", !bWindowOpen);
    // The arrival name selects a scripted return. ItemUsed sets "completed" after the treasure and
    // calls Init; "backfrombeyond" leads to the farewell. Both branches return before the island
    // checks below.
    const std::string arrival = GetAdditionalName();
    if (arrival == "completed") {
        Departure();
        return;
    }
    if (arrival == "backfrombeyond") {
        Farewell();
        return;
    }
    if (isDone("task_island_prologcompleted") && !islandSolved()) {
        // A player who left during the departure is sent on.
        sequencer()->GotoScene(nullptr, "vignette_hands_island", "island", false);
    } else if (islandSolved()) {
        // This branch runs each time Init runs after the island is solved. It shows the repaired
        // boat, removes both ghost pictures and emitters, and replays the heroine's closing
        // remark.
        SetVisible("boat", false);
        SetVisible("boatrepaired", true);
        glitchOff(*this, "boatrepaired");
        StopEmitter("creeping_pirate_static");
        StopEmitter("creeping_pirate_standup");
        SetVisible("pirate_sit", false);
        SetVisible("pirate_standup", false);
        heroineSays(nullptr, "GLOBAL_ZEZEZU_FINISHED", true);
    }
}

void SceneDiningRoom::ShowRoom() {
    // The dresser picture's visibility follows a flag with the same name as the object, so once
    // that flag is done the picture stays hidden.
    SetVisible("frame_dresser", !isDone("frame_dresser"));
    if (isDone("task_house_dining_firstdrawer")) glitchOff(*this, "frame_wall");
    if (isDone("task_house_dining_seconddrawer")) SetVisible("hall_books", false);
    // The wall frame and its sparkle are exclusive: the sparkle marks the empty spot until the
    // framed picture is hung.
    if (isDone("task_house_dining_putframe")) {
        SetVisible("frame_wall", true);
        StopEmitter("flake_framewall");
    } else {
        SetVisible("frame_wall", false);
        StartEmitter("flake_framewall");
    }
    // Once the mast has been taken, the books and the clock are hidden whatever the drawer tasks
    // say.
    if (isDone("task_house_livingroom_getmast")) {
        SetVisible("hall_books", false);
        SetVisible("hall_clock", false);
    }
    if (isDone("task_house_dining_putvase")) {
        SetVisible("vase_dresser", true);
        SetVisible("vase_trace", false);
        SetVisible("vase_left", false);
        StopEmitter("flake_vasedresser");
    } else {
        SetVisible("vase_dresser", false);
        // The place of the vase shows once the framed picture is off the dresser.
        const bool bFrameTaken = isDone("frame_dresser");
        SetVisible("vase_trace", bFrameTaken);
        if (bFrameTaken)
            StartEmitter("flake_vasedresser");
        else
            StopEmitter("flake_vasedresser");
    }
    // The six vase pieces are named dining_vasepieces[1] to dining_vasepieces[6]; ObjectClicked
    // matches all of them by their shared prefix.
    for (int i = 1; i <= 6; i++) SetupItem("dining_vasepieces[" + std::to_string(i) + "]");
    // The boat in its bottle shows one state: broken until the mast is back, then repaired
    // (open or not, the close-up tells).
    const bool bRepaired = isDone("task_house_dining_repairboat");
    SetVisible("boatbroken", !bRepaired);
    if (bRepaired) {
        SetVisible("boatrepaired", true);
        SetVisible("boat", false);
    }
    // The hook exists only after the island is solved, and its sparkle starts only if the hook is
    // still shown after SetupItem.
    if (islandSolved()) {
        SetupItem("diningroom_hook");
        if (isShown(*this, "diningroom_hook")) StartEmitter("flake_hook");
    }
}

void SceneDiningRoom::ShowFire() {
    // The fire state is rebuilt from nothing on every call: the fire zone and the carpet fire are
    // cleared first and turned back on only for a fire that is still pending.
    SetVisible("firezone", false);
    StopEmitter("fire_carpet");
    if (isDone("task_house_dining_stopfire")) {
        SetVisible("carpet_burn", true);
        // The key under the burnt carpet uses its own name as a flag and stays hidden once that
        // flag is done.
        if (!isDone("carpet_key")) SetVisible("carpet_key", true);
        return;
    }
    SetVisible("carpet_burn", false);
    SetVisible("carpet_key", false);
    // Only a fire the cigar has lit burns: on the first entry the task does not exist yet.
    if (!isPending("task_house_dining_stopfire")) return;
    StartEmitter("fire_carpet");
    SetVisible("firezone", true);
    // The ghost repeats this warning on every entry for as long as the fire burns.
    Murray("DININGROOM_MURRAY_BAILLE", "hemousaillon1", true);
}

// The contact task is set before anything is queued, so a later Init takes the other branch even
// if this sequence is cut short. Narration mode 1 covers the ghost's arrival, and mode 0 covers
// the dialogue that follows.
void SceneDiningRoom::FirstContact() {
    StopEmitter("flake_chair");
    setDone("task_house_dining_contactghost");
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 1, true);
    queueSound(nullptr, "ghostcreep");
    lpSequencer->Wait(nullptr, 2000);
    lpSequencer->ShowEmitter(nullptr, "creeping_pirate_static", true);
    lpSequencer->Wait(nullptr, 4000);
    queueSound(nullptr, "ghostappear");
    lpSequencer->ShowImage("pirate_sit appear", "pirate_sit", true, false);
    lpSequencer->NarrationMode(nullptr, 1, false);
    lpSequencer->NarrationMode(nullptr, 0, true);
    Murray("DININGROOM_MURRAY_HELLO", nullptr, false);
    heroineSays(nullptr, "DININGROOM_ZEZEZU_MYNAME", true, "", true);
    Murray("DININGROOM_MURRAY_AREYOU", nullptr, true);
    heroineSays(nullptr, "DININGROOM_ZEZEZU_NOTEXACT", true, "", true);
    Murray("DININGROOM_MURRAY_SHOWME", nullptr, true);
    heroineSays(nullptr, "DININGROOM_ZEZEZU_HOW", true, "", true);
    Murray("DININGROOM_MURRAY_HOW", nullptr, true);
    lpSequencer->NarrationMode("ghost appear dialog stop", 0, false);
    lpSequencer->NarrationMode("ghost appear sequence done", 1, false);
    heroineSays(nullptr, "DININGROOM_ZEZEZU_OKLETSTRY", true);
    // The dialogue ends by queueing the tiny-boat objective and adding the vase task, which is the
    // first entry HintFor checks.
    queueObjective("house", "tinyboat", "how");
    EGlobalBank::AddTask("task_house_dining_putvase");
    DiaryPage().picture("diary_dining1.png").text("DIARY_DINING1").add(diary());
}

// The two scenes that the final GotoScene leads to are loaded before the cutscene is queued.
void SceneDiningRoom::Departure() {
    Loader::LoadScene("vignette_hands_island", false);
    Loader::LoadScene("island_beach", false);
    // The seated picture is forced visible first so the queued steps can hide it before the
    // standing ghost rises.
    SetVisible("pirate_sit", true, true);
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 2, true);
    queueSound(nullptr, "ghostcreep");
    lpSequencer->ShowEmitter(nullptr, "creeping_pirate_static", false);
    lpSequencer->ShowImage(nullptr, "pirate_sit", false, false);
    lpSequencer->Wait(nullptr, 1000);
    lpSequencer->ShowEmitter(nullptr, "creeping_pirate_standup", true);
    lpSequencer->Wait(nullptr, 2000);
    queueSound(nullptr, "ghostappear");
    lpSequencer->ShowImage(nullptr, "pirate_standup", true, false);
    lpSequencer->NarrationMode(nullptr, 0, true);
    // He stands while he speaks: his bubble rises above the standing picture.
    for (const char* szLine : {"DININGROOM_MURRAY_BRAVO", "DININGROOM_MURRAY_TRUST", "DININGROOM_MURRAY_PRISONER"})
        speakerSays(*this, "pirate_standup", nullptr, szLine, "", false, _lpGhostVoice.get());
    heroineSays(nullptr, "DININGROOM_ZEZEZU_IMEDIUM", false, "", true);
    speakerSays(*this, "pirate_standup", nullptr, "DININGROOM_MURRAY_HOWCANYOU", "", false, _lpGhostVoice.get());
    heroineSays(nullptr, "DININGROOM_ZEZEZU_GIVEME", false, "", true);
    lpSequencer->NarrationMode(nullptr, 0, false);
    lpSequencer->Wait(nullptr, 1000);
    lpSequencer->GotoScene(nullptr, "vignette_hands_island", "island", false);
}

// Nathan's text id also serves as his voice id.
void SceneDiningRoom::Nathan(const char* szText) {
    speakerSays(*this, "house_diningroom_nathan", nullptr, szText, szText, false);
}

void SceneDiningRoom::Farewell() {
    // The objective is resolved only if it is not already resolved, because a resumed farewell
    // runs this method again.
    if (!isObjectiveResolved("house", "freemurray")) EGlobalBank::ResolveObjective("house", "freemurray");
    SetVisible("boat", false);
    SetVisible("pirate_sit", false);
    StopEmitter("creeping_pirate_static");
    SetVisible("black", true);
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 1, true);
    lpSequencer->ShowEmitter(nullptr, "creeping_pirate_standup", true);
    // These lines are placed at the fixed point 512, 384 because no ghost picture is shown to
    // anchor them: pirate_sit is hidden and black covers the room.
    speakerSaysAt(512, 384, nullptr, "DININGROOM_MURRAY_EPILOG1", "", false, _lpGhostVoice.get());
    speakerSaysAt(512, 384, nullptr, "DININGROOM_MURRAY_EPILOG2", "", false, _lpGhostVoice.get());
    queueSound(nullptr, "ghostgone");
    lpSequencer->GotoVideo(nullptr, "videos/reveil.ogv", "frombeyond");
    // The hook is set up and its sparkle started as soon as the video is queued, so the room shows
    // it when the sequence ends.
    SetupItem("diningroom_hook");
    StartEmitter("flake_hook");
    lpSequencer->ShowImage(nullptr, "black", false, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_pirate_standup", false);
    lpSequencer->Wait(nullptr, 2000);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls", true);
    lpSequencer->Wait(nullptr, 2000);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_shadow", true);
    lpSequencer->Wait(nullptr, 2000);
    queueSound(nullptr, "attic_nathanappear");
    lpSequencer->ShowImage(nullptr, "house_diningroom_nathan", true, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls", false);
    lpSequencer->NarrationMode(nullptr, 1, false);
    lpSequencer->NarrationMode(nullptr, 0, true);
    // The heroine's voice id is her text id in lower case; for example, "HALL_ZEZEZU_MEET3_3"
    // becomes "hall_zezezu_meet3_3".
    auto heroine = [this](const char* szText) {
        std::string voice(szText);
        for (char& c : voice) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        heroineSays(nullptr, szText, false, voice.c_str(), true);
    };
    Nathan("HALL_NATHAN_MEET3_1");
    Nathan("HALL_NATHAN_MEET3_2");
    heroine("HALL_ZEZEZU_MEET3_3");
    Nathan("HALL_NATHAN_MEET3_4");
    heroine("HALL_ZEZEZU_MEET3_5");
    Nathan("HALL_NATHAN_MEET3_6");
    heroine("HALL_ZEZEZU_MEET3_7");
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_souls", true);
    Nathan("HALL_NATHAN_MEET3_8");
    queueSound(nullptr, "ghostgone");
    lpSequencer->ShowImage(nullptr, "house_diningroom_nathan", false, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_nathan_shadow", false);
    lpSequencer->NarrationMode(nullptr, 0, false);
    // Resumed in the middle of the farewell, the game plays it again; the diary keeps its
    // pages once.
    const bool bFirstTime = !isDone("task_freeghost_done_island");
    setDone("task_freeghost_done_island");
    // This adds the basement door task that the corridor's stairs check before they open.
    EGlobalBank::AddTask("task_house_basement_opendoor");
    if (bFirstTime) {
        DiaryPage().picture("diary_dining2.png").text("DIARY_DINING2").add(diary());
        DiaryPage().picture("diary_nathan3.png").text("DIARY_NATHAN3").add(diary());
    }
}

// The table is read in order and the first pending task wins, so the earliest unfinished step
// decides the hint. For example, with the vase placed and the fire out but the window task
// pending, the result is DININGROOM_MURRAY_KEY. With nothing pending, an opened boat gives GIVEME;
// otherwise the result is PROGRESS.
const char* SceneDiningRoom::HintFor() {
    struct Hint {
        const char* szTask;
        const char* szText;
    };
    static const Hint kHints[] = {
        {"task_house_dining_putvase", "DININGROOM_MURRAY_ORDER"},
        {"task_house_dining_stopfire", "DININGROOM_MURRAY_DANGERFIRE"},
        {"task_house_dining_openrightwindow", "DININGROOM_MURRAY_KEY"},
        {"task_house_dining_firstdrawer", "DININGROOM_MURRAY_CLOCK"},
        {"task_house_dining_seconddrawer", "DININGROOM_MURRAY_2DRAWER"},
        {"task_house_dining_openboat", "DININGROOM_MURRAY_WHERETRE"},
    };
    for (const Hint& hint : kHints)
        if (isPending(hint.szTask)) return hint.szText;
    if (isDone("task_house_dining_openboat")) return "DININGROOM_MURRAY_GIVEME";
    return "DININGROOM_MURRAY_PROGRESS";
}

bool SceneDiningRoom::ObjectClicked(const std::string& szObjectName, float, float) {
    EDirectorNavigation* lpDirector = &navigation();
    ESceneSequencer* lpSequencer = sequencer();
    if (szObjectName == "frame_dresser") {
        PickupItem("frame_dresser", "inv_house_framedining");
        StartEmitter("flake_vasedresser");
        SetVisible("vase_trace", true);
        EGlobalBank::AddTask("task_house_dining_putframe");
    } else if (szObjectName.rfind("dining_vasepieces", 0) == 0) {
        PickupItemDirect(szObjectName, "inv_vasepieces", 6);
    } else if (szObjectName == "envelope_diningroom") {
        takeEnvelopePiece(*this, "envelope_diningroom", "ENVELOPE_DININGROOM");
        return true;
    } else if (szObjectName == "carpet_key") {
        PickupItem("carpet_key", "inv_diningroom_rightwindowkey");
    } else if (szObjectName == "diningroom_hook") {
        PickupItemDirect("diningroom_hook", "inv_house_hook", -1);
        StopEmitter("flake_hook");
    } else if (szObjectName == "rightwindow_closed") {
        heroineSays("stopfire", "DININGROOM_INFO_CLOSED", true);
    } else if (szObjectName == "firezone") {
        // The heroine's remark depends on whether the kitchen pan has been filled yet.
        heroineSays("stopfire",
                    isDone("task_house_kitchen_fill_pan") ? "DININGROOM_ZEZEZU_USEPAN" : "DININGROOM_ZEZEZU_NEEDWATER",
                    true);
    } else if (szObjectName == "hall_clock") {
        lpDirector->GoToVignette("vignette_diningroom_clock", "");
    } else if (szObjectName == "hall_books") {
        OpenBookshelf();
    } else if (szObjectName == "boatbroken" || szObjectName == "boatrepaired") {
        lpSequencer->GotoScene("openboat", "vignette_diningroom_boat", "", true);
    } else if (szObjectName == "vase_left") {
        heroineSays("infoboat", "DININGROOM_ZEZEZU_VASEBOAT", true);
    } else if (szObjectName == "frame_trace") {
        voiceOver("frame_trace", "DININGROOM_VOICEOVER_MISSING");
    } else if (szObjectName == "frame_wall") {
        lpDirector->GoToVignette("vignette_diningroom_picture", "");
    } else if (szObjectName == "vase_trace") {
        voiceOver("miss", "DININGROOM_VOICEOVER_MISSING");
    } else if (szObjectName == "pirate_sit") {
        const char* szHint = HintFor();
        Murray(szHint, std::string(szHint) == "DININGROOM_MURRAY_GIVEME" ? "infoboat2" : "task todo", true);
    }
    return false;
}

// Before the book task is done, the bookshelf opens as a scene of its own; afterwards it opens as
// the book's close-up.
void SceneDiningRoom::OpenBookshelf() {
    if (isDone("task_house_dining_openbook"))
        navigation().GoToVignette("vignette_diningroom_book", "");
    else
        sequencer()->GotoScene(nullptr, "vignette_diningroom_lib", "", false);
}

bool SceneDiningRoom::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // The torn page goes into the book on the shelf: used on the shelf, it opens the shelf's
    // close-up where the book takes it.
    if (szItemName == "inv_dining_page" && szObjectName == "hall_books") {
        OpenBookshelf();
        return true;
    }
    // The key opens the window and moves the treasure chain forward. It sets the window task done,
    // adds the first-drawer task, and switches the treasure question from key to firstdrawer.
    if (szItemName == "inv_diningroom_rightwindowkey" && szObjectName == "rightwindow_closed") {
        queueSound(nullptr, "key_open");
        sequencer()->SwitchImage(nullptr, "rightwindow_closed", "rightwindow_open");
        queueSound(nullptr, "success");
        dropItem("inv_diningroom_rightwindowkey");
        Murray("DININGROOM_MURRAY_NEAR", nullptr, true);
        EGlobalBank::AddTask("task_house_dining_findtreasure");
        setDone("task_house_dining_openrightwindow");
        EGlobalBank::AddTask("task_house_dining_firstdrawer");
        EGlobalBank::ResolveQuestion("house", "treasure", "key");
        EGlobalBank::AddQuestion("house", "treasure", "firstdrawer");
        return true;
    }
    if (szItemName == "inv_dining_mast" && szObjectName == "boatbroken") {
        navigation().GoToVignette("vignette_diningroom_boat", "");
        return true;
    }
    // Giving the treasure marks the prologue complete and sets the arrival name to "completed". It
    // then calls Init again, so this same entry plays Departure.
    if (szItemName == "inv_dining_treasure" && szObjectName == "pirate_sit") {
        playNow("success");
        dropItem("inv_dining_treasure");
        setDone("task_house_dining_givetreasure");
        EGlobalBank::ResolveObjective("house", "treasure");
        setDone("task_island_prologcompleted");
        SetAdditionalName("completed");
        Init();
        return true;
    }
    // The frame can be hung only once; after that, the same use falls through to the final return
    // false.
    if (szItemName == "inv_house_framedining" && szObjectName == "frame_trace" &&
        !isDone("task_house_dining_putframe")) {
        playNow("success");
        SetVisible("frame_wall", true);
        dropItem("inv_house_framedining");
        setDone("task_house_dining_putframe");
        StopEmitter("flake_framewall");
        navigation().GoToVignette("vignette_diningroom_picture", "");
        return true;
    }
    // Every use of the vase before it is placed is handled here. While the framed picture still
    // stands on the dresser, any target gets the missing-piece remark and the use counts as
    // handled. Once the picture is gone, only vase_trace accepts the vase.
    if (szItemName == "inv_dining_vase" && !isDone("task_house_dining_putvase")) {
        if (isShown(*this, "frame_dresser")) {
            voiceOver("frame to remove", "DININGROOM_VOICEOVER_MISSING");
            return true;
        }
        if (szObjectName != "vase_trace") return false;
        playNow("success");
        SetVisible("vase_dresser", true);
        SetVisible("vase_trace", false);
        SetVisible("vase_left", false);
        StopEmitter("flake_vasedresser");
        dropItem("inv_dining_vase");
        EGlobalBank::ResolveTask("task_house_dining_putvase");
        EGlobalBank::ResolveObjective("house", "tinyboat");
        CigarScene();
        return true;
    }
    // The pan puts out the fire and reveals the window key, and it adds the window task that the
    // key later completes.
    if (szItemName == "inv_panfull" && szObjectName == "firezone") {
        queueSound(nullptr, "firestop");
        queueSound(nullptr, "success");
        StopEmitter("fire_carpet");
        SetVisible("firezone", false);
        SetVisible("carpet_burn", true);
        SetVisible("carpet_key", true);
        dropItem("inv_panfull");
        voiceOver("frame to remove", "DININGROOM_VOICEOVER_CARPET");
        setDone("task_house_dining_stopfire");
        EGlobalBank::AddTask("task_house_dining_openrightwindow");
        return true;
    }
    return false;
}

// Queued right after the vase is placed. The stop-fire task added at the end is what makes
// ShowFire relight the carpet on each entry until the pan is used.
void SceneDiningRoom::CigarScene() {
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode("startdial", 0, true);
    Murray("DININGROOM_MURRAY_WELLDONE", nullptr, false);
    Murray("DININGROOM_MURRAY_SERIOUS", nullptr, false);
    lpSequencer->SwitchImage(nullptr, "pirate_sit", "pirate_sit_throw");
    lpSequencer->ShowImage(nullptr, "cigar", true, false);
    lpSequencer->Animation(nullptr, "cigar_animrot", true);
    lpSequencer->Animation(nullptr, "cigar_animp2p", true);
    lpSequencer->ShowImage(nullptr, "cigar", false, false);
    lpSequencer->Animation(nullptr, "cigar_animrot", false);
    lpSequencer->Animation(nullptr, "cigar_animp2p", false);
    queueSound(nullptr, "carpet_burn");
    lpSequencer->ShowEmitter(nullptr, "fire_carpet", true);
    heroineSays(nullptr, "DININGROOM_ZEZEZU_CRAZY", false, "", true);
    Murray("DININGROOM_MURRAY_CIGAR", nullptr, false);
    lpSequencer->SwitchImage(nullptr, "pirate_sit_throw", "pirate_sit");
    lpSequencer->NarrationMode("stopdial", 0, false);
    heroineSays(nullptr, "DININGROOM_ZEZEZU_NEEDWATER", false);
    queueObjective("house", "treasure", "key");
    lpSequencer->ShowImage(nullptr, "firezone", true, false);
    EGlobalBank::AddTask("task_house_dining_stopfire");
}
