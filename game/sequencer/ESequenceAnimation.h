#pragma once
#include "game/sequencer/ESequenceBase.h"

// Starts or stops an animation object and waits while a straight move runs or a video
// plays; the other kinds are over at once, and so is a missing animation. The scene
// ignores clicks while it runs.
class ESequenceAnimation : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequenceAnimation(ESceneDirectorServices* lpSceneDirector, const char* szAnimation, bool bStart);
    ~ESequenceAnimation() override;

    bool isFinished() override;
    void Start() override;

    char _szAnimation[kNameSize] = {};
    bool _bStart = false;
};
