/*
 * Each function is a thin wrapper that turns one step of an upstairs room's script into a call on
 * that room. Most queue a step on the room's sequencer with a null first argument. sound goes
 * through the room's queueSound, and the heroine's lines go through heroineSays. preloadGame,
 * openGame and queueGame take minigames by their number in the game factory.
 */
#include "game/locations/house/UpstairsSteps.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

namespace upstairs {

void show(ELocation& room, const char* szObject, bool bVisible) {
    room.sequencer()->ShowImage(nullptr, szObject, bVisible, false);
}

void switchImage(ELocation& room, const char* szHide, const char* szShow) {
    room.sequencer()->SwitchImage(nullptr, szHide, szShow);
}

void emitter(ELocation& room, const char* szEmitter, bool bOn) {
    room.sequencer()->ShowEmitter(nullptr, szEmitter, bOn);
}

void animation(ELocation& room, const char* szAnimation, bool bOn) {
    room.sequencer()->Animation(nullptr, szAnimation, bOn);
}

void wait(ELocation& room, int nMilliseconds) {
    room.sequencer()->Wait(nullptr, nMilliseconds);
}

void sound(ELocation& room, const char* szSound) { room.queueSound(nullptr, szSound); }

void quake(ELocation& room, bool bOn, const char* szSound) {
    room.sequencer()->EarthQuake(nullptr, bOn, szSound);
}

void goTo(ELocation& room, const char* szScene, const char* szAdditionalName) {
    room.sequencer()->GotoScene(nullptr, szScene, szAdditionalName, false);
}

void video(ELocation& room, const char* szVideo, const char* szTrack) {
    room.sequencer()->GotoVideo(nullptr, szVideo, szTrack);
}

// The two heroine helpers differ in heroineSays' flag: heroineLine passes false together with a
// voice, and heroineAside passes true together with an id.
void heroineLine(ELocation& room, const char* szText, const char* szVoice) {
    room.heroineSays(nullptr, szText, false, szVoice, true);
}

void heroineAside(ELocation& room, const char* szText, const char* szId) { room.heroineSays(szId, szText, true); }

void ghostLineAt(ELocation& room, int x, int y, const char* szText, KSound* lpGhostStream) {
    room.sequencer()->Talk(nullptr, x, y, location::text(szText), "", false, false, lpGhostStream);
}

void preloadGame(int nGame) { EMiniJeuFactory::Preload(nGame); }

void openGame(ELocation& room, int nGame, const char* szGameName) {
    // The factory entry is looked up first to get its host scene. An unknown number, or a Build
    // that returns null, opens nothing.
    const EMiniJeuFactory::Entry* lpEntry = EMiniJeuFactory::Find(nGame);
    if (!lpEntry) return;
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame))
        room.navigation().GoToMiniGame(szGameName, lpGame, lpEntry->szHost);
}

void queueGame(ELocation& room, int nGame, const char* szGameName) {
    // Unlike openGame, this needs no factory entry, because the sequencer is given no host.
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame)) room.sequencer()->Minigame(szGameName, lpGame);
}

}  // namespace upstairs
