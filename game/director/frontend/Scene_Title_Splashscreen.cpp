/*
 * Runs the splash screens. Init starts the splash music and queues three pictures, with waits of
 * 3000, 3000 and 2000 ms before the jump to "loading". Check cuts that queue short at a left
 * click, and Close stops the music.
 */
#include "game/director/frontend/Scene_Title_Splashscreen.h"

#include "engine/media/KSound.h"
#include "game/assets/EMusicBank.h"
#include "game/assets/EPointer.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/director/frontend/FrontEndHelpers.h"

void Scene_Title_Splashscreen::Init() {
    _lpMusic = EMusicBank::getMusic("splashscreen");
    if (_lpMusic) _lpMusic->playStream(false);
    ESceneSequencer* lpSequencer = frontend::Sequencer();
    if (!lpSequencer) return;
    lpSequencer->ShowImage(nullptr, "splash2", true, false);
    lpSequencer->Wait(nullptr, 3000);
    lpSequencer->ShowImage(nullptr, "splash3", true, false);
    lpSequencer->Wait(nullptr, 3000);
    lpSequencer->ShowImage(nullptr, "splash4", true, false);
    lpSequencer->Wait(nullptr, 2000);
    lpSequencer->GotoScene(nullptr, "loading", "", false);
}

void Scene_Title_Splashscreen::Check() {
    EScene::Check();
    if (!EPointer::isLeftClicked()) return;
    ESceneSequencer* lpSequencer = frontend::Sequencer();
    if (!lpSequencer) return;
    // Purging first drops the pictures and waits still queued, so the timed jump cannot follow the
    // one queued here.
    lpSequencer->Purge();
    SCENEDIRECTOR->SetExitZoom(false);
    lpSequencer->GotoScene(nullptr, "loading", "", false);
}

void Scene_Title_Splashscreen::Close() {
    if (_lpMusic) _lpMusic->stopStream();
}
