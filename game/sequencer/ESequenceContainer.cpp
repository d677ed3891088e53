/*
 * Holds the shared queue and the container that carries one step in the typed field for its kind.
 * SetSequence stores the step in the field for its type and records the type; GetSequence answers
 * the first field that is set; the destructor deletes that step through ESequenceBase's virtual
 * destructor. PurgePickup walks the whole queue and records every queued objective.
 */
#include "game/sequencer/ESequenceContainer.h"

#include "engine/core/KPlatform.h"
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

// One list shared by every sequencer; ESceneSequencer links and unlinks its containers.
KObjectList g_SequenceList;

// With no step set GetSequence is null and the delete does nothing; otherwise the virtual
// destructor frees the right kind.
ESequenceContainer::~ESequenceContainer() { delete GetSequence(); }

ESequenceBase* ESequenceContainer::GetSequence() {
    // Append calls SetSequence once per container, so at most one field is set and the order here
    // does not matter.
    ESequenceBase* lpSteps[] = {_lpVoiceOver,   _lpTalk,          _lpEarthQuake,   _lpShowImage, _lpSwitchImage,
                                _lpShowEmitter, _lpPlaySound,     _lpWait,         _lpAnimation, _lpPickupItem,
                                _lpNarrationMode, _lpCloseVignette, _lpGotoScene,  _lpMinigame,  _lpEnergy,
                                _lpTutobox,     _lpObjective,     _lpGotoVideo,    _lpCallback};
    for (ESequenceBase* lpStep : lpSteps)
        if (lpStep) return lpStep;
    return nullptr;
}

// The casts are static and unchecked: nType must match lpStep's real class.
void ESequenceContainer::SetSequence(ESequenceType nType, ESequenceBase* lpStep) {
    switch (nType) {
        case SEQUENCE_VOICEOVER: _lpVoiceOver = static_cast<ESequenceVoiceOver*>(lpStep); break;
        case SEQUENCE_TALK: _lpTalk = static_cast<ESequenceTalk*>(lpStep); break;
        case SEQUENCE_EARTHQUAKE: _lpEarthQuake = static_cast<ESequenceEarthQuake*>(lpStep); break;
        case SEQUENCE_SHOWIMAGE: _lpShowImage = static_cast<ESequenceShowImage*>(lpStep); break;
        case SEQUENCE_SWITCHIMAGE: _lpSwitchImage = static_cast<ESequenceSwitchImage*>(lpStep); break;
        case SEQUENCE_SHOWEMITTER: _lpShowEmitter = static_cast<ESequenceShowEmitter*>(lpStep); break;
        case SEQUENCE_PLAYSOUND: _lpPlaySound = static_cast<ESequencePlaySound*>(lpStep); break;
        case SEQUENCE_ANIMATION: _lpAnimation = static_cast<ESequenceAnimation*>(lpStep); break;
        case SEQUENCE_PICKUPITEM: _lpPickupItem = static_cast<ESequencePickupItem*>(lpStep); break;
        case SEQUENCE_NARRATIONMODE: _lpNarrationMode = static_cast<ESequenceNarrationMode*>(lpStep); break;
        case SEQUENCE_CLOSEVIGNETTE: _lpCloseVignette = static_cast<ESequenceCloseVignette*>(lpStep); break;
        case SEQUENCE_GOTOSCENE: _lpGotoScene = static_cast<ESequenceGotoScene*>(lpStep); break;
        case SEQUENCE_WAIT: _lpWait = static_cast<ESequenceWait*>(lpStep); break;
        case SEQUENCE_MINIGAME: _lpMinigame = static_cast<ESequenceMinigame*>(lpStep); break;
        case SEQUENCE_ENERGY: _lpEnergy = static_cast<ESequenceEnergy*>(lpStep); break;
        case SEQUENCE_TUTOBOX: _lpTutobox = static_cast<ESequenceTutobox*>(lpStep); break;
        case SEQUENCE_OBJECTIVE: _lpObjective = static_cast<ESequenceObjective*>(lpStep); break;
        case SEQUENCE_GOTOVIDEO: _lpGotoVideo = static_cast<ESequenceGotoVideo*>(lpStep); break;
        case SEQUENCE_CALLBACK: _lpCallback = static_cast<ESequenceCallback*>(lpStep); break;
    }
    // isSpeech, isLeavingScene, holdsOnlyTutorialBoxes and getNextSequence's log line read this
    // type.
    _nType = nType;
}

void ESequenceContainer::PurgePickup(const char* szScene) {
    // The scene name is only logged; objectives of every scene in the queue are recorded.
    KPlatform::writeLog("ESequenceContainer::PurgePickup(%s)", szScene ? szScene : "");
    // Recording an objective adds no step, so the walk is safe.
    ESequenceContainer* lpContainer = nullptr;
    // getFirst and getNext fill lpContainer and answer false at the end of the list.
    for (bool bMore = g_SequenceList.getFirst(lpContainer); bMore; bMore = g_SequenceList.getNext(lpContainer))
        if (lpContainer->_lpObjective) lpContainer->_lpObjective->Record();
}
