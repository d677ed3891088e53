/*
 * Runs the basement room, where the Japan ghost is met, helped and freed. Init rebuilds the room
 * from done-flags on every entry. It then reads the arrival name and plays one step: the light
 * reveal, the departure to Japan or the farewell. Click and item handlers change flags and queue
 * sequencer steps, and several of them end by setting an arrival name and calling Init again, so
 * each story step runs through that one rebuild path. Draw advances the ghost counter that ComeUp
 * starts, so a raised ghost sinks back once it completes. The ghost voice stream is opened in the
 * constructor and stopped in Close.
 */
#include "game/locations/house/SceneBasement.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/scene/SceneObject.h"
#include "game/assets/ThreadLoader.h"

using namespace location;

namespace {
// The constructor preloads this same entry and UseGrip opens it, so both must keep naming the same
// puzzle.
constexpr int kBonsai = 6;  // the game factory's entry of the bonsai puzzle

// Japan is solved only once the ghost has been freed there; from then on Init shows the rope and
// never raises or hides her again.
bool japanSolved() { return isDone("task_japan_universeresolved"); }
// True only after both the paper and the charcoal have been handed over; it gates the drawing, the
// sketch and the bonsai hint.
bool bothGiven() { return isDone("task_house_basement_givepaper") && isDone("task_house_basement_givecharcoal"); }
}  // namespace

// The bonsai puzzle is loaded here, before UseGrip can open it. The ghost voice stream is opened
// once for the scene's whole life.
SceneBasement::SceneBasement(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuFactory::Preload(kBonsai);
    _lpGhostVoice.open("japan");
}

// Stops the ghost voice stream that the constructor opened.
void SceneBasement::Close() { _lpGhostVoice.stop(); }

// Every ghost line is spoken from the "basement_ghostup" object with the stream voice; szId may be
// null, and bLetInput is passed straight through.
void SceneBasement::Natsumi(const char* szText, const char* szId, bool bLetInput) {
    speakerSays(*this, "basement_ghostup", szId, szText, "", bLetInput, _lpGhostVoice.get());
}

// Rebuild order matters: static state (light, rope, things) is set first, the sequencer steps for
// the current progress are queued next, and the arrival name picks the story step last.
void SceneBasement::Init() {
    StartAnimation("basement_ghostup_anim");
    // The raised ghost starts hidden; only queued sequences show her.
    SetVisible("basement_ghostup", false, true);
    SetupItem("envelope_basement");
    // First visit only: it marks the visit, queues the light objective and swaps the "where"
    // question for "what" and "nextpaper".
    if (!isDone("task_house_basementvisit")) {
        setDone("task_house_basementvisit");
        queueObjective("house", "basementlight", "how");
        EGlobalBank::ResolveQuestion("house", "helpnatsumi", "where");
        EGlobalBank::AddQuestion("house", "helpnatsumi", "what");
        EGlobalBank::AddQuestion("house", "helpnatsumi", "nextpaper");
    }
    ShowLight();
    if (japanSolved()) {
        SetVisible("basement_ghosthidden", false, true);
        SetupItem("basement_rope");
        // The rope's flakes run only while the rope is still in the room, and never after it has
        // been picked up.
        if (isShown(*this, "basement_rope")) StartEmitter("flake_rope");
    }
    ShowThings();
    ESceneSequencer* lpSequencer = sequencer();
    // While the room is dark, every entry replays the intro: static rises, a 2.5 s wait, then the
    // ghost comes up, speaks and goes back into hiding.
    if (!isDone("task_house_basement_light")) {
        lpSequencer->ShowEmitter(nullptr, "creeping_static_up", true);
        queueSound(nullptr, "ghostcreep");
        lpSequencer->Wait(nullptr, 2500);
        queueSound(nullptr, "ghostappear");
        lpSequencer->ShowImage(nullptr, "basement_ghostup", true, false);
        Natsumi("HOUSE_BASEMENT_NATSUMI_LETME", nullptr, false);
        lpSequencer->ShowImage(nullptr, "basement_ghostup", false, false);
        lpSequencer->ShowImage(nullptr, "basement_ghosthidden", true, false);
        lpSequencer->ShowEmitter(nullptr, "creeping_static_up", false);
        lpSequencer->ShowEmitter(nullptr, "creeping_static_hidden", true);
    } else if (!japanSolved()) {
        lpSequencer->ShowEmitter(nullptr, "creeping_static_hidden", true);
        lpSequencer->ShowImage(nullptr, "basement_ghosthidden", true, false);
    }
    // The sketch appears once both items are given, unless its object name is already marked done
    // (picked up).
    if (bothGiven() && !isDone("basement_sketch")) SetVisible("basement_sketch", true);
    const std::string arrival = GetAdditionalName();
    // Returning from Japan plays the farewell and skips everything below, including the departure
    // check.
    if (arrival == "backfrombeyond") {
        Farewell();
        return;
    }
    // After the switch, this acts as a click on the hidden ghost, so she comes up and asks for
    // help; execution then goes on to the departure check.
    if (arrival == "light") {
        ObjectClicked("basement_ghosthidden", 0, 0);
        DiaryPage().picture("diary_basement1.png").text("DIARY_BASEMENT1").add(diary());
    }
    // Example: after the bonsai is won, MiniGameDone sets "completed". On later entries the prolog
    // flag alone keeps sending her to Japan until Japan is solved.
    if (arrival == "completed" || (isDone("task_japan_prologcompleted") && !japanSolved())) {
        Departure();
        return;
    }
    // Once Japan is solved and the rope taken, the room only gives the heroine's finished remark.
    if (japanSolved() && isDone("basement_rope")) heroineSays(nullptr, "GLOBAL_ZEZEZU_FINISHED", true);
}

