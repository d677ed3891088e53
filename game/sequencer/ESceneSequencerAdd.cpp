// The add operations of the sequencer: each builds its step and queues it behind the others.
#include "engine/core/KPlatform.h"
#include "game/scene/ESceneMiniGame.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceAnimation.h"
#include "game/sequencer/ESequenceCallback.h"
#include "game/sequencer/ESequenceCloseVignette.h"
#include "game/sequencer/ESequenceEarthQuake.h"
#include "game/sequencer/ESequenceEnergy.h"
#include "game/sequencer/ESequenceGotoScene.h"
#include "game/sequencer/ESequenceGotoVideo.h"
#include "game/sequencer/ESequenceMinigame.h"
#include "game/sequencer/ESequenceNarrationMode.h"
#include "game/sequencer/ESequenceObjective.h"
#include "game/sequencer/ESequencePickupItem.h"
#include "game/sequencer/ESequencePlaySound.h"
#include "game/sequencer/ESequenceShowEmitter.h"
#include "game/sequencer/ESequenceShowImage.h"
#include "game/sequencer/ESequenceSwitchImage.h"
#include "game/sequencer/ESequenceTalk.h"
#include "game/sequencer/ESequenceTutobox.h"
#include "game/sequencer/ESequenceVoiceOver.h"
#include "game/sequencer/ESequenceWait.h"

// A new speech does not start at once: it waits for its turn like any step.
void ESceneSequencer::VoiceOver(const char* szId, const char* szText, const char* szVoice, int nStyle) {
    // A refused add returns before any step is built and leaves the running speech in place.
    if (isRefused(szId)) return;
    // Checked only once the add is accepted.
    K_ASSERT(szText != nullptr);
    // The running speech goes first; any speech queued earlier and not yet started still runs
    // before this one.
    DropRunningSpeech();
    Append(SEQUENCE_VOICEOVER, new ESequenceVoiceOver(_lpHost, szText, szVoice, nStyle), szId);
}

void ESceneSequencer::Talk(const char* szId, int x, int y, const char* szText, const char* szVoice, bool bLetInput,
                           bool bNarrationStyle, KSound* lpSound) {
    // Same order as VoiceOver: refusal check, text check, drop of the running speech, then append.
    if (isRefused(szId)) return;
    K_ASSERT(szText != nullptr);
    DropRunningSpeech();
    Append(SEQUENCE_TALK, new ESequenceTalk(_lpHost, x, y, szText, szVoice, bLetInput, bNarrationStyle, lpSound),
           szId);
}

void ESceneSequencer::EarthQuake(const char* szId, bool bStart, const char* szSound) {
    // An id makes a second quake step with that id wait out the first: it is refused while the
    // first is queued.
    if (isRefused(szId)) return;
    Append(SEQUENCE_EARTHQUAKE, new ESequenceEarthQuake(_lpHost, bStart, szSound), szId);
}

void ESceneSequencer::ShowImage(const char* szId, const char* szObject, bool bVisible, bool bFullScreen) {
    if (isRefused(szId)) return;
    Append(SEQUENCE_SHOWIMAGE, new ESequenceShowImage(_lpHost, szObject, bVisible, bFullScreen), szId);
}

// The kinds below that take no id ignore the one given.
void ESceneSequencer::SwitchImage(const char*, const char* szHide, const char* szShow) {
    // No id check, so identical swaps are always queued again.
    if (_bIdle) return;
    Append(SEQUENCE_SWITCHIMAGE, new ESequenceSwitchImage(_lpHost, szHide, szShow), nullptr);
}

void ESceneSequencer::ShowEmitter(const char*, const char* szEmitter, bool bStart) {
    // Each emitter start or stop is queued, duplicates included.
    if (_bIdle) return;
    Append(SEQUENCE_SHOWEMITTER, new ESequenceShowEmitter(_lpHost, szEmitter, bStart), nullptr);
}

void ESceneSequencer::PlaySound(const char* szId, const char* szSound, bool bLoop) {
    if (isRefused(szId)) return;
    Append(SEQUENCE_PLAYSOUND, new ESequencePlaySound(_lpHost, szSound, bLoop), szId);
}

