/*
 * A one-shot cut-scene at the hall door. On its first Logic call it queues the door sound and
 * image, then the heroine's line, then the return to "house_hall" with "start".
 */
#include "game/locations/house/SceneHallDoor.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

void SceneHallDoor::Logic() {
    EScene::Logic();
    // Logic runs repeatedly, so this flag makes sure the sequence is queued only once per scene
    // object.
    if (_bStarted) return;
    _bStarted = true;
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->Wait(nullptr, 1000);
    queueSound(nullptr, "hall_door");
    lpSequencer->Wait(nullptr, 1000);
    lpSequencer->ShowImage("showclosedoor", "closebg", true, false);
    heroineSays(nullptr, "NATHAN1_SPEECH_1", false, "zezezu_hall_huhwhat");
    lpSequencer->Wait(nullptr, 500);
    lpSequencer->GotoScene(nullptr, "house_hall", "start", false);
}
