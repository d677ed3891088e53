#pragma once
#include "game/sequencer/ESequenceBase.h"

// Closes the open close-up; over once none is open.
class ESequenceCloseVignette : public ESequenceBase {
public:
    explicit ESequenceCloseVignette(ESceneDirectorServices* lpSceneDirector);
    ~ESequenceCloseVignette() override;

    bool isFinished() override;
    void Start() override;
};
