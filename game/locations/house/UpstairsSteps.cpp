#include "game/locations/house/UpstairsSteps.h"

#include "game/locations/LocationDirector.h"
#include "game/locations/LocationSpeech.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/ESceneSequencer.h"

namespace upstairs {

void show(const char* szObject, bool bVisible) {
    location::sequencer()->ShowImage(nullptr, szObject, bVisible, false);
}

void switchImage(const char* szHide, const char* szShow) {
    location::sequencer()->SwitchImage(nullptr, szHide, szShow);
}

void emitter(const char* szEmitter, bool bOn) {
    location::sequencer()->ShowEmitter(nullptr, szEmitter, bOn);
}

void animation(const char* szAnimation, bool bOn) {
    location::sequencer()->Animation(nullptr, szAnimation, bOn);
}

void wait(int nMilliseconds) {
    location::sequencer()->Wait(nullptr, nMilliseconds);
}

void sound(const char* szSound) { location::queueSound(nullptr, szSound); }

void quake(bool bOn, const char* szSound) {
    location::sequencer()->EarthQuake(nullptr, bOn, szSound);
}

void goTo(const char* szScene, const char* szAdditionalName) {
    location::sequencer()->GotoScene(nullptr, szScene, szAdditionalName, false);
}

void video(const char* szVideo, const char* szTrack) {
    location::sequencer()->GotoVideo(nullptr, szVideo, szTrack);
}

void heroineLine(const char* szText, const char* szVoice) {
    location::heroineSays(nullptr, szText, false, szVoice, true);
}

void heroineAside(const char* szText, const char* szId) { location::heroineSays(szId, szText, true); }

void ghostLineAt(int x, int y, const char* szText, KSound* lpGhostStream) {
    location::sequencer()->Talk(nullptr, x, y, location::text(szText), "", false, false, lpGhostStream);
}

void preloadGame(int nGame) { EMiniJeuFactory::Preload(nGame); }

void openGame(int nGame, const char* szGameName) {
    const EMiniJeuFactory::Entry* lpEntry = EMiniJeuFactory::Find(nGame);
    if (!lpEntry) return;
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame))
        location::director()->GoToMiniGame(szGameName, lpGame, lpEntry->szHost);
}

void queueGame(int nGame, const char* szGameName) {
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame)) location::sequencer()->Minigame(szGameName, lpGame);
}

}  // namespace upstairs