// The dark room has three bulb states, picked by progress: bulb changed → "bulboff", bulb removed
// → "nobulb", otherwise "bulbbroken". The light task is re-added on each dark entry.
void SceneBasement::ShowLight() {
    if (!isDone("task_house_basement_light")) {
        EGlobalBank::AddTask("task_house_basement_light");
        SetVisible("darkness", true);
        if (isDone("task_house_basement_changebulb")) {
            SetVisible("bulboff", true);
        } else if (isDone("task_house_basement_removebulb")) {
            SetVisible("bulbbroken", false);
            SetVisible("nobulb", true);
        } else {
            SetVisible("bulbbroken", true);
        }
        return;
    }
    SetVisible("darkness", false);
    SetVisible("lightning", true);
    // Lit state: the bulb images are swapped and the darkness is removed.
    SetVisible("bulboff", false, true);
    SetVisible("bulbon", true, true);
}

// Each pickup stays hidden once its object name is marked done. Each pair picks its resolved or
// unresolved image from its task flag.
void SceneBasement::ShowThings() {
    SetVisible("basement_screwdriver", !isDone("basement_screwdriver"));
    SetVisible("basement_grip", !isDone("basement_grip"));
    SetVisible(isDone("task_house_basement_bonzai") ? "basement_bonzairesolved" : "basement_bonzai", true, true);
    SetVisible(isDone("task_house_basement_opengrid") ? "basement_gridopen" : "basement_gridclosed", true);
    SetVisible(isDone("task_house_basement_reversecoal") ? "basement_coalbucketdown" : "basement_coalbucketup", true,
               true);
    SetVisible(isDone("task_house_basement_brokevase") ? "basement_vasebroken" : "basement_vase", true, true);
    // The paper lies under the vase: it shows once the vase is broken.
    if (isDone("task_house_basement_brokevase") && !isDone("basement_paper")) SetVisible("basement_paper", true);
    SetVisible(isDone("task_house_basement_opentoolbox") ? "basement_toolboxopen" : "basement_toolboxclosed", true,
               true);
    // The hammer lies in the toolbox.
    if (isDone("task_house_basement_opentoolbox") && !isDone("basement_hammer")) SetVisible("basement_hammer", true);
}

