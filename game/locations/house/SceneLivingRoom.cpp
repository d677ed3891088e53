/*
 * Runs the Inca ghost's living room. Init does several jobs in a fixed order. It lays out the
 * items, restores the statuette and the book, and plays the first contact once. It refreshes the
 * book hints and handles the four-powers task. Then it acts on how the room was entered. Finishing
 * the powers sets the additional name "completed", and the end of the same Init reads it and plays
 * Departure to the Inca world. An entry with "backfrombeyond" plays Farewell, which hands out the
 * basement key. The ghost speaks through a voice stream that lives as long as the scene.
 */
#include "game/locations/house/SceneLivingRoom.h"

#include <cstring>

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ThreadLoader.h"

using namespace location;

namespace {
constexpr char kGhost[] = "house_livingroom_ghost";
constexpr char kPagePrefix[] = "livingroom_page[";
// Four statuette parts. Each one is picked up as "inv_" plus its own name.
constexpr const char* kParts[] = {"house_statuette_part_skull", "house_statuette_part_chest",
                                  "house_statuette_part_legs", "house_statuette_part_head1"};
// The four powers the ghost asks for, in the order AskForPower checks them.
constexpr const char* kPowers[] = {"task_house_kapangya_effect1", "task_house_kapangya_effect2",
                                   "task_house_kapangya_effect3", "task_house_kapangya_effect4"};

// True only when all four power tasks are done. Init then closes the four-powers task and
// objective.
bool allPowersShown() {
    for (const char* szKey : kPowers)
        if (!isDone(szKey)) return false;
    return true;
}

void heroineLine(ELocation& room, const char* szTextId) { room.heroineSays(nullptr, szTextId, false, "", true); }

// The things on the table, which a click looks at closer.
bool isTableObject(const std::string& szObjectName) {
    return szObjectName == "livingroom_statuette_ghost" || szObjectName == "livingroom_statuette_full" ||
           szObjectName == "livingroom_book_full" || szObjectName == "livingroom_book_ghost";
}
}  // namespace

SceneLivingRoom::SceneLivingRoom(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    // The ghost's voice stream is opened with the scene. Every GhostLine passes it on, and the
    // destructor stops it with the ghost animation.
    _lpGhostVoice.open("inca");
}

SceneLivingRoom::~SceneLivingRoom() {
    StopAnimation("house_livingroom_ghost_anim");
    _lpGhostVoice.stop();
}

void SceneLivingRoom::GhostLine(const char* szTextId) {
    speakerSays(*this, kGhost, nullptr, szTextId, "", false, _lpGhostVoice.get());
}

void SceneLivingRoom::GhostLineAt(const char* szTextId, int x, int y) {
    sequencer()->Talk(nullptr, x, y, text(szTextId), "", false, false, _lpGhostVoice.get());
}

