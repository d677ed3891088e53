/*
 * Runs the piano close-up, keyed on two variables: kScore is set when the score item is placed,
 * and kWon is set when the piano minigame is won. Before the score, each key in kFragments plays
 * its own sound. With the score placed and the game not won, a key or the score starts the game.
 * The win queues the full tune and shows the jaw, which Init keeps in place on later entries.
 */
#include "game/locations/house/Scene_House_Piano.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuPiano.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr char kJaw[] = "house_statuette_part_jaw";
constexpr char kScore[] = "task_house_livingroom_scorepiano";
constexpr char kWon[] = "task_house_livingroom_playpiano";

struct KeyFragment {
    const char* szKey;
    const char* szSound;
};
constexpr KeyFragment kFragments[] = {
    {"piano_key1", "pianocode_1"}, {"piano_key2", "pianocode_2_1"},
    {"piano_key3", "pianocode_3"}, {"piano_key4", "pianocode_4_1"}};
}  // namespace

Scene_House_Piano::Scene_House_Piano(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuPiano::Preload();
}

void Scene_House_Piano::Init() {
    navigation().SetMusic(0, false);
    if (!isDone("task_piano_firstvisit")) setDone("task_piano_firstvisit");
    if (isDone(kScore)) {
        SetVisible("house_piano_pianoscore", true, true);
        SetVisible("pianoscore_zone", false, true);
    }
    if (isDone(kWon))
        SetupItem(kJaw);
    else
        EGlobalBank::AddTask(kWon);
    if (isDone("task_house_getjaw")) heroineSays(nullptr, "GLOBAL_ZEZEZU_FINISHED", true);
}

// One game at a time: while another is still alive nothing is queued.
void Scene_House_Piano::StartGame() {
    if (EMiniJeuBase::Current()) return;
    sequencer()->Minigame("livingroom_piano", new EMiniJeuPiano());
}

bool Scene_House_Piano::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == kJaw) {
        PickupItem(kJaw, "inv_house_statuette_part_jaw");
        setDone("task_house_getjaw");
        return true;
    }
    const KeyFragment* lpKey = nullptr;
    // The loop keeps the last match, but the four key names differ, so at most one can match.
    for (const KeyFragment& key : kFragments)
        if (szObjectName == key.szKey) lpKey = &key;
    // After the win kWon is set, so this test fails and a key click falls through to its fragment
    // sound again.
    if (isDone(kScore) && !isDone(kWon)) {
        if (lpKey || szObjectName == "house_piano_pianoscore") StartGame();
    } else if (lpKey) {
        queueSound(nullptr, lpKey->szSound);
    }
    return false;
}

bool Scene_House_Piano::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szItemName != "inv_house_score" || szObjectName != "pianoscore_zone") return false;
    SetVisible("pianoscore_zone", false);
    dropItem("inv_house_score");
    queueSound(nullptr, "success");
    sequencer()->ShowImage(nullptr, "house_piano_pianoscore", true, false);
    setDone(kScore);
    // Placing the score starts the game at once, with no further click.
    StartGame();
    return true;
}

void Scene_House_Piano::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    if (!bIsResolved) {
        heroineSays(nullptr, "GLOBAL_ZEZEZU_FAILED", true);
        return;
    }
    if (szGameName != "livingroom_piano") return;
    // Nothing here blocks. The sounds and the sequencer steps go into one queue, so the 1500 and
    // 6000 ms waits space out the success sound, the full tune and the reveal. The variables and
    // questions, however, change at once.
    ESceneSequencer* lpSequencer = sequencer();
    queueSound(nullptr, "success");
    lpSequencer->NarrationMode(nullptr, 1, true);
    lpSequencer->Wait(nullptr, 1500);
    queueSound(nullptr, "pianocode_full");
    lpSequencer->Wait(nullptr, 6000);
    queueSound(nullptr, "reveal");
    setDone(kWon);
    EGlobalBank::ResolveQuestion("house", "living_buildhead", "jaw");
    EGlobalBank::ResolveQuestion("house", "living_buildhead", "piano");
    lpSequencer->ShowImage(nullptr, kJaw, true, false);
    lpSequencer->ShowEmitter(nullptr, "creeping_glow", true);
    lpSequencer->NarrationMode(nullptr, 1, false);
}