// The epilog is played over black at screen centre (512, 384). The rope is set up after the video,
// and the Japan ghost is then marked freed. The freemurray objective is queued only if it is still
// open.
void SceneBasement::Farewell() {
    SetVisible("black", true, true);
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->ShowEmitter(nullptr, "creeping_static_up", true);
    lpSequencer->NarrationMode(nullptr, 1, true);
    for (const char* szLine : {"JAPAN_NATSUMI_HOUSEEPILOG1", "JAPAN_NATSUMI_HOUSEEPILOG2",
                               "JAPAN_NATSUMI_HOUSEEPILOG3"})
        speakerSaysAt(512, 384, nullptr, szLine, "", false, _lpGhostVoice.get());
    queueSound(nullptr, "ghostgone");
    lpSequencer->GotoVideo(nullptr, "videos/reveil.ogv", "frombeyond");
    // SetupItem and StartEmitter act at once, while the steps around them are queued, so the rope
    // is in place under the black image before the queue reveals the room.
    SetupItem("basement_rope");
    StartEmitter("flake_rope");
    lpSequencer->ShowImage(nullptr, "black", false, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_static_up", false);
    lpSequencer->Wait(nullptr, 2000);
    lpSequencer->NarrationMode(nullptr, 1, false);
    setDone("task_freeghost_done_japan");
    if (!isObjectiveResolved("house", "freemurray")) queueObjective("house", "freemurray", "where");
    DiaryPage().picture("diary_basement2.png").text("DIARY_BASEMENT2").add(diary());
}

// Both target scenes are loaded before the dialogue so that the final GotoScene to the vignette,
// with "japan" passed along, has them ready.
void SceneBasement::Departure() {
    Loader::LoadScene("vignette_hands_japan", false);
    Loader::LoadScene("japan_mainscreen", false);
    ESceneSequencer* lpSequencer = sequencer();
    // Narration mode 0 wraps the whole exchange and is closed just before the scene change.
    lpSequencer->NarrationMode(nullptr, 0, true);
    lpSequencer->ShowImage(nullptr, "basement_ghosthidden", false, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_static_hidden", false);
    lpSequencer->ShowEmitter(nullptr, "creeping_static_up", true);
    lpSequencer->ShowImage(nullptr, "basement_ghostup", true, false);
    Natsumi("HOUSE_BASEMENT_NATSUMI_WOMANYOUCAN", nullptr, false);
    Natsumi("HOUSE_BASEMENT_NATSUMI_CANYOUIWILL", nullptr, false);
    heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_REALLYSO", false, "", true);
    Natsumi("HOUSE_BASEMENT_NATSUMI_ITISATSU", nullptr, false);
    Natsumi("HOUSE_BASEMENT_NATSUMI_HELPME", nullptr, false);
    heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_GIVEME", true, "", true);
    lpSequencer->NarrationMode(nullptr, 0, false);
    lpSequencer->GotoScene(nullptr, "vignette_hands_japan", "japan", false);
}

// The hide timer advances only while Japan is unsolved, the raised ghost is shown and the counter
// is still running.
void SceneBasement::Draw() {
    EScene::Draw();
    if (japanSolved() || !isShown(*this, "basement_ghostup") || _lpGhostCounter.isCompleted()) return;
    _lpGhostCounter.move(SceneFrameTime());
    // The early return on a completed counter means the hide steps are queued once for each
    // ComeUp.
    if (!_lpGhostCounter.isCompleted()) return;
    // She hides again ten seconds after she came up.
    sequencer()->ShowImage(nullptr, "basement_ghostup", false, false);
    sequencer()->ShowEmitter(nullptr, "creeping_static_up", false);
    sequencer()->ShowEmitter(nullptr, "creeping_static_hidden", true);
    sequencer()->ShowImage(nullptr, "basement_ghosthidden", true, false);
}

// The switch works only after the bulb is changed, and only once. On success it sets the arrival
// name to "light" and re-runs Init, so the lit room is rebuilt and Init's "light" branch raises
// the ghost. Every path returns true.
bool SceneBasement::SwitchClicked() {
    if (!isDone("task_house_basement_changebulb")) {
        voiceOver(nullptr, "HOUSE_BASEMENT_ZEZEZU_BULBBROK");
    } else if (isDone("task_house_basement_light")) {
        voiceOver(nullptr, "HOUSE_BASEMENT_ZEZEZU_LIGHT");
    } else {
        playNow("reveal");
        EGlobalBank::ResolveObjective("house", "basementlight");
        setDone("task_house_basement_light");
        EGlobalBank::AddTask("task_house_basement_natsumineed");
        SetAdditionalName("light");
        Init();
    }
    return true;
}

// The first raise also resolves the meeting task and adds the heroine's remark.
void SceneBasement::ComeUp() {
    if (!isDone("task_house_meetnatsumi")) {
        EGlobalBank::ResolveTask("task_house_meetnatsumi");
        heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_DRAWING", true);
    }
    queueSound(nullptr, "ghostappear");
    sequencer()->ShowImage(nullptr, "basement_ghosthidden", false, false);
    sequencer()->ShowEmitter(nullptr, "creeping_static_hidden", false);
    sequencer()->ShowEmitter(nullptr, "creeping_static_up", true);
    sequencer()->ShowImage(nullptr, "basement_ghostup", true, false);
    // The counter eases from 0 to 1 over 10000 ms; Draw hides her when it completes, so each new
    // raise restarts the ten seconds.
    _lpGhostCounter.start(0, 1, 0, 10000, K_EASE_LINEAR);
}

// Returns true when the click is handled. Unknown names return false, as do the raised ghost
// (after her line) and the bonsai before both items are given.
bool SceneBasement::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "switch") return SwitchClicked();
    if (szObjectName == "bulbbroken") {
        heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_CUT", true);
    } else if (szObjectName == "nobulb") {
        heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_MISSBULB", true);
    } else if (szObjectName == "basement_rope") {
        PickupItemDirect("basement_rope", "inv_house_rope", -1);
        StopEmitter("flake_rope");
    } else if (szObjectName == "basement_screwdriver") {
        PickupItem("basement_screwdriver", "inv_house_basement_screwdriver");
    } else if (szObjectName == "basement_grip") {
        PickupItemDirect("basement_grip", "inv_house_basement_gripbroken", -1);
    } else if (szObjectName == "basement_hammer") {
        PickupItem("basement_hammer", "inv_house_basement_hammer");
    } else if (szObjectName == "basement_paper") {
        PickupItem("basement_paper", "inv_house_basement_paper");
    } else if (szObjectName == "basement_sketch") {
        PickupItem("basement_sketch", "inv_house_basement_sketch");
    } else if (szObjectName == "basement_bonzai") {
        // Before both items are given, a click on the bonsai is left unhandled.
        if (!bothGiven()) return false;
        heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_INEED2", true);
    } else if (szObjectName == "envelope_basement") {
        takeEnvelopePiece(*this, "envelope_basement", "ENVELOPE_BASEMENT");
    } else if (szObjectName == "basement_coalbucketup") {
        EGlobalBank::ResolveTask("task_house_basement_reversecoal");
        playNow("success");
        sequencer()->SwitchImage(nullptr, "basement_coalbucketup", "basement_coalbucketdown");
        heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_OUPSFALL", true);
    } else if (szObjectName == "basement_toolboxclosed") {
        EGlobalBank::ResolveTask("task_house_basement_opentoolbox");
        playNow("success");
        sequencer()->SwitchImage(nullptr, "basement_toolboxclosed", "basement_toolboxopen");
        if (!isDone("basement_hammer")) sequencer()->ShowImage(nullptr, "basement_hammer", true, false);
    } else if (szObjectName == "basement_gridclosed" || szObjectName == "basement_gridopen") {
        navigation().GoToScene("basement_grid", "", false);
    } else if (szObjectName == "basement_ghosthidden") {
        ComeUp();
        if (bothGiven()) {
            Natsumi("HOUSE_BASEMENT_NATSUMI_CANYOUBONZ", "canu", false);
        } else {
            EGlobalBank::AddTask("task_house_basement_givepaper");
            EGlobalBank::AddTask("task_house_basement_givecharcoal");
            Natsumi("HOUSE_BASEMENT_NATSUMI_DOYOUHAVE", "doyouhave", true);
        }
    } else if (szObjectName == "basement_ghostup") {
        Natsumi("HOUSE_BASEMENT_NATSUMI_DOYOUHAVE2", nullptr, true);
        return false;
    } else {
        return false;
    }
    return true;
}

