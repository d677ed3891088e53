#pragma once
#include "game/sequencer/ESequenceBase.h"

// Starts or stops a particle emitter object; over at once. The scene ignores clicks while
// it runs.
class ESequenceShowEmitter : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequenceShowEmitter(ESceneDirectorServices* lpSceneDirector, const char* szEmitter, bool bStart);
    ~ESequenceShowEmitter() override;

    void Start() override;

    char _szEmitter[kNameSize] = {};
    bool _bStart = false;
};
