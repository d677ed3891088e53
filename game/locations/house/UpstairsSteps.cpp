#include "game/locations/house/UpstairsSteps.h"

#include "game/locations/LocationDirector.h"
#include "game/locations/LocationSpeech.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"

namespace upstairs {

namespace {
enum { kNarration = 0, kCutScene = 1, kInterfaceLock = 2 };

void mode(int nMode, bool bOn) {
    if (ESceneSequencer* lpSequencer = location::sequencer()) lpSequencer->NarrationMode(nullptr, nMode, bOn);
}
}  // namespace

void cutScene(bool bOn) { mode(kCutScene, bOn); }
void narration(bool bOn) { mode(kNarration, bOn); }
void interfaceLock(bool bOn) { mode(kInterfaceLock, bOn); }

void show(const char* szObject, bool bVisible) {
    if (ESceneSequencer* lpSequencer = location::sequencer())
        lpSequencer->ShowImage(nullptr, szObject, bVisible, false);
}

void switchImage(const char* szHide, const char* szShow) {
    if (ESceneSequencer* lpSequencer = location::sequencer()) lpSequencer->SwitchImage(nullptr, szHide, szShow);
}

void emitter(const char* szEmitter, bool bOn) {
    if (ESceneSequencer* lpSequencer = location::sequencer()) lpSequencer->ShowEmitter(nullptr, szEmitter, bOn);
}

void animation(const char* szAnimation, bool bOn) {
    if (ESceneSequencer* lpSequencer = location::sequencer()) lpSequencer->Animation(nullptr, szAnimation, bOn);
}

void wait(int nMilliseconds) {
    if (ESceneSequencer* lpSequencer = location::sequencer()) lpSequencer->Wait(nullptr, nMilliseconds);
}

void sound(const char* szSound) { location::queueSound(nullptr, szSound); }

void quake(bool bOn, const char* szSound) {
    if (ESceneSequencer* lpSequencer = location::sequencer()) lpSequencer->EarthQuake(nullptr, bOn, szSound);
}

void goTo(const char* szScene, const char* szAdditionalName) {
    if (ESceneSequencer* lpSequencer = location::sequencer())
        lpSequencer->GotoScene(nullptr, szScene, szAdditionalName, false);
}

void video(const char* szVideo, const char* szTrack) {
    if (ESceneSequencer* lpSequencer = location::sequencer()) lpSequencer->GotoVideo(nullptr, szVideo, szTrack);
}

void heroineLine(const char* szText, const char* szVoice) {
    location::heroineSays(nullptr, szText, false, szVoice, true);
}

void heroineAside(const char* szText, const char* szId) { location::heroineSays(szId, szText, true); }

void ghostLineAt(int x, int y, const char* szText, KSound* lpGhostStream) {
    if (ESceneSequencer* lpSequencer = location::sequencer())
        lpSequencer->Talk(nullptr, x, y, location::text(szText), "", false, false, lpGhostStream);
}

void preloadGame(int nGame) { EMiniJeuFactory::Preload(nGame); }

void openGame(int nGame, const char* szGameName) {
    ESceneDirector* lpDirector = location::director();
    const EMiniJeuFactory::Entry* lpEntry = EMiniJeuFactory::Find(nGame);
    if (!lpDirector || !lpEntry) return;
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame)) lpDirector->GoToMiniGame(szGameName, lpGame, lpEntry->szHost);
}

void queueGame(int nGame, const char* szGameName) {
    ESceneSequencer* lpSequencer = location::sequencer();
    if (!lpSequencer) return;
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame)) lpSequencer->Minigame(szGameName, lpGame);
}

}  // namespace upstairs