// setDone must come before DrawingCheck, which reads the same flags through bothGiven.
void SceneBasement::GiveItem(const char* szTask, const char* szQuestion, const char* szItem) {
    setDone(szTask);
    EGlobalBank::ResolveQuestion("house", "helpnatsumi", szQuestion);
    dropItem(szItem);
    queueSound(nullptr, "success");
    Natsumi("HOUSE_BASEMENT_NATSUMI_THANKYOU", nullptr, true);
}

// Example: paper given first → bothGiven is false → return. Charcoal given later → the drawing
// scene plays once both are in.
void SceneBasement::DrawingCheck() {
    if (!bothGiven()) return;
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 0, true);
    lpSequencer->ShowEmitter(nullptr, "creeping_static_up", false);
    lpSequencer->ShowImage(nullptr, "basement_ghostup", false, false);
    lpSequencer->ShowImage(nullptr, "basement_ghostdrawing1", true, false);
    // Two back-and-forth swaps animate her drawing before the heroine's line, and one more follows
    // it.
    for (int i = 0; i < 2; i++) {
        lpSequencer->SwitchImage(nullptr, "basement_ghostdrawing1", "basement_ghostdrawing2");
        lpSequencer->SwitchImage(nullptr, "basement_ghostdrawing2", "basement_ghostdrawing1");
    }
    heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_SHEDRAW", false, "", true);
    lpSequencer->SwitchImage(nullptr, "basement_ghostdrawing1", "basement_ghostdrawing2");
    lpSequencer->SwitchImage(nullptr, "basement_ghostdrawing2", "basement_ghostdrawing1");
    lpSequencer->ShowImage(nullptr, "basement_ghostdrawing1", false, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_static_hidden", true);
    lpSequencer->ShowImage(nullptr, "basement_ghosthidden", true, false);
    queueSound(nullptr, "success");
    // The sketch shown here is the one Init shows on later entries until it is picked up.
    lpSequencer->ShowImage(nullptr, "basement_sketch", true, false);
    lpSequencer->Animation(nullptr, "sketchanimp2p", true);
    lpSequencer->NarrationMode(nullptr, 0, false);
    heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_SHEDRAW2", true);
    EGlobalBank::ResolveTask("task_house_basement_natsumineed");
    EGlobalBank::AddTask("task_house_basement_bonzai");
    EGlobalBank::ResolveQuestion("house", "helpnatsumi", "what");
    queueObjective("house", "bonzai", "how");
    EGlobalBank::AddQuestion("house", "bonzai", "grip");
}