void SceneLivingRoom::Init() {
    setDone("task_house_findfirstghost");
    SetupItem("envelope_livingroom");
    for (const char* szPart : kParts) SetupItem(szPart);
    // Builds the names "livingroom_page[1]" to "livingroom_page[6]", the same names
    // UpdateBookQuestions checks.
    for (int i = 1; i <= 6; i++) SetupItem(kPagePrefix + std::to_string(i) + "]");
    // The key is set up only after the Inca world is solved. Its flakes show only while the key
    // still lies there.
    if (isDone("task_inca_universeresolved")) {
        SetupItem("livingroom_key");
        if (isShown(*this, "livingroom_key")) StartEmitter("flake_key");
    }
    SetVisible("livingroom_poltergeist", false, true);
    StopAnimation("livingroom_poltergeistanim");
    // The chessboard hides only when both the box task and the eye-statue task are done.
    if (isDone("task_livingroom_openbox") && isDone("livingroom_bookinca_eyestatue")) SetVisible("chessboard", false, true);

    // Statuette states: when repaired, the full statuette shows, with its glitch off unless the
    // powers task is pending. When only the book is placed, the ghost statuette shows. Otherwise
    // neither is set visible here.
    const bool bBookPlaced = isDone("task_house_livingroom_placebook");
    if (isDone("task_house_livingroom_repairstatuette")) {
        SetVisible("livingroom_statuette_full", true, true);
        if (!isPending("task_house_kapangya4effets")) glitchOff(*this, "livingroom_statuette_full");
    } else if (bBookPlaced) {
        SetVisible("livingroom_statuette_ghost", true, true);
    }
    if (bBookPlaced) {
        SetVisible("livingroom_book_full", true, true);
    } else {
        SetVisible("livingroom_book_ghost", true, true);
        // The flakes guide the player to the table until it has been looked at.
        if (!isDone("task_living_table_discover") && sequencer())
            sequencer()->ShowEmitter(nullptr, "flake_statuette", true);
    }
    if (!isDone("task_living_discover")) FirstContact();
    UpdateBookQuestions();

    // Example: all four power tasks are done. The pending task and objective resolve, and
    // "completed" is stored. The arrival check below then reads it and calls Departure in this
    // same Init.
    if (isPending("task_house_kapangya4effets")) {
        if (allPowersShown()) {
            EGlobalBank::ResolveTask("task_house_kapangya4effets");
            EGlobalBank::ResolveObjective("house", "living_4powers");
            SetAdditionalName("completed");
        } else {
            StartAnimation("house_livingroom_ghost_anim");
            // The ghost replaces the statuette while it asks for the next power. cutScene brackets
            // the request only.
            SetVisible("livingroom_statuette_ghost", false, true);
            StartEmitter("creeping_static");
            SetVisible(kGhost, true, true);
            cutScene(true);
            AskForPower();
            cutScene(false);
            // The heroine's comment on the request plays on the first such entry only.
            if (!isDone("task_house_living_comment4effects")) {
                setDone("task_house_living_comment4effects");
                heroineLine(*this, "HOUSE_LIVINGROOM_ZEZEZU_OKLETME");
            }
        }
    }
    if (isDone("task_house_getjaw")) glitchOff(*this, "piano");

    // Read after the powers block, so a "completed" set above is seen here.
    const std::string arrival = GetAdditionalName();
    if (arrival == "completed") {
        Departure();
    } else if (arrival == "backfrombeyond") {
        Farewell();
    } else if (isDone("task_house_livingroom_effectsdone") && !isDone("task_inca_universeresolved")) {
        // Back in the room before the Inca world is solved: the ghost sends her in again.
        if (sequencer()) sequencer()->GotoScene(nullptr, "vignette_hands_inca", "inca", false);
    } else if (isDone("task_inca_universeresolved") && isDone("livingroom_key")) {
        heroineSays(nullptr, "GLOBAL_ZEZEZU_FINISHED", true);
    }
}

void SceneLivingRoom::FirstContact() {
    // Marked done first, so Init never replays the first contact, even after a quit during the
    // queued cut-scene.
    setDone("task_living_discover");
    EGlobalBank::ResolveObjective("house", "contactyumanco");
    SetVisible("livingroom_statuette_ghost", false, true);
    StartAnimation("house_livingroom_ghost_anim");
    StartAnimation("clouds_anim1");
    StartAnimation("clouds_anim2");
    cutScene(true);
    queueSound(nullptr, "ghostcreep");
    sequencer()->Wait(nullptr, 2000);
    sequencer()->ShowEmitter(nullptr, "creeping_static", true);
    sequencer()->Wait(nullptr, 4000);
    queueSound(nullptr, "ghostappear");
    // The ghost appears only after the queued 2000 ms and 4000 ms waits, with the static between
    // them.
    sequencer()->ShowImage("pirate_sit appear", kGhost, true, false);
    GhostLine("HOUSE_LIVINGROOM_STATUETTETALK1");
    queueSound(nullptr, "ghostgone");
    sequencer()->ShowImage(nullptr, kGhost, false, false);
    sequencer()->ShowEmitter(nullptr, "creeping_static", false);
    cutScene(false);
    sequencer()->ShowEmitter(nullptr, "creeping_glow", false);
    sequencer()->ShowEmitter(nullptr, "flake_statuette", true);
    heroineLine(*this, "HOUSE_LIVINGROOM_ZEZEZU_WHATWAS");
    sequencer()->Objective(nullptr, "house", "living_book");
    // Registers the book as the next goal. The "where" question is later swapped for "place" by
    // UpdateBookQuestions.
    EGlobalBank::AddQuestion("house", "living_book", "where");
    EGlobalBank::AddTask("task_house_livingroom_placebook");
    DiaryPage().picture("diary_living1.png").text("DIARY_LIVING1").add(diary());
}

