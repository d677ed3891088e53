#pragma once
#include "game/sequencer/ESequenceBase.h"

// A new objective: the sound "newobjective" at start, then, once the notebook is away from
// its objectives page, the objective is recorded in the global bank (which shows its banner
// and rebuilds the task list).
class ESequenceObjective : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequenceObjective(ESceneDirectorServices* lpSceneDirector, const char* szUniverse, const char* szObjective);
    ~ESequenceObjective() override;

    void Check() override;
    bool isFinished() override { return _bDone; }
    void Start() override;

    // Records the objective now unless done (also for a step that never ran: the queue is
    // about to be purged).
    void Record();

    char _szUniverse[kNameSize] = {};
    char _szObjective[kNameSize] = {};
    bool _bDone = false;
};
