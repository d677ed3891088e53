#pragma once

class ESceneDirectorServices;

// One step of the command sequencer. The director gives the running step its logic tick,
// its input pass and its drawing; the queue asks it whether it is over. The defaults are
// those of a step that does nothing and ends at once. Every step is destroyed through the
// virtual destructor.
class ESequenceBase {
public:
    ESequenceBase() = default;
    virtual ~ESequenceBase() = default;
    ESequenceBase(const ESequenceBase&) = delete;
    ESequenceBase& operator=(const ESequenceBase&) = delete;

    // Once per logic tick while started.
    virtual void Logic() {}
    // Once per input pass while started.
    virtual void Check() {}
    // Once per frame while started.
    virtual void Draw() {}
    // The step is over and may be removed.
    virtual bool isFinished() { return true; }
    virtual void Start() { _bStarted = true; }
    // While the running step answers true the director hides the HUD and the scene gets no
    // input.
    virtual bool isFullScreen() { return false; }

    bool _bStarted = false;
    // False keeps the scene from reacting to clicks while the step runs.
    bool _bLetInput = true;
    // The director the step was queued on (null for a step made outside the queue, and
    // once the sequencer that queued it is gone: a step never calls a dead director).
    ESceneDirectorServices* _lpSceneDirector = nullptr;
};
