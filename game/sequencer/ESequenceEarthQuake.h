#pragma once
#include "game/sequencer/ESequenceBase.h"

// Starts or stops the director's screen shake with its sound ("earthquake" when none is
// named); over at once.
class ESequenceEarthQuake : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequenceEarthQuake(ESceneDirectorServices* lpSceneDirector, bool bStart, const char* szSound);
    ~ESequenceEarthQuake() override;

    void Start() override;

    bool _bStart = false;
    char _szSound[kNameSize] = {};
};
