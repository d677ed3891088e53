#pragma once
#include <string>

#include "game/sequencer/ESequenceType.h"

class ESceneMiniGame;
class ESceneDirectorServices;
class ESequenceBase;
class ESequenceContainer;
class KSound;

// The command sequencer: a first-in first-out queue of script steps run one at a time.
// Scenes, close-ups, the director and the inventory queue steps with the add operations;
// the director runs the queue once per logic tick (Run), gives the running step its input
// pass and its drawing, and purges the queue on every scene change and every mini-game
// start and end. Main thread only.
//
// Every add operation copies its strings and records the director's current scene name.
// szId is the optional step id (null for none): for the kinds that take one, an add is
// refused while a step with that id is queued; the other kinds ignore it. Ids longer than
// 255 characters are cut to 255.
class ESceneSequencer {
public:
    // A sequencer whose steps reach that director (not owned).
    explicit ESceneSequencer(ESceneDirectorServices* lpHost);
    // The sequencer that does nothing: it refuses every add (a game handed to it is
    // destroyed) and never runs or purges the queue. What the director that does nothing
    // hands out.
    static ESceneSequencer* getIdle();
    // Steps still queued lose their director (the queue outlives the sequencer).
    ~ESceneSequencer();
    ESceneSequencer(const ESceneSequencer&) = delete;
    ESceneSequencer& operator=(const ESceneSequencer&) = delete;

    void VoiceOver(const char* szId, const char* szText, const char* szVoice, int nStyle);
    void Talk(const char* szId, int x, int y, const char* szText, const char* szVoice, bool bLetInput,
              bool bNarrationStyle, KSound* lpSound);
    void EarthQuake(const char* szId, bool bStart, const char* szSound);
    void ShowImage(const char* szId, const char* szObject, bool bVisible, bool bFullScreen);
    void SwitchImage(const char* szId, const char* szHide, const char* szShow);
    void ShowEmitter(const char* szId, const char* szEmitter, bool bStart);
    void PlaySound(const char* szId, const char* szSound, bool bLoop);
    void Animation(const char* szId, const char* szAnimation, bool bStart);
    void PickupItem(const char* szId, const char* szItem, float x, float y, int nParts);
    void NarrationMode(const char* szId, int nMode, bool bOn);
    void CloseVignette(const char* szId);
    void GotoScene(const char* szId, const char* szScene, const char* szAdditionalName, bool bVignette);
    void Wait(const char* szId, int nMilliseconds);
    // The game name is the id and is required; the game object belongs to the sequencer
    // from here on (destroyed when the add is refused or the step never starts).
    void Minigame(const char* szGameName, ESceneMiniGame* lpMiniGame);
    void Energy(const char* szId, float fCenterX, float fCenterY, float fRadiusX, float fRadiusY, float fTargetX,
                float fTargetY);
    void Tutobox(const char* szId, const char* szText, int x, int y, int nAngle, int nDistance);
    void Objective(const char* szId, const char* szUniverse, const char* szObjective);
    void GotoVideo(const char* szId, const char* szVideo, const char* szMusic);
    void Callback(const char* szId, const char* szName);

    // The first queued container with that id, or null.
    ESequenceContainer* isAlready(const char* szId);
    // The first container, from the front, whose step has not started, or null.
    ESequenceContainer* getNextSequence();
    // One step of the queue; the director calls it once per logic tick.
    void Run();
    // Forgets the running container and frees every queued one.
    void Purge();
    // Frees the containers queued while szScene was current (all of them for "").
    void PurgeScene(std::string szScene);
    // Frees every container (shutdown, after the director is gone).
    static void CleanUp();

    // What the director asks of the queue: the running container's step (null when none
    // runs) and whether any container is queued.
    ESequenceBase* getRunningStep() const;
    bool isQueueEmpty() const;
    // Only tutorial boxes are queued: they wait for a click, often on the HUD itself.
    bool holdsOnlyTutorialBoxes() const;
    // The step running or next to run changes the scene (not a close-up's).
    bool isLeavingScene() const;
    ESceneDirectorServices* getHost() const { return _lpHost; }

    ESequenceContainer* _lpRunningContainer = nullptr;

private:
    // Builds the container of a new step, names it after the current scene and the id (cut
    // to the longest id kept) and appends it to the queue.
    void Append(ESequenceType nType, ESequenceBase* lpStep, const char* szId);
    // True when an add with that id must be refused: the id is already queued, or the
    // sequencer is idle (then every add is refused).
    bool isRefused(const char* szId);
    // A running Talk or VoiceOver is unlinked and destroyed (a new speech replaces it).
    void DropRunningSpeech();
    // Unlinks a container and frees it with its step; forgets it when it is the running one.
    void Remove(ESequenceContainer* lpContainer);

    ESceneSequencer() : _bIdle(true) {}

    ESceneDirectorServices* _lpHost = nullptr;
    const bool _bIdle = false;
};
