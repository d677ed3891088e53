#pragma once
#include "engine/core/KEasedValue.h"
#include "game/sequencer/ESequenceBase.h"

// A pause that counts the time of the frames that draw it (only while the director draws
// the running step).
class ESequenceWait : public ESequenceBase {
public:
    ESequenceWait(ESceneDirectorServices* lpSceneDirector, int nMilliseconds);
    ~ESequenceWait() override;

    void Draw() override;
    bool isFinished() override { return _counter.isCompleted(); }
    void Start() override;

    int _nDuration = 0;
    KEasedValue _counter;
};