// The grip is tried before anything else: without the model to copy it is of no use
// anywhere, the ghost included.
bool SceneBasement::UseGrip(const std::string& szItemName, const std::string& szObjectName, bool& bHandled) {
    // bHandled is both set and returned, so the caller can stop on true; items that don't match a
    // grip case leave it false.
    bHandled = true;
    // The broken grip is refused on any object.
    if (szItemName == "inv_house_basement_gripbroken") {
        heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_CANNOTWRIST", true);
    } else if (szItemName == "inv_house_basement_grip" && !hasItem("inv_house_basement_sketch")) {
        heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_INEEDMODEL", true);
    } else if (szItemName == "inv_house_basement_grip" && szObjectName == "basement_bonzai") {
        openMiniGame(kBonsai, "bonzai");
    } else {
        bHandled = false;
    }
    return bHandled;
}

// UseGrip runs first, so a grip never reaches the ghost or bulb cases below.
bool SceneBasement::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    bool bHandled = false;
    if (UseGrip(szItemName, szObjectName, bHandled)) return true;
    if (szObjectName == "basement_ghostup") {
        if (szItemName == "inv_house_basement_paper") {
            GiveItem("task_house_basement_givepaper", "nextpaper", "inv_house_basement_paper");
            // The "nextcharcoal" question is added only if the charcoal has not yet been given.
            if (!isDone("task_house_basement_givecharcoal"))
                EGlobalBank::AddQuestion("house", "helpnatsumi", "nextcharcoal");
            DrawingCheck();
        } else if (szItemName == "inv_house_basement_grid_charcoal") {
            GiveItem("task_house_basement_givecharcoal", "nextcharcoal", "inv_house_basement_grid_charcoal");
            DrawingCheck();
        } else {
            Natsumi("HOUSE_BASEMENT_NATSUMI_IDONTNEED", nullptr, true);
        }
    } else if (szObjectName == "basement_ghosthidden") {
        ComeUp();
        Natsumi("HOUSE_BASEMENT_NATSUMI_DOYOUWANT2GIVE", nullptr, true);
    } else if (szItemName == "inv_house_basement_bulb" && szObjectName == "bulbbroken") {
        voiceOver(nullptr, "HOUSE_BASEMENT_ZEZEZU_IMPOBULB");
    } else if (szItemName == "inv_house_basement_rag" && szObjectName == "bulbbroken") {
        playNow("success");
        dropItem("inv_house_basement_rag");
        SetVisible("bulbbroken", false);
        SetVisible("nobulb", true);
        EGlobalBank::ResolveTask("task_house_basement_removebulb");
    } else if (szItemName == "inv_house_basement_bulb" && szObjectName == "nobulb") {
        playNow("success");
        dropItem("inv_house_basement_bulb");
        SetVisible("bulboff", true);
        SetVisible("nobulb", false);
        EGlobalBank::ResolveTask("task_house_basement_changebulb");
    } else if (szObjectName == "basement_gridclosed") {
        // The grid's screws are worked in its close-up.
        heroineSays(nullptr, "HOUSE_BASEMENT_ZEZEZU_GRIDCLOSER", true);
    } else if (szItemName == "inv_house_basement_hammer" && szObjectName == "basement_vase") {
        playNow("success");
        dropItem("inv_house_basement_hammer");
        SetVisible("basement_vase", false);
        SetVisible("basement_vasebroken", true);
        SetVisible("basement_paper", true);
        heroineSays(nullptr, "HOUSE_BASEMENT_VASEBROKEN_INFO", true);
        EGlobalBank::ResolveTask("task_house_basement_brokevase");
    } else {
        return false;
    }
    return true;
}

// Only a won bonsai game counts; losing it or other games do nothing here.
void SceneBasement::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    if (szGameName != "bonzai" || !bIsResolved) return;
    sequencer()->NarrationMode(nullptr, 2, true);
    sequencer()->NarrationMode(nullptr, 1, true);
    sequencer()->ShowEmitter(nullptr, "creeping_glow", true);
    sequencer()->SwitchImage(nullptr, "basement_bonzai", "basement_bonzairesolved");
    setDone("task_house_basement_bonzai");
    // The prolog flag is what makes Init's departure check keep firing on later entries until
    // Japan is solved.
    setDone("task_japan_prologcompleted");
    EGlobalBank::ResolveObjective("house", "bonzai");
    EGlobalBank::ResolveObjective("house", "helpnatsumi");
    playNow("success");
    // The grip and sketch are used up by the puzzle.
    dropItem("inv_house_basement_grip");
    dropItem("inv_house_basement_sketch");
    sequencer()->NarrationMode(nullptr, 1, false);
    // "completed" plus Init plays Departure at once through the usual rebuild path.
    SetAdditionalName("completed");
    Init();
}
