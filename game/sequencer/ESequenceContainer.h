#pragma once
#include <string>

#include "engine/core/KObjectList.h"
#include "engine/core/KObjectListable.h"
#include "game/sequencer/ESequenceType.h"

class ESequenceBase;
class ESequenceVoiceOver;
class ESequenceTalk;
class ESequenceEarthQuake;
class ESequenceShowImage;
class ESequenceSwitchImage;
class ESequenceShowEmitter;
class ESequencePlaySound;
class ESequenceWait;
class ESequenceAnimation;
class ESequencePickupItem;
class ESequenceNarrationMode;
class ESequenceCloseVignette;
class ESequenceGotoScene;
class ESequenceMinigame;
class ESequenceEnergy;
class ESequenceTutobox;
class ESequenceObjective;
class ESequenceGotoVideo;
class ESequenceCallback;

// One queued step of the sequencer: its optional id, the scene that was current when it was
// queued, its kind and the step itself (exactly one of the pointers is set). Owned by the
// queue g_SequenceList, freed with its step.
class ESequenceContainer : public KObjectListable {
public:
    static constexpr size_t kMaxIdLength = 255;

    ESequenceContainer() = default;
    // Frees the step (through its virtual destructor); the caller has unlinked the container.
    ~ESequenceContainer();
    ESequenceContainer(const ESequenceContainer&) = delete;
    ESequenceContainer& operator=(const ESequenceContainer&) = delete;

    char _szId[kMaxIdLength + 1] = {};
    std::string _szSceneName;
    ESequenceType _nType = SEQUENCE_VOICEOVER;

    ESequenceVoiceOver* _lpVoiceOver = nullptr;
    ESequenceTalk* _lpTalk = nullptr;
    ESequenceEarthQuake* _lpEarthQuake = nullptr;
    ESequenceShowImage* _lpShowImage = nullptr;
    ESequenceSwitchImage* _lpSwitchImage = nullptr;
    ESequenceShowEmitter* _lpShowEmitter = nullptr;
    ESequencePlaySound* _lpPlaySound = nullptr;
    ESequenceWait* _lpWait = nullptr;
    ESequenceAnimation* _lpAnimation = nullptr;
    ESequencePickupItem* _lpPickupItem = nullptr;
    ESequenceNarrationMode* _lpNarrationMode = nullptr;
    ESequenceCloseVignette* _lpCloseVignette = nullptr;
    ESequenceGotoScene* _lpGotoScene = nullptr;
    ESequenceMinigame* _lpMinigame = nullptr;
    ESequenceEnergy* _lpEnergy = nullptr;
    ESequenceTutobox* _lpTutobox = nullptr;
    ESequenceObjective* _lpObjective = nullptr;
    ESequenceGotoVideo* _lpGotoVideo = nullptr;
    ESequenceCallback* _lpCallback = nullptr;

    // The step: the first pointer set, in the order above.
    ESequenceBase* GetSequence();
    // Stores the step in the pointer of its kind.
    void SetSequence(ESequenceType nType, ESequenceBase* lpStep);
    // The pass over the queue before every purge and when the window asks to quit; szScene
    // is the current scene's name, for the log. It starts no step: queued pickups land when
    // their steps are destroyed, and queued objectives that were never recorded are
    // recorded here, so that neither is lost with the queue.
    static void PurgePickup(const char* szScene);
};

// The queue: every container in the order it was added. Main thread only; it outlives the
// director (ESceneSequencer::CleanUp empties it at shutdown).
extern KObjectList g_SequenceList;
