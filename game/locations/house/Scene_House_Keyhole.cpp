/*
 * Plays the basement ghost's scene through the keyhole. A counter started in Init and advanced in
 * Draw triggers FirstWords once; after that, clicks on the keyhole only replay a short refusal.
 * Whether she has spoken comes from "task_house_basement_psycho", so a later visit skips the wait.
 * The ghost's voice stream is opened at construction, passed to each of her lines and stopped in
 * Close. Using the basement key marks the door open, adds the light task and moves to the stairs
 * down.
 */
#include "game/locations/house/Scene_House_Keyhole.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/scene/SceneObject.h"

using namespace location;

Scene_House_Keyhole::Scene_House_Keyhole(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector), _bSpoken(isDone("task_house_basement_psycho")) {
    _lpGhostVoice.open("japan");
}

void Scene_House_Keyhole::Init() {
    // The counter runs over 3000 ms; Draw moves it each frame until it completes.
    _lpWaitCounter.start(0, 1, 0, 3000, K_EASE_LINEAR);
    StartAnimation("keyhole_anim");
}

// The murmur is the basement's as well; it does not follow the player up the stairs.
void Scene_House_Keyhole::Close() { _lpGhostVoice.stop(); }

void Scene_House_Keyhole::Natsumi(const char* szText, bool bLetInput) {
    // Every ghost line goes through the "keyhole" speaker and the open voice stream.
    speakerSays(*this, "keyhole", nullptr, szText, "", bLetInput, _lpGhostVoice.get());
}

void Scene_House_Keyhole::Draw() {
    EScene::Draw();
    // Once she has spoken the counter is no longer moved, so FirstWords runs at most once.
    if (_bSpoken) return;
    _lpWaitCounter.move(SceneFrameTime());
    if (_lpWaitCounter.isCompleted()) FirstWords();
}

void Scene_House_Keyhole::FirstWords() {
    // The flag is set first so that later frames do not queue the dialogue again while the
    // sequencer plays it.
    _bSpoken = true;
    queueSound(nullptr, "spooky_piano");
    sequencer()->ShowImage(nullptr, "eye", true, false);
    Natsumi("HOUSE_BASEMENTKEYHOLE_NATSUMI_GOAWAY", false);
    sequencer()->NarrationMode(nullptr, 0, true);
    heroineSays(nullptr, "HOUSE_BASEMENTKEYHOLE_ZEZEZU_DONTBE", false, "", true);
    Natsumi("HOUSE_BASEMENTKEYHOLE_NATSUMI_DOYOU", false);
    heroineSays(nullptr, "HOUSE_BASEMENTKEYHOLE_ZEZEZU_NO", false, "", true);
    Natsumi("HOUSE_BASEMENTKEYHOLE_NATSUMI_SOGO", false);
    sequencer()->NarrationMode(nullptr, 0, false);
    sequencer()->ShowImage(nullptr, "eye", false, false);
    setDone("task_house_basement_psycho");
}

bool Scene_House_Keyhole::ObjectClicked(const std::string& szObjectName, float, float) {
    // Before her first words the keyhole gives no reply.
    if (szObjectName != "keyhole" || !_bSpoken) return false;
    queueSound(nullptr, "spooky_piano");
    sequencer()->ShowImage(nullptr, "eye", true, false);
    Natsumi("HOUSE_BASEMENTKEYHOLE_NATSUMI_ISAID", false);
    sequencer()->ShowImage(nullptr, "eye", false, false);
    heroineSays(nullptr, "HOUSE_BASEMENTKEYHOLE_ZEZEZU_OUPS", true);
    return false;
}

bool Scene_House_Keyhole::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Only the basement key on the keyhole does anything. The task is set before the scene change
    // is queued.
    if (szItemName != "inv_basementkey" || szObjectName != "keyhole") return false;
    setDone("task_house_basement_opendoor");
    EGlobalBank::AddTask("task_house_basement_light");
    queueSound(nullptr, "opendoor");
    sequencer()->GotoScene(nullptr, "stairsdown", "", false);
    dropItem("inv_basementkey");
    return true;
}