void SceneLivingRoom::AskForPower() {
    // Asks for the first power still not done. Example: powers 1 and 2 are done, so the ghost
    // speaks ASKEFFECT3. The ASKEFFECT0 opening plays only before the objective has been
    // registered.
    if (!isDone(kPowers[0])) {
        if (!isDone("task_obj4effect")) GhostLine("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT0");
        GhostLine("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT1");
    } else if (!isDone(kPowers[1])) {
        GhostLine("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT2");
    } else if (!isDone(kPowers[2])) {
        GhostLine("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT3");
    } else if (!isDone(kPowers[3])) {
        GhostLine("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT4");
    }
    // The objective and its two questions are registered on the first request only. The
    // "task_obj4effect" flag guards them.
    if (isDone("task_obj4effect")) return;
    setDone("task_obj4effect");
    if (sequencer()) sequencer()->Objective(nullptr, "house", "living_4powers");
    EGlobalBank::AddQuestion("house", "living_4powers", "how");
    EGlobalBank::AddQuestion("house", "living_4powers", "next");
}

void SceneLivingRoom::Departure() {
    // Loads the passage and the Inca main screen ahead of the dialogue that leads into them.
    Loader::LoadScene("vignette_hands_inca", false);
    Loader::LoadScene("inca_mainscreen", false);
    interfaceLock(true);
    cutScene(true);
    // Set at once, so a later entry before the Inca world is solved goes straight back to the
    // passage.
    setDone("task_house_livingroom_effectsdone");
    StopEmitter("creeping_dust1");
    StartAnimation("house_livingroom_ghost_anim");
    SetVisible(kGhost, true, true);
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->ShowEmitter(nullptr, "creeping_static", true);
    lpSequencer->Wait(nullptr, 2500);
    cutScene(false);
    narration(true);
    GhostLine("HOUSE_LIVINGROOM_YUMANCO_DIAL1");
    GhostLine("HOUSE_LIVINGROOM_YUMANCO_DIAL2");
    heroineLine(*this, "HOUSE_LIVINGROOM_ZEZEZU_NOTGOD");
    GhostLine("HOUSE_LIVINGROOM_YUMANCO_DIAL3");
    GhostLine("HOUSE_LIVINGROOM_YUMANCO_DIAL4");
    GhostLine("HOUSE_LIVINGROOM_YUMANCO_DIAL5");
    heroineLine(*this, "LIVINGROOM_ZEZEZU_GIVEME");
    narration(false);
    lpSequencer->Wait(nullptr, 1000);
    // The interface lock stays on into the passage, which lifts it.
    lpSequencer->GotoScene(nullptr, "vignette_hands_inca", "inca", false);
}

