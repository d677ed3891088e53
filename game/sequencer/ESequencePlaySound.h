#pragma once
#include "game/sequencer/ESequenceBase.h"

// Plays a sound of the sound bank (preloaded when queued); over at once. The scene ignores
// clicks while it runs.
class ESequencePlaySound : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequencePlaySound(ESceneDirectorServices* lpSceneDirector, const char* szSound, bool bLoop);
    ~ESequencePlaySound() override;

    void Start() override;

    char _szSound[kNameSize] = {};
    bool _bLoop = false;
};