void ESceneSequencer::Animation(const char*, const char* szAnimation, bool bStart) {
    // Repeated requests for the same animation are all queued.
    if (_bIdle) return;
    Append(SEQUENCE_ANIMATION, new ESequenceAnimation(_lpHost, szAnimation, bStart), nullptr);
}

void ESceneSequencer::PickupItem(const char*, const char* szItem, float x, float y, int nParts) {
    // Two pickups of the same item both queue; PurgePickup later looks only at objectives.
    if (_bIdle) return;
    Append(SEQUENCE_PICKUPITEM, new ESequencePickupItem(_lpHost, szItem, x, y, nParts), nullptr);
}

void ESceneSequencer::NarrationMode(const char* szId, int nMode, bool bOn) {
    // The mode change is refused while a step with the same id is queued.
    if (isRefused(szId)) return;
    Append(SEQUENCE_NARRATIONMODE, new ESequenceNarrationMode(_lpHost, nMode, bOn), szId);
}

void ESceneSequencer::CloseVignette(const char*) {
    // Several close requests may queue; each later one ends at once if no close-up is open.
    if (_bIdle) return;
    Append(SEQUENCE_CLOSEVIGNETTE, new ESequenceCloseVignette(_lpHost), nullptr);
}

void ESceneSequencer::GotoScene(const char* szId, const char* szScene, const char* szAdditionalName,
                                bool bVignette) {
    // isLeavingScene reads the front container of this kind to tell a scene change from a
    // close-up.
    if (isRefused(szId)) return;
    Append(SEQUENCE_GOTOSCENE, new ESequenceGotoScene(_lpHost, szScene, szAdditionalName, bVignette), szId);
}

void ESceneSequencer::Wait(const char* szId, int nMilliseconds) {
    if (isRefused(szId)) return;
    // Refused while a step with the same id is queued.
    Append(SEQUENCE_WAIT, new ESequenceWait(_lpHost, nMilliseconds), szId);
}

void ESceneSequencer::Minigame(const char* szGameName, ESceneMiniGame* lpMiniGame) {
    // An idle sequencer also refuses, so the game is destroyed then too.
    if (isRefused(szGameName)) {
        delete lpMiniGame;  // it belongs to the sequencer now
        return;
    }
    // isRefused lets a null name through, so this assert is what requires the name.
    K_ASSERT(szGameName != nullptr);
    // The name serves as both the step's argument and its id, so a second game of that name is
    // refused while the first is queued.
    Append(SEQUENCE_MINIGAME, new ESequenceMinigame(_lpHost, szGameName, lpMiniGame), szGameName);
}

void ESceneSequencer::Energy(const char*, float fCenterX, float fCenterY, float fRadiusX, float fRadiusY,
                             float fTargetX, float fTargetY) {
    // Each energy step is queued, whatever id is passed.
    if (_bIdle) return;
    Append(SEQUENCE_ENERGY, new ESequenceEnergy(_lpHost, fCenterX, fCenterY, fRadiusX, fRadiusY, fTargetX, fTargetY),
           nullptr);
}

void ESceneSequencer::Tutobox(const char*, const char* szText, int x, int y, int nAngle, int nDistance) {
    if (_bIdle) return;
    // holdsOnlyTutorialBoxes counts these to tell whether the queue waits only on clicks.
    Append(SEQUENCE_TUTOBOX, new ESequenceTutobox(_lpHost, szText, x, y, nAngle, nDistance), nullptr);
}

void ESceneSequencer::Objective(const char*, const char* szUniverse, const char* szObjective) {
    if (_bIdle) return;
    // Purge later calls Record on these while they are still queued.
    Append(SEQUENCE_OBJECTIVE, new ESequenceObjective(_lpHost, szUniverse, szObjective), nullptr);
}

void ESceneSequencer::GotoVideo(const char* szId, const char* szVideo, const char* szMusic) {
    // Refused while a step with the same id is queued.
    if (isRefused(szId)) return;
    Append(SEQUENCE_GOTOVIDEO, new ESequenceGotoVideo(_lpHost, szVideo, szMusic), szId);
}

void ESceneSequencer::Callback(const char*, const char* szName) {
    // Names may repeat: each call is queued.
    if (_bIdle) return;
    Append(SEQUENCE_CALLBACK, new ESequenceCallback(_lpHost, szName), nullptr);
}