void SceneLivingRoom::Farewell() {
    interfaceLock(true);
    SetVisible("black", true, true);
    StopEmitter("creeping_dust1");
    StartEmitter("creeping_static");
    ESceneSequencer* lpSequencer = sequencer();
    cutScene(true);
    GhostLineAt("HOUSE_LIVINGROOM_YUMANCO_BACK1", 512, 384);
    GhostLineAt("HOUSE_LIVINGROOM_YUMANCO_BACK2", 512, 384);
    queueSound(nullptr, "ghostgone");
    // The key is set up only after the queued video step. Its flakes then lead the player to it.
    lpSequencer->GotoVideo(nullptr, "videos/reveil.ogv", "frombeyond");
    SetupItem("livingroom_key");
    StartEmitter("flake_key");
    lpSequencer->ShowImage(nullptr, "black", false, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_static", false);
    lpSequencer->Wait(nullptr, 2000);
    cutScene(false);
    lpSequencer->ShowImage(nullptr, "neckless", true, true);
    lpSequencer->ShowImage(nullptr, "neckless_stone", true, true);
    lpSequencer->ShowEmitter(nullptr, "creeping_glow", true);
    queueSound(nullptr, "reveal");
    lpSequencer->Wait(nullptr, 1000);
    lpSequencer->ShowImage(nullptr, "neckless_stone", false, true);
    lpSequencer->ShowEmitter(nullptr, "creeping_glow", false);
    lpSequencer->ShowImage(nullptr, "neckless", false, true);
    lpSequencer->Objective(nullptr, "house", "helpnatsumi");
    EGlobalBank::AddQuestion("house", "helpnatsumi", "where");
    DiaryPage().picture("diary_living2.png").text("DIARY_LIVING2").add(diary());
    // The lock set at the start is lifted only here, after every queued step has been issued.
    interfaceLock(false);
}

// Once the six pages make the book, where they lie is no longer the question: the hint page
// asks where the book goes instead, until it lies on the table (which closes the objective).
void SceneLivingRoom::UpdateBookQuestions() {
    // Leaves early when the book is placed. It also leaves when the objective value is anything
    // but 0, and a missing value reads as -1.
    if (isDone("task_house_livingroom_placebook") || EGlobalBank::getIntValue("objective_house_living_book", -1) != 0)
        return;
    // Every one of the six pages must be done before the hint changes.
    for (int i = 1; i <= 6; i++)
        if (!isDone((kPagePrefix + std::to_string(i) + "]").c_str())) return;
    EGlobalBank::ResolveQuestion("house", "living_book", "where");
    EGlobalBank::AddQuestion("house", "living_book", "place");
}

void SceneLivingRoom::PianoPoltergeist() {
    queueSound(nullptr, "poltergeist_amadeus");
    StartAnimation("livingroom_poltergeistanim");
    cutScene(true);
    sequencer()->ShowImage(nullptr, "livingroom_poltergeist", true, false);
    sequencer()->Wait(nullptr, 8000);
    cutScene(false);
    sequencer()->ShowImage(nullptr, "livingroom_poltergeist", false, false);
    sequencer()->Wait(nullptr, 400);
    sequencer()->GotoScene(nullptr, "house_livingroom_piano", "", false);
    // Resolved at once, while the poltergeist cut-scene is still queued. The next piano click goes
    // straight to the close-up.
    EGlobalBank::ResolveTask("task_house_livingroom_play");
}

bool SceneLivingRoom::ObjectClicked(const std::string& szObjectName, float, float) {
    // Compares only the first strlen(kPagePrefix) characters, which matches any of the six page
    // names.
    if (szObjectName.compare(0, strlen(kPagePrefix), kPagePrefix) == 0) {
        // The page is one of six parts; the six complete into the book. The click stays
        // unhandled, as no other object answers it.
        PickupItemDirect(szObjectName, "inv_livingroom_page", 6);
        UpdateBookQuestions();
        return false;
    }
    if (szObjectName == "livingroom_key") {
        StopEmitter("flake_key");
        PickupItem(szObjectName, "inv_basementkey");
        return true;
    }
    if (szObjectName == "envelope_livingroom") {
        takeEnvelopePiece(*this, "envelope_livingroom", "ENVELOPE_LIVINGROOM", false);
        return true;
    }
    for (const char* szPart : kParts)
        if (szObjectName == szPart) {
            // The inventory item name is built from the object's own name.
            PickupItem(szObjectName, std::string("inv_") + szPart);
            return true;
        }
    EDirectorNavigation* lpDirector = &navigation();
    if (szObjectName == "chessboard") {
        lpDirector->GoToScene("house_livingroom_box", "", false);
        return true;
    }
    if (isTableObject(szObjectName)) {
        // Zoom on exit, set before moving to the table close-up. The piano close-up uses the same.
        lpDirector->SetExitZoom(true);
        lpDirector->GoToScene("house_livingroom_table", "", false);
        return true;
    }
    if (szObjectName == "piano") {
        if (!isDone("task_house_livingroom_play")) {
            PianoPoltergeist();
            return true;
        }
        lpDirector->SetExitZoom(true);
        lpDirector->GoToScene("house_livingroom_piano", "", true);
        // Navigation is requested, but the click is reported as unhandled.
        return false;
    }
    // Clicking the ghost while the powers task is pending repeats its current request.
    if (szObjectName == kGhost && isPending("task_house_kapangya4effets")) {
        AskForPower();
        return true;
    }
    return false;
}

// What the table takes is laid in its close-up: from across the room the player is sent there
// rather than told that the item does nothing.
bool SceneLivingRoom::ItemUsed(const std::string&, const std::string& szObjectName) {
    if (!isTableObject(szObjectName)) return false;
    heroineSays(nullptr, "HOUSE_LIVINGROOM_ZEZEZU_TABLECLOSER", true);
    return true;
}
